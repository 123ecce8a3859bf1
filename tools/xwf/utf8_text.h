// Strict UTF-8 to UTF-16 for the tool's input: invalid input is reported, never replaced.
#pragma once

#include <string>

// False with *problem set ("invalid UTF-8 at byte 4") on a malformed, overlong or
// surrogate sequence.
bool Utf8ToUtf16Strict(const std::string& text, std::u16string* out, std::string* problem);
