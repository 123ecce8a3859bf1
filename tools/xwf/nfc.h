// Unicode Normalization Form C (canonical composition), through utf8proc: "n" followed by a
// combining tilde becomes the one character "ñ", as the program's keyboards type it.
#pragma once

#include <string>

// The text in NFC, in place. False only when it cannot be normalised (it is not
// well-formed UTF-16).
bool NormalizeToNfc(std::u16string* text);
