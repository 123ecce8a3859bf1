// The exercise window: building the screen, starting a run over the Learning List, the
// window's paint and keys, and the close that retires completed words.
//
// Keys (for desktop users; the stylus stays as it is): 1 to 5 choose a row as a tap released
// on it, the space bar replays the prompt, Escape presses "Close".
#include "context/message_codes.h"
#include "context/program_context.h"
#include "controls/drawing.h"
#include "exercises/multiple_choice/exercise_engine.h"
#include "exercises/multiple_choice/exercise_windows.h"
#include "exercises/multiple_choice/multiple_choice.h"
#include "exercises/multiple_choice/prompt_controls.h"
#include "exercises/multiple_choice/word_draws.h"
#include "platform/gfx/font.h"
#include "platform/runtime.h"
#include "platform/ui/input.h"
#include "worddata/scores.h"

namespace {

constexpr int kButtonFontHeight = 11;
constexpr int kLabelHeight = 11;
constexpr char16_t kNothingToAsk[] =
    u"All Word in the Learning List have been successfully answered in this multiple choice "
    u"exercise.";

const VariantLook kLooks[] = {
    {"WordWordMCWindow", "WORDMC_Select", "WordMC_Feedback", "WordWordMC_PopupWindow", true, 0,
     u"Tahoma"},
    {"MeaningMCWindow", "MEANINGMC_Select", "MeaningMC_Feedback", "MeaningMC_PopupWindow", true, 8,
     u"Arial"},
    {"ListeningMCWindow", "LISTENINGMC_Select", "ListeningMC_Feedback", "ListeningMC_PopupWindow",
     false, 0, u"Tahoma"},
};

ExerciseWindows g_windows;
bool g_open = false;
bool g_closing = false;

// ---- what the engine asks of the screen ----

void EnableNextButton(int enable) {
  EnablePushButton(&g_windows.next_button, enable);
}
void EnableAnswerButton(int enable) {
  EnablePushButton(&g_windows.answer_button, enable);
}
void RenderAndRepaintChoices() {
  RenderChoices();
  RepaintChoiceList();
}
void RenderAndRepaintFeedback() {
  RenderFeedback();
  RepaintFeedbackLine();
}

ExerciseScreen WindowScreen() {
  ExerciseScreen screen;
  screen.show_prompt = SetPromptText;
  screen.render_choices = RenderAndRepaintChoices;
  screen.render_feedback = RenderAndRepaintFeedback;
  screen.enable_next = EnableNextButton;
  screen.enable_answer = EnableAnswerButton;
  screen.set_counter_current = SetCounterCurrent;
  screen.start_speaker_playing = StartPromptSpeaker;
  screen.close_popup = CloseFullMeaningPopup;
  return screen;
}

// ---- the buttons ----

int OnNext() {
  NextQuestion();
  return 0;
}
int OnAnswer() {
  RevealAnswer();
  return 0;
}
int OnPlaySound() {
  ReplayPrompt();
  return 0;
}
void CloseExercise();
int OnClose() {
  CloseExercise();
  return 0;
}

// ---- the window ----

void OnPaint(pf::Window* window) {
  pf::Rect invalid{};
  pf::Canvas* dc = pf::BeginPaint(window, &invalid);
  if (dc == nullptr) return;
  PaintLinedArea(dc, invalid, 1);
  if (LookOf(TheExercise().variant).has_label) {
    DrawLabel(dc, 13, 6, u"Multiple Choice Word:", kLabelHeight);
  }
  pf::EndPaint(window, dc);
}

void OnKey(int key) {
  if (key >= '1' && key <= '5') {
    ChooseRow(key - '1');
  } else if (key == pf::kKeySpace) {
    if (!PromptSpeakerPlaying()) ReplayPrompt();  // as the speaker button, which waits
  } else if (key == pf::kKeyEscape) {
    CloseExercise();
  }
}

intptr_t ExerciseWindowProc(pf::Window* window, uint32_t message, uintptr_t wparam,
                            intptr_t lparam) {
  switch (message) {
    case pf::kMsgPaint:
      OnPaint(window);
      return 0;
    case pf::kMsgKeyDown:
      if (g_open && window == g_windows.window) OnKey(int(wparam));
      return 0;
    default:
      return pf::DefaultWindowProc(window, message, wparam, lparam);
  }
}

// ---- building and tearing down ----

void BuildScreen(ChoiceVariant variant) {
  const VariantLook& look = LookOf(variant);
  ExerciseWindows& w = g_windows;
  // 1. the icon strip
  w.icon_strip = pf::LoadBitmap(GetImageLibrary(), kInfoIconPicture);
  // 2. the window, hidden, over the main window
  pf::WindowClass window_class;
  window_class.name = look.window_class;
  window_class.style = pf::kClassRedrawOnResize;
  window_class.procedure = ExerciseWindowProc;
  pf::RegisterWindowClass(window_class);
  pf::Window* main_window = GetMainWindow();
  const pf::Rect main_rect =
      main_window != nullptr ? pf::GetWindowRect(main_window) : pf::MakeRect(0, 26, 240, 268);
  w.window = pf::CreateWindow(look.window_class, nullptr, pf::kStylePopup, main_rect.left,
                              main_rect.top, main_rect.Width(), main_rect.Height(), main_window);
  // 3. the prompt
  if (look.has_label) {
    CreatePromptControls(w.window, variant, main_rect.Width());
  } else {
    CreatePushButton(&w.play_sound_button, w.window, 71, 25, u"Play Sound", kButtonFontHeight,
                     OnPlaySound);
    w.has_play_sound = true;
  }
  // 4. the panel
  CreateContentPanel(&w.panel, w.window, kPanelX, kPanelY, kPanelWidth, kPanelHeight, nullptr);
  // 5. - 6. the choice list
  w.bullet_strip = pf::LoadBitmap(GetPictureLibrary(), kChoiceBulletPicture);
  w.choice_image = pf::CreateMemoryCanvas(kChoiceListWidth, kChoiceListHeight);
  pf::SelectFont(w.choice_image,
                 pf::CreateFont(look.choice_face, kChoiceTextHeight, pf::kWeightNormal));
  pf::SetBackgroundMode(w.choice_image, pf::BackgroundMode::kTransparent);
  RegisterChoiceListClass(variant);
  w.choice_list = CreateChoiceList(w.panel.window, variant);
  TheExercise().ChoiceState = AwaitingAnswer;
  // 7. the feedback line
  w.feedback_image = pf::CreateMemoryCanvas(kFeedbackWidth, kFeedbackHeight);
  w.feedback_line = CreateFeedbackLine(w.window, variant);
  RenderAndRepaintFeedback();
  // 8. the buttons
  CreatePushButton(&w.next_button, w.window, 90, kButtonY, u"Next", kButtonFontHeight, OnNext);
  CreatePushButton(&w.answer_button, w.window, 10, kButtonY, u"Answer", kButtonFontHeight,
                   OnAnswer);
  CreatePushButton(&w.close_button, w.window, 170, kButtonY, u"Close", kButtonFontHeight, OnClose);
}

void DestroyScreen() {
  ExerciseWindows& w = g_windows;
  DestroyPushButton(&w.close_button);
  DestroyContentPanel(&w.panel);
  DestroyPromptDisplay();
  DestroyPushButton(&w.next_button);
  DestroyPushButton(&w.answer_button);
  DestroyPromptSpeaker();
  if (w.has_play_sound) DestroyPushButton(&w.play_sound_button);
  DestroyCounter();
  // The list and the feedback line went with the panel and the window, the popup with them.
  if (w.choice_list != nullptr && pf::IsWindow(w.choice_list)) pf::DestroyWindow(w.choice_list);
  if (w.choice_image != nullptr) {
    pf::DeleteFont(pf::SelectFont(w.choice_image, nullptr));
    pf::DeleteCanvas(w.choice_image);
  }
  if (w.feedback_line != nullptr && pf::IsWindow(w.feedback_line)) {
    pf::DestroyWindow(w.feedback_line);
  }
  pf::DeleteCanvas(w.feedback_image);
  if (w.window != nullptr && pf::IsWindow(w.window)) pf::DestroyWindow(w.window);
  pf::DeleteSurface(w.icon_strip);
  pf::DeleteSurface(w.bullet_strip);
  w = ExerciseWindows{};
}

void CloseExercise() {
  if (!g_open || g_closing) return;  // a tap queued behind "Close" finds it closing
  g_closing = true;
  // 1. - 2. no more questions; let the main window repaint
  KillAutoprogress();
  pf::ShowWindow(g_windows.window, false);
  PumpMessages();
  // 3. all the exercise reports back: the answers were saved as they came
  RetireCompletedWords();
  // 4. - 5.
  SetExerciseScreen({});
  DestroyScreen();
  EndExerciseRun();
  g_open = false;
  g_closing = false;
  RestoreMainMenuState();
}

}  // namespace

const VariantLook& LookOf(ChoiceVariant variant) {
  const int i = int(variant);
  return kLooks[i >= 0 && i < 3 ? i : 0];
}

ExerciseWindows& TheWindows() {
  return g_windows;
}

bool IsMultipleChoiceOpen() {
  return g_open;
}

int StartMultipleChoice(ChoiceVariant variant) {
  if (g_open) return 1;  // only one at a time
  // 1. - 2.
  if (variant == ListeningMC) pf::DebugOutput("CreateListeningMultichoice %d\n", 0);
  const int list_count = GetLearningListCount();
  if (list_count <= 0) return 0;
  // 3. the screen, hidden
  g_open = true;
  TheExercise() = MultipleChoiceExercise{};
  TheExercise().variant = variant;
  BuildScreen(variant);
  // 4. - 5. the words that need the exercise
  auto* words = new int32_t[size_t(list_count)];
  const int n = SelectExerciseWords(ExerciseSlotOf(variant), words);
  if (n == 0) {
    delete[] words;
    ShowProgramMessage(GetMainWindow(), kNothingToAsk, kMessageBoxOk);
    CloseExercise();
    return 0;
  }
  // 6. - 7.
  ShuffleExerciseWords(words, n);
  CreateCounter(g_windows.window, n);
  SetExerciseScreen(WindowScreen());
  BeginExerciseRun(variant, words, n);
  pf::UpdateWindow(g_windows.window);
  pf::ShowWindow(g_windows.window, true);
  pf::SetFocus(g_windows.window);  // the keys come here
  return 1;
}
