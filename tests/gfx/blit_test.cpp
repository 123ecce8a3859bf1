// Block transfers: copy, AND and stretch, each clipped to the canvas clip, the destination
// and the source surface, through the canvas origin.
#include <gtest/gtest.h>

#include "gfx_test_support.h"
#include "platform/gfx/canvas.h"

namespace pf {
namespace {

// A source whose every pixel tells where it came from.
Surface* NumberedSurface(int width, int height) {
  // Red holds the column plus 1 and green the row plus 1, so pixel (0, 0) is (1, 1, 77) and a
  // copied pixel can be traced back to its place.
  Surface* s = CreateSurface(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x)
      SetPixel(s, x, y, Rgb(x + 1, y + 1, 77));
  }
  return s;
}

// Its blue of 5 differs from the 77 of the numbered sources, so an untouched pixel cannot pass for
// a copied one.
constexpr Color kBack = Rgb(0, 0, 5);

// What a copy must leave at (x, y) of a destination, from a reference model.
Color ExpectedCopy(int x, int y, const Rect& dst_rect, const Rect& clip, const Surface* src, int sx,
                   int sy) {
  // Both rectangles are in target coordinates, with the origin already added to dst_rect. The
  // source point (sx, sy) belongs to the top left of dst_rect even when that corner is cut off:
  // for a block placed at (-3, -2) with source (0, 0), target pixel (0, 0) takes source pixel (3,
  // 2).
  if (!dst_rect.Contains(x, y) || !clip.Contains(x, y)) return kBack;
  int from_x = sx + x - dst_rect.left;
  int from_y = sy + y - dst_rect.top;
  if (from_x < 0 || from_y < 0 || from_x >= src->width || from_y >= src->height) return kBack;
  return GetPixel(src, from_x, from_y);
}

TEST(CopyBlock, CopiesTheOverlapOfClipDestinationAndSource) {
  struct Case {
    const char* what;
    int x, y, width, height, sx, sy;
    Rect clip;
    Point origin;
  };
  // The source is 10 x 12, so "source too small", starting at (6, 7), has only 4 x 5 pixels to
  // give; they land at columns 1 to 4 and rows 1 to 5, and the rest of the 30 x 30 block stays
  // background.
  const Case cases[] = {
      {"inside", 2, 3, 5, 4, 1, 1, {0, 0, 20, 16}, {0, 0}},
      {"off the left and top", -3, -2, 8, 8, 0, 0, {0, 0, 20, 16}, {0, 0}},
      {"off the right and bottom", 15, 12, 10, 10, 0, 0, {0, 0, 20, 16}, {0, 0}},
      {"source too small", 1, 1, 30, 30, 6, 7, {0, 0, 20, 16}, {0, 0}},
      {"source offset negative", 4, 4, 6, 6, -3, -2, {0, 0, 20, 16}, {0, 0}},
      {"clip", 0, 0, 20, 16, 0, 0, {5, 3, 12, 9}, {0, 0}},
      {"origin", 0, 0, 4, 4, 2, 2, {0, 0, 20, 16}, {6, 5}},
      {"clip bigger than the surface", -5, -5, 40, 40, 0, 0, {-50, -50, 50, 50}, {0, 0}},
      {"nothing", 3, 3, 0, 5, 0, 0, {0, 0, 20, 16}, {0, 0}},
      {"negative size", 3, 3, -4, 5, 0, 0, {0, 0, 20, 16}, {0, 0}},
  };
  Surface* src = NumberedSurface(10, 12);
  for (const Case& test : cases) {
    Canvas* c = CreateMemoryCanvas(20, 16, kBack);
    c->clip = test.clip;
    c->origin = test.origin;
    CopyBlock(c, test.x, test.y, test.width, test.height, src, test.sx, test.sy);
    // The origin moves the block but not the clip: in the "origin" case the block covers {6, 5,
    // 10, 10}. A zero or negative size gives an empty rectangle, which contains no point, so the
    // whole target must stay background.
    Rect dst_rect =
        test.width > 0 && test.height > 0
            ? MakeRect(test.x + test.origin.x, test.y + test.origin.y, test.width, test.height)
            : Rect{};
    for (int y = 0; y < 16; ++y) {
      for (int x = 0; x < 20; ++x) {
        ASSERT_EQ(GetPixel(c->target, x, y),
                  ExpectedCopy(x, y, dst_rect, test.clip, src, test.sx, test.sy))
            << test.what << " at " << x << "," << y;
      }
    }
    DeleteCanvas(c);
  }
  DeleteSurface(src);
}

TEST(CopyBlock, MovesWithinOneSurfaceLikeACopyOfIt) {
  // Scrolling an image onto itself in every direction gives what a copy from a snapshot
  // gives.
  for (auto [dx, dy] : {std::pair{0, 3}, {0, -3}, {4, 0}, {-4, 0}, {2, 2}, {-2, -1}, {0, 0}}) {
    Canvas* c = CreateSurfaceCanvas(NumberedSurface(16, 12));
    // No other pointer to the numbered surface is kept, so the canvas has to free it.
    c->owns_target = true;
    Surface* snapshot = CreateSurface(16, 12);
    *snapshot = *c->target;
    Canvas* expected = CreateSurfaceCanvas(snapshot);
    // The reference copy draws onto the snapshot, so it needs a second copy to read from;
    // otherwise it would meet the same overlap as the call under test.
    Surface* before = CreateSurface(16, 12);
    *before = *snapshot;
    // For (0, 3) source rows 1 to 9 go to rows 4 to 12. Copying from the top down would overwrite
    // rows 4 to 9 before they were read. Row 12 is off the surface, so clipping is tried as well.
    CopyBlock(c, 1 + dx, 1 + dy, 12, 9, c->target, 1, 1);
    CopyBlock(expected, 1 + dx, 1 + dy, 12, 9, before, 1, 1);
    EXPECT_TRUE(test::SamePixels(c->target, snapshot)) << dx << "," << dy;
    DeleteCanvas(c);
    DeleteCanvas(expected);
    // The second canvas does not own its target, so the snapshot is deleted separately.
    DeleteSurface(snapshot);
    DeleteSurface(before);
  }
}

TEST(AndBlock, KeepsOnlyTheBitsSetInBoth) {
  Canvas* c = CreateMemoryCanvas(4, 1, kBack);
  PutPixel(c, 0, 0, Rgb(0xF0, 0x0F, 0xFF));
  PutPixel(c, 1, 0, kWhite);
  PutPixel(c, 2, 0, Rgb(0x12, 0x34, 0x56));
  PutPixel(c, 3, 0, kWhite);
  Surface* mask = CreateSurface(4, 1);
  SetPixel(mask, 0, 0, Rgb(0x3C, 0x3C, 0x00));
  SetPixel(mask, 1, 0, Rgb(0x80, 0x40, 0x20));
  SetPixel(mask, 2, 0, kWhite);
  SetPixel(mask, 3, 0, kBlack);
  c->clip = Rect{0, 0, 3, 1};  // the last pixel is outside the clip
  AndBlock(c, 0, 0, 4, 1, mask, 0, 0);
  // The AND works on each channel: F0 & 3C is 30, 0F & 3C is 0C, FF & 00 is 00. White on either
  // side leaves the other side's colour.
  EXPECT_EQ(GetPixel(c->target, 0, 0), Rgb(0x30, 0x0C, 0x00));
  EXPECT_EQ(GetPixel(c->target, 1, 0), Rgb(0x80, 0x40, 0x20));
  EXPECT_EQ(GetPixel(c->target, 2, 0), Rgb(0x12, 0x34, 0x56));
  // The black mask pixel would have turned this one black, so white shows that the clip held.
  EXPECT_EQ(GetPixel(c->target, 3, 0), kWhite);
  DeleteSurface(mask);
  DeleteCanvas(c);
}

TEST(StretchBlock, TakesTheNearestSourcePixel) {
  Surface* src = NumberedSurface(4, 2);
  struct Case {
    const char* what;
    int width, height, sx, sy, src_width, src_height;
    std::vector<std::string> expected;  // source column/row digits of each pixel
  };
  // The digits follow from the centre of each target pixel: the source column is sx plus (2x + 1)
  // * src_width / (2 * width), rounded down. Three over five gives 0.3, 0.9, 1.5, 2.1 and 2.7,
  // hence "00122"; halving four gives 1 and 3.
  const Case cases[] = {
      {"doubled", 8, 4, 0, 0, 4, 2, {"00112233", "00112233", "00112233", "00112233"}},
      {"halved: the pixels under the centres", 2, 1, 0, 0, 4, 2, {"13"}},
      {"one pixel over many", 5, 1, 2, 1, 1, 1, {"22222"}},
      {"a middle slice stretched", 6, 1, 1, 0, 2, 1, {"111222"}},
      {"three over five", 5, 1, 0, 0, 3, 1, {"00122"}},
  };
  for (const Case& test : cases) {
    Canvas* c = CreateMemoryCanvas(test.width, test.height, kBack);
    StretchBlock(c, 0, 0, test.width, test.height, src, test.sx, test.sy, test.src_width,
                 test.src_height);
    std::vector<std::string> columns;
    for (int y = 0; y < test.height; ++y) {
      std::string row;
      for (int x = 0; x < test.width; ++x) {
        Color p = GetPixel(c->target, x, y);
        // Undoes the plus 1 of NumberedSurface; one digit is enough, as the source has 4 columns.
        row += char('0' + RedOf(p) - 1);
      }
      columns.push_back(row);
    }
    // The strings hold columns only, so the rows are checked by green, which is the source row
    // plus 1. Only the doubled case is 4 high.
    if (test.height == 4) {  // rows too: the first two from source row 0
      EXPECT_EQ(GreenOf(GetPixel(c->target, 0, 1)), 1);
      EXPECT_EQ(GreenOf(GetPixel(c->target, 0, 2)), 2);
    }
    EXPECT_EQ(columns, test.expected) << test.what;
    DeleteCanvas(c);
  }
  DeleteSurface(src);
}

TEST(StretchBlock, IsClippedAndSkipsWhatTheSourceLacks) {
  Surface* src = NumberedSurface(3, 3);
  Canvas* c = CreateMemoryCanvas(10, 10, kBack);
  // The clip stays in target coordinates while the origin shifts the block to columns and rows 1
  // to 6. Each source column covers two target columns: 1 and 2 take column -1, 3 and 4 column 0,
  // 5 and 6 column 1.
  c->clip = Rect{2, 0, 10, 10};
  c->origin = Point{1, 1};
  // 6 x 6 from a 3 x 3 area starting one column left of the source: that column is skipped.
  StretchBlock(c, 0, 0, 6, 6, src, -1, 0, 3, 3);
  EXPECT_EQ(GetPixel(c->target, 1, 1), kBack);  // clipped
  EXPECT_EQ(GetPixel(c->target, 2, 1), kBack);  // source column -1
  EXPECT_EQ(GetPixel(c->target, 3, 1), Rgb(1, 1, 77));
  EXPECT_EQ(GetPixel(c->target, 6, 6), Rgb(2, 3, 77));
  EXPECT_EQ(GetPixel(c->target, 7, 1), kBack);  // beyond the destination width
  // Empty sizes draw nothing.
  Surface* before = CreateSurface(10, 10);
  *before = *c->target;
  // An empty source width and then a negative target width; each must leave the surface as it was.
  StretchBlock(c, 0, 0, 6, 6, src, 0, 0, 0, 3);
  StretchBlock(c, 0, 0, -6, 6, src, 0, 0, 3, 3);
  EXPECT_TRUE(test::SamePixels(c->target, before));
  DeleteSurface(before);
  DeleteSurface(src);
  DeleteCanvas(c);
}

TEST(StretchBlock, OntoItsOwnSurfaceReadsTheOriginal) {
  Canvas* c = CreateSurfaceCanvas(NumberedSurface(8, 1));
  c->owns_target = true;
  // Working left to right in place would go wrong at once: pixel 1 becomes 0, and pixel 2, which
  // needs the old pixel 1, would read that 0.
  StretchBlock(c, 0, 0, 8, 1, c->target, 0, 0, 4, 1);
  std::string row;
  for (int x = 0; x < 8; ++x)
    row += char('0' + RedOf(GetPixel(c->target, x, 0)) - 1);
  EXPECT_EQ(row, "00112233");
  DeleteCanvas(c);
}

}  // namespace
}  // namespace pf
