// The multiple-choice exercise headless: a tap released on a row until its feedback is
// drawn and the screen composed (goal: under 1 ms), and LoadQuestion on a Word File of 10
// and of 100,000 words (goal: the large file within twice the small one's time).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <string>
#include <vector>

#include "context/program_context.h"
#include "controls/drawing.h"
#include "controls/exercise_counter.h"
#include "controls/group_frame.h"
#include "controls/push_button.h"
#include "controls/speaker_button.h"
#include "controls/unicode_display.h"
#include "exercises/multiple_choice/exercise_engine.h"
#include "exercises/multiple_choice/exercise_windows.h"
#include "exercises/multiple_choice/multiple_choice.h"
#include "platform/audio/audio_output.h"
#include "platform/backend/headless/driver.h"
#include "platform/files.h"
#include "platform/launcher.h"
#include "platform/resources/library.h"
#include "platform/text.h"
#include "platform/ui/window.h"
#include "support/scratch_device.h"
#include "word_file_writer.h"
#include "worddata/word_file.h"

namespace {

// The program's files and pictures on a scratch device, the control classes registered.
void SetUpOnce() {
  static bool done = false;
  if (done) return;
  done = true;
  SetUpScratchDevice(ScratchPlace::kMemory);
  pf::InstallFromImage(VERBARIUM_IMAGE_DIR);
  pf::headless::InitForUnitTests();
  pf::SetAudioOutput(pf::AudioOutputKind::kRecorder);
  pf::Library* images = pf::LoadLibrary(u"\\Program Files\\Verbarium\\ag.dll");
  pf::Library* pictures = pf::LoadLibrary(u"\\Program Files\\Verbarium\\picmain.dll");
  SetImageLibrary(images);
  SetPictureLibrary(pictures);
  RegisterPushButtonClass(nullptr, images);
  RegisterGroupFrameClass(GetAppInstance(), nullptr, images);
  LoadFrameCorners(nullptr, images);
  RegisterUnicodeDisplayClass();
  RegisterExerciseCounterClass();
  RegisterSpeakerButtonClass(nullptr, images);
}

// "\My Documents\VRBS\Words<count>.xwf", opened: its first 10 words are the Learning List.
void OpenWords(int count) {
  SetUpOnce();
  std::vector<WordFileEntry> words;
  words.reserve(size_t(count));
  for (int i = 0; i < count; ++i) {
    const std::u16string n = pf::Utf8ToUtf16(std::to_string(i));
    words.push_back(
        {u"palabra " + n, u"la palabra " + n, u"the meaning of word number " + n, u"", {}});
  }
  const std::string name = "Words" + std::to_string(count) + ".xwf";
  std::string error;
  if (!WriteWordFileToHost(pf::GetDeviceRoot() + "/My Documents/VRBS/" + name, words, &error)) {
    abort();
  }
  const std::u16string path = pf::Utf8ToUtf16("\\My Documents\\VRBS\\" + name);
  if (OpenWordFile(path.c_str()) == nullptr) abort();
}

void Close() {
  pf::Window* close = TheWindows().close_button.window;
  const pf::Rect r = pf::GetWindowRect(close);
  pf::headless::InjectTap(r.left + 5, r.top + 5);
  pf::headless::RunUntilIdle();
  if (IsMultipleChoiceOpen()) abort();
}

// A wrong tap (they can follow each other without end): judged, its scores reset and
// saved, the row and feedback images redrawn, the windows repainted and the screen composed.
void BM_TapToFeedbackOnScreen(benchmark::State& state) {
  OpenWords(10);
  if (StartMultipleChoice(WordMC) == 0) abort();
  pf::headless::RunUntilIdle();
  const pf::Rect list = pf::GetWindowRect(TheWindows().choice_list);
  for (auto _ : state) {
    const int row = (TheExercise().CorrectRow + 1) % kChoiceRows;
    const int x = list.left + 60;
    const int y = list.top + kChoiceRowHeight * row + 9;
    pf::headless::InjectStylus(pf::InputEvent::kStylusDown, x, y);
    pf::headless::InjectStylus(pf::InputEvent::kStylusUp, x, y);
    pf::headless::RunUntilIdle();
    benchmark::DoNotOptimize(pf::ComposeScreen());
  }
  if (TheExercise().ChoiceState != AnsweredWrong) abort();
  Close();
}
BENCHMARK(BM_TapToFeedbackOnScreen)->Unit(benchmark::kMicrosecond);

// One question loaded and drawn: the word read, four distractors drawn and read, the
// choice and feedback images redrawn and repainted.
void BM_LoadQuestion(benchmark::State& state) {
  OpenWords(int(state.range(0)));
  if (StartMultipleChoice(WordMC) == 0) abort();
  pf::headless::RunUntilIdle();
  for (auto _ : state) {
    LoadQuestion(0);
    pf::headless::RunUntilIdle();
  }
  Close();
}
BENCHMARK(BM_LoadQuestion)->Arg(10)->Arg(100000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
