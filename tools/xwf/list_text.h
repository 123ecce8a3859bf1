// The bytes of a word list in text form (CSV, an Anki export) as UTF-8 text: UTF-8 as it
// is, and UTF-16 with a byte-order mark (what spreadsheet programs save as "Unicode text")
// converted; a UTF-8 byte-order mark is dropped.
#pragma once

#include <string>

// False with *problem ("line 2: ...") on bytes in any other encoding, naming the line of
// the first byte that does not fit.
bool DecodeListText(const std::string& bytes, std::string* text, std::string* problem);
