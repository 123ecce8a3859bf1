// What the engine tests share: a device with a Word File open and its scores loaded, the
// interface sounds recorded, rand back at its first state, and a recorder in place of the
// exercise's windows.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/controls_fixture.h"
#include "exercises/multiple_choice/exercise_engine.h"
#include "exercises/multiple_choice/word_draws.h"
#include "platform/audio/audio_output.h"
#include "platform/runtime.h"
#include "sound/sound_playback.h"
#include "worddata/word_data_fixture.h"

namespace mc_test {

// The first draws of the never-seeded rand, for working the draws out by hand.
constexpr int kRandSequence[] = {41,    18467, 6334, 26500, 19169, 15724, 11478, 29358,
                                 26962, 24464, 5705, 28145, 23281, 16827, 9961,  491,
                                 2995,  11942, 4827, 5436,  32391, 14604, 3902,  153};

// What the engine asked of the screen.
struct ScreenLog {
  std::vector<std::u16string> prompts;
  int next_enabled = -1;
  int answer_enabled = -1;
  int counter = 0;
  std::vector<int> speaker;  // StartSpeakerPlaying durations
  std::vector<int> feedback_states;
  int choice_renders = 0;
  int popup_closes = 0;
};
inline ScreenLog g_log;

inline ExerciseScreen RecordingScreen() {
  ExerciseScreen screen;
  screen.show_prompt = [](const char16_t* text) { g_log.prompts.push_back(text); };
  screen.render_choices = [] { ++g_log.choice_renders; };
  screen.render_feedback = [] { g_log.feedback_states.push_back(TheExercise().ChoiceState); };
  screen.enable_next = [](int enable) { g_log.next_enabled = enable; };
  screen.enable_answer = [](int enable) { g_log.answer_enabled = enable; };
  screen.set_counter_current = [](int number) { g_log.counter = number; };
  screen.start_speaker_playing = [](int ms) { g_log.speaker.push_back(ms); };
  screen.close_popup = [] { ++g_log.popup_closes; };
  return screen;
}

class EngineTest : public WordDataTest {
 protected:
  void SetUp() override {
    WordDataTest::SetUp();
    for (int number : controls_test::kInterfaceSounds) {
      WriteHostFile(device_.Make("Program Files/Verbarium/res/" + std::to_string(number) + ".wav"),
                    SilentWav(441));
    }
    pf::SetAudioOutput(pf::AudioOutputKind::kRecorder);
    pf::ClearPlayedSounds();
    pf::ResetRandForTests();
    g_log = ScreenLog{};
    SetExerciseScreen(RecordingScreen());
  }
  void TearDown() override {
    EndExerciseRun();
    SetExerciseScreen({});
    WordDataTest::TearDown();
  }

  // How many draws were made since rand was reset: the next draw's place in the sequence
  // (the runtime's documented generator, walked up to 5,000 draws; two draws that follow
  // each other identify the place).
  static int DrawsMade() {
    const int next = pf::Rand();
    const int after = pf::Rand();
    uint32_t state = 1;
    int previous = -1;
    for (int i = 0; i <= 5000; ++i) {
      state = state * 214013u + 2531011u;
      const int value = int((state >> 16) & 0x7FFF);
      if (previous == next && value == after) return i - 1;
      previous = value;
    }
    return -1;
  }

  // Starts a run over the words, in this order (no shuffle).
  static void Begin(ChoiceVariant variant, const std::vector<int32_t>& words) {
    auto* copy = new int32_t[words.size()];
    for (size_t i = 0; i < words.size(); ++i)
      copy[i] = words[i];
    BeginExerciseRun(variant, copy, int(words.size()));
  }
  static int CorrectRow() { return TheExercise().CorrectRow; }
  static int WrongRow() { return (TheExercise().CorrectRow + 1) % kChoiceRows; }
  static ScoreRecord ScoresOf(int word) { return GetScoreRecord(word); }
};

}  // namespace mc_test
