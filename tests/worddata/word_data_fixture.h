// What the word data tests share: a temporary device with the program folder and its
// "data" folder, Word Files written into it, a recorder in place of the sound layer, the
// main-screen interface counting its calls, and the score file read back from disk.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "context/program_context.h"
#include "platform/files.h"
#include "platform/text.h"
#include "support/temp_device.h"
#include "word_file_writer.h"
#include "worddata/options.h"
#include "worddata/scores.h"
#include "worddata/word_file.h"

// ---- the sound layer as seen by ReadWord ----
struct SoundCall {
  bool played;  // PlayWordSound, else LoadWordSound
  std::string bytes;
  // Lets a test compare the recorded calls with an expected list in one step.
  bool operator==(const SoundCall&) const = default;
};
inline std::vector<SoundCall> g_sound_calls;
// The result depends on the size, so a test can tell that a duration came from the sound just
// passed: 4 bytes give 43. Even an empty sound gives 3, not 0.
inline int DurationOf(int size) {
  return 10 * size + 3;
}
inline int RecordLoad(const void* image, int size) {
  // The bytes are copied, so the record stays valid when the caller's image is gone.
  g_sound_calls.push_back({false, std::string(static_cast<const char*>(image), size_t(size))});
  return DurationOf(size);
}
inline int RecordPlay(const void* image, int size) {
  g_sound_calls.push_back({true, std::string(static_cast<const char*>(image), size_t(size))});
  return DurationOf(size);
}

// ---- the main-screen interface ----
struct ScreenCalls {
  int reload = 0;
  int details = 0;
  int to_do = 0;
};
inline ScreenCalls g_screen_calls;
inline void CountReload() {
  ++g_screen_calls.reload;
}
inline void CountDetails() {
  ++g_screen_calls.details;
}
inline void CountToDo() {
  ++g_screen_calls.to_do;
}

// ---- a score file as stored ----
struct StoredScores {
  // Set at the very end of ParseScores. It stays false when the file stops before the list count.
  bool present = false;
  int32_t word_count = 0;
  std::vector<ScoreRecord> records;
  int32_t completed = 0;
  std::vector<int32_t> learning_list;
  size_t size = 0;
  // Turns false at the first reserved byte that is not zero, in whichever record, and stays so.
  bool reserved_zero = true;
};

// Builds the value from the highest byte down, so FB FF FF FF gives -5. The caller must make sure
// that four bytes are there.
inline int32_t Int32At(const std::string& bytes, size_t at) {
  uint32_t value = 0;
  for (int i = 3; i >= 0; --i)
    value = value << 8 | uint8_t(bytes[at + size_t(i)]);
  return int32_t(value);
}

// Reads the layout on its own instead of calling the program's loader, so a mistake shared by
// saving and loading still shows up. A file cut short gives what could be read, with present
// false.
inline StoredScores ParseScores(const std::string& bytes) {
  StoredScores stored;
  stored.size = bytes.size();
  // The three counts alone take 12 bytes, which is the size of a file with no words.
  if (bytes.size() < 12) return stored;
  stored.word_count = Int32At(bytes, 0);
  size_t at = 4;
  // The size is checked as well as the count, so a count too large for the file ends the loop at
  // the last whole record.
  for (int32_t i = 0; i < stored.word_count && at + 16 <= bytes.size(); ++i, at += 16) {
    ScoreRecord record{};
    record.bolComplete = Int32At(bytes, at);
    for (int slot = 0; slot < 4; ++slot)
      record.Score[slot] = uint8_t(bytes[at + 4 + size_t(slot)]);
    for (size_t r = 8; r < 16; ++r)
      stored.reserved_zero &= bytes[at + r] == 0;
    stored.records.push_back(record);
  }
  if (at + 8 > bytes.size()) return stored;
  stored.completed = Int32At(bytes, at);
  const int32_t list_count = Int32At(bytes, at + 4);
  at += 8;
  // A list count larger than the file gives a shorter list, and present is still set. Bytes past
  // the list show up just in size.
  for (int32_t i = 0; i < list_count && at + 4 <= bytes.size(); ++i, at += 4) {
    stored.learning_list.push_back(Int32At(bytes, at));
  }
  stored.present = true;
  return stored;
}

inline std::vector<int32_t> LearningListNow() {
  const int count = GetLearningListCount();
  // No Word File (-1) and an empty list (0) both come out as an empty vector. A test that has to
  // tell them apart asks GetLearningListCount.
  if (count <= 0) return {};
  return std::vector<int32_t>(GetLearningList(), GetLearningList() + count);
}

inline WordFileEntry Entry(const std::u16string& word, const std::u16string& alt = u"",
                           const std::u16string& meaning = u"", const std::string& sound = "",
                           const std::u16string& fourth = u"") {
  // The entry holds the fourth text before the sound, while the parameters have them the other way
  // round, so the order here matters.
  return {word, alt, meaning, fourth, std::vector<uint8_t>(sound.begin(), sound.end())};
}

// Words named "w0", "w1", ... with the meanings "m0", "m1", ...
inline std::vector<WordFileEntry> NumberedWords(int count) {
  std::vector<WordFileEntry> words;
  for (int i = 0; i < count; ++i) {
    const std::u16string n = pf::Utf8ToUtf16(std::to_string(i));
    words.push_back(Entry(u"w" + n, u"el w" + n, u"m" + n));
  }
  return words;
}

class WordDataTest : public ::testing::Test {
 protected:
  // The score state, options, sound functions and screen interface are global and outlive a test,
  // so each is set again here.
  void SetUp() override {
    SetProgramFolderFromPath(pf::GetProgramFilePath());
    // Creating a .keep file also creates the folders that score and options files are written to.
    device_.Make("Program Files/Verbarium/data/.keep");
    device_.Make("My Documents/VRBS/.keep");
    ResetScoreStateForTests();
    ResetOptionsForTests();
    OpenWordFile(u"\\no such file.xwf");  // no Word File open
    g_sound_calls.clear();
    SetWordSoundFunctions({RecordLoad, RecordPlay});
    // Cleared after the open above, so that a test starts counting from zero.
    g_screen_calls = {};
    MainScreenInterface screen;
    screen.reload_current_word_file = CountReload;
    screen.update_word_file_details = CountDetails;
    screen.update_exercises_to_do = CountToDo;
    SetMainScreenInterface(screen);
  }
  void TearDown() override {
    // Takes the recorders out again, so that nothing calls them between tests.
    SetMainScreenInterface({});
    SetWordSoundFunctions({});
  }

  // Writes the words as "\My Documents\VRBS\<name>" and returns that device path.
  std::u16string WriteWordFile(const std::string& name, const std::vector<WordFileEntry>& words) {
    return WriteRawWordFile(name, BuildWordFileImage(words));
  }
  std::u16string WriteRawWordFile(const std::string& name, const std::vector<uint8_t>& image) {
    // Make returns the path on the host, while the tests open the file by the device path returned
    // below.
    WriteHostFile(device_.Make("My Documents/VRBS/" + name),
                  std::string(image.begin(), image.end()));
    return U16("\\My Documents\\VRBS\\" + name);
  }
  // Writes and opens a Word File of `count` numbered words, "Colours.xwf".
  void OpenNumbered(int count) {
    // path_ is kept so that a test can open the same Word File again after
    // ResetScoreStateForTests.
    path_ = WriteWordFile("Colours.xwf", NumberedWords(count));
    // A failure here ends OpenNumbered but not the test that called it.
    ASSERT_NE(OpenWordFile(path_.c_str()), nullptr);
  }
  std::string ScoreHostPath(const std::string& name = "Colours") const {
    return device_.root() + "/Program Files/Verbarium/data/" + name + ".sf";
  }
  StoredScores Stored(const std::string& name = "Colours") const {
    return ParseScores(ReadHostFile(ScoreHostPath(name)));
  }
  // Reads a prepared damaged score file from the test data folder. Tests write its bytes over
  // Colours.sf.
  static std::string BadFile(const std::string& name) {
    return ReadHostFile(std::string(VERBARIUM_TEST_DATA) + "/bad/" + name);
  }

  TempDevice device_;
  std::u16string path_;
};
