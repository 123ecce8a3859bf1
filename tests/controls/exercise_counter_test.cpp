// The exercise counter: its panel and frame, both label sets, where the numbers stand
// (three-digit numbers move left with the short labels), and the updates.
#include "controls/exercise_counter.h"

#include <gtest/gtest.h>

#include <string>

#include "controls/drawing.h"
#include "controls/group_frame.h"
#include "controls_fixture.h"

namespace controls_test {
namespace {

// The multiple-choice counter.
constexpr int kX = 10;
constexpr int kY = 188;
constexpr int kWidth = 214;
constexpr int kHeight = 45;

// Number pixels are navy; labels are grey (all components equal) over the grey ruling.
bool IsNumberInk(pf::Color c) {
  return pf::BlueOf(c) - pf::RedOf(c) > 40;
}
bool IsLabelInk(pf::Color c) {
  return pf::RedOf(c) == pf::BlueOf(c) && pf::RedOf(c) < 215 && pf::RedOf(c) > 150;
}

// Columns of the ink of one kind on one line of the panel (rows y .. y + 13).
pf::Rect InkOnLine(const pf::Surface* image, int line_y, bool (*is_ink)(pf::Color)) {
  pf::Rect box{1000, 1000, -1, -1};
  const pf::Rect all{0, 0, image->width, image->height};
  for (int y = line_y; y < line_y + 14 && y < all.bottom; ++y) {
    for (int x = 0; x < all.right; ++x) {
      if (!is_ink(pf::GetPixel(image, x, y))) continue;
      box.left = std::min(box.left, x);
      box.top = std::min(box.top, y);
      box.right = std::max(box.right, x + 1);
      box.bottom = std::max(box.bottom, y + 1);
    }
  }
  return box;
}

class ExerciseCounterTest : public ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    RegisterGroupFrameClass(nullptr, parent, image_library);
    RegisterExerciseCounterClass();
  }
  void TearDown() override {
    DestroyExerciseCounter(&counter);
    ControlsTest::TearDown();
  }
  void Make(int total, int long_labels, int x = kX, int y = kY, int width = kWidth,
            int height = kHeight) {
    ASSERT_EQ(CreateExerciseCounter(&counter, parent, x, y, width, height, total, long_labels),
              &counter);
    Settle();
  }
  const pf::Surface* Image() const { return pf::GetWindowImage(counter.window); }

  ExerciseCounter counter;
};

TEST_F(ExerciseCounterTest, ThePanelSitsInsideItsFrameAndStartsAtWordOne) {
  Make(10, 1);
  EXPECT_EQ(counter.total, 10);
  EXPECT_EQ(counter.current, 1);
  EXPECT_EQ(counter.panel_width, kWidth - 12);
  EXPECT_EQ(counter.panel_height, kHeight - 16);
  ASSERT_NE(counter.window, nullptr);
  EXPECT_EQ(std::string(pf::GetWindowClassName(counter.window)), "ExerciseCounterClassWndClass");
  EXPECT_TRUE(pf::IsWindowVisible(counter.window));
  const pf::Rect panel = pf::GetWindowRect(counter.window);
  EXPECT_EQ(panel.left, kX + 6);
  EXPECT_EQ(panel.top, kY + 8);
  EXPECT_EQ(panel.Width(), kWidth - 12);
  EXPECT_EQ(panel.Height(), kHeight - 16);
  ASSERT_NE(counter.frame, nullptr);
  ASSERT_NE(counter.frame->window, nullptr);
  const pf::Rect frame = pf::GetWindowRect(counter.frame->window);
  EXPECT_EQ(frame.left, kX);
  EXPECT_EQ(frame.top, kY);
  EXPECT_EQ(frame.Width(), kWidth);
  EXPECT_EQ(counter.frame->title, nullptr);
  ASSERT_NE(counter.image_bitmap, nullptr);
  EXPECT_EQ(counter.image_bitmap->width, kWidth);
  EXPECT_EQ(counter.image_bitmap->height, kHeight);
  // The lined background: ruled even rows, white odd ones (where no text is).
  EXPECT_EQ(pf::GetPixel(Image(), 200, 0), kRulingColour);
  EXPECT_EQ(pf::GetPixel(Image(), 200, 1), kBackgroundColour);
  EXPECT_EQ(pf::GetPixel(Image(), 200, 28), kRulingColour);
}

TEST_F(ExerciseCounterTest, NumbersStandWhereTheirLabelsAndDigitsPutThem) {
  struct Case {
    const char* what;
    int long_labels;
    int total, current;
    int total_x, current_x;
  };
  const Case cases[] = {
      {"long labels", 1, 10, 3, 146, 146},
      {"long labels, three digits", 1, 250, 100, 146, 146},
      {"short labels, 99", 0, 99, 99, 90, 90},
      {"short labels, 100", 0, 100, 100, 84, 85},
      {"short labels, total 100 only", 0, 100, 7, 84, 90},
      {"short labels, zero", 0, 0, 0, 90, 90},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Make(c.total, c.long_labels);
    SetExerciseCounterCurrent(&counter, c.current);
    Settle();
    // The ink of a digit starts at most two pixels right of where its text is drawn.
    const pf::Rect total = InkOnLine(Image(), 0, IsNumberInk);
    const pf::Rect current = InkOnLine(Image(), 14, IsNumberInk);
    EXPECT_GE(total.left, c.total_x);
    EXPECT_LE(total.left, c.total_x + 2);
    EXPECT_GE(current.left, c.current_x);
    EXPECT_LE(current.left, c.current_x + 2);
    // The labels start at x = 4 and end before the numbers.
    const pf::Rect label = InkOnLine(Image(), 0, IsLabelInk);
    EXPECT_GE(label.left, 4);
    EXPECT_LE(label.left, 6);
    EXPECT_LT(label.right, c.total_x);
    DestroyExerciseCounter(&counter);
  }
}

TEST_F(ExerciseCounterTest, SettingTheNumbersRedrawsThem) {
  Make(25, 0);
  const pf::Rect one = InkOnLine(Image(), 14, IsNumberInk);
  SetExerciseCounterCurrent(&counter, 12);
  Settle();
  EXPECT_EQ(counter.current, 12);
  EXPECT_GT(InkOnLine(Image(), 14, IsNumberInk).right, one.right);  // two digits now
  SetExerciseCounterTotal(&counter, 0);
  SetExerciseCounterCurrent(&counter, 0);
  Settle();
  // "0" on both lines: one digit each, in the same columns.
  const pf::Rect total = InkOnLine(Image(), 0, IsNumberInk);
  const pf::Rect current = InkOnLine(Image(), 14, IsNumberInk);
  EXPECT_EQ(total.left, current.left);
  EXPECT_EQ(total.right, current.right);
  EXPECT_LE(total.Width(), 8);
}

TEST_F(ExerciseCounterTest, DestroyTakesThePanelAndTheFrame) {
  Make(5, 1);
  pf::Window* panel = counter.window;
  pf::Window* frame = counter.frame->window;
  DestroyExerciseCounter(&counter);
  EXPECT_FALSE(pf::IsWindow(panel));
  EXPECT_FALSE(pf::IsWindow(frame));
  EXPECT_EQ(counter.frame, nullptr);
  EXPECT_EQ(counter.image, nullptr);
  DestroyExerciseCounter(&counter);  // twice is harmless
}

TEST_F(ExerciseCounterTest, ASizeSmallerThanTheFrameInsetsDrawsNothingAndCrashesNot) {
  Make(3, 1, kX, kY, 10, 10);
  SetExerciseCounterCurrent(&counter, 2);
  Settle();
  EXPECT_EQ(counter.current, 2);
}

TEST_F(ExerciseCounterTest, Screenshot) {
  ExerciseCounter review, typing;
  CreateExerciseCounter(&review, parent, 10, 182 - 120, 240 - 120, 45, 137, 0);
  SetExerciseCounterCurrent(&review, 100);
  CreateExerciseCounter(&typing, parent, 13, 192 - 60, 216, 43, 10, 1);
  Make(10, 1);
  SetExerciseCounterCurrent(&counter, 4);
  Settle();
  SaveSurface(pf::ComposeScreen(), "exercise_counters.png");
  DestroyExerciseCounter(&review);
  DestroyExerciseCounter(&typing);
}

}  // namespace
}  // namespace controls_test
