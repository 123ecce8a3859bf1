// The word list of `xwf build`: a UTF-8 CSV file with the header row
// word,alt_word,meaning,fourth_text,sound, one word a row. `sound` is a recording's path
// relative to the CSV file (stored as the file's bytes as they are), or empty.
#pragma once

#include <string>
#include <vector>

#include "word_file_writer.h"

constexpr size_t kMaxTextUnits = 255;  // UTF-16 units of one text

struct WordListRow {
  int line = 0;           // of the CSV file
  std::string word_utf8;  // for speech synthesis
  WordFileEntry entry;
};

// Reads and checks the whole list. False with *error ("LIST.csv: line 4: ...") on a file
// that cannot be read, a wrong header, a row of the wrong width, an empty word, invalid
// UTF-8, a text over 255 units, or a sound file that is missing or cannot be played.
bool ReadWordList(const std::string& csv_path, std::vector<WordListRow>* rows, std::string* error);
