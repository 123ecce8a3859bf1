// Which window shows where: children over their parent and clipped to it, later siblings
// over earlier ones, topmost ones over the rest, popups over their owner, shapes letting
// the windows below show through. Hit-testing and the composed screen agree.
#include <gtest/gtest.h>

#include "platform/gfx/region.h"
#include "recording_window.h"

using namespace ui_test;

namespace {

class StackingTest : public ::testing::Test {
 protected:
  void SetUp() override { Fresh(); }

  // A window whose image is one flat colour, so the composed screen tells who shows.
  static pf::Window* Colored(pf::Window* window, pf::Color color) {
    pf::Canvas* canvas = pf::GetWindowCanvas(window);
    for (pf::Color& pixel : canvas->target->pixels)
      pixel = color;
    pf::ReleaseWindowCanvas(window, canvas);
    return window;
  }

  static void ExpectShows(pf::Window* expected, int x, int y, pf::Color color) {
    SCOPED_TRACE("at " + std::to_string(x) + "," + std::to_string(y));
    EXPECT_EQ(pf::WindowFromPoint(x, y), expected);
    EXPECT_EQ(pf::GetPixel(pf::ComposeScreen(), x, y), color);
  }
};

constexpr pf::Color kRed = pf::Rgb(255, 0, 0);
constexpr pf::Color kGreen = pf::Rgb(0, 255, 0);
constexpr pf::Color kBlue = pf::Rgb(0, 0, 255);
constexpr pf::Color kGrey = pf::Rgb(128, 128, 128);

TEST_F(StackingTest, ChildrenLieOverTheirParentClippedToIt) {
  pf::Window* parent = Colored(TopLevel(10, 30, 100, 100), kRed);
  pf::Window* child = Colored(Child(parent, 80, 80, 50, 50), kGreen);  // sticks out
  ExpectShows(parent, 15, 35, kRed);
  ExpectShows(child, 95, 115, kGreen);
  ExpectShows(nullptr, 115, 135, pf::kBlack);  // outside the parent: not shown
}

TEST_F(StackingTest, SiblingsStackByOrderTopmostAndRaising) {
  pf::Window* parent = Colored(TopLevel(0, 30, 100, 100), kGrey);
  pf::Window* topmost =
      Colored(Child(parent, 0, 0, 30, 30, pf::kStyleVisible | pf::kStyleTopmost), kBlue);
  pf::Window* first = Colored(Child(parent, 10, 10, 30, 30), kRed);
  pf::Window* second = Colored(Child(parent, 20, 20, 30, 30), kGreen);
  struct Case {
    int x, y;
    pf::Window* shows;
  };
  // (15, 45) lies in topmost and first; (25, 55) in all three; (35, 65) in first and second.
  const Case before[] = {{15, 45, topmost}, {25, 55, topmost}, {35, 65, second}};
  for (const Case& c : before)
    EXPECT_EQ(pf::WindowFromPoint(c.x, c.y), c.shows);
  pf::BringWindowToTop(first);
  const Case after[] = {{15, 45, topmost}, {25, 55, topmost}, {35, 65, first}};
  for (const Case& c : after)
    EXPECT_EQ(pf::WindowFromPoint(c.x, c.y), c.shows);
}

TEST_F(StackingTest, TopLevelOrderOwnersTopmostAndShowing) {
  pf::Window* main_window = Colored(TopLevel(0, 26, 240, 268), kGrey);
  pf::Window* bar = Colored(
      TopLevel(0, 0, 240, 40, pf::kStyleVisible | pf::kStyleTopmost | pf::kStyleNoActivate), kBlue);
  pf::Window* popup =
      Colored(TopLevel(0, 30, 100, 100, pf::kStyleVisible | pf::kStylePopup, main_window), kRed);
  pf::Window* other = Colored(TopLevel(50, 60, 100, 100, pf::kStyleVisible), kGreen);
  ExpectShows(bar, 10, 35, kBlue);     // topmost above the popup
  ExpectShows(other, 60, 70, kGreen);  // the newest window is on top
  pf::BringWindowToTop(main_window);   // its popup comes up with it
  ExpectShows(popup, 60, 70, kRed);
  ExpectShows(main_window, 200, 200, kGrey);
  pf::ShowWindow(other, false);
  pf::ShowWindow(other, true);  // shown again: on top again
  ExpectShows(other, 60, 70, kGreen);
}

TEST_F(StackingTest, AShapeLetsTheWindowsBelowShowThroughItsHoles) {
  pf::Window* below = Colored(TopLevel(0, 30, 100, 100), kGrey);
  pf::Window* shaped = Colored(TopLevel(0, 30, 100, 100), kRed);
  pf::Window* child = Colored(Child(shaped, 0, 0, 100, 100), kGreen);
  pf::Region* shape = pf::CreateRectRegion(pf::Rect{0, 0, 100, 100});
  pf::SubtractFromRegion(shape, pf::Rect{10, 10, 90, 90});
  pf::SetWindowShape(shaped, shape);
  ExpectShows(child, 5, 35, kGreen);  // the child is clipped to its parent's shape
  ExpectShows(below, 50, 80, kGrey);
  pf::SetWindowShape(shaped, nullptr);
  ExpectShows(child, 50, 80, kGreen);
}

TEST_F(StackingTest, HiddenWindowsShowNothingAndAreNotHit) {
  pf::Window* below = Colored(TopLevel(0, 30, 50, 50), kGrey);
  pf::Window* parent = Colored(TopLevel(0, 30, 50, 50), kRed);
  pf::Window* child = Colored(Child(parent, 0, 0, 10, 10), kGreen);
  ExpectShows(child, 5, 35, kGreen);
  pf::ShowWindow(parent, false);
  ExpectShows(below, 5, 35, kGrey);
  pf::ShowWindow(parent, true);
  pf::ShowWindow(child, false);
  ExpectShows(parent, 5, 35, kRed);
}

TEST_F(StackingTest, WindowsOffTheScreenAreClipped) {
  pf::Window* wide = Colored(TopLevel(-20, 300, 300, 100), kRed);
  ExpectShows(wide, 0, 300, kRed);
  ExpectShows(wide, 239, 319, kRed);
  EXPECT_EQ(pf::WindowFromPoint(-1, 310), nullptr);
  EXPECT_EQ(pf::WindowFromPoint(240, 310), nullptr);
  EXPECT_EQ(pf::WindowFromPoint(5, 320), nullptr);
}

}  // namespace
