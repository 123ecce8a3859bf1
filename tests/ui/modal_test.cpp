// The platform's one modal wait: until done, until its window goes, pumping only, the
// pressed-look hold, and the end of the program during a wait (every wait answers at once,
// then the program's loop closes the main window).
#include <gtest/gtest.h>

#include "platform/runtime.h"
#include "platform/ui/modal.h"
#include "recording_window.h"

using namespace ui_test;
using pf::InputEvent;
using pf::ModalEnd;

namespace {

bool g_done = false;

// Ends the wait from its timer, as a box's button would.
intptr_t EndsOnTimerProc(pf::Window* window, uint32_t message, uintptr_t wparam, intptr_t lparam) {
  if (message == pf::kMsgTimer) {
    pf::KillTimer(window, wparam);
    g_done = true;
    return 0;
  }
  return RecordingProc(window, message, wparam, lparam);
}

class ModalTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Fresh();
    g_done = false;
    pf::WindowClass ends_on_timer;
    ends_on_timer.name = "EndsOnTimer";
    ends_on_timer.procedure = EndsOnTimerProc;
    pf::RegisterWindowClass(ends_on_timer);
  }
  static void Close() {
    InputEvent close;
    close.kind = InputEvent::kClose;
    pf::headless::InjectInput(close);
  }
  static pf::Message Next() {
    pf::Message message;
    EXPECT_TRUE(pf::PeekMessage(&message, true));
    return message;
  }
};

TEST_F(ModalTest, WaitsWithTimersRunningUntilDoneOrItsWindowIsGone) {
  pf::Window* box = TopLevel(0, 30, 50, 50, pf::kStyleVisible, nullptr, "EndsOnTimer");
  pf::SetTimer(box, 1, 300);
  const uint32_t started = pf::GetTickCount();
  EXPECT_EQ(pf::RunModal(&g_done, box), ModalEnd::kDone);
  EXPECT_EQ(pf::GetTickCount() - started, 300u) << "waited for the timer, no sooner";

  g_done = false;
  pf::Window* other = TopLevel(0, 30, 50, 50);
  pf::PostMessage(other, pf::kMsgClose);  // destroys it
  EXPECT_EQ(pf::RunModal(&g_done, other), ModalEnd::kWindowGone);

  // Pumping only: what is pending is dispatched, and it returns without waiting.
  pf::Window* top = TopLevel(0, 30, 50, 50);
  pf::PostMessage(top, pf::kMsgUser);
  EXPECT_EQ(pf::RunModal(nullptr), ModalEnd::kDone);
  EXPECT_EQ(CountOf(top, pf::kMsgUser), 1);
}

TEST_F(ModalTest, ACloseDuringAWaitEndsItAndEveryLaterWaitThenClosesTheMainWindow) {
  struct Case {
    const char* what;
    bool main_window;
  };
  for (const Case& c : {Case{"with a main window", true}, Case{"before the main window", false}}) {
    SCOPED_TRACE(c.what);
    Fresh();
    TopLevel(0, 0, 240, 26, pf::kStyleVisible | pf::kStyleNoActivate);  // the title bar
    pf::Window* main_window = c.main_window ? TopLevel(pf::kUseDefault, 0, 0, 0) : nullptr;
    if (main_window != nullptr) pf::EnableWindow(main_window, false);  // a box owns it
    Close();
    bool never = false;
    EXPECT_EQ(pf::RunModal(&never), ModalEnd::kEnding);
    EXPECT_TRUE(pf::IsProgramEnding());
    EXPECT_EQ(pf::RunModal(&never), ModalEnd::kEnding) << "a wait opened after it: at once";
    EXPECT_EQ(pf::RunModal(nullptr), ModalEnd::kEnding);
    // Back in the program's loop: its main window's close, or the quit without one.
    pf::Message message = Next();
    EXPECT_EQ(message.window, main_window);
    EXPECT_EQ(message.message, c.main_window ? uint32_t(pf::kMsgClose) : uint32_t(pf::kMsgQuit));
    EXPECT_FALSE(pf::IsProgramEnding());
  }
}

TEST_F(ModalTest, OutsideAWaitTheCloseGoesToTheMainWindowAtOnce) {
  pf::Window* main_window = TopLevel(pf::kUseDefault, 0, 0, 0);
  Close();
  pf::Message message = Next();
  EXPECT_EQ(message.window, main_window);
  EXPECT_EQ(message.message, uint32_t(pf::kMsgClose));
  EXPECT_FALSE(pf::IsProgramEnding());
}

TEST_F(ModalTest, AQuitDuringAWaitEndsItAndIsKeptForTheProgramsLoop) {
  pf::Window* main_window = TopLevel(pf::kUseDefault, 0, 0, 0);
  pf::PostQuitMessage(7);
  bool never = false;
  EXPECT_EQ(pf::RunModal(&never), ModalEnd::kEnding);
  EXPECT_EQ(pf::RunModal(nullptr), ModalEnd::kEnding) << "an exercise's close pumping after it";
  pf::Message message;
  EXPECT_EQ(pf::GetMessage(&message), 0);
  EXPECT_EQ(message.wparam, 7u);
  EXPECT_TRUE(pf::IsWindow(main_window));
}

TEST_F(ModalTest, AHoldPaintsAndShowsTheScreenAndKeepsInputWaiting) {
  pf::Window* top = TopLevel(0, 30, 50, 50);
  pf::headless::RunUntilIdle();
  Log().clear();
  pf::InvalidateRect(top, nullptr, false);
  pf::headless::InjectTap(10, 40);
  const uint32_t started = pf::GetTickCount();
  pf::HoldOnScreen(150);
  EXPECT_EQ(pf::GetTickCount() - started, 150u);
  EXPECT_EQ(CountOf(top, pf::kMsgPaint), 1) << "drawn before it is held";
  EXPECT_EQ(CountOf(top, pf::kMsgStylusDown), 0) << "the tap waits until the hold is over";
  pf::headless::RunUntilIdle();
  EXPECT_EQ(CountOf(top, pf::kMsgStylusDown), 1);
}

}  // namespace
