// The exercise buttons and the main window's commands.
#include "shell/main_commands.h"

#include "context/program_context.h"
#include "controls/message_box.h"
#include "controls/push_button.h"
#include "exercises/multiple_choice/multiple_choice.h"
#include "exercises/review/review_options.h"
#include "exercises/review/review_window.h"
#include "exercises/typing/typing_exercise.h"
#include "platform/runtime.h"
#include "shell/about_window.h"
#include "shell/help.h"
#include "shell/learning_list_manager.h"
#include "shell/main_window.h"
#include "shell/menu_state.h"
#include "shell/progress_window.h"
#include "worddata/options.h"
#include "worddata/scores.h"
#include "worddata/word_library.h"

namespace {

constexpr int kButtonFontHeight = 11;
constexpr char16_t kResetQuestion[] =
    u"Are you sure you would like to reset the learning list and set all word scores to zero?";

// ---- the windows the main screen opens ----
// Each opener returns non-zero when its window is open afterwards: a start may open
// nothing (an empty Learning List, no word to review) or show a message and close again at
// once.
using WindowOpener = int (*)();

// Review Words, in one of its three modes; not over the Learning List Manager, Review Word
// Options or About.
int OpenReview(int mode) {
  if (GetMenuState() >= kMenuStateTool) return 0;
  return OpenReviewWindow(GetMainWindow(), mode);
}
int OpenReviewLearningList() {
  return OpenReview(kReviewLearningList);
}
int OpenReviewCompletedWords() {
  return OpenReview(kReviewCompletedWords);
}
int OpenReviewAllWords() {
  return OpenReview(kReviewAllWords);
}
int OpenWordMc() {
  return StartMultipleChoice(WordMC);
}
int OpenMeaningMc() {
  return StartMultipleChoice(MeaningMC);
}
int OpenListeningMc() {
  return StartMultipleChoice(ListeningMC);
}
constexpr WindowOpener OpenTypingExercise = StartTypingExercise;
// OpenLearningListManager (main window), OpenReviewOptionsWindow (main window),
// ShowAboutWindow.
int OpenManagerOverMainWindow() {
  return OpenLearningListManager(GetMainWindow());
}
constexpr WindowOpener OpenListManager = OpenManagerOverMainWindow;
// Opens only over an idle main screen: the command stays available while other windows are
// open.
int OpenReviewWordOptions() {
  if (GetMenuState() > kMenuStateIdle) return 0;
  return OpenReviewOptionsWindow(GetMainWindow());
}
constexpr WindowOpener OpenAboutWindow = ShowAboutWindow;
// Progress, for the selected Word File: its history is in the journal, so it opens even
// when the Word File itself cannot be.
int OpenProgress() {
  if (GetMenuState() > kMenuStateIdle) return 0;
  DropDownBox* list = GetWordFileList();
  const char16_t* word_file = list != nullptr ? GetDropDownSelectedText(list) : nullptr;
  if (word_file == nullptr) return 0;
  return OpenProgressWindow(GetMainWindow(), word_file);
}

// Starts an exercise or Review Words on the open Word File: the menu state follows only
// when its window did open.
void StartExercise(WindowOpener open) {
  CloseWordFileList();
  if (!IsSelectedWordFileOpen()) return;  // a listed Word File that has gone starts nothing
  if (open() != 0) SetMenuState(kMenuStateExercise);
}

// ---- the exercise buttons ----

int OnReviewWordsButton() {
  StartExercise(OpenReviewLearningList);
  return 0;
}
int OnWordMcButton() {
  StartExercise(OpenWordMc);
  return 0;
}
int OnMeaningMcButton() {
  StartExercise(OpenMeaningMc);
  return 0;
}
int OnListeningMcButton() {
  StartExercise(OpenListeningMc);
  return 0;
}
int OnTypingButton() {
  StartExercise(OpenTypingExercise);
  return 0;
}

struct ExerciseButtonPlace {
  const char16_t* label;
  int x, y;  // main window client coordinates
  PushButtonAction action;
};
// From "Word MC" down at 24-pixel steps, each level with its line of the to-do window.
constexpr ExerciseButtonPlace kExerciseButtons[kExerciseButtonCount] = {
    {u"Review Words", 14, 135, OnReviewWordsButton},
    {u"Word MC", 44, 165, OnWordMcButton},
    {u"Meaning MC", 26, 189, OnMeaningMcButton},
    {u"Listening MC", 23, 213, OnListeningMcButton},
    {u"Typing Exercise", 6, 237, OnTypingButton},
};

PushButton g_exercise_buttons[kExerciseButtonCount];
bool g_buttons_created = false;

// ---- commands ----

bool HasWordFiles() {
  return GetWordFileCount() > 0;
}

void OnToolCommand(WindowOpener open, int state) {
  if (open() != 0) SetMenuState(state);
}

void OnExit() {
  SaveOptions();
  SaveWordFileScores();
  pf::ExitProcess(0);  // at once: every window stays as it is
}

void OnAddWordFile() {
  AddWordFileFromDialog();
  if (HasWordFiles()) SetMenuState(kMenuStateIdle);
}

void OnDropWordFile() {
  if (HasWordFiles()) DropWordFile(GetDropDownSelection(GetWordFileList()));
  if (!HasWordFiles()) SetMenuState(kMenuStateNoWordFile);
}

void OnResetScores(pf::Window* window) {
  // Without an open Word File there are no scores to reset.
  if (!IsSelectedWordFileOpen()) return;
  if (ShowProgramMessage(window, kResetQuestion, kMessageBoxYesNo) != kAnswerYes) return;
  // The question waited: the selection may have changed meanwhile.
  if (!IsSelectedWordFileOpen()) return;
  ResetWordFileScores(GetDropDownSelectedText(GetWordFileList()));
  UpdateWordFileDetails();
  UpdateExercisesToDo();
}

}  // namespace

void CreateExerciseButtons(pf::Window* main_window) {
  for (int i = 0; i < kExerciseButtonCount; ++i) {
    const ExerciseButtonPlace& place = kExerciseButtons[i];
    CreatePushButton(&g_exercise_buttons[i], main_window, place.x, place.y, place.label,
                     kButtonFontHeight, place.action);
  }
  g_buttons_created = true;
}

void EnableExerciseButtons() {
  if (!g_buttons_created) return;
  const int enable = HasWordFiles() && IsSelectedWordFileOpen() ? 1 : 0;
  for (PushButton& button : g_exercise_buttons) {
    if (button.enabled != enable) EnablePushButton(&button, enable);
  }
}

bool OnMainCommand(pf::Window* window, uintptr_t wparam) {
  CloseWordFileList();
  switch (pf::CommandOf(wparam)) {
    case kCommandReviewAllWords:
      if (HasWordFiles()) StartExercise(OpenReviewAllWords);
      return true;
    case kCommandReviewCompletedWords:
      if (HasWordFiles()) StartExercise(OpenReviewCompletedWords);
      return true;
    case kCommandReviewLearningList:
      if (HasWordFiles()) StartExercise(OpenReviewLearningList);
      return true;
    case kCommandLearningListManager:
      if (HasWordFiles() && IsSelectedWordFileOpen()) {
        OnToolCommand(OpenListManager, kMenuStateTool);
      }
      return true;
    case kCommandReviewWordOptions:
      OnToolCommand(OpenReviewWordOptions, kMenuStateTool);
      return true;
    case kCommandProgress:
      if (HasWordFiles()) OnToolCommand(OpenProgress, kMenuStateTool);
      return true;
    case kCommandAbout:
      // Ctrl+A comes past the menu: it opens About only where the menu item would be
      // enabled, so that no window's close restores the menu under another open window.
      if (GetMenuState() <= kMenuStateIdle) OnToolCommand(OpenAboutWindow, kMenuStateAbout);
      return true;
    case kCommandHelp:
      ShowHelp(window);
      return true;
    case kCommandExit:
      OnExit();
      return true;
    case kCommandAddWordFile:
      OnAddWordFile();
      return true;
    case kCommandListArrivedWordFile:
      ListArrivedWordFile();
      if (HasWordFiles()) SetMenuState(kMenuStateIdle);
      return true;
    case kCommandDropWordFile:
      OnDropWordFile();
      return true;
    case kCommandResetScores:
      OnResetScores(window);
      return true;
    default:
      return false;
  }
}

PushButton* GetExerciseButton(int position) {
  if (position < 0 || position >= kExerciseButtonCount) return nullptr;
  return &g_exercise_buttons[position];
}
