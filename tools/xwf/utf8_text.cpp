#include "utf8_text.h"

#include <cstdint>

bool Utf8ToUtf16Strict(const std::string& text, std::u16string* out, std::string* problem) {
  out->clear();
  size_t i = 0;
  while (i < text.size()) {
    const size_t start = i;
    const uint8_t lead = uint8_t(text[i++]);
    uint32_t code = 0;
    int continuation = 0;
    uint32_t minimum = 0;
    if (lead < 0x80) {
      code = lead;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
      code = lead & 0x1F;
      continuation = 1;
      minimum = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      code = lead & 0x0F;
      continuation = 2;
      minimum = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      code = lead & 0x07;
      continuation = 3;
      minimum = 0x10000;
    } else {
      *problem = "invalid UTF-8 at byte " + std::to_string(start + 1);
      return false;
    }
    for (int k = 0; k < continuation; ++k) {
      if (i >= text.size() || (uint8_t(text[i]) & 0xC0) != 0x80) {
        *problem = "invalid UTF-8 at byte " + std::to_string(start + 1);
        return false;
      }
      code = (code << 6) | (uint8_t(text[i++]) & 0x3F);
    }
    if (code < minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
      *problem = "invalid UTF-8 at byte " + std::to_string(start + 1);
      return false;
    }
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
