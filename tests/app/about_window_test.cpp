// The About window on the real program: its window over the main window, the group frame,
// the About text and the build line at their places, "Close" and the desktop keys, Ctrl+A
// (once, and not past a window already open), and the menu state before and after.
#include <gtest/gtest.h>

#include <string>

#include "resources/about_text.h"
#include "shell/about_window.h"
#include "tool_windows.h"

namespace app_test {
namespace {

// The device path of the file the tests make below root(); the clean-up between cases spells the
// same file with forward slashes.
const std::u16string kAlpha = u"\\My Documents\\VRBS\\Alpha.xwf";

using AboutTest = AppTest;

// Null stands for no window and also for two or more, so a non-null result proves that exactly one
// is open.
pf::Window* AboutWindowOf(Driver& driver) {
  std::vector<pf::Window*> windows = driver.Windows(kAboutWindowClass);
  return windows.size() == 1 ? windows[0] : nullptr;
}

void PressCtrlA(Driver& driver) {
  driver.Key('A', pf::kModControl);
}

// The About window's own page as it should read: the ruled background, the About text
// after its byte-order mark wrapped from (22, 28), and the build line.
bool AboutPageShows(Driver& driver, pf::Window* window) {
  // Stays false unless the comparison inside driver.Call runs and finds equal pixels.
  bool same = false;
  driver.Call([&] {
    const pf::Rect client = pf::GetClientRect(window);
    pf::Canvas* expected = pf::CreateMemoryCanvas(client.Width(), client.Height());
    PaintLinedBackground(expected, 0, 0, client.Width(), client.Height(), 1);
    // Text drawn opaque would fill the ground behind its letters and hide the ruled lines there.
    pf::SetBackgroundMode(expected, pf::BackgroundMode::kTransparent);
    pf::Font* text_font = pf::CreateFont(u"Arial", 11, pf::kWeightNormal);
    pf::SelectFont(expected, text_font);
    pf::SetTextColor(expected, pf::Rgb(0, 0, 168));
    // Two bytes make one UTF-16 unit. Drawing starts one unit in, so the count passed is one less;
    // the full count would run a unit past the text.
    const int units = int(kAboutTextBytes / 2);
    pf::DrawTextInRect(expected, pf::Rect{22, 28, client.Width() - 24, 500}, kAboutText + 1,
                       units - 1, pf::kTextWordWrap);
    pf::Font* build_font = pf::CreateFont(u"Arial", 10, pf::kWeightNormal);
    pf::SelectFont(expected, build_font);
    pf::SetTextColor(expected, pf::Rgb(128, 128, 128));
    pf::DrawText(expected, 22, client.Height() - 27, u"Build: 1.4.678");
    // Takes the build font out of the canvas first, so that neither font is deleted while still
    // selected.
    pf::SelectFont(expected, nullptr);
    pf::DeleteFont(build_font);
    pf::DeleteFont(text_font);
    // Neither the group frame nor the button is drawn on the expected canvas, so a match needs a
    // window image that holds the window's own painting without its children.
    same = expected->target->pixels == pf::GetWindowImage(window)->pixels;
    pf::DeleteCanvas(expected);
  });
  return same;
}

TEST_F(AboutTest, ShowsTheFramedTextAndTheBuildLineOverTheMainWindow) {
  // With a Word File listed, the menu state to return to is kMenuStateIdle; an empty library would
  // give kMenuStateNoWordFile.
  MakeWordFile(root(), kAlpha, 5);
  Run([](Driver& driver) {
    PostCommand(driver, kCommandAbout);
    pf::Window* window = AboutWindowOf(driver);
    // A failed ASSERT leaves just this lambda, which is enough to keep the null window from the
    // calls below.
    ASSERT_NE(window, nullptr);
    screen_kit::ScreenKit kit(&driver);
    ExpectCoversMainWindow(driver, window);
    const pf::Rect rect = kit.ScreenRect(window);
    driver.Call([&] { EXPECT_EQ(pf::GetOwner(window), GetMainWindow()); });

    // The group frame and its title.
    std::vector<pf::Window*> frames = driver.Windows(kGroupFrameClass);
    ASSERT_EQ(frames.size(), 1u);
    const pf::Rect frame = kit.ScreenRect(frames[0]);
    EXPECT_EQ(frame.left - rect.left, 10);
    EXPECT_EQ(frame.top - rect.top, 6);
    EXPECT_EQ(frame.Width(), 220);
    // The 37 is the 6 above the frame and 31 below it: in a window 320 high the frame runs from 6
    // to 289, and "Close" starts at 295.
    EXPECT_EQ(frame.Height(), rect.Height() - 37);
    kit.ReadRecord<GroupFrame>(frames[0], [](const GroupFrame& record) {
      ASSERT_NE(record.title, nullptr);
      EXPECT_EQ(Utf8(record.title), "About Verbarium");
    });
    // "Close" at (170, height - 25).
    pf::Window* close = kit.Find(kPushButtonClass, u"Close");
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(kit.ScreenRect(close).left - rect.left, 170);
    EXPECT_EQ(kit.ScreenRect(close).top - rect.top, rect.Height() - 25);

    EXPECT_TRUE(AboutPageShows(driver, window)) << "the text from (22, 28), Build: 1.4.678";
    driver.Call([] {
      const AboutWindow* about = GetAboutWindow();
      ASSERT_NE(about, nullptr);
      EXPECT_EQ(about->text_length, int(kAboutTextBytes / 2) - 1) << "after the byte-order mark";
      EXPECT_NE(about->text[0], u'\uFEFF');
    });
    ExpectMenuShowsState(driver, kMenuStateAbout);
    EXPECT_TRUE(driver.Screenshot(ScreenFolder() + "/about.png"));

    kit.Tap(close);
    EXPECT_EQ(AboutWindowOf(driver), nullptr);
    // Searched by class, not through the closed window, so a frame that outlived its window would
    // be found.
    EXPECT_TRUE(driver.Windows(kGroupFrameClass).empty());
    ExpectMenuShowsState(driver, kMenuStateIdle);
  });
}

TEST_F(AboutTest, CtrlAOpensItOnceAndEscapeOrEnterClosesItToTheStateBefore) {
  struct Case {
    const char* name;
    bool word_file;
    int closing_key;
  };
  // Each case pairs one key with one library state; the other two pairings are not run.
  for (const Case& c : {Case{"Escape, a Word File listed", true, pf::kKeyEscape},
                        Case{"Enter, an empty library", false, pf::kKeyReturn}}) {
    SCOPED_TRACE(c.name);
    // Both cases share root(), so the first one's Word File and index must go before the second
    // can start empty. Removing a file that is not there is no error, which covers the first
    // round.
    std::filesystem::remove(root() + "/My Documents/VRBS/Alpha.xwf");
    std::filesystem::remove(ProgramHostPath("wfi.vrb"));
    if (c.word_file) MakeWordFile(root(), kAlpha, 5);
    const int idle = c.word_file ? kMenuStateIdle : kMenuStateNoWordFile;
    Run([&](Driver& driver) {
      ExpectMenuShowsState(driver, idle);
      PressCtrlA(driver);
      // Must hold before the pointer is kept: with a null first, the later comparisons would pass
      // with no window open at all.
      ASSERT_NE(AboutWindowOf(driver), nullptr);
      pf::Window* first = AboutWindowOf(driver);
      ExpectMenuShowsState(driver, kMenuStateAbout);
      PressCtrlA(driver);
      // Counted directly because AboutWindowOf gives null for two windows just as for none.
      EXPECT_EQ(driver.Windows(kAboutWindowClass).size(), 1u);
      EXPECT_EQ(AboutWindowOf(driver), first) << "the same window, not a new one";
      ExpectMenuShowsState(driver, kMenuStateAbout);
      // The command again, as if the menu item had not been greyed.
      PostCommand(driver, kCommandAbout);
      EXPECT_EQ(AboutWindowOf(driver), first);

      driver.Key(c.closing_key);
      EXPECT_EQ(AboutWindowOf(driver), nullptr);
      ExpectMenuShowsState(driver, idle);
      PressCtrlA(driver);
      // This window is not closed again, so the run also ends with an About window open.
      EXPECT_NE(AboutWindowOf(driver), nullptr) << "and opens again";
    });
  }
}

TEST_F(AboutTest, CtrlAWhileTheManagerIsOpenOpensNothingAndLeavesTheMenuToTheManager) {
  MakeWordFile(root(), kAlpha, 5);
  Run([](Driver& driver) {
    PostCommand(driver, kCommandLearningListManager);
    // Without the manager open, the keys below would be tried on the bare main window and prove
    // nothing about it.
    ASSERT_EQ(driver.Windows(kLearningListManagerClass).size(), 1u);
    PressCtrlA(driver);
    // Even sent straight to the main window, past the manager's keyboard.
    PostCommand(driver, kCommandAbout);
    EXPECT_EQ(AboutWindowOf(driver), nullptr);
    // Catches a command that opens no window but still switches the menu to the About state.
    ExpectMenuShowsState(driver, kMenuStateTool);
    screen_kit::ScreenKit(&driver).Tap(kPushButtonClass, u"Close");
    ExpectMenuShowsState(driver, kMenuStateIdle);
  });
}

}  // namespace
}  // namespace app_test
