// The draws of a run, worked out by hand on the never-seeded rand (its first draws are
// 41, 18467, 6334, 26500, 19169, 15724, 11478, 29358, 26962, 24464, 5705, 28145, 23281,
// 16827, 9961, 491, 2995, 11942, ...): the shuffle of the exercise words, both phases of
// the distractor draw with their shared try budget, the distractor shuffle and the right
// row, the end of phase 2 on Word Files too small for it, and the word selection.
#include "engine_fixture.h"

namespace mc_test {
namespace {

using DrawsTest = EngineTest;

TEST_F(DrawsTest, ShuffleMakesThreeSwapsPerWordFromPairsOfDraws) {
  // n = 3, pairs (a, b) = draw mod 3: (2,2) (1,1) (2,1) (0,0) (1,2) (2,2) (1,0) (1,2) (1,2).
  int32_t words[] = {100, 101, 102};
  ShuffleExerciseWords(words, 3);
  EXPECT_EQ(std::vector<int32_t>(words, words + 3), (std::vector<int32_t>{101, 100, 102}));
  EXPECT_EQ(DrawsMade(), 18);
}

TEST_F(DrawsTest, ShuffleOfOneWordStillDrawsThreePairs) {
  int32_t word = 7;
  ShuffleExerciseWords(&word, 1);
  EXPECT_EQ(word, 7);
  EXPECT_EQ(DrawsMade(), 6);
}

struct DistractorCase {
  const char* name;
  int word_count;               // numbered words w0 .. of the Word File
  std::vector<int> no_meaning;  // words whose meaning is empty
  int current_word;
  std::vector<int32_t> exercise_words;
  int learning_list_count;
  std::vector<int32_t> expected;  // kNoWord: a slot left empty
  int from_exercise;              // slots filled in phase 1
  int draws;                      // rand calls made in all
};

// Every case is worked out in its comment: "c = draw mod n -> word" in phase 1 with the try
// counter t, "draw mod word count" in phase 2.
const DistractorCase kDistractorCases[] = {
    // Phase 1, n = 4, wanted 2: t=1 41%4=1 -> 1; t=2 18467%4=3 -> 3. Phase 2: 6334%10=4 -> 4;
    // 26500%10=0 current, 19169%10=9 -> 9.
    {"two_from_the_exercise", 10, {}, 0, {0, 1, 2, 3}, 4, {1, 3, 4, 9}, 2, 5},
    // n = 3, word 5 without meaning: t=1 41%3=2 -> 1. Slot 1: t=2; 18467%3=2 -> 1 chosen t=3;
    // 6334%3=1 -> 5 empty t=4; 26500%3=1 t=5; 19169%3=2 chosen t=6; 15724%3=1 t=7;
    // 11478%3=0 current t=8; 29358%3=0 t=9; 26962%3=1 t=10: given up. Phase 2: 24464%10=4;
    // 5705%10=5 empty; 28145%10=5; 23281%10=1 chosen; 16827%10=7; 9961, 491 -> 1 chosen;
    // 2995%10=5 empty; 11942%10=2.
    {"empty_meanings_cost_tries", 10, {5}, 0, {0, 5, 1}, 3, {1, 4, 7, 2}, 1, 18},
    // The current word 5 has no meaning either, so drawing it costs two tries: t=1 41%3=2 -> 1;
    // t=2 18467%3=2 chosen t=3; 6334%3=1 -> 5 current and empty t=5; 26500%3=1 t=7;
    // 19169%3=2 chosen t=8; 15724%3=1 t=10: given up after 6 draws. Phase 2: 11478%10=8;
    // 29358%10=8 chosen; 26962%10=2; 24464%10=4.
    {"a_candidate_can_cost_two", 10, {5}, 5, {0, 5, 1}, 3, {1, 8, 2, 4}, 1, 10},
    // n = 1 on a list of 10: wanted 9, but every draw is the current word: t runs 2 .. 10 in
    // 9 draws. Phase 2: 24464%10=4; 5705%10=5; 28145%10=5 chosen; 23281%10=1; 16827%10=7.
    {"one_word_all_from_the_file", 10, {}, 3, {3}, 10, {4, 5, 1, 7}, 0, 14},
    // n = 2 on a list of 2: wanted 1: 41%2=1 -> 7. Phase 2: 18467%10=7 chosen; 6334%10=4;
    // 26500%10=0; 19169%10=9.
    {"two_words_list_of_two", 10, {}, 3, {3, 7}, 2, {7, 4, 0, 9}, 1, 5},
    // n = 2 on a list of 10: slot 0 41%2=1 -> 7 (t=1); slot 1 finds only 7 and 3: t=2 .. 10
    // in 8 draws. Phase 2: 24464%10=4; 5705%10=5; 28145%10=5 chosen; 23281%10=1.
    {"two_words_list_of_ten", 10, {}, 3, {3, 7}, 10, {7, 4, 5, 1}, 1, 13},
    // Mends: a Word File of 3 words has two wrong choices to give; the third slot gives up
    // after 1,000 draws and one walk, and the fourth is not sought.
    {"three_word_file", 3, {}, 0, {0}, 3, {2, 1, kNoWord, kNoWord}, 0, 1014},
    // Two words: 41%2=1 takes the other one in phase 1; phase 2 finds nothing more.
    {"two_word_file", 2, {}, 0, {0, 1}, 2, {1, kNoWord, kNoWord, kNoWord}, 1, 1002},
    {"one_word_file", 1, {}, 0, {0}, 1, {kNoWord, kNoWord, kNoWord, kNoWord}, 0, 1001},
    {"no_meanings", 4, {1, 2, 3}, 0, {0}, 1, {kNoWord, kNoWord, kNoWord, kNoWord}, 0, 1001},
};

class DistractorDraw : public EngineTest, public testing::WithParamInterface<DistractorCase> {};

TEST_P(DistractorDraw, FollowsBothPhasesInOrder) {
  const DistractorCase& c = GetParam();
  std::vector<WordFileEntry> words = NumberedWords(c.word_count);
  for (int word : c.no_meaning)
    words[size_t(word)].meaning.clear();
  path_ = WriteWordFile("Colours.xwf", words);
  ASSERT_NE(OpenWordFile(path_.c_str()), nullptr);
  pf::ResetRandForTests();

  int32_t distractors[4];
  const int from_exercise = DrawDistractors(distractors, c.current_word, c.exercise_words.data(),
                                            int(c.exercise_words.size()), c.learning_list_count);
  EXPECT_EQ(std::vector<int32_t>(distractors, distractors + 4), c.expected);
  EXPECT_EQ(from_exercise, c.from_exercise);
  EXPECT_EQ(DrawsMade(), c.draws);
}

INSTANTIATE_TEST_SUITE_P(Cases, DistractorDraw, testing::ValuesIn(kDistractorCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DrawsTest, PhaseTwoWalksTheFileWhenLuckRunsOut) {
  // Of 50 words only 0 (the current word) and 1 have a meaning: the first slot is drawn by
  // luck, the second finds nothing in 1,000 draws, walks the file and stays empty.
  std::vector<WordFileEntry> words = NumberedWords(50);
  for (size_t i = 2; i < words.size(); ++i)
    words[i].meaning.clear();
  path_ = WriteWordFile("Colours.xwf", words);
  ASSERT_NE(OpenWordFile(path_.c_str()), nullptr);
  int32_t distractors[4];
  const int32_t current[] = {0};
  DrawDistractors(distractors, 0, current, 1, 1);
  EXPECT_EQ(std::vector<int32_t>(distractors, distractors + 4),
            (std::vector<int32_t>{1, kNoWord, kNoWord, kNoWord}));
}

TEST_F(DrawsTest, PhaseTwoWalkFindsTheOneWordLuckMissed) {
  // 2,000 words, only the current one and the last one with a meaning: 1,000 draws are
  // likely to miss it, and the walk from wherever it starts finds it.
  std::vector<WordFileEntry> words = NumberedWords(2000);
  for (size_t i = 1; i + 1 < words.size(); ++i)
    words[i].meaning.clear();
  path_ = WriteWordFile("Colours.xwf", words);
  ASSERT_NE(OpenWordFile(path_.c_str()), nullptr);
  int32_t distractors[4];
  const int32_t current[] = {0};
  DrawDistractors(distractors, 0, current, 1, 1);
  EXPECT_EQ(distractors[0], 1999);
  EXPECT_EQ(distractors[1], kNoWord);
}

TEST_F(DrawsTest, DistractorShuffleAndRightRowComeFromTheNextDraws) {
  // 12 pairs mod 4: (1,3) (2,0) (1,0) (2,2) (2,0) (1,1) (1,3) (1,3) (3,2) (3,0) (3,0) (2,1):
  // they happen to bring every entry back; then 3902 % 5 = 2.
  int32_t distractors[] = {10, 11, 12, 13};
  ShuffleDistractors(distractors);
  EXPECT_EQ(std::vector<int32_t>(distractors, distractors + 4),
            (std::vector<int32_t>{10, 11, 12, 13}));
  EXPECT_EQ(DrawCorrectRow(), 2);
  EXPECT_EQ(DrawsMade(), 25);
}

TEST_F(DrawsTest, SelectionKeepsListOrderAndSkipsWordsThatHoldTheSlot) {
  OpenNumbered(10);
  AddExerciseScore(2, kWordMcSlot);
  AddExerciseScore(5, kWordMcSlot);
  AddExerciseScore(3, kMeaningMcSlot);
  AddExerciseScore(4, kTypingSlot);
  int32_t words[kLearningListSize];
  const int n = SelectExerciseWords(kWordMcSlot, words);
  EXPECT_EQ(std::vector<int32_t>(words, words + n), (std::vector<int32_t>{0, 1, 3, 4, 6, 7, 8, 9}));
  EXPECT_EQ(SelectExerciseWords(kMeaningMcSlot, words), 9);
  EXPECT_EQ(SelectExerciseWords(kListeningMcSlot, words), 10);
  EXPECT_EQ(ExerciseSlotOf(WordMC), kWordMcSlot);
  EXPECT_EQ(ExerciseSlotOf(MeaningMC), kMeaningMcSlot);
  EXPECT_EQ(ExerciseSlotOf(ListeningMC), kListeningMcSlot);
}

}  // namespace
}  // namespace mc_test
