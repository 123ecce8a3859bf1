// Word-wrapped text in a rectangle: where lines break, the height it reports, measuring
// only, and clipping to the rectangle.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gfx_test_support.h"
#include "platform/gfx/font.h"

namespace pf {
namespace {

// Pixels of any other colour count as ink in the checks below.
constexpr Color kPage = kWhite;

// Each test gets its own font, used for both measuring and drawing, so expected widths and heights
// come from the font and not from fixed numbers. Canvases from NewCanvas have that font selected
// and are deleted by the test, before TearDown deletes the font.
class TextLayout : public ::testing::Test {
 protected:
  void SetUp() override { font_ = CreateFont(u"Tahoma", 11, kWeightBold); }
  void TearDown() override { DeleteFont(font_); }

  // With a transparent background only the letters' own strokes change pixels.
  Canvas* NewCanvas() {
    Canvas* c = CreateMemoryCanvas(160, 120, kPage);
    SelectFont(c, font_);
    SetBackgroundMode(c, BackgroundMode::kTransparent);
    return c;
  }
  // Measures on a canvas of its own, so a test can ask for a width before it has made one.
  int Width(const std::u16string& text) {
    Canvas* c = NewCanvas();
    int width = MeasureText(c, text.c_str(), int(text.size())).width;
    DeleteCanvas(c);
    return width;
  }
  int LineHeight() { return GetFontMetrics(font_).height; }

  // Lays the text out in a rectangle of the width and checks that it draws exactly the
  // expected lines, one under the other, and reports their height.
  void ExpectLines(const std::u16string& text, int width, unsigned flags,
                   const std::vector<std::u16string>& lines, const char* what) {
    Canvas* laid_out = NewCanvas();
    Canvas* expected = NewCanvas();
    // The left and top are not zero, so a layout that ignored the rectangle's position would fail
    // the comparison.
    Rect rect = MakeRect(4, 3, width, 110);
    int height = DrawTextInRect(laid_out, rect, text.c_str(), int(text.size()), flags);
    for (size_t i = 0; i < lines.size(); ++i) {
      // Every expected line is drawn by plain DrawText at its own height. An empty line draws
      // nothing but still moves the next one down: in "Word", "", "Files" the last starts two line
      // heights below the top.
      DrawText(expected, rect.left, rect.top + int(i) * LineHeight(), lines[i].c_str(),
               int(lines[i].size()));
    }
    EXPECT_EQ(height, int(lines.size()) * LineHeight()) << what;
    EXPECT_TRUE(test::SamePixels(laid_out->target, expected->target)) << what;
    // Measuring only gives the same height and draws nothing.
    Canvas* measured = NewCanvas();
    // The length is given as -1 here and as a count above, so both ways of passing the text must
    // agree.
    EXPECT_EQ(DrawTextInRect(measured, rect, text.c_str(), -1, flags | kTextCalcOnly), height)
        << what;
    EXPECT_EQ(test::CountPixels(measured->target, kPage), 160 * 120) << what;
    DeleteCanvas(laid_out);
    DeleteCanvas(expected);
    DeleteCanvas(measured);
  }

  Font* font_ = nullptr;
};

TEST_F(TextLayout, WordWrapBreaksAtSpacesAndLineBreaks) {
  const unsigned wrap = kTextWordWrap;
  // The exact width of the two words is the turning point: at this width they share a line, and
  // one pixel less must wrap them.
  int two_words = Width(u"Word Files");
  struct Case {
    const char* what;
    std::u16string text;
    int width;
    std::vector<std::u16string> lines;
  };
  // Widths of 150 are wide enough that only line breaks can end a line. For the sixteen m's, the 2
  // spare pixels do not hold another letter, so the lines take 5, 5, 5 and 1. With a width of 1 no
  // letter fits, and one per line keeps the layout moving forward.
  const Case cases[] = {
      {"fits on one line", u"Word Files", two_words, {u"Word Files"}},
      {"breaks before the word that overflows",
       u"Word Files here",
       two_words,
       {u"Word Files", u"here"}},
      {"one pixel too narrow", u"Word Files", two_words - 1, {u"Word", u"Files"}},
      {"a line break", u"Word\nFiles", 150, {u"Word", u"Files"}},
      {"CR LF is one line break", u"Word\r\nFiles", 150, {u"Word", u"Files"}},
      {"two line breaks give an empty line", u"Word\n\nFiles", 150, {u"Word", u"", u"Files"}},
      {"CR LF twice",
       u"Do you want to\r\n\r\ncontinue?",
       150,
       {u"Do you want to", u"", u"continue?"}},
      {"a break at the very end adds no line", u"Word\n", 150, {u"Word"}},
      {"two at the end add one", u"Word\n\n", 150, {u"Word", u""}},
      {"only a line break", u"\n", 150, {u""}},
      {"spaces at a wrap are dropped", u"Word      Files", two_words - 1, {u"Word", u"Files"}},
      {"leading spaces of the text stay", u"  Word", 150, {u"  Word"}},
      {"a word longer than the line is broken where it overflows",
       u"mmmmmmmmmmmmmmmm",
       Width(u"mmmmm") + 2,
       {u"mmmmm", u"mmmmm", u"mmmmm", u"m"}},
      {"a long word after a short one starts its own line",
       u"ab abcdefghijkl",
       Width(u"abcdef"),
       {u"ab", u"abcdef", u"ghijkl"}},
      {"at least one character per line", u"WMW", 1, {u"W", u"M", u"W"}},
      {"Spanish text",
       u"¿Quieres añadir esta palabra?",
       Width(u"¿Quieres añadir"),
       {u"¿Quieres añadir", u"esta palabra?"}},
  };
  for (const Case& test : cases)
    ExpectLines(test.text, test.width, wrap, test.lines, test.what);
}

TEST_F(TextLayout, WithoutWordWrapOnlyLineBreaksBreak) {
  // The text is far wider than 10 pixels. Without wrapping or clipping it must run on past the
  // right edge.
  ExpectLines(u"Word Files here\nnext", 10, 0, {u"Word Files here", u"next"}, "no wrap");
}

TEST_F(TextLayout, SurrogatePairsAreNotSplit) {
  // The two middle units together encode one character beyond 16 bits, so a break between them
  // would leave two halves that mean nothing.
  const std::u16string text = {u'a', u'b', 0xD83D, 0xDE00, u'c', u'd'};
  Canvas* c = NewCanvas();
  // Narrow enough that the word must be broken near the pair.
  int narrow = Width(u"ab") + 1;
  int height =
      DrawTextInRect(c, MakeRect(0, 0, narrow, 100), text.c_str(), int(text.size()), kTextWordWrap);
  // The text has no space to wrap at, so two lines or more show that the word itself was broken.
  EXPECT_GE(height, 2 * LineHeight());
  DeleteCanvas(c);
}

TEST_F(TextLayout, EmptyTextHasNoHeight) {
  Canvas* c = NewCanvas();
  EXPECT_EQ(DrawTextInRect(c, MakeRect(0, 0, 50, 50), u"", -1, kTextWordWrap), 0);
  // The null text comes with a length of 5, so the pointer has to be checked before the count is
  // believed.
  EXPECT_EQ(DrawTextInRect(c, MakeRect(0, 0, 50, 50), nullptr, 5, kTextWordWrap), 0);
  EXPECT_EQ(DrawTextInRect(c, MakeRect(0, 0, 50, 50), u"abc", 0, kTextWordWrap), 0);
  DeleteCanvas(c);
}

TEST_F(TextLayout, ClipKeepsTheDrawingInsideTheRectangle) {
  const char16_t* text = u"uno dos tres cuatro cinco seis siete ocho nueve diez";
  Rect rect{10, 10, 70, 30};  // narrower and lower than the text needs
  for (unsigned clip : {0u, unsigned(kTextClip)}) {
    Canvas* c = NewCanvas();
    int height = DrawTextInRect(c, rect, text, -1, kTextWordWrap | clip);
    // The height returned is that of all the lines, also when clipping hides some of them.
    EXPECT_GT(height, rect.Height());
    Rect ink = test::InkBounds(c->target, kPage);
    if (clip != 0) {
      EXPECT_GE(ink.top, rect.top);
      EXPECT_LE(ink.bottom, rect.bottom);
      EXPECT_LE(ink.right, rect.right);
    } else {
      EXPECT_GT(ink.bottom, rect.bottom);  // the lines below the rectangle are drawn
    }
    // The canvas's own clip is back as it was.
    EXPECT_EQ(c->clip.right, 160);
    EXPECT_EQ(c->clip.bottom, 120);
    DeleteCanvas(c);
  }
}

TEST_F(TextLayout, TheMessageBoxTextHeightIsItsLineCount) {
  // A message box measures its text wrapped into 120 pixels and sizes itself by it.
  Canvas* c = NewCanvas();
  // The rectangle is taller than the canvas, which does no harm because kTextCalcOnly draws
  // nothing.
  int height = DrawTextInRect(c, MakeRect(0, 0, 120, 1000),
                              u"This Word File has already been loaded. Can't load duplicate "
                              u"files",
                              -1, kTextWordWrap | kTextCalcOnly);
  // The height must be a whole number of lines, with no margin added that a box sized by it would
  // have to allow for.
  EXPECT_EQ(height % LineHeight(), 0);
  EXPECT_GE(height, 3 * LineHeight());
  EXPECT_EQ(DrawTextInRect(c, MakeRect(0, 0, 120, 1000), u"OK", -1, kTextWordWrap | kTextCalcOnly),
            LineHeight());
  DeleteCanvas(c);
}

}  // namespace
}  // namespace pf
