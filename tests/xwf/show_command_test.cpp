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
