// Unicode Normalization Form C (canonical composition), through ICU: "n" followed by a
// combining tilde becomes the one character "ñ", as the program's keyboards type it.
#pragma once

#include <string>

// The text in NFC, in place. False only when ICU cannot normalise (it has no data, or the
// text is not UTF-16).
bool NormalizeToNfc(std::u16string* text);
