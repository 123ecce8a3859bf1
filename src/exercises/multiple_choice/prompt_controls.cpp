// The prompt controls and the counter of the exercise window.
#include "exercises/multiple_choice/prompt_controls.h"

#include "controls/exercise_counter.h"
#include "controls/speaker_button.h"
#include "controls/unicode_display.h"
#include "exercises/multiple_choice/exercise_engine.h"

namespace {

// Holds the speaker button, the text display and the counter in three file-level pointers, so the
// rest of the exercise can use them without owning them. Each control is allocated when created
// and freed by its own destroy function, and the calls between do nothing, or return false, while
// the pointer is null. A control must be destroyed before it is created again, because creation
// overwrites the pointer.
constexpr int kSpeakerRightInset = 31, kSpeakerY = 7;
constexpr int kDisplayX = 10, kDisplayY = 22, kDisplayWidth = 220, kDisplayHeight = 40;
constexpr int kDisplayVerticalOffset = -7;
constexpr int kCounterX = 10, kCounterY = 188, kCounterWidth = 214, kCounterHeight = 45;

SpeakerButton* g_speaker = nullptr;
UnicodeDisplay* g_display = nullptr;
ExerciseCounter* g_counter = nullptr;

int OnSpeakerReleased() {
  ReplayPrompt();
  return 0;
}

}  // namespace

// The speaker is placed from the right edge: with a main_width of 240 it starts at x 209. The
// display has a fixed place.
void CreatePromptControls(pf::Window* window, ChoiceVariant variant, int main_width) {
  g_speaker = CreateSpeakerButton(new SpeakerButton{}, window, main_width - kSpeakerRightInset,
                                  kSpeakerY, nullptr, OnSpeakerReleased);
  const int size_base = variant == MeaningMC ? 8 : 0;
  g_display =
      CreateUnicodeDisplay(new UnicodeDisplay{}, window, kDisplayX, kDisplayY, kDisplayWidth,
                           kDisplayHeight, nullptr, 0, kDisplayVerticalOffset, size_base);
  if (variant == MeaningMC) SetUnicodeDisplayFace(g_display, u"Arial");
}

void SetPromptText(const char16_t* text) {
  if (g_display != nullptr) SetUnicodeDisplayText(g_display, text);
}

void StartPromptSpeaker(int ms) {
  if (g_speaker != nullptr) StartSpeakerPlaying(g_speaker, ms);
}

// With no speaker button this is false, so a caller waiting for playback to end does not hang on a
// missing control.
bool PromptSpeakerPlaying() {
  return g_speaker != nullptr && IsSpeakerPlaying(g_speaker) != 0;
}

// Separate from CreatePromptControls, so a variant without prompt controls can still have a
// counter.
void CreateCounter(pf::Window* window, int total) {
  g_counter = CreateExerciseCounter(new ExerciseCounter{}, window, kCounterX, kCounterY,
                                    kCounterWidth, kCounterHeight, total, 1);
}

void SetCounterCurrent(int number) {
  if (g_counter != nullptr) SetExerciseCounterCurrent(g_counter, number);
}

// The control is torn down while its record is still alive, and then the record is freed. Clearing
// the pointer makes a second call, or a late SetPromptText, do nothing.
void DestroyPromptDisplay() {
  if (g_display == nullptr) return;
  DestroyUnicodeDisplay(g_display);
  delete g_display;
  g_display = nullptr;
}

void DestroyPromptSpeaker() {
  if (g_speaker == nullptr) return;
  DestroySpeakerButton(g_speaker);
  delete g_speaker;
  g_speaker = nullptr;
}

void DestroyCounter() {
  if (g_counter == nullptr) return;
  DestroyExerciseCounter(g_counter);
  delete g_counter;
  g_counter = nullptr;
}
