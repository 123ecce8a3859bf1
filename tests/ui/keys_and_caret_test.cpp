// Accelerators, the caret's blinking, FindWindow and SetForegroundWindow in this copy.
#include <gtest/gtest.h>

#include <thread>

#include "platform/runtime.h"
#include "platform/ui/peer_copies.h"
#include "recording_window.h"

using namespace ui_test;

namespace {

// Checks accelerators, the caret, window search and raising, mostly by calling the runtime
// directly and then reading the recorded messages, the composed screen or the window order.
// Accelerator commands are sent during the call, so they are looked for without running the queue.
// The caret tests use a fixture of their own with a caret already shown, and move time on with
// Sleep. A raise request from another thread, by contrast, takes effect only when the queue is
// next run.
class KeysAndCaretTest : public ::testing::Test {
 protected:
  void SetUp() override { Fresh(); }
};

TEST_F(KeysAndCaretTest, AcceleratorsMatchKeyAndModifiersExactly) {
  pf::Window* window = TopLevel(0, 30, 10, 10);
  const pf::Accelerator entries[] = {{'A', pf::kModControl, 41001}, {pf::kKeyLeft, 0, 7}};
  const pf::AcceleratorTable table{entries, 2};
  struct Case {
    uint32_t message;
    int key;
    uint8_t modifiers;
    int command;  // 0: not an accelerator
  };
  // Besides the two plain matches, the cases cover a missing modifier, one too many, the wrong
  // message kind and a key not in the table.
  const Case cases[] = {
      {pf::kMsgKeyDown, 'A', pf::kModControl, 41001},
      {pf::kMsgKeyDown, 'a', pf::kModControl, 41001},  // letters by their key
      {pf::kMsgKeyDown, 'A', 0, 0},
      {pf::kMsgKeyDown, 'A', pf::kModControl | pf::kModShift, 0},
      {pf::kMsgKeyUp, 'A', pf::kModControl, 0},
      {pf::kMsgChar, 'A', pf::kModControl, 0},
      {pf::kMsgKeyDown, pf::kKeyLeft, 0, 7},
      {pf::kMsgKeyDown, 'B', pf::kModControl, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.key) + "/" + std::to_string(c.modifiers));
    Log().clear();
    // A key message carries its key in wparam and its modifiers in lparam, which is what the table
    // is matched against.
    pf::Message message{window, c.message, uintptr_t(c.key), intptr_t(c.modifiers), 0};
    EXPECT_EQ(pf::TranslateAccelerator(window, &table, &message), c.command != 0);
    std::vector<Noted> commands = OfKind(pf::kMsgCommand);
    ASSERT_EQ(commands.size(), c.command != 0 ? 1u : 0u);
    if (c.command != 0) {
      EXPECT_EQ(pf::CommandOf(commands[0].wparam), c.command);
      // Notification 1 marks a command that came from an accelerator.
      EXPECT_EQ(pf::NotificationOf(commands[0].wparam), 1);
    }
  }
  // This message would match the table, so only the null argument can be the cause of each
  // refusal.
  pf::Message message{window, pf::kMsgKeyDown, 'A', pf::kModControl, 0};
  EXPECT_FALSE(pf::TranslateAccelerator(window, nullptr, &message));
  EXPECT_FALSE(pf::TranslateAccelerator(window, &table, nullptr));
}

TEST_F(KeysAndCaretTest, AcceleratorsSeeTheModifiersOfTheKeyTaken) {
  pf::Window* window = TopLevel(0, 30, 10, 10);
  const pf::Accelerator entries[] = {{'A', pf::kModControl, 5}};
  const pf::AcceleratorTable table{entries, 1};
  KeyEvent(pf::InputEvent::kKeyDown, 'A', pf::kModControl);
  pf::Message message;
  // Takes the message off the queue, so its modifiers come from the injected event and are not
  // filled in by hand as in the test above.
  ASSERT_TRUE(pf::PeekMessage(&message, true));
  Log().clear();
  EXPECT_TRUE(pf::TranslateAccelerator(window, &table, &message));
  EXPECT_EQ(OfKind(pf::kMsgCommand).size(), 1u);
}

// The window's corner is at (10, 30) and the caret sits at (3, 4) inside it, 2 wide and 10 high,
// so on the screen it covers columns 13 and 14 and rows 34 to 43.
class CaretTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Fresh();
    window_ = TopLevel(10, 30, 50, 50);
    pf::headless::RunUntilIdle();
    ASSERT_TRUE(pf::CreateCaret(window_, 2, 10));
    pf::SetCaretPosition(3, 4);
    pf::ShowCaret();
  }
  // Composes the screen afresh on each call, so it sees the caret's present state. It holds only
  // over the white window, as the bare desktop is black too.
  static bool Inverted(int x, int y) {  // white window: inverted means black
    return pf::GetPixel(pf::ComposeScreen(), x, y) == pf::kBlack;
  }
  pf::Window* window_ = nullptr;
};

TEST_F(CaretTest, BlinksEvery500MillisecondsOnTheVirtualClock) {
  struct Case {
    int advance;
    bool on;
  };
  // The advances add up to 0, 499, 500, 999 and 1000 ms: on through 499, off from 500 through 999,
  // and on again at 1000.
  const Case cases[] = {{0, true}, {499, true}, {1, false}, {499, false}, {1, true}};
  for (const Case& c : cases) {
    pf::Sleep(c.advance);
    EXPECT_EQ(Inverted(13, 34), c.on) << "at " << pf::GetTickCount();
  }
  EXPECT_TRUE(Inverted(14, 43));   // its last column and row
  EXPECT_FALSE(Inverted(15, 34));  // beside it
  EXPECT_FALSE(Inverted(13, 44));  // below it
}

TEST_F(CaretTest, AMoveRestartsTheBlinkAndHidingOrCoveringRemovesIt) {
  // 700 ms is in the off half of the blink, so the caret seen after the move can only come from
  // the restart.
  pf::Sleep(700);
  EXPECT_FALSE(Inverted(13, 34));
  pf::SetCaretPosition(20, 4);
  EXPECT_TRUE(Inverted(30, 34)) << "visible at once after a move";
  pf::HideCaret();
  EXPECT_FALSE(Inverted(30, 34));
  pf::ShowCaret();
  EXPECT_TRUE(Inverted(30, 34));
  // Covers columns 25 to 44 and rows 30 to 49, and so the caret at (30, 34).
  pf::Window* cover = TopLevel(25, 30, 20, 20);
  (void)cover;
  EXPECT_FALSE(Inverted(30, 34)) << "not drawn over the window above";
  pf::DestroyWindow(window_);
  pf::DestroyWindow(cover);
  EXPECT_EQ(pf::GetPixel(pf::ComposeScreen(), 13, 34), pf::kBlack) << "the desktop";
  pf::ShowCaret();  // no caret any more: harmless
}

TEST_F(KeysAndCaretTest, FindWindowByClassAndTitleAmongTopLevelWindows) {
  pf::Window* main_window = pf::CreateWindow(kRecording, u"Verbarium", pf::kStyleVisible,
                                             pf::kUseDefault, 0, 0, 0, nullptr);
  // Has the same class and title as the main window, but as a child it must not be the one found.
  pf::Window* child =
      pf::CreateWindow(kRecording, u"Verbarium", pf::kStyleChild, 0, 0, 1, 1, main_window);
  (void)child;
  EXPECT_EQ(pf::FindWindow(kRecording, u"Verbarium"), main_window);
  // Class names match whatever their case, and a null title accepts any title.
  EXPECT_EQ(pf::FindWindow("recordingwindow", nullptr), main_window);
  EXPECT_EQ(pf::FindWindow(kRecording, u"verbarium"), nullptr) << "titles match exactly";
  EXPECT_EQ(pf::FindWindow("Other", u"Verbarium"), nullptr);
}

TEST_F(KeysAndCaretTest, SetForegroundWindowRaisesAndActivatesEvenWithTheLowBitSet) {
  pf::Window* first = TopLevel(0, 30, 100, 100);
  pf::Window* second = TopLevel(0, 30, 100, 100);
  EXPECT_EQ(pf::WindowFromPoint(10, 40), second);
  // Windows programs set this bit on a handle by custom. Window objects are aligned, so the bit is
  // free and the runtime can mask it off to get the real pointer.
  auto* marked = reinterpret_cast<pf::Window*>(reinterpret_cast<uintptr_t>(first) | 1);
  EXPECT_TRUE(pf::SetForegroundWindow(marked));
  EXPECT_EQ(pf::WindowFromPoint(10, 40), first);
  EXPECT_EQ(pf::GetActiveWindow(), first);
  pf::DestroyWindow(second);
  EXPECT_FALSE(pf::SetForegroundWindow(second));
}

TEST_F(KeysAndCaretTest, ARaiseRequestFromAnotherThreadIsHandledOnTheUiThread) {
  pf::Window* wanted =
      pf::CreateWindow(kRecording, u"Wanted", pf::kStyleVisible, 0, 30, 100, 100, nullptr);
  pf::Window* other = TopLevel(0, 30, 100, 100);
  pf::headless::RunUntilIdle();
  std::vector<pf::TopLevelInfo> snapshot = pf::SnapshotTopLevelWindows();
  ASSERT_EQ(snapshot.size(), 2u);
  // Wanted is listed first although the other window lies over it.
  EXPECT_EQ(snapshot[0].title, u"Wanted");
  EXPECT_EQ(snapshot[0].class_name, kRecording);
  // The request names the window by class and title and passes no pointer between the threads.
  std::thread requester([] { pf::RequestRaise(pf::TopLevelInfo{kRecording, u"Wanted"}); });
  // Joining first makes sure the request has been made before the checks, so the unchanged order
  // below is not just a matter of timing.
  requester.join();
  EXPECT_EQ(pf::WindowFromPoint(10, 40), other) << "nothing happens off the UI thread";
  EXPECT_TRUE(pf::HasPendingWork());
  pf::headless::RunUntilIdle();
  EXPECT_EQ(pf::WindowFromPoint(10, 40), wanted);
  EXPECT_EQ(pf::GetActiveWindow(), wanted);
}

}  // namespace
