// The word list's CSV dialect: RFC 4180 quoting, the three kinds of line break, and the
// errors that name their line.
#include "csv_reader.h"

#include <gtest/gtest.h>

#include "utf8_text.h"

namespace {

using Rows = std::vector<std::vector<std::string>>;

// Each row is one text with the records it must give, and the lines those records start on.
// EXPECT_TRUE lets the loop go on, but a failed ASSERT ends the whole test, so later cases then go
// unchecked.
TEST(CsvReaderTest, SplitsFieldsAndRecords) {
  struct Case {
    const char* what;
    std::string text;
    Rows rows;
    // The line each record starts on, counted from 1, read with the same index as rows. It must be
    // as long as rows, or the loop below reads past its end.
    std::vector<int> lines;
  };
  const Case cases[] = {
      {"plain", "a,b,c\nd,e,f\n", {{"a", "b", "c"}, {"d", "e", "f"}}, {1, 2}},
      {"no final line break", "a,b\nc,d", {{"a", "b"}, {"c", "d"}}, {1, 2}},
      {"CRLF and lone CR", "a,b\r\nc,d\re,f\r\n", {{"a", "b"}, {"c", "d"}, {"e", "f"}}, {1, 2, 3}},
      {"empty fields", ",,\n", {{"", "", ""}}, {1}},
      {"quoted comma", "\"to do, to make\",x\n", {{"to do, to make", "x"}}, {1}},
      {"doubled quotes", "\"say \"\"hola\"\"\",\"\"\n", {{"say \"hola\"", ""}}, {1}},
      // A line break inside quotes belongs to the field; the next record's line counts it.
      {"quoted line break", "\"two\nlines\",b\nc,d\n", {{"two\nlines", "b"}, {"c", "d"}}, {1, 3}},
      {"empty lines skipped", "a,b\n\n\r\nc,d\n\n", {{"a", "b"}, {"c", "d"}}, {1, 4}},
      {"byte-order mark", "\xEF\xBB\xBFword,x\n", {{"word", "x"}}, {1}},
      {"UTF-8 kept as bytes", "ni\xC3\xB1o,a\xC3\xB1il\n", {{"ni\xC3\xB1o", "a\xC3\xB1il"}}, {1}},
      {"spaces kept", " a , b \n", {{" a ", " b "}}, {1}},
      {"nothing", "", {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<CsvRecord> records;
    std::string error;
    ASSERT_TRUE(ParseCsv(c.text, &records, &error)) << error;
    // The counts must agree before the loop, since r indexes c.rows and c.lines as well as
    // records.
    ASSERT_EQ(records.size(), c.rows.size());
    for (size_t r = 0; r < records.size(); ++r) {
      EXPECT_EQ(records[r].fields, c.rows[r]);
      EXPECT_EQ(records[r].line, c.lines[r]);
    }
  }
}

TEST(CsvReaderTest, MalformedQuotingNamesItsLine) {
  struct Case {
    std::string text;
    std::string error;
  };
  const Case cases[] = {
      {"a,b\nc,\"open\nd,e\n", "line 2: a quoted field is not closed"},
      {"a,b\nc,d\"e\n", "line 2: a quote inside a field that does not start with one"},
      {"a,b\n\"x\"y,z\n", "line 2: text after a closing quote"},
      {"\"a\nb\" c\n", "line 2: text after a closing quote"},
  };
  for (const Case& c : cases) {
    std::vector<CsvRecord> records;
    std::string error;
    EXPECT_FALSE(ParseCsv(c.text, &records, &error)) << c.text;
    EXPECT_EQ(error, c.error) << c.text;
  }
}

TEST(Utf8TextTest, DecodesValidTextAndRefusesEveryKindOfBadSequence) {
  struct Good {
    std::string utf8;
    std::u16string utf16;
  };
  // U+1F600 lies beyond 16 bits and becomes the two units D83D DE00; U+FFFF is the highest code
  // point that still fits in one.
  const Good good[] = {
      {"", u""},
      {"gato", u"gato"},
      {"a\xC3\xB1il", u"a\u00F1il"},
      {"\xE2\x82\xAC", u"\u20AC"},
      {"\xF0\x9F\x98\x80", u"\U0001F600"},  // a surrogate pair
      {"\xEF\xBF\xBF", u"\uFFFF"},
  };
  for (const Good& g : good) {
    std::u16string out;
    std::string problem;
    EXPECT_TRUE(Utf8ToUtf16Strict(g.utf8, &out, &problem)) << problem;
    EXPECT_EQ(out, g.utf16);
  }
  struct Bad {
    const char* what;
    std::string utf8;
    std::string problem;
  };
  // The position is that of the bad sequence's first byte, counted from 1: in "ab" E2 82 it is 3,
  // not the end of the text. C0 AF would decode to "/" (0x2F), ED A0 80 to the surrogate D800, and
  // F4 90 80 80 to 0x110000, one past the last code point.
  const Bad bad[] = {
      {"Latin-1 byte", "ni\xF1o", "invalid UTF-8 at byte 3"},
      {"lone continuation", "\x80", "invalid UTF-8 at byte 1"},
      {"overlong slash", "a\xC0\xAF", "invalid UTF-8 at byte 2"},
      {"overlong three-byte", "\xE0\x80\x80", "invalid UTF-8 at byte 1"},
      {"cut sequence", "ab\xE2\x82", "invalid UTF-8 at byte 3"},
      {"encoded surrogate", "\xED\xA0\x80", "invalid UTF-8 at byte 1"},
      {"beyond U+10FFFF", "\xF4\x90\x80\x80", "invalid UTF-8 at byte 1"},
      {"F5 lead", "\xF5\x80\x80\x80", "invalid UTF-8 at byte 1"},
  };
  for (const Bad& b : bad) {
    std::u16string out;
    std::string problem;
    EXPECT_FALSE(Utf8ToUtf16Strict(b.utf8, &out, &problem)) << b.what;
    EXPECT_EQ(problem, b.problem) << b.what;
  }
}

}  // namespace
