// The check box: its size and wrap point, the lined background that continues the owner's
// rows, the AND-ed check mark, the pressed look, and the stylus sequences with their
// callbacks, the lost lift among them.
#include "controls/check_box.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "controls_fixture.h"
#include "platform/gfx/font.h"
#include "platform/text.h"
#include "support/screen_kit.h"

namespace controls_test {
namespace {

// Creates check boxes on the full-screen parent and checks their records, their window images and
// the calls they make to their owner. Boxes come from the fixture's Make, which gives them the
// same callback and tag and lets them paint before a test looks at them. Presses, lifts and keys
// go through the screen kit, and the callback adds each report to one shared list that a test
// clears before the part it wants to check. The fixture owns the records until the test ends.
constexpr int kX = 10;
constexpr int kY = 24;
constexpr pf::Color kNavy = pf::Rgb(0, 0, 128);

// At file scope because the callback is a plain function that receives only the tag and the
// checked value.
std::vector<std::pair<int, int>> g_calls;  // (tag, checked)
void RecordCall(int tag, int checked) {
  g_calls.emplace_back(tag, checked);
}

// Measures with the font the expected label sizes assume. The default length of -1 takes the whole
// text, and a positive one takes that many characters from the start.
int LabelWidth(const char16_t* text, int length = -1) {
  pf::Font* font = pf::CreateFont(u"Arial", 12, pf::kWeightNormal);
  int width = pf::MeasureTextInFont(font, text, length).width;
  pf::DeleteFont(font);
  return width;
}

class CheckBoxTest : public ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    // Needs the parent and the image library, which the base has just set up.
    RegisterCheckBoxClass(parent, image_library);
    g_calls.clear();
  }
  // Goes over every box made, including those a test has already destroyed, so it relies on
  // DestroyCheckBox accepting a second call. The boxes go before the base destroys their parent.
  void TearDown() override {
    for (CheckBox* box : made) {
      DestroyCheckBox(box);
      delete box;
    }
    ControlsTest::TearDown();
  }

  // Creates a box with tag 7 and RecordCall as its callback, and checks that CreateCheckBox hands
  // back the record it was given. The record stays allocated until TearDown, so a test may still
  // read its fields after destroying the box.
  CheckBox* Make(const char16_t* label, int wrap_width = kCheckBoxNoWrap, int checked = 0,
                 int line_offset = 0, const pf::Surface* source = nullptr, int x = kX, int y = kY) {
    auto* box = new CheckBox;
    made.push_back(box);
    EXPECT_EQ(CreateCheckBox(box, parent, source, label, x, y, wrap_width, line_offset, checked,
                             RecordCall, 7),
              box);
    // Runs the pending paint, since the tests read pixels from the window's image right after
    // this.
    Settle();
    return box;
  }

  const pf::Surface* Image(const CheckBox* box) { return pf::GetWindowImage(box->window); }

  std::vector<CheckBox*> made;
  screen_kit::ScreenKit kit;
};

TEST_F(CheckBoxTest, SizesWithAndWithoutWrapping) {
  const char16_t* label = u"Display word bits progressively";
  // The label is measured rather than given as a number, so the expected sizes follow the font in
  // use.
  const int full = LabelWidth(label);
  struct Case {
    const char* what;
    const char16_t* label;
    int wrap_width;
    int width, height;
  };
  // A label adds 22 pixels to its width, and a wrap width of exactly that sum still counts as
  // fitting. One pixel row count belongs to each form: 16 for one line, 30 for a wrapped label, 14
  // for the bare box. A label without spaces also gets 30 rows, and a missing label ignores the
  // wrap width.
  const Case cases[] = {
      {"no wrapping", label, kCheckBoxNoWrap, full + 22, 16},
      {"a wrap width the label fits", label, full + 22, full + 22, 16},
      {"a wrap width the label overflows", label, 120, 120, 30},
      {"no spaces, overflowing", u"Progressivelyprogressively", 80, 80, 30},
      {"no label", nullptr, kCheckBoxNoWrap, 14, 14},
      {"no label, a wrap width", nullptr, 60, 14, 14},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CheckBox* box = Make(c.label, c.wrap_width);
    EXPECT_EQ(box->width, c.width);
    EXPECT_EQ(box->height, c.height);
    EXPECT_EQ(box->frame.left, kX);
    EXPECT_EQ(box->frame.top, kY);
    EXPECT_EQ(box->frame.right, kX + c.width);
    EXPECT_EQ(box->frame.bottom, kY + c.height);
    // The parent fills the screen from (0, 0), so sizes and places on the screen match those in
    // the record.
    pf::Rect on_screen = kit.ScreenRect(box->window);
    EXPECT_EQ(on_screen.Width(), c.width);
    EXPECT_EQ(on_screen.Height(), c.height);
    EXPECT_TRUE(kit.Visible(box->window));
    // The next case uses the same place, so this box must be gone first.
    DestroyCheckBox(box);
  }
}

TEST_F(CheckBoxTest, TheSecondLineBeginsAtTheLastSpaceBeforeTheFirstPrefixThatOverflows) {
  const char16_t* label = u"Display word bits progressively";
  // The last width is 12 pixels less than the full label needs, so the box still wraps. Its limit
  // is then the label's width less 10 pixels, and the overflow comes only near the end of the last
  // word.
  for (int wrap_width : {60, 90, 120, 150, LabelWidth(label) + 10}) {
    SCOPED_TRACE(wrap_width);
    // The first prefix wider than wrap width - 20, and the last space within it.
    int expected_space = -1;
    // Stays 0 until a space has been seen, which is also the wrap position of a label that has no
    // place to break.
    int last_space = 0;
    const int length = int(pf::TextLength(label));
    for (int n = 1; n <= length; ++n) {
      // Done before measuring, so a space that ends the overflowing prefix counts too. For
      // "Display " n is 8 and the space is at index 7.
      if (label[n - 1] == u' ') last_space = n - 1;
      if (LabelWidth(label, n) > wrap_width - 20) {
        expected_space = last_space;
        break;
      }
    }
    CheckBox* box = Make(label, wrap_width);
    EXPECT_EQ(box->width, wrap_width) << "either way exactly the wrap width wide";
    if (expected_space < 0) {
      // Wider than the wrap width with the box, but no prefix beyond wrap width - 20.
      EXPECT_EQ(box->height, 16);
      EXPECT_EQ(box->wrap_position, 0);
    } else {
      EXPECT_EQ(box->wrap_position, expected_space);
      // Position 0 stands for no space found, and the character there is then a letter.
      if (expected_space > 0) {
        EXPECT_EQ(label[box->wrap_position], u' ');
      }
      EXPECT_EQ(box->height, 30);
    }
    DestroyCheckBox(box);
  }
}

TEST_F(CheckBoxTest, AWrappedLabelDrawsTwoLinesAndOneWithoutSpacesDrawsOne) {
  CheckBox* wrapped = Make(u"Display word bits progressively", 120, 0, 0, nullptr, 10, 20);
  CheckBox* unbroken = Make(u"Progressivelyprogressively", 80, 0, 0, nullptr, 10, 80);
  // Counts label-coloured pixels in a band of rows. It starts at column 20, right of the 14-pixel
  // box, and the tolerance of 60 lets in the softened edges of the letters.
  auto navy_rows = [this](const CheckBox* box, int top, int bottom) {
    int navy = 0;
    for (int y = top; y < bottom; ++y) {
      for (int x = 20; x < box->width; ++x) {
        if (Near(pf::GetPixel(Image(box), x, y), kNavy, 60)) ++navy;
      }
    }
    return navy;
  };
  EXPECT_GT(navy_rows(wrapped, 0, 14), 0);
  EXPECT_GT(navy_rows(wrapped, 16, 30), 0) << "the second line at y = 14";
  // This box is 30 rows high like the wrapped one, so only the wrap position and the empty lower
  // band tell them apart.
  EXPECT_EQ(unbroken->wrap_position, 0);
  EXPECT_GT(navy_rows(unbroken, 0, 14), 0);
  EXPECT_EQ(navy_rows(unbroken, 16, 30), 0) << "no second line without a space";
  SaveSurface(Image(wrapped), "check_box_wrapped.png");
}

TEST_F(CheckBoxTest, TheDrawnBackgroundRulesEverySecondRowFromTheLineOffset) {
  for (int offset : {0, 1}) {
    SCOPED_TRACE(offset);
    CheckBox* box = Make(nullptr, kCheckBoxNoWrap, 0, offset);
    // The background bitmap is read instead of the window, where the box face covers most of these
    // rows.
    const pf::Surface* background = box->background_bitmap;
    ASSERT_NE(background, nullptr);
    for (int row = 0; row < box->height; ++row) {
      // Offset 0 rules rows 0, 2, 4 and so on; offset 1 leaves row 0 white and rules 1, 3, 5.
      const bool ruled = row >= offset && (row - offset) % 2 == 0;
      EXPECT_EQ(pf::GetPixel(background, 0, row), ruled ? Grey(220) : pf::kWhite) << row;
      EXPECT_EQ(pf::GetPixel(background, box->width - 1, row), ruled ? Grey(220) : pf::kWhite);
    }
    DestroyCheckBox(box);
  }
}

TEST_F(CheckBoxTest, ABackgroundSourceIsCopiedFromTheBoxPlace) {
  // Red holds the column and green the row, so a copy taken even one pixel off gives different
  // colours.
  pf::Surface* source = pf::CreateSurface(240, 320, pf::kWhite);
  for (int y = 0; y < 320; ++y)
    for (int x = 0; x < 240; ++x)
      pf::SetPixel(source, x, y, pf::Rgb(x, y % 256, 200));
  CheckBox* box = Make(u"Tick", kCheckBoxNoWrap, 0, 0, source, 30, 40);
  EXPECT_TRUE(SameBlock(box->background_bitmap, 0, 0, box->width, box->height, source, 30, 40));
  // Beside the box and the label, the window shows the copy.
  EXPECT_EQ(pf::GetPixel(Image(box), 0, 15), pf::GetPixel(source, 30, 55));
  EXPECT_EQ(pf::GetPixel(Image(box), box->width - 1, 0),
            pf::GetPixel(source, 30 + box->width - 1, 40));
  pf::DeleteSurface(source);
}

TEST_F(CheckBoxTest, TheBoxFaceOfEachState) {
  CheckBox* box = Make(nullptr);
  // Fetches the image anew on each use, since presses and lifts redraw it.
  auto face = [&] { return Image(box); };
  // Unchecked: white inside a grey outline, the shaded right and bottom edges.
  EXPECT_EQ(pf::GetPixel(face(), 2, 2), Grey(192));
  EXPECT_EQ(pf::GetPixel(face(), 2, 12), Grey(192));
  EXPECT_EQ(pf::GetPixel(face(), 13, 5), Grey(222));
  EXPECT_EQ(pf::GetPixel(face(), 5, 13), Grey(222));
  // InkBox returns an empty rectangle when it meets nothing but the background, so this says the
  // inside is all white.
  EXPECT_EQ(InkBox(face(), pf::Rect{3, 3, 13, 13}, pf::kWhite).IsEmpty(), true);
  // Pressed: the grey square inside.
  kit.Press(box->window, pf::Point{7, 7});
  EXPECT_EQ(box->state, kCheckBoxUncheckedPressed);
  EXPECT_EQ(pf::GetPixel(face(), 4, 4), Grey(192));
  EXPECT_EQ(pf::GetPixel(face(), 11, 11), Grey(192));
  // The pressed square ends at pixel 11, which leaves a white rim inside the outline.
  EXPECT_EQ(pf::GetPixel(face(), 12, 12), pf::kWhite);
  // Checked: the mark AND-ed at (3, 2): its dark pixels show, its white ones leave the box.
  kit.Release(box->window, pf::Point{7, 7});
  EXPECT_EQ(box->state, kCheckBoxChecked);
  // The state is checked before the skip, because it does not depend on the mark's picture.
  if (!HavePictures()) GTEST_SKIP() << "the pictures are not built";
  pf::Surface* mark = pf::LoadBitmap(image_library, kCheckMarkBitmap);
  ASSERT_NE(mark, nullptr);
  pf::Canvas* expected = pf::CreateMemoryCanvas(14, 14);
  // Keeps the checked face for comparison with one built by hand below.
  pf::CopyBlock(expected, 0, 0, 14, 14, Image(box), 0, 0);
  // Rebuild the unchecked face, then AND the mark onto it.
  CheckBox* plain = Make(nullptr, kCheckBoxNoWrap, 0, 0, nullptr, 100, 100);
  pf::Canvas* built = pf::CreateMemoryCanvas(14, 14);
  pf::CopyBlock(built, 0, 0, 14, 14, Image(plain), 0, 0);
  // AND with white keeps the pixel beneath and AND with black makes it black, so the mark needs no
  // mask.
  pf::AndBlock(built, 3, 2, 12, 12, mark, 0, 0);
  EXPECT_TRUE(SameBlock(expected->target, 0, 0, 14, 14, built->target, 0, 0));
  // Without this the comparison above would also pass if the mark had no dark pixel at all.
  EXPECT_FALSE(SameBlock(expected->target, 0, 0, 14, 14, pf::GetWindowImage(plain->window), 0, 0))
      << "the mark shows";
  pf::DeleteCanvas(built);
  pf::DeleteCanvas(expected);
  pf::DeleteSurface(mark);
}

// Stylus steps relative to the box; a point outside lifts over the parent.
struct Step {
  enum Kind { kDown, kUp } kind;
  int x, y;
};

TEST_F(CheckBoxTest, StylusSequencesToggleAndReportEveryToggle) {
  const Step down{Step::kDown, 7, 7}, up{Step::kUp, 7, 7};
  // The box is 16 rows high, so a point 60 rows down falls on the parent and the box gets no
  // message for it.
  const Step down_outside{Step::kDown, 7, 60}, up_outside{Step::kUp, 7, 60};
  struct Case {
    const char* what;
    int checked;
    std::vector<Step> steps;
    int state;
    std::vector<int> reported;  // the checked values the callback got, in order
  };
  const Case cases[] = {
      {"one tap ticks", 0, {down, up}, kCheckBoxChecked, {1}},
      {"two taps return to the first state", 0, {down, up, down, up}, kCheckBoxUnchecked, {1, 0}},
      {"a tap on a ticked box clears it", 1, {down, up}, kCheckBoxUnchecked, {0}},
      {"pressed unchecked", 0, {down}, kCheckBoxUncheckedPressed, {}},
      {"pressed checked", 1, {down}, kCheckBoxCheckedPressed, {}},
      {"a lift without a press toggles", 0, {down_outside, up}, kCheckBoxChecked, {1}},
      // The lost lift: the press stays shown, and the next tap still toggles.
      {"lift lost, then a tap ticks", 0, {down, up_outside, down, up}, kCheckBoxChecked, {1}},
      {"lift lost on a ticked box, then a tap clears it",
       1,
       {down, up_outside, down, up},
       kCheckBoxUnchecked,
       {0}},
      {"two lost lifts, then a tap",
       0,
       {down, up_outside, down, up_outside, down, up},
       kCheckBoxChecked,
       {1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CheckBox* box = Make(u"Display word bits progressively", kCheckBoxNoWrap, c.checked);
    // Each case counts only its own reports, so the list starts empty after the box is made.
    g_calls.clear();
    for (const Step& step : c.steps) {
      if (step.kind == Step::kDown) kit.Press(box->window, pf::Point{step.x, step.y});
      if (step.kind == Step::kUp) kit.Release(box->window, pf::Point{step.x, step.y});
      // Checked after every step, because a second press after a lost lift must not push the state
      // past the last of the four.
      EXPECT_GE(box->state, kCheckBoxUnchecked);
      EXPECT_LE(box->state, kCheckBoxCheckedPressed);
    }
    EXPECT_EQ(box->state, c.state);
    std::vector<int> reported;
    for (const auto& [tag, checked] : g_calls) {
      EXPECT_EQ(tag, 7);
      reported.push_back(checked);
    }
    EXPECT_EQ(reported, c.reported);
    // Without capture a lift outside goes to the parent, which is how the lost lifts above come
    // about.
    EXPECT_EQ(pf::GetCapture(), nullptr) << "the stylus is never captured";
    DestroyCheckBox(box);
  }
}

TEST_F(CheckBoxTest, APressTakesTheFocusAndKeysDoNothing) {
  CheckBox* box = Make(u"Tick");
  kit.Press(box->window);
  EXPECT_EQ(pf::GetFocus(), box->window);
  kit.Release(box->window);
  // The tap has already reported its toggle, so it is cleared to leave only what the keys might
  // cause.
  g_calls.clear();
  for (int key : {pf::kKeyReturn, int(u' '), pf::kKeyDown})
    kit.Key(key);
  EXPECT_EQ(box->state, kCheckBoxChecked);
  EXPECT_TRUE(g_calls.empty());
}

TEST_F(CheckBoxTest, TheScreenKitFindsItByItsLabel) {
  CheckBox* box = Make(u"Display word bits progressively");
  EXPECT_EQ(kit.Find(kCheckBoxClass, u"Display word bits progressively"), box->window);
  kit.Tap(kCheckBoxClass, u"Display word bits progressively");
  EXPECT_EQ(box->state, kCheckBoxChecked);
}

TEST_F(CheckBoxTest, DestroyingFreesTheWindowAndBackground) {
  CheckBox* box = Make(u"Tick");
  // Kept aside because destroying the box clears the pointer in the record.
  pf::Window* window = box->window;
  DestroyCheckBox(box);
  EXPECT_FALSE(pf::IsWindow(window));
  EXPECT_EQ(box->window, nullptr);
  EXPECT_EQ(box->label, nullptr);
  EXPECT_EQ(box->background, nullptr);
  DestroyCheckBox(box);  // twice is harmless
}

}  // namespace
}  // namespace controls_test
