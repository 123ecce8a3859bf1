// The Word File reader: opening, reading words, what reaches the sound layer, and files
// that are short, damaged or gone.
#include <climits>
#include <cstring>
#include <filesystem>

#include "word_data_fixture.h"

namespace {

// Checks the reader that opens a Word File and returns a word's texts by index. A test writes a
// file, well formed or damaged, opens it with OpenWordFile and then calls ReadWord, which returns
// null when no file is open. Opening also loads the scores that belong to the file, so several
// tests look at score data too. The open file, the block of texts, the has-sound flag and the
// recorded sound calls are shared state, so the order of calls matters: a later read replaces what
// an earlier one left.
class WordFileTest : public WordDataTest {
 protected:
  std::u16string Texts(const WordTexts* texts, int slot) {
    const char16_t* slots[3] = {texts->Word, texts->AltWord, texts->Meaning};
    return slots[slot];
  }
  // Compares at once, because the next ReadWord refills the same block and a kept pointer would
  // then show the newer word. The ASSERT leaves this helper only; the calling test goes on after a
  // null.
  void ExpectWord(int index, const std::u16string& word, const std::u16string& alt,
                  const std::u16string& meaning) {
    // Asks for neither playing nor a length, so the read makes no sound-layer call and leaves
    // g_sound_calls as it was.
    const WordTexts* texts = ReadWord(index, 0, nullptr);
    ASSERT_NE(texts, nullptr);
    EXPECT_EQ(std::u16string(texts->Word), word) << "word " << index;
    EXPECT_EQ(std::u16string(texts->AltWord), alt) << "word " << index;
    EXPECT_EQ(std::u16string(texts->Meaning), meaning) << "word " << index;
  }
};

// Little-endian pieces of a hand-made record.
void Put16(std::vector<uint8_t>* out, uint32_t value) {
  out->push_back(uint8_t(value));
  out->push_back(uint8_t(value >> 8));
}
// Low half first, so that the four bytes come out little-endian: 5656 (0x1618) is written as 18 16
// 00 00.
void Put32(std::vector<uint8_t>* out, uint32_t value) {
  Put16(out, value & 0xFFFF);
  Put16(out, value >> 16);
}
// Writes a length in bytes, not units, and then that many bytes of the text. An odd count ends on
// the low byte of a unit whose high byte is left out. The count must not exceed twice the text's
// length, or the index runs past the string.
void PutUnits(std::vector<uint8_t>* out, const std::u16string& text, size_t bytes) {
  Put16(out, uint32_t(bytes));
  for (size_t i = 0; i < bytes; ++i)
    out->push_back(uint8_t(text[i / 2] >> (8 * (i % 2))));
}
// A Word File of one hand-made record.
std::vector<uint8_t> OneRecordFile(const std::vector<uint8_t>& record) {
  // The image is 5648 bytes of header content, the word count, a table of one offset and the
  // record. The record therefore starts at 5652 + 4 = 5656, which is what the table entry has to
  // say.
  std::vector<uint8_t> image(kWordFileHeaderContentSize, 0);
  Put32(&image, 1);
  Put32(&image, kWordFileHeaderSize + 4);
  image.insert(image.end(), record.begin(), record.end());
  return image;
}

TEST_F(WordFileTest, OpensTheHeaderAndReadsEveryWordsTexts) {
  std::vector<uint8_t> image = BuildWordFileImage({
      Entry(u"gato", u"el gato", u"cat"),
      Entry(u"", u"", u""),
      Entry(u"ñandú", u"el ñandú", u"rhea (a large bird)"),
  });
  // Fills the header content with a changing pattern, so that a header read from a slightly wrong
  // position fails the comparison below; zeros would hide it. The loop stops before the word
  // count, which must stay 3 for the file to open as built.
  for (int i = 0; i < kWordFileHeaderContentSize; ++i)
    image[size_t(i)] = uint8_t(i * 13);
  const std::u16string path = WriteRawWordFile("Animals.xwf", image);

  const WordFileHeader* header = OpenWordFile(path.c_str());
  ASSERT_NE(header, nullptr);
  // The pointer returned by opening is the reader's own header, not a separate copy for the
  // caller.
  EXPECT_EQ(header, GetWordFileHeader());
  EXPECT_EQ(header->WordCount, 3u);
  EXPECT_EQ(GetWordCount(), 3);
  EXPECT_EQ(std::memcmp(header->content, image.data(), kWordFileHeaderContentSize), 0);
  EXPECT_EQ(std::u16string(GetCurrentWordFilePath()), path);
  ExpectWord(0, u"gato", u"el gato", u"cat");
  ExpectWord(1, u"", u"", u"");
  ExpectWord(2, u"ñandú", u"el ñandú", u"rhea (a large bird)");
  ExpectWord(0, u"gato", u"el gato", u"cat");                   // any order
  EXPECT_EQ(ReadWord(2, 0, nullptr), ReadWord(0, 0, nullptr));  // one shared block
}

TEST_F(WordFileTest, TheSoundReachesTheSoundLayerOnlyWhenAskedFor) {
  // The reader hands the sound on as plain bytes, so the content need not be a real recording, and
  // the control bytes must arrive unchanged.
  const std::string sound = "RIFF\x01\x02 not really a wave";
  path_ = WriteWordFile("Sounds.xwf", {Entry(u"con", u"", u"with", sound), Entry(u"sin")});
  ASSERT_NE(OpenWordFile(path_.c_str()), nullptr);
  // One combination of request and word. A SoundCall pairs whether playing was asked for with the
  // bytes handed over.
  struct Case {
    int index;
    int play;
    bool duration_given;
    std::vector<SoundCall> calls;
    int duration_after;  // starts at -7
    int has_sound;
  };
  const int length = DurationOf(int(sound.size()));
  // Playing and measuring together make one call, not two: {0, 1, true} expects a single {true,
  // sound} and still gets the length. The flag WordHasSound reports depends on the word alone, so
  // it is 1 even when nothing was requested.
  const Case cases[] = {
      {0, 1, true, {{true, sound}}, length, 1},
      {0, 1, false, {{true, sound}}, -7, 1},
      {0, 0, true, {{false, sound}}, length, 1},
      {0, 0, false, {}, -7, 1},  // no sound-layer call at all
      {1, 1, true, {}, -7, 0},   // no sound: the output keeps its value
      {1, 0, true, {}, -7, 0},
      {1, 0, false, {}, -7, 0},
  };
  for (const Case& c : cases) {
    // The recorded calls pile up, so without this each case would also see those of the cases
    // before it.
    g_sound_calls.clear();
    // A value that no length can have, so an output left alone is told apart from one set to zero.
    int duration = -7;
    ASSERT_NE(ReadWord(c.index, c.play, c.duration_given ? &duration : nullptr), nullptr);
    EXPECT_EQ(g_sound_calls, c.calls) << c.index << " play " << c.play;
    EXPECT_EQ(duration, c.duration_after) << c.index << " play " << c.play;
    EXPECT_EQ(WordHasSound(), c.has_sound) << c.index << " play " << c.play;
  }
  g_sound_calls.clear();
  ReadAndPlayWord(0);
  EXPECT_EQ(g_sound_calls, (std::vector<SoundCall>{{true, sound}}));
}

TEST_F(WordFileTest, TextsAreCutToTheirSlotsAndEndAtTheirFirstZero) {
  // A slot shows at most 255 units, so 300 are cut while the 255 units of the second entry's
  // meaning fit exactly. The reader must still step over all 600 stored bytes of the long text to
  // find the next one.
  const std::u16string long_text(300, u'x');
  const std::u16string fourth(30000, u'4');  // long, and never shown
  // The explicit length 5 keeps the inner zero and what follows it; without it the string would
  // end at "ab" and the file would never hold the case under test.
  const std::u16string with_zero(u"ab\0cd", 5);
  path_ = WriteWordFile("Texts.xwf", {Entry(long_text, with_zero, u"m", "snd", fourth),
                                      Entry(u"w", u"a", long_text.substr(0, 255))});
  ASSERT_NE(OpenWordFile(path_.c_str()), nullptr);
  int duration = 0;
  const WordTexts* texts = ReadWord(0, 0, &duration);
  EXPECT_EQ(std::u16string(texts->Word), long_text.substr(0, 255));
  EXPECT_EQ(std::u16string(texts->AltWord), u"ab");
  EXPECT_EQ(std::u16string(texts->Meaning), u"m");
  EXPECT_EQ(WordHasSound(), 1);  // found after the long fourth text
  // A length was asked for but no playing, hence the false. The three bytes of "snd" also give the
  // length expected below.
  EXPECT_EQ(g_sound_calls, (std::vector<SoundCall>{{false, "snd"}}));
  EXPECT_EQ(duration, DurationOf(3));
  ExpectWord(1, u"w", u"a", long_text.substr(0, 255));

  // An odd byte length holds whole units only; the half unit is dropped.
  std::vector<uint8_t> record;
  // The record's order is a reserved u16, four texts with their byte lengths, and a u32 sound
  // length.
  Put16(&record, 0);
  // Seven bytes are h, o and l whole plus the low byte of a, so 7 / 2 = 3 units are shown. The
  // next text starts after all seven bytes; stepping six or eight would misread every length
  // behind it, and "hi" would not come back.
  PutUnits(&record, u"hola", 7);
  PutUnits(&record, u"", 0);
  PutUnits(&record, u"hi", 4);
  PutUnits(&record, u"", 0);
  Put32(&record, 0);
  path_ = WriteRawWordFile("Odd.xwf", OneRecordFile(record));
  ASSERT_NE(OpenWordFile(path_.c_str()), nullptr);
  ExpectWord(0, u"hol", u"", u"hi");
}

TEST_F(WordFileTest, ColoursXwfInAnyFolderLoadsTheScoresDataColours) {
  const std::vector<WordFileEntry> words = NumberedWords(3);
  WriteHostFile(device_.Make("Other/Deeper/Colours.xwf"), [&] {
    auto image = BuildWordFileImage(words);
    return std::string(image.begin(), image.end());
  }());
  // The second path mixes both kinds of slash and changes the case of a folder, yet must reach the
  // same file and the same scores.
  const char16_t* paths[] = {u"\\Other\\Deeper\\Colours.xwf", u"\\other/deeper/Colours.xwf"};
  for (const char16_t* path : paths) {
    // Removing the score file first makes each path produce it again; otherwise the second pass
    // could succeed on what the first one left.
    std::filesystem::remove(ScoreHostPath());
    ASSERT_NE(OpenWordFile(path), nullptr);
    EXPECT_EQ(Stored().word_count, 3);
  }
  // The score file takes its name from the Word File's own name, with no trace of the folders
  // Other and Deeper.
  EXPECT_EQ(std::filesystem::directory_iterator(device_.root() + "/Program Files/Verbarium/data")
                ->path()
                .filename(),
            "Colours.sf");
}

TEST_F(WordFileTest, AMissingFileOpensNothingAndLeavesTheScoresAsTheyWere) {
  OpenNumbered(5);
  AddExerciseScore(1, kTypingSlot);
  // A failed open also lets go of the file opened before it: the current path becomes empty and
  // reads return null. The scores are kept apart from that and still hold the five words and the
  // point just added.
  EXPECT_EQ(OpenWordFile(u"\\My Documents\\VRBS\\Missing.xwf"), nullptr);
  EXPECT_EQ(GetCurrentWordFilePath()[0], 0);
  EXPECT_EQ(ReadWord(0, 0, nullptr), nullptr);
  EXPECT_EQ(GetScoreWordCount(), 5);
  EXPECT_EQ(GetScoreRecord(1).Score[kTypingSlot], 1);
  EXPECT_FALSE(std::filesystem::exists(ScoreHostPath("Missing")));
  // One separator, kMaxPath letters and the extension make a path that is over the limit by
  // itself, whatever the folder holds.
  const std::u16string too_long = u"\\" + std::u16string(pf::kMaxPath, u'a') + u".xwf";
  EXPECT_EQ(OpenWordFile(too_long.c_str()), nullptr);
  EXPECT_EQ(OpenWordFile(nullptr), nullptr);
}

TEST_F(WordFileTest, AFileGoneSinceItWasOpenedReadsAsEmptyTexts) {
  path_ = WriteWordFile("Gone.xwf", {Entry(u"gato", u"el gato", u"cat", "sound")});
  ASSERT_NE(OpenWordFile(path_.c_str()), nullptr);
  // The reader goes back to the path for every read, so a file that vanishes after opening is
  // noticed here. The file still counts as open, which is why the result is a block of empty texts
  // and not null.
  ASSERT_EQ(pf::DeleteDeviceFile(path_.c_str()), 0);
  int duration = 5;
  const WordTexts* texts = ReadWord(0, 1, &duration);
  ASSERT_NE(texts, nullptr);
  EXPECT_EQ(texts->Word[0], 0);
  EXPECT_EQ(texts->AltWord[0], 0);
  EXPECT_EQ(texts->Meaning[0], 0);
  EXPECT_EQ(WordHasSound(), 0);
  EXPECT_EQ(duration, 5);
  EXPECT_TRUE(g_sound_calls.empty());
}

TEST_F(WordFileTest, NothingIsCachedBetweenReads) {
  path_ = WriteWordFile("Live.xwf", {Entry(u"uno"), Entry(u"dos")});
  ASSERT_NE(OpenWordFile(path_.c_str()), nullptr);
  ExpectWord(1, u"dos", u"", u"");
  // "uno" and "one" have the same length, so record 1 starts at byte 5680 in both versions, and
  // the new texts can come only from reading the record again.
  WriteWordFile("Live.xwf", {Entry(u"one"), Entry(u"two", u"second", u"2")});
  ExpectWord(1, u"two", u"second", u"2");
}

// Files too short for their header or their offset table are no Word Files: refused like
// a file that cannot be opened, so no score file is made from a garbage count. The reader
// says why, with the file's figures.
TEST_F(WordFileTest, FilesTooShortForTheirHeaderOrTableAreRefused) {
  // Opens a good file first, so that there are scores in memory and one score file on disk for the
  // refusals to leave alone.
  OpenNumbered(3);
  struct Refused {
    const char* name;
    WordFileFault fault;
    const char* text;
  };
  // The table's end is 5652 + 4 * WordCount, for example 5652 + 12 = 5664 for three words. The
  // garbage count needs more than 32 bits: 4294967295 * 4 + 5652 would wrap to 5648, which is
  // below the file's 5716 bytes, and the file would be accepted.
  const Refused refused[] = {
      {"short_header.xwf", kWordFileShortHeader,
       "cut short or not a Word File: 5000 bytes, shorter than the 5652-byte header"},
      {"table_past_end.xwf", kWordFileShortTable,
       "cut short or not a Word File: its 3 words need a word table up to byte 5664, but the "
       "file has 5660 bytes"},
      {"garbage_word_count.xwf", kWordFileShortTable,
       "cut short or not a Word File: its 4294967295 words need a word table up to byte "
       "17179874832, but the file has 5716 bytes"},
  };
  for (const Refused& r : refused) {
    SCOPED_TRACE(r.name);
    const std::string bytes = BadFile(r.name);
    // Empty bytes would be refused as well, as a short header, so a sample that failed to load
    // must stop the test here.
    ASSERT_FALSE(bytes.empty());
    const std::u16string path =
        WriteRawWordFile(r.name, std::vector<uint8_t>(bytes.begin(), bytes.end()));
    EXPECT_EQ(OpenWordFile(path.c_str()), nullptr);
    EXPECT_EQ(GetWordFileFault(), r.fault);
    EXPECT_STREQ(GetWordFileFaultText(), r.text);
    EXPECT_EQ(GetCurrentWordFilePath()[0], 0);
    EXPECT_EQ(ReadWord(0, 0, nullptr), nullptr);
    EXPECT_EQ(GetScoreWordCount(), 3);  // the scores in memory stay
  }
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(device_.root() +
                                                              "/Program Files/Verbarium/data"),
                          std::filesystem::directory_iterator()),
            1);  // Colours.sf only
}

// What else keeps a Word File from being opened, and the files that open in spite of
// damage in their records (each record is read, or not, when its word is read).
TEST_F(WordFileTest, EveryRefusalNamesItsFault) {
  // Naming a child makes Folder.xwf itself a folder: the path exists, so the fault is that it
  // cannot be read, not that it is missing.
  device_.Make("My Documents/VRBS/Folder.xwf/x");
  const std::u16string long_path = u"\\" + std::u16string(300, u'a') + u".xwf";
  struct Case {
    std::u16string path;
    WordFileFault fault;
    const char* text;
  };
  const Case cases[] = {
      {u"\\My Documents\\VRBS\\None.xwf", kWordFileNotFound, "not found"},
      {u"\\My Documents\\VRBS\\Folder.xwf", kWordFileUnreadable, "cannot be opened for reading"},
      {long_path, kWordFilePathTooLong, "the path is longer than 259 characters"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(pf::Utf16ToUtf8(c.path.c_str()));
    EXPECT_EQ(OpenWordFile(c.path.c_str()), nullptr);
    EXPECT_EQ(GetWordFileFault(), c.fault);
    EXPECT_STREQ(GetWordFileFaultText(), c.text);
  }
  for (const char* name :
       {"record_offset_past_end.xwf", "text_past_end.xwf", "sound_past_end.xwf"}) {
    SCOPED_TRACE(name);
    const std::string bytes = BadFile(name);
    const std::u16string path =
        WriteRawWordFile(name, std::vector<uint8_t>(bytes.begin(), bytes.end()));
    EXPECT_NE(OpenWordFile(path.c_str()), nullptr);
    // The failed opens above left a fault behind; a successful open has to replace it and empty
    // its text.
    EXPECT_EQ(GetWordFileFault(), kWordFileOpened);
    EXPECT_STREQ(GetWordFileFaultText(), "");
  }
}

TEST_F(WordFileTest, DamagedRecordsReadAsEmptyOrCutTextsAndNoSound) {
  struct Case {
    const char* file;
    int index;
    std::u16string word, alt, meaning;
  };
  // Texts and sounds are treated differently at the end of the file: a text keeps the units that
  // are there, "ca" of "cat", while a sound that does not fit is dropped whole and the word counts
  // as having none.
  const Case cases[] = {
      {"record_offset_past_end.xwf", 0, u"gato", u"el gato", u"cat"},
      {"record_offset_past_end.xwf", 1, u"", u"", u""},        // its record lies past the end
      {"text_past_end.xwf", 0, u"gato", u"el gato", u"ca"},    // the meaning is cut by the end
      {"sound_past_end.xwf", 0, u"gato", u"el gato", u"cat"},  // the sound runs past the end
  };
  for (const Case& c : cases) {
    const std::string bytes = BadFile(c.file);
    const std::u16string path =
        WriteRawWordFile(c.file, std::vector<uint8_t>(bytes.begin(), bytes.end()));
    ASSERT_NE(OpenWordFile(path.c_str()), nullptr) << c.file;
    g_sound_calls.clear();
    int duration = -1;
    // Asks for playing and for the length, so a damaged sound would have every chance to reach the
    // sound layer or change the output.
    const WordTexts* texts = ReadWord(c.index, 1, &duration);
    ASSERT_NE(texts, nullptr);
    EXPECT_EQ(std::u16string(texts->Word), c.word) << c.file;
    EXPECT_EQ(std::u16string(texts->AltWord), c.alt) << c.file;
    EXPECT_EQ(std::u16string(texts->Meaning), c.meaning) << c.file;
    EXPECT_EQ(WordHasSound(), 0) << c.file;
    EXPECT_TRUE(g_sound_calls.empty()) << c.file;
    EXPECT_EQ(duration, -1) << c.file;
  }
}

// A text ends at a zero unit, not at a zero byte: units whose low byte is zero come back.
TEST_F(WordFileTest, UnitsWithAZeroLowByteComeBackWhole) {
  // U+0100 is stored as 00 01, so a search for a zero byte would end this text before its first
  // unit. U+0300 and U+4E00 bring the same zero low byte into the middle and the start of the
  // other texts.
  const std::u16string macron = u"\u0100";               // "Ā"
  const std::u16string grave = u"a\u0300b";              // a combining grave inside
  const std::u16string chinese = u"\u4E00\u4E8C\u4E09";  // "一二三"
  path_ = WriteWordFile("Wide.xwf", {Entry(macron, grave, chinese),
                                     Entry(chinese + macron, macron + grave, grave + chinese)});
  ASSERT_NE(OpenWordFile(path_.c_str()), nullptr);
  ExpectWord(0, macron, grave, chinese);
  ExpectWord(1, chinese + macron, macron + grave, grave + chinese);
}

// The index after the last word is no word, whatever the bytes that follow the offset
// table: here they hold the offset of a sound record.
TEST_F(WordFileTest, TheIndexOfTheWordCountReadsAsEmptyTextsEvenWithARecordOffsetAfterTheTable) {
  std::vector<uint8_t> record;
  Put16(&record, 0);
  PutUnits(&record, u"uno", 6);
  PutUnits(&record, u"el uno", 12);
  PutUnits(&record, u"one", 6);
  PutUnits(&record, u"", 0);
  Put32(&record, 0);
  // 5652 + 4 + 4 = 5660: past the header, the one table entry and the extra offset. An entry for
  // index 1 would lie at 5652 + 4 = 5656, just where the extra offset is, so a bounds check that
  // let index 1 through would return "uno" again instead of empty texts.
  constexpr uint32_t kRecordAt = kWordFileHeaderSize + 4 + 4;
  std::vector<uint8_t> image(kWordFileHeaderContentSize, 0);
  Put32(&image, 1);          // WordCount
  Put32(&image, kRecordAt);  // the offset table's one entry
  Put32(&image, kRecordAt);  // after the table: what an entry for index 1 would hold
  image.insert(image.end(), record.begin(), record.end());
  path_ = WriteRawWordFile("One.xwf", image);
  ASSERT_NE(OpenWordFile(path_.c_str()), nullptr);
  ExpectWord(0, u"uno", u"el uno", u"one");
  ExpectWord(1, u"", u"", u"");
  EXPECT_EQ(WordHasSound(), 0);
}

TEST_F(WordFileTest, IndexesOutsideTheFileReadAsEmptyTexts) {
  path_ = WriteWordFile("Two.xwf", {Entry(u"a", u"b", u"c", "s"), Entry(u"d", u"e", u"f", "s")});
  ASSERT_NE(OpenWordFile(path_.c_str()), nullptr);
  // The large values catch arithmetic that wraps at 32 bits: 4 * (1 << 30) becomes 0 and would
  // lead to word 0's table entry, and INT_MIN does the same. For -1 and INT_MAX the place would be
  // 5648, the word count itself.
  for (int index : {-1, 2, 3, 1 << 30, INT_MAX, INT_MIN}) {
    ExpectWord(0, u"a", u"b", u"c");  // the block held a word before
    ExpectWord(index, u"", u"", u"");
    EXPECT_EQ(WordHasSound(), 0) << index;
  }
  EXPECT_TRUE(g_sound_calls.empty());
}

}  // namespace
