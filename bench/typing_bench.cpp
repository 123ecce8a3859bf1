// One key tap on the Typing Exercise's keyboard, headless: the stylus down and up through
// the window system, the keyboard redrawn with the key pressed and released, the typed
// character stored and the typing area rendered, and the screen composed. Taps alternate
// between a letter and Backspace so the answer stays one character long.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "context/program_context.h"
#include "controls/drawing.h"
#include "controls/exercise_counter.h"
#include "controls/group_frame.h"
#include "controls/push_button.h"
#include "exercises/typing/on_screen_keyboard.h"
#include "exercises/typing/typing_exercise.h"
#include "platform/audio/audio_output.h"
#include "platform/backend/headless/driver.h"
#include "platform/launcher.h"
#include "platform/resources/library.h"
#include "platform/ui/window.h"
#include "support/scratch_device.h"
#include "word_file_writer.h"
#include "worddata/word_file.h"

namespace {

// Every step must work before the tap loop can run. The Word File is written through a host path
// under the scratch root, then opened by its device path. The image library is loaded before the
// calls that take it, and the window classes are registered before the exercise starts. A false
// return makes the benchmark skip.
bool OpenTheExercise() {
  const std::string root = SetUpScratchDevice(ScratchPlace::kMemory);
  pf::InstallFromImage(VERBARIUM_IMAGE_DIR);
  std::vector<WordFileEntry> words;
  for (const char16_t* word : {u"\u00E1rbol", u"jard\u00EDn", u"rat\u00F3n", u"men\u00FA"}) {
    WordFileEntry entry;
    entry.word = word;
    entry.meaning = u"a meaning of a few words";
    words.push_back(entry);
  }
  std::string error;
  if (!WriteWordFileToHost(root + "/My Documents/VRBS/Bench.xwf", words, &error)) return false;
  pf::headless::InitForUnitTests();
  pf::SetAudioOutput(pf::AudioOutputKind::kRecorder);
  pf::Library* images = pf::LoadLibrary(u"\\Program Files\\Verbarium\\ag.dll");
  SetImageLibrary(images);
  RegisterPushButtonClass(nullptr, images);
  RegisterGroupFrameClass(nullptr, nullptr, images);
  LoadFrameCorners(nullptr, images);
  RegisterExerciseCounterClass();
  RegisterKeyboardClass(images);
  if (OpenWordFile(u"\\My Documents\\VRBS\\Bench.xwf") == nullptr) return false;
  if (StartTypingExercise() == 0) return false;
  pf::headless::RunUntilIdle();
  return true;
}

void BM_KeyTapToTypingArea(benchmark::State& state) {
  // The benchmark library may call this function several times with growing iteration counts. The
  // static keeps the setup to one run and remembers a failure too, so a later call skips instead
  // of trying again.
  static const bool open = OpenTheExercise();
  if (!open) {
    state.SkipWithError("the exercise did not open");
    return;
  }
  std::vector<pf::Window*> keyboards = pf::FindWindowsByClass(kKeyboardClass);
  if (keyboards.size() != 1) {
    state.SkipWithError("no keyboard");
    return;
  }
  const OnScreenKeyboard* keyboard =
      static_cast<const OnScreenKeyboard*>(pf::GetWindowData(keyboards[0]));
  const pf::Rect window = pf::GetWindowRect(keyboards[0]);
  // Key rectangles are relative to the keyboard window, so its screen corner is added: a key from
  // 10 to 30 in a window at left 5 is tapped at x = 5 + 20 = 25.
  auto centre = [&](int position) {
    const pf::Rect& key = keyboard->key_rectangles[position];
    return pf::Point{window.left + (key.left + key.right) / 2,
                     window.top + (key.top + key.bottom) / 2};
  };
  const pf::Point taps[] = {centre(11), centre(kBackspacePosition)};  // "a", Backspace
  for (auto _ : state) {
    // The tap is chosen from the exercise's own count, not from a flag kept here: 0 types the
    // letter, 1 or more taps Backspace. A call that starts with a character left by an odd number
    // of earlier taps therefore still begins with the right key.
    const pf::Point p = taps[LookAtTypingExercise().typed_count > 0 ? 1 : 0];
    pf::headless::InjectTap(p.x, p.y);
    pf::headless::RunUntilIdle();
    benchmark::DoNotOptimize(pf::ComposeScreen());
    // The recorder keeps what was played, so the list is emptied now and then, off the clock, to
    // stop it growing with the iteration count.
    if (pf::GetPlayedSounds().size() > 4096) {
      state.PauseTiming();
      pf::ClearPlayedSounds();
      state.ResumeTiming();
    }
  }
  if (LookAtTypingExercise().typed_count > 1) state.SkipWithError("the taps did not type");
}
BENCHMARK(BM_KeyTapToTypingArea)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
