// The exercise counter: its panel and frame, both label sets, where the numbers stand
// (three-digit numbers move left with the short labels), and the updates.
#include "controls/exercise_counter.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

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

// Review's counter: the short labels in a panel of 108 (the main window's width less 120).
constexpr int kReviewWidth = 120;
constexpr int kReviewPanelWidth = kReviewWidth - 12;

// The number ink of one line (rows line_y .. line_y + 13) as points relative to its box.
std::vector<std::pair<int, int>> InkShape(const pf::Surface* image, int line_y) {
  const pf::Rect box = InkOnLine(image, line_y, IsNumberInk);
  std::vector<std::pair<int, int>> shape;
  for (int y = box.top; y < box.bottom; ++y) {
    for (int x = box.left; x < box.right; ++x) {
      if (IsNumberInk(pf::GetPixel(image, x, y))) shape.push_back({x - box.left, y - box.top});
    }
  }
  return shape;
}

// The ink shape of text drawn navy at x in the counter's face and weight at `height`, on a
// white canvas of the panel's width (which clips it as the panel would).
std::vector<std::pair<int, int>> ShapeAt(const char16_t* text, int height, int x, int panel_width) {
  pf::Canvas* canvas = pf::CreateMemoryCanvas(panel_width, 20);
  pf::Font* font = pf::CreateFont(u"Tahoma", height, pf::kWeightBold);
  pf::SelectFont(canvas, font);
  pf::SetBackgroundMode(canvas, pf::BackgroundMode::kTransparent);
  pf::SetTextColor(canvas, pf::Rgb(0, 0, 128));
  pf::DrawText(canvas, x, 2, text);
  std::vector<std::pair<int, int>> shape = InkShape(canvas->target, 0);
  pf::SelectFont(canvas, nullptr);
  pf::DeleteFont(font);
  pf::DeleteCanvas(canvas);
  return shape;
}

int AdvanceAt(const char16_t* text, int height) {
  pf::Font* font = pf::CreateFont(u"Tahoma", height, pf::kWeightBold);
  const int width = pf::MeasureTextInFont(font, text).width;
  pf::DeleteFont(font);
  return width;
}

// A number too wide for the rest of its line is drawn whole in a smaller size of the same
// font (not cut at the panel's edge), the largest that fits, on the labels' baseline; one
// that fits keeps the full size. Beyond the smallest size it is cut.
TEST_F(ExerciseCounterTest, ANumberTooWideForItsPlaceIsDrawnSmallerSoThatItFits) {
  struct Case {
    int long_labels;
    int width;
    int value;
    bool full_size;
  };
  const Case cases[] = {
      {0, kReviewWidth, 100, true},
      {0, kReviewWidth, 999, true},
      {0, kReviewWidth, 1000, false},
      {0, kReviewWidth, 99999, false},
      {0, kReviewWidth, 100000, false},
      {0, kReviewWidth, 1234567, false},
      {0, kReviewWidth, 2147483647, false},  // past the smallest size
      {1, kWidth, 100000, true},
      {1, kWidth, 1000000, true},
      {1, kWidth, 100000000, false},
  };
  for (const Case& c : cases) {
    const std::string digits = std::to_string(c.value);
    const std::u16string text(digits.begin(), digits.end());
    SCOPED_TRACE(digits + (c.long_labels != 0 ? " long" : " short"));
    Make(c.value, c.long_labels, kX, kY, c.width);
    SetExerciseCounterCurrent(&counter, c.value);
    Settle();
    const int panel_width = c.width - 12;
    for (int line = 0; line < 2; ++line) {
      SCOPED_TRACE(line == 0 ? "total" : "current");
      const int line_y = line * 14;
      const int x = c.long_labels != 0 ? 146 : (line == 0 ? 84 : 85);
      const pf::Rect number = InkOnLine(Image(), line_y, IsNumberInk);
      EXPECT_GE(number.left, x);
      EXPECT_LE(number.left, x + 2);
      // The baseline of every size: the bottom of a one-digit number at full size.
      EXPECT_NEAR(number.bottom, line_y + 10, 1);
      // The size whose drawing it is, looked for among all of them.
      const std::vector<std::pair<int, int>> drawn = InkShape(Image(), line_y);
      int size = 0;
      for (int height = 11; height >= 5 && size == 0; --height) {
        if (ShapeAt(text.c_str(), height, x, panel_width) == drawn) size = height;
      }
      ASSERT_NE(size, 0) << "not the number whole in any size of the face";
      const int place = panel_width - x;
      if (c.full_size) {
        EXPECT_EQ(size, 11);
      } else if (AdvanceAt(text.c_str(), 5) > place) {
        EXPECT_EQ(size, 5);  // cut, at the smallest size
      } else {
        EXPECT_LT(size, 11);
        EXPECT_LE(AdvanceAt(text.c_str(), size), place);
        EXPECT_GT(AdvanceAt(text.c_str(), size + 1), place);  // the largest that fits
      }
    }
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

// The counters of Review Words (short labels, three digits), the Typing Exercise, a Word
// File of 100,000 words and multiple choice, as the screens place them: each shows both
// labels and both numbers, the labels left of the numbers, and none covers another (how a
// number is sized to fit is the test above's).
TEST_F(ExerciseCounterTest, EveryExercisesCounterShowsItsLabelsAndNumbersWhole) {
  ExerciseCounter review, typing;
  CreateExerciseCounter(&review, parent, 10, 182 - 120, 240 - 120, 45, 137, 0);
  SetExerciseCounterCurrent(&review, 100);
  CreateExerciseCounter(&typing, parent, 13, 192 - 60, 216, 43, 10, 1);
  ExerciseCounter large_review;  // the numbers of a Word File of 100,000 words
  CreateExerciseCounter(&large_review, parent, 10, 182 - 60 - 120, kReviewWidth, 45, 100000, 0);
  SetExerciseCounterCurrent(&large_review, 99999);
  Make(10, 1);
  SetExerciseCounterCurrent(&counter, 4);
  Settle();
  const std::pair<const char*, const ExerciseCounter*> all[] = {
      {"review", &review}, {"typing", &typing}, {"large review", &large_review}, {"mc", &counter}};
  for (size_t i = 0; i < std::size(all); ++i) {
    const auto& [name, shown] = all[i];
    const pf::Surface* image = pf::GetWindowImage(shown->window);
    ASSERT_NE(image, nullptr) << name;
    for (int line : {0, 14}) {
      SCOPED_TRACE(std::string(name) + (line == 0 ? ", total" : ", current"));
      const pf::Rect number = InkOnLine(image, line, IsNumberInk);
      const pf::Rect label = InkOnLine(image, line, IsLabelInk);
      ASSERT_LT(number.left, number.right) << "a number";
      ASSERT_LT(label.left, label.right) << "a label";
      EXPECT_LT(label.right, number.left);
    }
    for (size_t j = 0; j < i; ++j) {
      EXPECT_TRUE(pf::IntersectRects(pf::GetWindowRect(all[j].second->frame->window),
                                     pf::GetWindowRect(shown->frame->window))
                      .IsEmpty())
          << all[j].first << " and " << name;
    }
  }
  SaveSurface(pf::ComposeScreen(), "exercise_counters.png");
  DestroyExerciseCounter(&review);
  DestroyExerciseCounter(&typing);
  DestroyExerciseCounter(&large_review);
}

}  // namespace
}  // namespace controls_test
