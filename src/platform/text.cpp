/*
 * Bounded copying, joining, comparing and formatting of zero-terminated UTF-16 text, and
 * conversion to and from UTF-8. Capacities count units including the terminator, and text that
 * does not fit is cut. TextAppend finishes its work through TextCopy, while TextFormat formats in
 * UTF-8 and converts the result with Utf8ToUtf16. Malformed input does not stop a conversion:
 * U+FFFD takes its place and decoding goes on. The functions share no state.
 */
#include "platform/text.h"

#include <cstdarg>
#include <cstdio>
#include <vector>

namespace pf {

size_t TextLength(const char16_t* text) {
  if (text == nullptr) return 0;
  size_t length = 0;
  while (text[length] != 0)
    ++length;
  return length;
}

void TextCopy(char16_t* dst, size_t capacity, const char16_t* src) {
  // With no room even for a terminator, dst is left untouched.
  if (dst == nullptr || capacity == 0) return;
  size_t i = 0;
  if (src != nullptr) {
    // One unit is held back for the terminator: "hello" into a capacity of 4 gives "hel". A null
    // src gives empty text.
    for (; i + 1 < capacity && src[i] != 0; ++i)
      dst[i] = src[i];
  }
  dst[i] = 0;
}

void TextAppend(char16_t* dst, size_t capacity, const char16_t* src) {
  if (dst == nullptr || capacity == 0) return;
  size_t used = 0;
  // The search stops at the capacity, so an unterminated dst is not read past its end.
  while (used < capacity && dst[used] != 0)
    ++used;
  if (used == capacity) {  // not terminated within its capacity: terminate it there
    dst[capacity - 1] = 0;
    return;
  }
  // With "ab" in a capacity of 5, TextCopy gets 3 units: two more characters and the terminator.
  TextCopy(dst + used, capacity - used, src);
}

int TextCompare(const char16_t* a, const char16_t* b) {
  // Null compares equal to empty text.
  if (a == nullptr) a = u"";
  if (b == nullptr) b = u"";
  for (;; ++a, ++b) {
    // A shorter text sorts before its extensions, because its terminator 0 is below any other
    // unit.
    if (*a != *b) return *a < *b ? -1 : 1;
    if (*a == 0) return 0;
  }
}

int TextFormat(char16_t* out, size_t capacity, const char* format, ...) {
  if (out == nullptr || capacity == 0) return 0;
  va_list args;
  va_start(args, format);
  va_list again;
  // The first vsnprintf uses up args, so a second pass over the arguments needs its own copy.
  va_copy(again, args);
  char small[256];
  // The result is the full length wanted, even when the output was cut to fit, so it gives the
  // exact size for the second pass.
  int needed = std::vsnprintf(small, sizeof small, format, args);
  va_end(args);
  std::string narrow;
  // A formatting error yields empty text and a return value of 0.
  if (needed < 0) {
    needed = 0;
  } else if (size_t(needed) < sizeof small) {
    narrow.assign(small, size_t(needed));
  } else {
    std::vector<char> large(size_t(needed) + 1);
    std::vsnprintf(large.data(), large.size(), format, again);
    narrow.assign(large.data(), size_t(needed));
  }
  va_end(again);
  std::u16string wide = Utf8ToUtf16(narrow);
  // Cut to the capacity without splitting a surrogate pair.
  size_t length = wide.size() < capacity ? wide.size() : capacity - 1;
  // With capacity 3, "a" plus a surrogate pair is first cut to 2 units, then to 1, since the
  // second is a high surrogate.
  if (length < wide.size() && length > 0 && wide[length - 1] >= 0xD800 &&
      wide[length - 1] <= 0xDBFF) {
    --length;
  }
  for (size_t i = 0; i < length; ++i)
    out[i] = wide[i];
  out[length] = 0;
  return int(length);
}

std::u16string Utf8ToUtf16(const std::string& text) {
  std::u16string out;
  // Enough for any input: no sequence yields more units than it has bytes, the longest being 4
  // bytes for 2 units.
  out.reserve(text.size());
  const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
  const size_t size = text.size();
  size_t i = 0;
  while (i < size) {
    const unsigned char lead = bytes[i];
    if (lead < 0x80) {
      out.push_back(char16_t(lead));
      ++i;
      continue;
    }
    // Sequence length and the smallest code point it may carry (overlong forms are invalid).
    int extra = 0;
    char32_t code = 0;
    char32_t minimum = 0;
    // C0 and C1 could only begin overlong forms and F5 upwards would pass U+10FFFF, so they fall
    // to the error branch, as do stray continuation bytes.
    if (lead >= 0xC2 && lead <= 0xDF) {
      extra = 1, code = lead & 0x1F, minimum = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      extra = 2, code = lead & 0x0F, minimum = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      extra = 3, code = lead & 0x07, minimum = 0x10000;
    } else {
      out.push_back(u'\uFFFD');
      ++i;
      continue;
    }
    int taken = 0;
    // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
    while (taken < extra && i + 1 + taken < size && (bytes[i + 1 + taken] & 0xC0) == 0x80) {
      code = (code << 6) | (bytes[i + 1 + taken] & 0x3F);
      ++taken;
    }
    if (taken < extra) {  // cut short: the lead and what followed it count as one error
      out.push_back(u'\uFFFD');
      // Decoding resumes at the byte that broke the sequence, so E2 82 41 gives U+FFFD and then
      // "A".
      i += 1 + taken;
      continue;
    }
    i += 1 + extra;
    // Complete but invalid sequences become a single U+FFFD: E0 80 80 is overlong, ED A0 80
    // encodes a surrogate.
    if (code < minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
      out.push_back(u'\uFFFD');
    } else if (code >= 0x10000) {
      // U+1F600 leaves 0xF600, which splits into D83D and DE00.
      code -= 0x10000;
      out.push_back(char16_t(0xD800 + (code >> 10)));
      out.push_back(char16_t(0xDC00 + (code & 0x3FF)));
    } else {
      out.push_back(char16_t(code));
    }
  }
  return out;
}

std::string Utf16ToUtf8(const char16_t* text, size_t length) {
  std::string out;
  if (text == nullptr) return out;
  // Only the default length stops at a terminator; an explicit one also converts zeros inside the
  // text.
  if (length == std::string::npos) length = TextLength(text);
  out.reserve(length);
  for (size_t i = 0; i < length; ++i) {
    char32_t code = text[i];
    // A high surrogate in the last position has no partner within length and counts as lone.
    if (code >= 0xD800 && code <= 0xDBFF && i + 1 < length && text[i + 1] >= 0xDC00 &&
        text[i + 1] <= 0xDFFF) {
      code = 0x10000 + ((code - 0xD800) << 10) + (text[i + 1] - 0xDC00);
      ++i;
    } else if (code >= 0xD800 && code <= 0xDFFF) {
      code = 0xFFFD;  // a lone surrogate
    }
    if (code < 0x80) {
      out.push_back(char(code));
    } else if (code < 0x800) {
      out.push_back(char(0xC0 | (code >> 6)));
      out.push_back(char(0x80 | (code & 0x3F)));
    } else if (code < 0x10000) {
      out.push_back(char(0xE0 | (code >> 12)));
      out.push_back(char(0x80 | ((code >> 6) & 0x3F)));
      out.push_back(char(0x80 | (code & 0x3F)));
    } else {
      out.push_back(char(0xF0 | (code >> 18)));
      out.push_back(char(0x80 | ((code >> 12) & 0x3F)));
      out.push_back(char(0x80 | ((code >> 6) & 0x3F)));
      out.push_back(char(0x80 | (code & 0x3F)));
    }
  }
  return out;
}

std::string AsciiLower(std::string text) {
  // Bytes of multi-byte UTF-8 characters are 0x80 or above, so they pass unchanged.
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
  }
  return text;
}

}  // namespace pf
