// The menu state through the windows that open over the main screen, read from the menu
// bar's own greyed items: each window sets its state as it opens, greys what would open
// another window, and gives the idle state back (or the empty-library state) as it closes.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "exercises/multiple_choice/exercise_windows.h"
#include "exercises/review/review_options.h"
#include "exercises/review/review_window.h"
#include "exercises/typing/typing_exercise.h"
#include "shell/about_window.h"
#include "tool_windows.h"
#include "walk_recorder.h"

namespace app_test {
namespace {

// Opens one window after another over the main screen and checks the greyed menu items before,
// during and after. The cases sit in a table of open and close actions, which one test walks
// through in a single run of the program, so each case must leave the main screen idle for the
// next. The other two tests cover a greyed item tapped in its popup and a library without Word
// Files.
const std::u16string kAlpha = u"\\My Documents\\VRBS\\Alpha.xwf";

using MenuStateTest = AppTest;

// One way to open and close a window. The open action starts from the idle main screen, and the
// close action must bring it back there. The window class is how the test tells that the window
// has come and gone.
struct WindowCase {
  const char* name;
  std::function<void(Driver&)> open;
  const char* window_class;
  int state;  // while it is open
  std::function<void(Driver&)> close;
};

// The label alone picks the button, so "Close" serves for whichever window a case has opened.
void TapButton(Driver& driver, const char16_t* label) {
  screen_kit::ScreenKit(&driver).Tap(kPushButtonClass, label);
}

// Several windows appear more than once because the route matters as well as the window: a posted
// command, a tap through the menu popup, a main screen button or a key, and closing by button,
// Escape or Return. Each route has to set and restore the same state.
std::vector<WindowCase> WindowCases() {
  return {
      {"Learning List Manager, from the menu",
       [](Driver& d) { PostCommand(d, kCommandLearningListManager); }, kLearningListManagerClass,
       kMenuStateTool, [](Driver& d) { TapButton(d, u"Close"); }},
      {"About, from the menu", [](Driver& d) { PostCommand(d, kCommandAbout); }, kAboutWindowClass,
       kMenuStateAbout, [](Driver& d) { TapButton(d, u"Close"); }},
      {"Learning List Manager, tapped in the Options menu",
       [](Driver& d) { WalkRecorder(d).Choose(menu::kLearningListManager); },
       kLearningListManagerClass, kMenuStateTool, [](Driver& d) { d.Key(pf::kKeyEscape); }},
      {"About, tapped in the About menu", [](Driver& d) { WalkRecorder(d).Choose(menu::kAbout); },
       kAboutWindowClass, kMenuStateAbout, [](Driver& d) { d.Key(pf::kKeyReturn); }},
      {"About, by Ctrl+A", [](Driver& d) { d.Key('A', pf::kModControl); }, kAboutWindowClass,
       kMenuStateAbout, [](Driver& d) { d.Key(pf::kKeyEscape); }},
      {"Review Word Options", [](Driver& d) { WalkRecorder(d).Choose(menu::kReviewWordOptions); },
       kReviewOptionsClass, kMenuStateTool, [](Driver& d) { TapButton(d, u"Close"); }},
      {"Review Words", [](Driver& d) { TapButton(d, u"Review Words"); }, kReviewWindowClass,
       kMenuStateExercise, [](Driver& d) { TapButton(d, u"Close"); }},
      {"Review Learning List", [](Driver& d) { WalkRecorder(d).Choose(menu::kReviewLearningList); },
       kReviewWindowClass, kMenuStateExercise, [](Driver& d) { TapButton(d, u"Close"); }},
      {"Review Completed Words",
       [](Driver& d) { WalkRecorder(d).Choose(menu::kReviewCompletedWords); }, kReviewWindowClass,
       kMenuStateExercise, [](Driver& d) { TapButton(d, u"Close"); }},
      {"Review All Words", [](Driver& d) { WalkRecorder(d).Choose(menu::kReviewAllWords); },
       kReviewWindowClass, kMenuStateExercise, [](Driver& d) { TapButton(d, u"Close"); }},
      {"Word MC", [](Driver& d) { TapButton(d, u"Word MC"); }, LookOf(WordMC).window_class,
       kMenuStateExercise, [](Driver& d) { TapButton(d, u"Close"); }},
      {"Meaning MC", [](Driver& d) { TapButton(d, u"Meaning MC"); }, LookOf(MeaningMC).window_class,
       kMenuStateExercise, [](Driver& d) { TapButton(d, u"Close"); }},
      {"Listening MC", [](Driver& d) { TapButton(d, u"Listening MC"); },
       LookOf(ListeningMC).window_class, kMenuStateExercise,
       [](Driver& d) { TapButton(d, u"Close"); }},
      {"Typing Exercise", [](Driver& d) { TapButton(d, u"Typing Exercise"); }, kTypingWindowClass,
       kMenuStateExercise, [](Driver& d) { TapButton(d, u"Close"); }},
      {"Typing Exercise, closed with Escape", [](Driver& d) { TapButton(d, u"Typing Exercise"); },
       kTypingWindowClass, kMenuStateExercise, [](Driver& d) { d.Key(pf::kKeyEscape); }},
  };
}

TEST_F(MenuStateTest, EveryWindowOverTheMainScreenSetsItsStateAndGivesTheIdleStateBack) {
  MakeSpokenWordFile(root(), kAlpha, 25);
  // Three completed words, so that Review Completed Words has something to show.
  Scores scores{25, {0, 1, 2}, {}};
  // Words 3 to 12 make a Learning List of ten, right after the completed words 0, 1 and 2. The
  // remaining 12 of the 25 words are in neither group.
  for (int word = 3; word < 13; ++word)
    scores.list.push_back(word);
  ASSERT_TRUE(WriteHostFile(ProgramHostPath("data/Alpha.sf"), ScoreFileBytes(scores)));
  Run([](Driver& driver) {
    for (const WindowCase& c : WindowCases()) {
      SCOPED_TRACE(c.name);
      ExpectMenuShowsState(driver, kMenuStateIdle);
      c.open(driver);
      // A failure here ends the whole run, not just this case, since the later cases could not
      // start from an idle screen.
      ASSERT_EQ(driver.Windows(c.window_class).size(), 1u) << "the window is open";
      ExpectMenuShowsState(driver, c.state);
      c.close(driver);
      EXPECT_TRUE(driver.Windows(c.window_class).empty()) << "the window is closed";
      ExpectMenuShowsState(driver, kMenuStateIdle);
    }
  });
}

// The open manager puts the menu in the tool state, where both About and the manager's own item
// are greyed. About must not open, and the manager must not open a second time.
TEST_F(MenuStateTest, AGreyedItemTappedInItsPopupOpensNothing) {
  MakeSpokenWordFile(root(), kAlpha, 25);
  Run([](Driver& driver) {
    WalkRecorder walk(driver);
    walk.Choose(menu::kLearningListManager);
    ASSERT_EQ(driver.Windows(kLearningListManagerClass).size(), 1u);
    walk.Choose(menu::kAbout);
    EXPECT_TRUE(driver.Windows(kAboutWindowClass).empty());
    EXPECT_EQ(driver.Windows(pf::kMenuPopupClass).size(), 1u) << "the popup stays open";
    walk.Choose(menu::kLearningListManager);
    EXPECT_EQ(driver.Windows(kLearningListManagerClass).size(), 1u);
    ExpectMenuShowsState(driver, kMenuStateTool);
    driver.Key(pf::kKeyEscape);  // a greyed item leaves its popup open: Escape closes it
    // With the popup gone, this second Escape reaches the manager and closes it.
    driver.Key(pf::kKeyEscape);
    EXPECT_TRUE(driver.Windows(kLearningListManagerClass).empty());
    ExpectMenuShowsState(driver, kMenuStateIdle);
  });
}

// Closing a window does not simply set the idle state. The same windows that give back idle in the
// table above give back the empty-library state here, so the state restored depends on whether
// there is a Word File.
TEST_F(MenuStateTest, WithAnEmptyLibraryAboutAndTheOptionsOpenAndGiveTheEmptyStateBack) {
  Run([](Driver& driver) {
    ExpectMenuShowsState(driver, kMenuStateNoWordFile);
    PostCommand(driver, kCommandAbout);
    ASSERT_EQ(driver.Windows(kAboutWindowClass).size(), 1u);
    ExpectMenuShowsState(driver, kMenuStateAbout);
    TapButton(driver, u"Close");
    ExpectMenuShowsState(driver, kMenuStateNoWordFile);
    WalkRecorder(driver).Choose(menu::kReviewWordOptions);
    ASSERT_EQ(driver.Windows(kReviewOptionsClass).size(), 1u);
    ExpectMenuShowsState(driver, kMenuStateTool);
    TapButton(driver, u"Close");
    ExpectMenuShowsState(driver, kMenuStateNoWordFile);
    // The windows that need a Word File open nothing.
    PostCommand(driver, kCommandLearningListManager);
    // Posting the command does not go through the greyed menu item, so this shows that the command
    // itself opens nothing without a Word File.
    EXPECT_TRUE(driver.Windows(kLearningListManagerClass).empty());
    ExpectMenuShowsState(driver, kMenuStateNoWordFile);
  });
}

}  // namespace
}  // namespace app_test
