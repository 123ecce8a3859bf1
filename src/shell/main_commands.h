// The main screen's commands: the five exercise buttons and the menu bar's commands.
#pragma once

#include <cstdint>

#include "platform/ui/window.h"

struct PushButton;

// Menu and accelerator commands.
enum MainCommand : int {
  kCommandReviewAllWords = 40005,
  kCommandReviewCompletedWords = 40006,
  kCommandReviewLearningList = 40007,
  kCommandLearningListManager = 40008,
  kCommandReviewWordOptions = 40011,
  kCommandProgress = 40012,
  kCommandAbout = 41001,
  kCommandHelp = 41003,
  kCommandExit = 50006,
  kCommandAddWordFile = 50007,
  kCommandDropWordFile = 50008,
  kCommandResetScores = 50009,
  kCommandListArrivedWordFile = 50010,  // no menu item: files that follow in the background
};

constexpr int kExerciseButtonCount = 5;

// Creates "Review Words", "Word MC", "Meaning MC", "Listening MC" and "Typing Exercise".
void CreateExerciseButtons(pf::Window* main_window);
// UpdateExerciseButtons of the main-screen interface: the buttons are enabled while a Word
// File is listed and open, disabled otherwise.
void EnableExerciseButtons();
// The main window's command handling; false for a command it does not know.
bool OnMainCommand(pf::Window* window, uintptr_t wparam);

// For tests: the button of the position (0 "Review Words" .. 4 "Typing Exercise").
PushButton* GetExerciseButton(int position);
