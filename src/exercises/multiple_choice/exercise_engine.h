// The multiple-choice engine: questions, judging, scores and the answer states, apart from
// the windows. What it needs shown it asks of an ExerciseScreen, which the windows fill in
// (and tests replace with a recorder).
//
// Answer states of one question (the handlers below follow this table):
//
// clang-format off
//   state                   | event                        | action                        | next
//   ------------------------+------------------------------+-------------------------------+------------------
//   Awaiting, AnsweredWrong | right row, more questions    | sound 7, score if first       | AnsweredRight
//                           |                              | attempt, Next + Answer off,   |
//                           |                              | autoprogress 1500 ms          |
//   Awaiting, AnsweredWrong | right row, last question     | sound 1, score if first       | AnsweredRightLast
//                           |                              | attempt, Answer off           |
//   Awaiting, AnsweredWrong | another row                  | sound 0, ResetWordScores      | AnsweredWrong
//   Awaiting, AnsweredWrong | "Answer"                     | Answer off, right row shown   | AnswerShown(Last)
//   not the last question   | "Next" (or the timer in      | next question                 | Awaiting
//                           | AnsweredRight)               |                               |
//   finished (above 0)      | a row                        | nothing                       |
// clang-format on
#pragma once

#include "exercises/multiple_choice/exercise_state.h"

struct ExerciseScreen {
  void (*show_prompt)(const char16_t* text) = nullptr;  // the QuestionDisplay's text
  void (*render_choices)() = nullptr;                   // redraw and repaint the choice list
  void (*render_feedback)() = nullptr;  // redraw and repaint the feedback line (which sets
                                        // the autoprogress timer in AnsweredRight)
  void (*enable_next)(int enable) = nullptr;
  void (*enable_answer)(int enable) = nullptr;
  void (*set_counter_current)(int number) = nullptr;
  void (*start_speaker_playing)(int ms) = nullptr;
  void (*close_popup)() = nullptr;
};
void SetExerciseScreen(const ExerciseScreen& screen);

// The one running exercise.
MultipleChoiceExercise& TheExercise();

// Starts a run over the words (taken over: freed by EndExerciseRun) and asks question 0.
void BeginExerciseRun(ChoiceVariant variant, int32_t* words, int n);
// Frees the words; the engine then ignores every call until the next run.
void EndExerciseRun();
bool ExerciseRunning();

void LoadQuestion(int index);
// Judges the row that was released on; a blank row or no row judges nothing.
void EvaluateChoice(int row);
void RevealAnswer();
void NextQuestion();
void ReplayPrompt();
