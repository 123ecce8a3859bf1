// The drawing primitives on off-screen images: the ruling rows, partial repaints, the panel
// frame's and the rounded frame's lines and where they stop, the corners, headings, the
// ".." cut, and the message pump.
#include "controls/drawing.h"

#include <gtest/gtest.h>

#include <string>

#include "controls_fixture.h"
#include "platform/gfx/font.h"
#include "platform/text.h"

namespace controls_test {
namespace {

// Calls the drawing functions on memory canvases and reads the pixels back. Many canvases start
// filled with this odd colour, which is neither a grey nor white, so a pixel that still has it
// shows where drawing stopped. The frame corners are state that lives outside the canvas, so the
// fixture clears them around each test. The last test leaves pixels aside and counts messages
// dispatched to a window.
constexpr pf::Color kUntouched = pf::Rgb(1, 2, 3);

class DrawingTest : public ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    LoadFrameCorners(parent, nullptr);  // no corners unless a test asks for them
  }
  void TearDown() override {
    // A test may have loaded corners, and they would otherwise show in the frames of later tests.
    // Done before the base frees the image library.
    LoadFrameCorners(parent, nullptr);
    ControlsTest::TearDown();
  }
};

// ---- the lined background ----

TEST_F(DrawingTest, RulingCoversEverySecondRowUpToAndIncludingTheRowBelowTheHeight) {
  struct Case {
    int x, y, w, h, enabled;
    pf::Color ruling;
  };
  const Case cases[] = {
      {0, 0, 70, 90, 1, kRulingColour},         // rows 0, 2, ..., 90: 46 lines
      {3, 5, 10, 7, 0, kDisabledRulingColour},  // rows 5, 7, 9, 11: 12 is past 5 + 7
      {0, 1, 4, 4, 1, kRulingColour},           // rows 1, 3, 5: the last one below the fill
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "at (" << c.x << ", " << c.y << ") " << c.w << " x " << c.h);
    // Larger than the biggest case, so the ruling at row 90 and the columns beside the fill stay
    // visible.
    pf::Canvas* dc = pf::CreateMemoryCanvas(90, 110, kUntouched);
    PaintLinedBackground(dc, c.x, c.y, c.w, c.h, c.enabled);
    int lines = 0;
    for (int row = 0; row < 110; ++row) {
      // The row at y + h takes a ruling only when h is even. With y = 1 and h = 4 the fill covers
      // rows 1 to 4 and the rulings fall on 1, 3 and 5; with y = 5 and h = 7 row 12 is an odd
      // distance away and stays untouched.
      bool ruled = row >= c.y && row <= c.y + c.h && (row - c.y) % 2 == 0;
      bool filled = row >= c.y && row < c.y + c.h;
      // The ruling is tested first because it lies over the fill, and because its last row may
      // have no fill under it.
      pf::Color inside = ruled ? c.ruling : filled ? kBackgroundColour : kUntouched;
      EXPECT_EQ(pf::GetPixel(dc->target, c.x, row), inside) << "row " << row;
      EXPECT_EQ(pf::GetPixel(dc->target, c.x + c.w - 1, row), inside) << "row " << row;
      // A line stops one pixel short of its end: x + w stays untouched.
      EXPECT_EQ(pf::GetPixel(dc->target, c.x + c.w, row), kUntouched) << "row " << row;
      if (c.x > 0) {
        EXPECT_EQ(pf::GetPixel(dc->target, c.x - 1, row), kUntouched);
      }
      if (ruled) ++lines;
    }
    // Only the first case has this height: rows 0 to 90 in steps of two make 46.
    if (c.h == 90) {
      EXPECT_EQ(lines, 46);
    }
    pf::DeleteCanvas(dc);
  }
}

TEST_F(DrawingTest, RulingIsClippedToTheImage) {
  pf::Canvas* dc = pf::CreateMemoryCanvas(70, 90, kUntouched);
  PaintLinedBackground(dc, 0, 0, 70, 90, 1);  // the 46th line, row 90, lies outside
  int ruled_rows = 0;
  for (int row = 0; row < 90; ++row) {
    if (pf::GetPixel(dc->target, 35, row) == kRulingColour) ++ruled_rows;
    EXPECT_EQ(pf::GetPixel(dc->target, 35, row), row % 2 == 0 ? kRulingColour : kBackgroundColour);
  }
  // Rows 0 to 88 in steps of two make 45.
  EXPECT_EQ(ruled_rows, 45);
  pf::DeleteCanvas(dc);
}

TEST_F(DrawingTest, APartialRepaintRulesTheSameRowsAsAWholeOne) {
  pf::Canvas* whole = pf::CreateMemoryCanvas(20, 40, kUntouched);
  // The whole painting is the reference for which rows are ruled.
  PaintLinedBackground(whole, 0, 0, 20, 40, 1);
  for (int top : {7, 8, 13, 0}) {
    SCOPED_TRACE(testing::Message() << "invalid top " << top);
    pf::Canvas* part = pf::CreateMemoryCanvas(20, 40, kUntouched);
    PaintLinedArea(part, pf::Rect{0, top, 20, 30}, 1);
    // Tops 7 and 13 start at rows 6 and 12, while 8 and 0 stay. Ruling begins on the first painted
    // row, so starting at an odd row would put the lines between those already on the screen.
    int first_painted = top - top % 2;  // an odd top starts one row higher
    EXPECT_EQ(pf::GetPixel(part->target, 5, first_painted), kRulingColour);
    // The row above the start must be left alone; at row 0 there is none to look at.
    if (first_painted > 0) {
      EXPECT_EQ(pf::GetPixel(part->target, 5, first_painted - 1), kUntouched);
    }
    for (int row = first_painted; row < 30; ++row) {
      EXPECT_EQ(pf::GetPixel(part->target, 5, row), pf::GetPixel(whole->target, 5, row))
          << "row " << row;
    }
    pf::DeleteCanvas(part);
  }
  pf::DeleteCanvas(whole);
}

// ---- the panel frame ----

TEST_F(DrawingTest, PanelFrameIsABlueOuterAndAWhiteInnerLineAlongTheClientEdge) {
  pf::Window* window = pf::CreateWindow("TestParent", u"", pf::kStylePopup, 0, 0, 50, 40, nullptr);
  ASSERT_NE(window, nullptr);
  // The canvas has the window's size, since the frame follows the window's client edge but is
  // drawn on the canvas passed in.
  pf::Canvas* dc = pf::CreateMemoryCanvas(50, 40, kUntouched);
  DrawPanelFrame(window, dc);
  const pf::Surface* s = dc->target;
  for (int x = 0; x < 50; ++x) {
    EXPECT_EQ(pf::GetPixel(s, x, 0), kPanelFrameColour) << x;
    EXPECT_EQ(pf::GetPixel(s, x, 39), kPanelFrameColour) << x;
  }
  for (int y = 0; y < 40; ++y) {
    EXPECT_EQ(pf::GetPixel(s, 0, y), kPanelFrameColour) << y;
    EXPECT_EQ(pf::GetPixel(s, 49, y), kPanelFrameColour) << y;
  }
  // The white line runs one pixel inside the blue one, in columns 1 to 48 and rows 1 to 38.
  for (int x = 1; x < 49; ++x) {
    EXPECT_EQ(pf::GetPixel(s, x, 1), pf::kWhite) << x;
    EXPECT_EQ(pf::GetPixel(s, x, 38), pf::kWhite) << x;
  }
  for (int y = 1; y < 39; ++y) {
    EXPECT_EQ(pf::GetPixel(s, 1, y), pf::kWhite) << y;
    EXPECT_EQ(pf::GetPixel(s, 48, y), pf::kWhite) << y;
  }
  // The first pixels inside both lines, at opposite corners, show that the frame does not fill its
  // inside.
  EXPECT_EQ(pf::GetPixel(s, 2, 2), kUntouched);
  EXPECT_EQ(pf::GetPixel(s, 47, 37), kUntouched);
  pf::DeleteCanvas(dc);
  pf::DestroyWindow(window);
}

// ---- the rounded frame ----

// Which grey each pixel of the two rectangles gets, following the line semantics: every line
// stops one pixel short of its end, where the next one begins.
struct FramePixel {
  const char* what;
  int x0, y0, x1, y1;  // an inclusive run of pixels, relative to the frame's origin and w, h
  int grey;
};

// Each corner pixel belongs to the line that starts or passes there last. For 30 x 20 the outer
// top covers columns 0 to 28, the right side takes (29, 0) and runs to row 18, the bottom holds
// columns 1 to 29, and the left side holds rows 1 to 19. The inner lines follow the same pattern
// one pixel further in.
std::vector<FramePixel> ExpectedFrame(int w, int h) {
  return {
      {"outer top", 0, 0, w - 2, 0, 153},
      {"outer right", w - 1, 0, w - 1, h - 2, 228},
      {"outer bottom", 1, h - 1, w - 1, h - 1, 249},
      {"outer left", 0, 1, 0, h - 1, 143},
      {"inner top", 1, 1, w - 3, 1, 180},
      {"inner right", w - 2, 1, w - 2, h - 3, 225},
      {"inner bottom", 2, h - 2, w - 2, h - 2, 242},
      {"inner left", 1, 2, 1, h - 2, 198},
  };
}

TEST_F(DrawingTest, RoundedFrameLinesHaveTheirGreysAndStopShortOfTheirEnds) {
  struct Case {
    int x, y, w, h;
  };
  // The second case has an origin away from zero and odd sizes, so a mix-up of position and size
  // would show.
  for (const Case& c : {Case{0, 0, 30, 20}, Case{7, 4, 41, 17}}) {
    SCOPED_TRACE(testing::Message() << c.w << " x " << c.h << " at " << c.x << ", " << c.y);
    pf::Canvas* dc = pf::CreateMemoryCanvas(60, 30, kUntouched);
    DrawRoundedFrame(dc, c.x, c.y, c.w, c.h);
    // The fixture has cleared the corner pictures, so the line ends can be seen here.
    for (const FramePixel& run : ExpectedFrame(c.w, c.h)) {
      for (int y = run.y0; y <= run.y1; ++y) {
        for (int x = run.x0; x <= run.x1; ++x) {
          EXPECT_EQ(pf::GetPixel(dc->target, c.x + x, c.y + y), Grey(run.grey))
              << run.what << " at " << x << ", " << y;
        }
      }
    }
    // Inside the frame nothing is drawn; DrawRoundedBox fills it white.
    EXPECT_EQ(pf::GetPixel(dc->target, c.x + 2, c.y + 2), kUntouched);
    // The first column and row past the frame must stay as they were.
    EXPECT_EQ(pf::GetPixel(dc->target, c.x + c.w, c.y), kUntouched);
    EXPECT_EQ(pf::GetPixel(dc->target, c.x, c.y + c.h), kUntouched);
    EXPECT_EQ(dc->pen.color, pf::kWhite);  // the white pen is left selected
    DrawRoundedBox(dc, c.x, c.y, c.w, c.h);
    EXPECT_EQ(pf::GetPixel(dc->target, c.x + 2, c.y + 2), pf::kWhite);
    EXPECT_EQ(pf::GetPixel(dc->target, c.x + c.w - 3, c.y + c.h - 3), pf::kWhite);
    // The white fill must leave the frame's own lines in place.
    EXPECT_EQ(pf::GetPixel(dc->target, c.x, c.y), Grey(153));
    pf::DeleteCanvas(dc);
  }
}

TEST_F(DrawingTest, RoundedFrameCornersComeFromTheCornerBitmap) {
  if (!HavePictures()) GTEST_SKIP() << "the image library is not built";
  // A separate copy of the picture, loaded only to compare with what the frame draws.
  pf::Surface* corners = pf::LoadBitmap(image_library, kFrameCornersBitmap);
  ASSERT_NE(corners, nullptr);
  LoadFrameCorners(parent, image_library);
  const int x = 5, y = 3, w = 50, h = 30;
  pf::Canvas* dc = pf::CreateMemoryCanvas(70, 40, kUntouched);
  DrawRoundedFrame(dc, x, y, w, h);
  // The picture holds the four corners in a row, starting at columns 0, 8, 16 and 23. They differ
  // in size: the top left is 7 x 7, the top right 7 x 6 and both lower ones 6 x 6, so each has its
  // own offset from the frame's right and bottom edges.
  EXPECT_TRUE(SameBlock(dc->target, x, y, 7, 7, corners, 0, 0)) << "top left";
  EXPECT_TRUE(SameBlock(dc->target, x + w - 7, y, 7, 6, corners, 8, 0)) << "top right";
  EXPECT_TRUE(SameBlock(dc->target, x + w - 6, y + h - 6, 6, 6, corners, 16, 0)) << "bottom right";
  EXPECT_TRUE(SameBlock(dc->target, x, y + h - 6, 6, 6, corners, 23, 0)) << "bottom left";
  // Between the corners the lines stay.
  EXPECT_EQ(pf::GetPixel(dc->target, x + 20, y), Grey(153));
  EXPECT_EQ(pf::GetPixel(dc->target, x + 20, y + h - 1), Grey(249));
  pf::DeleteCanvas(dc);
  pf::DeleteSurface(corners);
}

// ---- headings ----

TEST_F(DrawingTest, LabelIsNavyOverAGreyShadowTwoPixelsRightAndDown) {
  pf::Canvas* dc = pf::CreateMemoryCanvas(200, 30, pf::kWhite);
  // A font of the caller's own is selected first, so that the check after the call can tell
  // whether it was put back.
  pf::Font* own = pf::CreateFont(u"Arial", 12, pf::kWeightNormal);
  pf::SelectFont(dc, own);
  DrawLabel(dc, 10, 5, u"Spanish Word Files:", 11);
  EXPECT_EQ(dc->font, own);  // the caller's font is back
  pf::Rect all = InkBox(dc->target, pf::Rect{0, 0, 200, 30}, pf::kWhite);
  // The navy text's box: pixels that are clearly blue.
  pf::Rect navy{200, 30, 0, 0};
  int darkest_red = 255;
  for (int y = 0; y < 30; ++y) {
    for (int x = 0; x < 200; ++x) {
      pf::Color p = pf::GetPixel(dc->target, x, y);
      // Greys have equal red and blue. Navy mixed into white raises blue over red by up to 128, so
      // a limit of 8 keeps letter edges with about a sixteenth of the colour or more.
      if (pf::BlueOf(p) - pf::RedOf(p) < 8) continue;  // grey: white or the shadow
      // Red falls towards 0 as a pixel gets more navy, so the lowest value shows how solid the
      // text gets.
      darkest_red = std::min(darkest_red, pf::RedOf(p));
      navy.left = std::min(navy.left, x);
      navy.top = std::min(navy.top, y);
      navy.right = std::max(navy.right, x + 1);
      navy.bottom = std::max(navy.bottom, y + 1);
    }
  }
  ASSERT_FALSE(navy.IsEmpty());
  EXPECT_LT(darkest_red, 40);  // the heading colour (0, 0, 128) itself shows
  EXPECT_GE(navy.left, 12);    // drawn from x + 2
  EXPECT_GE(navy.top, 5);      // and y
  // The shadow sticks out two pixels right and down, and never above or left of the text.
  // (Faint antialiased edges may differ by a pixel.)
  EXPECT_NEAR(all.right, navy.right + 2, 1);
  EXPECT_NEAR(all.bottom, navy.bottom + 2, 1);
  EXPECT_NEAR(all.left, navy.left, 1);
  EXPECT_NEAR(all.top, navy.top, 1);
  bool shadow_grey = false;
  for (int y = all.top; y < all.bottom; ++y) {
    for (int x = all.left; x < all.right; ++x) {
      // An exact match needs a shadow pixel that is neither softened at an edge nor covered by the
      // text.
      if (pf::GetPixel(dc->target, x, y) == kHeadingShadowColour) shadow_grey = true;
    }
  }
  EXPECT_TRUE(shadow_grey);
  // The font is taken off the canvas before it is deleted.
  pf::SelectFont(dc, nullptr);
  pf::DeleteFont(own);
  pf::DeleteCanvas(dc);
}

// ---- the ".." cut ----

TEST_F(DrawingTest, FitTextWithEllipsisKeepsWhatFitsAndAtLeastFourCharacters) {
  // The canvas only serves to measure text, so its size does not matter.
  pf::Canvas* dc = pf::CreateMemoryCanvas(4, 4);
  pf::Font* font = pf::CreateFont(u"Arial", 12, pf::kWeightNormal);
  pf::SelectFont(dc, font);
  const std::u16string sixteen = u"ABCDEFGHIJKLMNOP";
  // The widths in the table come from the same measuring as the font in use, so the limits can be
  // set to the exact pixel.
  auto width_of = [dc](const std::u16string& text) {
    return pf::MeasureText(dc, text.c_str(), int(text.size())).width;
  };
  const int dots = width_of(u"..");
  struct Case {
    const char* what;
    std::u16string text;
    int width;
    // 1 when the text was cut, 0 when it was left as it was.
    int result;
    std::u16string after;
  };
  // A cut text has at least four characters and two dots, so it is never longer than the original:
  // six characters become "ABCD..", while five stay whole even at width 1. The two middle cases
  // mark the limit, where an exact fit keeps seven characters and one pixel less drops to six.
  const Case cases[] = {
      {"fits", u"Short", 1000, 0, u"Short"},
      {"fits exactly", sixteen, width_of(sixteen), 0, sixteen},
      {"7 characters and .. fit", sixteen, width_of(sixteen.substr(0, 7)) + dots, 1, u"ABCDEFG.."},
      {"one pixel less: 6 and ..", sixteen, width_of(sixteen.substr(0, 7)) + dots - 1, 1,
       u"ABCDEF.."},
      {"5 characters never cut", u"ABCDE", 1, 0, u"ABCDE"},
      {"4 characters kept however narrow", sixteen, 1, 1, u"ABCD.."},
      {"6 characters: 4 and ..", u"ABCDEF", 1, 1, u"ABCD.."},
      {"empty", u"", 0, 0, u""},
  };
  for (const Case& c : cases) {
    // The function shortens the text in place, so each case gets a fresh writable copy.
    char16_t buffer[64] = {};
    pf::TextCopy(buffer, 64, c.text.c_str());
    EXPECT_EQ(FitTextWithEllipsis(dc, c.width, buffer), c.result) << c.what;
    EXPECT_EQ(std::u16string(buffer), c.after) << c.what;
  }
  pf::SelectFont(dc, nullptr);
  pf::DeleteFont(font);
  pf::DeleteCanvas(dc);
}

// ---- the message pump ----

int g_user_messages = 0;
// Counts only the user message and passes the rest on, so the window is created and destroyed in
// the normal way.
intptr_t CountingProc(pf::Window* window, uint32_t message, uintptr_t wparam, intptr_t lparam) {
  if (message == pf::kMsgUser) {
    ++g_user_messages;
    return 0;
  }
  return pf::DefaultWindowProc(window, message, wparam, lparam);
}

TEST_F(DrawingTest, PumpMessagesDispatchesEverythingWaiting) {
  pf::WindowClass window_class;
  window_class.name = "PumpCounter";
  window_class.procedure = CountingProc;
  pf::RegisterWindowClass(window_class);
  pf::Window* window = pf::CreateWindow("PumpCounter", u"", pf::kStylePopup, 0, 0, 10, 10, nullptr);
  g_user_messages = 0;
  // Posting only queues the messages; the count stays at 0 until the pump dispatches them.
  for (int i = 0; i < 5; ++i)
    pf::PostMessage(window, pf::kMsgUser);
  PumpMessages();
  EXPECT_EQ(g_user_messages, 5);
  pf::Message left;
  // An empty queue shows that the pump ran until nothing was waiting, not just through the five
  // posted messages.
  EXPECT_FALSE(pf::PeekMessage(&left, false));
  pf::DestroyWindow(window);
}

}  // namespace
}  // namespace controls_test
