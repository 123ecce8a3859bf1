// The caption bar's stylus states: the title lights up over the bar and when pressed on it,
// the close box shows hover and press, and only a lift on the close box answers; each
// change is drawn in place.
#include "controls/caption_bar.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls_fixture.h"

namespace controls_test {
namespace {

// Calls the caption bar's functions directly on one record and checks both its fields and the
// pixels of its window. The fixture makes the window, creates a 20-row bar on it and draws it
// once, so the tests start from a drawn bar in state 0. Pixel checks compare the window's image
// with pictures from the image library, so they run only when that library is loaded.
constexpr int kWidth = 210;

class CaptionBarTest : public ControlsTest {
 protected:
  void SetUp() override {
    // The base makes the parent and loads the image library, and the next call needs both.
    ControlsTest::SetUp();
    LoadCaptionBarImages(parent, image_library);
    window = pf::CreateWindow("TestParent", u"", pf::kStylePopup | pf::kStyleVisible, 10, 100,
                              kWidth, 80, nullptr);
    ASSERT_NE(window, nullptr);
    // Messages left from creating the window run now, so none of them comes between the first
    // drawing and the checks.
    Settle();
    CreateCaptionBar(&bar, window, kWidth, 20, u"Verbarium");
    DrawCaptionBar(&bar, nullptr);
  }
  void TearDown() override {
    // The record holds a pointer to the window, so the bar goes while the window still exists.
    DestroyCaptionBar(&bar);
    pf::DestroyWindow(window);
    ControlsTest::TearDown();
  }

  // The close box on the window's image shows the face of this state.
  bool CloseBoxShows(int state) {
    pf::Surface* faces = pf::LoadBitmap(image_library, kCaptionCloseBoxBitmap);
    // The faces lie side by side, 19 pixels each, so state 2 is read from column 38. The box
    // covers columns 185 to 203 and rows 4 to 17.
    bool same = SameBlock(pf::GetWindowImage(window), kWidth - 25, 4, 19, 14, faces, state * 19, 0);
    pf::DeleteSurface(faces);
    return same;
  }
  // The offset is a column in the icon picture, not a state: 0 for the plain face, 12 for the lit
  // one.
  bool IconShows(int offset) {
    pf::Surface* faces = pf::LoadBitmap(image_library, kCaptionIconBitmap);
    bool same = SameBlock(pf::GetWindowImage(window), 5, 5, 12, 12, faces, offset, 0);
    pf::DeleteSurface(faces);
    return same;
  }

  pf::Window* window = nullptr;
  CaptionBar bar;
};

TEST_F(CaptionBarTest, CreateFillsTheRecord) {
  EXPECT_EQ(bar.width, kWidth);
  EXPECT_EQ(bar.height, 20);
  EXPECT_EQ(std::u16string(bar.title), u"Verbarium");
  EXPECT_EQ(bar.title_state, 0);
  EXPECT_EQ(bar.close_state, 0);
  EXPECT_EQ(bar.close_box.left, kWidth - 25);
  EXPECT_EQ(bar.close_box.top, 4);
  EXPECT_EQ(bar.close_box.right, kWidth - 6);
  EXPECT_EQ(bar.close_box.bottom, 18);
  EXPECT_EQ(bar.window, window);
  CaptionBar long_title;
  // The record keeps at most 255 characters of the title, so a longer one loses its tail.
  std::u16string title(300, u't');
  CreateCaptionBar(&long_title, window, kWidth, 20, title.c_str());
  EXPECT_EQ(std::u16string(long_title.title), std::u16string(255, u't'));
}

// The steps run on one bar, so each starts from what the one before left, and their order matters.
TEST_F(CaptionBarTest, StylusStepsMoveTheTitleAndCloseStates) {
  enum Kind { kMove, kDown, kUp };
  struct Step {
    const char* what;
    Kind kind;
    int x, y;
    int title_state, close_state;
    bool answers;  // the lift returns true
  };
  const int cx = kWidth - 15, cy = 10;  // inside the close box
  const Step steps[] = {
      {"over the bar", kMove, 50, 10, 1, 0, false},
      {"over the close box", kMove, cx, cy, 1, 1, false},
      {"below the bar", kMove, 100, 40, 0, 0, false},
      {"pressed on the bar", kDown, 50, 10, 2, 0, false},
      {"lifted below the bar", kUp, 100, 40, 0, 0, false},
      {"pressed on the close box", kDown, cx, cy, 0, 2, false},
      {"slid off it", kMove, 100, 40, 0, 0, false},
      {"lifted in the box", kUp, 100, 40, 0, 0, false},
      {"pressed below the bar", kDown, 100, 40, 0, 0, false},
      {"slid onto the close box", kMove, cx, cy, 1, 1, false},
      {"lifted on it", kUp, cx, cy, 1, 1, true},
      {"close box's right edge is outside", kMove, kWidth - 6, cy, 1, 0, false},
      {"its last row", kMove, cx, 17, 1, 1, false},
      {"its bottom edge is outside", kMove, cx, 18, 1, 0, false},  // still on the bar
      {"row 20 is below the bar", kMove, 50, 20, 0, 0, false},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    pf::Point point{step.x, step.y};
    bool answered = false;
    if (step.kind == kMove) CaptionBarMouseMove(&bar, point);
    if (step.kind == kDown) CaptionBarMouseDown(&bar, point);
    if (step.kind == kUp) answered = CaptionBarMouseUp(&bar, point);
    EXPECT_EQ(bar.title_state, step.title_state);
    EXPECT_EQ(bar.close_state, step.close_state);
    EXPECT_EQ(answered, step.answers);
    // No messages are run between the call and this check, so the handler itself must have drawn
    // the change.
    if (HavePictures()) {
      EXPECT_TRUE(CloseBoxShows(step.close_state)) << "close box drawn in place";
      // Title states 1 and 2 share the lit icon.
      EXPECT_TRUE(IconShows(step.title_state == 0 ? 0 : 12)) << "icon drawn in place";
    }
  }
}

TEST_F(CaptionBarTest, BarIsDrawnFromItsBackgroundPicture) {
  if (!HavePictures()) GTEST_SKIP() << "the image library is not built";
  pf::Surface* background = pf::LoadBitmap(image_library, kCaptionBackgroundBitmap);
  const pf::Surface* image = pf::GetWindowImage(window);
  EXPECT_TRUE(SameBlock(image, 2, 0, 3, 20, background, 2, 0)) << "left end";
  EXPECT_TRUE(SameBlock(image, kWidth - 6, 0, 4, 20, background, 3, 0)) << "right end";
  for (int y = 0; y < 20; ++y) {
    // Column 150 lies in the stretched middle, which takes its colour on each row from picture
    // column 5.
    EXPECT_EQ(pf::GetPixel(image, 150, y), pf::GetPixel(background, 5, y))
        << "stretched, row " << y;
  }
  pf::DeleteSurface(background);
}

}  // namespace
}  // namespace controls_test
