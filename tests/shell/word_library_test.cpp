// The Word File library without a screen: the index read at start (missing, cleaned, bad
// files), the folder scan, adding with a failing write, dropping with the delete question,
// the path rules, and the installation packages. The main-screen calls and the message box
// are recorders here.
#include "worddata/word_library.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "context/program_context.h"
#include "platform/files.h"
#include "platform/shell/shell_open.h"
#include "platform/text.h"
#include "shell/index_files.h"
#include "support/temp_device.h"

namespace {

using index_files::HostPath;
using index_files::MakeWordFile;
using index_files::ReadIndex;
using index_files::StoredIndex;
using index_files::Utf8;
using index_files::WriteIndex;

// Runs the library against a temporary device folder and compares three views of it after each
// action: the entries in memory, the index file on disk and the calls made to the main screen. A
// test creates Word Files and an index, loads it, then scans, adds or drops. The load has to come
// after the files exist, because it discards entries whose file is gone. Recorder functions stand
// in for the list and the message box and supply the answer to the delete question. Library and
// recorder are shared by all the tests, so both are reset before each one.
const std::u16string kAlpha = u"\\My Documents\\VRBS\\Alpha.xwf";
const std::u16string kBeta = u"\\My Documents\\VRBS\\Beta.xwf";
const std::u16string kGamma = u"\\Storage\\Gamma.xwf";
// The longest path a record can hold: 19 units of folder, 236 of name and 4 of extension make 259,
// which with the terminator fills 260 units, or 520 bytes.
const std::u16string kLongPath = u"\\My Documents\\VRBS\\" + std::u16string(236, u'L') + u".xwf";

// ---- recorders for the main screen and the message box ----

struct Listed {
  std::u16string name;
  int select;
  // Lets whole vectors of listed names be compared in one check, order and selection included.
  bool operator==(const Listed&) const = default;
};
struct Asked {
  std::u16string text;
  int style;
};
struct Recorded {
  std::vector<Listed> listed;
  std::vector<int> removed;
  std::vector<Asked> asked;
  // The reply given to every message: 2 is Yes, 1 is No and 0 is the close box.
  int answer = 2;
};
// Global because the interface takes plain function pointers, which cannot carry an object of
// their own.
Recorded g_recorded;

void RecordListed(const char16_t* name, int select) {
  g_recorded.listed.push_back({name, select});
}
void RecordRemoved(int position) {
  g_recorded.removed.push_back(position);
}
// Copies the text into the record, so the tests can read it after the caller's buffer is gone.
int RecordMessage(pf::Window* /*owner*/, const char16_t* text, int style, int /*option*/) {
  g_recorded.asked.push_back({text, style});
  return g_recorded.answer;
}

std::vector<std::u16string> LibraryPaths() {
  std::vector<std::u16string> paths;
  for (int i = 0; i < GetWordFileCount(); ++i)
    paths.push_back(GetWordFilePath(i));
  return paths;
}

std::vector<std::string> Utf8All(const std::vector<std::u16string>& texts) {
  std::vector<std::string> out;
  for (const std::u16string& text : texts)
    out.push_back(Utf8(text));
  return out;
}

class WordLibraryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetProgramFolderFromPath(pf::GetProgramFilePath());
    // The index can be created only if its folder exists; without it, loading fails with an error
    // message.
    std::filesystem::create_directories(device.root() + "/Program Files/Verbarium");
    ResetWordLibraryForTests();
    g_recorded = Recorded{};
    MainScreenInterface screen;
    screen.add_word_file_to_list = RecordListed;
    screen.remove_word_file_from_list = RecordRemoved;
    SetMainScreenInterface(screen);
    SetMessageBoxFunction(RecordMessage);
  }
  void TearDown() override {
    // The recorders are taken out again so that later code does not report into this fixture.
    SetMainScreenInterface(MainScreenInterface{});
    SetMessageBoxFunction(nullptr);
    ResetWordLibraryForTests();
  }

  std::string IndexHostPath() const { return device.root() + "/" + index_files::kIndexHostPath; }
  // An index holding the paths, each of which is a Word File on the device.
  void StartWith(const std::vector<std::u16string>& paths) {
    // The files come before the index: loading drops an entry whose Word File does not exist, and
    // the test would start with fewer words files than it asked for.
    for (const std::u16string& path : paths)
      MakeWordFile(device.root(), path, 3);
    WriteIndex(device.root(), paths);
    ASSERT_EQ(LoadWordFileIndex(), 0);
    // Forgets the names reported by the load, so a test sees only its own actions. This also puts
    // the answer back to 2, so a test that wants another must set it after this call.
    g_recorded = Recorded{};
  }

  // As a member it is created before SetUp and removed after TearDown, so the device folder is
  // there for the whole test.
  TempDevice device;
};

// ---- reading the index at start ----

int g_index_writes = 0;
// Watches writes without disturbing them: returning the count unchanged lets the write go through
// in full. Writes to files other than the index are not counted.
int CountIndexWrites(const std::string& host_path, int count) {
  if (host_path.ends_with("wfi.vrb")) ++g_index_writes;
  return count;
}

TEST_F(WordLibraryTest, FirstStartCreatesABlankIndexAndTheScanAddsEveryWordFileOfTheFolder) {
  for (const char16_t* path :
       {u"\\My Documents\\VRBS\\Beta.xwf", u"\\My Documents\\VRBS\\alpha.xwf",
        u"\\My Documents\\VRBS\\LOUD.XWF",
        u"\\My Documents\\VRBS\\Sub\\Deep.xwf",  // not in the folder
        u"\\My Documents\\Other.xwf"}) {
    MakeWordFile(device.root(), path, 2);
  }
  ASSERT_TRUE(WriteHostFile(HostPath(device.root(), "My Documents/VRBS/notes.txt"), "x"));
  // A folder with a Word File's extension; the scan must tell it from a file and pass over it.
  std::filesystem::create_directories(device.root() + "/My Documents/VRBS/Folder.xwf");

  ASSERT_EQ(LoadWordFileIndex(), 0);
  StoredIndex blank = ReadIndex(device.root());
  EXPECT_TRUE(blank.present);
  EXPECT_EQ(blank.count, 0);
  EXPECT_EQ(blank.size, 4u);
  EXPECT_TRUE(g_recorded.listed.empty());

  // Counting starts after the load, which has already written the blank index once.
  g_index_writes = 0;
  pf::SetWriteFaultHook(CountIndexWrites);
  ScanWordFileFolder();
  pf::SetWriteFaultHook(nullptr);
  EXPECT_EQ(g_index_writes, 1) << "one write for all the files found";
  // The order ignores case. Sorting by code unit would put "Beta" and "LOUD" before "alpha".
  const std::vector<std::string> expected = {"\\My Documents\\VRBS\\alpha.xwf",
                                             "\\My Documents\\VRBS\\Beta.xwf",
                                             "\\My Documents\\VRBS\\LOUD.XWF"};
  EXPECT_EQ(Utf8All(LibraryPaths()), expected);
  StoredIndex index = ReadIndex(device.root());
  EXPECT_EQ(index.count, 3);
  EXPECT_EQ(Utf8All(index.paths), expected);
  EXPECT_TRUE(index.padded_with_zeros);
  // A count of 4 bytes and three records of 520 make 1564 bytes.
  EXPECT_EQ(index.size, 4u + 3u * 520u);
  const std::vector<Listed> listed = {{u"alpha", 0}, {u"Beta", 0}, {u"LOUD", 0}};
  EXPECT_EQ(g_recorded.listed, listed);

  // A second scan finds them all listed already.
  ScanWordFileFolder();
  EXPECT_EQ(GetWordFileCount(), 3);
  EXPECT_EQ(g_recorded.listed.size(), 3u);
  EXPECT_TRUE(g_recorded.asked.empty());
}

TEST_F(WordLibraryTest, AWordFileDeletedOutsideTheProgramIsDroppedAndTheIndexRewritten) {
  MakeWordFile(device.root(), kAlpha, 3);
  MakeWordFile(device.root(), kGamma, 3);
  WriteIndex(device.root(), {kAlpha, kBeta, kGamma});  // Beta is gone
  ASSERT_EQ(LoadWordFileIndex(), 0);
  EXPECT_EQ(Utf8All(LibraryPaths()), Utf8All({kAlpha, kGamma}));
  const std::vector<Listed> listed = {{u"Alpha", 0}, {u"Gamma", 0}};
  EXPECT_EQ(g_recorded.listed, listed);
  // The cleaned list must reach the disk as well: two records and the count, 1044 bytes, with
  // Gamma moved up into the place of Beta.
  StoredIndex index = ReadIndex(device.root());
  EXPECT_EQ(index.count, 2);
  EXPECT_EQ(Utf8All(index.paths), Utf8All({kAlpha, kGamma}));
  EXPECT_EQ(index.size, 4u + 2u * 520u);
}

// A path ends at a zero unit, not at a zero byte: "Ā", a combining grave and "一" have one.
TEST_F(WordLibraryTest, PathsWithUnitsOfAZeroLowByteAreStoredAndReadWhole) {
  const std::u16string wide = u"\\My Documents\\VRBS\\\u0100a\u0300\u4E00.xwf";
  MakeWordFile(device.root(), wide, 3);
  ASSERT_EQ(LoadWordFileIndex(), 0);
  ScanWordFileFolder();
  EXPECT_EQ(ReadIndex(device.root()).paths, std::vector<std::u16string>{wide});
  // Empties the library in memory, so the paths checked below can come only from the index just
  // written.
  ResetWordLibraryForTests();
  g_recorded = Recorded{};
  ASSERT_EQ(LoadWordFileIndex(), 0);
  EXPECT_EQ(LibraryPaths(), std::vector<std::u16string>{wide});
  EXPECT_EQ(g_recorded.listed, (std::vector<Listed>{{u"\u0100a\u0300\u4E00", 0}}));
}

TEST_F(WordLibraryTest, ASoundIndexIsNotRewritten) {
  MakeWordFile(device.root(), kAlpha, 3);
  std::string bytes = index_files::IndexBytes({kAlpha});
  // The path has 28 units, so its terminator sits at bytes 56 and 57 of the record. Byte 200 lies
  // well behind it and does not change the path that is read.
  bytes[4 + 200] = 'p';  // padding written by someone else stays as it is
  ASSERT_TRUE(WriteHostFile(HostPath(device.root(), index_files::kIndexHostPath), bytes));
  ASSERT_EQ(LoadWordFileIndex(), 0);
  EXPECT_EQ(GetWordFileCount(), 1);
  // Comparing the bytes and not the parsed paths shows that no write took place: a rewritten index
  // would have zeros in its padding.
  EXPECT_EQ(ReadHostFile(IndexHostPath()), bytes);
}

TEST_F(WordLibraryTest, BadIndexFilesAreReadAsFarAsTheyAreSoundAndWrittenBackClean) {
  // All the real paths get a Word File, so an entry that is dropped below is dropped for its form
  // and not because its file is absent.
  for (const std::u16string& path : {kAlpha, kBeta, kGamma, kLongPath}) {
    MakeWordFile(device.root(), path, 3);
  }
  struct Case {
    const char* file;
    const char* breaks;
    std::vector<std::u16string> kept;
  };
  // The stored count is a claim to be checked against the file's size. Both -3 and 1000000 still
  // give the two whole records that are there, and a trailing part of a record is ignored. A file
  // too short for a count gives an empty library.
  const Case cases[] = {
      {"wfi_negative_count.vrb", "count -3 before two sound records", {kAlpha, kBeta}},
      {"wfi_count_beyond_records.vrb", "count 1000000 with two records", {kAlpha, kGamma}},
      {"wfi_max_count_partial_record.vrb", "count 2^31-1, one record and 100 bytes", {kAlpha}},
      {"wfi_unterminated_record.vrb", "a record of 260 'Z' without a terminator", {kBeta}},
      {"wfi_not_device_paths.vrb",
       "relative, host, drive, '..', '.', wildcard, folder, empty, '\\\\', trailing '\\' and "
       "control-character entries before one sound record",
       {kBeta}},
      {"wfi_short_count.vrb", "two bytes: no whole count", {}},
      {"wfi_empty.vrb", "no bytes at all", {}},
      {"wfi_unterminated_long_path.vrb",
       "a 259-unit path of a real Word File with a 260th unit instead of the terminator",
       {kLongPath}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.file) + ": " + c.breaks);
    ResetWordLibraryForTests();
    g_recorded = Recorded{};
    // Loads a copy, since the load writes the index back and would otherwise change the test data
    // itself.
    ASSERT_TRUE(WriteHostFile(IndexHostPath(),
                              ReadHostFile(std::string(VERBARIUM_TEST_DATA) + "/bad/" + c.file)));
    ASSERT_EQ(LoadWordFileIndex(), 0);
    EXPECT_EQ(Utf8All(LibraryPaths()), Utf8All(c.kept));
    EXPECT_EQ(g_recorded.listed.size(), c.kept.size());
    StoredIndex index = ReadIndex(device.root());
    EXPECT_EQ(index.count, int32_t(c.kept.size()));
    EXPECT_EQ(Utf8All(index.paths), Utf8All(c.kept));
    EXPECT_TRUE(index.padded_with_zeros);
    // The size follows the records kept, not the count once claimed: 1044 bytes for two, 524 for
    // one and 4 for none.
    EXPECT_EQ(index.size, 4u + 520u * c.kept.size());
    EXPECT_TRUE(g_recorded.asked.empty());
  }
}

TEST_F(WordLibraryTest, AnIndexThatCannotBeCreatedOrReadLeavesTheLibraryEmpty) {
  struct Case {
    const char* what;
    void (*prepare)(const std::string& root);
    const char16_t* message;
  };
  // The order of the cases matters: the first removes the whole program folder, and the second
  // creates it again with a folder in the index's place.
  const Case cases[] = {
      {"no program folder to create it in",
       [](const std::string& root) { std::filesystem::remove_all(root + "/Program Files"); },
       u"Error creating blank XWF index file."},
      {"a folder where the index should be",
       [](const std::string& root) {
         // The inner folder gives the check at the end something to find if the load had cleared
         // the way for a new index.
         std::filesystem::create_directories(root + "/Program Files/Verbarium/wfi.vrb/kept");
       },
       u"Error openning XWF index file for reading."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ResetWordLibraryForTests();
    g_recorded = Recorded{};
    c.prepare(device.root());
    EXPECT_EQ(LoadWordFileIndex(), -1);
    EXPECT_EQ(GetWordFileCount(), 0);
    // An assertion that stops the test, because the lines after it read the first message.
    ASSERT_EQ(g_recorded.asked.size(), 1u);
    EXPECT_EQ(Utf8(g_recorded.asked[0].text), Utf8(c.message));
    EXPECT_EQ(g_recorded.asked[0].style, 1);
  }
  // What stood in the index's place is left alone.
  EXPECT_TRUE(std::filesystem::exists(device.root() + "/Program Files/Verbarium/wfi.vrb/kept"));
}

// ---- adding ----

int FailEveryWrite(const std::string& /*host_path*/, int /*count*/) {
  return -1;
}

TEST_F(WordLibraryTest, AnIndexThatCannotBeWrittenAddsNothingAndKeepsTheOldFile) {
  StartWith({kAlpha});
  MakeWordFile(device.root(), kBeta, 3);
  // The old index is kept byte for byte, to show later that the failed write did not leave it
  // shortened or half changed.
  const std::string before = ReadHostFile(IndexHostPath());

  // The fault covers this one call. The entry must then be missing from memory and from the list
  // too, or they would show a Word File that the next start does not know.
  pf::SetWriteFaultHook(FailEveryWrite);
  AddFoundWordFile(kBeta.c_str(), u"Beta");
  pf::SetWriteFaultHook(nullptr);
  EXPECT_EQ(GetWordFileCount(), 1);
  EXPECT_TRUE(g_recorded.listed.empty());
  ASSERT_EQ(g_recorded.asked.size(), 1u);
  EXPECT_EQ(Utf8(g_recorded.asked[0].text), "Error adding XWF file to index file");
  EXPECT_EQ(ReadHostFile(IndexHostPath()), before);

  // The same call again, now with writing possible. It succeeds only if the failed attempt left no
  // entry behind that would make Beta count as listed.
  AddFoundWordFile(kBeta.c_str(), u"Beta");
  EXPECT_EQ(Utf8All(LibraryPaths()), Utf8All({kAlpha, kBeta}));
  EXPECT_EQ(Utf8All(ReadIndex(device.root()).paths), Utf8All({kAlpha, kBeta}));
  const std::vector<Listed> listed = {{u"Beta", 0}};
  EXPECT_EQ(g_recorded.listed, listed);
}

TEST_F(WordLibraryTest, AFoundWordFileIsAddedUnlessItsExactPathIsListed) {
  StartWith({kAlpha});
  struct Case {
    std::u16string path;
    bool added;
  };
  // Apart from Alpha itself, no files are created for these paths, so adding goes by the path
  // alone and does not look for the file.
  const Case cases[] = {
      {kAlpha, false},
      {u"\\My Documents\\VRBS\\alpha.xwf", true},  // compared case included
      {u"\\Storage\\Alpha.xwf", true},             // same name, other folder
      {u"relative\\Alpha.xwf", false},             // no device path: never indexed
      {u"\\My Documents\\VRBS\\..\\Alpha.xwf", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Utf8(c.path));
    const int before = GetWordFileCount();
    AddFoundWordFile(c.path.c_str(), u"Alpha");
    // The cases build on one another: two of the five are added to the one at the start, which
    // ends with three entries.
    EXPECT_EQ(GetWordFileCount(), before + (c.added ? 1 : 0));
    EXPECT_EQ(ReadIndex(device.root()).count, GetWordFileCount());
  }
  EXPECT_TRUE(g_recorded.asked.empty());
}

// ---- dropping ----

TEST_F(WordLibraryTest, DroppingAsksToDeleteOnlyInsideTheWordFileFolderAndDeletesOnlyOnYes) {
  // The file to drop stands between two others, so removing the wrong position or losing the tail
  // shows up in the lists below.
  const std::u16string kFirst = u"\\Storage\\First.xwf";
  const std::u16string kLast = u"\\Storage\\Last.xwf";
  struct Case {
    std::u16string path;
    int answer;  // 2 Yes, 1 No, 0 the close box
    bool asks;
    bool deleted;
  };
  const Case cases[] = {
      {u"\\My Documents\\VRBS\\Alpha.xwf", 2, true, true},
      {u"\\My Documents\\VRBS\\Alpha.xwf", 1, true, false},
      {u"\\My Documents\\VRBS\\Alpha.xwf", 0, true, false},
      {u"\\My Documents\\VRBS\\Sub\\Deep.xwf", 2, true, true},
      {u"\\Storage\\Gamma.xwf", 2, false, false},
      {u"\\My Documents\\VRBSX\\Near.xwf", 2, false, false},
      {u"\\My Documents\\Top.xwf", 2, false, false},
      {u"\\my documents\\vrbs\\lower.xwf", 2, false, false},  // only the exact folder asks
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Utf8(c.path) + " answered " + std::to_string(c.answer));
    // Every case starts anew, because the one before it dropped the entry and may have deleted the
    // file; StartWith creates both again.
    ResetWordLibraryForTests();
    StartWith({kFirst, c.path, kLast});
    // Set after StartWith, which clears the recorder and with it any answer given earlier.
    g_recorded.answer = c.answer;

    DropWordFile(1);
    ASSERT_EQ(g_recorded.asked.size(), c.asks ? 1u : 0u);
    if (c.asks) {
      EXPECT_EQ(Utf8(g_recorded.asked[0].text),
                "To permanently drop a Word File it needs to be deleted from the\n\n "
                "/My Documents/VRBS\n\nfolder.\n\nWould you like to do this?");
      EXPECT_EQ(g_recorded.asked[0].style, 2);
    }
    // The file goes only when the question was asked and answered with 2. Where no question is
    // asked the prepared answer is also 2, so a deletion without asking would be seen here.
    EXPECT_EQ(pf::PathExists(c.path.c_str()), !c.deleted);
    // Whatever the answer, the entry leaves the library, the list and the index.
    EXPECT_EQ(Utf8All(LibraryPaths()), Utf8All({kFirst, kLast}));
    EXPECT_EQ(g_recorded.removed, std::vector<int>{1});
    EXPECT_EQ(Utf8All(ReadIndex(device.root()).paths), Utf8All({kFirst, kLast}));
    EXPECT_TRUE(pf::PathExists(kFirst.c_str()));
    EXPECT_TRUE(pf::PathExists(kLast.c_str()));
  }
}

TEST_F(WordLibraryTest, DroppingOutsideTheLibraryDoesNothing) {
  StartWith({kAlpha});
  // With one entry the only valid position is 0. The values cover one below it, one just past the
  // end and one far beyond.
  for (int position : {-1, 1, 7}) {
    DropWordFile(position);
    EXPECT_EQ(GetWordFileCount(), 1);
  }
  EXPECT_TRUE(g_recorded.removed.empty());
  EXPECT_TRUE(g_recorded.asked.empty());
  EXPECT_TRUE(pf::PathExists(kAlpha.c_str()));
}

// ---- path rules ----

TEST(WordLibraryPaths, TheDeleteQuestionNeverCoversAPathThatClimbsOutOfTheFolder) {
  struct Case {
    const char16_t* path;
    int asks;
  };
  // A path that begins with the folder can still lead out of it: in "VRBS\Sub\..\..\Secret.xwf"
  // the first ".." returns to VRBS and the second leaves it. Any "." or ".." component therefore
  // rules the question out, behind a slash as well as a backslash. VRBSX shows that the folder
  // name must end where it is compared.
  const Case cases[] = {
      {u"\\My Documents\\VRBS\\Alpha.xwf", 1},
      {u"\\My Documents\\VRBS\\Sub\\Deep.xwf", 1},
      {u"\\My Documents\\VRBS\\..\\Secret.xwf", 0},
      {u"\\My Documents\\VRBS\\Sub\\..\\..\\Secret.xwf", 0},
      {u"\\My Documents\\VRBS\\.\\Alpha.xwf", 0},
      {u"\\My Documents\\VRBS\\Sub/../../Secret.xwf", 0},
      {u"\\My Documents\\VRBS/Alpha.xwf", 0},  // fewer than three backslashes: stays whole
      {u"\\My Documents\\VRBSX\\Alpha.xwf", 0},
      {u"\\My Documents\\Alpha.xwf", 0},
      {u"My Documents\\VRBS\\Alpha.xwf", 0},
      {u"", 0},
      {nullptr, 0},
  };
  for (const Case& c : cases) {
    // Null is tested before the text is made, because building a string from a null pointer is
    // undefined.
    EXPECT_EQ(AsksToDeleteOnDrop(c.path), c.asks) << (c.path ? Utf8(c.path) : "null");
  }
}

TEST(WordLibraryPaths, AWordFilePathIsAnAbsoluteDevicePathOfSoundComponents) {
  struct Case {
    std::u16string path;
    int sound;
  };
  // The path must begin with a backslash, but slashes may separate the parts after it. Empty
  // parts, "." and "..", wildcards and control characters are refused. The length limit is 259
  // units, which leaves room for the terminator in a 260-unit record: 1 + 258 passes and 1 + 259
  // does not.
  const Case cases[] = {
      {u"\\My Documents\\VRBS\\Alpha.xwf", 1},
      {u"\\Alpha.xwf", 1},
      {u"\\My Documents/VRBS/Alpha.xwf", 1},
      {u"\\..a\\b..\\.hidden.xwf", 1},  // dots inside names are fine
      {u"Alpha.xwf", 0},
      {u"/etc/passwd", 0},
      {u"\\My Documents\\..\\Alpha.xwf", 0},
      {u"\\My Documents\\.\\Alpha.xwf", 0},
      {u"\\My Documents\\\\Alpha.xwf", 0},
      {u"\\My Documents\\VRBS\\", 0},
      {u"\\My Documents\\VRBS\\*.xwf", 0},
      {u"\\My Documents\\VRBS\\A?.xwf", 0},
      {u"\\My Documents\\VRBS\\A\tB.xwf", 0},
      {u"\\" + std::u16string(258, u'a'), 1},  // 259 units
      {u"\\" + std::u16string(259, u'a'), 0},
      {u"", 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsWordFilePath(c.path.c_str()), c.sound) << Utf8(c.path);
  }
}

TEST(WordLibraryPaths, TheDisplayNameIsTheFileNameLessItsExtension) {
  struct Case {
    const char16_t* path;
    const char* name;
  };
  // The name starts after the last separator of either kind and loses its extension. With nothing
  // beyond an extension's four units, as in ".xwf" or the shorter "ab", the result is empty.
  const Case cases[] = {
      {u"\\My Documents\\VRBS\\Colours.xwf", "Colours"},
      {u"\\Storage\\Números 2.XWF", "Números 2"},
      {u"\\Storage/Mixed.xwf", "Mixed"},
      {u"\\a.xwf", "a"},
      {u"\\.xwf", ""},
      {u"\\ab", ""},
      {u"\\Folder\\", ""},
      {u"", ""},
  };
  for (const Case& c : cases) {
    char16_t name[pf::kMaxPath];
    MakeDisplayName(c.path, name, pf::kMaxPath);
    EXPECT_EQ(Utf8(name), c.name) << Utf8(c.path);
  }
  // Room for four units holds three letters and the terminator, so a name that is too long is cut
  // and still ends properly.
  char16_t small[4];
  MakeDisplayName(u"\\Colours.xwf", small, 4);
  EXPECT_EQ(Utf8(small), "Col");
}

// ---- packages ----

TEST_F(WordLibraryTest, EveryPackageIsHandedToTheInstallerInTurnAndWaitedFor) {
  const std::string program = device.root() + "/Program Files/Verbarium";
  // Given out of order and with mixed case: both packages must be found, A.CAB first, while the
  // text file and the folder made below are passed over.
  for (const char* name : {"b.cab", "A.CAB", "notes.txt"}) {
    ASSERT_TRUE(WriteHostFile(program + "/" + name, "package"));
  }
  std::filesystem::create_directories(program + "/folder.cab");
  const std::string log = device.root() + "/installer.log";
  const std::string script = device.root() + "/installer.sh";
  // The script notes its start, waits a tenth of a second and notes its end. If the program did
  // not wait for it, the second "start" would land in the log before the first "end".
  ASSERT_TRUE(WriteHostFile(script, "#!/bin/sh\necho \"start $1\" >> '" + log +
                                        "'\nsleep 0.1\necho end >> '" + log + "'\n"));
  // A file written as plain text cannot be run until it is marked executable.
  ASSERT_EQ(chmod(script.c_str(), 0755), 0);

  pf::SetInstallerCommand(script);
  InstallPackages();
  pf::SetInstallerCommand("");
  // One exact log proves several things together: two runs, their order, host paths as the
  // argument and no overlap between them.
  EXPECT_EQ(ReadHostFile(log),
            "start " + program + "/A.CAB\nend\nstart " + program + "/b.cab\nend\n");
  EXPECT_TRUE(std::filesystem::exists(program + "/A.CAB"));  // the program leaves them be

  // Without an installer every package is skipped silently.
  InstallPackages();
  // Handing packages over does not add anything to the library by itself.
  EXPECT_EQ(GetWordFileCount(), 0);
}

}  // namespace
