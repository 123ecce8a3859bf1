/*
 * Checks bounded copying, appending and formatting of 16-bit text, its length and order, and its
 * conversion to and from UTF-8. Capacities count units and include the terminator, so a result
 * holds at most one unit less than the capacity. The tests share no state. Buffers are mostly
 * compared as a std::u16string, which reads up to the first zero, so a misplaced terminator shows
 * as wrong text.
 */
#include "platform/text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(TextTest, CopyAndAppendCutToTheCapacityAndAlwaysTerminate) {
  struct Case {
    const char16_t* start;
    const char16_t* added;
    size_t capacity;
    std::u16string expected;
  };
  const Case cases[] = {
      {u"", u"abc", 10, u"abc"},    {u"ab", u"cd", 10, u"abcd"},
      {u"ab", u"cdef", 5, u"abcd"},  // 4 units and the terminator
      {u"abcd", u"ef", 5, u"abcd"},  // full already
      {u"ab", u"", 5, u"ab"},       {u"ab", nullptr, 5, u"ab"},
  };
  for (const Case& c : cases) {
    char16_t buffer[16];
    // The largest capacity is 10, so buffer[c.capacity] lies within the 16 units and must still
    // hold the filler after both calls.
    std::fill(std::begin(buffer), std::end(buffer), u'#');
    pf::TextCopy(buffer, c.capacity, c.start);
    pf::TextAppend(buffer, c.capacity, c.added);
    EXPECT_EQ(std::u16string(buffer), c.expected);
    EXPECT_EQ(buffer[c.capacity], u'#') << "wrote past the capacity";
  }
  char16_t one[1] = {u'x'};
  // A capacity of 1 has room for the terminator alone.
  pf::TextCopy(one, 1, u"abc");
  EXPECT_EQ(one[0], 0);
  char16_t unterminated[3] = {u'a', u'b', u'c'};
  // No zero lies within the capacity, so the last unit is given up for one: "abc" becomes "ab",
  // and "d" finds no room.
  pf::TextAppend(unterminated, 3, u"d");
  EXPECT_EQ(std::u16string(unterminated), u"ab");
}

TEST(TextTest, LengthAndCompare) {
  EXPECT_EQ(pf::TextLength(u""), 0u);
  EXPECT_EQ(pf::TextLength(u"hola"), 4u);
  EXPECT_EQ(pf::TextLength(nullptr), 0u);
  EXPECT_EQ(pf::TextCompare(u"abc", u"abc"), 0);
  EXPECT_LT(pf::TextCompare(u"abc", u"abd"), 0);
  EXPECT_GT(pf::TextCompare(u"abc", u"ab"), 0);
  EXPECT_GT(pf::TextCompare(u"a", u"A"), 0);       // case counts
  EXPECT_GT(pf::TextCompare(u"\uFFFF", u"a"), 0);  // units compare unsigned
}

TEST(TextTest, FormatConvertsUtf8ArgumentsAndCutsWithoutSplittingAPair) {
  char16_t out[64];
  EXPECT_EQ(pf::TextFormat(out, 64, "res/%d.wav", 7), 9);
  EXPECT_EQ(std::u16string(out), u"res/7.wav");
  pf::TextFormat(out, 64, "%s = %d", "año", -3);
  EXPECT_EQ(std::u16string(out), u"año = -3");
  // The result counts the units kept, without the terminator: 3 of the 6 fit a capacity of 4.
  EXPECT_EQ(pf::TextFormat(out, 4, "%s", "abcdef"), 3);
  EXPECT_EQ(std::u16string(out), u"abc");
  // U+1F600 is two units; with room for only one of them neither is kept.
  EXPECT_EQ(pf::TextFormat(out, 3, "a\xF0\x9F\x98\x80"), 1);
  EXPECT_EQ(std::u16string(out), u"a");
  const std::string long_text(1000, 'x');
  char16_t large[1200];
  EXPECT_EQ(pf::TextFormat(large, 1200, "%s!", long_text.c_str()), 1001);
  EXPECT_EQ(large[1000], u'!');
}

TEST(TextTest, Utf8AndUtf16ConvertBothWaysAndReplaceInvalidSequences) {
  struct Case {
    std::string utf8;
    std::u16string utf16;
  };
  const Case round_trips[] = {
      {"", u""},
      {"gato", u"gato"},
      {"ñandú", u"ñandú"},
      {"\xE2\x82\xAC", u"\u20AC"},
      {"\xF0\x9F\x98\x80", u"\U0001F600"},
  };
  for (const Case& c : round_trips) {
    EXPECT_EQ(pf::Utf8ToUtf16(c.utf8), c.utf16);
    EXPECT_EQ(pf::Utf16ToUtf8(c.utf16.c_str()), c.utf8);
  }
  const Case invalid[] = {
      {"\xFF", u"\uFFFD"},
      {"a\xC3", u"a\uFFFD"},            // cut short at the end
      {"\xC0\xAF", u"\uFFFD\uFFFD"},    // overlong: both bytes invalid
      {"\xE0\x80\xAF", u"\uFFFD"},      // overlong three-byte form
      {"\xED\xA0\x80", u"\uFFFD"},      // an encoded surrogate
      {"\xF4\x90\x80\x80", u"\uFFFD"},  // above U+10FFFF
      {"\xE2\x82x", u"\uFFFDx"},        // interrupted sequence
  };
  for (const Case& c : invalid)
    EXPECT_EQ(pf::Utf8ToUtf16(c.utf8), c.utf16) << c.utf8;
  const char16_t lone[] = {u'a', 0xD800, u'b', 0};
  // The unit after 0xD800 is no low surrogate, so only the lone one is replaced and 'b' survives.
  // The literal is split because "\xBDb" would read as one hex escape.
  EXPECT_EQ(pf::Utf16ToUtf8(lone),
            "a\xEF\xBF\xBD"
            "b");
  // The explicit length carries the conversion past the inner zero.
  const char16_t with_zero[] = {u'a', 0, u'b'};
  EXPECT_EQ(pf::Utf16ToUtf8(with_zero, 3), std::string("a\0b", 3));
}

}  // namespace
