// The tool's own walk over Word Files: it finds every record's four texts and sound, takes
// whatever the program's reader takes, and refuses files whose structure points outside
// them.
#include "word_file_layout.h"

#include <gtest/gtest.h>

#include "word_file_writer.h"

namespace {

std::vector<WordFileEntry> TwoWords() {
  WordFileEntry gato{u"gato", u"el gato", u"cat", u"a note", {1, 2, 3, 4, 5}};
  WordFileEntry agua{u"agua", u"el agua", u"water", u"", {}};
  return {gato, agua};
}

void SetU32(std::vector<uint8_t>* image, size_t at, uint32_t value) {
  for (size_t i = 0; i < 4; ++i)
    image->at(at + i) = uint8_t(value >> (8 * i));
}

void SetU16(std::vector<uint8_t>* image, size_t at, uint16_t value) {
  image->at(at) = uint8_t(value);
  image->at(at + 1) = uint8_t(value >> 8);
}

TEST(WordFileLayoutTest, FindsTextsAndSounds) {
  std::vector<uint8_t> image = BuildWordFileImage(TwoWords());
  std::vector<WordRecordLayout> words;
  std::string error;
  ASSERT_TRUE(ParseWordFileLayout(image, &words, &error)) << error;
  ASSERT_EQ(words.size(), 2u);
  EXPECT_EQ(words[0].offset, 5660u);  // header and two table entries
  EXPECT_EQ(words[0].texts[0], u"gato");
  EXPECT_EQ(words[0].texts[1], u"el gato");
  EXPECT_EQ(words[0].texts[2], u"cat");
  EXPECT_EQ(words[0].texts[3], u"a note");
  EXPECT_EQ(words[0].sound_size, 5u);
  EXPECT_EQ(image[words[0].sound_offset], 1);
  EXPECT_EQ(image[words[0].sound_offset + 4], 5);
  EXPECT_EQ(words[1].texts[3], u"");
  EXPECT_EQ(words[1].sound_size, 0u);

  std::vector<uint8_t> empty = BuildWordFileImage({});
  ASSERT_TRUE(ParseWordFileLayout(empty, &words, &error));
  EXPECT_TRUE(words.empty());
}

TEST(WordFileLayoutTest, DamagedFilesAreRefusedWithTheirOffset) {
  const std::vector<uint8_t> good = BuildWordFileImage(TwoWords());
  // Word 0's record: reserved at 5660, Word length at 5662 (8 bytes of "gato"), AltWord
  // length at 5672, Meaning length at 5688, FourthText length at 5696, sound size at 5710.
  struct Case {
    const char* what;
    std::vector<uint8_t> image;
    std::string error;
  };
  std::vector<Case> cases;
  cases.push_back({"shorter than the header",
                   std::vector<uint8_t>(good.begin(), good.begin() + 5000),
                   "offset 0: truncated: 5000 bytes, the header alone is 5652"});
  {
    std::vector<uint8_t> image = good;
    SetU32(&image, 5648, 0xFFFFFFFFu);
    cases.push_back({"word count far beyond the file", image,
                     "offset 5648: word count 4294967295 needs an offset table up to byte "
                     "17179874832, but the file has " +
                         std::to_string(good.size()) + " bytes"});
  }
  {
    std::vector<uint8_t> image = good;
    SetU32(&image, 5656, 0x7FFFFFFFu);
    cases.push_back({"record offset beyond the end", image,
                     "offset 5656: word 1's record offset 2147483647 lies past the end of the " +
                         std::to_string(good.size()) + "-byte file"});
  }
  {
    std::vector<uint8_t> image = good;
    SetU16(&image, 5672, 600);
    cases.push_back({"text running past the end", image,
                     "offset 5674: word 0: AltWord (600 bytes) runs past the end of the " +
                         std::to_string(good.size()) + "-byte file"});
  }
  {
    std::vector<uint8_t> image = good;
    SetU32(&image, 5710, 0xFFFFFFF0u);
    cases.push_back({"sound past the end", image,
                     "offset 5714: word 0: the sound (4294967280 bytes) runs past the end of the " +
                         std::to_string(good.size()) + "-byte file"});
  }
  cases.push_back({"cut inside the last record", std::vector<uint8_t>(good.begin(), good.end() - 6),
                   "offset " + std::to_string(good.size() - 6) +
                       ": word 1: a text length (2 bytes) runs past the end of the " +
                       std::to_string(good.size() - 6) + "-byte file"});
  for (const Case& c : cases) {
    std::vector<WordRecordLayout> words;
    std::string error;
    EXPECT_FALSE(ParseWordFileLayout(c.image, &words, &error)) << c.what;
    EXPECT_EQ(error, c.error) << c.what;
  }
}

// The reader takes texts of any length (it keeps 255 units of the first three and skips the
// fourth), drops a text's odd last byte, and follows a record offset wherever it points in
// the file: none of that is refused.
TEST(WordFileLayoutTest, TakesWhatTheProgramsReaderTakes) {
  const std::u16string long_alt(300, u'a');
  const std::u16string long_fourth(4000, u'f');
  std::vector<uint8_t> image =
      BuildWordFileImage({{u"gato", long_alt, u"cat", long_fourth, {}}, {u"x", u"", u"", u"", {}}});
  std::vector<WordRecordLayout> words;
  std::string error;
  ASSERT_TRUE(ParseWordFileLayout(image, &words, &error)) << error;
  EXPECT_EQ(words[0].texts[1], long_alt);
  EXPECT_EQ(words[0].texts[3], long_fourth);

  // The one word's Word length at 5658: 7 bytes are three whole units and a byte the
  // reader drops; the record goes on after all seven.
  std::vector<uint8_t> odd = BuildWordFileImage({{u"gato", u"", u"cat", u"", {}}});
  SetU16(&odd, 5658, 7);
  odd.erase(odd.begin() + 5660 + 7);  // one byte of "gato" less
  ASSERT_TRUE(ParseWordFileLayout(odd, &words, &error)) << error;
  EXPECT_EQ(words[0].texts[0], u"gat");
  EXPECT_EQ(words[0].texts[2], u"cat");

  // Word 1's record offset pointing back at word 0's record.
  std::vector<uint8_t> shared = image;
  SetU32(&shared, 5656, 5660);
  ASSERT_TRUE(ParseWordFileLayout(shared, &words, &error)) << error;
  EXPECT_EQ(words[1].texts[0], u"gato");
}

}  // namespace
