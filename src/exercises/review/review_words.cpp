// The set of words a Review goes through.
#include "exercises/review/review_words.h"

#include <algorithm>

#include "worddata/scores.h"
#include "worddata/word_file.h"

namespace {

int32_t* NewWords(int count) {
  auto* words = new int32_t[size_t(count)];
  std::fill(words, words + count, 0);
  return words;
}

ReviewWords LearningListWords() {
  ReviewWords set;
  const int count = GetLearningListCount();
  const int32_t* list = GetLearningList();
  if (count <= 0 || list == nullptr) return set;
  set.words = NewWords(count);
  std::copy(list, list + count, set.words);
  set.count = count;
  return set;
}

ReviewWords CompletedWords() {
  ReviewWords set;
  // The completed count and the words holding all four scores can disagree (a listed word
  // that got its fourth score is not counted until it retires): the set is what was stored,
  // never more than the Word File holds.
  const int capacity = std::min(GetCompletedCount(), std::max(GetScoreWordCount(), 0));
  if (capacity <= 0) return set;
  set.words = NewWords(capacity);
  set.count = SetCompletedLearningListArray(set.words, capacity);
  if (set.count <= 0) FreeReviewWords(&set);
  return set;
}

ReviewWords AllWords() {
  ReviewWords set;
  const int count = GetWordCount();
  if (count <= 0) return set;
  set.words = NewWords(count);
  for (int i = 0; i < count; ++i)
    set.words[i] = i;
  set.count = count;
  return set;
}

}  // namespace

ReviewWords BuildReviewWords(int mode) {
  switch (mode) {
    case kReviewLearningList:
      return LearningListWords();
    case kReviewCompletedWords:
      return CompletedWords();
    case kReviewAllWords:
      return AllWords();
    default:
      return ReviewWords{};
  }
}

void RemoveReviewWord(ReviewWords* set, int position) {
  if (set == nullptr || position < 0 || position >= set->count) return;
  std::copy(set->words + position + 1, set->words + set->count, set->words + position);
  set->count -= 1;
}

void FreeReviewWords(ReviewWords* set) {
  if (set == nullptr) return;
  delete[] set->words;
  set->words = nullptr;
  set->count = 0;
}
