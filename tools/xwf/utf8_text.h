// Strict UTF-8 for the tool's input: invalid input is reported, never replaced.
#pragma once

#include <string>

// False with *problem set ("invalid UTF-8 at byte 4") on a malformed, overlong or
// surrogate sequence.
bool Utf8ToUtf16Strict(const std::string& text, std::u16string* out, std::string* problem);

// The offset of the first byte that starts no valid UTF-8 sequence, or npos.
size_t FindInvalidUtf8(const std::string& text);

// Appends a code point (below 0x110000, not a surrogate) as UTF-8.
void AppendUtf8(char32_t code, std::string* out);
