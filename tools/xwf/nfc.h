// Unicode Normalization Form C (canonical composition), through utf8proc: "n" followed by a
// combining tilde becomes the one character "ñ", as the program's keyboards type it.
#pragma once

#include <string>

// False only when the text cannot be normalised (it is not well-formed UTF-16).
bool NormalizeToNfc(const std::u16string& text, std::u16string* out);
