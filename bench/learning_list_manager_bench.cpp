// Opening the Learning List Manager, headless, on a Word File of 100,000 words whose
// Learning List is full (ten words, spread over the whole file): the window, its counts
// panel, the ten rows read from the Word File, the three buttons and the first paint of all
// of it. Goal: under 20 ms.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "context/program_context.h"
#include "controls/framed_list_view.h"
#include "controls/push_button.h"
#include "platform/backend/headless/driver.h"
#include "platform/launcher.h"
#include "platform/resources/library.h"
#include "platform/text.h"
#include "platform/ui/window.h"
#include "platform/widgets/report_list.h"
#include "shell/learning_list_manager.h"
#include "support/scratch_device.h"
#include "word_file_writer.h"
#include "worddata/scores.h"
#include "worddata/word_file.h"

namespace {

constexpr int kWords = 100000;

pf::Window* g_owner = nullptr;

void SetUpOnce() {
  static bool done = false;
  if (done) return;
  done = true;
  const std::string folder = SetUpScratchDevice(ScratchPlace::kDisk);
  pf::InstallFromImage(VERBARIUM_IMAGE_DIR);  // the controls' pictures
  std::vector<WordFileEntry> words;
  words.reserve(size_t(kWords));
  for (int i = 0; i < kWords; ++i) {
    const std::string n = std::to_string(i);
    words.push_back(WordFileEntry{pf::Utf8ToUtf16("palabra " + n),
                                  u"",
                                  pf::Utf8ToUtf16("the meaning of word " + n),
                                  u"",
                                  {}});
  }
  std::string error;
  if (!WriteWordFileToHost(folder + "/My Documents/Large.xwf", words, &error)) abort();
  if (OpenWordFile(u"\\My Documents\\Large.xwf") == nullptr) abort();
  // The fresh list holds words 0..9: swap them for ten words from all over the file.
  for (int i = 0; i < kLearningListSize; ++i)
    DropFromLearningList(i);
  for (int i = 0; i < kLearningListSize; ++i) {
    if (AddToLearningList(kWords - 1 - i * 9973) != 0) abort();
  }
  if (GetLearningListCount() != kLearningListSize) abort();

  pf::headless::InitForUnitTests();
  pf::Library* images = pf::LoadLibrary(u"\\Program Files\\Verbarium\\ag.dll");
  SetImageLibrary(images);
  pf::RegisterReportListClass();
  RegisterPushButtonClass(nullptr, images);
  RegisterFramedListViewClass(nullptr, images);
  pf::WindowClass stand_in;
  stand_in.name = "BenchMainWindow";
  stand_in.procedure = pf::DefaultWindowProc;
  stand_in.has_background = true;
  pf::RegisterWindowClass(stand_in);
  g_owner = pf::CreateWindow("BenchMainWindow", u"Verbarium", pf::kStylePopup | pf::kStyleVisible,
                             0, 26, 240, 268, nullptr);
  pf::headless::RunUntilIdle();
}

void BM_OpenLearningListManager(benchmark::State& state) {
  SetUpOnce();
  for (auto _ : state) {
    if (OpenLearningListManager(g_owner) == 0) {
      state.SkipWithError("the manager did not open");
      break;
    }
    pf::headless::RunUntilIdle();  // its first paint
    state.PauseTiming();
    if (GetLearningListManager()->list.row_texts.count != 2 * kLearningListSize) {
      state.SkipWithError("the manager shows another list");
    }
    CloseLearningListManager();
    pf::headless::RunUntilIdle();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_OpenLearningListManager)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
