// A Review Words step: the Down key, from its key-up in the queue to the word panel redrawn
// and the screen composed, headless. Two kinds: a reveal step that shows the meaning (the
// panel alone redrawn) and a step on to the next word (the word read from the Word File,
// its recording started, the panel, the counter and the buttons redrawn).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "context/program_context.h"
#include "controls/caption_bar.h"
#include "controls/drawing.h"
#include "controls/exercise_counter.h"
#include "controls/group_frame.h"
#include "controls/push_button.h"
#include "controls/speaker_button.h"
#include "exercises/review/review_options.h"
#include "exercises/review/review_window.h"
#include "platform/audio/audio_output.h"
#include "platform/backend/headless/driver.h"
#include "platform/files.h"
#include "platform/launcher.h"
#include "platform/resources/library.h"
#include "platform/text.h"
#include "platform/ui/input.h"
#include "platform/ui/window.h"
#include "support/scratch_device.h"
#include "support/silent_wav.h"
#include "word_file_writer.h"
#include "worddata/options.h"
#include "worddata/word_file.h"

namespace {

constexpr int kWords = 200;
constexpr char16_t kWordFile[] = u"\\My Documents\\VRBS\\Bench.xwf";

pf::Window* g_main = nullptr;

// A Word File of words with short recordings, and a main window for the Review to cover.
void SetUpOnce() {
  static bool done = false;
  if (done) return;
  done = true;
  const std::string root = SetUpScratchDevice(ScratchPlace::kMemory);
  pf::InstallFromImage(VERBARIUM_IMAGE_DIR);
  SetProgramFolderFromPath(pf::GetProgramFilePath());
  std::vector<WordFileEntry> entries;
  const std::vector<uint8_t> recording = SilentRecording(500);
  for (int i = 0; i < kWords; ++i) {
    WordFileEntry entry;
    entry.word = pf::Utf8ToUtf16("la palabra número " + std::to_string(i));
    entry.meaning = pf::Utf8ToUtf16("the word number " + std::to_string(i) +
                                    ", with a meaning long enough to wrap onto a second line");
    entry.sound = recording;
    entries.push_back(entry);
  }
  std::string error;
  if (!WriteWordFileToHost(root + "/My Documents/VRBS/Bench.xwf", entries, &error)) std::abort();

  pf::headless::InitForUnitTests();
  pf::SetAudioOutput(pf::AudioOutputKind::kSilent);
  pf::Library* images = pf::LoadLibrary(u"\\Program Files\\Verbarium\\ag.dll");
  SetImageLibrary(images);
  pf::WindowClass main_class;
  main_class.name = "BenchMainWindow";
  main_class.procedure = pf::DefaultWindowProc;
  main_class.has_background = true;
  pf::RegisterWindowClass(main_class);
  g_main = pf::CreateWindow("BenchMainWindow", u"", pf::kStylePopup | pf::kStyleVisible, 0, 26, 240,
                            268, nullptr);
  SetMainWindow(g_main);
  RegisterPushButtonClass(g_main, images);
  RegisterGroupFrameClass(GetAppInstance(), g_main, images);
  LoadFrameCorners(g_main, images);
  LoadCaptionBarImages(g_main, images);
  RegisterExerciseCounterClass();
  RegisterSpeakerButtonClass(g_main, images);
  if (OpenWordFile(kWordFile) == nullptr) std::abort();
}

void OpenReview(int progressive, int sound_order) {
  CloseReviewWindow();
  SetOption(kReviewProgressiveOption, progressive);
  SetOption(kReviewSoundOrderOption, sound_order);
  LoadReviewOptions(g_main, GetImageLibrary());
  OpenReviewWindow(g_main, kReviewAllWords);
  pf::headless::RunUntilIdle();
}

void Step() {
  pf::headless::InjectKey(pf::kKeyDown);
  pf::headless::RunUntilIdle();
  benchmark::DoNotOptimize(pf::ComposeScreen());
}

bool AtLastWord() {
  const ReviewView* view = GetReviewView();
  return view == nullptr || view->position + 1 >= view->words->count;
}

// Progressive, the recording with the word: each word takes one reveal step (the meaning)
// and one step on.
void BM_ReviewStepRevealMeaning(benchmark::State& state) {
  SetUpOnce();
  OpenReview(1, kSoundWithWord);
  for (auto _ : state) {
    Step();  // the meaning
    state.PauseTiming();
    if (AtLastWord()) {
      OpenReview(1, kSoundWithWord);
    } else {
      Step();  // on to the next word, untimed
    }
    state.ResumeTiming();
  }
  CloseReviewWindow();
}
BENCHMARK(BM_ReviewStepRevealMeaning)->Unit(benchmark::kMicrosecond);

// Progressive off: every step is the next word, read and played.
void BM_ReviewStepNextWord(benchmark::State& state) {
  SetUpOnce();
  OpenReview(0, kSoundWithWord);
  for (auto _ : state) {
    if (AtLastWord()) {
      state.PauseTiming();
      OpenReview(0, kSoundWithWord);
      state.ResumeTiming();
    }
    Step();
  }
  CloseReviewWindow();
}
BENCHMARK(BM_ReviewStepNextWord)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
