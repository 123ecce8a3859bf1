// The decoders of score files, the Word File index and the options file: what they show of
// good files, and how they refuse damaged ones.
#include "program_files.h"

#include <gtest/gtest.h>

namespace {

// Builds file images piece by piece. Each call appends to data and returns the object, so calls
// chain in the order of the file's fields, and .data at the end of a chain is copied into the case
// that uses it.
struct Bytes {
  std::vector<uint8_t> data;
  Bytes& I32(int32_t v) {
    // Lowest byte first: 1 becomes 01 00 00 00. The cast to unsigned makes negative counts come
    // out in two's complement, so -1 is four bytes of FF.
    for (int s = 0; s < 32; s += 8)
      data.push_back(uint8_t(uint32_t(v) >> s));
    return *this;
  }
  Bytes& U8(uint8_t v) {
    data.push_back(v);
    return *this;
  }
  Bytes& Zeros(size_t n) {
    data.insert(data.end(), n, 0);
    return *this;
  }
  // A path fills a fixed field of 520 bytes, 260 UTF-16 units with the low byte first. The resize
  // pads a shorter path with zeros, which also end it; one of 260 units or more would be left
  // without an end.
  Bytes& Path(const std::u16string& path) {
    size_t start = data.size();
    for (char16_t u : path) {
      data.push_back(uint8_t(u));
      data.push_back(uint8_t(u >> 8));
    }
    data.resize(start + 520, 0);
    return *this;
  }
};

// n words: word w has bolComplete w % 2 and scores w, 0, 254, 1; then the counts and list.
Bytes ScoreFile(int words, int completed, const std::vector<int32_t>& list) {
  // The size is 4 + 16 per word + 8 + 4 per list entry, so 3 words and 2 entries give 68 bytes.
  // The completed count and the list are written as given, unchecked, which lets the tests make
  // damaged files.
  Bytes b;
  b.I32(words);
  for (int w = 0; w < words; ++w) {
    b.I32(w % 2).U8(uint8_t(w)).U8(0).U8(254).U8(1).Zeros(8);
  }
  b.I32(completed).I32(int32_t(list.size()));
  for (int32_t entry : list)
    b.I32(entry);
  return b;
}

// The list must keep the file's order, 2 before 0, and not be sorted. 254 has to show as a number
// and not as a negative byte.
TEST(ProgramFilesTest, ScoreFileShowsRecordsCountsAndList) {
  std::string text, error;
  ASSERT_TRUE(DescribeScoreFile(ScoreFile(3, 1, {2, 0}).data, &text, &error)) << error;
  EXPECT_EQ(text,
            "3 words, 1 completed, 2 on the Learning List\n"
            "index\tbolComplete\tWordMC\tMeaningMC\tListeningMC\tTyping\n"
            "0\t0\t0\t0\t254\t1\n"
            "1\t1\t1\t0\t254\t1\n"
            "2\t0\t2\t0\t254\t1\n"
            "Learning List: 2 0\n");
  // With no words the column row still appears, and "Learning List:" ends without a space.
  ASSERT_TRUE(DescribeScoreFile(ScoreFile(0, 0, {}).data, &text, &error)) << error;
  EXPECT_EQ(text,
            "0 words, 0 completed, 0 on the Learning List\n"
            "index\tbolComplete\tWordMC\tMeaningMC\tListeningMC\tTyping\n"
            "Learning List:\n");
}

TEST(ProgramFilesTest, DamagedScoreFilesAreRefusedWithTheirOffset) {
  std::vector<uint8_t> good = ScoreFile(3, 1, {0, 1}).data;
  // Gives the first n bytes of the good image and leaves the image itself unchanged.
  auto cut = [&good](size_t n) {
    return std::vector<uint8_t>(good.begin(), good.begin() + long(n));
  };
  std::vector<uint8_t> longer = good;
  longer.push_back(0);
  struct Case {
    const char* what;
    std::vector<uint8_t> image;
    std::string error;
  };
  // A truncated file is reported at its end and a surplus byte at the place where the file should
  // have ended. With 3 words the list starts at 4 + 48 + 8 = 60, so its entry 1 is at 64; with 2
  // words the list's count is at 4 + 32 + 4 = 40. The huge count needs 16 × 2147483647 + 12 bytes,
  // which does not fit in 32 bits, so the size must be worked out in a wider type.
  const Case cases[] = {
      {"empty", {}, "offset 0: truncated: 0 bytes, no word count"},
      {"negative count", Bytes().I32(-1).Zeros(8).data, "offset 0: negative word count -1"},
      {"count beyond the file", Bytes().I32(1000000).Zeros(8).data,
       "offset 12: truncated: 1000000 score records and the two counts need 16000012 bytes, "
       "the file has 12"},
      {"huge count", Bytes().I32(0x7FFFFFFF).data,
       "offset 4: truncated: 2147483647 score records and the two counts need 34359738364 "
       "bytes, the file has 4"},
      {"cut in the list", cut(good.size() - 2),
       "offset 66: truncated: the file has 66 bytes, its counts give 68"},
      {"a byte too many", longer, "offset 68: garbage: the file has 69 bytes, its counts give 68"},
      {"list longer than the words", ScoreFile(2, 0, {0, 1, 1}).data,
       "offset 40: Learning List count 3 is outside 0..2"},
      {"list entry outside", ScoreFile(3, 0, {0, 3}).data,
       "offset 64: Learning List entry 1 is word 3, outside 0..2"},
      {"negative list entry", ScoreFile(3, 0, {-2}).data,
       "offset 60: Learning List entry 0 is word -2, outside 0..2"},
      {"listed twice", ScoreFile(3, 0, {1, 1}).data,
       "offset 64: word 1 is on the Learning List twice"},
  };
  for (const Case& c : cases) {
    std::string text, error;
    EXPECT_FALSE(DescribeScoreFile(c.image, &text, &error)) << c.what;
    EXPECT_EQ(error, c.error) << c.what;
  }
}

TEST(ProgramFilesTest, IndexShowsDisplayNamesAndPaths) {
  Bytes index;
  // The display name is the last part of the path without its ending. The second path has a letter
  // beyond ASCII, which must come out as UTF-8 in both columns.
  index.I32(2).Path(u"\\My Documents\\VRBS\\Colours.xwf").Path(u"\\Storage Card\\a\u00F1o.xwf");
  std::string text, error;
  ASSERT_TRUE(DescribeWordFileIndex(index.data, &text, &error)) << error;
  EXPECT_EQ(text,
            "2 Word Files\n"
            "index\tdisplay_name\tpath\n"
            "0\tColours\t\\My Documents\\VRBS\\Colours.xwf\n"
            "1\ta\xC3\xB1o\t\\Storage Card\\a\xC3\xB1o.xwf\n");
}

TEST(ProgramFilesTest, DamagedIndexesAreRefused) {
  Bytes unterminated;
  unterminated.I32(1);
  // 260 letters fill the 520 bytes of the field exactly, so the size is right and only the
  // terminating zero is missing.
  for (int i = 0; i < 260; ++i)
    unterminated.U8('A').U8(0);
  struct Case {
    const char* what;
    std::vector<uint8_t> image;
    std::string error;
  };
  // An entry takes 520 bytes after the 4 of the count, hence 524 for one entry. The size is judged
  // from the count: 104 bytes are too few for one entry, and 7 are too many for none.
  const Case cases[] = {
      {"too short", {1, 0}, "offset 0: truncated: 2 bytes, no count"},
      {"negative count", Bytes().I32(-3).data, "offset 0: negative count -3"},
      {"entry cut", Bytes().I32(1).Zeros(100).data,
       "offset 104: truncated: the file has 104 bytes, 1 entries take 524"},
      {"bytes after the entries", Bytes().I32(0).Zeros(3).data,
       "offset 4: garbage: the file has 7 bytes, 0 entries take 4"},
      {"path without terminator", unterminated.data, "offset 4: entry 0 has no terminating zero"},
  };
  for (const Case& c : cases) {
    std::string text, error;
    EXPECT_FALSE(DescribeWordFileIndex(c.image, &text, &error)) << c.what;
    EXPECT_EQ(error, c.error) << c.what;
  }
}

TEST(ProgramFilesTest, OptionsShowTheSixNamedSlots) {
  std::string text, error;
  // Six integers of 4 bytes make the 24 an options file must have. The first and last slots hold
  // 1, so a reading shifted by one slot would show.
  ASSERT_TRUE(
      DescribeOptionsFile(Bytes().I32(1).I32(0).I32(0).I32(0).I32(0).I32(1).data, &text, &error));
  EXPECT_EQ(text,
            "6 settings\n"
            "slot\tname\tvalue\n"
            "0\tHasStarted\t1\n"
            "1\treserved\t0\n"
            "2\treserved\t0\n"
            "3\tShowAltWord\t0\n"
            "4\tReviewProgressive\t0\n"
            "5\tReviewSoundOrder\t1\n");
  EXPECT_FALSE(DescribeOptionsFile(Bytes().I32(1).I32(0).data, &text, &error));
  EXPECT_EQ(error, "offset 8: truncated: 8 bytes, an options file has 24");
  // One byte over is refused as well; the offset is 24, where the surplus begins, while the short
  // file above is reported at its end.
  EXPECT_FALSE(DescribeOptionsFile(Bytes().Zeros(25).data, &text, &error));
  EXPECT_EQ(error, "offset 24: garbage: 25 bytes, an options file has 24");
}

}  // namespace
