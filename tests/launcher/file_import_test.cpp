// Files brought in from the desktop, before the program sees them: staging (a Word File
// copied and checked, a word list built by xwf, one line for each file that cannot come in,
// xwf's own error for a bad list), the names they get, their placing into the Word File
// folder (a free name, the same bytes found instead of copied twice), what killed runs left,
// and the batches a later copy hands over.
#include "platform/launcher/file_import.h"

#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <set>

#include "platform/files.h"
#include "platform/launcher/file_staging.h"
#include "platform/text.h"
#include "support/program_hooks_environment.h"
#include "support/temp_device.h"

namespace {

namespace fs = std::filesystem;

std::string Utf8(const std::u16string& text) {
  return pf::Utf16ToUtf8(text.c_str());
}

// A Word File of these words, as the program reads it: texts only, or the last word with a
// recording of `last_sound` bytes.
std::string WordFileBytes(const std::vector<std::string>& words, size_t last_sound = 0) {
  std::string bytes(5648, '\0');
  auto put32 = [](std::string* out, uint32_t value) {
    for (int i = 0; i < 4; ++i)
      out->push_back(char((value >> (8 * i)) & 0xFF));
  };
  put32(&bytes, uint32_t(words.size()));
  std::string records;
  // The table's size must be known before any offset is written, since offsets count from the
  // start of the file. With one word the first record begins at 5652 + 4 = 5656.
  const size_t first = bytes.size() + 4 * words.size();
  for (const std::string& word : words) {
    put32(&bytes, uint32_t(first + records.size()));
    records.append(2, '\0');  // reserved
    for (int text = 0; text < 4; ++text) {
      // Texts 1 and 3 stay empty but still get their two length bytes, so a record holds four
      // lengths whatever its texts.
      const std::string shown = text == 0 ? word : text == 2 ? "meaning of " + word : "";
      // The length counts bytes, not characters, low byte first: "gato" is stored as 8, 0.
      records.push_back(char((shown.size() * 2) & 0xFF));
      records.push_back(char((shown.size() * 2) >> 8));
      for (char c : shown) {
        records.push_back(c);
        records.push_back('\0');
      }
    }
    // Compares addresses, not text, so a word equal to the last one does not get the recording as
    // well.
    const bool last = &word == &words.back();
    // The recording's size is written even when it is 0, so a record without a recording ends in
    // these four bytes. The test on holes relies on that to patch the size in afterwards.
    put32(&records, uint32_t(last ? last_sound : 0));
    if (last) records.append(last_sound, 'S');
  }
  return bytes + records;
}

// Rows under this header need four commas: "rojo,,red,," is a word and its meaning with the other
// three columns empty.
constexpr char kCsvHeader[] = "word,alt_word,meaning,fourth_text,sound\n";

// Each test gets a fresh fixture, so the device, the user's files and the staged files of one test
// are not seen by the next.
class FileImportTest : public ::testing::Test {
 protected:
  // The folder must exist before a test writes Word Files into it or lists it: directory_iterator
  // throws on a missing folder.
  void SetUp() override {
    std::filesystem::create_directories(device_.root() + "/My Documents/VRBS");
  }

  // A failed write is recorded as a test failure, but the path is still returned and the test goes
  // on.
  std::string Given(const std::string& name, const std::string& bytes) {
    const std::string path = outside_.Make(name);
    EXPECT_TRUE(WriteHostFile(path, bytes));
    return path;
  }
  std::string WordFolder(const std::string& name = "") const {
    return device_.root() + "/My Documents/VRBS" + (name.empty() ? "" : "/" + name);
  }
  // Lists hidden names too, so a half-moved copy left in the folder would show up. The set makes
  // the comparison independent of the order in which the directory is read.
  std::set<std::string> WordFolderNames() const {
    std::set<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(WordFolder()))
      names.insert(entry.path().filename().string());
    return names;
  }
  // A staged file of these bytes in a folder of its own, as a batch would hold it.
  std::string Staged(const std::string& bytes) {
    // The counter gives batch1, batch2 and so on. Without it a staged file that was left in place
    // would be overwritten by the next one.
    const std::string path = staging_.Make("batch" + std::to_string(++staged_) + "/1.xwf");
    EXPECT_TRUE(WriteHostFile(path, bytes));
    return path;
  }

  TempDevice device_;
  TempFolder outside_;  // where the user's files are
  TempFolder staging_;
  int staged_ = 0;
};

// What `xwf build` itself says about the list, less its "xwf: " and the list's path.
std::string XwfsOwnError(const std::string& list, const std::string& output) {
  std::string expected;
  const std::string xwf = pf::FindXwfTool(&expected);
  // The single quotes let paths contain spaces; a path must not contain a single quote itself.
  // Standard error is joined to the output because popen reads standard output only.
  const std::string command = "'" + xwf + "' build '" + list + "' -o '" + output + "' 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return "";
  std::string text;
  char buffer[512];
  // A line longer than the buffer arrives in several pieces, which the appending joins again
  // before the text is split into lines.
  while (fgets(buffer, sizeof(buffer), pipe) != nullptr)
    text += buffer;
  pclose(pipe);
  std::string last;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    // A last line without a newline runs to the end of the text; `start` then lands past the end
    // and the loop stops.
    if (end == std::string::npos) end = text.size();
    const std::string line = text.substr(start, end - start);
    // rfind with position 0 tests for a prefix. A later error replaces an earlier one, and
    // substr(5) drops "xwf: ".
    if (line.rfind("xwf: ", 0) == 0 && line.rfind("xwf: warning", 0) != 0) last = line.substr(5);
    start = end + 1;
  }
  // "<list>: reason" becomes "reason"; a message that does not begin with the list's path is
  // returned whole.
  return last.rfind(list + ": ", 0) == 0 ? last.substr(list.size() + 2) : last;
}

// The two results differ here: the return value is where the tool was found, in the build tree,
// while `expected` names the place beside the running program.
TEST_F(FileImportTest, TheToolIsFoundInTheBuildTree) {
  std::string expected;
  const std::string xwf = pf::FindXwfTool(&expected);
  EXPECT_EQ(xwf, std::string(VERBARIUM_BINARY_DIR) + "/tools/xwf/xwf");
  EXPECT_EQ(fs::path(expected).filename(), "xwf") << "beside the running program: " << expected;
}

TEST_F(FileImportTest, EachFileThatCannotComeInGetsOneLineNamingItAndWhy) {
  const std::string whole = WordFileBytes({"gato"});
  std::string huge_count = WordFileBytes({});
  // 0x03E8 is 1000, low byte first. The table would have to reach 5652 + 4 * 1000 = 9652, the
  // figure in the expected message.
  huge_count[5648] = char(0xE8);  // 1000 words, and no table for them
  huge_count[5649] = 0x03;
  std::string far_record = whole;
  // The offset 5656 is 0x1618; its low byte turned to 0xFF makes 0x16FF, which is 5887 and beyond
  // the file's 5708 bytes.
  far_record[5652] = char(0xFF);  // the one record's offset, far past the end
  std::string header_only = WordFileBytes({});
  header_only[5648] = 1;  // one word, and nothing after the header
  // Serves the case that loses one byte of the recording: the texts are then complete, so the
  // check has to count the recording's bytes too.
  const std::string recorded = WordFileBytes({"gato", "perro"}, 3000);
  // A million words whose table is there, but whose records could not be: refused on the
  // count and the size alone, before a million records are looked for.
  std::string million = WordFileBytes({}) + std::string(4 * 1000000 + 100, '\0');
  // 0x0F4240 is 1000000. The smallest record is 14 bytes: 2 reserved, four 2-byte lengths and a
  // 4-byte recording size. With a 4-byte table entry per word that needs 5652 + 1000000 * 18 =
  // 18005652 bytes, while this file has 5652 + 4000000 + 100 = 4005752.
  million[5648] = 0x40;
  million[5649] = 0x42;
  million[5650] = 0x0F;
  // The angle-bracket values are markers handled by the loops below; "<xwf>" as a reason means
  // that the expected text is asked of the tool itself.
  struct Case {
    std::string name;
    std::string bytes;  // "<folder>": a folder; "<none>": no such file
    std::string reason;
  };
  const std::vector<Case> cases = {
      {"photo.jpg", "\xFF\xD8\xFF",
       "not a Word File nor a word list (.xwf, .csv, .kvtml, .txt, .tsv, .apkg)"},
      {"missing.xwf", "<none>", "cannot be read: No such file or directory"},
      {"Lessons.xwf", "<folder>", "a folder, not a Word File"},
      {"short.xwf", std::string(100, 'x'),
       "cut short or not a Word File: 100 bytes, shorter than the 5652-byte header"},
      {"count.xwf", huge_count,
       "cut short or not a Word File: its 1000 words need a word table up to byte 9652, but "
       "the file has 5652 bytes"},
      {"header.xwf", header_only,
       "cut short or not a Word File: its 1 words need a word table up to byte 5656, but the "
       "file has 5652 bytes"},
      {"million.xwf", million,
       "cut short or not a Word File: its 1000000 words need at least 18005652 bytes, but the "
       "file has 4005752"},
      {"cut.xwf", whole.substr(0, whole.size() - 3),
       "cut short or not a Word File: word 1 runs past the end of the 5705-byte file"},
      {"far.xwf", far_record,
       "cut short or not a Word File: word 1 runs past the end of the 5708-byte file"},
      {"recording.xwf", recorded.substr(0, recorded.size() - 1),
       "cut short or not a Word File: word 2 runs past the end of the " +
           std::to_string(recorded.size() - 1) + "-byte file"},
      {"bad.csv", "palabra,significado\ngato,cat\n", "<xwf>"},
      {"broken.kvtml", "<kvtml><lesson>", "<xwf>"},
  };
  std::vector<std::string> given;
  // Paths are collected in the order of the cases, because the checks below match problem i to
  // case i.
  for (const Case& c : cases) {
    if (c.bytes == "<folder>") {
      fs::create_directories(outside_.path() + "/" + c.name);
      given.push_back(outside_.path() + "/" + c.name);
    } else if (c.bytes == "<none>") {
      given.push_back(outside_.path() + "/" + c.name);
    } else {
      given.push_back(Given(c.name, c.bytes));
    }
  }
  // The capture spans the staging call alone, so the text compared later holds nothing from the
  // setup or from the tool runs in the checks.
  testing::internal::CaptureStderr();
  pf::StagedBatch batch = pf::StageFiles(given);
  const std::string lines = testing::internal::GetCapturedStderr();

  EXPECT_TRUE(batch.files.empty());
  // Has to stop the test on a mismatch, as the loop indexes `problems` by case.
  ASSERT_EQ(batch.problems.size(), cases.size());
  std::string expected_lines;
  for (size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(cases[i].name);
    std::string reason = cases[i].reason;
    if (reason == "<xwf>") {
      // The list is passed by the same path as in the batch. Asking the tool keeps the test valid
      // when its wording changes; the check that the reason is not empty stops two missing
      // messages from passing as equal.
      reason = XwfsOwnError(given[i], outside_.path() + "/xwf-made.xwf");
      EXPECT_FALSE(reason.empty());
      EXPECT_FALSE(fs::exists(outside_.path() + "/xwf-made.xwf"));
    }
    EXPECT_EQ(batch.problems[i].given, given[i]);
    EXPECT_EQ(batch.problems[i].reason, reason);
    expected_lines += "verbarium: " + given[i] + ": " + reason + "\n";
  }
  EXPECT_EQ(lines, expected_lines) << "one line each, naming the file as given";
  // Checked first because fs::is_empty throws on a path that does not exist.
  ASSERT_FALSE(batch.folder.empty());
  EXPECT_TRUE(fs::is_empty(batch.folder)) << "nothing half-made is kept";
  EXPECT_EQ(WordFolderNames(), std::set<std::string>{}) << "nothing goes near the Word Files";
}

TEST_F(FileImportTest, WordFilesAreCopiedAndListsBuiltEachOnceUnderItsOwnName) {
  const std::string word_file = Given("Animals.xwf", WordFileBytes({"gato", "perro"}));
  const std::string csv =
      Given("lists/Colours.csv", std::string(kCsvHeader) + "rojo,,red,,\nazul,,blue,,\n");
  const std::string anki = Given("anki/Deck.txt", "casa\thouse\n");
  // Another spelling of the first path, going through the "lists" folder made for the CSV file.
  // Comparing the given strings alone would take it for a new file.
  const std::string again = outside_.path() + "/lists/../Animals.xwf";
  testing::internal::CaptureStderr();
  pf::StagedBatch batch = pf::StageFiles({word_file, csv, again, anki});
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "no problem to tell";
  EXPECT_TRUE(batch.problems.empty());
  ASSERT_EQ(batch.files.size(), 3u) << "the same file given twice is taken once";
  EXPECT_EQ(Utf8(batch.files[0].wanted_name), "Animals.xwf");
  EXPECT_EQ(Utf8(batch.files[1].wanted_name), "Colours.xwf");
  EXPECT_EQ(Utf8(batch.files[2].wanted_name), "Deck.xwf");
  EXPECT_EQ(ReadHostFile(batch.folder + "/" + batch.files[0].staged_name), ReadHostFile(word_file));
  // Starts at 1 because file 0 is a plain copy. A Word File with no words is exactly 5652 bytes,
  // so a larger size shows that something follows the header.
  for (size_t i = 1; i < 3; ++i) {
    const std::string built = batch.folder + "/" + batch.files[i].staged_name;
    EXPECT_GT(fs::file_size(built), 5652u) << "a Word File that xwf made";
  }
  EXPECT_EQ(fs::path(batch.folder).parent_path(), pf::StagingFolder());
  EXPECT_TRUE(WordFolderNames().empty()) << "staged only: the Word File folder waits";
}

// For a list the ending is replaced by ".xwf"; for a Word File it is kept as written, capitals
// included. Backslash, asterisk, question mark and tab become underscores, and a byte that is not
// valid UTF-8 becomes U+FFFD.
TEST_F(FileImportTest, NamesKeepTheFilesOwnNameAndOnlyWhatADevicePathCanHold) {
  struct Case {
    std::string given;
    bool list;
    std::string name;
  };
  const std::string long_stem(300, 'a');
  // "\My Documents\VRBS\" (19 units), the stem, " (999)" and ".xwf" within 259 units.
  const std::string kept(259 - 19 - 6 - 4, 'a');
  const Case cases[] = {
      {"/home/u/Animals.csv", true, "Animals.xwf"},
      {"/home/u/Spanish 1.txt", true, "Spanish 1.xwf"},
      {"lesson.kvtml", true, "lesson.xwf"},
      {"/home/u/Colours.XWF", false, "Colours.XWF"},
      {"/home/u/back\\slash*and?.xwf", false, "back_slash_and_.xwf"},
      {"/home/u/tab\there.xwf", false, "tab_here.xwf"},
      {"/home/u/Números.xwf", false, "Números.xwf"},
      {"/home/u/bad\xFFutf8.xwf", false, "bad\xEF\xBF\xBDutf8.xwf"},
      {"/home/u/" + long_stem + ".csv", true, kept + ".xwf"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.given);
    EXPECT_EQ(Utf8(pf::WordFileNameFor(c.given, c.list)), c.name);
  }
  // A cut never splits a character outside the basic plane.
  std::string emoji;
  for (int i = 0; i < 200; ++i)
    emoji += "\xF0\x9F\x98\x80";  // two units each
  // 200 emoji are 400 units, well over the room of 230, which takes exactly 115 whole pairs.
  const std::u16string cut = pf::WordFileNameFor("/x/" + emoji + ".csv", true);
  EXPECT_LE(cut.size() - 4, kept.size());
  // The last unit before the four of ".xwf". A low surrogate there means the pair in front of the
  // ending is complete.
  const char16_t last = cut[cut.size() - 5];
  EXPECT_TRUE(last >= 0xDC00 && last <= 0xDFFF) << "ends on a whole pair";
  // One unit before them: the room ends inside a pair, which goes whole.
  const std::u16string odd = pf::WordFileNameFor("/x/a" + emoji + ".csv", true);
  // One "a" and 114 pairs make 229 units; the 230th would be the first half of a pair.
  EXPECT_EQ(odd.size() - 4, kept.size() - 1) << "the pair cut in two is left out";
  const char16_t odd_last = odd[odd.size() - 5];
  EXPECT_TRUE(odd_last >= 0xDC00 && odd_last <= 0xDFFF) << "ends on a whole pair";
}

TEST_F(FileImportTest, APlacedFileTakesAFreeNameAndTheSameBytesAreNotCopiedTwice) {
  const std::string animals = WordFileBytes({"gato"});
  const std::string other = WordFileBytes({"perro"});
  ASSERT_TRUE(WriteHostFile(WordFolder("animals.xwf"), other));  // the name, in another case
  // Other words again, so neither taken name holds the bytes about to be placed. If one did, that
  // file would be returned instead of a third name being tried.
  ASSERT_TRUE(WriteHostFile(WordFolder("Animals (2).xwf"), WordFileBytes({"pez"})));

  std::string staged = Staged(animals);
  EXPECT_EQ(Utf8(pf::PlaceInWordFileFolder(staged, u"Animals.xwf")),
            "\\My Documents\\VRBS\\Animals (3).xwf");
  EXPECT_FALSE(fs::exists(staged)) << "moved, not copied";
  EXPECT_EQ(ReadHostFile(WordFolder("Animals (3).xwf")), animals);

  // The same bytes again: the file there is offered, and nothing is added.
  staged = Staged(animals);
  // The wanted name is still "Animals.xwf", yet the answer is the numbered file from the first
  // placing, because equal bytes decide before a free name is looked for.
  EXPECT_EQ(Utf8(pf::PlaceInWordFileFolder(staged, u"Animals.xwf")),
            "\\My Documents\\VRBS\\Animals (3).xwf");
  staged = Staged(other);
  EXPECT_EQ(Utf8(pf::PlaceInWordFileFolder(staged, u"Renamed.xwf")),
            "\\My Documents\\VRBS\\animals.xwf")
      << "found by its bytes under another name";
  EXPECT_TRUE(fs::exists(staged)) << "left for its batch's removal";
  EXPECT_EQ(WordFolderNames(),
            (std::set<std::string>{"animals.xwf", "Animals (2).xwf", "Animals (3).xwf"}));

  // A name of its own goes in as it is, also when the folder is gone meanwhile.
  fs::remove_all(WordFolder());
  // The folder was removed just above, so this placing has to create it again before moving the
  // file in.
  staged = Staged(other);
  EXPECT_EQ(Utf8(pf::PlaceInWordFileFolder(staged, u"Números.xwf")),
            "\\My Documents\\VRBS\\Números.xwf");
  EXPECT_EQ(WordFolderNames(), std::set<std::string>{"Números.xwf"});
}

TEST_F(FileImportTest, TheCleanUpAtStartRemovesOnlyWhatNobodyHolds) {
  pf::StagedBatch held = pf::StageFiles({Given("A.xwf", WordFileBytes({"uno"}))});
  ASSERT_EQ(held.files.size(), 1u);
  ASSERT_GE(held.lock_fd, 0);
  const std::string staging = pf::StagingFolder();
  // A folder in the staging folder that no batch object holds, as against `held`, whose lock is
  // still open.
  const std::string left = staging + "/left";
  fs::create_directories(left);
  ASSERT_TRUE(WriteHostFile(left + "/1.xwf", "x"));
  // The only one of these names to go: it has a leading dot, ".xwf" and a final ".arriving". Each
  // of the others lacks at least one of the three.
  ASSERT_TRUE(WriteHostFile(WordFolder(".Numbers.xwf.arriving"), "half"));
  ASSERT_TRUE(WriteHostFile(WordFolder("Numbers.xwf"), "mine"));
  ASSERT_TRUE(WriteHostFile(WordFolder(".notes.arriving.txt"), "mine too"));
  ASSERT_TRUE(WriteHostFile(WordFolder("notes.arriving"), "the learner's own"));
  ASSERT_TRUE(WriteHostFile(WordFolder(".notes.arriving"), "and hidden"));

  pf::RemoveLeftoverArrivals();
  EXPECT_TRUE(fs::exists(held.folder + "/" + held.files[0].staged_name)) << "a batch being made";
  EXPECT_FALSE(fs::exists(left)) << "a killed run's batch";
  EXPECT_EQ(WordFolderNames(), (std::set<std::string>{"Numbers.xwf", ".notes.arriving.txt",
                                                      "notes.arriving", ".notes.arriving"}))
      << "only the hidden copies of Word Files that a move left";

  // The path is copied before `held` is moved from. The moved-to batch ends with its inner scope,
  // so nothing holds the lock when the second clean-up runs.
  const std::string folder = held.folder;
  { pf::StagedBatch released = std::move(held); }  // its lock goes with it
  pf::RemoveLeftoverArrivals();
  EXPECT_FALSE(fs::exists(folder));
}

// Each case spoils one thing and leaves the rest usable, so a refusal can be traced to that one
// thing.
TEST_F(FileImportTest, AHandedBatchMustBeOneOfTheStagingFolderWithPlainFiles) {
  pf::StagedBatch batch = pf::StageFiles({Given("A.xwf", WordFileBytes({"uno"}))});
  ASSERT_EQ(batch.files.size(), 1u);
  const std::string outside_folder = outside_.Make("fake");
  fs::create_directories(outside_folder);
  // A complete Word File, so its content gives no reason for refusal and only its place does.
  ASSERT_TRUE(WriteHostFile(outside_folder + "/1.xwf", WordFileBytes({"dos"})));
  // Points at the batch's own good file, so following it would succeed; it has to be refused for
  // being a link.
  ASSERT_EQ(symlink((batch.folder + "/1.xwf").c_str(), (batch.folder + "/link.xwf").c_str()), 0);
  struct Case {
    const char* what;
    std::string folder;
    pf::StagedFile file;
  };
  const Case cases[] = {
      {"a folder elsewhere", outside_folder, {"1.xwf", u"A.xwf"}},
      {"the staging folder itself", pf::StagingFolder(), {"1.xwf", u"A.xwf"}},
      {"a way out of the batch", batch.folder, {"../1.xwf", u"A.xwf"}},
      {"the batch's parent", batch.folder, {"..", u"A.xwf"}},
      {"a file in a folder", batch.folder, {"sub/1.xwf", u"A.xwf"}},
      {"the batch itself", batch.folder, {".", u"A.xwf"}},
      {"a way out of the staging folder", batch.folder + "/..", {"1.xwf", u"A.xwf"}},
      {"a link", batch.folder, {"link.xwf", u"A.xwf"}},
      {"no such file", batch.folder, {"9.xwf", u"A.xwf"}},
      {"not a Word File's name", batch.folder, {"1.xwf", u"A.txt"}},
      {"a name that is a way out, ending in a folder", batch.folder, {"1.xwf", u"../.."}},
  };
  for (const Case& c : cases) {
    EXPECT_FALSE(pf::TakeBatchFromLaterCopy(c.folder, {c.file}, {})) << c.what;
  }
  // A refusal must leave the named files where they are. The later cases also need the batch's
  // 1.xwf, or they would fail merely for a missing file.
  EXPECT_TRUE(fs::exists(outside_folder + "/1.xwf"));
  EXPECT_TRUE(fs::exists(batch.folder + "/1.xwf"));
  // A wanted name is only ever a name in the Word File folder: its folders are dropped.
  EXPECT_EQ(Utf8(pf::WordFileNameFor("../../Evil.xwf", false)), "Evil.xwf");
  EXPECT_EQ(Utf8(pf::WordFileNameFor("/etc/Evil.xwf", false)), "Evil.xwf");
}

TEST_F(FileImportTest, TheStagingFolderIsTheLearnersAloneAndACopyKeepsItsHoles) {
  // With a mask of 0 a folder made with wider permissions would keep them and show up below. The
  // old mask is put back at once, before any check can leave the test, because it belongs to the
  // whole process.
  const mode_t old_mask = umask(0);  // what the folder gets must not hang on the umask
  const std::string staging = pf::StagingFolder();
  umask(old_mask);
  struct stat info {};
  ASSERT_EQ(stat(staging.c_str(), &info), 0);
  // The mask strips the file type but keeps the set-id and sticky bits, so those must be clear as
  // well.
  EXPECT_EQ(info.st_mode & 07777, 0700u);

  // A Word File whose recording is a long run of zeros the source file does not store.
  std::string bytes = WordFileBytes({"silencio"}, 0);
  // With no recording the record ends in its four size bytes, here at 5720 of 5724. They are
  // rewritten to announce 32 MiB, low byte first.
  const size_t sound_at = bytes.size() - 4;
  const uint32_t sound = 32u << 20;
  for (int i = 0; i < 4; ++i)
    bytes[sound_at + size_t(i)] = char((sound >> (8 * i)) & 0xFF);
  const std::string given = Given("Silence.xwf", bytes);
  // Lengthening the file this way makes the added 33554432 bytes read as zeros without being
  // written, so the recording has the announced length.
  ASSERT_EQ(truncate(given.c_str(), off_t(bytes.size() + sound)), 0);
  struct stat source {};
  ASSERT_EQ(stat(given.c_str(), &source), 0);
  // st_blocks counts units of 512 bytes. If the source already takes more than half its length on
  // disk, the file system stored the zeros and the test could show nothing.
  if (int64_t(source.st_blocks) * 512 > source.st_size / 2) GTEST_SKIP() << "no holes here";

  pf::StagedBatch batch = pf::StageFiles({given});
  ASSERT_EQ(batch.files.size(), 1u) << (batch.problems.empty() ? "" : batch.problems[0].reason);
  struct stat staged {};
  ASSERT_EQ(stat((batch.folder + "/" + batch.files[0].staged_name).c_str(), &staged), 0);
  EXPECT_EQ(staged.st_size, source.st_size);
  // The staged copy has the full length but may take less than 1 MiB on disk; writing out the
  // zeros would take about 32.
  EXPECT_LT(int64_t(staged.st_blocks) * 512, int64_t(1) << 20) << "the hole stays a hole";
  ASSERT_EQ(stat(batch.folder.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0700u) << "a batch folder too";
}

TEST_F(FileImportTest, XwfsWarningsAboutAListThatCameInGoToTheTerminal) {
  // The first row has a tab but nothing after it, which earns a warning; the second is complete.
  // The list must still come in, with no problem recorded.
  const std::string list = Given("anki/Casa.txt", "casa\t\nperro\tdog\n");
  testing::internal::CaptureStderr();
  pf::StagedBatch batch = pf::StageFiles({list});
  const std::string lines = testing::internal::GetCapturedStderr();
  ASSERT_EQ(batch.files.size(), 1u);
  EXPECT_TRUE(batch.problems.empty());
  EXPECT_NE(lines.find("xwf: warning: "), std::string::npos) << lines;
  EXPECT_NE(lines.find("no meaning"), std::string::npos) << "xwf's own words: " << lines;
  // Looks at every captured line, so a "verbarium: " problem line among the warnings would fail
  // the test. If the last line has no newline, substr takes the rest and `start` is set to the
  // end.
  for (size_t start = 0; start < lines.size();) {
    const size_t end = lines.find('\n', start);
    const std::string line = lines.substr(start, end - start);
    EXPECT_EQ(line.rfind("xwf: warning: ", 0), 0u) << "only xwf's warnings: " << line;
    start = end == std::string::npos ? lines.size() : end + 1;
  }
}

}  // namespace
