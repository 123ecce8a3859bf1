/*
 * Turns the raw bytes of a list into UTF-8, or refuses them with a message that names a line. A
 * byte-order mark decides the path: either UTF-16 mark sends the bytes through a unit-by-unit
 * conversion, and everything else is checked as UTF-8 and copied unchanged, without its mark. Both
 * paths count lines with the same counter, so a line number means the same in each message. The
 * output is meant for use only after a true result, since a failed UTF-16 conversion leaves the
 * part decoded so far in it.
 */
#include "list_text.h"

#include <cstdint>
#include <cstdio>

#include "utf8_text.h"

namespace {

constexpr const char* kSaveAs = "save the list as UTF-8, or as UTF-16 with a byte-order mark";

// Counts line breaks as the CSV reader does: CRLF, LF and a lone CR are one each.
struct LineCounter {
  int line = 1;
  bool after_cr = false;
  void Take(uint32_t c) {
    if (c == '\n' && after_cr) {
      after_cr = false;
      return;
    }
    after_cr = c == '\r';
    if (c == '\n' || c == '\r') ++line;
  }
};

std::string Hex(unsigned value, int digits) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%0*X", digits, value);
  return text;
}

bool DecodeUtf16(const std::string& bytes, bool big_endian, std::string* text,
                 std::string* problem) {
  text->clear();
  text->reserve(bytes.size() / 2);
  LineCounter lines;
  // An odd last byte is left out here, so that unit_at, which reads two bytes, stays inside the
  // string. It is reported after the loop, once the lines before it are counted.
  const size_t end = bytes.size() - bytes.size() % 2;
  auto unit_at = [&](size_t at) {
    const unsigned first = uint8_t(bytes[at]);
    const unsigned second = uint8_t(bytes[at + 1]);
    return char16_t(big_endian ? first << 8 | second : second << 8 | first);
  };
  for (size_t at = 2; at < end; at += 2) {
    char32_t code = unit_at(at);
    if (code >= 0xD800 && code <= 0xDBFF && at + 2 < end && unit_at(at + 2) >= 0xDC00 &&
        unit_at(at + 2) <= 0xDFFF) {
      at += 2;
      // Each half of a pair carries 10 bits: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 =
      // 0x1F600.
      code = 0x10000 + ((code - 0xD800) << 10) + (unit_at(at) - 0xDC00);
    } else if (code >= 0xD800 && code <= 0xDFFF) {
      *problem = "line " + std::to_string(lines.line) + ": not UTF-16: the unit " +
                 Hex(unsigned(code), 4) + " is half of a character; " + kSaveAs;
      return false;
    }
    lines.Take(code);
    AppendUtf8(code, text);
  }
  if (end != bytes.size()) {
    *problem = "line " + std::to_string(lines.line) +
               ": not UTF-16: the file ends in the middle of a character; " + kSaveAs;
    return false;
  }
  return true;
}

}  // namespace

bool DecodeListText(const std::string& bytes, std::string* text, std::string* problem) {
  auto starts = [&bytes](const char* mark, size_t size) {
    return bytes.size() >= size && bytes.compare(0, size, mark, size) == 0;
  };
  if (starts("\xFF\xFE", 2)) return DecodeUtf16(bytes, false, text, problem);
  if (starts("\xFE\xFF", 2)) return DecodeUtf16(bytes, true, text, problem);
  const size_t start = starts("\xEF\xBB\xBF", 3) ? 3 : 0;
  // ASCII with a zero byte beside each character: UTF-16 that did not say so.
  if (bytes.size() >= start + 2 && (bytes[start] == 0) != (bytes[start + 1] == 0)) {
    *problem = "line 1: UTF-16 without a byte-order mark; " + std::string(kSaveAs);
    return false;
  }
  // The search covers the whole input, mark included, so the result is an offset into bytes and
  // not from start.
  const size_t bad = FindInvalidUtf8(bytes);
  if (bad != std::string::npos) {
    LineCounter lines;
    size_t line_start = start;
    for (size_t i = start; i < bad; ++i) {
      lines.Take(uint8_t(bytes[i]));
      if (bytes[i] == '\n' || bytes[i] == '\r') line_start = i + 1;
    }
    *problem = "line " + std::to_string(lines.line) + ": byte " +
               std::to_string(bad - line_start + 1) + " of the line (" +
               Hex(uint8_t(bytes[bad]), 2) +
               ") is not UTF-8; is the list in another encoding, such as Latin-1? " +
               std::string(kSaveAs).replace(0, 1, "S");
    return false;
  }
  text->assign(bytes, start);
  return true;
}
