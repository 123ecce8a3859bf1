// A text of a word list, as a Word File stores it: strict UTF-8 in, UTF-16 in
// Normalization Form C out, at most 255 units (the reader's slots), no zero character.
#pragma once

#include <string>

constexpr size_t kMaxTextUnits = 255;  // UTF-16 units of one text

// False with *problem naming the field ("meaning: invalid UTF-8 at byte 3", "alt_word is
// 256 UTF-16 units long (at most 255)").
bool MakeWordText(const std::string& utf8, const char* field, std::u16string* text,
                  std::string* problem);
