// The Word File writer's layout, byte for byte.
#include <sys/stat.h>

#include <filesystem>

#include "word_data_fixture.h"

namespace {

// Pins down the bytes that the writer produces and how they reach the disk. BuildWordFileImage
// turns entries into a complete image in memory, and WriteWordFileToHost puts such an image into a
// host file or returns false with a message. The reader finds records through the offsets checked
// here, so a change of layout must be made on both sides.
TEST(WordFileWriterTest, LaysOutTheHeaderTheTableAndTheRecords) {
  const std::vector<uint8_t> image = BuildWordFileImage(
      {Entry(u"sí", u"", u"yes", "\x01\x02\x03", u"4"), Entry(u"no", u"n", u"")});
  std::vector<uint8_t> expected(5648, 0);
  // The count 2 and two offsets from the start of the file. The first is 5652 + 8 = 5660 (0x161C);
  // the first record takes 29 bytes, so the second starts at 5689 (0x1639). That is odd: records
  // are not padded.
  const uint8_t count_and_table[] = {2, 0, 0, 0, 0x1C, 0x16, 0, 0, 0x39, 0x16, 0, 0};
  expected.insert(expected.end(), std::begin(count_and_table), std::end(count_and_table));
  // The sound comes last in the record, after the fourth text, although Entry takes it before. Its
  // length has four bytes, those of the texts two.
  const uint8_t first[] = {0, 0,                           // reserved
                           4, 0, 's', 0, 0xED, 0,          // "sí"
                           0, 0,                           // ""
                           6, 0, 'y', 0, 'e',  0, 's', 0,  // "yes"
                           2, 0, '4', 0,                   // the fourth text
                           3, 0, 0,   0, 1,    2, 3};      // the sound
  const uint8_t second[] = {0, 0, 4, 0, 'n', 0, 'o', 0, 2, 0, 'n', 0, 0, 0, 0, 0, 0, 0, 0, 0};
  expected.insert(expected.end(), std::begin(first), std::end(first));
  expected.insert(expected.end(), std::begin(second), std::end(second));
  EXPECT_EQ(image, expected);
  EXPECT_EQ(BuildWordFileImage({}).size(), 5652u);
}

TEST(WordFileWriterTest, WritesTheHostFileWholeOrReportsWhy) {
  TempFolder folder;
  const std::string path = folder.path() + "/Colours.xwf";
  std::string error;
  ASSERT_TRUE(WriteWordFileToHost(path, NumberedWords(3), &error)) << error;
  const std::vector<uint8_t> image = BuildWordFileImage(NumberedWords(3));
  EXPECT_EQ(ReadHostFile(path), std::string(image.begin(), image.end()));
  struct stat info;
  ASSERT_EQ(stat(path.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0644u);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()),
                          std::filesystem::directory_iterator()),
            1);  // no temporary file left
  // The parent folder does not exist, and the message must name the path that failed.
  EXPECT_FALSE(WriteWordFileToHost(folder.path() + "/missing/x.xwf", NumberedWords(1), &error));
  EXPECT_NE(error.find("missing"), std::string::npos) << error;
  // A text longer than a u16 byte length can state is cut to fit.
  const std::vector<uint8_t> cut = BuildWordFileImage({Entry(std::u16string(40000, u'a'))});
  // With one table entry the record is at 5656, and the first text's length follows its two
  // reserved bytes. The 80000 bytes asked for become 0xFFFE, or 32767 whole units: 0xFFFF would
  // split a unit.
  EXPECT_EQ(cut[5656 + 2] | cut[5656 + 3] << 8, 0xFFFE);
}

}  // namespace
