// Starting the program: the first start without an index, an index cleaned of vanished and
// unsound entries, packages before the main window, the screen-size question, a second
// copy, the main screen's layout and details, and screenshots of it.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app_fixture.h"
#include "controls/content_panel.h"
#include "worddata/options.h"

namespace app_test {
namespace {

const std::u16string kAlpha = u"\\My Documents\\VRBS\\Alpha.xwf";
const std::u16string kBeta = u"\\My Documents\\VRBS\\Beta.xwf";
// Gamma lies outside the VRBS folder that a start scans, so it can be listed only when the index
// names it. The tests use this to tell an entry kept from the index from one the folder scan
// added.
const std::u16string kGamma = u"\\Storage\\Gamma.xwf";

using StartTest = AppTest;

TEST_F(StartTest, TheFirstStartCreatesABlankIndexAndAddsEveryWordFileOfTheFolder) {
  MakeWordFile(root(), u"\\My Documents\\VRBS\\Colours.xwf", 12);
  // The two names differ in case on purpose. Sorted by character code, "Colours" (C is 67) would
  // come before "animals" (a is 97), so the expected order animals, Colours shows that case is
  // ignored.
  MakeWordFile(root(), u"\\My Documents\\VRBS\\animals.xwf", 4);
  // This one sits in the parent of the scanned folder and must appear neither in the list nor in
  // the index.
  MakeWordFile(root(), u"\\My Documents\\Elsewhere.xwf", 4);
  Run([](Driver& driver) {
    MainScreen screen = LookAtMainScreen(driver);
    EXPECT_EQ(screen.items, (std::vector<std::string>{"animals", "Colours"}));
    EXPECT_EQ(screen.selection, 0);
    EXPECT_TRUE(screen.open);
    // The first one is open: 4 words, all on a new Learning List.
    EXPECT_EQ(screen.list_count, 4);
    EXPECT_EQ(screen.total, 4);
    EXPECT_EQ(screen.completed, 0);
    EXPECT_EQ(screen.menu_state, kMenuStateIdle);
    EXPECT_EQ(screen.buttons, (std::array<int, 5>{1, 1, 1, 1, 1}));
    EXPECT_TRUE(ToDoShows(driver, {u"4 to do", u"4 to do", u"4 to do", u"4 to do"}));
    EXPECT_TRUE(TakeShown(driver).empty()) << "nothing is asked or reported";
  });
  // The index is read once Run has returned, so this checks what the program left on disk and not
  // what it held in memory.
  const index_files::StoredIndex index = ReadIndex(root());
  EXPECT_EQ(index.count, 2);
  EXPECT_EQ(index.paths, (std::vector<std::u16string>{u"\\My Documents\\VRBS\\animals.xwf",
                                                      u"\\My Documents\\VRBS\\Colours.xwf"}));
  EXPECT_TRUE(std::filesystem::exists(ProgramHostPath("data/animals.sf")));
  const std::string options = ReadHostFile(ProgramHostPath("dvrb.opt"));
  ASSERT_EQ(options.size(), 24u);
  EXPECT_EQ(options[0], 1) << "HasStarted is set";
}

// A start removes what saves killed before their rename left, and nothing else.
TEST_F(StartTest, TheStartRemovesTheTemporaryFilesOfKilledSaves) {
  MakeWordFile(root(), kAlpha, 4);
  // Both leftovers follow one pattern: a dot, the name of the file being saved, another dot and
  // six characters. One lies beside the index and one in the data folder, so the clean-up has to
  // visit both places.
  const std::string leftovers[] = {ProgramHostPath(".wfi.vrb.Xy12Zw"),
                                   ProgramHostPath("data/.Alpha.sf.000aaa")};
  // An ordinary file in a cleaned folder, without the leading dot and the six-character ending. It
  // must survive with its content unchanged.
  const std::string kept = ProgramHostPath("data/notes.txt");
  for (const std::string& path : leftovers)
    ASSERT_TRUE(WriteHostFile(path, "half a save"));
  ASSERT_TRUE(WriteHostFile(kept, "mine"));
  Run([](Driver& driver) { EXPECT_TRUE(LookAtMainScreen(driver).open); });
  for (const std::string& path : leftovers)
    EXPECT_FALSE(std::filesystem::exists(path)) << path;
  EXPECT_EQ(ReadHostFile(kept), "mine");
}

TEST_F(StartTest, AnIndexedWordFileDeletedOutsideTheProgramIsGoneFromTheListAndTheIndex) {
  // The three files hold 5, 6 and 7 words, so the total on the main screen identifies which one is
  // open.
  MakeWordFile(root(), kAlpha, 5);
  MakeWordFile(root(), kBeta, 6);
  MakeWordFile(root(), kGamma, 7);
  // The index order is the reverse of the alphabet. Seeing Gamma before Alpha afterwards proves
  // that the stored order is kept and that removing Beta does not sort the rest.
  WriteIndex(root(), {kGamma, kBeta, kAlpha});
  std::filesystem::remove(root() + "/My Documents/VRBS/Beta.xwf");
  Run([](Driver& driver) {
    MainScreen screen = LookAtMainScreen(driver);
    EXPECT_EQ(screen.items, (std::vector<std::string>{"Gamma", "Alpha"}));
    EXPECT_EQ(screen.total, 7) << "the first listed one is open";
  });
  EXPECT_EQ(ReadIndex(root()).paths, (std::vector<std::u16string>{kGamma, kAlpha}));
}

TEST_F(StartTest, BadIndexFilesStartWithWhatIsSoundAndAreWrittenBackClean) {
  MakeWordFile(root(), kAlpha, 5);
  MakeWordFile(root(), kBeta, 6);
  MakeWordFile(root(), kGamma, 7);
  // What the index keeps comes first; the folder scan adds the rest of the folder after it.
  struct Case {
    const char* file;
    const char* breaks;
    // The order tells where an entry came from. The scan alone would give Alpha, Beta; so Beta,
    // Alpha means that Beta was kept from the index and Alpha added after it. Alpha, Gamma, Beta
    // means that the index kept the first two, because the scan cannot find Gamma.
    std::vector<std::u16string> listed;
  };
  const Case cases[] = {
      {"wfi_negative_count.vrb", "a negative count", {kAlpha, kBeta}},
      {"wfi_count_beyond_records.vrb", "a count beyond the records", {kAlpha, kGamma, kBeta}},
      {"wfi_not_device_paths.vrb", "entries that are no device paths", {kBeta, kAlpha}},
      {"wfi_unterminated_record.vrb", "a record without terminator", {kBeta, kAlpha}},
      {"wfi_empty.vrb", "an empty file", {kAlpha, kBeta}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.file) + ": " + c.breaks);
    // Every case overwrites the index that the previous run wrote back, so the cases do not depend
    // on one another. The three Word Files stay in place throughout.
    ASSERT_TRUE(WriteHostFile(ProgramHostPath("wfi.vrb"),
                              ReadHostFile(std::string(VERBARIUM_TEST_DATA) + "/bad/" + c.file)));
    std::vector<std::string> names;
    for (const std::u16string& path : c.listed) {
      char16_t name[pf::kMaxPath];
      MakeDisplayName(path.c_str(), name, pf::kMaxPath);
      names.push_back(Utf8(name));
    }
    Run([&names](Driver& driver) { EXPECT_EQ(LookAtMainScreen(driver).items, names); });
    const index_files::StoredIndex index = ReadIndex(root());
    EXPECT_EQ(index.paths, c.listed);
    // The file is a 4-byte count followed by 520 bytes for each path: 1044 bytes for two entries,
    // 1564 for three. A larger size would mean that remains of the bad file were left behind the
    // records.
    EXPECT_EQ(index.size, 4u + 520u * c.listed.size());
  }
}

TEST_F(StartTest, PackagesAreInstalledOneByOneBeforeTheMainWindowExists) {
  const std::string log = root() + "/installer.log";
  const std::string script = root() + "/installer.sh";
  // This script takes the installer's place and gets the package's path as its first argument. It
  // changes to the package's folder, which is also where the index is written, and logs "before"
  // if wfi.vrb does not exist yet. No index is prepared in this test, so "before" shows that the
  // package was handled ahead of the index being created.
  ASSERT_TRUE(WriteHostFile(script,
                            "#!/bin/sh\ncd \"$(dirname \"$1\")\"\n"
                            "if [ -e wfi.vrb ]; then w=after; else w=before; fi\n"
                            "echo \"$(basename \"$1\") $w\" >> '" +
                                log + "'\n"));
  ASSERT_EQ(chmod(script.c_str(), 0755), 0);
  // The packages are created in the opposite order to the one expected in the log, and one has its
  // extension in capitals, so the search for packages must ignore the case of the extension.
  for (const char* name : {"two.cab", "One.CAB"}) {
    ASSERT_TRUE(WriteHostFile(ProgramHostPath(name), "package"));
  }
  pf::headless::Options options;
  options.installer_command = script;
  Run([](Driver& driver) { EXPECT_EQ(driver.Windows(kMainWindowClass).size(), 1u); }, options);
  EXPECT_EQ(ReadHostFile(log), "One.CAB before\ntwo.cab before\n");
  // The script deletes nothing, so this shows that the program leaves a package in place after
  // handing it to the installer.
  EXPECT_TRUE(std::filesystem::exists(ProgramHostPath("two.cab")));
}

TEST_F(StartTest, OnAnotherScreenSizeTheQuestionDecidesWhetherToGoOn) {
  MakeWordFile(root(), kAlpha, 5);
  struct Case {
    Answer answer;
    bool goes_on;
  };
  // Closing the question by its close box counts as Yes here: only an explicit No ends the
  // program.
  for (const Case& c :
       {Case{Answer::kNo, false}, Case{Answer::kYes, true}, Case{Answer::kCloseBox, true}}) {
    SCOPED_TRACE(int(c.answer));
    pf::headless::Options options;
    options.screen_width = 480;
    options.screen_height = 640;
    pf::headless::ScenarioResult result = Run(
        [&](Driver& driver) {
          std::vector<Shown> shown = TakeShown(driver);
          ASSERT_EQ(shown.size(), 1u);
          EXPECT_EQ(shown[0].text,
                    "Verbarium is designed to run on a device with a 240x320 pixel screen!\n\n"
                    "Click 'Yes' to start Verbarium anyway. Click 'No' to exit.");
          EXPECT_EQ(shown[0].style, 2);
          // The box is still open while these checks run, because the program is waiting inside
          // the question until AnswerBox replies.
          EXPECT_EQ(OpenBoxes(driver), 1);
          EXPECT_TRUE(driver.Windows(kMainWindowClass).size() == 1u) << "being created";
          AnswerBox(driver, c.answer);
          // After No there is no program left to look at; the exit itself is checked on the result
          // of Run.
          if (!c.goes_on) return;
          EXPECT_FALSE(driver.ProgramEnded());
          EXPECT_EQ(LookAtMainScreen(driver).items, std::vector<std::string>{"Alpha"});
          EXPECT_EQ(driver.Windows(kMainWindowClass).size(), 1u);
        },
        options);
    // After Yes or the close box the program is still running when the scenario returns, so it
    // must not be reported as having exited by itself. The exit code is compared only in the case
    // where it did exit.
    EXPECT_EQ(result.program_exited, !c.goes_on);
    if (!c.goes_on) {
      EXPECT_EQ(result.exit_code, 0);
    }
  }
}

TEST_F(StartTest, ASecondCopyBringsTheFirstToTheFrontAndEndsWithoutShowingAnything) {
  MakeWordFile(root(), kAlpha, 5);
  const std::string script = root() + "/second.txt";
  const std::string shot = root() + "/second.png";
  // The screenshot is the script's first step. If the second copy got as far as running its
  // script, the picture would exist, and the check after the run would fail.
  ASSERT_TRUE(WriteHostFile(script, "shot " + shot + "\nexit\n"));
  pf::headless::Options options;
  options.single_copy = true;
  const std::string device_root = root();
  Run(
      [&](Driver& driver) {
        // Something else in front of the main window first.
        driver.Call([] {
          // Another window has to take the foreground first. With the main window already active,
          // the final check would pass even if the second copy did nothing. The expectation at the
          // end of this block confirms that starting position.
          pf::WindowClass other;
          other.name = "SomethingElse";
          other.procedure = pf::DefaultWindowProc;
          other.has_background = true;
          pf::RegisterWindowClass(other);
          pf::Window* window = pf::CreateWindow("SomethingElse", u"Else", pf::kStyleVisible,
                                                pf::kUseDefault, 0, 0, 0, nullptr);
          pf::SetForegroundWindow(window);
          EXPECT_NE(pf::GetActiveWindow(), GetMainWindow());
        });
        const std::string command = std::string(VERBARIUM_BINARY_DIR) + "/verbarium --device '" +
                                    device_root + "' --headless --script '" + script + "'";
        // The call blocks until the second process has ended and returns a wait status, not an
        // exit code, so WIFEXITED must hold before WEXITSTATUS means anything.
        const int status = std::system(command.c_str());
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0);
        // The first copy needs a moment to act on the second one's request before its active
        // window is read.
        driver.Wait(50);
        driver.Call([] { EXPECT_EQ(pf::GetActiveWindow(), GetMainWindow()); });
      },
      options);
  EXPECT_FALSE(std::filesystem::exists(shot)) << "the second copy ended before any step";
}

TEST_F(StartTest, ClosingTheMainWindowTakesTheMenuBarAlongAndEndsWithZero) {
  MakeWordFile(root(), kAlpha, 5);
  Run([](Driver& driver) {
    // The menu bar is a window of its own class. Finding one here gives the empty result after
    // closing its meaning.
    EXPECT_EQ(driver.Windows(pf::kMenuBarClass).size(), 1u);
    driver.Close();
    EXPECT_TRUE(driver.ProgramEnded());
    EXPECT_EQ(driver.ExitCode(), 0);
    EXPECT_TRUE(driver.Windows(pf::kMenuBarClass).empty());
    EXPECT_TRUE(driver.Windows(kMainWindowClass).empty());
  });
}

// Under a modal wait too, a question or the open-file dialog: the close box (and SIGINT or
// SIGTERM, which the desktop turns into it) answers the wait as its own close box would,
// the command runs to its end after that answer, and the program ends with exit code 0.
TEST_F(StartTest, ClosingUnderAModalWaitAnswersItAsItsCloseBoxAndEndsWithZero) {
  struct Case {
    const char* what;
    int command;
    const char* window_class;
    // The paths the index must hold after the run. Dropping takes Alpha off the list even though
    // the file itself is kept, so nothing remains; a cancelled add leaves the list as it was.
    std::vector<std::u16string> index_after;
  };
  const Case cases[] = {
      // "delete the file too?" answered as No: dropped from the list, the file kept
      {"the drop's question", kCommandDropWordFile, kMessageBoxClass, {}},
      // cancelled: nothing added
      {"the open-file dialog", kCommandAddWordFile, pf::kOpenFileDialogClass, {kAlpha}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MakeWordFile(root(), kAlpha, 5);
    // Both files are prepared again for each case, since the drop in the first case leaves an
    // empty index behind.
    WriteIndex(root(), {kAlpha});
    Run([&c](Driver& driver) {
      // The command is posted, so the test goes on while the program sits in the modal wait that
      // the command opens. Closing is then tried with that wait still up.
      PostCommand(driver, c.command);
      ASSERT_EQ(driver.Windows(c.window_class).size(), 1u) << "the modal wait is up";
      driver.Close();
      EXPECT_TRUE(driver.ProgramEnded());
      EXPECT_EQ(driver.ExitCode(), 0);
      EXPECT_TRUE(driver.Windows(c.window_class).empty());
      EXPECT_TRUE(driver.Windows(kMainWindowClass).empty());
      EXPECT_TRUE(driver.Windows(pf::kMenuBarClass).empty()) << "the main window's destruction ran";
    });
    EXPECT_EQ(ReadIndex(root()).paths, c.index_after);
    // The Word File must survive both cases. For the drop this is the proof that closing was taken
    // as No to deleting it.
    EXPECT_TRUE(std::filesystem::exists(HostPath(root(), index_files::HostRelative(kAlpha))))
        << "never deleted";
  }
}

// ---- the main screen ----

TEST_F(StartTest, TheMainScreenIsLaidOutAsDesigned) {
  MakeWordFile(root(), kAlpha, 5);
  Run([](Driver& driver) {
    struct Place {
      const char* what;
      pf::Rect expected;  // main window client coordinates
      pf::Rect actual;
    };
    std::vector<Place> places;
    // The places are only collected on the program's side and compared afterwards. A failed ASSERT
    // in here leaves just this lambda, and the count of places below then reports the gap.
    driver.Call([&places] {
      pf::Window* main = GetMainWindow();
      const pf::Point origin = pf::ClientToScreen(main, {0, 0});
      EXPECT_EQ(origin.x, 0);
      EXPECT_EQ(origin.y, kClientTop);
      EXPECT_EQ(pf::GetWindowRect(main).bottom, 320 - pf::kMenuBarHeight) << "above the menu bar";
      // Window rectangles are in screen coordinates, while the design is given relative to the
      // main window's client area. Subtracting the origin turns a window at screen position 0,
      // kClientTop into one at 0, 0.
      auto client = [&](pf::Window* window) {
        return pf::OffsetRect(pf::GetWindowRect(window), -origin.x, -origin.y);
      };
      places.push_back({"Word File list", {8, 20, 183, 39}, client(GetWordFileList()->box_window)});
      places.push_back({"to-do window", {128, 166, 198, 256}, client(GetExercisesToDoWindow())});
      std::vector<pf::Window*> panels = pf::FindWindowsByClass(kContentPanelClass);
      ASSERT_EQ(panels.size(), 1u);
      places.push_back({"details panel", {8, 60, 183, 125}, client(panels[0])});
      struct ButtonAt {
        const char16_t* label;
        int x, y;
      };
      const ButtonAt buttons[] = {{u"Find", 186, 19},         {u"Review Words", 14, 135},
                                  {u"Word MC", 44, 165},      {u"Meaning MC", 26, 189},
                                  {u"Listening MC", 23, 213}, {u"Typing Exercise", 6, 237}};
      for (const ButtonAt& at : buttons) {
        for (pf::Window* window : pf::FindWindowsByClass(kPushButtonClass)) {
          auto* button = static_cast<PushButton*>(pf::GetWindowData(window));
          // Buttons are found by their label's text. A window without button data yet is skipped.
          if (button == nullptr || Utf8(button->label) != Utf8(at.label)) continue;
          const pf::Rect rect = client(window);
          // The expected width is taken from the button itself, so the right edge checks that the
          // window agrees with its button and not a designed width. Left, top and the height of 22
          // are fixed by the design.
          places.push_back({"button", pf::MakeRect(at.x, at.y, button->width, 22), rect});
        }
      }
    });
    // Three windows and six buttons make nine. A missing button lowers the count, and a second one
    // with the same label raises it.
    EXPECT_EQ(places.size(), 9u) << "every control is there once";
    for (const Place& place : places) {
      SCOPED_TRACE(place.what);
      EXPECT_EQ(place.actual.left, place.expected.left);
      EXPECT_EQ(place.actual.top, place.expected.top);
      EXPECT_EQ(place.actual.right, place.expected.right);
      EXPECT_EQ(place.actual.bottom, place.expected.bottom);
    }
    EXPECT_TRUE(driver.Screenshot(ScreenFolder() + "/main_one_word_file.png"));
  });
}

TEST_F(StartTest, TheDetailsPanelReadsTheListTotalCompletedAndIncompleteWords) {
  // Of the 25 words 3 are completed, so the panel must work out 22 incomplete ones, a figure that
  // LookAtMainScreen does not report.
  MakeWordFile(root(), kAlpha, 25);
  ASSERT_TRUE(WriteHostFile(HostPath(root(), "Program Files/Verbarium/data/Alpha.sf"),
                            ScoreFileOfTwentyFive()));
  Run([](Driver& driver) {
    MainScreen screen = LookAtMainScreen(driver);
    EXPECT_EQ(screen.list_count, 10);
    EXPECT_EQ(screen.total, 25);
    EXPECT_EQ(screen.completed, 3);
    // The figures and their labels as the panel shows them, against the same texts drawn
    // here: grey figures at x 95, bold labels in their own blue at x 10.
    driver.Call([] {
      std::vector<pf::Window*> panels = pf::FindWindowsByClass(kContentPanelClass);
      ASSERT_EQ(panels.size(), 1u);
      const pf::Surface* shown = pf::GetWindowImage(panels[0]);
      struct Text {
        const char16_t* text;
        int x, y;
        int weight;
        pf::Color colour;
      };
      const pf::Color grey = pf::Rgb(128, 128, 128);
      const pf::Color blue = pf::Rgb(0, 0, 192);
      const Text texts[] = {
          {u"10 words", 95, 5, pf::kWeightNormal, grey},
          {u"25 words", 95, 19, pf::kWeightNormal, grey},
          {u"3 words", 95, 33, pf::kWeightNormal, grey},
          {u"22 words", 95, 47, pf::kWeightNormal, grey},
          {u"Learning List:", 10, 5, pf::kWeightBold, blue},
          {u"Total:", 10, 19, pf::kWeightBold, blue},
          {u"Completed:", 10, 33, pf::kWeightBold, blue},
          {u"Incomplete:", 10, 47, pf::kWeightBold, blue},
      };
      for (const Text& text : texts) {
        // The canvas has the size of the details panel, 175 by 65, so the same coordinates apply
        // to both pictures.
        pf::Canvas* expected = pf::CreateMemoryCanvas(175, 65);
        pf::Font* font = pf::CreateFont(u"Arial", 11, text.weight);
        pf::SelectFont(expected, font);
        pf::SetTextColor(expected, text.colour);
        // With a transparent background only the glyphs are drawn and the canvas around them stays
        // as created. Those surrounding pixels are compared too, so the panel's ground must match
        // a new canvas.
        pf::SetBackgroundMode(expected, pf::BackgroundMode::kTransparent);
        pf::DrawText(expected, text.x, text.y, text.text);
        // Measured with the font already selected, because the size depends on it. Only this box
        // is compared, which keeps the other texts on the panel out of the result.
        const pf::Size size = pf::MeasureText(expected, text.text);
        int differing = 0;
        for (int y = text.y; y < text.y + size.height; ++y) {
          for (int x = text.x; x < text.x + size.width; ++x) {
            differing += pf::GetPixel(shown, x, y) != pf::GetPixel(expected->target, x, y);
          }
        }
        EXPECT_EQ(differing, 0) << Utf8(text.text);
        // The font is taken out of the canvas before it is deleted, so the canvas does not refer
        // to a deleted font.
        pf::SelectFont(expected, nullptr);
        pf::DeleteFont(font);
        pf::DeleteCanvas(expected);
      }
    });
    EXPECT_TRUE(driver.Screenshot(ScreenFolder() + "/main_details_example.png"));
  });
}

// Each to-do line counts its own exercise: on a Learning List of 10, two words hold a Word
// MC score and one a Typing Exercise score.
TEST_F(StartTest, EachToDoLineStandsBesideItsOwnExercise) {
  MakeWordFile(root(), kAlpha, 12);
  std::string bytes;
  // Appends a 32-bit number with its lowest byte first, as the score file stores it: 12 becomes 0C
  // 00 00 00.
  auto put = [&bytes](int32_t value) {
    for (int i = 0; i < 4; ++i)
      bytes.push_back(char(uint32_t(value) >> (8 * i)));
  };
  put(12);
  // A record takes 16 bytes: a 4-byte completed flag, one score byte for each of the four
  // exercises and 8 zero bytes. Words 2 and 7 get a Word MC score and word 4 a Typing Exercise
  // score. The braces build the string from single characters, so the zero bytes stay in it.
  for (int word = 0; word < 12; ++word) {
    put(0);
    bytes += std::string{char(word == 2 || word == 7 ? 1 : 0), 0, 0, char(word == 4 ? 3 : 0)};
    bytes.append(8, '\0');
  }
  // The records are followed by the number of completed words, the length of the Learning List and
  // its entries. The list holds words 0 to 9, so all three scored words are on it and words 10 and
  // 11 are not.
  put(0);
  put(10);
  for (int word = 0; word < 10; ++word)
    put(word);
  ASSERT_TRUE(WriteHostFile(ProgramHostPath("data/Alpha.sf"), bytes));
  Run([](Driver& driver) {
    // A word with a score no longer counts as to do for that exercise: 10 - 2 = 8 for Word MC and
    // 10 - 1 = 9 for the Typing Exercise. The two middle exercises have no scores and stay at 10.
    EXPECT_TRUE(ToDoShows(driver, {u"8 to do", u"10 to do", u"10 to do", u"9 to do"}));
    // Each line at the height of its exercise's button, "Word MC" to "Typing Exercise".
    driver.Call([] {
      const pf::Rect to_do = pf::GetWindowRect(GetExercisesToDoWindow());
      for (int slot = 0; slot < 4; ++slot) {
        const pf::Rect button = pf::GetWindowRect(GetExerciseButton(slot + 1)->window);
        // The lines start 2 pixels below the window's top and are 24 apart, like the buttons. With
        // the designed layout the window's top is at 166, so the lines start at 168, 192, 216 and
        // 240, beside buttons at 165, 189, 213 and 237.
        const int line_top = to_do.top + 2 + 24 * slot;
        EXPECT_GE(line_top, button.top - 2) << slot;
        EXPECT_LT(line_top, button.bottom) << slot;
      }
    });
  });
}

TEST_F(StartTest, ScreenshotsOfTheMainScreen) {
  // The demo Word Files, as a user's first start gives them.
  std::filesystem::remove_all(root() + "/My Documents/VRBS");
  // Removing the folder is what brings the demo files: a run with the folder present but empty
  // lists nothing, as the empty library test shows.
  Run([](Driver& driver) {
    EXPECT_GT(LookAtMainScreen(driver).items.size(), 1u);
    EXPECT_TRUE(driver.Screenshot(ScreenFolder() + "/main_demo.png"));
    screen_kit::ScreenKit(&driver).Tap(kDropDownBoxClass, u"");
    EXPECT_TRUE(driver.Screenshot(ScreenFolder() + "/main_drop_down_open.png"));
    // Driver taps take screen coordinates, hence kClientTop. At x 200 the tap falls just right of
    // the to-do window, which ends at 198, so it hits no control there.
    driver.Tap(200, kClientTop + 150);  // the background closes it
    EXPECT_TRUE(driver.Windows(kDropDownPopupClass).empty());
    driver.Tap(120, 307);  // "Options"
    EXPECT_TRUE(driver.Screenshot(ScreenFolder() + "/main_options_menu.png"));
  });
}

TEST_F(StartTest, AnEmptyLibraryShowsABlankPanelAndNothingToDo) {
  Run([](Driver& driver) {
    MainScreen screen = LookAtMainScreen(driver);
    EXPECT_TRUE(screen.items.empty());
    // A total of -1 means that no Word File is shown, which keeps it apart from a file with 0
    // words.
    EXPECT_EQ(screen.total, -1);
    EXPECT_FALSE(screen.open);
    EXPECT_EQ(screen.menu_state, kMenuStateNoWordFile);
    EXPECT_EQ(screen.buttons, (std::array<int, 5>{0, 0, 0, 0, 0}));
    EXPECT_TRUE(ToDoShows(driver, {u"- to do", u"- to do", u"- to do", u"- to do"}));
    // Help is greyed without a Word File, while adding a file must stay possible, as it is the way
    // out of this state.
    EXPECT_FALSE(MenuCommandEnabled(driver, kCommandHelp));
    EXPECT_TRUE(MenuCommandEnabled(driver, kCommandAddWordFile));
    EXPECT_TRUE(MenuCommandEnabled(driver, kCommandAbout));
    EXPECT_TRUE(driver.Screenshot(ScreenFolder() + "/main_empty.png"));
  });
  // An empty index is still written: the 4-byte count alone, with no records after it.
  EXPECT_EQ(ReadIndex(root()).size, 4u);
}

}  // namespace
}  // namespace app_test
