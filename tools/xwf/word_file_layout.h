// The tool's own walk over a Word File image: checks that the header, the offset table and
// every record lie inside the file, and gives each record's fourth text and sound bytes,
// which the program's reader does not hand out.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

constexpr size_t kWordFileHeaderBytes = 5652;  // the word count is its last four bytes
constexpr size_t kWordCountOffset = 5648;

struct WordRecordLayout {
  uint32_t offset = 0;      // of the record in the file
  std::u16string texts[4];  // Word, AltWord, Meaning, FourthText as stored
  uint32_t sound_offset = 0;
  uint32_t sound_size = 0;
};

// False with *error ("offset 5656: ...") when the image is not a well-formed Word File:
// truncated, an offset outside the file, a text of odd byte length or over 255 units, a
// sound running past the end.
bool ParseWordFileLayout(const std::vector<uint8_t>& image, std::vector<WordRecordLayout>* words,
                         std::string* error);
