// The Typing Exercise: the meaning of a Learning List word is shown and the user types the
// word on the on-screen keyboard; Enter judges it. A right answer at the first attempt
// gives the word its typing score, any wrong answer clears all its scores.
#pragma once

#include <cstdint>

// TypingState: what the feedback line says about the current word.
enum TypingStateValue : int {
  kTypingAwaitingAnswer = -1,
  kTypingWrong = 0,
  kTypingRight = 1,        // more words follow: autoprogress after 1500 ms
  kTypingRightLast = 2,    // the last word
  kTypingAnswerShown = 3,  // more words follow
  kTypingAnswerShownLast = 4,
};

constexpr const char* kTypingWindowClass = "GridSearchWindow";
constexpr const char* kTypingFeedbackClass = "GridSearch_Feedback";
constexpr const char* kTypingAreaClass = "GridSearch_Typing";
constexpr const char* kTypingDetailsClass = "GridSearch_Details";

// Opens the exercise over the main window: non-zero when its window is open afterwards
// (nothing opens for an empty Learning List, nor when every listed word has its typing
// score: a message says so).
int StartTypingExercise();
void ShowTypingWord(int index);
void TypingKey(int code);   // the keyboard's callback
void CheckTypedAnswer();    // Enter, or a stylus-down on the typing area
int TypingNext();           // "Next" and the autoprogress
int TypingShowAnswer();     // "Answer"
int CloseTypingExercise();  // "Close"; also when there is nothing to ask

// For tests: the exercise's state while it is open.
struct TypingExerciseView {
  bool open = false;
  int word_count = 0;
  int position = 0;
  int current_word = -1;
  int typing_state = kTypingAwaitingAnswer;
  int first_attempt = 0;
  int typed_count = 0;
  const char16_t* typed = nullptr;  // typed_count units
  const char16_t* expected = nullptr;
  const int32_t* exercise_words = nullptr;
};
TypingExerciseView LookAtTypingExercise();
