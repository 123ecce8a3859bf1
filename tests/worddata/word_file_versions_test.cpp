// Pairing the words of a Word File's new version with the earlier ones by text, and the
// progress that follows: repeats pair in order, unreadable words pair with none, the list
// keeps its order less the words gone and is topped up past complete and listed words.
#include "worddata/word_file_versions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(WordFileVersionsTest, WordsPairByTextRepeatsInOrderAndEmptyTextsWithNone) {
  struct Case {
    const char* name;
    std::vector<std::u16string> earlier, replacing;
    std::vector<int32_t> matches;
  };
  const Case cases[] = {
      {"reordered", {u"a", u"b", u"c"}, {u"c", u"a", u"b"}, {2, 0, 1}},
      {"added and removed", {u"a", u"b", u"c"}, {u"d", u"c", u"a"}, {-1, 2, 0}},
      {"a repeated text, twice in each", {u"x", u"a", u"x"}, {u"x", u"x", u"a"}, {0, 2, 1}},
      {"a repeated text, once more in the new", {u"x"}, {u"x", u"x"}, {0, -1}},
      {"unreadable words", {u"", u"a"}, {u"", u"a"}, {-1, 1}},
      {"case and accents count", {u"Gato", u"nino"}, {u"gato", u"niño"}, {-1, -1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(MatchWordsByText(c.earlier, c.replacing), c.matches);
  }
}

ScoreRecord Record(int complete, int s0, int s1, int s2, int s3) {
  ScoreRecord record{};
  record.bolComplete = complete;
  record.Score[0] = uint8_t(s0);
  record.Score[1] = uint8_t(s1);
  record.Score[2] = uint8_t(s2);
  record.Score[3] = uint8_t(s3);
  return record;
}

bool Same(const ScoreRecord& a, const ScoreRecord& b) {
  return a.bolComplete == b.bolComplete &&
         std::equal(std::begin(a.Score), std::end(a.Score), std::begin(b.Score));
}

TEST(WordFileVersionsTest, ProgressFollowsTheWordsAndTheListIsToppedUpPastCompleteWords) {
  // Earlier: 0 complete, 1 partly scored and listed, 2 listed, 3 listed, 4 unseen.
  WordFileProgress earlier;
  earlier.records = {Record(1, 1, 1, 1, 1), Record(0, 2, 0, 1, 0), Record(0, 0, 0, 0, 0),
                     Record(0, 0, 0, 0, 3), Record(0, 0, 0, 0, 0)};
  earlier.completed = 1;
  earlier.learning_list = {3, 1, 2};
  // New: word 2 gone; order 3, new, 0, 1, 4, new.
  const std::vector<int32_t> matches = {3, -1, 0, 1, 4, -1};
  const WordFileProgress carried = CarryProgress(earlier, matches);
  ASSERT_EQ(carried.records.size(), 6u);
  EXPECT_TRUE(Same(carried.records[0], earlier.records[3]));
  EXPECT_TRUE(Same(carried.records[1], Record(0, 0, 0, 0, 0)));
  EXPECT_TRUE(Same(carried.records[2], earlier.records[0]));
  EXPECT_TRUE(Same(carried.records[3], earlier.records[1]));
  EXPECT_EQ(carried.completed, 1);
  // 3 and 1 keep their places (now 0 and 3); 2 is gone, so the first word neither complete
  // nor listed fills its place: the new word 1 (the complete word at 2 is passed over).
  EXPECT_EQ(carried.learning_list, (std::vector<int32_t>{0, 3, 1}));
}

TEST(WordFileVersionsTest, AShorterNewVersionGivesAShorterListAndAnEmptyListStaysEmpty) {
  WordFileProgress earlier;
  earlier.records.assign(4, ScoreRecord{});
  earlier.learning_list = {0, 1, 2, 3};
  EXPECT_EQ(CarryProgress(earlier, {2, 0}).learning_list, (std::vector<int32_t>{1, 0}));
  earlier.learning_list.clear();
  EXPECT_TRUE(CarryProgress(earlier, {0, 1, 2}).learning_list.empty());
}

}  // namespace
