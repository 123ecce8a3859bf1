// The answer journal's files: records read back as appended, a year a file, a write cut
// short at every byte and a kill at any moment losing at most the record in flight,
// damaged and foreign files set aside, and the merge of two devices' journals.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "word_data_fixture.h"
#include "worddata/journal.h"

namespace {

namespace fs = std::filesystem;

constexpr int64_t kJan4 = 1799049600000;      // 2027-01-04 08:00 UTC
constexpr int64_t kNextYear = 1832976000000;  // 2028-02-01 00:00 UTC, another year
constexpr int64_t kHour = 3600000;

JournalRecord Answer(int64_t utc, const std::u16string& word, int slot, int right, int millis,
                     const std::u16string& file = u"Colours") {
  JournalRecord record{};
  record.utc_millis = utc;
  record.local_day = int32_t(utc / 86400000);
  record.kind = kJournalAnswer;
  record.slot = slot;
  record.right = right;
  record.millis = millis;
  pf::TextCopy(record.word_file, kJournalNameUnits, file.c_str());
  pf::TextCopy(record.word, kJournalWordUnits, word.c_str());
  return record;
}

// A record as one comparable line.
std::string Line(const JournalRecord& r) {
  return std::to_string(r.utc_millis) + " d" + std::to_string(r.local_day) + " k" +
         std::to_string(r.kind) + " s" + std::to_string(r.slot) + " r" + std::to_string(r.right) +
         " " + std::to_string(r.millis) + "ms n" + std::to_string(r.count) + " " +
         pf::Utf16ToUtf8(r.word_file) + "/" + pf::Utf16ToUtf8(r.word);
}

std::vector<std::string> ReadAll(int* result = nullptr) {
  std::vector<std::string> lines;
  const int got = ReadJournal(
      [](const JournalRecord& record, void* context) {
        static_cast<std::vector<std::string>*>(context)->push_back(Line(record));
        return 0;
      },
      &lines);
  if (result != nullptr) *result = got;
  return lines;
}

// Records i = 0, 1, ...: answers an hour apart to "w<i>", telling their order.
JournalRecord Numbered(int i) {
  return Answer(kJan4 + i * kHour, u"w" + pf::Utf8ToUtf16(std::to_string(i)), i % 4, i % 2,
                1000 + i);
}

std::vector<std::string> NumberedLines(int from, int to) {
  std::vector<std::string> lines;
  for (int i = from; i < to; ++i)
    lines.push_back(Line(Numbered(i)));
  return lines;
}

class JournalTest : public WordDataTest {
 protected:
  void SetUp() override {
    WordDataTest::SetUp();
    ResetJournalForTests();
  }
  void TearDown() override {
    pf::SetWriteFaultHook(nullptr);
    ResetJournalForTests();
    WordDataTest::TearDown();
  }
  std::string JournalHost(const std::string& name = "") const {
    return device_.root() + "/Program Files/Verbarium/journal/" + name;
  }
  std::vector<std::string> JournalFiles() const {
    std::vector<std::string> names;
    if (!fs::exists(JournalHost())) return names;
    for (const auto& entry : fs::directory_iterator(JournalHost()))
      names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
  // A new start of the program: nothing of the journal is known in memory.
  void Restart() { ResetJournalForTests(); }
};

TEST_F(JournalTest, RecordsReadBackAsAppendedOneFileAYear) {
  int result = 0;
  EXPECT_TRUE(ReadAll(&result).empty());
  EXPECT_EQ(result, -1);  // no journal yet

  JournalRecord review{};
  review.utc_millis = kNextYear + 5;
  review.local_day = 21215;
  review.kind = kJournalReview;
  review.slot = -1;
  review.millis = 93000;
  review.count = 12;
  pf::TextCopy(review.word_file, kJournalNameUnits, u"Los números");
  JournalRecord longest =
      Answer(kNextYear + 9, std::u16string(kJournalWordUnits - 1, u'ñ'), 3, 1,
             kJournalMaxAnswerMillis, std::u16string(kJournalNameUnits - 1, u'a'));
  for (const JournalRecord& record : {Numbered(0), Numbered(1), review, longest, Numbered(2)})
    ASSERT_EQ(AppendJournalRecord(record), 0);
  // Year by year, each in the order of its appends.
  std::vector<std::string> expected = {Line(Numbered(0)), Line(Numbered(1)), Line(Numbered(2)),
                                       Line(review), Line(longest)};
  EXPECT_EQ(ReadAll(&result), expected);
  EXPECT_EQ(result, 0);
  // Appended to each year's tail.
  EXPECT_EQ(JournalFiles(), (std::vector<std::string>{"2027.vrt", "2028.vrt"}));
  Restart();
  EXPECT_EQ(ReadAll(), expected);
  ASSERT_EQ(AppendJournalRecord(Numbered(3)), 0);
  expected.insert(expected.begin() + 3, Line(Numbered(3)));
  EXPECT_EQ(ReadAll(), expected);

  // The visitor stops the reading.
  int seen = 0;
  EXPECT_EQ(ReadJournal([](const JournalRecord&,
                           void* count) { return ++*static_cast<int*>(count) == 2 ? 1 : 0; },
                        &seen),
            0);
  EXPECT_EQ(seen, 2);
}

// A write cut short after any number of bytes (a kill in the middle of the append) loses
// only that record: it is not read, and the next append replaces what it left.
int g_allowed_bytes = 0;
int AllowSome(const std::string&, int count) {
  return std::min(count, g_allowed_bytes);
}

TEST_F(JournalTest, AnAppendCutShortAtEveryByteLosesOnlyItsRecord) {
  std::vector<uint8_t> one;
  ASSERT_EQ(AppendJournalRecord(Numbered(0)), 0);
  const uintmax_t first_file = fs::file_size(JournalHost("2027.vrt"));
  ASSERT_EQ(AppendJournalRecord(Numbered(1)), 0);
  const int frame = int(fs::file_size(JournalHost("2027.vrt")) - first_file);
  for (int cut = 0; cut < frame; ++cut) {
    SCOPED_TRACE("cut after " + std::to_string(cut) + " bytes");
    fs::remove_all(JournalHost());
    Restart();
    ASSERT_EQ(AppendJournalRecord(Numbered(0)), 0);
    ASSERT_EQ(AppendJournalRecord(Numbered(1)), 0);
    g_allowed_bytes = cut;
    pf::SetWriteFaultHook(AllowSome);
    EXPECT_EQ(AppendJournalRecord(Numbered(2)), -1);
    pf::SetWriteFaultHook(nullptr);
    EXPECT_EQ(fs::file_size(JournalHost("2027.vrt")), first_file + uintmax_t(frame + cut));
    Restart();  // the program was killed there
    EXPECT_EQ(ReadAll(), NumberedLines(0, 2));
    ASSERT_EQ(AppendJournalRecord(Numbered(3)), 0);
    EXPECT_EQ(ReadAll(),
              (std::vector<std::string>{Line(Numbered(0)), Line(Numbered(1)), Line(Numbered(3))}));
    EXPECT_EQ(JournalFiles(), std::vector<std::string>{"2027.vrt"});
  }
  // The same within the program's run: the failed append is not taken for written.
  fs::remove_all(JournalHost());
  Restart();
  ASSERT_EQ(AppendJournalRecord(Numbered(0)), 0);
  g_allowed_bytes = 5;
  pf::SetWriteFaultHook(AllowSome);
  EXPECT_EQ(AppendJournalRecord(Numbered(1)), -1);
  pf::SetWriteFaultHook(nullptr);
  ASSERT_EQ(AppendJournalRecord(Numbered(2)), 0);
  EXPECT_EQ(ReadAll(), (std::vector<std::string>{Line(Numbered(0)), Line(Numbered(2))}));
}

TEST_F(JournalTest, TheFirstAppendCutShortAtEveryByteLeavesNoFileOrAFreshOne) {
  ASSERT_EQ(AppendJournalRecord(Numbered(0)), 0);
  const int whole = int(fs::file_size(JournalHost("2027.vrt")));
  for (int cut = 0; cut < whole; ++cut) {
    SCOPED_TRACE("cut after " + std::to_string(cut) + " bytes");
    fs::remove_all(JournalHost());
    Restart();
    g_allowed_bytes = cut;
    pf::SetWriteFaultHook(AllowSome);
    EXPECT_EQ(AppendJournalRecord(Numbered(0)), -1);
    pf::SetWriteFaultHook(nullptr);
    Restart();
    EXPECT_TRUE(ReadAll().empty());
    ASSERT_EQ(AppendJournalRecord(Numbered(1)), 0);
    EXPECT_EQ(ReadAll(), NumberedLines(1, 2));
    EXPECT_EQ(JournalFiles(), std::vector<std::string>{"2027.vrt"});  // nothing set aside
  }
}

// Real kills: a child appends records as fast as it can and is killed at moments spread
// over its writes. What it leaves reads as the records it appended, in order, without a
// gap, perhaps short of the one in flight; the next start appends after them.
TEST_F(JournalTest, AKillAtAnyMomentLosesAtMostTheRecordInFlight) {
  for (int delay_us :
       {0, 50, 200, 500, 1000, 2000, 5000, 10000, 20000, 1, 201, 1001, 5001, 20001}) {
    SCOPED_TRACE("killed after " + std::to_string(delay_us) + " us");
    fs::remove_all(JournalHost());
    Restart();
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // Every other run folds its tail every few records, so that kills land in folds too.
      if (delay_us % 2 == 0) SetJournalTailLimitForTests(400);
      for (int i = 0;; ++i) {
        if (AppendJournalRecord(Numbered(i)) != 0) _exit(1);
      }
    }
    usleep(useconds_t(delay_us));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status));
    Restart();
    const std::vector<std::string> left = ReadAll();
    EXPECT_EQ(left, NumberedLines(0, int(left.size())));
    ASSERT_EQ(AppendJournalRecord(Numbered(10000)), 0);
    std::vector<std::string> expected = left;
    expected.push_back(Line(Numbered(10000)));
    const std::vector<std::string> after = ReadAll();
    // Records an hour apart over years: the new one is read with its own year.
    EXPECT_EQ(after.size(), expected.size());
    EXPECT_TRUE(std::is_permutation(after.begin(), after.end(), expected.begin()));
  }
}

// A tail that reaches its limit goes into the year file; however that is cut short, the
// year reads the same, every record once and in order.
int FailYearFileWrites(const std::string& host_path, int count) {
  return host_path.ends_with(".vrj") ? -1 : count;
}

TEST_F(JournalTest, AFullTailIsFoldedIntoTheYearFileAndACutFoldLosesNothing) {
  SetJournalTailLimitForTests(400);  // five records or so
  for (int i = 0; i < 12; ++i)
    ASSERT_EQ(AppendJournalRecord(Numbered(i)), 0);
  EXPECT_EQ(ReadAll(), NumberedLines(0, 12));
  ASSERT_TRUE(fs::exists(JournalHost("2027.vrj")));
  EXPECT_LT(fs::file_size(JournalHost("2027.vrt")), 400u);
  Restart();
  SetJournalTailLimitForTests(400);
  EXPECT_EQ(ReadAll(), NumberedLines(0, 12));

  // The year file cannot be replaced: the records stay in the tail, which goes on growing.
  pf::SetWriteFaultHook(FailYearFileWrites);
  for (int i = 12; i < 20; ++i)
    ASSERT_EQ(AppendJournalRecord(Numbered(i)), 0);
  pf::SetWriteFaultHook(nullptr);
  EXPECT_GT(fs::file_size(JournalHost("2027.vrt")), 400u);
  EXPECT_EQ(ReadAll(), NumberedLines(0, 20));
  ASSERT_EQ(AppendJournalRecord(Numbered(20)), 0);  // folds now
  EXPECT_FALSE(fs::exists(JournalHost("2027.vrt")));
  EXPECT_EQ(ReadAll(), NumberedLines(0, 21));

  // Killed after the year file was replaced, before the tail was removed: the tail left
  // behind has the year file's generation and is not read again; the next append writes
  // over it.
  const std::string year_file = ReadHostFile(JournalHost("2027.vrj"));
  WriteHostFile(JournalHost("2027.vrt"), year_file);  // its header and frames, as folded
  Restart();
  SetJournalTailLimitForTests(400);
  EXPECT_EQ(ReadAll(), NumberedLines(0, 21)) << "a folded tail is not read twice";
  ASSERT_EQ(AppendJournalRecord(Numbered(21)), 0);
  EXPECT_EQ(ReadAll(), NumberedLines(0, 22));
  EXPECT_LT(fs::file_size(JournalHost("2027.vrt")), year_file.size());
}

// A kill at every write the journal makes, in appends and in the folds between them (the
// tail folded every few records): before the write, or with part of it written. Whatever
// is left reads as the records appended before, in order, perhaps with the one in flight;
// the next start appends after them.
int g_write_to_kill = 0;  // the write the kill comes at (1, 2, ...)
int g_kill_after = 0;     // bytes of it written first (-1: none)
int g_writes_seen = 0;
bool g_killed = false;
int g_appended = 0;  // appends returned before the kill: the exit code tells the parent
int KillAtWrite(const std::string& host_path, int count) {
  if (host_path.find("/journal/") == std::string::npos) return count;
  if (++g_writes_seen != g_write_to_kill) return count;
  if (g_kill_after < 0) _exit(g_appended);
  g_killed = true;
  return std::min(count, g_kill_after);
}

TEST_F(JournalTest, AKillAtEveryWriteLosesAtMostTheRecordInFlight) {
  constexpr int kRecords = 16;
  int writes = 0;  // how many writes the run makes without a kill
  {
    fs::remove_all(JournalHost());
    Restart();
    SetJournalTailLimitForTests(300);
    g_write_to_kill = -1;
    g_writes_seen = 0;
    pf::SetWriteFaultHook(KillAtWrite);
    for (int i = 0; i < kRecords; ++i)
      ASSERT_EQ(AppendJournalRecord(Numbered(i)), 0);
    pf::SetWriteFaultHook(nullptr);
    writes = g_writes_seen;
    ASSERT_EQ(ReadAll(), NumberedLines(0, kRecords));
    ASSERT_TRUE(fs::exists(JournalHost("2027.vrj"))) << "the run folds";
  }
  for (int write = 1; write <= writes; ++write) {
    for (int kill_after : {-1, 0, 7, 40}) {
      SCOPED_TRACE("killed at write " + std::to_string(write) + " after " +
                   std::to_string(kill_after) + " bytes");
      fs::remove_all(JournalHost());
      Restart();
      const pid_t child = fork();
      ASSERT_GE(child, 0);
      if (child == 0) {
        SetJournalTailLimitForTests(300);
        g_write_to_kill = write;
        g_kill_after = kill_after;
        g_writes_seen = 0;
        pf::SetWriteFaultHook(KillAtWrite);
        for (g_appended = 0; g_appended < kRecords; ++g_appended) {
          AppendJournalRecord(Numbered(g_appended));
          if (g_killed) _exit(g_appended);
        }
        _exit(100);  // the kill never came
      }
      int status = 0;
      waitpid(child, &status, 0);
      ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) < kRecords);
      const int appended = WEXITSTATUS(status);
      Restart();
      const std::vector<std::string> left = ReadAll();
      EXPECT_TRUE(left == NumberedLines(0, appended) || left == NumberedLines(0, appended + 1))
          << appended << " appended, " << left.size() << " left";
      ASSERT_EQ(AppendJournalRecord(Numbered(kRecords)), 0);
      std::vector<std::string> expected = left;
      expected.push_back(Line(Numbered(kRecords)));
      EXPECT_EQ(ReadAll(), expected);
    }
  }
}

TEST_F(JournalTest, ADamagedOrForeignFileIsSetAsideAndANewOneStarted) {
  ASSERT_EQ(AppendJournalRecord(Numbered(0)), 0);
  ASSERT_EQ(AppendJournalRecord(Numbered(1)), 0);
  ASSERT_EQ(AppendJournalRecord(Numbered(2)), 0);
  const std::string good = ReadHostFile(JournalHost("2027.vrt"));
  const size_t frame = (good.size() - 16) / 3;
  struct Case {
    std::string what;
    std::string bytes;
    std::vector<std::string> kept;  // what is read before the next append
  };
  std::string flipped_middle = good;
  flipped_middle[16 + frame + 20] ^= 0x40;  // inside the second record, with one after it
  std::string huge_length = good;
  huge_length[16 + frame + 3] = char(0x7F);
  std::string other_version = good;
  other_version[8] = 2;
  // Generations no fold reaches, where the next tail's would wrap to 0 or pass the highest
  // (found by the fuzzer).
  std::string huge_generation = good;
  huge_generation.replace(12, 4, 4, char(0xFF));
  std::string highest_generation = good;
  highest_generation.replace(12, 4, std::string("\0\0\0\x40", 4));
  const Case cases[] = {
      {"a record damaged in the middle", flipped_middle, NumberedLines(0, 1)},
      {"a length no record has", huge_length, NumberedLines(0, 1)},
      {"another version", other_version, {}},
      {"a generation no fold reaches", huge_generation, {}},
      {"not a journal", std::string(3000, 'x'), {}},
      {"a short foreign file", "hello", {}},
  };
  // The year file and its tail alike.
  for (const std::string name : {"2027.vrj", "2027.vrt"}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(name + ": " + c.what);
      fs::remove_all(JournalHost());
      WriteHostFile(device_.Make("Program Files/Verbarium/journal/" + name), c.bytes);
      Restart();
      EXPECT_EQ(ReadAll(), c.kept);
      ASSERT_EQ(AppendJournalRecord(Numbered(5)), 0);
      std::vector<std::string> expected = c.kept;
      expected.push_back(Line(Numbered(5)));
      EXPECT_EQ(ReadAll(), expected);
      std::vector<std::string> files = JournalFiles();
      EXPECT_EQ(std::count_if(files.begin(), files.end(),
                              [](const std::string& f) { return f.ends_with(".bad"); }),
                1);
      EXPECT_EQ(ReadHostFile(JournalHost(name + ".bad")), c.bytes);  // kept as it was
      Restart();
      EXPECT_EQ(ReadAll(), expected);
    }
  }
  // A second damaged file (the tail that held record 5) does not take the first one's place.
  WriteHostFile(JournalHost("2027.vrt"), "garbage");
  Restart();
  ASSERT_EQ(AppendJournalRecord(Numbered(6)), 0);
  EXPECT_EQ(ReadHostFile(JournalHost("2027.vrt.bad2")), "garbage");
  EXPECT_EQ(ReadAll(), NumberedLines(6, 7));

  // Files of other names in the folder are not the journal's.
  WriteHostFile(JournalHost("notes.txt"), "x");
  WriteHostFile(JournalHost("2027-13.vrj"), "x");
  WriteHostFile(JournalHost("12027.vrj"), "x");
  WriteHostFile(JournalHost("2027-02.vrx"), "x");
  EXPECT_EQ(ReadAll(), NumberedLines(6, 7));

  // A year file at the highest generation leaves none for its next tail: set aside too.
  fs::remove_all(JournalHost());
  WriteHostFile(device_.Make("Program Files/Verbarium/journal/2027.vrj"), highest_generation);
  Restart();
  EXPECT_TRUE(ReadAll().empty());
  ASSERT_EQ(AppendJournalRecord(Numbered(5)), 0);
  EXPECT_EQ(ReadAll(), NumberedLines(5, 6));
  EXPECT_EQ(ReadHostFile(JournalHost("2027.vrj.bad")), highest_generation);
}

TEST_F(JournalTest, AFileThatCannotBeSetAsideStopsOnlyTheJournal) {
  fs::create_directories(JournalHost("2027.vrt"));  // a folder where the tail should be
  Restart();
  EXPECT_EQ(AppendJournalRecord(Numbered(0)), -1);
  ASSERT_EQ(AppendJournalRecord(Answer(kNextYear, u"rojo", 0, 1, 10)), 0);  // another year
  EXPECT_EQ(ReadAll().size(), 1u);
  EXPECT_NE(device_.DebugLog().find("AppendJournalRecord"), std::string::npos);
}

TEST_F(JournalTest, TwoJournalsMergedHoldEachRecordOnceInTimeOrder) {
  // The other device's journal, as a restored backup leaves it.
  ASSERT_EQ(AppendJournalRecord(Numbered(0)), 0);
  ASSERT_EQ(AppendJournalRecord(Numbered(2)), 0);
  ASSERT_EQ(AppendJournalRecord(Answer(kNextYear, u"azul", 1, 0, 4000)), 0);
  ASSERT_EQ(AppendJournalRecord(Numbered(4)), 0);  // recorded twice on purpose: both kept
  ASSERT_EQ(AppendJournalRecord(Numbered(4)), 0);
  fs::rename(JournalHost(), device_.root() + "/restored");
  fs::create_directories(device_.root() + "/restored/journal");
  for (const auto& name : {"2027.vrt", "2028.vrt"})
    fs::rename(device_.root() + "/restored/" + name, device_.root() + "/restored/journal/" + name);
  Restart();

  // This device: one answer in common (merged from there before), others of its own.
  ASSERT_EQ(AppendJournalRecord(Numbered(1)), 0);
  ASSERT_EQ(AppendJournalRecord(Numbered(2)), 0);
  ASSERT_EQ(AppendJournalRecord(Numbered(3)), 0);
  ASSERT_EQ(MergeJournalFrom(u"\\restored"), 0);
  const std::vector<std::string> expected = {Line(Numbered(0)),
                                             Line(Numbered(1)),
                                             Line(Numbered(2)),
                                             Line(Numbered(3)),
                                             Line(Numbered(4)),
                                             Line(Numbered(4)),
                                             Line(Answer(kNextYear, u"azul", 1, 0, 4000))};
  EXPECT_EQ(ReadAll(), expected);
  // Merged again, or the other way round: nothing twice.
  ASSERT_EQ(MergeJournalFrom(u"\\restored\\"), 0);
  ASSERT_EQ(MergeJournalFrom(u"\\restored\\journal"), 0);
  EXPECT_EQ(ReadAll(), expected);
  ASSERT_EQ(MergeJournalFrom(u"\\Program Files\\Verbarium"), 0);  // its own
  EXPECT_EQ(ReadAll(), expected);
  // Appends go on after a merge.
  ASSERT_EQ(AppendJournalRecord(Numbered(5)), 0);
  EXPECT_EQ(ReadAll().back(), Line(Answer(kNextYear, u"azul", 1, 0, 4000)));
  EXPECT_EQ(ReadAll()[6], Line(Numbered(5)));

  // A folder with no journal merges nothing; a damaged file there gives what it holds.
  EXPECT_EQ(MergeJournalFrom(u"\\nowhere"), 0);
  WriteHostFile(device_.root() + "/restored/journal/2029.vrj", "garbage");
  EXPECT_EQ(MergeJournalFrom(u"\\restored"), 0);
  EXPECT_EQ(ReadAll().size(), 8u);
}

// The page's Restore leaves the backup's journal in journal\restored\: the next start
// merges it and removes it.
TEST_F(JournalTest, ARestoredJournalIsMergedAtTheNextStartAndRemoved) {
  EXPECT_EQ(MergeRestoredJournal(), 0);  // nothing restored
  ASSERT_EQ(AppendJournalRecord(Numbered(0)), 0);
  ASSERT_EQ(AppendJournalRecord(Numbered(1)), 0);
  const std::string backup = ReadHostFile(JournalHost("2027.vrt"));  // records 0 and 1
  ASSERT_EQ(AppendJournalRecord(Numbered(2)), 0);                    // since the backup
  WriteHostFile(device_.Make("Program Files/Verbarium/journal/restored/2027.vrt"), backup);
  Restart();
  EXPECT_EQ(MergeRestoredJournal(), 0);
  EXPECT_EQ(ReadAll(), NumberedLines(0, 3));
  EXPECT_FALSE(fs::exists(JournalHost("restored/2027.vrt")));
  EXPECT_EQ(MergeRestoredJournal(), 0);
  EXPECT_EQ(ReadAll(), NumberedLines(0, 3));
  ASSERT_EQ(AppendJournalRecord(Numbered(3)), 0);
  EXPECT_EQ(ReadAll(), NumberedLines(0, 4));
}

// Every kind of record as a row; texts quoted, and a text that a spreadsheet would take
// for a formula kept as text.
TEST_F(JournalTest, TheCsvHasAHeaderAndARowARecord) {
  JournalRecord review{};
  review.utc_millis = kNextYear + 1234;
  review.local_day = 21215;
  review.kind = kJournalReview;
  review.slot = -1;
  review.millis = 93500;
  review.count = 12;
  pf::TextCopy(review.word_file, kJournalNameUnits, u"Los \"números\", 2");
  JournalRecord retired = Answer(kJan4 + 5, u"=1+2", -1, 0, 0);
  retired.kind = kJournalRetired;
  JournalRecord reset = Answer(kJan4 + 6, u"", -1, 0, 0, u"-Colours");
  reset.kind = kJournalReset;
  for (const JournalRecord& record :
       {Answer(kJan4, u"rojo", kTypingSlot, 0, 60000), Answer(kJan4 + 1, u"azul", 0, 1, 1500),
        retired, reset, review}) {
    ASSERT_EQ(AppendJournalRecord(record), 0);
  }
  int rows = 0;
  const std::string csv = device_.root() + "/h.csv";
  ASSERT_EQ(WriteJournalCsv(csv, &rows), 0);
  EXPECT_EQ(rows, 5);
  EXPECT_EQ(
      ReadHostFile(csv),
      "utc,local_day,event,exercise,right,seconds,words_shown,word_file,word\r\n"
      "2027-01-04T08:00:00.000Z,2027-01-04,answer,Typing,0,60.000,,\"Colours\",\"rojo\"\r\n"
      "2027-01-04T08:00:00.001Z,2027-01-04,answer,Word MC,1,1.500,,\"Colours\",\"azul\"\r\n"
      "2027-01-04T08:00:00.005Z,2027-01-04,retired,,,,,\"Colours\",\"'=1+2\"\r\n"
      "2027-01-04T08:00:00.006Z,2027-01-04,reset,,,,,\"'-Colours\",\"\"\r\n"
      "2028-02-01T00:00:01.234Z,2028-02-01,review,,,93.500,12,\"Los \"\"números\"\", 2\",\"\"\r\n");
  EXPECT_EQ(WriteJournalCsv(device_.root() + "/no/such/h.csv", nullptr), -1);
}

}  // namespace
