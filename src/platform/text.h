// UTF-16 text helpers: the device's world is UTF-16, the host's is UTF-8.
#pragma once

#include <cstddef>
#include <string>

namespace pf {

// Number of units before the terminating zero.
size_t TextLength(const char16_t* text);

// Copies src into dst (capacity in units, terminator included), cutting it to fit.
// Always terminates dst when capacity > 0.
void TextCopy(char16_t* dst, size_t capacity, const char16_t* src);

// Appends src to the text in dst, cutting it to fit the capacity.
void TextAppend(char16_t* dst, size_t capacity, const char16_t* src);

// Unit by unit comparison, case included: <0, 0, >0 like strcmp.
int TextCompare(const char16_t* a, const char16_t* b);

// printf-style formatting with a narrow format and narrow arguments (%d, %s with UTF-8
// char*), converted to UTF-16 into out. Returns the length written.
int TextFormat(char16_t* out, size_t capacity, const char* format, ...)
    __attribute__((format(printf, 3, 4)));

// Conversions. Invalid sequences become U+FFFD.
std::u16string Utf8ToUtf16(const std::string& text);
std::string Utf16ToUtf8(const char16_t* text, size_t length = std::string::npos);

// A host name or a word of a command, its ASCII letters in lower case.
std::string AsciiLower(std::string text);

}  // namespace pf
