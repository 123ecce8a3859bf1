// Anki's plain-text export: its header lines, its separators, the columns that are not the
// note's fields, and the sound references inside fields.
#include "anki_reader.h"

#include <gtest/gtest.h>

#include "html_text.h"

namespace {

using Fields = std::vector<std::vector<std::string>>;

// Checks how an Anki text export becomes notes, and how their fields become plain text.
// ParseAnkiExport reads the leading # lines, which set the separator, the HTML flag and the
// columns to leave out, and then splits the remaining text into notes that remember their line.
// TakeSoundReferences and HtmlToText are tested separately on single fields. Unknown header lines
// give warnings, while bad values in known ones fail the whole parse.
Fields NoteFields(const AnkiExport& deck) {
  Fields fields;
  for (const AnkiNote& note : deck.notes)
    fields.push_back(note.fields);
  return fields;
}

TEST(AnkiReaderTest, HeaderLinesChooseHowTheNotesAreSplit) {
  struct Case {
    const char* what;
    std::string text;
    bool html;
    Fields fields;
    std::vector<int> lines;
  };
  const Case cases[] = {
      {"tab by default", "a\tb\tc\n", false, {{"a", "b", "c"}}, {1}},
      {"named separator", "#separator:Comma\n#html:true\na,b\n", true, {{"a", "b"}}, {3}},
      {"separator as the character", "#separator:|\na|b\n", false, {{"a", "b"}}, {2}},
      {"semicolon, CRLF",
       "#separator:semicolon\r\na;b\r\nc;d\r\n",
       false,
       {{"a", "b"}, {"c", "d"}},
       {2, 3}},
      {"tags, deck and id columns left out",
       "#guid column:1\n#deck column:2\n#tags column:5\nid1\tDeck\tgato\tcat\ttag\n",
       false,
       {{"gato", "cat"}},
       {4}},
      {"known options without effect",
       "#columns:Front\tBack\n#notetype:Basic\n#deck:X\na\tb\n",
       false,
       {{"a", "b"}},
       {4}},
      {"quotes in HTML and quoted fields",
       "<span class=\"x\">a</span>\t\"two\nlines\"\t\"say \"\"hi\"\"\"\nz\n",
       false,
       {{"<span class=\"x\">a</span>", "two\nlines", "say \"hi\""}, {"z"}},
       {1, 3}},
      {"byte-order mark", "\xEF\xBB\xBF#separator:tab\na\tb\n", false, {{"a", "b"}}, {2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    AnkiExport deck;
    std::vector<std::string> warnings;
    std::string error;
    ASSERT_TRUE(ParseAnkiExport(c.text, &deck, &warnings, &error)) << error;
    EXPECT_EQ(deck.html, c.html);
    EXPECT_EQ(NoteFields(deck), c.fields);
    std::vector<int> lines;
    for (const AnkiNote& note : deck.notes)
      lines.push_back(note.line);
    EXPECT_EQ(lines, c.lines);
    // Options such as #notetype change nothing in the result but are known, so they must not be
    // reported either.
    EXPECT_TRUE(warnings.empty());
  }
}

TEST(AnkiReaderTest, HeaderFaultsNameTheirLine) {
  struct Case {
    std::string text;
    std::string error;
  };
  // A separator is either a known name or a single character, so "dash" is refused although "-"
  // could be one. Column numbers start at 1, which makes 0 as wrong as a letter. The message
  // quotes the value as it was given, even when it is empty.
  const Case cases[] = {
      {"#html:true\n#separator:dash\na-b\n",
       "line 2: unknown separator \"dash\" (known: tab, comma, semicolon, space, pipe, colon)"},
      {"#separator:\n",
       "line 1: unknown separator \"\" (known: tab, comma, semicolon, space, "
       "pipe, colon)"},
      {"#tags column:0\n", "line 1: #tags column must be a column number from 1, not \"0\""},
      {"#deck column:x\n", "line 1: #deck column must be a column number from 1, not \"x\""},
  };
  for (const Case& c : cases) {
    AnkiExport deck;
    std::vector<std::string> warnings;
    std::string error;
    EXPECT_FALSE(ParseAnkiExport(c.text, &deck, &warnings, &error)) << c.text;
    EXPECT_EQ(error, c.error);
  }
  AnkiExport deck;
  std::vector<std::string> warnings;
  std::string error;
  // An unknown header line, even a bare #, is skipped with a warning and does not turn into a
  // note: one note is left of the three lines.
  ASSERT_TRUE(ParseAnkiExport("#colour:red\n#\na\tb\n", &deck, &warnings, &error));
  EXPECT_EQ(warnings,
            (std::vector<std::string>{"line 1: header line \"#colour:red\" is not known; ignored",
                                      "line 2: header line \"#\" is not known; ignored"}));
  EXPECT_EQ(deck.notes.size(), 1u);
}

TEST(AnkiReaderTest, SoundReferencesAreTakenOut) {
  struct Case {
    std::string field;
    std::string left;
    std::vector<std::string> names;
  };
  // The text around a reference keeps its spaces, so " x " is left for a later step to tidy. A
  // reference without its closing bracket stays in the field as text, while an empty one is
  // removed and still yields an empty name.
  const Case cases[] = {
      {"gato[sound:gato.mp3]", "gato", {"gato.mp3"}},
      {"[sound:a.ogg] x [sound:b.ogg]", " x ", {"a.ogg", "b.ogg"}},
      {"[sound:a][sound:b]", "", {"a", "b"}},
      {"no [sound:end", "no [sound:end", {}},
      {"[sound:]", "", {""}},
      {"plain", "plain", {}},
  };
  for (const Case& c : cases) {
    // The function edits the field in place, so each case works on a copy and the original remains
    // for the failure message.
    std::string field = c.field;
    std::vector<std::string> names;
    TakeSoundReferences(&field, &names);
    EXPECT_EQ(field, c.left) << c.field;
    EXPECT_EQ(names, c.names) << c.field;
  }
}

TEST(HtmlTextTest, FieldsBecomePlainText) {
  struct Case {
    std::string html;
    std::string text;
  };
  // Line breaks and blocks become white space, runs of it shrink to one space and the ends are
  // trimmed, so <br> at the end leaves nothing. The contents of style and script go with their
  // tags. A < followed by a space is text, but one followed by a letter opens a tag and, left
  // unclosed, takes the rest of the field. The named, decimal and hexadecimal forms of U+00E9 all
  // give the bytes C3 A9; an unknown entity stays as typed.
  const Case cases[] = {
      {"cat<br>dog", "cat dog"},
      {"cat<br/>dog<BR />", "cat dog"},
      {"<div>uno</div><div>dos</div>", "uno dos"},
      {"el&nbsp;gato", "el gato"},
      {"bread &amp; wine &lt;3", "bread & wine <3"},
      {"&eacute;l &#233;l &#xE9;l", "\xC3\xA9l \xC3\xA9l \xC3\xA9l"},
      {"<b>el</b> <i>perro</i>", "el perro"},
      {"<span style=\"color: rgb(0, 0, 0);\">negro</span>", "negro"},
      {"a <style>p{}</style>b<script>x()</script>", "a b"},
      {"  many \n\t spaces  ", "many spaces"},
      {"x < y", "x < y"},
      {"<unclosed", ""},
      {"&unknown; x", "&unknown; x"},
      {"", ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(HtmlToText(c.html), c.text) << c.html;
  // Without HTML only the white space is tidied.
  EXPECT_EQ(TidyText("  a&amp;b <br>  c "), "a&amp;b <br> c");
}

}  // namespace
