// Word Files and word lists brought in from outside, through the real program: the files of
// the command line come in after the program's start (no duplicate notice for a new one),
// in turn, the first one given left selected, then one notice for what could not come in;
// a file already in the library is not copied again and the program's own duplicate notice
// says so, while a different file of a taken name that shares no word with it gets another
// (tests/app/new_version_test.cpp: one that does is its new version); a running copy takes the
// files of a later one; files dropped on the window wait for the main screen; and dropping
// a Word File sends it to the desktop's trash.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <set>
#include <thread>

#include "app_fixture.h"
#include "platform/backend/backend.h"
#include "platform/launcher/file_import.h"
#include "platform/shell/file_arrivals.h"
#include "platform/shell/notice_box.h"
#include "resources/verbarium_resources.h"
#include "support/program_hooks_environment.h"

namespace app_test {
namespace {

namespace fs = std::filesystem;

// Runs the real program headless on a temporary device while files from a second temporary folder
// reach it by its start options, by a later copy's command line or by a drop. Each test lays out
// its files first, then hands its steps to RunTaking, which starts TakingFiles as the program. The
// steps read the screen and the notices while the program runs; the folders, the index and the
// staging area are mostly checked after it has ended. The last test goes the other way: it drops a
// listed file and looks for it in a trash folder that Environment points at.
const std::u16string kAlpha = u"\\My Documents\\VRBS\\Alpha.xwf";

// The program as the launcher starts it: files brought in go to its "Add a WordFile".
int TakingFiles() {
  // This has to come before ObservedVerbarium, which returns only when the program ends.
  pf::SetUpFileArrivals(GetVerbariumResources());
  return ObservedVerbarium();
}

class BringingInTest : public AppTest {
 protected:
  // Differs from Run of the base class in its entry point, TakingFiles. The device root and the
  // failure counter are overwritten whatever the caller put there; the other options, such as
  // arriving_files or single_copy, pass through as given.
  pf::headless::ScenarioResult RunTaking(const std::function<void(Driver&)>& steps,
                                         pf::headless::Options options) {
    options.device_root = root();
    options.failure_count = FailuresSoFar;
    pf::headless::ScenarioResult result = pf::headless::RunScenario(options, TakingFiles, steps);
    // Either ending will do: the steps ran to their end, or the program exited on the way.
    EXPECT_TRUE(result.completed || result.program_exited) << result.error;
    EXPECT_EQ(result.failures, 0) << "see the failures reported above by the scenario";
    return result;
  }
  // A Word File of `words` words outside the device.
  std::string OutsideWordFile(const std::string& relative, int words) {
    // MakeWordFile wants a root and a device path, so the outside folder plays the root here:
    // "other/Alpha.xwf" becomes "\other\Alpha.xwf". The returned host path keeps its forward
    // slashes.
    std::string device_path = "\\" + relative;
    for (char& c : device_path)
      if (c == '/') c = '\\';
    MakeWordFile(outside_.path(), pf::Utf8ToUtf16(device_path), words);
    return outside_.path() + "/" + relative;
  }
  // A set, because a directory iterator gives its entries in no particular order. The folder has
  // to exist, or the iterator throws; SetUp creates it.
  std::set<std::string> WordFolderNames() const {
    std::set<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(root() + "/My Documents/VRBS"))
      names.insert(entry.path().filename().string());
    return names;
  }
  // A staging folder that was never created counts as empty too.
  bool StagingIsEmpty() const {
    const std::string staging = root() + "/Program Files/Verbarium/.arriving";
    return !fs::exists(staging) || fs::is_empty(staging);
  }

  TempFolder outside_;
};

// Gives an empty string unless exactly one notice box is open, so comparing its result with a text
// also checks that there is one box and not two.
std::string NoticeText(Driver& driver) {
  std::string text;
  driver.Call([&text] {
    std::vector<pf::Window*> boxes = pf::FindWindowsByClass(pf::kNoticeBoxClass);
    if (boxes.size() == 1) text = Utf8(pf::NoticeBoxText(boxes[0]));
  });
  return text;
}

TEST_F(BringingInTest, FilesComeInInTurnTheFirstOneGivenSelectedThenOneNoticeForTheRest) {
  MakeWordFile(root(), kAlpha, 5);
  const std::string mammals = outside_.Make("lists/Mammals.csv");
  ASSERT_TRUE(WriteHostFile(mammals,
                            "word,alt_word,meaning,fourth_text,sound\n"
                            "gato,el gato,cat,,\nperro,el perro,dog,,\nvaca,la vaca,cow,,\n"));
  const std::string birds = OutsideWordFile("Birds.xwf", 4);
  const std::string stray = outside_.Make("photo.jpg");
  ASSERT_TRUE(WriteHostFile(stray, "\xFF\xD8\xFF\xE0"));
  pf::headless::Options options;
  options.arriving_files = {mammals, birds, stray};
  RunTaking(
      [&](Driver& driver) {
        // Both files are in before the notice, which waits for its answer.
        MainScreen screen = LookAtMainScreen(driver);
        EXPECT_EQ(screen.items, (std::vector<std::string>{"Alpha", "Birds", "Mammals"}));
        EXPECT_EQ(screen.selection, 2) << "the first file given";
        EXPECT_TRUE(screen.open);
        EXPECT_EQ(screen.total, 3);
        EXPECT_TRUE(TakeShown(driver).empty()) << "no duplicate notice for a new file";
        ASSERT_EQ(driver.Windows(pf::kNoticeBoxClass).size(), 1u);
        EXPECT_EQ(
            NoticeText(driver),
            "photo.jpg: not a Word File nor a word list (.xwf, .csv, .kvtml, .txt, .tsv, .apkg)");
        screen_kit::ScreenKit(&driver).Tap(pf::kNoticeButtonClass, u"OK");
        EXPECT_TRUE(driver.Windows(pf::kNoticeBoxClass).empty());
        EXPECT_EQ(LookAtMainScreen(driver).selection, 2);
        driver.Screenshot(ScreenFolder() + "/brought_in.png");
      },
      options);
  EXPECT_EQ(WordFolderNames(), (std::set<std::string>{"Alpha.xwf", "Birds.xwf", "Mammals.xwf"}));
  EXPECT_EQ(ReadIndex(root()).paths,
            (std::vector<std::u16string>{kAlpha, u"\\My Documents\\VRBS\\Birds.xwf",
                                         u"\\My Documents\\VRBS\\Mammals.xwf"}));
  EXPECT_TRUE(StagingIsEmpty()) << "nothing staged is left behind";
}

// Every problem of a batch is in its one notice, up to six of them, then how many more.
TEST_F(BringingInTest, OneNoticeTellsEveryProblemUpToSixThenHowManyMore) {
  MakeWordFile(root(), kAlpha, 5);
  const std::string why =
      ": not a Word File nor a word list (.xwf, .csv, .kvtml, .txt, .tsv, .apkg)";
  struct Case {
    int files;
    std::string heading;
    std::string text;
  };
  const Case cases[] = {
      {2, "Files were not added", "p1.jpg" + why + "\n\np2.jpg" + why},
      {7, "Files were not added",
       "p1.jpg" + why + "\n\np2.jpg" + why + "\n\np3.jpg" + why + "\n\np4.jpg" + why +
           "\n\np5.jpg" + why + "\n\np6.jpg" + why + "\n\n... and 1 more."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.files);
    pf::headless::Options options;
    for (int i = 1; i <= c.files; ++i) {
      options.arriving_files.push_back(outside_.Make("p" + std::to_string(i) + ".jpg"));
      ASSERT_TRUE(WriteHostFile(options.arriving_files.back(), "\xFF\xD8"));
    }
    RunTaking(
        [&](Driver& driver) {
          LookAtMainScreen(driver);
          std::string heading;
          driver.Call([&heading] {
            std::vector<pf::Window*> boxes = pf::FindWindowsByClass(pf::kNoticeBoxClass);
            if (boxes.size() == 1) heading = Utf8(pf::NoticeBoxHeading(boxes[0]));
          });
          EXPECT_EQ(heading, c.heading);
          EXPECT_EQ(NoticeText(driver), c.text);
          screen_kit::ScreenKit(&driver).Tap(pf::kNoticeButtonClass, u"OK");
          EXPECT_TRUE(driver.Windows(pf::kNoticeBoxClass).empty()) << "one notice for all";
        },
        options);
  }
}

TEST_F(BringingInTest, TheSameFileIsNotCopiedTwiceAndAnotherOfATakenNameGetsAFreeOne) {
  MakeWordFile(root(), kAlpha, 5);
  const std::string same = outside_.Make("copy/Alpha.xwf");
  fs::copy_file(root() + "/My Documents/VRBS/Alpha.xwf", same);
  // Another list of the name: no word in common (a new version would replace it).
  const std::string other = outside_.Make("other/Alpha.xwf");
  std::vector<WordFileEntry> others(7);
  for (size_t i = 0; i < others.size(); ++i)
    others[i].word = others[i].meaning = pf::Utf8ToUtf16("otra " + std::to_string(i));
  std::string error;
  ASSERT_TRUE(WriteWordFileToHost(other, others, &error)) << error;
  pf::headless::Options options;
  options.arriving_files = {other, same};  // the same one goes in first, the other one last
  RunTaking(
      [&](Driver& driver) {
        std::vector<Shown> shown = TakeShown(driver);
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].text,
                  "Alpha.xwf\n\nThis Word File has already been loaded. Can't load duplicate "
                  "files");
        driver.Screenshot(ScreenFolder() + "/duplicate.png");
        AnswerBox(driver, Answer::kYes);
        MainScreen screen = LookAtMainScreen(driver);
        EXPECT_EQ(screen.items, (std::vector<std::string>{"Alpha", "Alpha (2)"}));
        EXPECT_EQ(screen.selection, 1);
        EXPECT_EQ(screen.total, 7);
        EXPECT_TRUE(driver.Windows(pf::kNoticeBoxClass).empty()) << "nothing went wrong";
      },
      options);
  EXPECT_EQ(WordFolderNames(), (std::set<std::string>{"Alpha.xwf", "Alpha (2).xwf"}));
  EXPECT_EQ(ReadHostFile(root() + "/My Documents/VRBS/Alpha (2).xwf"), ReadHostFile(other));
  EXPECT_TRUE(StagingIsEmpty());
}

TEST_F(BringingInTest, ARunningCopyTakesTheFilesOfALaterOne) {
  MakeWordFile(root(), kAlpha, 5);
  const std::string beta = OutsideWordFile("Beta.xwf", 6);
  const std::string stray = outside_.Make("notes.odt");
  ASSERT_TRUE(WriteHostFile(stray, "PK"));
  const std::string script = outside_.Make("second.txt");
  const std::string shot = outside_.path() + "/second.png";
  const std::string output = outside_.path() + "/second.out";
  ASSERT_TRUE(WriteHostFile(script, "shot " + shot + "\nexit\n"));
  pf::headless::Options options;
  options.single_copy = true;
  const std::string device_root = root();
  RunTaking(
      [&](Driver& driver) {
        EXPECT_EQ(LookAtMainScreen(driver).items, std::vector<std::string>{"Alpha"});
        const std::string command = std::string(VERBARIUM_BINARY_DIR) + "/verbarium --device '" +
                                    device_root + "' --headless --script '" + script + "' '" +
                                    beta + "' '" + stray + "' > '" + output + "' 2>&1";
        const int status = std::system(command.c_str());
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0);
        // The hand-over comes through this copy's listener: looked for until it is in.
        for (int i = 0; i < 1000 && driver.Windows(pf::kNoticeBoxClass).empty(); ++i) {
          std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        MainScreen screen = LookAtMainScreen(driver);
        EXPECT_EQ(screen.items, (std::vector<std::string>{"Alpha", "Beta"}));
        EXPECT_EQ(screen.selection, 1);
        EXPECT_EQ(screen.total, 6);
        EXPECT_EQ(
            NoticeText(driver),
            "notes.odt: not a Word File nor a word list (.xwf, .csv, .kvtml, .txt, .tsv, .apkg)");
        driver.Key(pf::kKeyReturn);
        EXPECT_TRUE(driver.Windows(pf::kNoticeBoxClass).empty());

        // Nothing but a stray file: only its notice comes.
        const std::string only_stray = std::string(VERBARIUM_BINARY_DIR) + "/verbarium --device '" +
                                       device_root + "' --headless --script '" + script + "' '" +
                                       stray + "' > /dev/null 2>&1";
        ASSERT_EQ(std::system(only_stray.c_str()), 0);
        for (int i = 0; i < 1000 && driver.Windows(pf::kNoticeBoxClass).empty(); ++i) {
          std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        EXPECT_EQ(
            NoticeText(driver),
            "notes.odt: not a Word File nor a word list (.xwf, .csv, .kvtml, .txt, .tsv, .apkg)");
        driver.Key(pf::kKeyEscape);
        EXPECT_EQ(LookAtMainScreen(driver).items, (std::vector<std::string>{"Alpha", "Beta"}));
      },
      options);
  EXPECT_EQ(ReadHostFile(output), "verbarium: " + stray +
                                      ": not a Word File nor a word list (.xwf, .csv, .kvtml, "
                                      ".txt, .tsv, .apkg)\n")
      << "the later copy's own terminal names it";
  EXPECT_FALSE(fs::exists(shot)) << "the later copy ended before any step";
  EXPECT_EQ(WordFolderNames(), (std::set<std::string>{"Alpha.xwf", "Beta.xwf"}));
  EXPECT_TRUE(StagingIsEmpty());
}

// A drop on the window goes the same way as the command line, staged on a worker thread;
// while a window over the main screen greys "Add a WordFile" the files wait for it.
TEST_F(BringingInTest, DroppedFilesComeInTheSameWayOnceTheMainScreenIsBack) {
  MakeWordFile(root(), kAlpha, 5);
  const std::string delta = outside_.Make("Delta.csv");
  ASSERT_TRUE(WriteHostFile(delta, "word,alt_word,meaning,fourth_text,sound\nuno,,one,,\n"));
  const std::string gamma = OutsideWordFile("Gamma.xwf", 3);
  RunTaking(
      [&](Driver& driver) {
        PostCommand(driver, kCommandAbout);
        ASSERT_FALSE(MenuCommandEnabled(driver, kCommandAddWordFile));
        driver.Call([&] { pf::BringInFiles({delta, gamma}); });
        bool offered = false;
        for (int i = 0; i < 1000 && !offered; ++i) {
          driver.Call([&offered] { offered = pf::HasQueuedFiles(); });
          if (!offered) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        ASSERT_TRUE(offered) << "staged and offered";
        EXPECT_EQ(LookAtMainScreen(driver).items, std::vector<std::string>{"Alpha"}) << "waiting";
        EXPECT_EQ(WordFolderNames(), std::set<std::string>{"Alpha.xwf"}) << "not even placed yet";
        screen_kit::ScreenKit(&driver).Tap(kPushButtonClass, u"Close");
        MainScreen screen = LookAtMainScreen(driver);
        EXPECT_EQ(screen.items, (std::vector<std::string>{"Alpha", "Gamma", "Delta"}));
        EXPECT_EQ(screen.selection, 2);
        EXPECT_TRUE(TakeShown(driver).empty());
        EXPECT_TRUE(driver.Windows(pf::kNoticeBoxClass).empty());
      },
      {});
  EXPECT_EQ(WordFolderNames(), (std::set<std::string>{"Alpha.xwf", "Delta.xwf", "Gamma.xwf"}));
  EXPECT_TRUE(StagingIsEmpty());
}

// Files that follow by themselves in the background (the page's demo Word Files after a
// first visit's first frame) are listed in the order given, the open Word File and the
// selection left as they are, with no notice for one already listed; into an empty library
// the first of them is opened, as a start opens the first listed Word File.
TEST_F(BringingInTest, FilesThatFollowInTheBackgroundAreListedTheOpenWordFileKept) {
  struct Case {
    bool alpha_first;  // Alpha (5 words) in the library and open before they come
    std::vector<std::string> items;
    int selection, total;
  };
  const Case cases[] = {
      {true, {"Alpha", "Gamma", "Delta"}, 0, 5},
      {false, {"Gamma", "Delta"}, 0, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.alpha_first ? "Alpha open" : "an empty library");
    fs::remove_all(root() + "/My Documents");
    fs::remove(root() + "/Program Files/Verbarium/wfi.vrb");
    fs::create_directories(root() + "/My Documents/VRBS");  // else the demo is installed
    std::vector<std::string> given = {OutsideWordFile("Gamma.xwf", 3),
                                      OutsideWordFile("Delta.xwf", 4)};
    if (c.alpha_first) {
      MakeWordFile(root(), kAlpha, 5);
      given.push_back(root() + "/My Documents/VRBS/Alpha.xwf");  // the same bytes: listed
    }
    RunTaking(
        [&](Driver& driver) {
          ASSERT_EQ(LookAtMainScreen(driver).open, c.alpha_first);
          driver.Call([&] { pf::BringInFiles(given, pf::BringIn::kList); });
          MainScreen screen;
          for (int i = 0; i < 1000 && screen.items.size() != c.items.size(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            screen = LookAtMainScreen(driver);
          }
          EXPECT_EQ(screen.items, c.items);
          EXPECT_EQ(screen.selection, c.selection);
          EXPECT_TRUE(screen.open);
          EXPECT_EQ(screen.total, c.total) << "the Word File open before, or the first given";
          EXPECT_EQ(screen.buttons[0], 1);
          EXPECT_TRUE(TakeShown(driver).empty()) << "no duplicate notice";
          EXPECT_TRUE(driver.Windows(pf::kNoticeBoxClass).empty());
        },
        {});
    EXPECT_TRUE(StagingIsEmpty());
  }
}

// The environment of a test, put back as it was.
class Environment {
 public:
  // The old value is copied into a string before setenv, which may invalidate the pointer getenv
  // gave. A variable that was not set is kept as nullopt, so that it can be unset again rather
  // than left empty.
  void Set(const char* name, const std::string& value) {
    const char* old = std::getenv(name);
    saved_.push_back({name, old != nullptr ? std::optional<std::string>(old) : std::nullopt});
    setenv(name, value.c_str(), 1);
  }
  ~Environment() {
    // Backwards, so that a name set twice ends at its oldest value: going from a to b to c saves
    // a, then b, and restoring b first leaves a.
    for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
      if (it->second)
        setenv(it->first.c_str(), it->second->c_str(), 1);
      else
        unsetenv(it->first.c_str());
    }
  }

 private:
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

// Where no trash can take the file (here a device outside the home), the learner is asked
// once more before it is deleted for good; No keeps the file (the entry goes either way).
TEST_F(BringingInTest, DroppingAWordFileOfADeviceInTheHomeSendsItToTheTrash) {
  struct Case {
    const char* what;
    bool in_home;
    Answer for_good;  // the answer to the second question, where it comes
    bool deleted;
  };
  const Case cases[] = {
      {"in the home", true, Answer::kYes, true},
      {"outside the home, deleted for good", false, Answer::kYes, true},
      {"outside the home, kept", false, Answer::kNo, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MakeWordFile(root(), kAlpha, 5);
    const std::string bytes = ReadHostFile(root() + "/My Documents/VRBS/Alpha.xwf");
    TempFolder data_home, elsewhere;
    Environment environment;
    environment.Set("HOME", c.in_home ? root() : elsewhere.path());
    environment.Set("XDG_DATA_HOME", data_home.path());
    pf::headless::Options options;
    options.trash_documents = true;
    const bool in_home = c.in_home;
    const Answer for_good = c.for_good;
    RunTaking(
        [in_home, for_good](Driver& driver) {
          PostCommand(driver, kCommandDropWordFile);
          ASSERT_EQ(TakeShown(driver).size(), 1u) << "the question, as it stands";
          AnswerBox(driver, Answer::kYes);
          if (!in_home) {
            const std::vector<Shown> second = TakeShown(driver);
            ASSERT_EQ(second.size(), 1u);
            EXPECT_EQ(second[0].text,
                      "This Word File cannot be moved to the trash.\n\nDelete it for good?");
            AnswerBox(driver, for_good);
          }
          EXPECT_TRUE(TakeShown(driver).empty());
          EXPECT_TRUE(LookAtMainScreen(driver).items.empty());
        },
        options);
    EXPECT_EQ(fs::exists(root() + "/My Documents/VRBS/Alpha.xwf"), !c.deleted);
    const std::string trashed = data_home.path() + "/Trash/files/Alpha.xwf";
    const std::string info = data_home.path() + "/Trash/info/Alpha.xwf.trashinfo";
    EXPECT_EQ(fs::exists(trashed), c.in_home);
    EXPECT_EQ(fs::exists(info), c.in_home);
    if (c.in_home) {
      EXPECT_EQ(ReadHostFile(trashed), bytes) << "whole, to be restored";
      EXPECT_EQ(
          ReadHostFile(info).rfind(
              "[Trash Info]\nPath=" + root() + "/My%20Documents/VRBS/Alpha.xwf\nDeletionDate=", 0),
          0u);
    }
  }
}

// A shared deck package comes in as a Word File per deck (named after it), the way a word
// list does, through xwf; a damaged one is named in the notice with xwf's reason.
TEST_F(BringingInTest, ADeckPackageGivesAWordFilePerDeck) {
  const std::string script = std::string(VERBARIUM_TEST_DATA) + "/../xwf/make_decks.py";
  ASSERT_EQ(std::system(("python3 '" + script + "' '" + outside_.path() + "'").c_str()), 0);
  pf::headless::Options options;
  options.arriving_files = {outside_.path() + "/two_decks.apkg",
                            outside_.path() + "/newer_version.apkg"};
  RunTaking(
      [&](Driver& driver) {
        MainScreen screen = LookAtMainScreen(driver);
        EXPECT_EQ(screen.items, (std::vector<std::string>{"Spanish::Animals", "Spanish"}));
        EXPECT_EQ(screen.selection, 1) << "the first deck, as the first file given";
        ASSERT_EQ(driver.Windows(pf::kNoticeBoxClass).size(), 1u);
        EXPECT_EQ(NoticeText(driver),
                  "newer_version.apkg: made by a newer version of the deck program (package "
                  "version 4); xwf reads versions 1 to 3");
        screen_kit::ScreenKit(&driver).Tap(pf::kNoticeButtonClass, u"OK");
      },
      options);
  EXPECT_EQ(WordFolderNames(), (std::set<std::string>{"Spanish.xwf", "Spanish::Animals.xwf"}));
  EXPECT_TRUE(StagingIsEmpty()) << "nothing staged is left behind";
}

}  // namespace
}  // namespace app_test
