// The prompt controls and the counter of the exercise window.
#include "exercises/multiple_choice/prompt_controls.h"

#include "exercises/multiple_choice/exercise_engine.h"

#if __has_include("controls/speaker_button.h")
#include "controls/exercise_counter.h"
#include "controls/speaker_button.h"
#include "controls/unicode_display.h"
#define VB_PROMPT_CONTROLS 1
#endif

namespace {

constexpr int kSpeakerRightInset = 31, kSpeakerY = 7;
constexpr int kDisplayX = 10, kDisplayY = 22, kDisplayWidth = 220, kDisplayHeight = 40;
constexpr int kDisplayVerticalOffset = -7;
constexpr int kCounterX = 10, kCounterY = 188, kCounterWidth = 214, kCounterHeight = 45;

int OnSpeakerReleased() {
  ReplayPrompt();
  return 0;
}

#ifdef VB_PROMPT_CONTROLS
SpeakerButton* g_speaker = nullptr;
UnicodeDisplay* g_display = nullptr;
ExerciseCounter* g_counter = nullptr;
#endif

}  // namespace

void CreatePromptControls(pf::Window* window, ChoiceVariant variant, int main_width) {
  (void)window, (void)variant, (void)main_width;
#ifdef VB_PROMPT_CONTROLS
  g_speaker = CreateSpeakerButton(new SpeakerButton{}, window, main_width - kSpeakerRightInset,
                                  kSpeakerY, nullptr, OnSpeakerReleased);
  const int size_base = variant == MeaningMC ? 8 : 0;
  g_display =
      CreateUnicodeDisplay(new UnicodeDisplay{}, window, kDisplayX, kDisplayY, kDisplayWidth,
                           kDisplayHeight, nullptr, 0, kDisplayVerticalOffset, size_base);
  if (variant == MeaningMC) SetUnicodeDisplayFace(g_display, u"Arial");
#else
  (void)kSpeakerRightInset, (void)kSpeakerY, (void)kDisplayX, (void)kDisplayY, (void)kDisplayWidth,
      (void)kDisplayHeight, (void)kDisplayVerticalOffset;
  (void)OnSpeakerReleased;
#endif
}

void SetPromptText(const char16_t* text) {
  (void)text;
#ifdef VB_PROMPT_CONTROLS
  if (g_display != nullptr) SetUnicodeDisplayText(g_display, text);
#endif
}

void StartPromptSpeaker(int ms) {
  (void)ms;
#ifdef VB_PROMPT_CONTROLS
  if (g_speaker != nullptr) StartSpeakerPlaying(g_speaker, ms);
#endif
}

bool PromptSpeakerPlaying() {
#ifdef VB_PROMPT_CONTROLS
  return g_speaker != nullptr && IsSpeakerPlaying(g_speaker) != 0;
#else
  return false;
#endif
}

void CreateCounter(pf::Window* window, int total) {
  (void)window, (void)total;
#ifdef VB_PROMPT_CONTROLS
  g_counter = CreateExerciseCounter(new ExerciseCounter{}, window, kCounterX, kCounterY,
                                    kCounterWidth, kCounterHeight, total, 1);
#else
  (void)kCounterX, (void)kCounterY, (void)kCounterWidth, (void)kCounterHeight;
#endif
}

void SetCounterCurrent(int number) {
  (void)number;
#ifdef VB_PROMPT_CONTROLS
  if (g_counter != nullptr) SetExerciseCounterCurrent(g_counter, number);
#endif
}

void DestroyPromptDisplay() {
#ifdef VB_PROMPT_CONTROLS
  if (g_display == nullptr) return;
  DestroyUnicodeDisplay(g_display);
  delete g_display;
  g_display = nullptr;
#endif
}

void DestroyPromptSpeaker() {
#ifdef VB_PROMPT_CONTROLS
  if (g_speaker == nullptr) return;
  DestroySpeakerButton(g_speaker);
  delete g_speaker;
  g_speaker = nullptr;
#endif
}

void DestroyCounter() {
#ifdef VB_PROMPT_CONTROLS
  if (g_counter == nullptr) return;
  DestroyExerciseCounter(g_counter);
  delete g_counter;
  g_counter = nullptr;
#endif
}
