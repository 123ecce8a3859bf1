// Input routing: stylus to the capture or the window under it, no hover, nothing for
// disabled windows, activation by a tap, keys to the focus, focus messages, key state, the
// desktop's wheel and the desktop window's close.
#include <gtest/gtest.h>

#include "platform/runtime.h"
#include "recording_window.h"

using namespace ui_test;
using pf::InputEvent;

namespace {

// Drives the window runtime through injected input and checks which window gets which message, in
// what order and with what parameters. A typical test builds windows, calls Run to settle them,
// clears the shared log, injects events and calls Run again, because injected input is delivered
// as the queue is run. The recording windows note what they receive in that log, and StylusOf,
// OfKind and CountOf pick entries out of it. Clearing late matters: messages from the set-up would
// otherwise be counted with those of the input. Effects of direct calls such as SetFocus or
// ShowWindow are checked at once, with no run between.
class InputTest : public ::testing::Test {
 protected:
  void SetUp() override { Fresh(); }
  static void Run() { pf::headless::RunUntilIdle(); }
  // Scans the whole log and copies the matches in the order they were noted, so index 0 is the
  // earliest. A tap on a window adds two entries, down and then up. The copies stay valid after
  // the log is cleared.
  static std::vector<Noted> StylusOf(pf::Window* window) {
    std::vector<Noted> found;
    for (const Noted& noted : Log()) {
      if (noted.window == window &&
          (noted.message == pf::kMsgStylusDown || noted.message == pf::kMsgStylusMove ||
           noted.message == pf::kMsgStylusUp)) {
        found.push_back(noted);
      }
    }
    return found;
  }
};

TEST_F(InputTest, StylusGoesToTheWindowUnderItInClientCoordinates) {
  pf::Window* parent = TopLevel(10, 30, 100, 100);
  // The child's corner on the screen is (10 + 20, 30 + 20) = (30, 50), so the tap at (35, 55)
  // falls inside it while (15, 35) meets only the parent.
  pf::Window* child = Child(parent, 20, 20, 30, 30);
  Run();
  Log().clear();
  pf::headless::InjectTap(35, 55);  // child's (5, 5)
  pf::headless::InjectTap(15, 35);  // parent's (5, 5)
  Run();
  // ASSERT and not EXPECT, because the lines below index the list and must not run when it is
  // empty.
  ASSERT_EQ(StylusOf(child).size(), 2u);
  EXPECT_EQ(pf::PointParamX(StylusOf(child)[0].lparam), 5);
  EXPECT_EQ(pf::PointParamY(StylusOf(child)[0].lparam), 5);
  ASSERT_EQ(StylusOf(parent).size(), 2u);
  EXPECT_EQ(StylusOf(parent)[0].message, pf::kMsgStylusDown);
  EXPECT_EQ(StylusOf(parent)[1].message, pf::kMsgStylusUp);
}

TEST_F(InputTest, CaptureTakesEveryStylusMessageUntilReleased) {
  pf::Window* a = TopLevel(0, 30, 50, 50);
  pf::Window* b = TopLevel(100, 30, 50, 50);
  Run();
  Log().clear();
  // The press is delivered before the capture is set, so a gets it simply by lying under it. It is
  // the first of the three messages counted below.
  Stylus(InputEvent::kStylusDown, 10, 40);
  Run();
  EXPECT_EQ(pf::SetCapture(a), nullptr);
  EXPECT_EQ(pf::GetCapture(), a);
  // x 120 lies inside b, which spans 100 to 149, so without the capture b would receive this move
  // and the lift.
  Stylus(InputEvent::kStylusMove, 120, 40);
  Stylus(InputEvent::kStylusUp, 120, 40);
  Run();
  EXPECT_TRUE(StylusOf(b).empty());
  ASSERT_EQ(StylusOf(a).size(), 3u);
  EXPECT_EQ(pf::PointParamX(StylusOf(a)[2].lparam), 120);  // outside a: still a's coordinates
  pf::ReleaseCapture();
  // The same point as the captured lift, now reaching b: it was the capture that had kept the
  // input away.
  pf::headless::InjectTap(120, 40);
  Run();
  EXPECT_EQ(StylusOf(b).size(), 2u);
}

TEST_F(InputTest, MovesComeOnlyWhileTheStylusIsDown) {
  pf::Window* window = TopLevel(0, 30, 100, 100);
  Run();
  Log().clear();
  Stylus(InputEvent::kStylusMove, 10, 40);  // hover: nothing
  Stylus(InputEvent::kStylusDown, 10, 40);
  Stylus(InputEvent::kStylusMove, 20, 40);
  Stylus(InputEvent::kStylusUp, 20, 40);
  Stylus(InputEvent::kStylusMove, 30, 40);  // after the lift: nothing
  Run();
  // Five events went in and three must come out, with both moves outside the press missing.
  std::vector<Noted> got = StylusOf(window);
  ASSERT_EQ(got.size(), 3u);
  EXPECT_EQ(got[0].message, pf::kMsgStylusDown);
  EXPECT_EQ(got[1].message, pf::kMsgStylusMove);
  EXPECT_EQ(got[2].message, pf::kMsgStylusUp);
}

TEST_F(InputTest, ADisabledWindowOrAnyDisabledAncestorDropsTheInput) {
  enum class Disable { kChild, kParent, kTopLevel };
  for (Disable which : {Disable::kChild, Disable::kParent, Disable::kTopLevel}) {
    SCOPED_TRACE(int(which));
    // Each round starts over, so the disabled state and log of one case do not reach the next.
    Fresh();
    pf::Window* top = TopLevel(0, 30, 200, 200);
    pf::Window* parent = Child(top, 10, 10, 100, 100);
    pf::Window* child = Child(parent, 10, 10, 50, 50);
    pf::Window* disabled = which == Disable::kChild    ? child
                           : which == Disable::kParent ? parent
                                                       : top;
    // The focus is set before the window is disabled, so that disabling has a focus to take away
    // from the child or from its ancestor.
    pf::SetFocus(child);
    pf::EnableWindow(disabled, false);
    Run();
    Log().clear();
    // The child's corner is at (0 + 10 + 10, 30 + 10 + 10) = (20, 50), so this point is its (10,
    // 10).
    pf::headless::InjectTap(30, 60);  // on the child
    KeyEvent(InputEvent::kKeyDown, pf::kKeyReturn);
    Run();
    for (pf::Window* w : {top, parent, child}) {
      EXPECT_TRUE(StylusOf(w).empty()) << "dropped, not handed to another window";
      // The disabled window lost the focus; keys go to the active window if it is enabled.
      bool enabled_target = w == top && which != Disable::kTopLevel;
      // With the child or the parent disabled, top counts one key and the other two none. With top
      // disabled, all three counts are 0.
      EXPECT_EQ(CountOf(w, pf::kMsgKeyDown), enabled_target ? 1 : 0);
    }
    EXPECT_FALSE(pf::IsWindowEnabled(disabled));
    pf::EnableWindow(disabled, true);
    pf::headless::InjectTap(30, 60);
    Run();
    // The log was not cleared after the dropped tap, yet the count is 2, so input dropped while
    // disabled is not delivered later.
    EXPECT_EQ(StylusOf(child).size(), 2u);
  }
}

// The wheel goes to the window under the pointer whatever holds the capture, activates
// nothing, and is dropped over a disabled window; a window that does not take it hands it
// to its parent.
TEST_F(InputTest, TheWheelGoesToTheWindowUnderThePointerAlone) {
  pf::Window* a = TopLevel(0, 30, 100, 100);
  pf::Window* child = Child(a, 10, 10, 50, 50);
  pf::Window* b = TopLevel(120, 30, 100, 100);
  Run();
  // The later window is the active one. The check near the end, that the wheel activates nothing,
  // depends on this start.
  ASSERT_EQ(pf::GetActiveWindow(), b);
  // With b holding the capture, stylus input over a would go to b. The wheel must not follow it.
  pf::SetCapture(b);
  Log().clear();
  auto wheel = [](int x, int y, int notches) {
    InputEvent event;
    event.kind = InputEvent::kWheel;
    event.x = x;
    event.y = y;
    event.notches = notches;
    pf::headless::InjectInput(event);
  };
  // The child covers (10, 40) to (59, 89) on the screen, so (20, 50) is in it and (5, 35) is in a
  // alone.
  wheel(20, 50, -2);  // over the child
  wheel(5, 35, 1);    // over a's own area
  wheel(20, 50, 0);   // no turn
  Run();
  std::vector<Noted> wheels = OfKind(pf::kMsgWheel);
  // The first turn is noted twice, by the child and then by a, and the second once by a. The turn
  // of 0 notches adds nothing.
  ASSERT_EQ(wheels.size(), 3u);
  EXPECT_EQ(wheels[0].window, child);
  // wparam is unsigned, so the value goes back through a signed type to read as -2.
  EXPECT_EQ(int(intptr_t(wheels[0].wparam)), -2);
  EXPECT_EQ(pf::PointParamX(wheels[0].lparam), 20) << "screen pixels";
  EXPECT_EQ(pf::PointParamY(wheels[0].lparam), 50);
  EXPECT_EQ(wheels[1].window, a) << "handed to the parent";
  EXPECT_EQ(wheels[2].window, a);
  EXPECT_EQ(int(intptr_t(wheels[2].wparam)), 1);
  EXPECT_EQ(pf::GetActiveWindow(), b) << "the wheel activates nothing";
  pf::ReleaseCapture();
  pf::EnableWindow(a, false);
  Log().clear();
  // The point is over the child, which is itself enabled. Its disabled parent is enough to drop
  // the turn.
  wheel(20, 50, -1);
  Run();
  EXPECT_TRUE(OfKind(pf::kMsgWheel).empty());
}

TEST_F(InputTest, ATapOnAnotherTopLevelWindowActivatesItFirst) {
  // Static so that the lambda can reach it without a capture. It outlives the test body, so it is
  // emptied before use.
  static std::vector<pf::Window*> observed;
  observed.clear();
  pf::SetActivationObserver([](pf::Window* active) { observed.push_back(active); });
  pf::Window* a = TopLevel(0, 30, 50, 50);
  pf::Window* b = TopLevel(100, 30, 50, 50);
  // Created last but with the no-activate style, so b stays the active window.
  pf::Window* bar = TopLevel(0, 200, 50, 50, pf::kStyleVisible | pf::kStyleNoActivate);
  Run();
  EXPECT_EQ(pf::GetActiveWindow(), b);
  Log().clear();
  observed.clear();
  pf::headless::InjectTap(10, 40);
  Run();
  EXPECT_EQ(pf::GetActiveWindow(), a);
  std::vector<Noted> activations = OfKind(pf::kMsgActivate);
  // The window losing activation is told first, then the one gaining it, and each message names
  // the other window in lparam.
  ASSERT_EQ(activations.size(), 2u);
  EXPECT_EQ(activations[0].window, b);
  EXPECT_EQ(activations[0].wparam, pf::kInactive);
  EXPECT_EQ(activations[0].lparam, reinterpret_cast<intptr_t>(a));
  EXPECT_EQ(activations[1].window, a);
  EXPECT_EQ(activations[1].wparam, pf::kActive);
  EXPECT_EQ(activations[1].lparam, reinterpret_cast<intptr_t>(b));
  // The lift is the last entry, so both activation messages came before the tap was over.
  EXPECT_EQ(Log().back().message, pf::kMsgStylusUp);
  EXPECT_EQ(observed, std::vector<pf::Window*>{a});
  pf::headless::InjectTap(10, 210);  // a window that never becomes active
  Run();
  EXPECT_EQ(pf::GetActiveWindow(), a);
  EXPECT_EQ(StylusOf(bar).size(), 2u);
  // Removes the observer so that windows of later tests do not report to this one.
  pf::SetActivationObserver(nullptr);
}

TEST_F(InputTest, HidingOrDestroyingTheActivePopupActivatesItsOwner) {
  pf::Window* owner = TopLevel(0, 26, 240, 268);
  pf::Window* other = TopLevel(0, 26, 240, 268);
  // Both windows cover the same area and other was created on top. Raising owner first makes it
  // the window in front before the popup opens.
  pf::BringWindowToTop(owner);
  pf::Window* popup = TopLevel(10, 40, 50, 50, pf::kStyleVisible | pf::kStylePopup, owner);
  EXPECT_EQ(pf::GetActiveWindow(), popup);
  pf::ShowWindow(popup, false);
  EXPECT_EQ(pf::GetActiveWindow(), owner);
  pf::ShowWindow(popup, true);
  pf::DestroyWindow(popup);
  EXPECT_EQ(pf::GetActiveWindow(), owner);
  // With the popup and its owner both gone, activation passes to the remaining window.
  pf::DestroyWindow(owner);
  EXPECT_EQ(pf::GetActiveWindow(), other);
}

TEST_F(InputTest, FocusMessagesNameTheOtherWindow) {
  pf::Window* top = TopLevel(0, 30, 100, 100);
  pf::Window* first = Child(top, 0, 0, 10, 10);
  pf::Window* second = Child(top, 20, 0, 10, 10);
  // No Run follows in this test: the focus messages are sent within the SetFocus calls.
  Log().clear();
  EXPECT_EQ(pf::SetFocus(first), nullptr);
  EXPECT_EQ(pf::SetFocus(second), first);
  EXPECT_EQ(pf::GetFocus(), second);
  std::vector<Noted> expected_order;
  std::vector<Noted> focus;
  for (const Noted& noted : Log()) {
    if (noted.message == pf::kMsgFocusGained || noted.message == pf::kMsgFocusLost) {
      focus.push_back(noted);
    }
  }
  ASSERT_EQ(focus.size(), 3u);
  EXPECT_EQ(focus[0].window, first);
  EXPECT_EQ(focus[0].message, pf::kMsgFocusGained);
  // A wparam of 0 means that no window had the focus before.
  EXPECT_EQ(focus[0].wparam, 0u);
  EXPECT_EQ(focus[1].window, first);
  EXPECT_EQ(focus[1].message, pf::kMsgFocusLost);
  // The loss comes before the gain, and it already names the window that is about to get the
  // focus.
  EXPECT_EQ(focus[1].wparam, reinterpret_cast<uintptr_t>(second));
  EXPECT_EQ(focus[2].window, second);
  EXPECT_EQ(focus[2].message, pf::kMsgFocusGained);
  EXPECT_EQ(focus[2].wparam, reinterpret_cast<uintptr_t>(first));
  EXPECT_EQ(pf::SetFocus(second), second) << "again: no messages";
  EXPECT_EQ(focus.size(), 3u);
}

TEST_F(InputTest, KeysGoToTheFocusElseTheActiveWindow) {
  pf::Window* top = TopLevel(0, 30, 100, 100);
  pf::Window* field = Child(top, 0, 0, 10, 10);
  Log().clear();
  // Nothing has the focus yet, so the key falls to the active window.
  KeyEvent(InputEvent::kKeyDown, pf::kKeyLeft);
  Run();
  EXPECT_EQ(CountOf(top, pf::kMsgKeyDown), 1);
  pf::SetFocus(field);
  KeyEvent(InputEvent::kKeyDown, pf::kKeyLeft);
  KeyEvent(InputEvent::kChar, u'ñ');
  Run();
  EXPECT_EQ(CountOf(field, pf::kMsgKeyDown), 1);
  ASSERT_EQ(OfKind(pf::kMsgChar).size(), 1u);
  EXPECT_EQ(OfKind(pf::kMsgChar)[0].wparam, uintptr_t(u'ñ'));
  EXPECT_EQ(OfKind(pf::kMsgChar)[0].window, field);
  pf::EnableWindow(field, false);
  EXPECT_EQ(pf::GetFocus(), nullptr) << "a disabled window cannot keep the focus";
  pf::SetFocus(field);
  pf::DestroyWindow(field);
  EXPECT_EQ(pf::GetFocus(), nullptr);
}

TEST_F(InputTest, KeyStateFollowsTheKeyMessagesTaken) {
  TopLevel(0, 30, 100, 100);
  KeyEvent(InputEvent::kKeyDown, pf::kKeyUp);
  EXPECT_FALSE(pf::IsKeyDown(pf::kKeyUp)) << "not until the message is taken";
  Run();
  EXPECT_TRUE(pf::IsKeyDown(pf::kKeyUp));
  // No Control key event is injected. The modifier carried by this key alone makes Control read as
  // down.
  KeyEvent(InputEvent::kKeyDown, 'A', pf::kModControl);
  Run();
  EXPECT_TRUE(pf::IsKeyDown(pf::kKeyControl));
  EXPECT_FALSE(pf::IsKeyDown(pf::kKeyShift));
  // Sent without modifiers, so taking it clears the Control state as well.
  KeyEvent(InputEvent::kKeyUp, 'A');
  KeyEvent(InputEvent::kKeyUp, pf::kKeyUp);
  Run();
  EXPECT_FALSE(pf::IsKeyDown(pf::kKeyUp));
  EXPECT_FALSE(pf::IsKeyDown(pf::kKeyControl));
  // Codes outside the range of keys answer false, whether negative or too large.
  EXPECT_FALSE(pf::IsKeyDown(-5));
  EXPECT_FALSE(pf::IsKeyDown(100000));
}

TEST_F(InputTest, CloseGoesToTheProgramsMainWindow) {
  pf::Window* title_bar = TopLevel(0, 0, 240, 26, pf::kStyleVisible | pf::kStyleNoActivate);
  pf::Window* main_window = TopLevel(pf::kUseDefault, 0, 0, 0);
  pf::Window* popup = TopLevel(0, 30, 50, 50, pf::kStyleVisible | pf::kStylePopup, main_window);
  KeyEvent(InputEvent::kClose, 0);
  Run();
  // The close ends in the main window's destruction, which takes the popup it owns along. The
  // title bar, though created first, is passed over.
  EXPECT_FALSE(pf::IsWindow(main_window));
  EXPECT_FALSE(pf::IsWindow(popup));
  EXPECT_TRUE(pf::IsWindow(title_bar));
  EXPECT_EQ(CountOf(title_bar, pf::kMsgClose), 0);
}

TEST_F(InputTest, CaptureAndFocusAreForgottenWithTheirWindow) {
  pf::Window* top = TopLevel(0, 30, 100, 100);
  pf::Window* child = Child(top, 0, 0, 10, 10);
  pf::SetCapture(child);
  pf::SetFocus(child);
  // Only the parent is hidden, but the child disappears with it and so loses both capture and
  // focus.
  pf::ShowWindow(top, false);
  EXPECT_EQ(pf::GetCapture(), nullptr);
  EXPECT_EQ(pf::GetFocus(), nullptr);
  pf::ShowWindow(top, true);
  pf::SetCapture(child);
  pf::DestroyWindow(child);
  EXPECT_EQ(pf::GetCapture(), nullptr);
  // A null result here only says that there was no earlier holder. The GetCapture below shows that
  // the request was refused.
  EXPECT_EQ(pf::SetCapture(child), nullptr) << "a gone window cannot capture";
  EXPECT_EQ(pf::GetCapture(), nullptr);
}

}  // namespace
