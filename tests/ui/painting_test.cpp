// Invalidation and painting: the invalid rectangle, erasing, paint canvases, repainting
// what a window uncovers, and canvases onto a whole window.
#include <gtest/gtest.h>

#include "recording_window.h"

using namespace ui_test;

namespace {

// Checks which area each paint covers and what ends up in a window's pixels. The tests invalidate,
// uncover or create windows and mostly let RunUntilIdle or UpdateWindow bring the paint.
// PaintNotingProc answers it by noting the rectangle from BeginPaint in g_paints, which PaintsOf
// filters by window. That procedure draws nothing, so the pixels of its windows change only
// through the window system or through what a test writes. The list is shared by all windows, so a
// test that counts later paints clears it after the first ones.
struct PaintNote {
  pf::Window* window;
  pf::Rect invalid;
};
std::vector<PaintNote> g_paints;

// Paints stop here and are not in Log(); the other messages go on to RecordingProc, which logs
// them and gives them the default handling.
intptr_t PaintNotingProc(pf::Window* window, uint32_t message, uintptr_t wparam, intptr_t lparam) {
  if (message == pf::kMsgPaint) {
    pf::Rect invalid;
    pf::Canvas* canvas = pf::BeginPaint(window, &invalid);
    g_paints.push_back(PaintNote{window, invalid});
    pf::EndPaint(window, canvas);
    return 0;
  }
  return RecordingProc(window, message, wparam, lparam);
}

class PaintingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Comes first because it sets the window system up anew; the two classes below are registered
    // with that new one.
    Fresh();
    pf::WindowClass plain;
    plain.name = "PaintNoting";
    plain.procedure = PaintNotingProc;
    pf::RegisterWindowClass(plain);
    // A copy of the plain class, so both share the procedure and differ only in name and
    // background. A difference in pixels between them comes from the background alone.
    pf::WindowClass erasing = plain;
    erasing.name = "PaintNotingErasing";
    erasing.has_background = true;
    erasing.background_color = kBackground;
    pf::RegisterWindowClass(erasing);
    g_paints.clear();
  }

  static pf::Window* Make(const char* cls, int x, int y, int w, int h,
                          pf::Window* parent = nullptr) {
    // Both branches are cast to the same unsigned type before they are combined. A window with a
    // parent becomes a child, placed within that parent; without one it is top-level.
    uint32_t style = pf::kStyleVisible | (parent != nullptr ? uint32_t(pf::kStyleChild) : 0u);
    return pf::CreateWindow(cls, u"", style, x, y, w, h, parent);
  }

  static void Mark(pf::Window* window, pf::Color color) {
    pf::Canvas* canvas = pf::GetWindowCanvas(window);
    // Writes every pixel of the image directly, without regard to the canvas's clip, so that a
    // later erase stands out against one even colour.
    for (pf::Color& pixel : canvas->target->pixels)
      pixel = color;
    pf::ReleaseWindowCanvas(window, canvas);
  }

  // Returns copies in the order painted, so the result stays valid when g_paints is cleared or
  // grows.
  static std::vector<PaintNote> PaintsOf(pf::Window* window) {
    std::vector<PaintNote> found;
    for (const PaintNote& note : g_paints) {
      if (note.window == window) found.push_back(note);
    }
    return found;
  }
};

// Compares the edges exactly: two empty rectangles at different places are not the same here.
bool SameRect(const pf::Rect& a, const pf::Rect& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

TEST_F(PaintingTest, InvalidAreasGrowToTheirBoundingRectangleClippedToTheWindow) {
  pf::Window* window = Make("PaintNoting", 0, 30, 100, 100);
  pf::headless::RunUntilIdle();
  g_paints.clear();
  pf::Rect first{10, 10, 20, 20};
  pf::Rect second{50, 5, 60, 15};
  pf::Rect outside{90, 90, 200, 200};
  pf::InvalidateRect(window, &first, false);
  pf::InvalidateRect(window, &second, false);
  pf::InvalidateRect(window, &outside, false);
  pf::headless::RunUntilIdle();
  ASSERT_EQ(g_paints.size(), 1u);
  // The left edge is the smallest of 10, 50 and 90, the top the smallest of 10, 5 and 90. The
  // right and bottom edges reach 200 through the last rectangle and are cut to the window's 100.
  // One paint covers all three areas.
  EXPECT_TRUE(SameRect(g_paints[0].invalid, pf::Rect{10, 5, 100, 100}));
}

TEST_F(PaintingTest, EraseFillsTheInvalidAreaWithTheClassBackgroundOnlyWhenAskedAndKnown) {
  struct Case {
    const char* cls;
    bool erase;
    pf::Color expected;
  };
  // Differs from both the class background and the white of a window without one, so a pixel that
  // was filled again cannot pass for an untouched one.
  const pf::Color kMarked = pf::Rgb(200, 0, 200);
  const Case cases[] = {
      {"PaintNotingErasing", true, kBackground},
      {"PaintNotingErasing", false, kMarked},
      {"PaintNoting", true, kMarked},  // no background: nothing to erase with
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.cls) + (c.erase ? " erase" : " no erase"));
    pf::Window* window = Make(c.cls, 0, 30, 20, 20);
    // The first paint covers the whole window and has to be over before the marking; otherwise the
    // small area below would merge into it and the pixel outside would prove nothing.
    pf::headless::RunUntilIdle();
    Mark(window, kMarked);
    // Covers pixels 2 to 5 each way, so (3, 3) lies inside it and (10, 10) outside.
    pf::Rect area{2, 2, 6, 6};
    pf::InvalidateRect(window, &area, c.erase);
    pf::headless::RunUntilIdle();
    const pf::Surface* image = pf::GetWindowImage(window);
    EXPECT_EQ(pf::GetPixel(image, 3, 3), c.expected);
    EXPECT_EQ(pf::GetPixel(image, 10, 10), kMarked) << "outside the invalid area";
    pf::DestroyWindow(window);
  }
}

TEST_F(PaintingTest, ANewWindowStartsInItsBackgroundAndIsPaintedWhole) {
  pf::Window* with_background = Make("PaintNotingErasing", 0, 30, 8, 8);
  pf::Window* without = Make("PaintNoting", 20, 30, 8, 8);
  // Read before any message is dispatched: the starting colour is there from creation and does not
  // wait for the first paint.
  EXPECT_EQ(pf::GetPixel(pf::GetWindowImage(with_background), 4, 4), kBackground);
  EXPECT_EQ(pf::GetPixel(pf::GetWindowImage(without), 4, 4), pf::kWhite);
  pf::headless::RunUntilIdle();
  ASSERT_EQ(PaintsOf(without).size(), 1u);
  EXPECT_TRUE(SameRect(PaintsOf(without)[0].invalid, pf::Rect{0, 0, 8, 8}));
}

TEST_F(PaintingTest, BeginPaintClipsToTheInvalidAreaAndValidates) {
  pf::Window* window = Make("PaintNoting", 0, 30, 50, 50);
  pf::headless::RunUntilIdle();
  pf::Rect area{5, 6, 7, 8};
  pf::InvalidateRect(window, &area, false);
  pf::Rect invalid;
  // Called straight from the test, without a paint message, so the canvas itself can be looked at.
  pf::Canvas* canvas = pf::BeginPaint(window, &invalid);
  ASSERT_NE(canvas, nullptr);
  EXPECT_EQ(canvas->target, pf::GetWindowImage(window));
  EXPECT_TRUE(SameRect(canvas->clip, area));
  EXPECT_TRUE(SameRect(invalid, area));
  pf::EndPaint(window, canvas);
  // The invalid area was used up by this paint; if it were still there, a paint would be pending.
  EXPECT_FALSE(pf::HasPendingWork());
}

TEST_F(PaintingTest, InvalidatingWhilePaintingPaintsAgain) {
  pf::WindowClass again;
  again.name = "PaintsTwice";
  again.procedure = [](pf::Window* window, uint32_t message, uintptr_t, intptr_t) {
    if (message == pf::kMsgPaint) {
      // The lambda can capture nothing as a plain window procedure, so the count lives in a static
      // and reaches the test as the window's id.
      static int paints = 0;
      pf::Rect invalid;
      pf::EndPaint(window, pf::BeginPaint(window, &invalid));
      // Only the first paint invalidates again. Without that condition each paint would ask for
      // another and RunUntilIdle would not return.
      if (++paints == 1) pf::InvalidateRect(window, nullptr, false);
      pf::SetWindowId(window, paints);
    }
    return intptr_t(0);
  };
  pf::RegisterWindowClass(again);
  pf::Window* window = Make("PaintsTwice", 0, 30, 5, 5);
  pf::headless::RunUntilIdle();
  EXPECT_EQ(pf::GetWindowId(window), 2);
}

TEST_F(PaintingTest, UpdateWindowPaintsAtOnceOnlyWhenInvalid) {
  pf::Window* window = Make("PaintNoting", 0, 30, 10, 10);
  // A new window is invalid as a whole, so this first call has something to paint; the second
  // finds nothing and adds no note.
  pf::UpdateWindow(window);
  EXPECT_EQ(PaintsOf(window).size(), 1u) << "without any message being taken";
  pf::UpdateWindow(window);
  EXPECT_EQ(PaintsOf(window).size(), 1u);
  pf::ValidateWindow(window);
  pf::InvalidateRect(window, nullptr, false);
  // Takes back the invalidation just made, so running the queue afterwards brings no further
  // paint.
  pf::ValidateWindow(window);
  pf::headless::RunUntilIdle();
  EXPECT_EQ(PaintsOf(window).size(), 1u);
}

TEST_F(PaintingTest, WhatAWindowUncoversIsRepaintedBelowIt) {
  // Each way a window stops covering another has the one below asked to repaint the
  // uncovered part (in its own coordinates), as the handheld did.
  enum class Uncover { kHide, kMove, kDestroy, kShrink };
  for (Uncover how : {Uncover::kHide, Uncover::kMove, Uncover::kDestroy, Uncover::kShrink}) {
    SCOPED_TRACE(int(how));
    // Run again by hand for each way of uncovering, so no window or note is left from the one
    // before.
    SetUp();
    pf::Window* below = Make("PaintNoting", 0, 30, 100, 100);
    pf::Window* cover = Make("PaintNoting", 20, 40, 30, 30);  // below's (20, 10)-(50, 40)
    pf::headless::RunUntilIdle();
    g_paints.clear();
    pf::Rect expected{20, 10, 50, 40};
    switch (how) {
      case Uncover::kHide:
        pf::ShowWindow(cover, false);
        break;
      case Uncover::kMove:
        // The new place spans (150, 200) to (180, 230), clear of the window below, which ends at
        // (100, 130) on the screen. All that was covered is therefore uncovered.
        pf::MoveWindow(cover, 150, 200, 30, 30, false);
        break;
      case Uncover::kDestroy:
        pf::DestroyWindow(cover);
        break;
      case Uncover::kShrink:
        pf::MoveWindow(cover, 20, 40, 10, 30, false);
        // The width goes from 30 to 10, so the cover keeps screen columns 20 to 29 and only 30 to
        // 49 need repainting; the rows stay as they were.
        expected = pf::Rect{30, 10, 50, 40};
        break;
    }
    pf::headless::RunUntilIdle();
    std::vector<PaintNote> paints = PaintsOf(below);
    ASSERT_EQ(paints.size(), 1u);
    EXPECT_TRUE(SameRect(paints[0].invalid, expected))
        << paints[0].invalid.left << "," << paints[0].invalid.top << "," << paints[0].invalid.right
        << "," << paints[0].invalid.bottom;
  }
}

TEST_F(PaintingTest, WindowCanvasDrawsOnTheImageAndShowsOnTheScreen) {
  pf::Window* window = Make("PaintNoting", 10, 30, 20, 20);
  pf::headless::RunUntilIdle();
  pf::Canvas* canvas = pf::GetWindowCanvas(window);
  EXPECT_TRUE(SameRect(canvas->clip, pf::Rect{0, 0, 20, 20}));
  pf::SetPixel(canvas->target, 3, 4, pf::Rgb(9, 8, 7));
  pf::ReleaseWindowCanvas(window, canvas);
  // The window stands at (10, 30), so its pixel (3, 4) is screen pixel (13, 34). No paint message
  // is needed for it to show.
  EXPECT_EQ(pf::GetPixel(pf::ComposeScreen(), 13, 34), pf::Rgb(9, 8, 7));
}

TEST_F(PaintingTest, CanvasesOfAGoneWindowDrawNowhere) {
  pf::Window* window = Make("PaintNoting", 10, 30, 20, 20);
  pf::Canvas* held = pf::GetWindowCanvas(window);
  pf::DestroyWindow(window);
  // A canvas held past its window's end keeps a target, but an empty one: code that still draws
  // through it needs no null check, and its pixels fall outside.
  ASSERT_NE(held->target, nullptr);
  EXPECT_EQ(held->target->width, 0);
  EXPECT_TRUE(held->clip.IsEmpty());
  pf::SetPixel(held->target, 1, 1, pf::kBlack);  // must not touch freed memory
  pf::ReleaseWindowCanvas(window, held);
  pf::Rect invalid;
  pf::Canvas* paint = pf::BeginPaint(window, &invalid);
  // Even for a gone window a canvas is returned, with nothing to paint, and it is handed back
  // through EndPaint as usual.
  ASSERT_NE(paint, nullptr);
  EXPECT_TRUE(invalid.IsEmpty());
  pf::EndPaint(window, paint);
}

}  // namespace
