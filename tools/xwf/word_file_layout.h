// The tool's own walk over a Word File image: checks that the header, the offset table and
// every record lie inside the file, and gives each record's texts as stored (the fourth
// text and the full length of the others, which the program's reader does not hand out)
// and its sound bytes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

constexpr size_t kWordFileHeaderBytes = 5652;  // the word count is its last four bytes
constexpr size_t kWordCountOffset = 5648;
constexpr size_t kReaderTextUnits = 255;  // what the program's reader keeps of a text
inline constexpr const char* kWordFieldNames[] = {"Word", "AltWord", "Meaning", "FourthText"};

struct WordRecordLayout {
  uint32_t offset = 0;      // of the record in the file
  std::u16string texts[4];  // Word, AltWord, Meaning, FourthText as stored, whole units
  uint32_t sound_offset = 0;
  uint32_t sound_size = 0;
};

// False with *error ("offset 5656: ...") on what the program cannot read: a file shorter
// than its header or its offset table, a record offset outside the file, a record that
// runs past the end. Texts of any length are taken (an odd last byte is dropped, as the
// reader drops it).
bool ParseWordFileLayout(const std::vector<uint8_t>& image, std::vector<WordRecordLayout>* words,
                         std::string* error);
