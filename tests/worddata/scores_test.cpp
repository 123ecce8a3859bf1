// Scores and the Learning List: the fresh state, every change and its save, retiring
// completed words, and score files that do not fit their Word File.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "word_data_fixture.h"

namespace {

using List = std::vector<int32_t>;

// The tests drive the score calls on a freshly written "Colours.xwf" and then check the result
// twice: through the getters and in the bytes on disk. OpenNumbered opens the Word File, and a
// change such as AddExerciseScore or DropFromLearningList saves by itself. ExpectMemoryMatchesFile
// then compares the two sides. Tests that count or break writes install a global write hook and
// must take it off again before they end.
class ScoresTest : public WordDataTest {
 protected:
  // One point in each of the four slots is what makes a listed word ready for
  // RetireCompletedWords. A word with three of the four stays on the list.
  void GiveAllScores(int word) {
    for (int slot = 0; slot < kExerciseSlotCount; ++slot)
      AddExerciseScore(word, slot);
  }
  // A score file kept aside, by its name in data\.
  StoredScores Aside(const std::string& file_name) const {
    // The argument is appended to the path of Colours.sf, so callers pass just the suffix, such as
    // ".7.bak".
    return ParseScores(ReadHostFile(ScoreHostPath() + file_name));
  }
  // Called after a change, this shows that the change was saved as well as made in memory.
  void ExpectMemoryMatchesFile() {
    const StoredScores stored = Stored();
    // A failed ASSERT leaves this helper but not the calling test, which runs on with the failure
    // recorded.
    ASSERT_TRUE(stored.present);
    EXPECT_EQ(stored.word_count, GetScoreWordCount());
    EXPECT_EQ(stored.completed, GetCompletedCount());
    EXPECT_EQ(stored.learning_list, LearningListNow());
    for (int i = 0; i < stored.word_count; ++i) {
      const ScoreRecord in_memory = GetScoreRecord(i);
      // Eight bytes cover bolComplete (4) and the four one-byte scores. The reserved half of the
      // 16-byte record is left out here and has its own check, reserved_zero.
      EXPECT_EQ(std::memcmp(&stored.records[size_t(i)], &in_memory, 8), 0) << i;
    }
  }
};

// Counts the writes to the score file (one per save of a small file).
int g_score_writes = 0;
// Returning count unchanged lets the write go through in full. The suffix test leaves out Word
// Files and the .bak copies, so that just saves of a score file are counted.
int CountScoreWrites(const std::string& host_path, int count) {
  if (host_path.ends_with(".sf")) ++g_score_writes;
  return count;
}

TEST_F(ScoresTest, ANewWordFileGetsAFreshStateAndFile) {
  struct Case {
    int words;
    List list;
  };
  // A fresh list holds the first ten words, or all of them when there are fewer: 25 words give 0
  // to 9, 4 words give 0 to 3. The counts 10, 1 and 0 are the edges.
  const Case cases[] = {
      {4, {0, 1, 2, 3}},
      {25, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
      {10, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
      {1, {0}},
      {0, {}},
  };
  for (const Case& c : cases) {
    // Without this the next Word File, having the same name, would find the score file of the
    // previous case with another word count and set it aside.
    std::filesystem::remove(ScoreHostPath());
    OpenNumbered(c.words);
    EXPECT_EQ(GetScoreWordCount(), c.words);
    EXPECT_EQ(LearningListNow(), c.list) << c.words;
    EXPECT_EQ(GetCompletedCount(), 0);
    for (int slot = 0; slot < kExerciseSlotCount; ++slot) {
      // No word has a score yet, so each listed word is still to do in each slot.
      EXPECT_EQ(CountWordsToDo(slot), int(c.list.size())) << c.words;
    }
    const StoredScores stored = Stored();
    // The 12 bytes are three 4-byte counts: words, completed, list entries. For 25 words that
    // makes 12 + 400 + 40 = 452.
    EXPECT_EQ(stored.size, 12 + 16 * size_t(c.words) + 4 * c.list.size()) << c.words;
    EXPECT_EQ(stored.word_count, c.words);
    EXPECT_EQ(stored.learning_list, c.list);
    EXPECT_TRUE(stored.reserved_zero);
    for (const ScoreRecord& record : stored.records) {
      EXPECT_EQ(record.bolComplete, 0);
      // The OR of the four bytes is zero just when all of them are.
      EXPECT_EQ(record.Score[0] | record.Score[1] | record.Score[2] | record.Score[3], 0);
    }
  }
}

TEST_F(ScoresTest, BeforeAnyWordFileTheCountsAreMinusOneAndChangesDoNothing) {
  EXPECT_EQ(GetScoreWordCount(), -1);
  EXPECT_EQ(GetLearningListCount(), -1);
  // The to-do count is 0 rather than -1, unlike the two counts above.
  EXPECT_EQ(CountWordsToDo(0), 0);
  EXPECT_EQ(GetScoreRecord(0).bolComplete, 0);
  // From here each changing call runs without any score state. None may crash, alter the list
  // count or create a score file.
  AddExerciseScore(0, 0);
  ResetWordScores(0);
  SetWordComplete(0);
  EXPECT_EQ(AddToLearningList(0), -1);
  DropFromLearningList(0);
  RefillLearningList(10);
  RetireCompletedWords();
  EXPECT_EQ(GetLearningListCount(), -1);
  EXPECT_EQ(ResetWordFileScores(u"Colours"), -1);  // no Word File is open
  EXPECT_FALSE(std::filesystem::exists(ScoreHostPath()));
}

TEST_F(ScoresTest, EveryChangeIsSavedAndReadBackWhenTheWordFileOpensAgain) {
  OpenNumbered(12);
  AddExerciseScore(3, kWordMcSlot);
  AddExerciseScore(3, kWordMcSlot);
  AddExerciseScore(3, kListeningMcSlot);
  // Word 11 is outside the first ten and so not listed, yet it can be given a score.
  AddExerciseScore(11, kTypingSlot);
  ExpectMemoryMatchesFile();
  EXPECT_EQ(AddToLearningList(11), 0);
  SetWordComplete(5);
  ExpectMemoryMatchesFile();
  // The list now has 11 words, 0 to 9 and 11. Each count is 11 less the listed words that already
  // have a score in that slot, and SetWordComplete gave word 5 one in all four.
  EXPECT_EQ(CountWordsToDo(kWordMcSlot), 9);  // 3 and 5 have theirs
  EXPECT_EQ(CountWordsToDo(kTypingSlot), 9);  // 5 and 11
  EXPECT_EQ(CountWordsToDo(kMeaningMcSlot), 10);
  // A slot number that does not exist gives 0.
  EXPECT_EQ(CountWordsToDo(7), 0);

  // Forgetting the state in memory forces the next open to take everything from the file.
  // Otherwise the checks below could pass on values that were never saved.
  ResetScoreStateForTests();
  ASSERT_NE(OpenWordFile(path_.c_str()), nullptr);
  EXPECT_EQ(GetScoreRecord(3).Score[kWordMcSlot], 2);
  EXPECT_EQ(GetScoreRecord(3).Score[kListeningMcSlot], 1);
  EXPECT_EQ(GetScoreRecord(11).Score[kTypingSlot], 1);
  EXPECT_EQ(GetScoreRecord(5).bolComplete, 1);
  // The added word keeps its place at the end after reading back.
  EXPECT_EQ(LearningListNow(), (List{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 11}));
  ExpectMemoryMatchesFile();
}

TEST_F(ScoresTest, ScoresStopAt254AndSetWordCompleteSetsThemToOne) {
  OpenNumbered(4);
  // 260 answers run past the limit, so both the ceiling and the absence of a wrap round to small
  // numbers are tested.
  for (int i = 0; i < 260; ++i)
    AddExerciseScore(2, kMeaningMcSlot);
  EXPECT_EQ(GetScoreRecord(2).Score[kMeaningMcSlot], 254);
  EXPECT_EQ(Stored().records[2].Score[kMeaningMcSlot], 254);
  // The scores are set to 1 and not raised to it: the 254 in this word is overwritten.
  SetWordComplete(2);
  const ScoreRecord record = GetScoreRecord(2);
  EXPECT_EQ(record.bolComplete, 1);
  for (int slot = 0; slot < kExerciseSlotCount; ++slot)
    EXPECT_EQ(record.Score[slot], 1);
  // Words and slots outside the file change nothing.
  AddExerciseScore(4, 0);
  AddExerciseScore(-1, 0);
  AddExerciseScore(0, 4);
  AddExerciseScore(0, -1);
  // The four calls above were off by one at either end, for the word and for the slot. Word 0 is
  // the one a slip in the index check would most likely touch.
  EXPECT_EQ(GetScoreRecord(0).Score[0], 0);
  EXPECT_EQ(GetScoreRecord(4).bolComplete, 0);
}

TEST_F(ScoresTest, AWrongAnswerClearsTheScoresAndLowersTheCompletedCountNotBelowZero) {
  OpenNumbered(6);
  GiveAllScores(1);
  // Dropping a listed word is what marks it completed and raises the count, here from 0 to 1.
  DropFromLearningList(1);  // completed: 1
  EXPECT_EQ(GetCompletedCount(), 1);
  ResetWordScores(1);
  EXPECT_EQ(GetCompletedCount(), 0);
  EXPECT_EQ(GetScoreRecord(1).bolComplete, 0);
  EXPECT_EQ(GetScoreRecord(1).Score[0], 0);
  EXPECT_EQ(LearningListNow(), (List{0, 2, 3, 4, 5}));  // the list is not touched
  SetWordComplete(2);                                   // complete, but the count says 0
  // The record says complete, so the count would be lowered from 0 to -1 without the lower limit.
  ResetWordScores(2);
  EXPECT_EQ(GetCompletedCount(), 0);
  EXPECT_EQ(GetScoreRecord(2).bolComplete, 0);
  ExpectMemoryMatchesFile();
}

TEST_F(ScoresTest, AddingAListedWordFailsAndWritesNothing) {
  OpenNumbered(12);
  // The counter is a global shared by the tests, so each test that uses it starts it again from
  // zero.
  g_score_writes = 0;
  pf::SetWriteFaultHook(CountScoreWrites);
  // Words 0 to 9 are on the fresh list, so 4 is a duplicate. The next two calls try the numbers
  // just outside the 12 words.
  EXPECT_EQ(AddToLearningList(4), -1);
  EXPECT_EQ(AddToLearningList(12), -1);  // no word of the file
  EXPECT_EQ(AddToLearningList(-1), -1);
  EXPECT_EQ(g_score_writes, 0);
  EXPECT_EQ(AddToLearningList(10), 0);
  EXPECT_EQ(g_score_writes, 1);
  EXPECT_EQ(LearningListNow().back(), 10);
  // The hook is global and would go on acting on later writes if it were left in place.
  pf::SetWriteFaultHook(nullptr);
}

// A save that changes nothing (a wrong answer on a word without scores) writes the file
// only when it no longer holds what was last written or read: it was removed, cut short,
// replaced or given bytes past its end behind the program's back.
TEST_F(ScoresTest, ASaveThatChangesNothingWritesOnlyAFileChangedBehindItsBack) {
  // Each value names what happens to the score file between the last save and the two saves being
  // counted.
  enum class Behind { kNothing, kReopened, kRemoved, kCutShort, kReplaced, kBytesPastEnd };
  struct Case {
    const char* what;
    Behind behind;
    int writes;
  };
  const Case cases[] = {
      {"untouched", Behind::kNothing, 0},
      {"read whole at the next start", Behind::kReopened, 0},
      {"removed", Behind::kRemoved, 1},
      {"cut short", Behind::kCutShort, 1},
      {"replaced by one of the same size", Behind::kReplaced, 1},
      {"opened again with bytes past its end", Behind::kBytesPastEnd, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts from a new file, because the previous one may have left it removed or
    // altered.
    std::filesystem::remove(ScoreHostPath());
    OpenNumbered(12);
    AddExerciseScore(3, kWordMcSlot);
    // These are the good bytes, taken after the score was saved. Three of the cases build their
    // altered file from them.
    std::string bytes = ReadHostFile(ScoreHostPath());
    switch (c.behind) {
      case Behind::kNothing:
        break;
      case Behind::kReopened:
        // The state is rebuilt from the file, so what was read must count as the known content
        // just as what was written does.
        ResetScoreStateForTests();
        ASSERT_NE(OpenWordFile(path_.c_str()), nullptr);
        break;
      case Behind::kRemoved:
        std::filesystem::remove(ScoreHostPath());
        break;
      case Behind::kCutShort:
        // Four bytes less removes the last entry of the Learning List.
        WriteHostFile(ScoreHostPath(), bytes.substr(0, bytes.size() - 4));
        break;
      case Behind::kReplaced:
        // The offset is 4 for the word count, 48 for records 0 to 2 and 4 for bolComplete, so byte
        // 56. The length stays the same, so comparing sizes alone would miss the change.
        bytes[4 + 3 * 16 + 4] = 9;  // word 3's Word MC score
        ASSERT_EQ(pf::ReplaceHostFile(ScoreHostPath(), bytes.data(), bytes.size()), 0);
        break;
      case Behind::kBytesPastEnd:
        // The extra bytes do not stop the file from being read, but it then differs from what a
        // save would write.
        WriteHostFile(ScoreHostPath(), bytes + "xx");
        ResetScoreStateForTests();
        ASSERT_NE(OpenWordFile(path_.c_str()), nullptr);
        break;
    }
    g_score_writes = 0;
    pf::SetWriteFaultHook(CountScoreWrites);
    // Two saves follow, and the expected number is for both together: where the file was changed,
    // the first writes it and the second finds it in order.
    EXPECT_EQ(SaveWordFileScores(), 0);
    ResetWordScores(0);  // no scores to clear
    pf::SetWriteFaultHook(nullptr);
    EXPECT_EQ(g_score_writes, c.writes);
    // The score is still 1 after the file was replaced with a 9 in that place: memory wins and the
    // save puts it back.
    EXPECT_EQ(GetScoreRecord(3).Score[kWordMcSlot], 1);
    ExpectMemoryMatchesFile();
    // 12 + 192 + 40 = 244 bytes, so the two bytes past the end are gone as well.
    EXPECT_EQ(ReadHostFile(ScoreHostPath()).size(), 12 + 12 * 16 + 4 * 10u);
  }
}

// What a stamp holds: where all of it stays, a change cannot be told by the stamp.
struct HostStamp {
  ino_t inode = 0;
  off_t size = 0;
  timespec modified{}, changed{};
  bool operator==(const HostStamp& o) const {
    return inode == o.inode && size == o.size && modified.tv_sec == o.modified.tv_sec &&
           modified.tv_nsec == o.modified.tv_nsec && changed.tv_sec == o.changed.tv_sec &&
           changed.tv_nsec == o.changed.tv_nsec;
  }
};
HostStamp StampOf(const std::string& path) {
  struct stat info {};
  stat(path.c_str(), &info);
  return {info.st_ino, info.st_size, info.st_mtim, info.st_ctim};
}

// A file system of whole-second times (ext4 with 128-byte inodes) over a folder, for as
// long as it lives; not there where the test may not mount one (no root, no loop device).
class CoarseTimesFolder {
 public:
  explicit CoarseTimesFolder(const std::string& folder) : folder_(folder) {
    const std::string image = image_folder_.path() + "/coarse.img";
    const std::string make = "truncate -s 8M '" + image + "' && mkfs.ext4 -q -F -I 128 '" + image +
                             "' >/dev/null 2>&1 && mount -o loop '" + image + "' '" + folder +
                             "' >/dev/null 2>&1";
    mounted_ = geteuid() == 0 && std::system(make.c_str()) == 0;
  }
  ~CoarseTimesFolder() {
    if (mounted_) std::system(("umount '" + folder_ + "'").c_str());
  }
  bool mounted() const { return mounted_; }

 private:
  TempFolder image_folder_;
  std::string folder_;
  bool mounted_ = false;
};

// Another program's edit of the same size right after a save, in place, within the same
// second on a file system of whole-second times, perhaps with its modification time put
// back (touch -r): the stamp stays the same, so the next save of an unchanged state reads
// the file back and writes it again. The edit is retried until it lands in the save's
// second.
TEST_F(ScoresTest, ASameSizeEditTheStampCannotShowIsFoundByReadingTheFileBack) {
  CoarseTimesFolder coarse(device_.root() + "/Program Files/Verbarium/data");
  if (!coarse.mounted()) GTEST_SKIP() << "no file system of whole-second times to be had";
  for (bool times_put_back : {false, true}) {
    SCOPED_TRACE(times_put_back ? "times put back" : "times as the edit left them");
    int rounds = 0;
    bool stamp_kept = false;
    for (; rounds < 200 && !stamp_kept; ++rounds) {
      std::filesystem::remove(ScoreHostPath());
      ResetScoreStateForTests();
      OpenNumbered(12);
      AddExerciseScore(3, kWordMcSlot);  // saved
      const HostStamp saved = StampOf(ScoreHostPath());
      const int fd = open(ScoreHostPath().c_str(), O_WRONLY);
      ASSERT_GE(fd, 0);
      const uint8_t other = 9;
      ASSERT_EQ(pwrite(fd, &other, 1, 4 + 3 * 16 + 4), 1);  // word 3's Word MC score
      if (times_put_back) {
        const timespec times[2] = {saved.modified, saved.modified};
        ASSERT_EQ(futimens(fd, times), 0);
      }
      close(fd);
      stamp_kept = StampOf(ScoreHostPath()) == saved;
    }
    if (!stamp_kept) GTEST_SKIP() << "the file times moved on at every edit";
    EXPECT_EQ(SaveWordFileScores(), 0);
    EXPECT_EQ(ParseScores(ReadHostFile(ScoreHostPath())).records[3].Score[kWordMcSlot], 1)
        << "the state in memory is back in the file, after " << rounds << " rounds";
    ExpectMemoryMatchesFile();
  }
}

TEST_F(ScoresTest, DroppingAWordCountsItCompletedAndReloads) {
  OpenNumbered(12);
  g_score_writes = 0;
  pf::SetWriteFaultHook(CountScoreWrites);
  // Word 11 exists in the file but is not among the ten listed, so there must be no write and no
  // reload.
  DropFromLearningList(11);  // not listed
  EXPECT_EQ(g_score_writes, 0);
  EXPECT_EQ(g_screen_calls.reload, 0);
  DropFromLearningList(4);
  pf::SetWriteFaultHook(nullptr);
  // Dropping alone does not refill: nine words are left although 10 and 11 are free.
  EXPECT_EQ(LearningListNow(), (List{0, 1, 2, 3, 5, 6, 7, 8, 9}));
  EXPECT_EQ(GetCompletedCount(), 1);
  EXPECT_EQ(GetScoreRecord(4).bolComplete, 1);
  // No exercise was done on word 4, yet dropping it sets its scores to 1 along with bolComplete.
  EXPECT_EQ(GetScoreRecord(4).Score[3], 1);
  EXPECT_EQ(g_screen_calls.reload, 1);
  ExpectMemoryMatchesFile();
}

TEST_F(ScoresTest, RetiringTakesCompletedWordsOffAndRefillsInWordOrder) {
  OpenNumbered(25);
  AddExerciseScore(10, kWordMcSlot);  // partial scores are kept when it is added
  SetWordComplete(11);                // complete already: skipped by the refill
  GiveAllScores(2);
  GiveAllScores(5);
  GiveAllScores(7);
  AddExerciseScore(8, kWordMcSlot);  // three of four: stays
  AddExerciseScore(8, kMeaningMcSlot);
  AddExerciseScore(8, kListeningMcSlot);
  // The set-up above may already have called the screen, so the counting starts again here.
  g_screen_calls = {};
  RetireCompletedWords();
  // Seven of the first ten stay: 0, 1, 3, 4, 6, 8 and 9. The refill to ten then takes 10, skips
  // the completed 11, and takes 12 and 13.
  EXPECT_EQ(LearningListNow(), (List{0, 1, 3, 4, 6, 8, 9, 10, 12, 13}));
  // Just the three retired words count. Word 11 was marked by SetWordComplete, which does not
  // raise the count.
  EXPECT_EQ(GetCompletedCount(), 3);
  for (int word : {2, 5, 7})
    EXPECT_EQ(GetScoreRecord(word).bolComplete, 1) << word;
  EXPECT_EQ(GetScoreRecord(10).Score[kWordMcSlot], 1);
  EXPECT_EQ(GetScoreRecord(8).bolComplete, 0);
  // The screen calls have lower limits, not exact numbers, so extra refreshes do not fail the
  // test.
  EXPECT_GE(g_screen_calls.reload, 3);
  EXPECT_GE(g_screen_calls.details, 1);
  EXPECT_GE(g_screen_calls.to_do, 1);
  ExpectMemoryMatchesFile();
}

// The shell's reload opens the Word File again, which reads the score file just saved:
// the result is the same.
void ReloadForReal() {
  // The path is held in a local string because opening a Word File changes the current path while
  // it runs.
  const std::u16string path = GetCurrentWordFilePath();
  OpenWordFile(path.c_str());
}

TEST_F(ScoresTest, RetiringGivesTheSameResultWhenEachReloadReadsTheFile) {
  MainScreenInterface screen;
  screen.reload_current_word_file = ReloadForReal;
  // This replaces the counting functions of the fixture. With them a reload changes nothing, while
  // here it replaces the score state in the middle of RetireCompletedWords.
  SetMainScreenInterface(screen);
  OpenNumbered(25);
  GiveAllScores(0);
  GiveAllScores(9);
  // Each change has to be saved before its reload, or the reload would bring back the old list and
  // count.
  RetireCompletedWords();
  // Words 0 and 9 are gone, 1 to 8 stay, and 10 and 11 fill the list up to ten again.
  EXPECT_EQ(LearningListNow(), (List{1, 2, 3, 4, 5, 6, 7, 8, 10, 11}));
  EXPECT_EQ(GetCompletedCount(), 2);
  ExpectMemoryMatchesFile();
}

TEST_F(ScoresTest, WithNoWordsLeftTheListGetsShorterAndAnEmptyListStaysEmpty) {
  OpenNumbered(4);
  GiveAllScores(0);
  GiveAllScores(2);
  RetireCompletedWords();
  // All four words were listed from the start, so there is nothing to refill from.
  EXPECT_EQ(LearningListNow(), (List{1, 3}));
  GiveAllScores(1);
  GiveAllScores(3);
  RetireCompletedWords();
  EXPECT_EQ(LearningListNow(), List{});
  EXPECT_EQ(GetCompletedCount(), 4);
  // A third call with an empty list must not add completed words back or count them again.
  RetireCompletedWords();
  EXPECT_EQ(LearningListNow(), List{});
  EXPECT_EQ(GetCompletedCount(), 4);
  ExpectMemoryMatchesFile();
}

TEST_F(ScoresTest, RefillStopsAtTheTargetAndRefreshesTheScreen) {
  OpenNumbered(25);
  DropFromLearningList(0);
  DropFromLearningList(1);
  g_screen_calls = {};
  RefillLearningList(9);
  // Words 2 to 9 make eight, so a target of nine takes one more. Words 0 and 1 were completed by
  // the drop and are passed over, which leaves 10.
  EXPECT_EQ(LearningListNow(), (List{2, 3, 4, 5, 6, 7, 8, 9, 10}));
  EXPECT_EQ(g_screen_calls.reload, 1);
  EXPECT_EQ(g_screen_calls.to_do, 1);
  // The argument is a target length and not a number of words to add, so a smaller one does not
  // shorten the list.
  RefillLearningList(3);  // longer already: unchanged
  EXPECT_EQ(GetLearningListCount(), 9);
  RefillLearningList(100);  // every incomplete word
  // 25 words less the two completed ones.
  EXPECT_EQ(GetLearningListCount(), 23);
  ExpectMemoryMatchesFile();
}

TEST_F(ScoresTest, CompletedArrayStopsAtItsCapacityWithTheBoundsLine) {
  OpenNumbered(12);
  // The scores are given in the order 9, 2, 5, but the array comes out in list order: 2, 5, 9.
  GiveAllScores(9);
  GiveAllScores(2);
  GiveAllScores(5);
  // The array has one place more than the capacity passed below. Its -1 must survive, which shows
  // that nothing is written past the limit.
  int32_t array[3] = {-1, -1, -1};
  EXPECT_EQ(SetCompletedLearningListArray(array, 2), 2);
  EXPECT_EQ(array[0], 2);
  EXPECT_EQ(array[1], 5);
  EXPECT_EQ(array[2], -1);
  EXPECT_EQ(device_.DebugLog(),
            "################ ERROR - SetCompletedLearningListArray bounds error\n");
  // Three words fit exactly into three places, so this call adds no bounds line to the log.
  EXPECT_EQ(SetCompletedLearningListArray(array, 3), 3);
  EXPECT_EQ(array[2], 9);
  // With a capacity of 0 the null pointer must not be written through. The first word found
  // already meets the limit and logs the line.
  EXPECT_EQ(SetCompletedLearningListArray(nullptr, 0), 0);
  EXPECT_EQ(device_.DebugLog(),
            "################ ERROR - SetCompletedLearningListArray bounds error\n"
            "################ ERROR - SetCompletedLearningListArray bounds error\n");
}

TEST_F(ScoresTest, PrintAllScoresWritesEveryRecordLineByLine) {
  OpenNumbered(2);
  AddExerciseScore(1, kListeningMcSlot);
  SetWordComplete(0);
  PrintAllScores();
  // The text is compared exactly, spaces and blank lines included. Word 0 shows the four ones from
  // SetWordComplete, and word 1 shows its single listening score under slot 2.
  EXPECT_EQ(device_.DebugLog(),
            "\n------------------- PrintAllScores ----------------------\n"
            "nScores_NumOfWords = 2\n\n"
            "i = 0\nScore 0 = 1\nScore 1 = 1\nScore 2 = 1\nScore 3 = 1\nbolComplete = 1\n"
            "............................\n"
            "i = 1\nScore 0 = 0\nScore 1 = 0\nScore 2 = 1\nScore 3 = 0\nbolComplete = 0\n"
            "............................\n"
            "------------------------------------------------------\n\n");
}

TEST_F(ScoresTest, ResettingTheWordFileScoresStartsAfresh) {
  OpenNumbered(12);
  GiveAllScores(3);
  RetireCompletedWords();
  // The call takes the name without folder or extension and works on the open Word File.
  ASSERT_EQ(ResetWordFileScores(u"Colours"), 0);
  EXPECT_EQ(GetCompletedCount(), 0);
  EXPECT_EQ(LearningListNow(), (List{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
  EXPECT_EQ(GetScoreRecord(3).bolComplete, 0);
  ExpectMemoryMatchesFile();
  // When the file cannot be written nothing changes.
  GiveAllScores(4);
  // With the data folder moved away the new score file cannot be written.
  std::filesystem::rename(device_.root() + "/Program Files/Verbarium/data",
                          device_.root() + "/Program Files/Verbarium/moved");
  EXPECT_EQ(ResetWordFileScores(u"Colours"), -1);
  // The score given before the failed call is still there, so memory is not cleared ahead of a
  // successful write.
  EXPECT_EQ(GetScoreRecord(4).Score[0], 1);
}

// ---- failures ----

// Score file writes fail after a budget of bytes (a full disk), or at once with an I/O
// error when the budget is -1.
int64_t g_score_budget = 0;
// This running total covers all writes since a test last set it to zero, so a second save gets
// just what the first left of the budget.
int64_t g_score_written = 0;
// A return value below count acts as a short write and -1 as an error. With a budget of 50, a save
// of 244 bytes gets 50 through and the next save gets 0.
int FailScoreWrites(const std::string& host_path, int count) {
  if (!host_path.ends_with(".sf")) return count;
  if (g_score_budget < 0) return -1;
  // The lower limit of 0 keeps a spent budget from giving a negative number, which would read as
  // an I/O error.
  const int64_t allowed =
      std::max<int64_t>(0, std::min<int64_t>(count, g_score_budget - g_score_written));
  g_score_written += allowed;
  return int(allowed);
}

TEST_F(ScoresTest, AFailedSaveKeepsTheOldFileWritesTheLineAndReturnsMinusOne) {
  OpenNumbered(12);
  AddExerciseScore(0, kWordMcSlot);
  const std::string before = ReadHostFile(ScoreHostPath());
  // The three faults are an error at once, a disk with no room, and one that fills up after 50
  // bytes, in the middle of the file.
  for (int64_t fault : {-1, 0, 50}) {
    g_score_budget = fault;
    g_score_written = 0;
    pf::SetWriteFaultHook(FailScoreWrites);
    // This call tries to save and fails without telling its caller. The explicit save below fails
    // again, so each fault adds two lines to the log.
    AddExerciseScore(1, kWordMcSlot);
    EXPECT_EQ(SaveWordFileScores(), -1) << fault;
    pf::SetWriteFaultHook(nullptr);
    // Even the save cut off after 50 bytes must leave the earlier file complete, not half
    // overwritten.
    EXPECT_EQ(ReadHostFile(ScoreHostPath()), before) << fault;
  }
  EXPECT_EQ(GetScoreRecord(1).Score[kWordMcSlot], 3);  // the changes live in memory
  std::string expected;
  for (int i = 0; i < 6; ++i)
    expected += "ERROR - unable to save score file\n";
  EXPECT_EQ(device_.DebugLog(), expected);
  // With the hook gone one save brings all three kept changes to disk.
  EXPECT_EQ(SaveWordFileScores(), 0);
  ExpectMemoryMatchesFile();
}

TEST_F(ScoresTest, AScoreFileThatCannotBeMadeLeavesAFreshStateOfTheNewWordFile) {
  OpenNumbered(25);
  GiveAllScores(1);
  // Without the folder no score file can be created for the next Word File.
  std::filesystem::remove_all(device_.root() + "/Program Files/Verbarium/data");
  const std::u16string path = WriteWordFile("Small.xwf", NumberedWords(4));
  // The Word File still opens. Missing progress on disk is no reason to refuse it.
  ASSERT_NE(OpenWordFile(path.c_str()), nullptr);
  EXPECT_EQ(GetScoreWordCount(), 4);
  EXPECT_EQ(LearningListNow(), (List{0, 1, 2, 3}));
  // Word 1 had scores in the 25-word file, and none of them may carry over into the new state.
  EXPECT_EQ(GetScoreRecord(1).Score[0], 0);
  EXPECT_EQ(LoadWordFileScores(u"data\\Small", GetWordFileHeader()), -1);
  AddExerciseScore(0, 0);
  // The single line comes from the save in AddExerciseScore. Failing to create the file while
  // opening logs nothing.
  EXPECT_EQ(device_.DebugLog(), "ERROR - unable to save score file\n");
}

// A score file of another word count is kept as <name>.sf.<its count>.bak, one cut short as
// <name>.sf.bak (or the first free .bak2, .bak3 ...); the Word File starts afresh, as for a
// missing score file, and the program goes on. No earlier backup is overwritten.
TEST_F(ScoresTest, AScoreFileThatDoesNotFitIsKeptAsideAndReplacedByAFreshOne) {
  struct Case {
    const char* file;
    const char* line;
    const char* aside;
  };
  // The cases run in order and build on each other: each file cut short takes the next free
  // number, because the backups before it are still there. The file with another word count logs
  // #1 and gets its count in the name.
  const Case cases[] = {
      {"count_differs.sf", "ERROR: LoadWordFileScores #1\n", ".5.bak"},       // 5 words for 4
      {"records_cut_short.sf", "ERROR: LoadWordFileScores #2\n", ".bak2"},    // 2 of 4 records
      {"list_count_past_end.sf", "ERROR: LoadWordFileScores #2\n", ".bak3"},  // 1000000, 2 there
      {"negative_list_count.sf", "ERROR: LoadWordFileScores #2\n", ".bak4"},  // list count -5
      {"empty.sf", "ERROR: LoadWordFileScores #2\n", ".bak5"},                // not even a count
  };
  path_ = WriteWordFile("Colours.xwf", NumberedWords(4));
  // With .bak taken beforehand, the first file cut short has to go to .bak2.
  WriteHostFile(ScoreHostPath() + ".bak", "an older backup");
  for (const Case& c : cases) {
    const std::string bad = BadFile(c.file);
    WriteHostFile(ScoreHostPath(), bad);
    // The log grows through the loop, so each case checks just the line added to the text so far.
    const std::string log_before = device_.DebugLog();
    ASSERT_NE(OpenWordFile(path_.c_str()), nullptr) << c.file;
    EXPECT_EQ(device_.DebugLog(), log_before + c.line) << c.file;
    // The file is kept byte for byte, damage included.
    EXPECT_EQ(ReadHostFile(ScoreHostPath() + c.aside), bad) << c.file;
    EXPECT_EQ(GetScoreWordCount(), 4) << c.file;
    EXPECT_EQ(LearningListNow(), (List{0, 1, 2, 3})) << c.file;
    EXPECT_EQ(GetCompletedCount(), 0) << c.file;
    for (int i = 0; i < 4; ++i)
      EXPECT_EQ(GetScoreRecord(i).Score[0], 0) << c.file;
    // A fresh score file has already been written by the open, without waiting for a first change.
    ExpectMemoryMatchesFile();
  }
  EXPECT_EQ(ReadHostFile(ScoreHostPath() + ".bak"), "an older backup");
}

// Two Word Files of one name share the score file: switching between a 7-word and a 4-word
// "Colours" sets the other's progress aside under its count and brings it back, however
// often.
TEST_F(ScoresTest, SwitchingBetweenWordFilesOfOneNameKeepsEachOnesProgress) {
  const std::u16string seven = WriteWordFile("Colours.xwf", NumberedWords(7));
  device_.Make("My Documents/Lessons/.keep");
  const std::vector<uint8_t> image = BuildWordFileImage(NumberedWords(4));
  // The same file name in another folder leads to the same Colours.sf, since the score file is
  // named after the Word File alone.
  WriteHostFile(device_.root() + "/My Documents/Lessons/Colours.xwf",
                std::string(image.begin(), image.end()));
  const std::u16string four = u"\\My Documents\\Lessons\\Colours.xwf";

  ASSERT_NE(OpenWordFile(seven.c_str()), nullptr);
  AddExerciseScore(5, kTypingSlot);
  ASSERT_NE(OpenWordFile(four.c_str()), nullptr);
  EXPECT_EQ(GetScoreWordCount(), 4);
  // The 7-word progress was moved aside when the 4-word file was opened.
  EXPECT_EQ(Aside(".7.bak").records.at(5).Score[kTypingSlot], 1);
  AddExerciseScore(2, kWordMcSlot);
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    ASSERT_NE(OpenWordFile(seven.c_str()), nullptr);
    EXPECT_EQ(GetScoreWordCount(), 7);
    // Each round adds one point to word 5, so this open finds 1 in round 0 and 2 in round 1.
    EXPECT_EQ(GetScoreRecord(5).Score[kTypingSlot], 1 + round);
    AddExerciseScore(5, kTypingSlot);
    // The backup is moved back into place and not copied, which frees its name for the next
    // switch.
    EXPECT_FALSE(std::filesystem::exists(ScoreHostPath() + ".7.bak"));
    EXPECT_EQ(Aside(".4.bak").records.at(2).Score[kWordMcSlot], 1 + round);

    ASSERT_NE(OpenWordFile(four.c_str()), nullptr);
    EXPECT_EQ(GetScoreWordCount(), 4);
    EXPECT_EQ(GetScoreRecord(2).Score[kWordMcSlot], 1 + round);
    AddExerciseScore(2, kWordMcSlot);
    ExpectMemoryMatchesFile();
  }
  EXPECT_FALSE(std::filesystem::exists(ScoreHostPath() + ".4.bak"));
  // One point before the loop and one in each of the two rounds.
  EXPECT_EQ(Aside(".7.bak").records.at(5).Score[kTypingSlot], 3);
  std::string lines;
  // Five opens met a score file of the other count: the first switch and two in each round.
  for (int i = 0; i < 5; ++i)
    lines += "ERROR: LoadWordFileScores #1\n";
  EXPECT_EQ(device_.DebugLog(), lines);
}

// When the score file of another word count cannot be moved aside (its place is taken), the Word
// File is not opened and nothing on disk changes.
TEST_F(ScoresTest, AScoreFileThatCannotBeSetAsideKeepsTheWordFileClosed) {
  struct Case {
    const char* in_the_way;  // under data/, made before the open
    const char* line;
  };
  // The place is blocked once by a folder with a file in it and once by a plain file. Neither may
  // be replaced.
  const Case cases[] = {
      {"Colours.sf.5.bak/inside", "as \\Program Files\\Verbarium\\data\\Colours.sf.5.bak"},
      {"Colours.sf.5.bak", "as \\Program Files\\Verbarium\\data\\Colours.sf.5.bak"},
  };
  const std::u16string other = WriteWordFile("Other.xwf", NumberedWords(3));
  path_ = WriteWordFile("Colours.xwf", NumberedWords(4));
  for (const Case& c : cases) {
    // Starting with an empty data folder removes what the previous case left in the way.
    std::filesystem::remove_all(device_.root() + "/Program Files/Verbarium/data");
    device_.Make("Program Files/Verbarium/data/.keep");
    // Another Word File is opened first so that there is a score state which the failed open could
    // damage.
    ASSERT_NE(OpenWordFile(other.c_str()), nullptr);
    AddExerciseScore(1, kMeaningMcSlot);
    const std::string bad = BadFile("count_differs.sf");
    WriteHostFile(ScoreHostPath(), bad);
    WriteHostFile(device_.Make(std::string("Program Files/Verbarium/data/") + c.in_the_way),
                  "taken");
    const std::string log_before = device_.DebugLog();
    // Going on here would mean writing over the 5-word progress, so the open is refused.
    EXPECT_EQ(OpenWordFile(path_.c_str()), nullptr) << c.in_the_way;
    EXPECT_EQ(GetWordFileFault(), kWordFileScoresInTheWay) << c.in_the_way;
    EXPECT_STREQ(GetWordFileFaultText(), "its score file can be neither read nor set aside");
    EXPECT_EQ(GetCurrentWordFilePath()[0], 0) << c.in_the_way;
    EXPECT_EQ(device_.DebugLog(), log_before + "ERROR: LoadWordFileScores #1\n" +
                                      "LoadWordFileScores: the score file cannot be set aside " +
                                      c.line + "\n")
        << c.in_the_way;
    EXPECT_EQ(ReadHostFile(ScoreHostPath()), bad) << c.in_the_way;
    // The state of the Word File open before stays with its own file.
    EXPECT_EQ(GetScoreWordCount(), 3) << c.in_the_way;
    // No Word File is open now, although the scores of Other.xwf are still in memory.
    EXPECT_EQ(ResetWordFileScores(u"Colours"), -1) << c.in_the_way;
    AddExerciseScore(2, kMeaningMcSlot);
    // A later change is still saved under the name it belongs to, Other.sf, and not into
    // Colours.sf.
    EXPECT_EQ(Stored("Other").records.at(2).Score[kMeaningMcSlot], 1) << c.in_the_way;
    EXPECT_EQ(ReadHostFile(ScoreHostPath()), bad) << c.in_the_way;
  }
}

TEST_F(ScoresTest, ReservedBytesReadAsNonZeroAreWrittenBackAsZeros) {
  path_ = WriteWordFile("Colours.xwf", NumberedWords(3));
  std::string bytes;
  // Appends the value low byte first, as the score file stores it.
  auto put = [&bytes](int32_t value) {
    for (int i = 0; i < 4; ++i)
      bytes.push_back(char(uint32_t(value) >> (8 * i)));
  };
  put(3);
  for (int word = 0; word < 3; ++word) {
    put(0);
    // The braces build the string from single characters. A plain literal would end at the first
    // zero byte.
    bytes += std::string{char(word + 1), 0, 0, 0};
    // Eight letters fill the eight reserved bytes exactly, so each record is 16 bytes long.
    bytes += "RESERVED";
  }
  // The completed count comes first, then the list count 3 and its entries 0, 1 and 2.
  put(0);
  put(3);
  for (int word = 0; word < 3; ++word)
    put(word);
  WriteHostFile(ScoreHostPath(), bytes);
  ASSERT_NE(OpenWordFile(path_.c_str()), nullptr);
  // Opening must not have rewritten the file, or the check after the change would prove nothing.
  ASSERT_FALSE(Stored().reserved_zero);
  AddExerciseScore(1, kMeaningMcSlot);
  const StoredScores stored = Stored();
  EXPECT_TRUE(stored.reserved_zero);
  ASSERT_EQ(stored.records.size(), 3u);
  for (int word = 0; word < 3; ++word)
    EXPECT_EQ(stored.records[size_t(word)].Score[kWordMcSlot], word + 1) << word;
  EXPECT_EQ(stored.records[1].Score[kMeaningMcSlot], 1);
}

TEST_F(ScoresTest, BadLearningListEntriesAreDroppedAndTheCompletedCountKeptInRange) {
  path_ = WriteWordFile("Colours.xwf", NumberedWords(4));
  // List 2, -1, 4, 2, 0, 1000 for a file of 4 words; CompletedCount 7.
  WriteHostFile(ScoreHostPath(), BadFile("bad_list_entries.sf"));
  ASSERT_NE(OpenWordFile(path_.c_str()), nullptr);
  // -1, 4 and 1000 are outside 0 to 3 and the second 2 is a duplicate. The other two keep their
  // order.
  EXPECT_EQ(LearningListNow(), (List{2, 0}));
  // The stored 7 is lowered to the number of words.
  EXPECT_EQ(GetCompletedCount(), 4);
  EXPECT_EQ(GetScoreRecord(1).bolComplete, 1);
  EXPECT_EQ(GetScoreRecord(2).Score[1], 2);
  EXPECT_EQ(device_.DebugLog(), "LoadWordFileScores: 4 bad Learning List entries dropped\n");
  // Bad entries are repaired on reading, and the file is not set aside for them.
  EXPECT_FALSE(std::filesystem::exists(ScoreHostPath() + ".bak"));
  EXPECT_EQ(CountWordsToDo(kWordMcSlot), 1);  // word 2
}

}  // namespace
