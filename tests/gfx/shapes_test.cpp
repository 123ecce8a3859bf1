// Rectangles, rounded rectangles and ellipses: the outline on the shape's own edge pixels
// (right and bottom edges excluded), the brush inside, symmetric aliased corners.
#include <gtest/gtest.h>

#include "gfx_test_support.h"
#include "platform/gfx/canvas.h"

namespace pf {
namespace {

// The paper is 250 and not 255, so a pixel filled with white can be told from one that was never
// touched.
constexpr Color kPaper = Rgb(250, 250, 250);
constexpr Color kInk = Rgb(194, 194, 194);
constexpr Color kFill = Rgb(255, 255, 255);
const std::map<Color, char> kLegend{{kPaper, '.'}, {kInk, '#'}, {kFill, 'o'}};

// Gives a paper-coloured canvas with the pen and brush already selected. The caller deletes it.
Canvas* ShapeCanvas(int width, int height, Pen pen = SolidPen(kInk),
                    Brush brush = SolidBrush(kFill)) {
  Canvas* c = CreateMemoryCanvas(width, height, kPaper);
  SelectPen(c, pen);
  SelectBrush(c, brush);
  return c;
}

// Compares every pixel with its mirror image over the whole surface, so the shape must sit centred
// on its canvas. With width 11, column 0 is held against column 10, and the middle column 5
// against itself.
bool Mirrored(const Surface* s, bool horizontally) {
  for (int y = 0; y < s->height; ++y) {
    for (int x = 0; x < s->width; ++x) {
      int mx = horizontally ? s->width - 1 - x : x;
      int my = horizontally ? y : s->height - 1 - y;
      if (GetPixel(s, x, y) != GetPixel(s, mx, my)) return false;
    }
  }
  return true;
}

// A thin closed outline: no 2 x 2 block of ink and every ink pixel has at least two ink
// neighbours (8-connected).
void ExpectThinClosedOutline(const Surface* s, const char* what) {
  for (int y = 0; y < s->height; ++y) {
    for (int x = 0; x < s->width; ++x) {
      // For ink on the surface's border the reads below go one pixel outside, so this relies on
      // GetPixel taking such coordinates and not answering kInk.
      if (GetPixel(s, x, y) != kInk) continue;
      int neighbours = 0;
      for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
          if ((dx != 0 || dy != 0) && GetPixel(s, x + dx, y + dy) == kInk) ++neighbours;
        }
      }
      // The end of an open line has only one neighbour, so asking for two finds gaps in the
      // outline.
      EXPECT_GE(neighbours, 2) << what << " at " << x << "," << y;
      // Looking right and down is enough, because any 2 x 2 block is found from its top left
      // pixel.
      bool block = GetPixel(s, x + 1, y) == kInk && GetPixel(s, x, y + 1) == kInk &&
                   GetPixel(s, x + 1, y + 1) == kInk;
      EXPECT_FALSE(block) << what << " thick at " << x << "," << y;
    }
  }
}

TEST(Rectangles, OutlineOnTheEdgePixelsAndTheBrushInside) {
  struct Case {
    const char* what;
    Pen pen;
    Brush brush;
    std::vector<std::string> expected;
  };
  // The call below covers columns 1 to 5 and rows 1 to 4. In the last case the shape is four rows
  // high, so the two rows of pen from the top meet the two from the bottom and no fill is left.
  const Case cases[] = {
      {"pen and brush",
       SolidPen(kInk),
       SolidBrush(kFill),
       {"........", ".#####..", ".#ooo#..", ".#ooo#..", ".#####..", "........"}},
      {"hollow",
       SolidPen(kInk),
       kNullBrush,
       {"........", ".#####..", ".#...#..", ".#...#..", ".#####..", "........"}},
      {"no pen: the brush fills all",
       kNullPen,
       SolidBrush(kFill),
       {"........", ".ooooo..", ".ooooo..", ".ooooo..", ".ooooo..", "........"}},
      {"wide pen inside the edge",
       SolidPen(kInk, 2),
       SolidBrush(kFill),
       {"........", ".#####..", ".#####..", ".#####..", ".#####..", "........"}},
  };
  // The loop variable does not get in the way of the namespace test: a name before :: is looked up
  // among namespaces and types only.
  for (const Case& test : cases) {
    Canvas* c = ShapeCanvas(8, 6, test.pen, test.brush);
    DrawRectangle(c, 1, 1, 6, 5);
    EXPECT_EQ(test::Picture(c->target, Rect{0, 0, 8, 6}, kLegend), test.expected) << test.what;
    // Corners given the other way round make the same rectangle.
    Canvas* swapped = ShapeCanvas(8, 6, test.pen, test.brush);
    DrawRectangle(swapped, 6, 5, 1, 1);
    EXPECT_TRUE(test::SamePixels(c->target, swapped->target)) << test.what;
    DeleteCanvas(c);
    DeleteCanvas(swapped);
  }
}

TEST(Rectangles, FillRectCoversTheRectangleOnly) {
  Canvas* c = ShapeCanvas(6, 5);
  // Right and bottom are exclusive, so this fills columns 1 to 3 of rows 1 and 2.
  FillRect(c, Rect{1, 1, 4, 3}, SolidBrush(kInk));
  FillRect(c, Rect{4, 1, 2, 3}, SolidBrush(kInk));  // inverted: empty
  // Row 4 must stay paper: the null brush paints nothing, not even the canvas's own selected
  // brush.
  FillRect(c, Rect{0, 4, 6, 5}, kNullBrush);
  EXPECT_EQ(test::Picture(c->target, Rect{0, 0, 6, 5}, kLegend),
            (std::vector<std::string>{"......", ".###..", ".###..", "......", "......"}));
  DeleteCanvas(c);
}

TEST(RoundRects, ContentPanelCornersAreCrispAndSymmetric) {
  // The content panel: (0, 0, w, h) with 20 x 20 corners, filled white over the page.
  Canvas* c = ShapeCanvas(100, 60);
  // The last two numbers are the full width and height of the corner ellipse, so each corner curve
  // takes up 10 x 10 pixels.
  DrawRoundRect(c, 0, 0, 100, 60, 20, 20);
  // Twelve pixels each way show the whole corner and the first two pixels of the straight edges.
  // The other three corners follow from the mirror checks below.
  EXPECT_EQ(test::Picture(c->target, Rect{0, 0, 12, 12}, kLegend), (std::vector<std::string>{
                                                                       ".......#####",
                                                                       ".....##ooooo",
                                                                       "...##ooooooo",
                                                                       "..#ooooooooo",
                                                                       "..#ooooooooo",
                                                                       ".#oooooooooo",
                                                                       ".#oooooooooo",
                                                                       "#ooooooooooo",
                                                                       "#ooooooooooo",
                                                                       "#ooooooooooo",
                                                                       "#ooooooooooo",
                                                                       "#ooooooooooo",
                                                                   }));
  EXPECT_TRUE(Mirrored(c->target, true));
  EXPECT_TRUE(Mirrored(c->target, false));
  // The straight edges run along the shape's own edge pixels.
  for (int x = 10; x < 90; ++x) {
    EXPECT_EQ(GetPixel(c->target, x, 0), kInk);
    EXPECT_EQ(GetPixel(c->target, x, 59), kInk);
  }
  // The rows between the corner curves: 10 to 49 of 60. The last column is 99, as the right edge
  // 100 is exclusive.
  for (int y = 10; y < 50; ++y) {
    EXPECT_EQ(GetPixel(c->target, 0, y), kInk);
    EXPECT_EQ(GetPixel(c->target, 99, y), kInk);
  }
  EXPECT_EQ(GetPixel(c->target, 50, 30), kFill);
  ExpectThinClosedOutline(c->target, "panel");
  DeleteCanvas(c);
}

TEST(RoundRects, AnySizeStaysSymmetricThinAndClosed) {
  struct Case {
    int width, height, ellipse_width, ellipse_height;
  };
  // Odd and even sizes are mixed, since an odd size has a middle row or column and an even one has
  // not. The 40 x 40 case is all corner, a circle. In 12 x 30 and 64 x 20 the corner ellipse is
  // larger than the rectangle, and the outline must still be closed and stay within its bounds.
  const Case cases[] = {
      {179, 97, 14, 14}, {220, 97, 20, 20}, {40, 40, 40, 40},   {31, 17, 9, 5},
      {12, 30, 30, 8},   {9, 9, 3, 3},      {64, 20, 200, 200}, {50, 21, 13, 20},
  };
  for (const Case& test : cases) {
    Canvas* c = ShapeCanvas(test.width, test.height);
    DrawRoundRect(c, 0, 0, test.width, test.height, test.ellipse_width, test.ellipse_height);
    std::string what = std::to_string(test.width) + "x" + std::to_string(test.height) + " / " +
                       std::to_string(test.ellipse_width) + "x" +
                       std::to_string(test.ellipse_height);
    EXPECT_TRUE(Mirrored(c->target, true)) << what;
    EXPECT_TRUE(Mirrored(c->target, false)) << what;
    ExpectThinClosedOutline(c->target, what.c_str());
    // The outline reaches every edge of the rectangle and the inside is filled.
    EXPECT_EQ(test::InkBounds(c->target, kPaper).left, 0) << what;
    // The bounds are exclusive at right and bottom, so right equal to the width means that the
    // last column was reached. Anything that is not paper counts here, fill as well as outline.
    Rect bounds = test::InkBounds(c->target, kPaper);
    EXPECT_EQ(bounds.right, test.width) << what;
    EXPECT_EQ(bounds.top, 0) << what;
    EXPECT_EQ(bounds.bottom, test.height) << what;
    EXPECT_EQ(GetPixel(c->target, test.width / 2, test.height / 2), kFill) << what;
    DeleteCanvas(c);
  }
}

TEST(RoundRects, CornerPixelsStayUntouched) {
  // The page shows through in the four corners, nowhere else around the edge.
  Canvas* c = ShapeCanvas(60, 40);
  DrawRoundRect(c, 0, 0, 60, 40, 14, 14);
  // Besides the four corners themselves, this tries (2, 1) and its point reflection (57, 38),
  // which lie a little inside the corner but still outside the curve.
  for (auto [x, y] : {std::pair{0, 0}, {59, 0}, {0, 39}, {59, 39}, {2, 1}, {57, 38}}) {
    EXPECT_EQ(GetPixel(c->target, x, y), kPaper) << x << "," << y;
  }
  // The middles of the top and left edges have ink, so the untouched pixels belong to the corners
  // and not to an outline drawn too far in.
  EXPECT_EQ(GetPixel(c->target, 30, 0), kInk);
  EXPECT_EQ(GetPixel(c->target, 0, 20), kInk);
  DeleteCanvas(c);
}

TEST(Ellipses, FillTheirBoxSymmetrically) {
  Canvas* c = ShapeCanvas(11, 9);
  DrawEllipse(c, 0, 0, 11, 9);
  // Both sizes are odd, so the shape has a single middle column and a single middle row.
  EXPECT_EQ(test::Picture(c->target, Rect{0, 0, 11, 9}, kLegend), (std::vector<std::string>{
                                                                      "...#####...",
                                                                      ".##ooooo##.",
                                                                      ".#ooooooo#.",
                                                                      "#ooooooooo#",
                                                                      "#ooooooooo#",
                                                                      "#ooooooooo#",
                                                                      ".#ooooooo#.",
                                                                      ".##ooooo##.",
                                                                      "...#####...",
                                                                  }));
  DeleteCanvas(c);

  // The smallest boxes leave no room for an inside or a curve, yet the shape must still reach all
  // four sides of its box.
  for (auto [w, h] : {std::pair{10, 10}, {20, 12}, {7, 25}, {2, 2}, {1, 1}, {3, 1}}) {
    Canvas* e = ShapeCanvas(w, h);
    DrawEllipse(e, 0, 0, w, h);
    EXPECT_TRUE(Mirrored(e->target, true)) << w << "x" << h;
    EXPECT_TRUE(Mirrored(e->target, false)) << w << "x" << h;
    Rect bounds = test::InkBounds(e->target, kPaper);
    EXPECT_EQ(bounds.Width(), w);
    EXPECT_EQ(bounds.Height(), h);
    DeleteCanvas(e);
  }

  // The first box has no width and the second no height. Neither may leave a mark, not even a line
  // of pen, so all 8 x 8 = 64 pixels stay paper.
  Canvas* empty = ShapeCanvas(8, 8);
  DrawEllipse(empty, 2, 2, 2, 6);
  DrawRoundRect(empty, 1, 1, 7, 1, 4, 4);
  EXPECT_EQ(test::CountPixels(empty->target, kPaper), 64);
  DeleteCanvas(empty);
}

TEST(Ellipses, DashedWidePenLeavesGapsInTheRing) {
  // The on-screen keyboard's dead-key mark: a dashed 2-pixel circle, 10 x 10. The gaps
  // show what lay under the ring, or the background colour when that is opaque.
  constexpr Color kBack = Rgb(1, 2, 3);
  // The solid ring is the reference: it tells which pixels belong to the ring, so that gaps can be
  // told from the fill and the page.
  Canvas* solid = ShapeCanvas(12, 12, SolidPen(kInk, 2));
  Canvas* dashed = ShapeCanvas(12, 12, Pen{PenStyle::kDash, 2, kInk});
  Canvas* opaque = ShapeCanvas(12, 12, Pen{PenStyle::kDash, 2, kInk});
  // Only this canvas is made transparent. The one named opaque keeps the mode a new canvas starts
  // with, and the gap check below depends on that being opaque.
  SetBackgroundMode(dashed, BackgroundMode::kTransparent);
  SetBackgroundColor(opaque, kBack);
  DrawEllipse(solid, 1, 1, 11, 11);
  DrawEllipse(dashed, 1, 1, 11, 11);
  DrawEllipse(opaque, 1, 1, 11, 11);
  int ring = test::CountPixels(solid->target, kInk);
  int dashes = test::CountPixels(dashed->target, kInk);
  // Dashes must cover more than a third of the ring and less than all of it, which leaves the
  // exact dash pattern open.
  EXPECT_GT(dashes, ring / 3);
  EXPECT_LT(dashes, ring);
  for (int y = 0; y < 12; ++y) {
    for (int x = 0; x < 12; ++x) {
      Color s = GetPixel(solid->target, x, y);
      Color d = GetPixel(dashed->target, x, y);
      Color o = GetPixel(opaque->target, x, y);
      if (d == kInk) {
        EXPECT_EQ(s, kInk) << x << "," << y;  // dashes only on the ring
      }
      EXPECT_EQ(o == kInk, d == kInk) << x << "," << y;  // in the same places
      // A gap is a ring pixel without ink. It shows paper and not kFill, so the brush must stop at
      // the inner side of the ring even where the pen leaves a gap.
      if (s == kInk && d != kInk) {
        EXPECT_EQ(d, kPaper) << x << "," << y;
        EXPECT_EQ(o, kBack) << x << "," << y;
      }
      if (s != kInk) {
        EXPECT_EQ(d, s) << x << "," << y;  // the fill as with a solid pen
      }
    }
  }
  // A 2-pixel ring: the pixel inside the outer one is ink too.
  EXPECT_EQ(GetPixel(solid->target, 6, 1), kInk);
  // The circle starts at row 1, so rows 1 and 2 are ring and row 3 is the first of the fill.
  EXPECT_EQ(GetPixel(solid->target, 6, 2), kInk);
  EXPECT_EQ(GetPixel(solid->target, 6, 3), kFill);
  DeleteCanvas(solid);
  DeleteCanvas(dashed);
  DeleteCanvas(opaque);
}

TEST(Shapes, ClipAndOriginCutWithoutChangingThePixels) {
  // Each shape drawn through an origin and a clip equals the same shape drawn whole,
  // inside the clip, and leaves everything outside it alone.
  using Draw = void (*)(Canvas*, int dx, int dy);
  // Lambdas without captures convert to plain function pointers, so shapes with different
  // arguments fit one array. The dx and dy let the same shape be drawn shifted.
  const Draw shapes[] = {
      [](Canvas* c, int dx, int dy) { DrawRectangle(c, 3 + dx, 4 + dy, 50 + dx, 40 + dy); },
      [](Canvas* c, int dx, int dy) { DrawRoundRect(c, 2 + dx, 1 + dy, 60 + dx, 45 + dy, 20, 20); },
      [](Canvas* c, int dx, int dy) { DrawEllipse(c, -20 + dx, 5 + dy, 70 + dx, 47 + dy); },
      [](Canvas* c, int dx, int dy) {
        // The corners of this shape lie far off the surface. Only the fill and the flat bottom
        // edge, whose last row is 29, cross the canvas, which tries coordinates and sizes far
        // beyond the pixels there are.
        DrawRoundRect(c, -100000 + dx, -3 + dy, 100000 + dx, 30 + dy, 60000, 30);
      },
  };
  const Rect clip{7, 9, 41, 33};
  // A pen wider than one pixel lets the clip cut through the thickness of the outline too.
  for (int pen_width : {1, 3}) {
    for (Draw draw : shapes) {
      Canvas* whole = ShapeCanvas(64, 48, SolidPen(kInk, pen_width));
      Canvas* cut = ShapeCanvas(64, 48, SolidPen(kInk, pen_width));
      draw(whole, 0, 0);
      // The origin and the shift passed to draw cancel out: a left edge at 3 is drawn at 3 - 5 and
      // lands on 3 - 5 + 5 = 3. Both canvases therefore hold the shape in the same place.
      cut->origin = Point{5, -2};
      // The clip is in surface pixels and does not move with the origin, which is why the check
      // below can use it with plain x and y.
      cut->clip = clip;
      draw(cut, -5, 2);
      for (int y = 0; y < 48; ++y) {
        for (int x = 0; x < 64; ++x) {
          // Inside the clip the pixel must match the whole drawing; outside it, the paper must be
          // untouched.
          Color expected = clip.Contains(x, y) ? GetPixel(whole->target, x, y) : kPaper;
          ASSERT_EQ(GetPixel(cut->target, x, y), expected) << x << "," << y;
        }
      }
      DeleteCanvas(whole);
      DeleteCanvas(cut);
    }
  }
}

}  // namespace
}  // namespace pf
