// A text of a word list, as a Word File stores it: strict UTF-8 in, UTF-16 in
// Normalization Form C out, no zero character; at most 255 units fit the reader's slots.
#pragma once

#include <string>

constexpr size_t kMaxTextUnits = 255;  // UTF-16 units of one text

// False with *problem naming the field ("meaning: invalid UTF-8 at byte 3", "word: holds a
// zero character"). The length is not checked here: see CutToFit.
bool MakeWordText(const std::string& utf8, const char* field, std::u16string* text,
                  std::string* problem);

// Cuts a text longer than kMaxTextUnits at the last word boundary that fits (white space,
// with the white space and a comma, semicolon or colon before it dropped). A text without
// one is cut between two characters, never inside a surrogate pair or before a combining
// mark. False when it fits as it is.
bool CutToFit(std::u16string* text);
