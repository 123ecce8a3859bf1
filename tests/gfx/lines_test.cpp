// Lines: the start point drawn, the end point not, runs continuing from the end of the
// previous one; pens (solid, dashed, wide, null); clipping and the canvas origin.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <utility>

#include "gfx_test_support.h"
#include "platform/gfx/canvas.h"

namespace pf {
namespace {

using Pixels = std::set<std::pair<int, int>>;

constexpr Color kInk = Rgb(10, 20, 30);

Pixels InkedPixels(const Surface* s) {
  Pixels inked;
  for (int y = 0; y < s->height; ++y) {
    for (int x = 0; x < s->width; ++x) {
      if (GetPixel(s, x, y) != kWhite) inked.insert({x, y});
    }
  }
  return inked;
}

Pixels DrawOneLine(Point from, Point to, Pen pen = SolidPen(kInk)) {
  Canvas* c = CreateMemoryCanvas(16, 16);
  SelectPen(c, pen);
  MoveTo(c, from.x, from.y);
  LineTo(c, to.x, to.y);
  Pixels inked = InkedPixels(c->target);
  DeleteCanvas(c);
  return inked;
}

struct LineCase {
  const char* what;
  Point from, to;
  Pixels expected;
};

TEST(Lines, DrawTheStartAndStopOnePixelShortOfTheEnd) {
  const LineCase cases[] = {
      {"right", {2, 3}, {6, 3}, {{2, 3}, {3, 3}, {4, 3}, {5, 3}}},
      {"left", {6, 3}, {2, 3}, {{6, 3}, {5, 3}, {4, 3}, {3, 3}}},
      {"down", {4, 1}, {4, 4}, {{4, 1}, {4, 2}, {4, 3}}},
      {"up", {4, 4}, {4, 1}, {{4, 4}, {4, 3}, {4, 2}}},
      {"diagonal down right", {1, 1}, {4, 4}, {{1, 1}, {2, 2}, {3, 3}}},
      {"diagonal up left", {4, 4}, {1, 1}, {{4, 4}, {3, 3}, {2, 2}}},
      {"diagonal up right", {1, 5}, {4, 2}, {{1, 5}, {2, 4}, {3, 3}}},
      {"shallow", {0, 0}, {4, 2}, {{0, 0}, {1, 1}, {2, 1}, {3, 2}}},
      {"steep", {0, 0}, {2, 4}, {{0, 0}, {1, 1}, {1, 2}, {2, 3}}},
      {"one pixel long", {7, 7}, {8, 7}, {{7, 7}}},
      {"no length", {7, 7}, {7, 7}, {}},
  };
  for (const LineCase& test : cases) {
    EXPECT_EQ(DrawOneLine(test.from, test.to), test.expected) << test.what;
  }
}

TEST(Lines, EveryStepMovesOnePixelAlongTheLongerAxis) {
  // Any direction: max(|dx|, |dy|) pixels, 8-connected, starting at the start point.
  for (int dx = -6; dx <= 6; ++dx) {
    for (int dy = -6; dy <= 6; ++dy) {
      Point from{8, 8};
      Pixels inked = DrawOneLine(from, {8 + dx, 8 + dy});
      size_t steps = size_t(std::max(std::abs(dx), std::abs(dy)));
      ASSERT_EQ(inked.size(), steps) << dx << "," << dy;
      if (steps == 0) continue;
      EXPECT_TRUE(inked.count({8, 8})) << dx << "," << dy;
      EXPECT_FALSE(inked.count({8 + dx, 8 + dy})) << dx << "," << dy;
    }
  }
}

TEST(Lines, AClosedRunOfLineToDrawsEachCornerExactlyOnce) {
  // Each run drawn on its own canvas: every pixel of the square's edge is drawn by
  // exactly one run, so no corner is missed or drawn twice.
  const Point corners[] = {{2, 2}, {9, 2}, {9, 7}, {2, 7}, {2, 2}};
  std::map<std::pair<int, int>, int> times;
  Canvas* whole = CreateMemoryCanvas(12, 10);
  SelectPen(whole, SolidPen(kInk));
  MoveTo(whole, 2, 2);
  for (int i = 1; i < 5; ++i) {
    for (auto p : DrawOneLine(corners[i - 1], corners[i]))
      ++times[p];
    LineTo(whole, corners[i].x, corners[i].y);
    EXPECT_EQ(whole->position.x, corners[i].x);
    EXPECT_EQ(whole->position.y, corners[i].y);
  }
  EXPECT_EQ(times.size(), 24u);  // the perimeter of an 8 x 6 box
  for (auto [pixel, count] : times)
    EXPECT_EQ(count, 1) << pixel.first << "," << pixel.second;
  EXPECT_EQ(test::Picture(whole->target, Rect{0, 0, 12, 10}, {{kWhite, '.'}, {kInk, '#'}}),
            (std::vector<std::string>{
                "............",
                "............",
                "..########..",
                "..#......#..",
                "..#......#..",
                "..#......#..",
                "..#......#..",
                "..########..",
                "............",
                "............",
            }));
  DeleteCanvas(whole);
}

TEST(Lines, PensShapeTheLine) {
  // Dashed: runs of ink and gaps, starting with ink; the gaps take the background colour
  // when it is opaque and are left alone when it is transparent.
  constexpr Color kBack = Rgb(200, 0, 0);
  for (BackgroundMode mode : {BackgroundMode::kOpaque, BackgroundMode::kTransparent}) {
    Canvas* c = CreateMemoryCanvas(16, 1);
    SelectPen(c, Pen{PenStyle::kDash, 1, kInk});
    SetBackgroundColor(c, kBack);
    SetBackgroundMode(c, mode);
    LineTo(c, 16, 0);
    char gap = mode == BackgroundMode::kOpaque ? 'b' : '.';
    std::string expected = "####---####---##";
    std::replace(expected.begin(), expected.end(), '-', gap);
    EXPECT_EQ(
        test::Picture(c->target, Rect{0, 0, 16, 1}, {{kWhite, '.'}, {kInk, '#'}, {kBack, 'b'}}),
        std::vector<std::string>{expected});
    DeleteCanvas(c);
  }

  // Null: nothing drawn, but the position still moves.
  Canvas* c = CreateMemoryCanvas(16, 16);
  SelectPen(c, kNullPen);
  MoveTo(c, 1, 1);
  LineTo(c, 10, 10);
  EXPECT_TRUE(InkedPixels(c->target).empty());
  EXPECT_EQ(c->position.x, 10);
  EXPECT_EQ(c->position.y, 10);
  DeleteCanvas(c);

  // Wide: a square brush along the line, the extra pixel of an even width above.
  EXPECT_EQ(DrawOneLine({3, 5}, {6, 5}, SolidPen(kInk, 3)), (Pixels{{2, 4},
                                                                    {3, 4},
                                                                    {4, 4},
                                                                    {5, 4},
                                                                    {6, 4},
                                                                    {2, 5},
                                                                    {3, 5},
                                                                    {4, 5},
                                                                    {5, 5},
                                                                    {6, 5},
                                                                    {2, 6},
                                                                    {3, 6},
                                                                    {4, 6},
                                                                    {5, 6},
                                                                    {6, 6}}));
  EXPECT_EQ(DrawOneLine({3, 5}, {5, 5}, SolidPen(kInk, 2)),
            (Pixels{{2, 4}, {3, 4}, {4, 4}, {2, 5}, {3, 5}, {4, 5}}));
  // Width 0 is a 1-pixel pen.
  EXPECT_EQ(DrawOneLine({3, 5}, {5, 5}, SolidPen(kInk, 0)), (Pixels{{3, 5}, {4, 5}}));
}

TEST(Lines, ClippedLinesKeepTheirPixelsInsideTheClip) {
  // Lines far longer than the canvas, in every direction: inside the clip exactly the
  // pixels of the same line drawn unclipped on a big canvas, outside nothing.
  struct Case {
    Point from, to;
  };
  const Case cases[] = {
      {{-100000, 20}, {100000, 31}},  {{100000, 31}, {-100000, 20}}, {{25, -50000}, {28, 60000}},
      {{-300, -300}, {400, 400}},     {{400, -300}, {-300, 400}},    {{0, 0}, {63, 17}},
      {{-1 << 29, 5}, {1 << 29, 40}},
  };
  const Rect clip{10, 12, 40, 37};
  for (const Case& test : cases) {
    for (int width : {1, 3}) {
      Canvas* big = CreateMemoryCanvas(64, 64);
      Canvas* clipped = CreateMemoryCanvas(64, 64);
      clipped->clip = clip;
      for (Canvas* c : {big, clipped}) {
        SelectPen(c, SolidPen(kInk, width));
        MoveTo(c, test.from.x, test.from.y);
        LineTo(c, test.to.x, test.to.y);
      }
      for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
          Color expected = clip.Contains(x, y) ? GetPixel(big->target, x, y) : kWhite;
          ASSERT_EQ(GetPixel(clipped->target, x, y), expected)
              << x << "," << y << " line " << test.from.x << "," << test.from.y << " width "
              << width;
        }
      }
      DeleteCanvas(big);
      DeleteCanvas(clipped);
    }
  }
}

TEST(Lines, CanvasCoordinatesLandAtTheOrigin) {
  Canvas* c = CreateMemoryCanvas(16, 16);
  c->origin = Point{5, 3};
  SelectPen(c, SolidPen(kInk));
  MoveTo(c, 0, 0);
  LineTo(c, 3, 0);
  DrawHorizontalLine(c, 0, 2, 2, kInk);
  DrawVerticalLine(c, -5, 0, 2, kInk);
  EXPECT_EQ(InkedPixels(c->target),
            (Pixels{{5, 3}, {6, 3}, {7, 3}, {5, 5}, {6, 5}, {0, 3}, {0, 4}}));
  DeleteCanvas(c);
}

TEST(Lines, HorizontalAndVerticalRunsExcludeTheirEnd) {
  struct Case {
    bool horizontal;
    int a0, a1, at;
    Pixels expected;
  };
  const Case cases[] = {
      {true, 2, 5, 1, {{2, 1}, {3, 1}, {4, 1}}},
      {true, 5, 2, 1, {{5, 1}, {4, 1}, {3, 1}}},  // backwards, like a line
      {true, 3, 3, 1, {}},
      {true, -4, 2, 0, {{0, 0}, {1, 0}}},  // cut at the edge
      {false, 1, 4, 6, {{6, 1}, {6, 2}, {6, 3}}},
      {false, 4, 1, 6, {{6, 4}, {6, 3}, {6, 2}}},
      {false, 14, 30, 2, {{2, 14}, {2, 15}}},
      {true, INT32_MAX, INT32_MIN, 3, {}},  // the whole row, filled below
  };
  for (const Case& test : cases) {
    Canvas* c = CreateMemoryCanvas(16, 16);
    if (test.horizontal) {
      DrawHorizontalLine(c, test.a0, test.a1, test.at, kInk);
    } else {
      DrawVerticalLine(c, test.at, test.a0, test.a1, kInk);
    }
    Pixels expected = test.expected;
    if (test.a0 == INT32_MAX) {
      for (int x = 0; x < 16; ++x)
        expected.insert({x, test.at});
    }
    EXPECT_EQ(InkedPixels(c->target), expected) << test.a0 << ".." << test.a1;
    DeleteCanvas(c);
  }
}

}  // namespace
}  // namespace pf
