// The Unicode display: the empty box, the single line at the largest height that fits,
// the wrapped fallback at half the starting height, faces, repaints and odd sizes.
#include "controls/unicode_display.h"

#include <gtest/gtest.h>

#include <string>

#include "controls/drawing.h"
#include "controls_fixture.h"
#include "platform/gfx/font.h"

namespace controls_test {
namespace {

// The multiple-choice prompt: 220 x 40 at (10, 22), lines raised by 7.
constexpr int kX = 10;
constexpr int kY = 22;
constexpr int kWidth = 220;
constexpr int kHeight = 40;
constexpr int kOffset = -7;
// The widest a single line may be: 220 - 15 = 205 pixels.
constexpr int kRoom = kWidth - 15;

// Text pixels: the text colour is blue; the frame and the box are grey or white.
bool IsInk(pf::Color c) {
  // Grey and white have equal red and blue, while the full text colour differs by 192. A smoothed
  // edge pixel on white counts once it carries a little over a fifth of the text colour, so the
  // faintest edges are missed.
  return pf::BlueOf(c) - pf::RedOf(c) > 40;
}

pf::Rect TextInkBox(const pf::Surface* image) {
  // Starts inside out, so an image without ink returns right = 0 and left = kWidth; tests use
  // right == 0 to mean no text. Right and bottom are exclusive. The scan covers kWidth by kHeight,
  // so it suits only panels of that size.
  pf::Rect box{kWidth, kHeight, 0, 0};
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      if (!IsInk(pf::GetPixel(image, x, y))) continue;
      box.left = std::min(box.left, x);
      box.top = std::min(box.top, y);
      box.right = std::max(box.right, x + 1);
      box.bottom = std::max(box.bottom, y + 1);
    }
  }
  return box;
}

int WidthAt(const char16_t* text, int height) {
  // Arial at normal weight is what the display uses when no face is set, so these widths stand for
  // its own.
  pf::Font* font = pf::CreateFont(u"Arial", height, pf::kWeightNormal);
  const int width = pf::MeasureTextInFont(font, text).width;
  pf::DeleteFont(font);
  return width;
}

// The shortest start of a long sentence that is too wide at `height` + 1 but fits at
// `height` (empty when none is).
std::u16string TextFittingFirstAt(int height) {
  const std::u16string sentence =
      u"the quick brown fox jumps over the lazy dog and then sleeps in the warm sun all day "
      u"long while the farmer counts his sheep and his cows";
  // Grows the text one character at a time and measures it at both heights. For height 9 the
  // result is wider than 205 at 10 but not at 9. Measuring keeps the test free of fixed strings
  // that would suit only one set of font metrics.
  for (size_t length = 1; length <= sentence.size(); ++length) {
    const std::u16string text = sentence.substr(0, length);
    if (WidthAt(text.c_str(), height + 1) > kRoom && WidthAt(text.c_str(), height) <= kRoom) {
      return text;
    }
  }
  // Callers assert that the result is not empty, so a font with no such text stops the test
  // instead of weakening it.
  return u"";
}

class UnicodeDisplayTest : public ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    LoadFrameCorners(parent, image_library);
    RegisterUnicodeDisplayClass();
  }
  void TearDown() override {
    // Also runs when a test has destroyed the display itself or never created it, so the call has
    // to accept both.
    DestroyUnicodeDisplay(&display);
    ControlsTest::TearDown();
  }

  void Make(const char16_t* text, int size_base = 0) {
    ASSERT_EQ(CreateUnicodeDisplay(&display, parent, kX, kY, kWidth, kHeight, text, 0, kOffset,
                                   size_base),
              &display);
    Settle();
  }
  // Fetched again on each call, so a check after a repaint looks at the current image.
  const pf::Surface* Image() const { return pf::GetWindowImage(display.window); }

  UnicodeDisplay display;
};

TEST_F(UnicodeDisplayTest, AnEmptyPanelIsTheWhiteRoundedBoxAlone) {
  Make(nullptr);
  ASSERT_NE(display.window, nullptr);
  EXPECT_EQ(std::string(pf::GetWindowClassName(display.window)), "UnicodeDisplayClass");
  const pf::Rect on_screen = pf::GetWindowRect(display.window);
  EXPECT_EQ(on_screen.left, kX);
  EXPECT_EQ(on_screen.top, kY);
  EXPECT_EQ(on_screen.Width(), kWidth);
  EXPECT_EQ(on_screen.Height(), kHeight);
  EXPECT_EQ(display.text_colour, pf::Rgb(0, 0, 192));
  EXPECT_EQ(display.FixedHeight, 0);
  EXPECT_EQ(display.face[0], 0);
  EXPECT_EQ(pf::GetPixel(Image(), 100, 0), Grey(153));  // outer top
  EXPECT_EQ(pf::GetPixel(Image(), 100, 1), Grey(180));  // inner top
  EXPECT_EQ(pf::GetPixel(Image(), 0, 20), Grey(143));   // outer left
  EXPECT_EQ(pf::GetPixel(Image(), kWidth - 1, 20), Grey(228));
  EXPECT_EQ(pf::GetPixel(Image(), 100, kHeight - 1), Grey(249));
  // With no ink the box stays inside out: left at 213 and right at 7 give a width of 7 - 213 =
  // -206. The margin of 7 keeps the frame and its rounded corners out of the search.
  EXPECT_EQ(InkBox(Image(), pf::Rect{7, 7, kWidth - 7, kHeight - 7}, kBackgroundColour).Width(),
            -(kWidth - 14));  // nothing but white inside
}

TEST_F(UnicodeDisplayTest, TheSizeChosenFollowsTheWidthUntilTheFontGetsTooSmall) {
  const std::u16string at9 = TextFittingFirstAt(9);
  const std::u16string at8 = TextFittingFirstAt(8);
  ASSERT_FALSE(at9.empty());
  ASSERT_FALSE(at8.empty());
  struct Case {
    const char* what;
    std::u16string text;
    // Taken off the panel's height to get the first size tried: 40 - 0 = 40, or 40 - 8 = 32. The
    // wrapped rows expect half of that, 20 or 16.
    int size_base;
    int single_line;
    int height;
  };
  const Case cases[] = {
      {"fits at the start (Word MC)", u"perro", 0, 1, 40},
      {"fits at the start (Meaning MC)", u"the dog", 8, 1, 32},
      {"needs 9 pixels: the smallest single line", at9, 0, 1, 9},
      // Too small below 9 even though it would fit at 8: wrapped at half the start.
      {"needs 8 pixels: wrapped", at8, 0, 0, 20},
      {"needs 8 pixels, Meaning MC: wrapped", at8, 8, 0, 16},
      {"far too long: wrapped", std::u16string(300, u'w'), 0, 0, 20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Make(c.text.c_str(), c.size_base);
    // Asks for the chosen size directly; the ink checks below then confirm that the drawing agrees
    // with it.
    const UnicodeDisplayFit fit = FitUnicodeDisplayText(&display);
    EXPECT_EQ(fit.single_line, c.single_line);
    EXPECT_EQ(fit.character_height, c.height);
    const pf::Rect ink = TextInkBox(Image());
    EXPECT_GT(ink.right, ink.left);
    if (c.single_line != 0) {
      // One line: its cell's top at -7 + (40 - c) / 2, from x = 6.
      const int top = kOffset + (kHeight - c.height) / 2;
      EXPECT_GE(ink.left, 6);
      // A quarter of the character height, plus one pixel, allows for the blank columns before the
      // first glyph.
      EXPECT_LE(ink.left, 6 + c.height / 4 + 1);
      // At height 40 the top is -7 + 0 = -7, above the window, so the bound is held at 0. At
      // height 9 it is -7 + 15 = 8, since 31 / 2 rounds down.
      EXPECT_GE(ink.top, std::max(top, 0));
      EXPECT_LE(ink.bottom, top + c.height * 5 / 4 + 1);
      EXPECT_LE(ink.right, 6 + WidthAt(c.text.c_str(), c.height) + 1);
    } else {
      // Wrapped in (5, 2)-(215, 35).
      EXPECT_GE(ink.left, 5);
      EXPECT_GE(ink.top, 2);
      EXPECT_LE(ink.right, 215);
      EXPECT_LE(ink.bottom, 35);
    }
    // The same display object serves every row, so it has to be free before Make fills it again.
    DestroyUnicodeDisplay(&display);
  }
}

TEST_F(UnicodeDisplayTest, TextAndFaceChangesRepaintAtOnce) {
  Make(nullptr);
  SetUnicodeDisplayText(&display, u"gato");  // no Settle: the change shows at once
  const pf::Rect first = TextInkBox(Image());
  EXPECT_GT(first.right, first.left);
  EXPECT_EQ(display.text_length, 4);

  SetUnicodeDisplayText(&display, u"gatos y perros");
  const pf::Rect longer = TextInkBox(Image());
  EXPECT_GT(longer.right, first.right);

  SetUnicodeDisplayFace(&display, u"Tahoma");
  EXPECT_EQ(std::u16string(display.face), u"Tahoma");
  const pf::Rect tahoma = TextInkBox(Image());
  // The right edge stands in for the face: the same words end at a different column in another
  // font.
  EXPECT_NE(tahoma.right, longer.right);
  SetUnicodeDisplayFace(&display, u"");
  EXPECT_EQ(TextInkBox(Image()).right, longer.right);  // empty is Arial again

  SetUnicodeDisplayText(&display, nullptr);
  EXPECT_EQ(display.text, nullptr);
  EXPECT_EQ(TextInkBox(Image()).right, 0);
}

TEST_F(UnicodeDisplayTest, ALongFaceNameIsCutToTheBuffer) {
  Make(u"x");
  const std::u16string face(400, u'F');
  SetUnicodeDisplayFace(&display, face.c_str());
  // One place is kept for the terminator. Building the string from the array reads up to that
  // terminator, so this checks that it is there as well as where the name was cut.
  EXPECT_EQ(std::u16string(display.face), face.substr(0, kUnicodeDisplayFaceSize - 1));
}

TEST_F(UnicodeDisplayTest, BoldDrawsHeavierThanNormal) {
  auto ink_pixels = [](const pf::Surface* image) {
    int count = 0;
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x)
        count += IsInk(pf::GetPixel(image, x, y)) ? 1 : 0;
    }
    return count;
  };
  Make(u"casa");
  const int normal = ink_pixels(Image());
  DestroyUnicodeDisplay(&display);
  // Made directly because Make always passes 0 for bold. Everything else matches the first
  // display, so the extra ink can come only from the weight.
  CreateUnicodeDisplay(&display, parent, kX, kY, kWidth, kHeight, u"casa", 1, kOffset, 0);
  Settle();
  EXPECT_GT(ink_pixels(Image()), normal);
}

// Panels too small for the rule's limits must still end their shrinking and draw.
TEST_F(UnicodeDisplayTest, TinyOrEmptySizesDrawWithoutHanging) {
  struct Case {
    int width, height, size_base;
  };
  // Each row breaks a different limit: a width of 10 leaves 10 - 15 = -5 for the line, so no text
  // can fit, and a size_base of 60 gives a start of 40 - 60 = -20. Half of a height of 1 rounds
  // down to 0, yet the height reported must still be at least 1.
  const Case cases[] = {{220, 10, 0}, {220, 4, 0}, {10, 40, 0}, {220, 40, 60}, {1, 1, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
    CreateUnicodeDisplay(&display, parent, kX, kY, c.width, c.height, u"a long text to show", 0,
                         kOffset, c.size_base);
    Settle();
    const UnicodeDisplayFit fit = FitUnicodeDisplayText(&display);
    EXPECT_GE(fit.character_height, 1);
    DestroyUnicodeDisplay(&display);
  }
}

TEST_F(UnicodeDisplayTest, Screenshot) {
  // Three displays are on screen together, so the fixture's single one is not enough. TearDown
  // does not know these, which is why they are destroyed at the end of the test.
  UnicodeDisplay word, meaning, wrapped;
  CreateUnicodeDisplay(&word, parent, kX, 22, kWidth, kHeight, u"el perro", 0, kOffset, 0);
  CreateUnicodeDisplay(&meaning, parent, kX, 72, kWidth, kHeight,
                       u"the dog that barks at the moon every night", 0, kOffset, 8);
  SetUnicodeDisplayFace(&meaning, u"Arial");
  CreateUnicodeDisplay(&wrapped, parent, kX, 122, kWidth, kHeight,
                       u"a meaning so long that no single line could hold it even at the "
                       u"smallest size allowed",
                       0, kOffset, 0);
  Settle();
  SaveSurface(pf::ComposeScreen(), "unicode_displays.png");
  DestroyUnicodeDisplay(&word);
  DestroyUnicodeDisplay(&meaning);
  DestroyUnicodeDisplay(&wrapped);
}

}  // namespace
}  // namespace controls_test
