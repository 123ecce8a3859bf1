// The one running Typing Exercise: its words, the answer being typed, its windows and
// controls. Shared by the exercise's flow (typing_exercise.cpp) and its panes
// (typing_panes.cpp); nothing outside this folder sees it.
#pragma once

#include <cstdint>

#include "controls/content_panel.h"
#include "controls/exercise_counter.h"
#include "controls/push_button.h"
#include "exercises/typing/on_screen_keyboard.h"
#include "exercises/typing/typed_answer.h"
#include "exercises/typing/typing_exercise.h"
#include "platform/gfx/canvas.h"
#include "platform/ui/window.h"
#include "worddata/word_file.h"

// A child window with an off-screen image of its own size, copied whole on paint.
struct TypingPane {
  pf::Window* window = nullptr;
  pf::Canvas* image = nullptr;
  int width = 0, height = 0;
};

struct TypingExercise {
  // the words
  int32_t* exercise_words = nullptr;  // owned; the Learning List words still to type, shuffled
  int word_count = 0;                 // n
  int position = 0;                   // 0 .. n - 1
  int current_word = -1;              // the word index at position
  WordTexts texts{};                  // Word: the expected answer; Meaning: the prompt
  // the answer
  TypedAnswer typed;
  int TypingState = kTypingAwaitingAnswer;
  int FirstAttempt = 0;
  uint32_t prompt_tick = 0;  // GetTickCount when the word was shown, for the journal
  // the window and its controls
  pf::Window* window = nullptr;
  ContentPanel panel;
  OnScreenKeyboard keyboard;
  TypingPane feedback, typing_area, details;
  ExerciseCounter counter;
  PushButton next_button, answer_button, close_button;
};

TypingExercise& Typing();

// ---- the panes (typing_panes.cpp) ----
constexpr uintptr_t kAutoprogressTimer = 1;
constexpr int kAutoprogressMs = 1500;

void RegisterTypingPaneClasses();
void CreateTypingPanes(pf::Window* window);
void DestroyTypingPanes();
// Each renders its pane's image; the feedback line in state 1 also starts the autoprogress.
void RenderFeedbackLine();
void RenderTypingArea();
void RenderDetailsBox();
void RepaintPane(TypingPane* pane);
