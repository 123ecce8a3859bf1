// The platform's notice box, run as a program of its own: its "OK" found and tapped, Enter,
// Escape and the program asked to end answer it too, a tap that slides off "OK" does not;
// the owner is disabled meanwhile and enabled after; a long text keeps the box on the screen.
#include "platform/shell/notice_box.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/launcher/scenario.h"
#include "platform/shell/chrome.h"
#include "platform/ui/input.h"
#include "support/screen_kit.h"
#include "support/temp_folder.h"

namespace {

// These globals link the program and the test steps, since NoticeProgram takes no arguments.
// RunNotice fills the_text before the run, and NoticeProgram sets the other two.
pf::Window* the_owner = nullptr;
bool owner_enabled_after = false;
std::u16string the_text;

int NoticeProgram() {
  // The owner needs no behaviour of its own, so the default procedure serves. The class has to be
  // registered before CreateWindow names it.
  pf::WindowClass owner_class;
  owner_class.name = "NoticeTestOwner";
  owner_class.procedure = pf::DefaultWindowProc;
  owner_class.has_background = true;
  pf::RegisterWindowClass(owner_class);
  the_owner = pf::CreateWindow("NoticeTestOwner", u"Verbarium", pf::kStyleVisible, pf::kUseDefault,
                               0, 0, 0, nullptr);
  // Does not return until the box is answered, so the next line sees the owner as the box left it.
  pf::ShowNoticeBox(the_owner, u"Files were not added", the_text);
  owner_enabled_after = pf::IsWindow(the_owner) && pf::IsWindowEnabled(the_owner);
  // A nonzero code of its own lets a test tell that the program came back from the box and ran to
  // this return.
  return 5;
}

// Counts the failed parts, fatal or not, of the running test, and gives 0 when no test runs. The
// count covers the whole test: a failure in the first pass of a loop over ways is still in it
// during the second.
int FailuresSoFar() {
  const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
  if (test == nullptr) return 0;
  const testing::TestResult* result = test->result();
  int failures = 0;
  for (int i = 0; i < result->total_part_count(); ++i)
    failures += result->GetTestPartResult(i).failed() ? 1 : 0;
  return failures;
}

// Runs NoticeProgram with the given text and hands the driver to the steps once the box is up. The
// device folder is a local, so it lasts for the whole scenario. Window state is read through
// d.Call, not straight from the steps.
void RunNotice(const std::u16string& text,
               const std::function<void(pf::headless::Driver&)>& steps) {
  TempFolder device;
  the_text = text;
  pf::headless::Options options;
  options.device_root = device.path();
  options.install_program_files = false;
  options.failure_count = FailuresSoFar;
  pf::headless::ScenarioResult result = pf::headless::RunScenario(
      options, NoticeProgram,
      [&](pf::headless::Driver& d) {
        // A failed ASSERT leaves only this lambda: the steps are skipped, but the checks after
        // RunScenario still run.
        ASSERT_EQ(d.Windows(pf::kNoticeBoxClass).size(), 1u) << "the box is up";
        d.Call([] { EXPECT_FALSE(pf::IsWindowEnabled(the_owner)) << "owner disabled"; });
        steps(d);
      },
      60);
  EXPECT_TRUE(result.completed) << result.error;
  EXPECT_EQ(result.failures, 0);
}

// Two paragraphs with a blank line between them. AShortTextHasNothingToScroll also uses this text,
// so it must stay short enough to fit the box without scrolling.
const std::u16string kTwoProblems =
    u"photo.jpg: not a Word File nor a word list (.xwf, .csv, .kvtml, .txt, .tsv, .apkg)\n\n"
    u"bad.csv: line 1: the header row must be word,alt_word,meaning,fourth_text,sound";

TEST(NoticeBoxTest, OkEnterEscapeAndTheEndOfTheProgramEachAnswerIt) {
  enum class Way { kTapOk, kEnter, kEscape, kEnd };
  for (Way way : {Way::kTapOk, Way::kEnter, Way::kEscape, Way::kEnd}) {
    // The trace shows the way as a number in the order of the enum: 0 is the tap on OK, 3 the end
    // of the program.
    SCOPED_TRACE(int(way));
    RunNotice(kTwoProblems, [way](pf::headless::Driver& d) {
      screen_kit::ScreenKit kit(&d);
      pf::Window* ok = kit.Find(pf::kNoticeButtonClass, u"OK");
      ASSERT_NE(ok, nullptr) << "an \"OK\" to tap";
      if (way == Way::kTapOk) {
        d.Screenshot(std::string(VERBARIUM_BINARY_DIR) + "/screens/notice_box.png");
        kit.Tap(ok);
      } else if (way == Way::kEnter) {
        d.Key(pf::kKeyReturn);
      } else if (way == Way::kEscape) {
        d.Key(pf::kKeyEscape);
      } else {
        d.Close();
      }
      EXPECT_TRUE(d.ProgramEnded());
      EXPECT_TRUE(d.Windows(pf::kNoticeBoxClass).empty());
      // When the program is asked to end, neither its exit code nor the owner's state is checked,
      // only that the program and the box are gone.
      if (way != Way::kEnd) {
        EXPECT_EQ(d.ExitCode(), 5) << "the program went on after the box";
        EXPECT_TRUE(owner_enabled_after);
      }
    });
  }
}

TEST(NoticeBoxTest, ATapThatSlidesOffOkLeavesItOpen) {
  RunNotice(kTwoProblems, [](pf::headless::Driver& d) {
    screen_kit::ScreenKit kit(&d);
    const pf::Rect ok = kit.ScreenRect(kit.Find(pf::kNoticeButtonClass, u"OK"));
    // The press starts 5 pixels inside the corner of OK and is lifted 30 pixels above its top
    // edge. The later tap at the starting point shows that the abandoned press left the button
    // working.
    d.Down(ok.left + 5, ok.top + 5);
    d.Move(ok.left + 5, ok.top - 30);
    d.Up(ok.left + 5, ok.top - 30);
    EXPECT_FALSE(d.ProgramEnded());
    EXPECT_EQ(d.Windows(pf::kNoticeBoxClass).size(), 1u);
    d.Tap(ok.left + 5, ok.top + 5);
    EXPECT_TRUE(d.ProgramEnded());
  });
}

TEST(NoticeBoxTest, ALongTextKeepsTheBoxAndItsOkOnTheScreen) {
  std::u16string text;
  // Forty entries, each followed by a blank line, far more than a screen 320 high can show. The
  // letters wrap after Z, so i = 27 gives listB.csv again.
  for (int i = 0; i < 40; ++i)
    text += u"list" + std::u16string(1, char16_t(u'A' + i % 26)) + u".csv: line 1: a fault\n\n";
  RunNotice(text, [](pf::headless::Driver& d) {
    screen_kit::ScreenKit kit(&d);
    const pf::Rect box = kit.ScreenRect(d.Windows(pf::kNoticeBoxClass)[0]);
    const pf::Rect ok = kit.ScreenRect(kit.Find(pf::kNoticeButtonClass, u"OK"));
    EXPECT_GE(box.top, pf::kTitleBarHeight) << "below the title bar";
    EXPECT_LE(box.bottom, 320);
    EXPECT_TRUE(box.left >= 0 && box.right <= 240);
    EXPECT_TRUE(ok.top > box.top && ok.bottom <= box.bottom) << "its OK inside";
    d.Screenshot(std::string(VERBARIUM_BINARY_DIR) + "/screens/notice_box_long.png");
    kit.Tap(kit.Find(pf::kNoticeButtonClass, u"OK"));
    EXPECT_TRUE(d.ProgramEnded());
  });
}

// The lines below the box's first page come into sight, each way the desktop offers: the
// last problem of a long notice (it used to stay hidden below the box) can be read.
TEST(NoticeBoxTest, ATextTallerThanTheBoxScrollsByWheelKeysAndDrag) {
  std::u16string text;
  // Twelve entries with a blank line after each take at least 24 lines, and the last problem comes
  // below them.
  for (int i = 0; i < 12; ++i)
    text += u"list" + std::u16string(1, char16_t(u'A' + i)) + u".csv: line 1: a fault\n\n";
  text += u"last.csv: the last problem";
  enum class Way { kWheel, kKeys, kDrag, kScrollBar };
  for (Way way : {Way::kWheel, Way::kKeys, Way::kDrag, Way::kScrollBar}) {
    SCOPED_TRACE(int(way));
    RunNotice(text, [way](pf::headless::Driver& d) {
      screen_kit::ScreenKit kit(&d);
      pf::Window* box = d.Windows(pf::kNoticeBoxClass)[0];
      // Takes a fresh reading at each call. The result is returned right after d.Call, so this
      // relies on the function having run by then.
      auto scroll = [&] {
        pf::NoticeBoxScroll now;
        d.Call([&] { now = pf::GetNoticeBoxScroll(box); });
        return now;
      };
      const pf::NoticeBoxScroll start = scroll();
      ASSERT_GT(start.lines, start.page) << "the text overflows";
      EXPECT_EQ(start.top, 0);
      // The largest value top can take, with the last line at the bottom of the page. For example,
      // 25 lines and a page of 15 give 10. The ASSERT above keeps it at 1 or more, which the
      // single step by key needs.
      const int last_top = start.lines - start.page;
      const pf::Rect rect = kit.ScreenRect(box);
      const int x = rect.left + 40, y = rect.top + 60;
      if (way == Way::kWheel) {
        d.Wheel(x, y, -1);
        EXPECT_GT(scroll().top, 0) << "a notch down";
        // Far more notches than the text has lines, so this and the next turn check that scrolling
        // stops at each end.
        d.Wheel(x, y, -100);
        EXPECT_EQ(scroll().top, last_top);
        d.Wheel(x, y, 100);
        EXPECT_EQ(scroll().top, 0);
      } else if (way == Way::kKeys) {
        d.Key(pf::kKeyDown);
        EXPECT_EQ(scroll().top, 1);
        d.Key(pf::kKeyUp);
        EXPECT_EQ(scroll().top, 0);
        d.Key(pf::kKeyPageDown);
        // A page step keeps one old line in sight and stops at the end. With 25 lines, a page of
        // 10 gives min(9, 15) = 9, while a page of 15 gives min(14, 10) = 10.
        EXPECT_EQ(scroll().top, std::min(start.page - 1, last_top));
        d.Key(pf::kKeyEnd);
        EXPECT_EQ(scroll().top, last_top);
        d.Screenshot(std::string(VERBARIUM_BINARY_DIR) + "/screens/notice_box_scrolled.png");
        d.Key(pf::kKeyHome);
        EXPECT_EQ(scroll().top, 0);
      } else if (way == Way::kDrag) {
        // The stylus travels 260 pixels up in all and ends above the box's top edge, so the drag
        // must go on outside the box to reach the last line.
        d.Down(x, y + 60);
        d.Move(x, y + 30);
        d.Move(x, y - 200);
        d.Up(x, y - 200);
        EXPECT_EQ(scroll().top, last_top) << "the text follows the stylus up";
        EXPECT_FALSE(d.ProgramEnded()) << "a drag is no answer";
      } else {
        // The bar's lower arrow, held: it repeats until the end.
        d.Down(rect.right - 10, rect.bottom - 50);
        // The wait has to lie between press and lift, as the arrow repeats only while held. It
        // also outlasts the scrolling, so the check shows that repeating stops at last_top.
        d.Wait(3000);
        d.Up(rect.right - 10, rect.bottom - 50);
        EXPECT_EQ(scroll().top, last_top);
      }
      // Whichever way the text was scrolled, OK must still be found and still answer the box.
      kit.Tap(kit.Find(pf::kNoticeButtonClass, u"OK"));
      EXPECT_TRUE(d.ProgramEnded());
    });
  }
}

TEST(NoticeBoxTest, AShortTextHasNothingToScroll) {
  RunNotice(kTwoProblems, [](pf::headless::Driver& d) {
    pf::Window* box = d.Windows(pf::kNoticeBoxClass)[0];
    // With no more lines than the page holds, the key and the wheel must both leave top at 0.
    d.Key(pf::kKeyDown);
    d.Wheel(100, 150, -3);
    pf::NoticeBoxScroll now;
    d.Call([&] { now = pf::GetNoticeBoxScroll(box); });
    EXPECT_EQ(now.top, 0);
    EXPECT_LE(now.lines, now.page);
    d.Key(pf::kKeyReturn);
    EXPECT_TRUE(d.ProgramEnded());
  });
}

}  // namespace
