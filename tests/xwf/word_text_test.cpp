// A list's text as a Word File text: composed to NFC before its length is measured, and
// cut to the reader's slot at a word boundary.
#include "word_text.h"

#include <gtest/gtest.h>

namespace {

TEST(WordTextTest, TextsAreComposedThenMeasured) {
  struct Case {
    std::string utf8;
    std::u16string text;
  };
  const Case cases[] = {
      {"nin\xCC\x83o", u"ni\u00F1o"},               // n + combining tilde
      {"a\xCC\x81rbol", u"\u00E1rbol"},             // a + combining acute
      {"ni\xC3\xB1o", u"ni\u00F1o"},                // already composed
      {"\xF0\x9F\x90\x88 cat", u"\U0001F408 cat"},  // outside the BMP: a pair
      {"\xE1\xBA\xA1\xCC\x82", u"\u1EAD"},          // reordered and composed
      {"", u""},
  };
  for (const Case& c : cases) {
    std::u16string text;
    std::string problem;
    ASSERT_TRUE(MakeWordText(c.utf8, "word", &text, &problem)) << problem;
    EXPECT_EQ(text, c.text) << c.utf8;
  }
  // 300 units decomposed, 150 composed: it fits.
  std::string decomposed;
  for (int i = 0; i < 150; ++i)
    decomposed += "n\xCC\x83";
  std::u16string text;
  std::string problem;
  ASSERT_TRUE(MakeWordText(decomposed, "word", &text, &problem)) << problem;
  EXPECT_EQ(text, std::u16string(150, u'\u00F1'));

  EXPECT_FALSE(MakeWordText("a\xCC", "comment", &text, &problem));
  EXPECT_EQ(problem, "comment: invalid UTF-8 at byte 2");
}

std::u16string Repeat(const std::u16string& part, int times) {
  std::u16string out;
  for (int i = 0; i < times; ++i)
    out += part;
  return out;
}

TEST(WordTextTest, LongTextsAreCutAtAWordBoundary) {
  struct Case {
    const char* what;
    std::u16string text;
    std::u16string cut;
  };
  const std::u16string x255(255, u'x');
  const Case cases[] = {
      {"fits", x255, x255},
      // 60 times "gato ": the last space that ends the first 255 units is at 254.
      {"words", Repeat(u"gato ", 60), Repeat(u"gato ", 50) + u"gato"},
      {"a list", Repeat(u"uno, ", 60), Repeat(u"uno, ", 50) + u"uno"},
      {"other white space", Repeat(u"ab\u00A0", 90), Repeat(u"ab\u00A0", 84) + u"ab"},
      {"one long word", std::u16string(300, u'x'), x255},
      {"spaces before one long word", u"  " + std::u16string(300, u'x'),
       u"  " + std::u16string(253, u'x')},
      {"a surrogate pair across the cut", std::u16string(254, u'x') + u"\U0001F600yyy",
       std::u16string(254, u'x')},
      {"a mark after the cut", x255 + u"\u0301yyy", std::u16string(254, u'x')},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::u16string text = c.text;
    EXPECT_EQ(CutToFit(&text), c.text.size() > 255);
    EXPECT_EQ(text, c.cut);
    EXPECT_LE(text.size(), 255u);
  }
}

}  // namespace
