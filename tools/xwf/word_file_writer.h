// Builds Word File images: the fixed 5652-byte header (its last four bytes the word
// count), the word offset table and one record per word. Used by the xwf tool, the tests
// and the benchmarks; the program itself only reads Word Files.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct WordFileEntry {
  std::u16string word;
  std::u16string alt_word;
  std::u16string meaning;
  std::u16string fourth_text;
  std::vector<uint8_t> sound;  // a complete sound file's bytes, or empty
};

// The file's bytes. Texts are stored as UTF-16LE without a terminator.
std::vector<uint8_t> BuildWordFileImage(const std::vector<WordFileEntry>& words);

// How many bytes PutRecordHead appends for the word.
size_t RecordHeadBytes(const WordFileEntry& word);
// The start of a word's record, up to the sound's bytes: the reserved field, the four texts
// and the sound's size (word.sound is not looked at), appended to *out.
void PutRecordHead(const WordFileEntry& word, uint32_t sound_size, std::vector<uint8_t>* out);

// Writes the image to a host path atomically (temporary file, flush, rename).
// false with *error set on failure.
bool WriteWordFileToHost(const std::string& host_path, const std::vector<WordFileEntry>& words,
                         std::string* error);
