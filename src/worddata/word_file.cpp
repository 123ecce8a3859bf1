#include "worddata/word_file.h"

#include <climits>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/files.h"
#include "platform/text.h"
#include "sound/sound_playback.h"
#include "worddata/scores.h"
#include "worddata/word_file_check.h"

static_assert(sizeof(WordFileHeader) == kWordFileHeaderSize);

namespace {

constexpr int kSlotUnits = kWordTextUnits - 1;
constexpr int kWordCountOffset = kWordFileHeaderContentSize;

char16_t g_current_path[pf::kMaxPath] = u"";
WordFileHeader g_header{};
WordTexts g_texts{};
int g_has_sound = 0;
WordSoundFunctions g_sound{LoadWordSound, PlayWordSound};
WordFileFault g_fault = kWordFileOpened;
char g_fault_text[160] = "";

uint32_t LittleEndian32(const uint8_t* bytes) {
  return uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8 | uint32_t(bytes[2]) << 16 |
         uint32_t(bytes[3]) << 24;
}

bool ReadExactly(pf::File* file, void* buffer, int count) {
  return pf::ReadFile(file, buffer, count) == count;
}

bool ReadU16(pf::File* file, uint32_t* value) {
  uint8_t bytes[2];
  if (!ReadExactly(file, bytes, 2)) return false;
  *value = uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8;
  return true;
}

bool ReadU32(pf::File* file, uint32_t* value) {
  uint8_t bytes[4];
  if (!ReadExactly(file, bytes, 4)) return false;
  *value = LittleEndian32(bytes);
  return true;
}

// Stores UTF-16LE bytes as a slot text: whole units only, at most 255, ending at the first
// zero unit.
void StoreText(char16_t* slot, const uint8_t* bytes, int size) {
  int units = size / 2;
  if (units > kSlotUnits) units = kSlotUnits;
  int i = 0;
  for (; i < units; ++i) {
    const char16_t unit = char16_t(bytes[2 * i] | bytes[2 * i + 1] << 8);
    if (unit == 0) break;
    slot[i] = unit;
  }
  slot[i] = 0;
}

// Reads one length-prefixed text of a record at the file's position. Only what a slot can
// hold is read; the rest is skipped. false when the record ends early (then whatever part
// of the text the file holds has been stored).
bool ReadRecordText(pf::File* file, int64_t file_size, char16_t* slot) {
  uint32_t length = 0;
  if (!ReadU16(file, &length)) return false;
  const int64_t position = pf::SeekFile(file, 0, pf::SeekFrom::kCurrent);
  const int64_t available = file_size - position;
  const bool complete = int64_t(length) <= available;
  const int64_t present = complete ? int64_t(length) : (available > 0 ? available : 0);
  uint8_t bytes[kSlotUnits * 2];
  const int wanted = int(present < int64_t(sizeof bytes) ? present : int64_t(sizeof bytes));
  if (slot != nullptr) {
    const int got = pf::ReadFile(file, bytes, wanted);
    StoreText(slot, bytes, got > 0 ? got : 0);
  }
  if (!complete) return false;
  return pf::SeekFile(file, position + length, pf::SeekFrom::kBegin) >= 0;
}

// The record of word index at the file's position; returns the sound size (0 for none or
// one the file cannot hold) and leaves the file at the sound's bytes.
uint32_t ReadRecord(pf::File* file, int index, WordTexts* texts) {
  const int64_t file_size = pf::GetFileSize(file);
  // The word count as the file states it now, and the one offset table entry needed.
  uint32_t word_count = 0;
  if (pf::SeekFile(file, kWordCountOffset, pf::SeekFrom::kBegin) < 0 ||
      !ReadU32(file, &word_count)) {
    return 0;
  }
  if (index < 0 || uint32_t(index) >= word_count) return 0;
  const int64_t entry = int64_t(kWordFileHeaderSize) + 4 * int64_t(index);
  uint32_t record = 0;
  if (entry + 4 > file_size || pf::SeekFile(file, entry, pf::SeekFrom::kBegin) < 0 ||
      !ReadU32(file, &record)) {
    return 0;
  }
  uint32_t reserved = 0;
  if (int64_t(record) >= file_size || pf::SeekFile(file, record, pf::SeekFrom::kBegin) < 0 ||
      !ReadU16(file, &reserved)) {
    return 0;
  }
  char16_t* slots[4] = {texts->Word, texts->AltWord, texts->Meaning, nullptr};
  for (char16_t* slot : slots) {
    if (!ReadRecordText(file, file_size, slot)) return 0;
  }
  uint32_t sound_size = 0;
  if (!ReadU32(file, &sound_size)) return 0;
  const int64_t left = file_size - pf::SeekFile(file, 0, pf::SeekFrom::kCurrent);
  if (int64_t(sound_size) > left || sound_size > uint32_t(INT_MAX)) return 0;
  return sound_size;
}

// false when the sound's bytes cannot be read after all.
bool HandOverSound(pf::File* file, int index, int size, int play, int* duration) {
  if (play == 0 && duration == nullptr) return true;  // nobody asked for the sound
  std::vector<uint8_t> sound(static_cast<size_t>(size));
  if (!ReadExactly(file, sound.data(), size)) return false;
  NameNextWordSound(index, g_texts.Word);
  const int length =
      play != 0 ? g_sound.play(sound.data(), size) : g_sound.load(sound.data(), size);
  if (duration != nullptr) *duration = length;
  return true;
}

// Notes why OpenWordFile refuses its file; gives null for it to return.
const WordFileHeader* Refuse(WordFileFault fault, const char* format = nullptr, int64_t a = 0,
                             int64_t b = 0, int64_t c = 0) {
  g_current_path[0] = 0;
  g_fault = fault;
  if (format == nullptr) {
    g_fault_text[0] = 0;
  } else {
    std::snprintf(g_fault_text, sizeof g_fault_text, format, static_cast<long long>(a),
                  static_cast<long long>(b), static_cast<long long>(c));
  }
  return nullptr;
}

}  // namespace

const WordFileHeader* OpenWordFile(const char16_t* path) {
  // A longer path could not be kept whole, and a cut one names another file.
  if (path == nullptr || pf::TextLength(path) >= size_t(pf::kMaxPath)) {
    return Refuse(kWordFilePathTooLong, "the path is longer than %lld characters",
                  pf::kMaxPath - 1);
  }
  pf::File* file = pf::OpenFileForReading(path);
  if (file == nullptr) {
    if (!pf::PathExists(path)) return Refuse(kWordFileNotFound, "not found");
    return Refuse(kWordFileUnreadable, "cannot be opened for reading");
  }
  // A file too short for its header or its word offset table is no Word File.
  WordFileHeader header;
  const WordFileFault fault = CheckWordFile(file, WordFileCheckDepth::kHeaderAndTable, &header,
                                            g_fault_text, sizeof g_fault_text);
  if (fault != kWordFileOpened) {
    pf::CloseFile(file);
    g_current_path[0] = 0;
    g_fault = fault;
    return nullptr;
  }

  // Colours.xwf in any folder has the scores "data\Colours".
  const size_t length = pf::TextLength(path);
  size_t name_start = 0;
  for (size_t i = 0; i < length; ++i) {
    if (path[i] == u'\\' || path[i] == u'/') name_start = i + 1;
  }
  const size_t name_length = length - name_start > 4 ? length - name_start - 4 : 0;
  char16_t relative[pf::kMaxPath] = u"data\\";
  const size_t prefix = pf::TextLength(relative);
  for (size_t i = 0; i < name_length && prefix + i + 1 < size_t(pf::kMaxPath); ++i) {
    relative[prefix + i] = path[name_start + i];
    relative[prefix + i + 1] = 0;
  }
  const int scores = LoadWordFileScores(relative, &header);
  pf::CloseFile(file);
  // Another Word File's progress that could not be moved out of the way is not risked.
  if (scores == kScoresInTheWay) {
    return Refuse(kWordFileScoresInTheWay, "its score file can be neither read nor set aside");
  }
  pf::TextCopy(g_current_path, pf::kMaxPath, path);
  g_header = header;
  g_fault = kWordFileOpened;
  g_fault_text[0] = 0;
  return &g_header;
}

const WordTexts* ReadWord(int index, int play, int* duration) {
  if (g_current_path[0] == 0) return nullptr;
  std::memset(&g_texts, 0, sizeof g_texts);
  g_has_sound = 0;
  // Opened anew for every word: nothing of the file is kept between reads.
  pf::File* file = pf::OpenFileForReading(g_current_path);
  if (file == nullptr) return &g_texts;
  const uint32_t sound_size = ReadRecord(file, index, &g_texts);
  g_has_sound = sound_size > 0 ? 1 : 0;
  if (g_has_sound && !HandOverSound(file, index, int(sound_size), play, duration)) g_has_sound = 0;
  pf::CloseFile(file);
  return &g_texts;
}

void ReadWordText(int index, char16_t* out, int capacity) {
  if (out == nullptr || capacity <= 0) return;
  out[0] = 0;
  if (g_current_path[0] == 0) return;
  pf::File* file = pf::OpenFileForReading(g_current_path);
  if (file == nullptr) return;
  WordTexts texts{};
  ReadRecord(file, index, &texts);
  pf::CloseFile(file);
  pf::TextCopy(out, size_t(capacity), texts.Word);
}

void ReadAndPlayWord(int index) {
  ReadWord(index, 1, nullptr);
}

const WordFileHeader* GetWordFileHeader() {
  return &g_header;
}

int GetWordCount() {
  return int(g_header.WordCount);
}

int WordHasSound() {
  return g_has_sound;
}

const char16_t* GetCurrentWordFilePath() {
  return g_current_path;
}

WordFileFault GetWordFileFault() {
  return g_fault;
}

const char* GetWordFileFaultText() {
  return g_fault_text;
}

void SetWordSoundFunctions(const WordSoundFunctions& functions) {
  g_sound.load = functions.load != nullptr ? functions.load : LoadWordSound;
  g_sound.play = functions.play != nullptr ? functions.play : PlayWordSound;
}
