// The Word File reader: opens a Word File (which loads its scores) and reads one word by
// its word index into the shared WordTexts block, optionally handing its sound to the
// sound layer. Word Files are only ever read.
#pragma once

#include <cstdint>

constexpr int kWordFileHeaderSize = 5652;
constexpr int kWordFileHeaderContentSize = 5648;
constexpr int kWordTextUnits = 256;  // one WordTexts slot, terminator included

// Bytes 0..5651 of a Word File. The content is carried unchanged; WordCount is the u32
// stored little-endian at offset 5648.
struct WordFileHeader {
  uint8_t content[kWordFileHeaderContentSize];
  uint32_t WordCount;
};

// What ReadWord fills: three zero-terminated texts of at most 255 units. Callers copy the
// whole block before the next ReadWord.
struct WordTexts {
  char16_t Word[kWordTextUnits];
  char16_t AltWord[kWordTextUnits];
  char16_t Meaning[kWordTextUnits];
};
static_assert(sizeof(WordTexts) == 1536);

// The header buffer, or null when the file cannot be opened (or is too short to hold its
// header and word offset table); then no Word File is open, and GetWordFileFault says why.
const WordFileHeader* OpenWordFile(const char16_t* path);
// The WordTexts block, or null when no Word File is open. play 0 or 1; duration, when
// given, receives the sound's length in ms (left as it was for a word without sound).
const WordTexts* ReadWord(int index, int play, int* duration);
void ReadAndPlayWord(int index);
// The word's own text (its Word slot) alone, into out: neither the WordTexts block nor the
// sound layer is touched. Empty when no Word File is open or the word is not in it.
void ReadWordText(int index, char16_t* out, int capacity);
const WordFileHeader* GetWordFileHeader();
int GetWordCount();
int WordHasSound();
const char16_t* GetCurrentWordFilePath();  // empty when no Word File is open

// Why the last OpenWordFile refused its file.
enum WordFileFault {
  kWordFileOpened = 0,      // it did not
  kWordFileNotFound,        // nothing at the path
  kWordFileUnreadable,      // there, but it cannot be opened for reading (a folder, no access)
  kWordFilePathTooLong,     // longer than a path the program keeps
  kWordFileShortHeader,     // shorter than the header: cut short, or no Word File at all
  kWordFileShortTable,      // the word count's offset table runs past the end of the file
  kWordFileTooManyWords,    // more words than a score file can count
  kWordFileScoresInTheWay,  // its score file can be neither read nor set aside
  kWordFileRecordCut        // a word's record runs past the end (the whole check only)
};
WordFileFault GetWordFileFault();
// The fault in one line, with the figures of the file ("cut short or not a Word File: 5000
// bytes, less than its 5652-byte header"); empty after a successful OpenWordFile.
const char* GetWordFileFaultText();

// The sound layer as ReadWord sees it; tests put recorders here. Defaults: LoadWordSound
// and PlayWordSound. A null function restores its default.
struct WordSoundFunctions {
  int (*load)(const void* image, int size) = nullptr;
  int (*play)(const void* image, int size) = nullptr;
};
void SetWordSoundFunctions(const WordSoundFunctions& functions);
