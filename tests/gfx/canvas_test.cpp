// Rectangles, surfaces, canvases (selection, pixels, clip and origin) and regions.
#include <gtest/gtest.h>

#include "gfx_test_support.h"
#include "platform/gfx/canvas.h"
#include "platform/gfx/font.h"
#include "platform/gfx/raster.h"
#include "platform/gfx/region.h"

namespace pf {
namespace {

// Compares all four edges, so an empty result has to be all zeros and not just any rectangle
// without area.
bool SameRect(const Rect& a, const Rect& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

TEST(Geometry, IntersectionUnionAndOffset) {
  struct Case {
    Rect a, b, intersection, union_;
  };
  // In the last case the right edge is left of the left one, which counts as empty; the union of
  // two empty rectangles is all zeros.
  const Case cases[] = {
      {{0, 0, 10, 10}, {5, 5, 15, 15}, {5, 5, 10, 10}, {0, 0, 15, 15}},
      {{0, 0, 10, 10}, {10, 0, 20, 10}, {}, {0, 0, 20, 10}},  // touching: no overlap
      {{0, 0, 10, 10}, {2, 3, 4, 5}, {2, 3, 4, 5}, {0, 0, 10, 10}},
      {{0, 0, 0, 0}, {2, 3, 4, 5}, {}, {2, 3, 4, 5}},  // an empty side is ignored
      {{7, 7, 3, 9}, {0, 0, 0, 0}, {}, {}},
  };
  for (const Case& test : cases) {
    EXPECT_TRUE(SameRect(IntersectRects(test.a, test.b), test.intersection));
    EXPECT_TRUE(SameRect(IntersectRects(test.b, test.a), test.intersection));
    EXPECT_TRUE(SameRect(UnionRects(test.a, test.b), test.union_));
  }
  EXPECT_TRUE(SameRect(OffsetRect(Rect{1, 2, 3, 4}, 10, -20), Rect{11, -18, 13, -16}));
  // The last two arguments are a width and a height, so the right edge is 3 + 5 and the bottom 4 +
  // 6.
  Rect r = MakeRect(3, 4, 5, 6);
  EXPECT_TRUE(SameRect(r, Rect{3, 4, 8, 10}));
  EXPECT_TRUE(r.Contains(3, 4));
  EXPECT_FALSE(r.Contains(8, 4));  // the right edge is outside
  EXPECT_FALSE(r.Contains(3, 10));
}

TEST(Surfaces, PixelsAreAddressedSafely) {
  Surface* s = CreateSurface(3, 2, Rgb(1, 2, 3));
  ASSERT_EQ(s->pixels.size(), 6u);
  EXPECT_EQ(GetPixel(s, 2, 1), Rgb(1, 2, 3));
  SetPixel(s, 1, 1, Rgb(9, 9, 9));
  // Pixels are stored row by row: (1, 1) at width 3 is index 1 * 3 + 1.
  EXPECT_EQ(s->pixels[4], Rgb(9, 9, 9));
  // Each coordinate needs its own check. In a surface 3 wide, (3, 0) would give index 3, a valid
  // one, but that is pixel (0, 1).
  for (auto [x, y] : {std::pair{-1, 0}, {3, 0}, {0, -1}, {0, 2}, {INT32_MIN, INT32_MAX}}) {
    SetPixel(s, x, y, kWhite);  // ignored
    EXPECT_EQ(GetPixel(s, x, y), kBlack);
  }
  EXPECT_EQ(test::CountPixels(s, kWhite), 0);
  EXPECT_EQ(GetPixel(nullptr, 0, 0), kBlack);
  SetPixel(nullptr, 0, 0, kWhite);
  DeleteSurface(s);
}

TEST(Surfaces, ResizeKeepsWhatStaysInside) {
  Surface* s = CreateSurface(3, 2, Rgb(1, 1, 1));
  SetPixel(s, 2, 1, Rgb(5, 5, 5));
  // A new width changes every row's start, so kept pixels have to move: (2, 1) goes from index 5
  // to index 6. The added column and row take the fill colour.
  ResizeSurface(s, 4, 3, Rgb(7, 7, 7));
  ASSERT_EQ(s->width, 4);
  ASSERT_EQ(s->height, 3);
  EXPECT_EQ(GetPixel(s, 0, 0), Rgb(1, 1, 1));
  EXPECT_EQ(GetPixel(s, 2, 1), Rgb(5, 5, 5));
  EXPECT_EQ(GetPixel(s, 3, 0), Rgb(7, 7, 7));
  EXPECT_EQ(GetPixel(s, 0, 2), Rgb(7, 7, 7));
  ResizeSurface(s, 1, 1);
  EXPECT_EQ(s->pixels.size(), 1u);
  EXPECT_EQ(GetPixel(s, 0, 0), Rgb(1, 1, 1));
  DeleteSurface(s);
}

TEST(Surfaces, AbsurdSizesGiveAnEmptySurface) {
  // The last two sizes do not fit a 32-bit product, so the limit of 2^25 pixels is checked in 64
  // bits. Whatever size results, the pixel array must match it, because pixels are addressed
  // through width and height.
  for (auto [w, h] : {std::pair{-5, 10}, {10, -5}, {100000, 100000}, {INT32_MAX, 2}}) {
    Surface* s = CreateSurface(w, h);
    EXPECT_EQ(s->pixels.size(), size_t(s->width) * size_t(s->height));
    EXPECT_LE(int64_t(s->width) * s->height, int64_t(1) << 25);
    DeleteSurface(s);
  }
}

TEST(Canvases, SelectionsReturnWhatWasSelected) {
  Canvas* c = CreateMemoryCanvas(4, 4);
  EXPECT_TRUE(c->owns_target);
  EXPECT_EQ(c->target->width, 4);
  Pen red = SolidPen(Rgb(255, 0, 0), 2);
  // Each call returns the value it replaces, so the first of each kind also fixes a new canvas's
  // defaults: black pen, solid brush, no font, black text on opaque white.
  EXPECT_EQ(SelectPen(c, red).color, kBlack);
  EXPECT_EQ(SelectPen(c, kBlackPen).width, 2);
  EXPECT_EQ(SelectBrush(c, kNullBrush).style, BrushStyle::kSolid);
  EXPECT_EQ(SelectBrush(c, kWhiteBrush).style, BrushStyle::kNull);
  Font* font = CreateFont(u"Arial", 12, kWeightBold);
  EXPECT_EQ(SelectFont(c, font), nullptr);
  // The font is taken out before it is deleted, so the canvas keeps no pointer to it.
  EXPECT_EQ(SelectFont(c, nullptr), font);
  DeleteFont(font);
  EXPECT_EQ(SetTextColor(c, Rgb(1, 2, 3)), kBlack);
  EXPECT_EQ(SetTextColor(c, kBlack), Rgb(1, 2, 3));
  EXPECT_EQ(SetBackgroundColor(c, Rgb(4, 5, 6)), kWhite);
  EXPECT_EQ(SetBackgroundMode(c, BackgroundMode::kTransparent), BackgroundMode::kOpaque);
  DeleteCanvas(c);

  Surface* s = CreateSurface(2, 2);
  Canvas* on = CreateSurfaceCanvas(s);
  EXPECT_FALSE(on->owns_target);
  EXPECT_TRUE(SameRect(on->clip, Rect{0, 0, 2, 2}));
  DeleteCanvas(on);
  EXPECT_EQ(GetPixel(s, 1, 1), kWhite);  // the surface outlives a canvas that does not own it
  DeleteSurface(s);
}

TEST(Canvases, DrawingLandsThroughTheOriginInsideTheClip) {
  // The window system's use: a canvas on a window image, origin at the window, clip the
  // invalid area in target coordinates.
  constexpr Color kInk = Rgb(0, 0, 128);
  Canvas* c = CreateMemoryCanvas(8, 6, kWhite);
  c->origin = Point{2, 1};
  c->clip = Rect{3, 2, 7, 5};
  // The origin turns the rectangle into {2, 1, 12, 11} in the target; the clip leaves columns 3 to
  // 6 and rows 2 to 4 of it.
  FillRect(c, Rect{0, 0, 10, 10}, SolidBrush(kInk));
  EXPECT_EQ(test::Picture(c->target, Rect{0, 0, 8, 6}, {{kWhite, '.'}, {kInk, '#'}}),
            (std::vector<std::string>{
                "........",
                "........",
                "...####.",
                "...####.",
                "...####.",
                "........",
            }));
  PutPixel(c, 0, 0, kBlack);  // lands at (2, 1): outside the clip
  EXPECT_EQ(GetPixel(c->target, 2, 1), kWhite);
  PutPixel(c, 1, 1, kBlack);  // (3, 2)
  EXPECT_EQ(GetPixel(c->target, 3, 2), kBlack);
  EXPECT_EQ(PeekPixel(c, 1, 1), kBlack);
  EXPECT_EQ(PeekPixel(c, 100, 100), kBlack);  // off the surface
  // With the origin added this is target pixel (0, 0).
  EXPECT_EQ(PeekPixel(c, -2, -1), kWhite);    // read where the clip does not reach
  DeleteCanvas(c);
}

TEST(Canvases, NullCanvasesAndSurfacesAreHarmless) {
  // This canvas has no target at all, so each drawing call has to return before it touches a
  // pixel, and reading gives black as it does off a surface.
  Canvas* empty = CreateSurfaceCanvas(nullptr);
  FillRect(empty, Rect{0, 0, 5, 5}, kWhiteBrush);
  DrawRoundRect(empty, 0, 0, 5, 5, 2, 2);
  LineTo(empty, 4, 4);
  PutPixel(empty, 1, 1, kBlack);
  DrawText(empty, 0, 0, u"text");
  EXPECT_EQ(PeekPixel(empty, 0, 0), kBlack);
  DeleteCanvas(empty);
  DeleteCanvas(nullptr);
  // A different case from a missing target: the surface exists but holds no pixels.
  Canvas* c = CreateMemoryCanvas(0, 0);
  DrawEllipse(c, 0, 0, 3, 3);
  CopyBlock(c, 0, 0, 2, 2, nullptr, 0, 0);
  EXPECT_TRUE(c->target->pixels.empty());
  DeleteCanvas(c);
}

TEST(Blending, EachChannelIsMixedAndRoundedOnItsOwn) {
  // Text coverage mixes the text colour into the page channel by channel; the packed
  // arithmetic must match the plain formula for every coverage and channel pair.
  auto reference = [](int under, int over, int a) {
    // Adding 127 before dividing by 255 rounds to the nearest value: from 0 to 1, coverage 127
    // gives 254 / 255 = 0 and coverage 128 gives 255 / 255 = 1.
    return (under * (255 - a) + over * a + 127) / 255;
  };
  for (int a = 0; a <= 255; ++a) {
    for (int under = 0; under <= 255; under += 5) {
      for (int over : {0, 1, 128, 192, 254, 255}) {
        // The channels get different pairs, often rising in one and falling in its neighbour, so a
        // carry or borrow between packed channels would show.
        Color mixed = Blend(Rgb(under, over, 255 - under), Rgb(over, under, over), a);
        ASSERT_EQ(RedOf(mixed), reference(under, over, a)) << a << " " << under << " " << over;
        ASSERT_EQ(GreenOf(mixed), reference(over, under, a));
        ASSERT_EQ(BlueOf(mixed), reference(255 - under, over, a));
      }
    }
  }
  // Full and zero coverage must give the exact colours, with no rounding loss.
  EXPECT_EQ(Blend(kWhite, Rgb(0, 0, 128), 255), Rgb(0, 0, 128));
  EXPECT_EQ(Blend(kWhite, Rgb(0, 0, 128), 0), kWhite);
}

TEST(Regions, ARectangleMinusItsHoles) {
  // A group frame's shape: its rectangle minus the inner rectangle.
  Region* region = CreateRectRegion(Rect{0, 0, 100, 60});
  SubtractFromRegion(region, Rect{6, 16, 94, 54});
  // A hole that misses the rectangle is not stored, so the count below stays at 1.
  SubtractFromRegion(region, Rect{200, 200, 300, 300});  // outside: no hole
  EXPECT_EQ(region->holes.size(), 1u);
  struct Case {
    int x, y;
    bool inside;
  };
  // Left and top edges belong to a rectangle, right and bottom ones do not, for the hole as well:
  // column 93 is still in the hole, while 94 is frame again.
  const Case cases[] = {
      {0, 0, true},   {99, 59, true},  {100, 0, false}, {0, 60, false},
      {5, 30, true},  {6, 30, false},  {93, 53, false}, {94, 53, true},
      {50, 15, true}, {50, 16, false}, {-1, 5, false},
  };
  for (const Case& test : cases) {
    EXPECT_EQ(RegionContains(region, test.x, test.y), test.inside) << test.x << "," << test.y;
  }
  // Holes add up. This one takes columns 0 to 49 of rows 0 to 9, so (10, 5) drops out of the
  // frame's top while (60, 5) stays.
  SubtractFromRegion(region, Rect{0, 0, 50, 10});
  EXPECT_FALSE(RegionContains(region, 10, 5));
  EXPECT_TRUE(RegionContains(region, 60, 5));
  DeleteRegion(region);
  // A null region contains nothing, and changing or deleting it does nothing.
  EXPECT_FALSE(RegionContains(nullptr, 0, 0));
  SubtractFromRegion(nullptr, Rect{0, 0, 1, 1});
  DeleteRegion(nullptr);
}

}  // namespace
}  // namespace pf
