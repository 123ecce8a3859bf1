// A list's text as a Word File text: composed to NFC before its length is measured.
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

  EXPECT_FALSE(MakeWordText(std::string(256, 'x'), "meaning", &text, &problem));
  EXPECT_EQ(problem, "meaning is 256 UTF-16 units long (at most 255)");
  EXPECT_FALSE(MakeWordText("a\xCC", "comment", &text, &problem));
  EXPECT_EQ(problem, "comment: invalid UTF-8 at byte 2");
}

}  // namespace
