// The one check of what a Word File holds, for every reader of one: the program's own
// OpenWordFile (header and word table, at each open), and whatever brings a file into the
// device (staging a dropped or chosen file, restoring a backup), which checks every record
// too. The figures of the fault go into one line of text, worded the same everywhere.
#pragma once

#include <cstdint>

#include "worddata/word_file.h"

namespace pf {
struct File;
}

// The smallest record: a reserved field, four empty texts' lengths, an empty sound's length.
constexpr int kSmallestWordRecord = 2 + 4 * 2 + 4;

enum class WordFileCheckDepth {
  kHeaderAndTable,  // the header, and a word table and records the file's size can hold
  kEveryRecord,     // and then every record whole inside the file
};

// Checks the open file (its position is left anywhere). kWordFileOpened when it holds what
// the depth asks; else the fault, with its line in text (capacity bytes, terminated).
// *header receives the file's first kWordFileHeaderSize bytes when they are there.
WordFileFault CheckWordFile(pf::File* file, WordFileCheckDepth depth, WordFileHeader* header,
                            char* text, int capacity);

// The same for the file at a device path (not found and unreadable included).
WordFileFault CheckWordFileAt(const char16_t* device_path, WordFileCheckDepth depth, char* text,
                              int capacity);

// How much of a Word File that opens can be read whole, for the notice that tells the
// learner a file is damaged when it is opened (the reader itself reads what is there: a
// word cut short shows what it holds).
struct WordFileDamage {
  int words = 0;       // the word count the file states
  int unreadable = 0;  // words whose record runs past the end of the file
};

// true when the file's header and word table are there and some of its words cannot be
// read whole (*damage says how many); false for a whole file, and for one that cannot be
// opened at all.
bool FindWordFileDamage(const char16_t* path, WordFileDamage* damage);
