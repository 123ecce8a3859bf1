// The set of words a Review goes through, by mode: the Learning List in list order, the
// completed words in Word File order, or every word of the Word File.
#pragma once

#include <cstdint>

enum ReviewMode : int {
  kReviewLearningList = 0,
  kReviewCompletedWords = 1,
  kReviewAllWords = 2,
};

// An owned array of word indexes.
struct ReviewWords {
  int32_t* words = nullptr;
  int count = 0;
};

// The set of the mode for the open Word File; an empty set holds no array.
ReviewWords BuildReviewWords(int mode);
// Removes the entry at the position; the later entries move down one.
void RemoveReviewWord(ReviewWords* set, int position);
void FreeReviewWords(ReviewWords* set);
