// Any bytes as a word list's text, decoded a stretch at a time as xwf reads a list: the
// stretches, wherever they are cut (inside a character, between a CR and its LF), give
// the text and the refusal that the whole bytes give at once, and the records parsed from
// it are those of the whole text.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "csv_reader.h"
#include "list_text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  // The first two bytes choose where the rest is cut.
  const size_t step = 1 + data[0] % 7;
  const size_t first = data[1] % 16;
  const std::string bytes(reinterpret_cast<const char*>(data) + 2, size - 2);

  std::string whole;
  std::string whole_error;
  const bool whole_ok = DecodeListText(bytes, &whole, &whole_error);

  ListTextDecoder decoder;
  std::string text;
  std::string error;
  bool ok = true;
  for (size_t at = 0, part = first; ok;) {
    const size_t take = std::min(part, bytes.size() - at);
    const bool last = at + take == bytes.size();
    ok = decoder.Decode(bytes.data() + at, take, last, &text, &error);
    at += take;
    part = step;
    if (last) break;
  }
  if (ok != whole_ok || (ok && text != whole) || (!ok && error != whole_error)) abort();
  if (!ok) return 0;

  for (char separator : {',', '\t'}) {
    DelimitedFormat format;
    format.separator = separator;
    format.strict_quotes = separator == ',';
    std::vector<CsvRecord> records;
    std::string parse_error;
    if (!ParseDelimited(text, format, &records, &parse_error)) {
      if (parse_error.rfind("line ", 0) != 0) abort();
      continue;
    }
    for (const CsvRecord& record : records) {
      if (record.line < 1 || record.fields.empty()) abort();
    }
  }
  return 0;
}
