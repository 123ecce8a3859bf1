// The message queue: what comes first, when paint and timers come, posting, sending and
// the default procedure.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/runtime.h"
#include "recording_window.h"

using namespace ui_test;

namespace {

// Every test starts with one visible, already painted 100 by 100 window at (0, 30) and an empty
// log. It then makes work by posting, injecting input, invalidating or setting timers, and checks
// what the queue gives back. Drain takes messages by peeking and dispatching, so the kinds it
// returns show the order of the queue, while the log of the recording procedure shows what reached
// a window.
class MessageQueueTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Fresh();
    window_ = TopLevel(0, 30, 100, 100);
    ASSERT_NE(window_, nullptr);
    pf::headless::RunUntilIdle();  // the first paint
    // Has to follow the first paint: the tests that count messages would otherwise also count
    // those of the window's creation and that paint.
    Log().clear();
  }

  // Takes and dispatches messages until none is left; returns their kinds in order.
  static std::vector<uint32_t> Drain() {
    std::vector<uint32_t> kinds;
    pf::Message message;
    // A quit is taken here like any other kind and does not end the loop, so what comes after it
    // is still seen.
    while (pf::PeekMessage(&message, true)) {
      kinds.push_back(message.message);
      pf::DispatchMessage(&message);
    }
    return kinds;
  }

  pf::Window* window_ = nullptr;
};

TEST_F(MessageQueueTest, PostedThenQuitThenInputThenPaintThenTimers) {
  pf::SetTimer(window_, 7, 100);
  pf::Sleep(150);  // the clock passes the timer without anything being dispatched
  pf::InvalidateRect(window_, nullptr, false);
  Stylus(pf::InputEvent::kStylusDown, 10, 40);
  pf::PostMessage(window_, pf::kMsgUser + 1);
  pf::PostQuitMessage(4);
  // Posted after the quit but expected before it: a quit waits until no posted message is left.
  pf::PostMessage(window_, pf::kMsgUser + 2);

  // The timer, the paint and the input were made in the opposite order to the one expected, so a
  // plain first-in, first-out queue would fail here.
  std::vector<uint32_t> expected = {pf::kMsgUser + 1,   pf::kMsgUser + 2, pf::kMsgQuit,
                                    pf::kMsgStylusDown, pf::kMsgPaint,    pf::kMsgTimer};
  EXPECT_EQ(Drain(), expected);
}

TEST_F(MessageQueueTest, GetMessageReturnsZeroWithTheQuitCode) {
  pf::PostMessage(window_, pf::kMsgUser);
  pf::PostQuitMessage(-1);
  pf::Message message;
  EXPECT_EQ(pf::GetMessage(&message), 1);
  EXPECT_EQ(message.message, pf::kMsgUser);
  EXPECT_EQ(pf::GetMessage(&message), 0);
  EXPECT_EQ(message.message, pf::kMsgQuit);
  // wparam is unsigned, so a code of -1 is held as a huge value; the cast to int brings it back.
  EXPECT_EQ(int(message.wparam), -1);
}

TEST_F(MessageQueueTest, PaintWaitsWhileAPostedMessageKeepsInvalidating) {
  // A window that invalidates itself while it handles posted messages is painted once,
  // after the last of them: paint is only made when the queue is otherwise empty.
  pf::InvalidateRect(window_, nullptr, false);
  for (int i = 0; i < 3; ++i)
    pf::PostMessage(window_, pf::kMsgUser);
  pf::Message message;
  ASSERT_TRUE(pf::PeekMessage(&message, true));
  EXPECT_EQ(message.message, pf::kMsgUser);
  // Stands in for a handler that invalidates: the first of three messages has been taken, two are
  // left, and both must still come before the paint.
  pf::InvalidateRect(window_, nullptr, false);
  std::vector<uint32_t> expected = {pf::kMsgUser, pf::kMsgUser, pf::kMsgPaint};
  EXPECT_EQ(Drain(), expected);
  EXPECT_EQ(CountOf(window_, pf::kMsgPaint), 1);
}

TEST_F(MessageQueueTest, PeekWithoutRemovingLeavesTheMessage) {
  pf::PostMessage(window_, pf::kMsgUser, 5, 6);
  Stylus(pf::InputEvent::kStylusDown, 20, 50);
  pf::Message message;
  ASSERT_TRUE(pf::PeekMessage(&message, false));
  EXPECT_EQ(message.message, pf::kMsgUser);
  ASSERT_TRUE(pf::PeekMessage(&message, true));
  EXPECT_EQ(message.wparam, 5u);
  // Input looked at without being taken is routed once and then comes as it was.
  ASSERT_TRUE(pf::PeekMessage(&message, false));
  EXPECT_EQ(message.message, pf::kMsgStylusDown);
  ASSERT_TRUE(pf::PeekMessage(&message, true));
  EXPECT_EQ(message.message, pf::kMsgStylusDown);
  EXPECT_EQ(pf::PointParamX(message.lparam), 20);
  // The stylus went down at screen y 50 and the window's top is at 30, so the window gets 20; x
  // stays 20 because its left edge is at 0.
  EXPECT_EQ(pf::PointParamY(message.lparam), 20);
  EXPECT_FALSE(pf::PeekMessage(&message, true));
}

TEST_F(MessageQueueTest, PostingAndSendingToAGoneWindowDoNothing) {
  pf::Window* gone = TopLevel(0, 30, 10, 10);
  pf::PostMessage(gone, pf::kMsgUser);
  pf::DestroyWindow(gone);
  // Cleared after the window is destroyed, so a later entry for it could only come from the calls
  // below or from the message still queued.
  Log().clear();
  EXPECT_FALSE(pf::PostMessage(gone, pf::kMsgUser));
  EXPECT_EQ(pf::SendMessage(gone, pf::kMsgUser), 0);
  Drain();
  EXPECT_EQ(CountOf(gone, pf::kMsgUser), 0) << "a message posted before the window went";
}

TEST_F(MessageQueueTest, SendCallsTheProcedureAtOnceAndDispatchPassesTheResult) {
  pf::WindowClass answering;
  answering.name = "Answering";
  answering.procedure = [](pf::Window*, uint32_t message, uintptr_t wparam, intptr_t) {
    // Other messages, creation included, are answered with 0, so the window is not refused.
    return message == pf::kMsgUser ? intptr_t(wparam) * 2 : intptr_t(0);
  };
  ASSERT_TRUE(pf::RegisterWindowClass(answering));
  // The class was registered as "Answering": class names match whatever their case.
  pf::Window* window = pf::CreateWindow("answering", u"", 0, 0, 0, 5, 5, nullptr);
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(pf::SendMessage(window, pf::kMsgUser, 21), 42);
  pf::Message message{window, pf::kMsgUser, 4, 0, 0};
  // The result of the procedure comes back unchanged: wparam 4 is doubled to 8.
  EXPECT_EQ(pf::DispatchMessage(&message), 8);
}

TEST_F(MessageQueueTest, DefaultProcedureClosesByDestroying) {
  pf::SendMessage(window_, pf::kMsgClose);
  EXPECT_FALSE(pf::IsWindow(window_));
  EXPECT_EQ(CountOf(window_, pf::kMsgDestroy), 1);
}

TEST_F(MessageQueueTest, AProcedureThatIgnoresPaintDoesNotGetItForever) {
  pf::WindowClass deaf;
  deaf.name = "DeafToPaint";
  // Never calls BeginPaint, so nothing in the procedure validates the window. If the queue kept
  // offering the paint, the Drain below would not end.
  deaf.procedure = [](pf::Window*, uint32_t, uintptr_t, intptr_t) { return intptr_t(0); };
  pf::RegisterWindowClass(deaf);
  pf::Window* window =
      pf::CreateWindow("DeafToPaint", u"", pf::kStyleVisible, 0, 30, 5, 5, nullptr);
  ASSERT_NE(window, nullptr);
  std::vector<uint32_t> kinds = Drain();
  EXPECT_EQ(std::count(kinds.begin(), kinds.end(), uint32_t(pf::kMsgPaint)), 1);
  EXPECT_FALSE(pf::HasPendingWork());
}

TEST_F(MessageQueueTest, PendingWorkIsWhatGetMessageWouldHandOut) {
  EXPECT_FALSE(pf::HasPendingWork());
  pf::PostMessage(window_, pf::kMsgUser);
  EXPECT_TRUE(pf::HasPendingWork());
  Drain();
  pf::InvalidateRect(window_, nullptr, true);
  EXPECT_TRUE(pf::HasPendingWork());
  Drain();
  pf::SetTimer(window_, 1, 50);
  EXPECT_FALSE(pf::HasPendingWork()) << "a timer that is not due yet";
  // Sleeps exactly the timer's interval: a timer is due once its time is reached, not only after
  // it.
  pf::Sleep(50);
  EXPECT_TRUE(pf::HasPendingWork());
  Drain();
  pf::ShowWindow(window_, false);
  // Finishes whatever hiding the window caused, so the invalidation below is the only new work
  // that could count.
  pf::headless::RunUntilIdle();
  pf::InvalidateRect(window_, nullptr, true);
  EXPECT_FALSE(pf::HasPendingWork()) << "a hidden window is not painted";
}

}  // namespace
