// A word list brought in again after the learner changed it, through the real program: the
// new Word File takes the place of the one of its name (no "name (2)"), each word keeps the
// scores and the Learning List place of the earlier word with the same text whatever the
// new order, words gone leave the list (topped up as when words retire), new words wait,
// one line says what changed; a list that shares no word with the Word File of its name is
// another list and gets a name of its own.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <set>
#include <thread>

#include "app_fixture.h"
#include "platform/launcher/file_import.h"
#include "platform/shell/notice_box.h"
#include "resources/verbarium_resources.h"
#include "worddata/scores.h"
#include "worddata/word_file.h"

namespace app_test {
namespace {

namespace fs = std::filesystem;

int TakingFiles() {
  pf::SetUpFileArrivals(GetVerbariumResources());
  return ObservedVerbarium();
}

// A score file as stored: the records' complete flags and scores, the count, the list.
struct Stored {
  int32_t word_count = -1;
  std::vector<std::array<int, 5>> records;  // bolComplete, Score[0..3]
  int32_t completed = 0;
  std::vector<int32_t> list;
};

int32_t Int32At(const std::string& bytes, size_t at) {
  uint32_t value = 0;
  for (int i = 3; i >= 0; --i)
    value = value << 8 | uint8_t(bytes[at + size_t(i)]);
  return int32_t(value);
}

Stored Parse(const std::string& bytes) {
  Stored stored;
  if (bytes.size() < 12) return stored;
  stored.word_count = Int32At(bytes, 0);
  size_t at = 4;
  for (int32_t i = 0; i < stored.word_count; ++i, at += 16) {
    stored.records.push_back({Int32At(bytes, at), uint8_t(bytes[at + 4]), uint8_t(bytes[at + 5]),
                              uint8_t(bytes[at + 6]), uint8_t(bytes[at + 7])});
  }
  stored.completed = Int32At(bytes, at);
  const int32_t count = Int32At(bytes, at + 4);
  for (int32_t i = 0; i < count; ++i)
    stored.list.push_back(Int32At(bytes, at + 8 + 4 * size_t(i)));
  return stored;
}

std::string Bytes(const Stored& stored) {
  std::string bytes;
  auto put = [&bytes](int32_t value) {
    for (int i = 0; i < 4; ++i)
      bytes.push_back(char((uint32_t(value) >> (8 * i)) & 0xFF));
  };
  put(int32_t(stored.records.size()));
  for (const auto& record : stored.records) {
    put(record[0]);
    for (int slot = 1; slot <= 4; ++slot)
      bytes.push_back(char(record[size_t(slot)]));
    bytes.append(8, '\0');
  }
  put(stored.completed);
  put(int32_t(stored.list.size()));
  for (int32_t word : stored.list)
    put(word);
  return bytes;
}

std::string CsvOf(const std::vector<std::string>& words) {
  std::string csv = "word,alt_word,meaning,fourth_text,sound\n";
  for (const std::string& word : words)
    csv += word + ",," + word + " (meaning),,\n";
  return csv;
}

class NewVersionTest : public AppTest {
 protected:
  void BringIn(const std::vector<std::string>& files, const std::function<void(Driver&)>& steps) {
    pf::headless::Options options;
    options.device_root = root();
    options.failure_count = FailuresSoFar;
    options.arriving_files = files;
    pf::headless::ScenarioResult result = pf::headless::RunScenario(options, TakingFiles, steps);
    EXPECT_TRUE(result.completed) << result.error;
    EXPECT_EQ(result.failures, 0) << "see the failures reported above by the scenario";
  }
  std::string Notice(Driver& driver) {
    std::string text;
    driver.Call([&text] {
      std::vector<pf::Window*> boxes = pf::FindWindowsByClass(pf::kNoticeBoxClass);
      if (boxes.size() == 1) text = Utf8(pf::NoticeBoxText(boxes[0]));
    });
    return text;
  }
  std::set<std::string> WordFolderNames() const {
    std::set<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(root() + "/My Documents/VRBS"))
      names.insert(entry.path().filename().string());
    return names;
  }
  std::string ScoresPath() const { return ProgramHostPath("data/Animals.sf"); }

  TempFolder outside_;
};

// The earlier list: twelve animals. The learner has practised: gato and perro complete,
// vaca with two scores, the Learning List vaca caballo oveja cerdo gallina pato conejo
// ratón burro cabra (words 2..11).
const std::vector<std::string> kEarlier = {"gato",   "perro", "vaca",    "caballo",
                                           "oveja",  "cerdo", "gallina", "pato",
                                           "conejo", "ratón", "burro",   "cabra"};

Stored EarlierProgress() {
  Stored stored;
  for (size_t i = 0; i < kEarlier.size(); ++i)
    stored.records.push_back({0, 0, 0, 0, 0});
  stored.records[0] = {1, 1, 1, 1, 1};
  stored.records[1] = {1, 1, 1, 1, 1};
  stored.records[2] = {0, 2, 1, 0, 0};
  stored.records[3] = {0, 0, 0, 0, 1};
  stored.completed = 2;
  for (int32_t word = 2; word < 12; ++word)
    stored.list.push_back(word);
  return stored;
}

TEST_F(NewVersionTest, AChangedListReplacesItsWordFileAndEveryWordKeepsItsProgressByText) {
  const std::string list = outside_.Make("lists/Animals.csv");
  ASSERT_TRUE(WriteHostFile(list, CsvOf(kEarlier)));
  BringIn({list}, [](Driver& driver) {
    EXPECT_EQ(LookAtMainScreen(driver).items, std::vector<std::string>{"Animals"});
  });
  ASSERT_TRUE(WriteHostFile(ScoresPath(), Bytes(EarlierProgress())));

  // Edited: reordered, "oveja" (listed) and "burro" gone, "pez" and "lobo" new, and a
  // meaning corrected (the word's text decides, so "caballo" keeps its progress).
  const std::vector<std::string> edited = {"pez",    "cabra", "caballo", "gato",
                                           "conejo", "vaca",  "perro",   "lobo",
                                           "cerdo",  "ratón", "pato",    "gallina"};
  ASSERT_TRUE(WriteHostFile(list, CsvOf(edited)));
  BringIn({list}, [this](Driver& driver) {
    ASSERT_EQ(driver.Windows(pf::kNoticeBoxClass).size(), 1u);
    EXPECT_EQ(Notice(driver), "Animals: 2 words added, 2 removed; progress kept");
    driver.Screenshot(ScreenFolder() + "/new_version_notice.png");
    driver.Key(pf::kKeyReturn);
    EXPECT_TRUE(TakeShown(driver).empty()) << "no duplicate message";
    MainScreen screen = LookAtMainScreen(driver);
    EXPECT_EQ(screen.items, std::vector<std::string>{"Animals"});
    EXPECT_EQ(screen.selection, 0);
    EXPECT_TRUE(screen.open);
    EXPECT_EQ(screen.total, 12);
    EXPECT_EQ(screen.completed, 2);
    EXPECT_EQ(screen.list_count, 10);
  });
  EXPECT_EQ(WordFolderNames(), std::set<std::string>{"Animals.xwf"});

  const Stored stored = Parse(ReadHostFile(ScoresPath()));
  ASSERT_EQ(stored.word_count, 12);
  auto at = [&edited](const std::string& word) {
    return int32_t(std::find(edited.begin(), edited.end(), word) - edited.begin());
  };
  EXPECT_EQ(stored.records[size_t(at("gato"))], (std::array<int, 5>{1, 1, 1, 1, 1}));
  EXPECT_EQ(stored.records[size_t(at("perro"))], (std::array<int, 5>{1, 1, 1, 1, 1}));
  EXPECT_EQ(stored.records[size_t(at("vaca"))], (std::array<int, 5>{0, 2, 1, 0, 0}));
  EXPECT_EQ(stored.records[size_t(at("caballo"))], (std::array<int, 5>{0, 0, 0, 0, 1}));
  EXPECT_EQ(stored.records[size_t(at("pez"))], (std::array<int, 5>{0, 0, 0, 0, 0}));
  EXPECT_EQ(stored.completed, 2);
  // The list in its order less oveja and burro, then topped up with the first word neither
  // complete nor listed: pez (new words wait like unseen ones, and pez comes first).
  const std::vector<int32_t> expected = {at("vaca"), at("caballo"), at("cerdo"), at("gallina"),
                                         at("pato"), at("conejo"),  at("ratón"), at("cabra"),
                                         at("pez"),  at("lobo")};
  EXPECT_EQ(stored.list, expected);
}

TEST_F(NewVersionTest, TheOpenWordFileReplacedWhileShownIsReadAgainFromItsNewVersion) {
  const std::string list = outside_.Make("Animals.csv");
  ASSERT_TRUE(WriteHostFile(list, CsvOf(kEarlier)));
  BringIn({list}, [](Driver&) {});
  ASSERT_TRUE(WriteHostFile(ScoresPath(), Bytes(EarlierProgress())));
  std::vector<std::string> reversed(kEarlier.rbegin(), kEarlier.rend());
  const std::string again = outside_.Make("again/Animals.csv");
  ASSERT_TRUE(WriteHostFile(again, CsvOf(reversed)));
  BringIn({}, [&](Driver& driver) {
    EXPECT_TRUE(LookAtMainScreen(driver).open) << "Animals is open";
    driver.Call([&] { pf::ImportInBackground({again}); });
    for (int i = 0; i < 1000 && driver.Windows(pf::kNoticeBoxClass).empty(); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(Notice(driver), "Animals: the same words; progress kept");
    driver.Key(pf::kKeyReturn);
    // The words in memory are the new version's: the first listed word is now at 9.
    int32_t first_listed = -1;
    std::u16string first_word;
    driver.Call([&] {
      first_listed = GetLearningList()[0];
      first_word = ReadWord(first_listed, 0, nullptr)->Word;
    });
    EXPECT_EQ(first_listed, 9);
    EXPECT_EQ(Utf8(first_word), "vaca");
    EXPECT_EQ(LookAtMainScreen(driver).completed, 2);
  });
  const Stored stored = Parse(ReadHostFile(ScoresPath()));
  ASSERT_EQ(stored.word_count, 12);
  EXPECT_EQ(stored.records[11], (std::array<int, 5>{1, 1, 1, 1, 1})) << "gato, now last";
  EXPECT_EQ(stored.list.front(), 9);
}

TEST_F(NewVersionTest, AListOfTheNameSharingNoWordIsAnotherListAndGetsANameOfItsOwn) {
  const std::string list = outside_.Make("Animals.csv");
  ASSERT_TRUE(WriteHostFile(list, CsvOf(kEarlier)));
  BringIn({list}, [](Driver&) {});
  ASSERT_TRUE(WriteHostFile(ScoresPath(), Bytes(EarlierProgress())));
  const std::string other = outside_.Make("course/Animals.csv");
  ASSERT_TRUE(WriteHostFile(other, CsvOf({"dog", "cat", "cow"})));
  BringIn({other}, [](Driver& driver) {
    EXPECT_TRUE(driver.Windows(pf::kNoticeBoxClass).empty());
    MainScreen screen = LookAtMainScreen(driver);
    EXPECT_EQ(screen.items, (std::vector<std::string>{"Animals", "Animals (2)"}));
    EXPECT_EQ(screen.total, 3);
  });
  EXPECT_EQ(WordFolderNames(), (std::set<std::string>{"Animals.xwf", "Animals (2).xwf"}));
  EXPECT_EQ(Parse(ReadHostFile(ScoresPath())).records, EarlierProgress().records)
      << "the earlier list's progress is untouched";
}

// A newer build of a listed Word File, given as a .xwf, is its new version too; and a new
// version of the list that took a numbered name replaces that one.
TEST_F(NewVersionTest, ANewerBuildOfAListedWordFileAndOfANumberedOneReplaceThem) {
  MakeWordFile(root(), u"\\My Documents\\VRBS\\Alpha.xwf", 5);  // palabra 0..4
  const std::string newer = outside_.path() + "/build/Alpha.xwf";
  fs::create_directories(outside_.path() + "/build");
  MakeWordFile(outside_.path(), u"\\build\\Alpha.xwf", 7);  // palabra 0..6
  const std::string other = outside_.Make("course/Alpha.csv");
  ASSERT_TRUE(WriteHostFile(other, CsvOf({"uno", "dos"})));
  BringIn({newer, other}, [this](Driver& driver) {
    EXPECT_EQ(Notice(driver), "Alpha: 2 words added; progress kept");
    driver.Key(pf::kKeyReturn);
    MainScreen screen = LookAtMainScreen(driver);
    EXPECT_EQ(screen.items, (std::vector<std::string>{"Alpha", "Alpha (2)"}));
    EXPECT_EQ(screen.selection, 0) << "the first file given";
    EXPECT_EQ(screen.total, 7);
  });
  EXPECT_EQ(ReadHostFile(root() + "/My Documents/VRBS/Alpha.xwf"), ReadHostFile(newer));
  // The course's list, changed, comes again: it is the new version of "Alpha (2)".
  ASSERT_TRUE(WriteHostFile(other, CsvOf({"tres", "dos", "uno"})));
  BringIn({other}, [this](Driver& driver) {
    EXPECT_EQ(Notice(driver), "Alpha (2): 1 word added; progress kept");
    driver.Key(pf::kKeyReturn);
    MainScreen screen = LookAtMainScreen(driver);
    EXPECT_EQ(screen.items, (std::vector<std::string>{"Alpha", "Alpha (2)"}));
    EXPECT_EQ(screen.selection, 1);
    EXPECT_EQ(screen.total, 3);
  });
  EXPECT_EQ(WordFolderNames(), (std::set<std::string>{"Alpha.xwf", "Alpha (2).xwf"}));
}

}  // namespace
}  // namespace app_test
