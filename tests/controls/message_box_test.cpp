// The message box in a small headless program of its own that owns a window: answers by
// stylus, Enter and the close box, presses that slide away, the blocked owner, timers during
// the wait, layout and button rows, a second request while one box waits, and screenshots.
//
// Sections: the test program / reading the box from the steps / the tests.
#include "controls/message_box.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/caption_bar.h"
#include "controls/drawing.h"
#include "controls/push_button.h"
#include "controls_fixture.h"
#include "platform/gfx/font.h"
#include "platform/launcher/scenario.h"
#include "platform/text.h"

namespace controls_test {
namespace {

using pf::headless::Driver;

// ---- the test program ----

constexpr uint32_t kMsgAsk = pf::kMsgUser + 1;  // wparam: 0 the owner asks, 1 the other window
// Lies outside the answers 0, 1 and 2 and the refusal -1. kPending means never asked, and kPending
// + 1, which is -99, means asked and still waiting.
constexpr int kPending = -100;
const pf::Rect kOwnerRect{0, 26, 240, 294};  // where the main window lies

// State shared by the program and the steps of a test. While the program runs, the steps read and
// write it inside driver.Call.
struct Program {
  pf::Window* owner = nullptr;
  pf::Window* other = nullptr;  // a window that stays enabled while the box waits
  std::u16string text = u"Saved.";
  int style = kMessageBoxOk;
  int result = kPending;
  int other_result = kPending;
  int timer_ticks = 0;
  int owner_downs = 0;
};
Program g_program;

// Serves both windows. Because ShowMessageBox returns only when its box has ended, this procedure
// is entered again for timers and for a second request while the first kMsgAsk is still being
// handled.
intptr_t OwnerProc(pf::Window* window, uint32_t message, uintptr_t wparam, intptr_t lparam) {
  switch (message) {
    case kMsgAsk:
      if (wparam == 0) {
        // Set before the call, since the next assignment happens only after the box has ended.
        // Until then the steps read -99 and know that the question was put.
        g_program.result = kPending + 1;  // asked, not answered
        g_program.result = ShowMessageBox(window, g_program.text.c_str(), g_program.style, 0);
      } else {
        // Kept apart from result, so that a refusal with -1 does not overwrite the state of the
        // box that is still waiting.
        g_program.other_result = ShowMessageBox(window, u"Second", kMessageBoxOk, 0);
      }
      return 0;
    case pf::kMsgTimer:
      // Counted so that a test can tell whether the owner's timer messages still arrive during the
      // wait.
      ++g_program.timer_ticks;
      return 0;
    case pf::kMsgStylusDown:
      ++g_program.owner_downs;
      return 0;
    case pf::kMsgPaint: {
      pf::Rect invalid;
      pf::Canvas* dc = pf::BeginPaint(window, &invalid);
      if (dc != nullptr) {
        PaintLinedArea(dc, invalid, 1);
        DrawLabel(dc, 8, 5, u"Spanish Word Files:", 11);
        pf::EndPaint(window, dc);
      }
      return 0;
    }
    default:
      return pf::DefaultWindowProc(window, message, wparam, lparam);
  }
}

// The order matters: the libraries are set first because the registration and loading calls
// further down take GetImageLibrary(), and the window class must exist before the two windows are
// created.
int ProgramMain() {
  SetProgramFolderFromPath(pf::GetProgramFilePath());
  SetImageLibrary(pf::LoadLibrary(kImageLibraryPath));
  SetPictureLibrary(pf::LoadLibrary(kPictureLibraryPath));
  pf::WindowClass window_class;
  window_class.name = "MessageBoxTestOwner";
  window_class.procedure = OwnerProc;
  pf::RegisterWindowClass(window_class);
  g_program.owner = pf::CreateWindow("MessageBoxTestOwner", u"Verbarium", pf::kStyleVisible,
                                     pf::kUseDefault, 0, 0, 0, nullptr);
  // Gives the owner a known place after the default one. The centring checks and the taps at 20,
  // 280 are worked out from kOwnerRect.
  pf::MoveWindow(g_program.owner, kOwnerRect.left, kOwnerRect.top, kOwnerRect.Width(),
                 kOwnerRect.Height(), true);
  // Created without an owner and without kStyleVisible. It only has to receive kMsgAsk while the
  // main window is disabled.
  g_program.other =
      pf::CreateWindow("MessageBoxTestOwner", u"Other", pf::kStylePopup, 0, 0, 10, 10, nullptr);
  RegisterPushButtonClass(g_program.owner, GetImageLibrary());
  LoadCaptionBarImages(g_program.owner, GetImageLibrary());
  LoadFrameCorners(g_program.owner, GetImageLibrary());
  // One tick per 100 ms; the timer test derives its expected number of ticks from this.
  pf::SetTimer(g_program.owner, 1, 100);
  pf::Message message;
  while (pf::GetMessage(&message)) {
    pf::TranslateMessage(&message);
    pf::DispatchMessage(&message);
  }
  return 0;
}

// ---- reading the box from the steps ----

struct BoxView {
  // A copy taken at one moment, which goes stale once the box closes. Entries of buttons and
  // labels with the same index belong to the same button.
  int count = 0;                  // boxes open
  pf::Rect rect;                  // screen
  std::vector<pf::Rect> buttons;  // screen, oldest first
  std::vector<std::u16string> labels;
};

// Collects everything within one driver.Call, so the rectangles and labels describe the same
// state. With no box open it returns a count of 0 and empty lists, which is why tests assert the
// count before they index buttons.
BoxView LookAtBox(Driver& driver) {
  BoxView view;
  driver.Call([&view] {
    std::vector<pf::Window*> boxes = pf::FindWindowsByClass(kMessageBoxClass);
    view.count = int(boxes.size());
    if (boxes.empty()) return;
    view.rect = pf::GetWindowRect(boxes[0]);
    for (pf::Window* button : pf::FindWindowsByClass(kPushButtonClass)) {
      // The search by class covers push buttons of other windows too, so those without the box as
      // parent are left out.
      if (pf::GetParent(button) != boxes[0]) continue;
      view.buttons.push_back(pf::GetWindowRect(button));
      auto* record = static_cast<PushButton*>(pf::GetWindowData(button));
      view.labels.push_back(record != nullptr ? record->label : u"?");
    }
  });
  return view;
}

int Result(Driver& driver) {
  int result = 0;
  driver.Call([&result] { result = g_program.result; });
  return result;
}

// Posts the request, so the call returns while the owner's procedure goes on to wait in
// ShowMessageBox. That procedure passes on a pointer into g_program.text, so the next Ask should
// come only after the box has been answered.
void Ask(Driver& driver, const std::u16string& text, int style) {
  driver.Call([text, style] {
    g_program.text = text;
    g_program.style = style;
    pf::PostMessage(g_program.owner, kMsgAsk, 0);
  });
}

pf::Point Middle(const pf::Rect& r) {
  return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}
// The close box covers 19 x 14 pixels from x = width - 25, y = 4, and this is its middle: 25 - 9 =
// 16 pixels from the right edge, and 4 + 7 = 11 rows down. In a box 210 wide that is x 194.
pf::Point CloseBoxPoint(const BoxView& box) {
  return {box.rect.left + kMessageBoxWidth - 25 + 9, box.rect.top + 11};
}
// A point in the box that hits no control: row 30 is below the close box, which ends at row 17,
// and above the buttons, which start at least 31 rows plus one text line down.
pf::Point TextPoint(const BoxView& box) {
  return {box.rect.left + 120, box.rect.top + 30};
}

// Measures the font in the running program instead of fixing a number, so the expected box heights
// follow the font that is installed. The layout test calls it from inside the scenario.
int LineHeight() {
  pf::Font* font = pf::CreateFont(u"Tahoma", 11, pf::kWeightBold);
  int height = pf::GetFontMetrics(font).height;
  pf::DeleteFont(font);
  return height;
}

class MessageBoxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    PrepareDevice(device);
    // g_program is global and outlives a test, so results, counters and window pointers of the
    // previous program are cleared here.
    g_program = Program{};
  }

  // Runs ProgramMain together with the steps. A scenario that does not complete fails the test
  // even when none of its own checks did.
  void Run(const std::function<void(Driver&)>& steps) {
    pf::headless::Options options;
    options.device_root = device.path();
    options.install_program_files = false;
    // Reports 1 or 0 and not a number of failures: it only says whether the current test has
    // failed so far.
    options.failure_count = [] { return ::testing::Test::HasFailure() ? 1 : 0; };
    pf::headless::ScenarioResult result = pf::headless::RunScenario(options, ProgramMain, steps);
    EXPECT_TRUE(result.completed) << result.error;
    EXPECT_EQ(result.failures, 0) << "see the failures reported above by the scenario";
  }

  // A member, so the folder that device_root names still exists while the scenario runs.
  TempFolder device;
};

// ---- the tests ----

TEST(MessageBoxWithoutOwner, ShowsNothingPlaysNothingAndReturnsMinusOne) {
  TempFolder device;
  PrepareDevice(device);
  pf::headless::InitForUnitTests();
  // Sounds go to a recorder, which makes it possible to check that none was played. Earlier ones
  // are cleared next, so the list must be empty at the end.
  pf::SetAudioOutput(pf::AudioOutputKind::kRecorder);
  pf::ClearPlayedSounds();
  // Called directly, with no message loop: without an owner the function must return at once,
  // since nothing here could answer a box.
  EXPECT_EQ(ShowMessageBox(nullptr, u"Nobody sees this", kMessageBoxYesNo, 0), -1);
  EXPECT_TRUE(pf::FindWindowsByClass(kMessageBoxClass).empty());
  EXPECT_TRUE(PlayedInterfaceSounds().empty());
}

TEST_F(MessageBoxTest, AnswersByStylusEnterAndTheCloseBox) {
  Run([](Driver& driver) {
    enum How { kTapFirst, kTapSecond, kTapCloseBox, kEnter };
    struct Case {
      const char* what;
      int style;
      How how;
      // The first button answers 2, whether it is Yes or OK, the second answers 1, and the close
      // box answers 0.
      int result;
    };
    const Case cases[] = {
        {"Yes", kMessageBoxYesNo, kTapFirst, 2},
        {"No", kMessageBoxYesNo, kTapSecond, 1},
        {"OK", kMessageBoxOk, kTapFirst, 2},
        {"close box", kMessageBoxYesNo, kTapCloseBox, 0},
        {"Enter on Yes", kMessageBoxYesNo, kEnter, 2},
        {"Enter on OK", kMessageBoxOk, kEnter, 2},
        {"style 12 is Yes/No", 12, kTapSecond, 1},
    };
    for (const Case& c : cases) {
      SCOPED_TRACE(c.what);
      Ask(driver, u"Delete this Word File?", c.style);
      BoxView box = LookAtBox(driver);
      // ASSERT returns from the steps when the box is missing, before the button lists are
      // indexed.
      ASSERT_EQ(box.count, 1);
      EXPECT_EQ(Result(driver), kPending + 1) << "waiting";
      // Stays unused for Enter, which needs no point.
      pf::Point at{};
      if (c.how == kTapFirst) at = Middle(box.buttons.at(0));
      if (c.how == kTapSecond) at = Middle(box.buttons.at(1));
      if (c.how == kTapCloseBox) at = CloseBoxPoint(box);
      if (c.how == kEnter) {
        driver.Key(pf::kKeyReturn);  // right after opening, no tap first
      } else {
        driver.Tap(at.x, at.y);
      }
      EXPECT_EQ(Result(driver), c.result);
      EXPECT_EQ(LookAtBox(driver).count, 0);
      // The buttons must go together with the box; any left over would turn up in this search by
      // class.
      EXPECT_TRUE(driver.Windows(kPushButtonClass).empty());
    }
  });
}

TEST_F(MessageBoxTest, PressesThatEndElsewhereLeaveTheBoxOpen) {
  Run([](Driver& driver) {
    Ask(driver, u"Drop this word?", kMessageBoxYesNo);
    BoxView box = LookAtBox(driver);
    ASSERT_EQ(box.count, 1);
    ASSERT_EQ(box.buttons.size(), 2u);
    // On " No ", off it, lifted outside the box.
    pf::Point no = Middle(box.buttons[1]);
    // Press on the button, slide to 10 rows below the box, lift there. The result must stay at -99
    // because the release did not happen on the button.
    driver.Down(no.x, no.y);
    driver.Move(no.x, box.rect.bottom + 10);
    driver.Up(no.x, box.rect.bottom + 10);
    EXPECT_EQ(LookAtBox(driver).count, 1);
    EXPECT_EQ(Result(driver), kPending + 1);
    // On the close box, lifted elsewhere in the box: still open, the close box normal again.
    pf::Point close = CloseBoxPoint(box);
    pf::Point text = TextPoint(box);
    driver.Down(close.x, close.y);
    driver.Move(text.x, text.y);
    driver.Up(text.x, text.y);
    EXPECT_EQ(LookAtBox(driver).count, 1);
    EXPECT_EQ(Result(driver), kPending + 1);
    driver.Call([&box] {
      pf::Surface* faces = pf::LoadBitmap(GetImageLibrary(), kCaptionCloseBoxBitmap);
      // Leaves only this driver.Call; the steps after it still run.
      if (faces == nullptr) return;  // no pictures built: nothing to compare
      pf::Window* window = pf::FindWindowsByClass(kMessageBoxClass).at(0);
      // Compares the close box area of the window with the first 19 x 14 block of the bitmap,
      // which holds the normal face. A close box still drawn as pressed would differ.
      EXPECT_TRUE(
          SameBlock(pf::GetWindowImage(window), kMessageBoxWidth - 25, 4, 19, 14, faces, 0, 0))
          << "close box back to its normal face";
      pf::DeleteSurface(faces);
      (void)box;
    });
    // Pressed elsewhere, lifted on the close box: closed with 0.
    driver.Down(text.x, text.y);
    driver.Move(close.x, close.y);
    // For the close box the place of the release decides. Lifting here closes the box although the
    // press began on the text, whereas the press on the close box above, lifted elsewhere, did
    // not.
    driver.Up(close.x, close.y);
    EXPECT_EQ(Result(driver), 0);
    EXPECT_EQ(LookAtBox(driver).count, 0);
  });
}

TEST_F(MessageBoxTest, OwnerIsBlockedWhileTheBoxWaitsButItsTimersKeepFiring) {
  Run([](Driver& driver) {
    int downs_before = 0;
    driver.Call([&downs_before] { downs_before = g_program.owner_downs; });
    // The point is on the owner and clear of the box, which is centred around row 160 and, with
    // one line of text, ends far above row 280.
    driver.Tap(20, 280);
    int downs_free = 0;
    driver.Call([&downs_free] { downs_free = g_program.owner_downs; });
    ASSERT_EQ(downs_free, downs_before + 1) << "the owner takes taps before the box";

    // The tap before may have played sounds too, so the opening is judged by the one sound added
    // to this number.
    size_t sounds_before = driver.Sounds().size();
    Ask(driver, u"Saved.", kMessageBoxOk);
    BoxView box = LookAtBox(driver);
    ASSERT_EQ(box.count, 1);
    std::vector<pf::PlayedSound> sounds = driver.Sounds();
    ASSERT_EQ(sounds.size(), sounds_before + 1);
    EXPECT_NE(sounds.back().path.find(u"res/0.wav"), std::u16string::npos);

    int ticks_before = 0;
    driver.Call([&ticks_before] { ticks_before = g_program.timer_ticks; });
    driver.Wait(1000);
    driver.Tap(20, 280);  // on the owner, outside the box
    int ticks_after = 0, downs_blocked = 0;
    driver.Call([&] {
      ticks_after = g_program.timer_ticks;
      downs_blocked = g_program.owner_downs;
      EXPECT_FALSE(pf::IsWindowEnabled(g_program.owner));
    });
    // A wait of 1000 ms with a tick per 100 ms gives about 10 ticks. Asking for 9 allows for one
    // that falls at the edge of the wait.
    EXPECT_GE(ticks_after - ticks_before, 9);
    // The baseline tap did arrive, so an unchanged count means that the box blocked this one and
    // not that the point was wrong.
    EXPECT_EQ(downs_blocked, downs_free);
    EXPECT_EQ(LookAtBox(driver).count, 1);

    pf::Point ok = Middle(box.buttons.at(0));
    driver.Tap(ok.x, ok.y);
    EXPECT_EQ(Result(driver), 2);
    driver.Tap(20, 280);
    driver.Call([&] {
      EXPECT_TRUE(pf::IsWindowEnabled(g_program.owner));
      // Exactly one more than before the box: the tap made during the wait must not be delivered
      // late, once the owner is enabled again.
      EXPECT_EQ(g_program.owner_downs, downs_free + 1);
    });
  });
}

TEST_F(MessageBoxTest, LayoutFollowsTheTextWithButtonsOnAnOddRow) {
  Run([](Driver& driver) {
    // The expected heights are multiples of this, so a height of 0 would make the formulas below
    // meaningless and ends the test.
    const int line = LineHeight();
    ASSERT_GT(line, 0);
    struct Case {
      const char* what;
      std::u16string text;
      int style;
      int lines;  // 0: several, as the wrap gives
    };
    const Case cases[] = {
        {"one line, OK", u"Saved.", kMessageBoxOk, 1},
        {"one line, Yes/No", u"Delete?", kMessageBoxYesNo, 1},
        {"two lines", u"First\nSecond", kMessageBoxOk, 2},
        {"an empty line between", u"First\n\nThird", kMessageBoxYesNo, 3},
        {"wrapped",
         u"All words are either complete or already in the List List.\n\nWould you like to "
         u"zero the scores of a Word and add it?\n ",
         kMessageBoxYesNo, 0},
    };
    for (const Case& c : cases) {
      SCOPED_TRACE(c.what);
      Ask(driver, c.text, c.style);
      BoxView box = LookAtBox(driver);
      ASSERT_EQ(box.count, 1);
      int h = box.rect.Height();
      EXPECT_EQ(box.rect.Width(), 210);
      if (c.lines > 0) {
        // The box is its text lines plus 62 rows. With a line height of 14, for example, two lines
        // give 28 + 62 = 90. An empty line counts like a full one.
        EXPECT_EQ(h, c.lines * line + 62);
      } else {
        // The three line breaks alone make four lines, the last holding only a space. More than
        // five therefore shows that the long sentences were wrapped.
        EXPECT_GT(h, 5 * line + 62);
      }
      // Centred on the owner, halves rounded down.
      EXPECT_EQ(box.rect.left, kOwnerRect.left + (kOwnerRect.Width() - 210) / 2);
      EXPECT_EQ(box.rect.top, kOwnerRect.top + (kOwnerRect.Height() - h) / 2);
      // An odd height is first rounded up to even, and taking away 31 then gives an odd row: 90
      // gives 59, and 91 gives 92 - 31 = 61.
      int top = h + h % 2 - 31;
      EXPECT_EQ(top % 2, 1) << "button row " << top;
      EXPECT_EQ(top, h % 2 == 0 ? h - 31 : h - 30);
      // The last decimal digit of the style decides about the buttons, in line with style 12 being
      // answered as Yes/No in the test above.
      if (c.style % 10 == kMessageBoxYesNo) {
        ASSERT_EQ(box.buttons.size(), 2u);
        EXPECT_EQ(box.labels[0], u" Yes ");
        EXPECT_EQ(box.labels[1], u" No ");
        EXPECT_EQ(box.buttons[0].left - box.rect.left, 45);
        EXPECT_EQ(box.buttons[1].left - box.rect.left, 115);
      } else {
        ASSERT_EQ(box.buttons.size(), 1u);
        EXPECT_EQ(box.labels[0], u" OK ");
        EXPECT_EQ(box.buttons[0].left - box.rect.left, 80);
      }
      for (const pf::Rect& button : box.buttons) {
        EXPECT_EQ(button.top - box.rect.top, top);
        EXPECT_EQ(button.Height(), 22);
      }
      // Enter gives 2 with either set of buttons and closes the box, so the next case can ask
      // again.
      driver.Key(pf::kKeyReturn);
      EXPECT_EQ(Result(driver), 2);
    }
  });
}

TEST_F(MessageBoxTest, ASecondRequestWhileOneWaitsIsRefusedAndLeavesTheFirstAlone) {
  Run([](Driver& driver) {
    Ask(driver, u"First question?", kMessageBoxYesNo);
    ASSERT_EQ(LookAtBox(driver).count, 1);
    size_t sounds = driver.Sounds().size();
    // Sent to the other window because the owner is disabled during the wait. The first box's wait
    // dispatches the message, so the second ShowMessageBox runs nested inside the first.
    driver.Call([] { pf::PostMessage(g_program.other, kMsgAsk, 1); });
    int other = 0;
    driver.Call([&other] { other = g_program.other_result; });
    // The refusal has to come back at once. Had the second call waited as well, other_result would
    // still be -100.
    EXPECT_EQ(other, -1);
    EXPECT_EQ(driver.Sounds().size(), sounds) << "nothing played for the refused box";
    BoxView box = LookAtBox(driver);
    EXPECT_EQ(box.count, 1);
    ASSERT_EQ(box.buttons.size(), 2u);
    pf::Point no = Middle(box.buttons[1]);
    // The first box must still take its own answer after the refusal: No gives 1.
    driver.Tap(no.x, no.y);
    EXPECT_EQ(Result(driver), 1);
    driver.Call([] { EXPECT_TRUE(pf::IsWindowEnabled(g_program.owner)); });
  });
}

// A box window taken away by something else must not leave the program waiting forever.
TEST_F(MessageBoxTest, ABoxWindowDestroyedFromOutsideEndsTheWaitAsClosed) {
  Run([](Driver& driver) {
    Ask(driver, u"Saved.", kMessageBoxOk);
    ASSERT_EQ(LookAtBox(driver).count, 1);
    driver.Call([] { pf::DestroyWindow(pf::FindWindowsByClass(kMessageBoxClass).at(0)); });
    // Counts the same as the close box. The owner must be enabled again as well, or it would take
    // no more taps.
    EXPECT_EQ(Result(driver), 0);
    driver.Call([] { EXPECT_TRUE(pf::IsWindowEnabled(g_program.owner)); });
    EXPECT_TRUE(driver.Windows(kPushButtonClass).empty());
    // And the next box works.
    Ask(driver, u"Again?", kMessageBoxYesNo);
    ASSERT_EQ(LookAtBox(driver).count, 1);
    driver.Key(pf::kKeyReturn);
    EXPECT_EQ(Result(driver), 2);
  });
}

TEST_F(MessageBoxTest, Screens) {
  Run([](Driver& driver) {
    struct Shot {
      const char* file;
      std::u16string text;
      int style;
    };
    const Shot shots[] = {
        {"message_box_ok.png", u"Saved.", kMessageBoxOk},
        {"message_box_yes_no.png", u"Would you like to delete this Word File?", kMessageBoxYesNo},
        {"message_box_lines.png",
         u"The selected word has been marked as completed and dropped from the Learning "
         u"List.\n\nTo add it back to the Learning List use the 'Review Completed Words' task.",
         kMessageBoxOk},
    };
    for (const Shot& shot : shots) {
      Ask(driver, shot.text, shot.style);
      ASSERT_EQ(LookAtBox(driver).count, 1);
      // Taken while the box is still open; the Enter that follows closes it for the next picture.
      EXPECT_TRUE(driver.Screenshot(ScreenFolder() + "/" + shot.file));
      driver.Key(pf::kKeyReturn);
    }
  });
}

}  // namespace
}  // namespace controls_test
