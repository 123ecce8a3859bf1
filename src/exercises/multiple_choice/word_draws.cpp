// The draws of a multiple-choice run, in the order the run makes them.
#include "exercises/multiple_choice/word_draws.h"

#include "exercises/multiple_choice/exercise_state.h"
#include "platform/runtime.h"
#include "worddata/scores.h"
#include "worddata/word_file.h"

namespace {

constexpr int kPhaseOneWanted = 2;
constexpr int kPhaseOneEnough = 5;   // tries after which a filled slot ends phase 1
constexpr int kPhaseOneBudget = 10;  // tries after which a slot is given up
constexpr int kShuffleSwaps = 12;
constexpr int kExerciseWordSwapsPerWord = 3;

// rand() is never negative, so its remainder is the non-negative one.
int RandBelow(int bound) {
  return pf::Rand() % bound;
}

bool AlreadyChosen(const int32_t* distractors, int chosen, int candidate) {
  for (int i = 0; i < chosen; ++i) {
    if (distractors[i] == candidate) return true;
  }
  return false;
}

bool HasMeaning(int word) {
  const WordTexts* texts = ReadWord(word, 0, nullptr);
  return texts != nullptr && texts->Meaning[0] != 0;
}

bool Acceptable(const int32_t* distractors, int chosen, int current_word, int candidate) {
  if (candidate == current_word || AlreadyChosen(distractors, chosen, candidate)) return false;
  return HasMeaning(candidate);
}

// Phase 1: slots 0 .. k - 1 from the exercise's own words; returns k.
int DrawFromExerciseWords(int32_t* distractors, int current_word, const int32_t* words, int n,
                          int learning_list_count) {
  int wanted = n >= 3 ? kPhaseOneWanted : learning_list_count - 1;
  if (wanted > kDistractorCount) wanted = kDistractorCount;
  int tries = 0;  // shared by every slot of the phase
  int slot = 0;
  while (slot < wanted) {
    tries += 1;
    bool filled = false;
    for (;;) {
      const int candidate = words[RandBelow(n)];
      bool rejected = false;
      if (candidate == current_word || AlreadyChosen(distractors, slot, candidate)) {
        tries += 1;
        rejected = true;
      }
      if (!HasMeaning(candidate)) {  // read even when rejected: it may cost a second try
        tries += 1;
        rejected = true;
      }
      if (!rejected) {
        distractors[slot] = candidate;
        filled = true;
        break;
      }
      if (tries >= kPhaseOneBudget) break;
    }
    if (!filled) break;  // given up: tries >= 10
    slot += 1;
    if (tries >= kPhaseOneEnough) break;
  }
  return slot;
}

// Phase 2, one slot: false when the Word File has no acceptable word left.
bool DrawFromWordFile(int32_t* distractors, int slot, int current_word, int word_count) {
  for (int draw = 0; draw < kPhaseTwoDrawLimit; ++draw) {
    const int candidate = RandBelow(word_count);
    if (Acceptable(distractors, slot, current_word, candidate)) {
      distractors[slot] = candidate;
      return true;
    }
  }
  // Too few acceptable words for luck to find: walk the file from a drawn place.
  const int start = RandBelow(word_count);
  for (int step = 0; step < word_count; ++step) {
    const int candidate = (start + step) % word_count;
    if (Acceptable(distractors, slot, current_word, candidate)) {
      distractors[slot] = candidate;
      return true;
    }
  }
  return false;
}

}  // namespace

int ExerciseSlotOf(ChoiceVariant variant) {
  switch (variant) {
    case MeaningMC:
      return kMeaningMcSlot;
    case ListeningMC:
      return kListeningMcSlot;
    default:
      return kWordMcSlot;
  }
}

int SelectExerciseWords(int slot, int32_t* words) {
  const int count = GetLearningListCount();
  const int32_t* list = GetLearningList();
  if (count <= 0 || list == nullptr || words == nullptr) return 0;
  int n = 0;
  for (int i = 0; i < count; ++i) {
    if (GetScoreRecord(list[i]).Score[slot] == 0) words[n++] = list[i];
  }
  return n;
}

void ShuffleExerciseWords(int32_t* words, int n) {
  if (words == nullptr || n <= 0) return;
  for (int i = 0; i < kExerciseWordSwapsPerWord * n; ++i) {
    const int a = RandBelow(n);
    const int b = RandBelow(n);
    const int32_t kept = words[a];
    words[a] = words[b];
    words[b] = kept;
  }
}

int DrawDistractors(int32_t distractors[4], int current_word, const int32_t* words, int n,
                    int learning_list_count) {
  for (int i = 0; i < kDistractorCount; ++i)
    distractors[i] = kNoWord;
  int from_exercise = 0;
  if (words != nullptr && n > 0) {
    from_exercise = DrawFromExerciseWords(distractors, current_word, words, n, learning_list_count);
  }
  const int word_count = GetWordCount();
  if (word_count <= 0) return from_exercise;
  for (int slot = from_exercise; slot < kDistractorCount; ++slot) {
    // Acceptability only narrows from slot to slot: once one finds nothing, none will.
    if (!DrawFromWordFile(distractors, slot, current_word, word_count)) break;
  }
  return from_exercise;
}

void ShuffleDistractors(int32_t distractors[4]) {
  for (int i = 0; i < kShuffleSwaps; ++i) {
    const int a = RandBelow(kDistractorCount);
    const int b = RandBelow(kDistractorCount);
    const int32_t kept = distractors[a];
    distractors[a] = distractors[b];
    distractors[b] = kept;
  }
}

int DrawCorrectRow() {
  return RandBelow(kChoiceRows);
}
