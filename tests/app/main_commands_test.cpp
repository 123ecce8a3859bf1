// The main screen's commands on the real program: the menu state table, adding through the
// open-file dialog (duplicates, the same name elsewhere, "Find"), dropping with the delete
// question, dropping the last Word File, resetting the scores, Exit, Help, a listed Word
// File that has gone, and the drop-down closing before a command.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "app_fixture.h"
#include "platform/shell/shell_open.h"
#include "tool_windows.h"
#include "worddata/scores.h"

namespace app_test {
namespace {

// Drives the running program through its menu commands, buttons and Word File list, and checks
// what the main screen then shows. Files are laid out under root() before Run, because the program
// picks up its library and scores from disk as it starts; several tests look at the disk again
// once Run has returned. Inside a run, PostCommand or a tap acts, TakeShown collects the messages
// shown so far, AnswerBox closes a box and LookAtMainScreen takes a fresh snapshot. A snapshot
// does not follow later changes, so it has to be taken again after each action.
const std::u16string kAlpha = u"\\My Documents\\VRBS\\Alpha.xwf";
const std::u16string kBeta = u"\\My Documents\\VRBS\\Beta.xwf";
const std::u16string kGamma = u"\\Storage\\Gamma.xwf";
const std::u16string kLessonsAlpha = u"\\My Documents\\Lessons\\Alpha.xwf";

using CommandsTest = AppTest;

// Taps the Word File list open and then its row.
void ChooseInWordFileList(Driver& driver, int row) {
  screen_kit::ScreenKit(&driver).Tap(kDropDownBoxClass, u"");
  // The row height is measured with the list's text in the program's own font code rather than
  // written as a number, so the tap still lands on the right row if the font's height differs. The
  // lambda fills this variable by reference, and the tap below relies on that having happened.
  int line_height = 0;
  driver.Call([&line_height] {
    pf::Canvas* dc = pf::CreateMemoryCanvas(1, 1);
    pf::Font* font = pf::CreateFont(u"Arial", 12, pf::kWeightNormal);
    pf::SelectFont(dc, font);
    line_height = pf::MeasureText(dc, u"Tej").height;
    // The font is taken off the canvas before it is deleted, so the canvas never holds a deleted
    // font.
    pf::SelectFont(dc, nullptr);
    pf::DeleteFont(font);
    pf::DeleteCanvas(dc);
  });
  // A failed ASSERT here leaves only this helper, not the test that called it, so the caller's
  // later checks still run and may fail as a consequence.
  ASSERT_EQ(driver.Windows(kDropDownPopupClass).size(), 1u) << "the list is open";
  const int rows_top = kClientTop + 20 + 19 - 1 + 1;  // the popup hangs over the box's edge
  // Aims at the middle of the row, away from its borders. With a line height of 14, row 1 is
  // tapped at rows_top + 14 + 7, which is 21 below the top of the list. Nothing scrolls, so the
  // row has to be visible as soon as the list opens.
  driver.Tap(60, rows_top + row * line_height + line_height / 2);
  EXPECT_TRUE(driver.Windows(kDropDownPopupClass).empty()) << "a choice closes the list";
}

// ---- the menu state ----

TEST_F(CommandsTest, EachMenuStateGreysExactlyItsItems) {
  // A Word File in \My Documents\VRBS is listed without any index being written, which is why this
  // run starts in the idle state.
  MakeWordFile(root(), kAlpha, 5);
  Run([](Driver& driver) {
    EXPECT_EQ(LookAtMainScreen(driver).menu_state, kMenuStateIdle);
    // The last step goes from 4 back to 1, so state 1 is checked both when coming up from 0 and
    // when coming down from the highest state.
    for (int state : {0, 1, 2, 3, 4, 1}) {
      driver.Call([state] { SetMenuState(state); });
      ExpectMenuShowsState(driver, state);
    }
    driver.Call([] {
      RestoreMenuState();
      EXPECT_EQ(GetMenuState(), kMenuStateIdle);
    });
  });
}

// ---- adding ----

// "Add a WordFile" and "Find" both open the new Word File; the first one in an empty library
// sets menu state 1 either way, and a later one through "Find" leaves the state alone.
TEST_F(CommandsTest, AddingOpensTheNewWordFileAndTheFirstOneSetsMenuStateOne) {
  // The file lies outside \My Documents\VRBS and no index names it, so the program starts with an
  // empty library although the file exists.
  MakeWordFile(root(), kLessonsAlpha, 8);
  for (bool with_menu : {true, false}) {
    SCOPED_TRACE(with_menu ? "Add a WordFile" : "Find");
    // The first round leaves an index that lists Alpha. Removing it lets the second round start
    // empty again; in a round where there is no such file, remove just returns false.
    std::filesystem::remove(ProgramHostPath("wfi.vrb"));
    Run([with_menu](Driver& driver) {
      ASSERT_EQ(LookAtMainScreen(driver).menu_state, kMenuStateNoWordFile);
      EXPECT_FALSE(MenuCommandEnabled(driver, kCommandLearningListManager));
      if (with_menu) {
        PostCommand(driver, kCommandAddWordFile);
      } else {
        screen_kit::ScreenKit(&driver).Tap(kPushButtonClass, u"Find");
      }
      ChooseInOpenDialog(driver, kLessonsAlpha);
      MainScreen screen = LookAtMainScreen(driver);
      EXPECT_EQ(screen.items, std::vector<std::string>{"Alpha"});
      EXPECT_EQ(screen.selection, 0);
      EXPECT_TRUE(screen.open);
      EXPECT_EQ(screen.total, 8);
      // The Learning List takes up to 10 words. This file has 8, so all of them are on the list,
      // while the 25-word files in the other tests show 10.
      EXPECT_EQ(screen.list_count, 8);
      EXPECT_EQ(screen.buttons, (std::array<int, 5>{1, 1, 1, 1, 1}));
      EXPECT_TRUE(ToDoShows(driver, {u"8 to do", u"8 to do", u"8 to do", u"8 to do"}));
      EXPECT_EQ(screen.menu_state, kMenuStateIdle);
      for (int command : {kCommandReviewAllWords, kCommandLearningListManager, kCommandDropWordFile,
                          kCommandResetScores, kCommandHelp}) {
        EXPECT_TRUE(MenuCommandEnabled(driver, command)) << command;
      }
      EXPECT_TRUE(TakeShown(driver).empty());
    });
    EXPECT_EQ(ReadIndex(root()).paths, std::vector<std::u16string>{kLessonsAlpha});
  }
  // The index is not removed this time, so the next run starts with Alpha listed and Gamma is not
  // the first Word File.
  const std::u16string lessons_gamma = u"\\My Documents\\Lessons\\Gamma.xwf";
  MakeWordFile(root(), lessons_gamma, 4);
  Run([&lessons_gamma](Driver& driver) {
    driver.Call([] { SetMenuState(kMenuStateAbout); });  // whatever it is, it stays
    screen_kit::ScreenKit(&driver).Tap(kPushButtonClass, u"Find");
    ChooseInOpenDialog(driver, lessons_gamma);
    MainScreen screen = LookAtMainScreen(driver);
    EXPECT_EQ(screen.items, (std::vector<std::string>{"Alpha", "Gamma"}));
    EXPECT_EQ(screen.menu_state, kMenuStateAbout);
  });
}

// Alpha in the VRBS folder is listed from the start, so adding it is already the second time. The
// duplicate check goes by the full path, but the score file goes by the bare name: both Alphas use
// data/Alpha.sf. Both have 25 words here, so the stored scores fit either one.
TEST_F(CommandsTest, TheSamePathTwiceIsRefusedTheSameNameElsewhereIsAddedAndSharesItsScores) {
  MakeWordFile(root(), kAlpha, 25);
  MakeWordFile(root(), kLessonsAlpha, 25);
  ASSERT_TRUE(WriteHostFile(ProgramHostPath("data/Alpha.sf"), ScoreFileOfTwentyFive()));
  Run([](Driver& driver) {
    PostCommand(driver, kCommandAddWordFile);
    ChooseInOpenDialog(driver, kAlpha);
    std::vector<Shown> shown = TakeShown(driver);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text,
              "Alpha.xwf\n\nThis Word File has already been loaded. Can't load duplicate files");
    EXPECT_EQ(shown[0].style, 1);
    // Taking the message text does not close the box; it stays open until AnswerBox.
    EXPECT_EQ(OpenBoxes(driver), 1);
    AnswerBox(driver, Answer::kYes);  // " OK "
    EXPECT_EQ(OpenBoxes(driver), 0);
    EXPECT_EQ(LookAtMainScreen(driver).items, std::vector<std::string>{"Alpha"});

    PostCommand(driver, kCommandAddWordFile);
    ChooseInOpenDialog(driver, kLessonsAlpha);
    MainScreen screen = LookAtMainScreen(driver);
    EXPECT_EQ(screen.items, (std::vector<std::string>{"Alpha", "Alpha"}));
    EXPECT_EQ(screen.selection, 1);
    // The stored scores have 3 completed words, a count that a Word File without scores would not
    // show.
    EXPECT_EQ(screen.completed, 3) << "the other folder's Alpha reads Alpha's scores";
    EXPECT_EQ(screen.list_count, 10);
    EXPECT_TRUE(TakeShown(driver).empty());
  });
  EXPECT_EQ(ReadIndex(root()).paths, (std::vector<std::u16string>{kAlpha, kLessonsAlpha}));
  EXPECT_EQ(ReadHostFile(ProgramHostPath("data/Alpha.sf")), ScoreFileOfTwentyFive());
}

// ---- dropping ----

TEST_F(CommandsTest, DroppingAWordFileOfTheFolderAsksAndDeletesItOnlyOnYes) {
  for (Answer answer : {Answer::kYes, Answer::kNo, Answer::kCloseBox}) {
    SCOPED_TRACE(int(answer));
    // Each round rebuilds the files and the index, because the round before dropped Alpha from the
    // index and, on Yes, deleted its file.
    MakeWordFile(root(), kAlpha, 5);
    MakeWordFile(root(), kGamma, 7);
    WriteIndex(root(), {kAlpha, kGamma});
    Run([answer](Driver& driver) {
      // The sounds are counted before the command so that only those made after it are compared.
      const size_t sounds_before = driver.Sounds().size();
      PostCommand(driver, kCommandDropWordFile);
      EXPECT_EQ(InterfaceSounds(driver, sounds_before), std::vector<int>{0}) << "the question";
      std::vector<Shown> shown = TakeShown(driver);
      ASSERT_EQ(shown.size(), 1u);
      EXPECT_EQ(shown[0].text,
                "To permanently drop a Word File it needs to be deleted from the\n\n "
                "/My Documents/VRBS\n\nfolder.\n\nWould you like to do this?");
      EXPECT_EQ(shown[0].style, 2);
      AnswerBox(driver, answer);
      MainScreen screen = LookAtMainScreen(driver);
      // Alpha leaves the list whatever the answer is. The answer decides only whether its file is
      // deleted, which is checked on disk after the run.
      EXPECT_EQ(screen.items, std::vector<std::string>{"Gamma"});
      EXPECT_EQ(screen.selection, 0);
      EXPECT_EQ(screen.total, 7) << "the next Word File is open";
      EXPECT_EQ(screen.menu_state, kMenuStateIdle);
    });
    EXPECT_EQ(std::filesystem::exists(root() + "/My Documents/VRBS/Alpha.xwf"),
              answer != Answer::kYes);
    EXPECT_EQ(ReadIndex(root()).paths, std::vector<std::u16string>{kGamma});
  }
}

// Gamma lies in \Storage, so it is dropped without the delete question and its file stays. With
// the list empty, the screen falls back to selection -1, total -1, dashes for the counts and
// disabled buttons, and the menu offers adding but not dropping.
TEST_F(CommandsTest, DroppingTheLastWordFileLeavesAnEmptyScreenAndMenuStateZero) {
  MakeWordFile(root(), kGamma, 7);
  WriteIndex(root(), {kGamma});
  Run([](Driver& driver) {
    EXPECT_TRUE(ToDoShows(driver, {u"7 to do", u"7 to do", u"7 to do", u"7 to do"}));
    PostCommand(driver, kCommandDropWordFile);
    EXPECT_TRUE(TakeShown(driver).empty()) << "no question outside the Word File folder";
    MainScreen screen = LookAtMainScreen(driver);
    EXPECT_TRUE(screen.items.empty());
    EXPECT_EQ(screen.selection, -1);
    EXPECT_EQ(screen.total, -1);
    EXPECT_EQ(screen.buttons, (std::array<int, 5>{0, 0, 0, 0, 0}));
    EXPECT_EQ(screen.menu_state, kMenuStateNoWordFile);
    EXPECT_TRUE(ToDoShows(driver, {u"- to do", u"- to do", u"- to do", u"- to do"}));
    EXPECT_FALSE(MenuCommandEnabled(driver, kCommandDropWordFile));
    EXPECT_TRUE(MenuCommandEnabled(driver, kCommandAddWordFile));
    EXPECT_TRUE(driver.Screenshot(ScreenFolder() + "/main_after_last_drop.png"));
    // A second drop finds nothing to drop.
    PostCommand(driver, kCommandDropWordFile);
    EXPECT_EQ(LookAtMainScreen(driver).menu_state, kMenuStateNoWordFile);
  });
  EXPECT_TRUE(std::filesystem::exists(root() + "/Storage/Gamma.xwf"));
  EXPECT_EQ(ReadIndex(root()).size, 4u);
}

// ---- scores ----

TEST_F(CommandsTest, ResettingTheScoresAsksAndResetsOnlyOnYes) {
  for (Answer answer : {Answer::kYes, Answer::kNo, Answer::kCloseBox}) {
    SCOPED_TRACE(int(answer));
    // The Yes round overwrites the scores, so the file is written anew for each answer.
    MakeWordFile(root(), kAlpha, 25);
    ASSERT_TRUE(WriteHostFile(ProgramHostPath("data/Alpha.sf"), ScoreFileOfTwentyFive()));
    Run([answer](Driver& driver) {
      EXPECT_EQ(LookAtMainScreen(driver).completed, 3);
      EXPECT_TRUE(ToDoShows(driver, {u"10 to do", u"10 to do", u"10 to do", u"10 to do"}));
      PostCommand(driver, kCommandResetScores);
      std::vector<Shown> shown = TakeShown(driver);
      ASSERT_EQ(shown.size(), 1u);
      EXPECT_EQ(shown[0].text,
                "Are you sure you would like to reset the learning list and set all word scores "
                "to zero?");
      EXPECT_EQ(shown[0].style, 2);
      AnswerBox(driver, answer);
      MainScreen screen = LookAtMainScreen(driver);
      EXPECT_EQ(screen.list_count, 10);
      EXPECT_EQ(screen.total, 25);
      // The Learning List holds 10 words and the total is 25 whatever the answer, so the completed
      // count is the figure on the screen that tells a reset from a refusal.
      EXPECT_EQ(screen.completed, answer == Answer::kYes ? 0 : 3);
    });
    const std::string stored = ReadHostFile(ProgramHostPath("data/Alpha.sf"));
    if (answer == Answer::kYes) {
      // The size is 4 + 400 + 8 + 40 = 452 bytes. The 25 scores of 16 bytes fill offsets 4 to 403,
      // the length of the Learning List is read at 408, and its entries start at 412, ten of 4
      // bytes each. The checks below read one byte of a number, which works because the values are
      // small and the low byte comes first.
      ASSERT_EQ(stored.size(), 4u + 25u * 16u + 8u + 40u);
      EXPECT_EQ(stored.substr(4, 25 * 16), std::string(25 * 16, '\0')) << "every score zero";
      EXPECT_EQ(stored[4 + 25 * 16 + 4], 10) << "a new Learning List of 10";
      EXPECT_EQ(stored[4 + 25 * 16 + 8], 0) << "starting at word 0";
    } else {
      EXPECT_EQ(stored, ScoreFileOfTwentyFive());
    }
  }
}

// Both files are deleted while the program runs, so finding them afterwards proves that Exit wrote
// them. The scores are written even though nothing changed them, and they come back byte for byte
// the same.
TEST_F(CommandsTest, ExitSavesTheOptionsAndTheScoresAndEndsWithZeroAtOnce) {
  MakeWordFile(root(), kAlpha, 25);
  ASSERT_TRUE(WriteHostFile(ProgramHostPath("data/Alpha.sf"), ScoreFileOfTwentyFive()));
  const std::string options_path = ProgramHostPath("dvrb.opt");
  const std::string scores_path = ProgramHostPath("data/Alpha.sf");
  pf::headless::ScenarioResult result = Run([&](Driver& driver) {
    ASSERT_TRUE(std::filesystem::remove(options_path));
    ASSERT_TRUE(std::filesystem::remove(scores_path));
    PostCommand(driver, kCommandExit);
    // Checked straight after the command, with no box answered in between: Exit asks nothing.
    EXPECT_TRUE(driver.ProgramEnded());
  });
  EXPECT_TRUE(result.program_exited);
  EXPECT_EQ(result.exit_code, 0);
  const std::string options = ReadHostFile(options_path);
  ASSERT_EQ(options.size(), 24u);
  EXPECT_EQ(options[0], 1) << "HasStarted";
  EXPECT_EQ(ReadHostFile(scores_path), ScoreFileOfTwentyFive());
}

TEST_F(CommandsTest, HelpOpensTheHelpPageWithTheShellAndGoesOn) {
  MakeWordFile(root(), kAlpha, 5);
  const std::string log = root() + "/browser.log";
  const std::string script = root() + "/browser.sh";
  // The script takes the browser's place and appends its first argument to the log, one line per
  // call. Comparing the whole log at the end therefore also shows that it was called just once.
  ASSERT_TRUE(WriteHostFile(script, "#!/bin/sh\necho \"$1\" >> '" + log + "'\n"));
  // Without the execute permission the script could not be started as a command.
  ASSERT_EQ(chmod(script.c_str(), 0755), 0);
  Run([&](Driver& driver) {
    driver.Call([&script] { pf::SetBrowserCommand(script); });
    PostCommand(driver, kCommandHelp);
    EXPECT_EQ(LookAtMainScreen(driver).menu_state, kMenuStateIdle);
    // The script runs on its own while the program goes on, so the log may appear late. The loop
    // stops at the first content and gives up after 200 waits of 10 ms, about 2 seconds.
    for (int i = 0; i < 200 && ReadHostFile(log).empty(); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  });
  EXPECT_EQ(ReadHostFile(log), ProgramHostPath("help/help.htm") + "\n");
}

// ---- a listed Word File that has gone ----

TEST_F(CommandsTest, AListedWordFileThatHasGoneShowsNothingAndStartsNothing) {
  MakeWordFile(root(), kAlpha, 25);
  MakeWordFile(root(), kBeta, 6);
  ASSERT_TRUE(WriteHostFile(ProgramHostPath("data/Alpha.sf"), ScoreFileOfTwentyFive()));
  const std::string beta = root() + "/My Documents/VRBS/Beta.xwf";
  Run([&](Driver& driver) {
    EXPECT_EQ(LookAtMainScreen(driver).completed, 3);
    // Beta is removed only after the program has started, so that it is already listed as row 1
    // when its file goes.
    ASSERT_TRUE(std::filesystem::remove(beta));
    ChooseInWordFileList(driver, 1);
    MainScreen screen = LookAtMainScreen(driver);
    // The choice itself stands: the list stays on Beta although no Word File is open.
    EXPECT_EQ(screen.selection, 1);
    EXPECT_FALSE(screen.open);
    EXPECT_EQ(screen.total, -1) << "not Alpha's figures";
    EXPECT_EQ(screen.buttons, (std::array<int, 5>{0, 0, 0, 0, 0}));
    EXPECT_TRUE(ToDoShows(driver, {u"- to do", u"- to do", u"- to do", u"- to do"}));
    EXPECT_EQ(screen.menu_state, kMenuStateIdle) << "it can still be dropped";
    // Nothing to reset and nothing to review on it.
    for (int command : {kCommandResetScores, kCommandReviewLearningList, kCommandReviewAllWords,
                        kCommandLearningListManager}) {
      // The menu does not hold these commands back, since the state is still idle, so each has to
      // notice by itself that no Word File is open.
      PostCommand(driver, command);
      EXPECT_EQ(OpenBoxes(driver), 0) << command;
      EXPECT_EQ(LookAtMainScreen(driver).menu_state, kMenuStateIdle) << command;
    }
    EXPECT_TRUE(TakeShown(driver).empty());
    EXPECT_TRUE(driver.Screenshot(ScreenFolder() + "/main_word_file_gone.png"));

    // Back on Alpha, its own figures and scores show again.
    ChooseInWordFileList(driver, 0);
    screen = LookAtMainScreen(driver);
    EXPECT_TRUE(screen.open);
    EXPECT_EQ(screen.completed, 3);
    EXPECT_EQ(screen.buttons, (std::array<int, 5>{1, 1, 1, 1, 1}));
  });
  // Moving to the missing file and back leaves Alpha's scores untouched, and no backup is made in
  // Beta's name.
  EXPECT_EQ(ReadHostFile(ProgramHostPath("data/Alpha.sf")), ScoreFileOfTwentyFive());
  EXPECT_FALSE(std::filesystem::exists(ProgramHostPath("data/Beta.sf.bak")));
}

// ---- two Word Files of one name ----

// A 25-word and an 8-word "Alpha" share the score file: choosing one sets the other's
// progress aside under its word count and brings its own back, however often. When the
// other's progress cannot be set aside, the chosen Word File stays closed.
TEST_F(CommandsTest, SwitchingBetweenWordFilesOfOneNameKeepsEachOnesProgress) {
  MakeWordFile(root(), kAlpha, 25);
  MakeWordFile(root(), kLessonsAlpha, 8);
  // The Alpha in Lessons is listed only because the index names it. The index order also fixes the
  // rows: 0 is the 25-word file, 1 the 8-word one.
  WriteIndex(root(), {kAlpha, kLessonsAlpha});
  ASSERT_TRUE(WriteHostFile(ProgramHostPath("data/Alpha.sf"), ScoreFileOfTwentyFive()));
  Run([this](Driver& driver) {
    EXPECT_EQ(LookAtMainScreen(driver).completed, 3);
    // In each round one more word of each is dropped as completed.
    for (int round = 0; round < 2; ++round) {
      // Round 0 finds 0 completed words in the 8-word file and 3 in the 25-word file, and drops
      // one more from each. Round 1 must then find 1 and 4. A lost or mixed-up score file would
      // show as a wrong count in the second round.
      SCOPED_TRACE(round);
      ChooseInWordFileList(driver, 1);
      MainScreen screen = LookAtMainScreen(driver);
      EXPECT_TRUE(screen.open);
      EXPECT_EQ(screen.total, 8);
      EXPECT_EQ(screen.completed, round);
      driver.Call([round] { DropFromLearningList(round); });
      // The backup carries the word count of the file just left, 25 here and 8 on the way back.
      EXPECT_TRUE(std::filesystem::exists(ProgramHostPath("data/Alpha.sf.25.bak")));

      ChooseInWordFileList(driver, 0);
      screen = LookAtMainScreen(driver);
      EXPECT_EQ(screen.total, 25);
      EXPECT_EQ(screen.completed, 3 + round);
      driver.Call([round] { DropFromLearningList(3 + round); });
      EXPECT_TRUE(std::filesystem::exists(ProgramHostPath("data/Alpha.sf.8.bak")));
    }

    // The place the 25-word progress would go is taken: the 8-word Alpha does not open.
    const std::string taken = ProgramHostPath("data/Alpha.sf.25.bak/inside");
    // Writing a file below Alpha.sf.25.bak makes that name a folder with something in it, so the
    // 25-word scores cannot be stored there as a file. The 25-word Alpha is the open one at this
    // point, and its progress is what would have to move.
    ASSERT_TRUE(WriteHostFile(taken, "in the way"));
    const std::string before = ReadHostFile(ProgramHostPath("data/Alpha.sf"));
    ChooseInWordFileList(driver, 1);
    MainScreen screen = LookAtMainScreen(driver);
    EXPECT_FALSE(screen.open);
    EXPECT_EQ(screen.total, -1);
    EXPECT_EQ(screen.buttons, (std::array<int, 5>{0, 0, 0, 0, 0}));
    // Refusing to open is what protects the scores: the shared file still holds the 25-word
    // progress, unchanged.
    EXPECT_EQ(ReadHostFile(ProgramHostPath("data/Alpha.sf")), before);
    EXPECT_TRUE(TakeShown(driver).empty());
  });
}

// ---- the drop-down before commands ----

TEST_F(CommandsTest, ACommandOrAnExerciseButtonClosesTheOpenDropDownFirst) {
  MakeWordFile(root(), kAlpha, 5);
  MakeWordFile(root(), kBeta, 6);
  Run([](Driver& driver) {
    screen_kit::ScreenKit kit(&driver);
    kit.Tap(kDropDownBoxClass, u"");
    ASSERT_EQ(driver.Windows(kDropDownPopupClass).size(), 1u);
    PostCommand(driver, 40001);  // the "Tasks" button's own command: nothing else happens
    EXPECT_TRUE(driver.Windows(kDropDownPopupClass).empty());

    kit.Tap(kDropDownBoxClass, u"");
    ASSERT_EQ(driver.Windows(kDropDownPopupClass).size(), 1u);
    const size_t sounds_before = driver.Sounds().size();
    kit.Tap(kPushButtonClass, u"Typing Exercise");
    // The same tap both closes the list and presses the button; it is not used up by the closing.
    EXPECT_TRUE(driver.Windows(kDropDownPopupClass).empty());
    // The two button sounds are the whole sequence, so closing the list adds none of its own.
    EXPECT_EQ(InterfaceSounds(driver, sounds_before), (std::vector<int>{2, 6}))
        << "pressed and released";
    EXPECT_EQ(LookAtMainScreen(driver).menu_state, kMenuStateExercise) << "the exercise opened";
    EXPECT_EQ(LookAtMainScreen(driver).items, (std::vector<std::string>{"Alpha", "Beta"}));
  });
}

}  // namespace
}  // namespace app_test
