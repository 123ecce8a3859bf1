// Windows: creation and its refusal, the destroy order, the tree, positions, classes.
#include <gtest/gtest.h>

#include "recording_window.h"

using namespace ui_test;

namespace {

// Each test starts from Fresh and builds its own windows through the helpers TopLevel and Child.
// Their class records the messages it gets, so a test can check both the window state and the
// messages that led to it, reading them with Log, OfKind and CountOf. Tests that need another
// reaction register a class of their own.
class WindowsTest : public ::testing::Test {
 protected:
  void SetUp() override { Fresh(); }
};

// The window procedure below is a lambda without captures, so it hands what it saw to the test
// through these globals. The flag starts as true so that the later check for false also fails if
// the create message never arrives.
pf::CreateInfo g_seen_create;
bool g_visible_during_create = true;

TEST_F(WindowsTest, CreationSendsCreateWithTheParametersThenShows) {
  pf::WindowClass noting;
  noting.name = "NotingCreate";
  noting.procedure = [](pf::Window* window, uint32_t message, uintptr_t wparam, intptr_t lparam) {
    if (message == pf::kMsgCreate) {
      // Copied whole, so the checks after CreateWindow don't depend on the sender's structure
      // still being there.
      g_seen_create = *reinterpret_cast<const pf::CreateInfo*>(lparam);
      g_visible_during_create = pf::IsWindowVisible(window);
    }
    // Passing the message on keeps it in the log, which the order checks below read.
    return RecordingProc(window, message, wparam, lparam);
  };
  pf::RegisterWindowClass(noting);
  int token = 0;
  pf::Window* window =
      pf::CreateWindow("NotingCreate", u"Title", pf::kStyleVisible, 5, 40, 50, 60, nullptr, &token);
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(g_seen_create.create_param, &token);
  EXPECT_EQ(g_seen_create.style, uint32_t(pf::kStyleVisible));
  EXPECT_EQ(g_seen_create.x, 5);
  EXPECT_EQ(g_seen_create.height, 60);
  EXPECT_FALSE(g_visible_during_create) << "shown once the creation has succeeded";
  std::vector<uint32_t> kinds;
  for (const Noted& noted : Log())
    kinds.push_back(noted.message);
  // Stops the test before the indexing below could run past the end of a short list.
  ASSERT_GE(kinds.size(), 3u);
  EXPECT_EQ(kinds[0], pf::kMsgCreate);
  EXPECT_EQ(kinds[1], pf::kMsgSize);
  EXPECT_EQ(CountOf(window, pf::kMsgShowWindow), 1);
  EXPECT_TRUE(pf::IsWindowVisible(window));
  EXPECT_EQ(pf::GetActiveWindow(), window);
  EXPECT_EQ(std::u16string(pf::GetWindowTitle(window)), u"Title");
  pf::Rect rect = pf::GetWindowRect(window);
  EXPECT_EQ(rect.left, 5);
  EXPECT_EQ(rect.top, 40);
  EXPECT_EQ(rect.Width(), 50);
  EXPECT_EQ(rect.Height(), 60);
}

TEST_F(WindowsTest, CreateAnswerMinusOneRefusesTheWindow) {
  // Must be set before the window is created, since the answer is given while CreateWindow is
  // still running.
  CreateAnswer() = -1;
  pf::Window* refused = TopLevel(0, 30, 10, 10);
  EXPECT_EQ(refused, nullptr);
  // The refused window must not stay behind in the list of windows either.
  EXPECT_TRUE(pf::FindWindowsByClass(kRecording).empty());
  ASSERT_GE(Log().size(), 2u);
  EXPECT_EQ(Log()[0].message, pf::kMsgCreate);
  EXPECT_EQ(Log()[1].message, pf::kMsgDestroy) << "a refused window is still told it goes";
}

TEST_F(WindowsTest, BadRequestsCreateNothing) {
  pf::Window* gone = TopLevel(0, 30, 10, 10);
  // The stale pointer is kept on purpose, to be offered as a parent below.
  pf::DestroyWindow(gone);
  EXPECT_EQ(pf::CreateWindow("NoSuchClass", u"", 0, 0, 0, 1, 1, nullptr), nullptr);
  EXPECT_EQ(pf::CreateWindow(kRecording, u"", pf::kStyleChild, 0, 0, 1, 1, nullptr), nullptr)
      << "a child needs a parent";
  EXPECT_EQ(Child(gone, 0, 0, 1, 1), nullptr) << "nor may the parent be gone";
  pf::WindowClass no_procedure;
  no_procedure.name = "NoProcedure";
  EXPECT_FALSE(pf::RegisterWindowClass(no_procedure));
}

TEST_F(WindowsTest, RegisteringAgainKeepsTheFirstClass) {
  pf::WindowClass again;
  again.name = "recordingwindow";  // class names ignore case
  // The answer 99 would show that the second registration had replaced the first procedure.
  // Registering still returns true, so a caller can't tell from the result that its class was
  // ignored.
  again.procedure = [](pf::Window*, uint32_t, uintptr_t, intptr_t) { return intptr_t(99); };
  EXPECT_TRUE(pf::RegisterWindowClass(again));
  pf::Window* window = TopLevel(0, 30, 10, 10);
  EXPECT_EQ(pf::SendMessage(window, pf::kMsgUser), 0) << "the first procedure answers";
  EXPECT_STREQ(pf::GetWindowClassName(window), kRecording);
}

TEST_F(WindowsTest, DestroyGoesToTheWindowThenChildrenThenOwnedPopups) {
  pf::Window* main_window = TopLevel(0, 26, 240, 268);
  pf::Window* child = Child(main_window, 0, 0, 10, 10);
  pf::Window* grandchild = Child(child, 0, 0, 5, 5);
  pf::Window* second_child = Child(main_window, 20, 0, 10, 10);
  pf::Window* popup = TopLevel(10, 40, 50, 50, pf::kStyleVisible | pf::kStylePopup, main_window);
  pf::Window* popup_child = Child(popup, 0, 0, 5, 5);
  Log().clear();
  pf::DestroyWindow(main_window);
  std::vector<pf::Window*> order;
  for (const Noted& noted : OfKind(pf::kMsgDestroy))
    order.push_back(noted.window);
  // Depth first: the grandchild comes before the second child, and the popup follows only after
  // the whole child tree, then brings its own child.
  std::vector<pf::Window*> expected = {main_window,  child, grandchild,
                                       second_child, popup, popup_child};
  EXPECT_EQ(order, expected);
  for (pf::Window* window : expected)
    EXPECT_FALSE(pf::IsWindow(window));
  // With a null name the search isn't limited to one class, so this checks that no window at all
  // is left.
  EXPECT_TRUE(pf::FindWindowsByClass(nullptr).empty());
}

TEST_F(WindowsTest, AWindowDestroyingItselfWhileHandlingIsSafe) {
  pf::WindowClass self_destroying;
  self_destroying.name = "SelfDestroying";
  self_destroying.procedure = [](pf::Window* window, uint32_t message, uintptr_t wparam,
                                 intptr_t lparam) {
    // Destroying again on the destroy message makes the call re-enter itself for a window already
    // going. The default procedure then runs with that same window, so it must cope too.
    if (message == pf::kMsgUser || message == pf::kMsgDestroy) pf::DestroyWindow(window);
    return pf::DefaultWindowProc(window, message, wparam, lparam);
  };
  pf::RegisterWindowClass(self_destroying);
  pf::Window* window =
      pf::CreateWindow("SelfDestroying", u"", pf::kStyleVisible, 0, 30, 10, 10, nullptr);
  pf::PostMessage(window, pf::kMsgUser);
  // The first message destroys the window while this second one is still queued for it.
  pf::PostMessage(window, pf::kMsgUser);
  pf::headless::RunUntilIdle();
  EXPECT_FALSE(pf::IsWindow(window));
}

TEST_F(WindowsTest, DefaultPlaceCoversTheScreenBelowTheTitleBar) {
  // Only x carries the default marker; the zero size is replaced as well, giving 240 by 294 below
  // the 26-pixel title bar.
  pf::Window* window = TopLevel(pf::kUseDefault, 0, 0, 0);
  pf::Rect rect = pf::GetWindowRect(window);
  EXPECT_EQ(rect.left, 0);
  EXPECT_EQ(rect.top, 26);
  EXPECT_EQ(rect.right, 240);
  EXPECT_EQ(rect.bottom, 320);
  // A new screen size shows that the default place follows the screen and isn't fixed at 240 by
  // 320.
  Fresh(480, 640);
  rect = pf::GetWindowRect(TopLevel(pf::kUseDefault, 0, 0, 0));
  EXPECT_EQ(rect.right, 480);
  EXPECT_EQ(rect.bottom, 640);
}

TEST_F(WindowsTest, ChildCoordinatesAreRelativeToTheParent) {
  pf::Window* parent = TopLevel(10, 30, 200, 200);
  pf::Window* child = Child(parent, 5, 6, 50, 50);
  pf::Window* grandchild = Child(child, 7, 8, 10, 10);
  pf::Rect rect = pf::GetWindowRect(grandchild);
  // Offsets add up along the chain: 10 + 5 + 7 = 22 across and 30 + 6 + 8 = 44 down. The client
  // point (1, 2) therefore lands at (23, 46).
  EXPECT_EQ(rect.left, 22);
  EXPECT_EQ(rect.top, 44);
  pf::Point screen = pf::ClientToScreen(grandchild, pf::Point{1, 2});
  EXPECT_EQ(screen.x, 23);
  EXPECT_EQ(screen.y, 46);
  pf::Point client = pf::ScreenToClient(grandchild, screen);
  EXPECT_EQ(client.x, 1);
  EXPECT_EQ(client.y, 2);
  EXPECT_EQ(pf::GetParent(grandchild), child);
  EXPECT_EQ(pf::GetTopLevel(grandchild), parent);
  EXPECT_EQ(pf::GetParent(parent), nullptr);
  pf::Rect client_rect = pf::GetClientRect(grandchild);
  EXPECT_EQ(client_rect.left, 0);
  EXPECT_EQ(client_rect.right, 10);
}

TEST_F(WindowsTest, VisibilityNeedsEveryAncestorShown) {
  // Style 0 leaves out the visible flag, so the parent starts hidden while the child's own flag is
  // set.
  pf::Window* parent = TopLevel(0, 30, 100, 100, 0);
  pf::Window* child = Child(parent, 0, 0, 10, 10);
  EXPECT_FALSE(pf::IsWindowVisible(child));
  pf::ShowWindow(parent, true);
  EXPECT_TRUE(pf::IsWindowVisible(child));
  pf::ShowWindow(child, false);
  EXPECT_FALSE(pf::IsWindowVisible(child));
  EXPECT_TRUE(pf::IsWindowVisible(parent));
  // Hiding a window clears its own style flag, whereas the parent's state only affected the answer
  // of IsWindowVisible.
  EXPECT_EQ(pf::GetWindowStyle(child) & pf::kStyleVisible, 0u);
}

TEST_F(WindowsTest, MovingResizesTheImageKeepingItsPixels) {
  pf::Window* window = TopLevel(0, 30, 4, 4, pf::kStyleVisible, nullptr, kRecordingWithBackground);
  pf::headless::RunUntilIdle();
  pf::Canvas* canvas = pf::GetWindowCanvas(window);
  pf::SetPixel(canvas->target, 1, 1, pf::Rgb(1, 2, 3));
  pf::ReleaseWindowCanvas(window, canvas);
  Log().clear();
  // From 4 by 4 to 8 by 3: pixel (1, 1) lies in both sizes and must survive, while (6, 1) exists
  // only in the new one.
  pf::MoveWindow(window, 10, 40, 8, 3, false);
  const pf::Surface* image = pf::GetWindowImage(window);
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->width, 8);
  EXPECT_EQ(image->height, 3);
  EXPECT_EQ(pf::GetPixel(image, 1, 1), pf::Rgb(1, 2, 3));
  EXPECT_EQ(pf::GetPixel(image, 6, 1), kBackground) << "new area: the class background";
  ASSERT_EQ(OfKind(pf::kMsgSize).size(), 1u);
  // The width is in the low 16 bits and the height above them: 8 + 3 * 65536 = 196616.
  EXPECT_EQ(OfKind(pf::kMsgSize)[0].lparam, intptr_t(8 | (3 << 16)));
  EXPECT_EQ(pf::GetWindowRect(window).left, 10);
}

TEST_F(WindowsTest, AbsurdSizesAndPositionsAreKeptWithinBounds) {
  struct Case {
    int x, y, width, height;
  };
  // Negative sizes, huge sizes, and positions near the ends of the integer range, where adding the
  // width to x could overflow.
  const Case cases[] = {{0, 30, -5, -5},
                        {0, 30, INT32_MAX, INT32_MAX},
                        {INT32_MAX, INT32_MAX, 10, 10},
                        {-2000000000, 30, 10, 10}};
  for (const Case& c : cases) {
    pf::Window* window = TopLevel(c.x, c.y, c.width, c.height);
    ASSERT_NE(window, nullptr);
    pf::Rect rect = pf::GetWindowRect(window);
    const pf::Surface* image = pf::GetWindowImage(window);
    EXPECT_GE(rect.Width(), 0);
    EXPECT_LE(rect.Width(), 4096);
    // The image has to match the size after limiting, not the size asked for.
    EXPECT_EQ(image->width, rect.Width());
    EXPECT_EQ(image->height, rect.Height());
    // The same values go through moving as well, which takes them separately from creation.
    pf::MoveWindow(window, c.x, c.y, c.width, c.height, true);
    EXPECT_GE(pf::GetWindowRect(window).Height(), 0);
    // Composing and handling the messages while the window exists lets the drawing meet these
    // extremes too.
    pf::ComposeScreen();
    pf::headless::RunUntilIdle();
    pf::DestroyWindow(window);
  }
}

TEST_F(WindowsTest, WindowsByClassOldestFirstAndChildrenBottomFirst) {
  pf::Window* a = TopLevel(0, 30, 10, 10);
  // Created before its siblings yet topmost, so creation order and stacking order differ.
  pf::Window* b = Child(a, 0, 0, 5, 5, pf::kStyleVisible | pf::kStyleTopmost);
  pf::Window* c = Child(a, 0, 0, 5, 5);
  pf::Window* d = Child(a, 0, 0, 5, 5);
  EXPECT_EQ(pf::FindWindowsByClass("RECORDINGWINDOW"), (std::vector<pf::Window*>{a, b, c, d}));
  EXPECT_EQ(pf::GetChildWindows(a), (std::vector<pf::Window*>{c, d, b}));
  pf::BringWindowToTop(c);
  // Raising c lifts it over d, but it stays under the topmost b.
  EXPECT_EQ(pf::GetChildWindows(a), (std::vector<pf::Window*>{d, c, b}));
}

TEST_F(WindowsTest, PropertiesStayWithTheWindowAndGoneWindowsAnswerNothing) {
  pf::Window* window = TopLevel(0, 30, 10, 10);
  int data = 0;
  pf::SetWindowData(window, &data);
  pf::SetWindowId(window, 77);
  EXPECT_EQ(pf::GetWindowData(window), &data);
  EXPECT_EQ(pf::GetWindowId(window), 77);
  pf::DestroyWindow(window);
  EXPECT_EQ(pf::GetWindowData(window), nullptr);
  EXPECT_EQ(pf::GetWindowId(window), 0);
  EXPECT_EQ(pf::GetWindowTitle(window), nullptr);
  EXPECT_EQ(pf::GetWindowImage(window), nullptr);
  // Calls on a gone window must do nothing; the last check shows that none of them brought it
  // back.
  pf::ShowWindow(window, true);
  pf::MoveWindow(window, 0, 0, 1, 1, true);
  pf::InvalidateRect(window, nullptr, true);
  pf::DestroyWindow(window);
  EXPECT_FALSE(pf::IsWindow(window));
}

}  // namespace
