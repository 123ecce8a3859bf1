/*
 * Converts between UTF-8 bytes and code points or UTF-16 units without ever replacing bad input.
 * Utf8ToUtf16Strict and FindInvalidUtf8 walk the text alike: ASCII bytes are passed directly, the
 * rest goes through DecodeOne, which leaves the index at the start of a bad sequence so that its
 * position can be reported. AppendUtf8 goes the other way and leaves checking the code point to
 * its caller.
 */
#include "utf8_text.h"

#include <cstdint>

namespace {

// Decodes the sequence at text[*i] and steps over it; false (with *i unchanged) when it is
// malformed, overlong, a surrogate or beyond U+10FFFF.
bool DecodeOne(const std::string& text, size_t* i, uint32_t* code) {
  size_t at = *i;
  const uint8_t lead = uint8_t(text[at++]);
  int continuation = 0;
  uint32_t minimum = 0;
  if (lead < 0x80) {
    *code = lead;
  } else if (lead >= 0xC2 && lead <= 0xDF) {
    *code = lead & 0x1F;
    continuation = 1;
    minimum = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    *code = lead & 0x0F;
    continuation = 2;
    minimum = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    *code = lead & 0x07;
    continuation = 3;
    minimum = 0x10000;
  } else {
    // Continuation bytes, 0xC0, 0xC1 and 0xF5 upwards cannot start a sequence.
    return false;
  }
  for (int k = 0; k < continuation; ++k) {
    // E2 82 AC, for example, grows from 0x2 to 0x82 to 0x20AC.
    if (at >= text.size() || (uint8_t(text[at]) & 0xC0) != 0x80) return false;
    *code = (*code << 6) | (uint8_t(text[at++]) & 0x3F);
  }
  // The minimum catches overlong forms: E0 80 80 gives 0, below 0x800.
  if (*code < minimum || *code > 0x10FFFF || (*code >= 0xD800 && *code <= 0xDFFF)) return false;
  *i = at;
  return true;
}

}  // namespace

bool Utf8ToUtf16Strict(const std::string& text, std::u16string* out, std::string* problem) {
  out->clear();
  // UTF-16 never needs more units than UTF-8 has bytes, so this room is enough.
  out->reserve(text.size());
  size_t i = 0;
  while (i < text.size()) {
    if (uint8_t(text[i]) < 0x80) {  // most of a list's text
      out->push_back(char16_t(text[i++]));
      continue;
    }
    uint32_t code = 0;
    if (!DecodeOne(text, &i, &code)) {
      *problem = "invalid UTF-8 at byte " + std::to_string(i + 1);
      return false;
    }
    // U+1F600 leaves 0xF600, which becomes the pair D83D DE00.
    if (code >= 0x10000) {
      code -= 0x10000;
      out->push_back(char16_t(0xD800 + (code >> 10)));
      out->push_back(char16_t(0xDC00 + (code & 0x3FF)));
    } else {
      out->push_back(char16_t(code));
    }
  }
  return true;
}

size_t FindInvalidUtf8(const std::string& text) {
  size_t i = 0;
  uint32_t code = 0;
  while (i < text.size()) {
    if (uint8_t(text[i]) < 0x80) {
      ++i;
    } else if (!DecodeOne(text, &i, &code)) {
      return i;
    }
  }
  return std::string::npos;
}

void AppendUtf8(char32_t code, std::string* out) {
  if (code < 0x80) {
    out->push_back(char(code));
  } else if (code < 0x800) {
    out->push_back(char(0xC0 | (code >> 6)));
    out->push_back(char(0x80 | (code & 0x3F)));
  } else if (code < 0x10000) {
    out->push_back(char(0xE0 | (code >> 12)));
    out->push_back(char(0x80 | ((code >> 6) & 0x3F)));
    out->push_back(char(0x80 | (code & 0x3F)));
  } else {
    out->push_back(char(0xF0 | (code >> 18)));
    out->push_back(char(0x80 | ((code >> 12) & 0x3F)));
    out->push_back(char(0x80 | ((code >> 6) & 0x3F)));
    out->push_back(char(0x80 | (code & 0x3F)));
  }
}
