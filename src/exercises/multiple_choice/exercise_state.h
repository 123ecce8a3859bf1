// The state of the running multiple-choice exercise: what the engine keeps per question
// and what the windows keep about the stylus. One instance, alive from start to close.
#pragma once

#include <cstdint>

#include "exercises/multiple_choice/multiple_choice.h"
#include "platform/gfx/geometry.h"
#include "worddata/word_file.h"

constexpr int kChoiceRows = 5;
constexpr int kDistractorCount = 4;
constexpr int kNoWord = -1;  // a distractor slot the Word File could not fill
constexpr int kAutoprogressDelay = 1500;

// ChoiceState: above 0 the question is finished.
enum ChoiceStateValue : int {
  AwaitingAnswer = -1,
  AnsweredWrong = 0,
  AnsweredRight = 1,
  AnsweredRightLast = 2,
  AnswerShown = 3,
  AnswerShownLast = 4,
};

constexpr int kNoRow = -1;
// IconPress values besides row + 1 (1 .. 5).
constexpr int kIconNone = 255;
constexpr int kIconPopupOpen = 0;
constexpr int kIconPopupClosedByTap = -255;  // swallows the release that follows

struct MultipleChoiceExercise {
  // ---- the engine ----
  ChoiceVariant variant = WordMC;
  int32_t* ExerciseWords = nullptr;  // the Learning List words that need the exercise, shuffled
  int word_count = 0;                // n
  int QuestionIndex = 0;
  int CurrentWord = kNoWord;
  int32_t Distractors[kDistractorCount] = {kNoWord, kNoWord, kNoWord, kNoWord};
  char16_t DistractorTexts[kDistractorCount][kWordTextUnits] = {};
  char16_t CorrectText[kWordTextUnits] = {};
  int CorrectRow = 0;
  int ChoiceState = AwaitingAnswer;
  bool FirstAttempt = false;
  int PromptDuration = 0;    // ms of the current word's recording
  uint32_t prompt_tick = 0;  // GetTickCount when the question was shown, for the journal
  bool Autoprogress = true;

  // ---- the choice list under the stylus ----
  int PressedRow = kNoRow;
  bool Pressing = false;
  int IconPress = kIconNone;
  bool Shortened[kChoiceRows] = {};
  pf::Rect icon_hit_areas[kChoiceRows] = {};  // empty for rows that are not shortened
};

// The row mapping: row r shows distractor r before CorrectRow, the right choice at
// CorrectRow and distractor r - 1 after it. The word shown in a row, kNoWord for a blank
// row (or a row outside 0 .. 4).
int RowWord(const MultipleChoiceExercise& exercise, int row);
// The full choice text of a row ("" for a blank row).
const char16_t* RowText(const MultipleChoiceExercise& exercise, int row);
inline bool QuestionFinished(const MultipleChoiceExercise& exercise) {
  return exercise.ChoiceState > 0;
}
inline bool IsLastQuestion(const MultipleChoiceExercise& exercise) {
  return exercise.QuestionIndex + 1 >= exercise.word_count;
}
