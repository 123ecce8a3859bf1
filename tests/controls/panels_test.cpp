// The group frame (its shaped border, edges, corners and title) and the content panel (its
// lined corners, border, callback content and repaint without erasing).
#include <gtest/gtest.h>

#include <string>

#include "controls/content_panel.h"
#include "controls/drawing.h"
#include "controls/group_frame.h"
#include "controls_fixture.h"
#include "platform/gfx/font.h"

namespace controls_test {
namespace {

constexpr int kFrameX = 20;
constexpr int kFrameY = 40;
constexpr int kFrameWidth = 200;
constexpr int kFrameHeight = 100;

// Registers the frame class after the base SetUp, whose parent and image_library the call needs.
class GroupFrameTest : public ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    RegisterGroupFrameClass(nullptr, parent, image_library);
  }
};

TEST_F(GroupFrameTest, TheShapeLeavesAHoleBelowTheTopEdgeSoWhatIsInsideShowsThrough) {
  struct Case {
    const char* what;
    const char16_t* title;
    // The row of the top edge. A title pushes the edge down by 6 rows, and the hole starts 10 rows
    // below it, at 10 or 16.
    int edge_row;
    int hole_top;
  };
  const Case cases[] = {{"no title", nullptr, 0, 10}, {"with a title", u"About Verbarium", 6, 16}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GroupFrame frame;
    CreateGroupFrame(&frame, parent, kFrameX, kFrameY, kFrameWidth, kFrameHeight, c.title);
    Settle();
    ASSERT_NE(frame.window, nullptr);
    EXPECT_EQ(std::string(pf::GetWindowClassName(frame.window)), "BFC");
    EXPECT_EQ(frame.title_offset, c.edge_row);
    // The title's rows are added to the drawing height, so a frame of 100 with a title gives 106.
    EXPECT_EQ(frame.drawing_height, kFrameHeight + c.edge_row);
    struct Probe {
      int x, y;
      bool on_frame;
    };
    // Pairs of points on both sides of each border of the hole. The frame keeps columns 0 to 5 and
    // 194 to 199 and rows 94 to 99; one pixel further in belongs to the hole.
    const Probe probes[] = {
        {30, c.hole_top - 1, true},
        {30, c.hole_top, false},  // top of the hole
        {5, 50, true},
        {6, 50, false},  // left
        {kFrameWidth - 7, 50, false},
        {kFrameWidth - 6, 50, true},  // right
        {30, kFrameHeight - 7, false},
        {30, kFrameHeight - 6, true},  // bottom
        {0, 0, true},
        {kFrameWidth - 1, kFrameHeight - 1, true},
    };
    for (const Probe& p : probes) {
      // Adding only the frame's position to the probe makes it a screen point because the parent
      // lies at the screen's origin. In the hole the parent is found, so taps there go past the
      // frame.
      pf::Window* shown = pf::WindowFromPoint(kFrameX + p.x, kFrameY + p.y);
      EXPECT_EQ(shown, p.on_frame ? frame.window : parent) << "at " << p.x << ", " << p.y;
    }
    if (HavePictures()) {
      pf::Surface* pieces = pf::LoadBitmap(image_library, kGroupFrameBitmap);
      const pf::Surface* image = pf::GetWindowImage(frame.window);
      int t = c.edge_row;
      int h = kFrameHeight;
      int w = kFrameWidth;
      // The top edge: the 1 x 3 piece stretched along row t.
      for (int row = 0; row < 3; ++row) {
        // Column 170 is clear of the right corner, which starts at 187, so only the stretched
        // piece is seen there.
        EXPECT_EQ(pf::GetPixel(image, w - 30, t + row), pf::GetPixel(pieces, 0, 56 + row))
            << "top edge row " << t + row;
        EXPECT_EQ(pf::GetPixel(image, w - 30, h - 3 + row), pf::GetPixel(pieces, 0, 56 + row))
            << "bottom edge";
      }
      // A title's background covers the top left corner's last column (x 12).
      EXPECT_TRUE(SameBlock(image, 0, t, c.title != nullptr ? 12 : 13, 13, pieces, 0, 0))
          << "top left";
      // The corner pieces are 13 x 13 and lie one below the other in the bitmap, 14 rows apart: at
      // 0, 14, 28 and 42.
      EXPECT_TRUE(SameBlock(image, w - 13, t, 13, 13, pieces, 0, 14)) << "top right";
      EXPECT_TRUE(SameBlock(image, 0, h - 13, 13, 13, pieces, 0, 28)) << "bottom left";
      EXPECT_TRUE(SameBlock(image, w - 13, h - 13, 13, 13, pieces, 0, 42)) << "bottom right";
      EXPECT_TRUE(SameBlock(image, 0, t + 13, 3, 2, pieces, 3, 56)) << "left side";
      // Starts two rows lower than the sample on the left. The side piece is two rows high, so
      // that is one whole repeat and the same block must match.
      EXPECT_TRUE(SameBlock(image, w - 3, t + 15, 3, 2, pieces, 3, 56)) << "right side";
      pf::DeleteSurface(pieces);
    }
    if (c.title != nullptr) {
      // Above the edge the lined background shows; behind the title the edge is cleared.
      EXPECT_EQ(PixelOf(frame.window, kFrameWidth - 20, 0), kRulingColour);
      // The ruling lies on even rows: 0 is ruled and 1 is white. Rows 6 and 7 behind the title
      // follow the same pattern, which shows that the edge there was painted over.
      EXPECT_EQ(PixelOf(frame.window, kFrameWidth - 20, 1), pf::kWhite);
      EXPECT_EQ(PixelOf(frame.window, 13, 6), kRulingColour);
      EXPECT_EQ(PixelOf(frame.window, 13, 7), pf::kWhite);
      pf::Font* font = pf::CreateFont(u"Tahoma", 12, pf::kWeightBold);
      pf::Canvas* dc = pf::CreateMemoryCanvas(1, 1);
      pf::SelectFont(dc, font);
      // The title's background is the measured text plus 8 pixels. A 1 x 1 canvas is enough, since
      // it is used only for measuring.
      EXPECT_EQ(frame.title_width, pf::MeasureText(dc, c.title).width + 8);
      // The font is taken out of the canvas before either is deleted.
      pf::SelectFont(dc, nullptr);
      pf::DeleteCanvas(dc);
      pf::DeleteFont(font);
      // One pixel near navy is enough, with a tolerance for smoothed letter edges. Columns start
      // at 16, inside the background that begins at 12.
      bool navy = false;
      for (int y = 1; y < 14; ++y)
        for (int x = 16; x < 12 + frame.title_width; ++x)
          if (Near(PixelOf(frame.window, x, y), pf::Rgb(0, 0, 128), 30)) navy = true;
      EXPECT_TRUE(navy) << "the title in navy";
    } else {
      EXPECT_EQ(frame.title_width, 0);
    }
    DestroyGroupFrame(&frame);
    EXPECT_EQ(frame.window, nullptr);
    Settle();
  }
}

constexpr int kPanelX = 10;
constexpr int kPanelY = 84;
constexpr int kPanelWidth = 220;
// An odd height makes 96 the last row. It is even and so carries the ruling, which the corner
// checks rely on.
constexpr int kPanelHeight = 97;

// The callback receives only a canvas, so its colour and the number of its calls go through
// globals, which the fixture resets for each test.
pf::Color g_content_colour = pf::Rgb(255, 0, 0);
int g_content_paints = 0;
void PaintContent(pf::Canvas* dc) {
  ++g_content_paints;
  // Covers x 20 to 59 and y 20 to 39, so the pixel at 30, 30 tells which colour was painted last.
  pf::FillRect(dc, pf::Rect{20, 20, 60, 40}, pf::SolidBrush(g_content_colour));
}

class ContentPanelTest : public ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    g_content_colour = pf::Rgb(255, 0, 0);
    g_content_paints = 0;
  }
};

TEST_F(ContentPanelTest, WithoutCallbackOnlyTheWhiteRoundedRectangleOnLinedCornersShows) {
  ContentPanel panel;
  CreateContentPanel(&panel, parent, kPanelX, kPanelY, kPanelWidth, kPanelHeight, nullptr);
  Settle();
  ASSERT_NE(panel.window, nullptr);
  EXPECT_EQ(std::string(pf::GetWindowClassName(panel.window)), "FWClass");
  struct Case {
    int active;
    pf::Color border;
    pf::Color ruling;
  };
  for (const Case& c : {Case{1, pf::Rgb(194, 194, 194), kRulingColour},
                        Case{0, pf::Rgb(220, 220, 220), kDisabledRulingColour}}) {
    SCOPED_TRACE(testing::Message() << "active " << c.active);
    // The active value given here selects the border and ruling colours, so one panel serves both
    // cases.
    RedrawContentPanel(&panel, c.active);
    Settle();
    pf::Window* w = panel.window;
    const int right = kPanelWidth - 1, bottom = kPanelHeight - 1;
    // The four corners outside the ellipse show the ruling on even rows.
    EXPECT_EQ(PixelOf(w, 0, 0), c.ruling);
    EXPECT_EQ(PixelOf(w, 0, 1), pf::kWhite);
    EXPECT_EQ(PixelOf(w, 1, 2), c.ruling);
    EXPECT_EQ(PixelOf(w, right, 2), c.ruling);
    EXPECT_EQ(PixelOf(w, 0, bottom), c.ruling);  // row 96
    EXPECT_EQ(PixelOf(w, 1, bottom - 2), c.ruling);
    EXPECT_EQ(PixelOf(w, right, bottom), c.ruling);
    EXPECT_EQ(PixelOf(w, right, bottom - 1), pf::kWhite);
    // The border along the four sides.
    EXPECT_EQ(PixelOf(w, kPanelWidth / 2, 0), c.border);
    EXPECT_EQ(PixelOf(w, kPanelWidth / 2, bottom), c.border);
    EXPECT_EQ(PixelOf(w, 0, kPanelHeight / 2), c.border);
    EXPECT_EQ(PixelOf(w, right, kPanelHeight / 2), c.border);
    // Inside, white and nothing else.
    const pf::Surface* image = pf::GetWindowImage(w);
    pf::Rect inside{3, 3, kPanelWidth - 3, kPanelHeight - 3};
    // Starts 8 columns in from each side and 3 rows from top and bottom, which keeps the border
    // and the rounded corners out. An empty ink box means that only white was found.
    pf::Rect ink = InkBox(image, pf::Rect{8, 3, kPanelWidth - 8, kPanelHeight - 3}, pf::kWhite);
    EXPECT_TRUE(ink.IsEmpty()) << "something drawn inside";
    (void)inside;
  }
  SaveSurface(pf::GetWindowImage(panel.window), "content_panel_empty.png");
  DestroyContentPanel(&panel);
  EXPECT_EQ(panel.window, nullptr);
}

TEST_F(ContentPanelTest, RedrawShowsNewContentWithoutErasingFirst) {
  ContentPanel panel;
  CreateContentPanel(&panel, parent, kPanelX, kPanelY, kPanelWidth, kPanelHeight, PaintContent);
  Settle();
  EXPECT_EQ(PixelOf(panel.window, 30, 30), pf::Rgb(255, 0, 0));
  // Creation may paint more than once, so the redraw is judged by the difference from this count.
  int paints = g_content_paints;
  g_content_colour = pf::Rgb(0, 0, 255);
  // Only requests a repaint; the drawing itself comes with Settle. The checks in between must
  // therefore still find the old red, and afterwards exactly one more paint.
  RedrawContentPanel(&panel, 1);
  // Nothing is erased in between: the old content stays until the new one is drawn.
  EXPECT_EQ(PixelOf(panel.window, 30, 30), pf::Rgb(255, 0, 0));
  EXPECT_EQ(PixelOf(panel.window, 0, 0), kRulingColour);
  Settle();
  EXPECT_EQ(g_content_paints, paints + 1);
  EXPECT_EQ(PixelOf(panel.window, 30, 30), pf::Rgb(0, 0, 255));
  EXPECT_EQ(PixelOf(panel.window, 0, 0), kRulingColour);
  DestroyContentPanel(&panel);
}

TEST_F(ContentPanelTest, TapsOnThePanelGoNowhere) {
  ContentPanel panel;
  CreateContentPanel(&panel, parent, kPanelX, kPanelY, kPanelWidth, kPanelHeight, PaintContent);
  Settle();
  int downs = parent_seen.stylus_downs;
  Tap(kPanelX + 50, kPanelY + 50);
  EXPECT_EQ(parent_seen.stylus_downs, downs);
  // Row 84 + 97 + 5 = 186 is below the panel. This tap shows that the parent does count taps, so
  // the unchanged count above means the panel kept the first one.
  Tap(kPanelX + 50, kPanelY + kPanelHeight + 5);  // beside it, the parent hears
  EXPECT_EQ(parent_seen.stylus_downs, downs + 1);
  DestroyContentPanel(&panel);
}

TEST_F(ContentPanelTest, ScreenOfAGroupFrameWithATitleAndContentPanels) {
  // This fixture does not register the frame class itself, unlike GroupFrameTest, so it has to
  // happen before the first CreateGroupFrame.
  RegisterGroupFrameClass(nullptr, parent, image_library);
  LoadFrameCorners(parent, image_library);
  // The owner's lined page under everything.
  pf::Canvas* page = pf::GetWindowCanvas(parent);
  // Painted straight onto the parent's canvas before the children are settled, so that it shows
  // around them and through the frames' holes.
  PaintLinedBackground(page, 0, 0, 240, 320, 1);
  DrawLabel(page, 8, 5, u"Spanish Word Files:", 11);
  DrawRoundedBox(page, 8, 260, 120, 40);
  pf::ReleaseWindowCanvas(parent, page);
  GroupFrame frame;
  CreateGroupFrame(&frame, parent, 10, 20, 220, 120, u"About Verbarium");
  ContentPanel inside;
  // Lies wholly in the hole of the titled frame, which spans x 16 to 223 and y 36 to 133 on the
  // parent; the panel takes x 20 to 219 and y 50 to 129.
  CreateContentPanel(&inside, parent, 20, 50, 200, 80, PaintContent);
  ContentPanel details;
  CreateContentPanel(&details, parent, 8, 150, 175, 65, nullptr);
  GroupFrame plain;
  CreateGroupFrame(&plain, parent, 190, 150, 45, 65, nullptr);
  Settle();
  SaveSurface(pf::ComposeScreen(), "group_frame_and_panels.png");
  LoadFrameCorners(parent, nullptr);
  DestroyGroupFrame(&plain);
  DestroyContentPanel(&details);
  DestroyContentPanel(&inside);
  DestroyGroupFrame(&frame);
}

}  // namespace
}  // namespace controls_test
