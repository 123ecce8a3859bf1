// xwf show on files the program reads although the tool would not write them: it shows
// them as the program reads them and refuses only what the program cannot read.
#include "tool_fixture.h"
#include "word_file_layout.h"
#include "word_file_writer.h"

namespace {

using ShowCommandTest = ToolTest;

TEST_F(ShowCommandTest, LongAndOddTextsAreShownAsTheProgramReadsThem) {
  const std::u16string long_alt(300, u'a');
  const std::u16string long_meaning(256, u'm');
  const std::u16string long_fourth(4000, u'f');
  std::vector<uint8_t> image = BuildWordFileImage(
      {{u"gato", long_alt, u"cat", long_fourth, {}}, {u"perro", u"", long_meaning, u"", {}}});
  // Word 1's Word stored with 9 bytes: four whole units and one the reader drops.
  std::vector<WordRecordLayout> layout;
  std::string error;
  ASSERT_TRUE(ParseWordFileLayout(image, &layout, &error)) << error;
  const size_t length_at = layout[1].offset + 2;
  image[length_at] = 9;
  image.erase(image.begin() + long(length_at + 2 + 9));
  const std::string path = Put("Odd.xwf", std::string(image.begin(), image.end()));

  ToolRun shown = Run({"show", path});
  ASSERT_EQ(shown.exit_code, 0) << shown.err;
  auto utf8 = [](const std::u16string& text) { return std::string(text.begin(), text.end()); };
  EXPECT_EQ(shown.out,
            path +
                ": 2 words\n"
                "index\tword\talt_word\tmeaning\tfourth_text\tsound_bytes\tformat\tduration_ms\n"
                "0\tgato\t" +
                utf8(long_alt.substr(0, 255)) + "\tcat\t" + utf8(long_fourth) +
                "\t0\t-\t0\n"
                "1\tperr\t\t" +
                utf8(long_meaning.substr(0, 255)) + "\t\t0\t-\t0\n");
  // One line per cut text; the fourth text, which the reader skips, is no fault.
  EXPECT_EQ(shown.err, "xwf: warning: " + path +
                           ": word 0: AltWord is 300 UTF-16 units long; shown cut to 255, as "
                           "the program reads it\n"
                           "xwf: warning: " +
                           path +
                           ": word 1: Meaning is 256 UTF-16 units long; shown cut to 255, as "
                           "the program reads it\n");

  // Asking for one word warns about that word only.
  ToolRun one = Run({"show", path, "1"});
  ASSERT_EQ(one.exit_code, 0) << one.err;
  EXPECT_EQ(one.err.find("word 0"), std::string::npos) << one.err;
  EXPECT_NE(one.err.find("word 1: Meaning"), std::string::npos) << one.err;
}

}  // namespace

// The damaged Word Files of tests/data/bad: what the program refuses, show names in the
// program's own words (its debug output has the same line); what the program reads in
// spite of damage, the tool's walk over the records finds.
TEST_F(ShowCommandTest, BadFilesAreNamedAsTheProgramNamesThem) {
  struct Case {
    const char* file;
    std::string message;
  };
  const Case cases[] = {
      {"short_header.xwf",
       "cut short or not a Word File: 5000 bytes, shorter than the 5652-byte header"},
      {"table_past_end.xwf",
       "cut short or not a Word File: its 3 words need a word table up to byte 5664, but the "
       "file has 5660 bytes"},
      {"garbage_word_count.xwf",
       "cut short or not a Word File: its 4294967295 words need a word table up to byte "
       "17179874832, but the file has 5716 bytes"},
      {"record_offset_past_end.xwf",
       "offset 5656: word 1's record offset 2147483632 lies past the end of the 5748-byte file"},
      {"text_past_end.xwf",
       "offset 5686: word 0: Meaning (200 bytes) runs past the end of the 5690-byte file"},
      {"sound_past_end.xwf",
       "offset 5698: word 0: the sound (1000 bytes) runs past the end of the 5708-byte file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const std::string path = std::string(VERBARIUM_TEST_DATA) + "/bad/" + c.file;
    ToolRun run = Run({"show", path});
    EXPECT_EQ(run.exit_code, 1);
    EXPECT_EQ(run.err, "xwf: " + path + ": " + c.message + "\n");
    EXPECT_TRUE(run.out.empty());
  }
}
