/*
 * Splits delimited text into records in one forward pass. The position and the line counter move
 * together: each line break, inside quotes or out, goes through SkipLineBreak, so the line numbers
 * in records and errors stay true to the file even when a quoted field spans lines. The first
 * error ends the pass, with the records read so far left in the list.
 */
#include "csv_reader.h"

namespace {

bool IsLineBreak(char c) {
  return c == '\n' || c == '\r';
}

// Steps over one line break (CRLF counts as one) and counts the line.
size_t SkipLineBreak(const std::string& text, size_t i, int* line) {
  if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
  ++*line;
  return i + 1;
}

}  // namespace

bool ParseDelimited(const std::string& text, const DelimitedFormat& format,
                    std::vector<CsvRecord>* records, std::string* error) {
  records->clear();
  const char separator = format.separator;
  size_t i = text.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
  int line = format.first_line;
  while (i < text.size()) {
    CsvRecord record;
    record.line = line;
    // One record: fields until a line break outside quotes or the end.
    for (;;) {
      std::string field;
      if (i < text.size() && text[i] == '"') {
        // The scan for a closing quote can run to the end of the text, so the error names the line
        // where the field opened.
        const int quote_line = line;
        ++i;
        for (;;) {
          if (i >= text.size()) {
            *error = "line " + std::to_string(quote_line) + ": a quoted field is not closed";
            return false;
          }
          char c = text[i];
          if (c == '"') {
            // A doubled quote stands for one quote and does not close the field: "a""b" in quotes
            // gives a"b.
            if (i + 1 < text.size() && text[i + 1] == '"') {
              field += '"';
              i += 2;
              continue;
            }
            ++i;
            break;
          }
          if (IsLineBreak(c)) {
            // A break inside quotes is part of the field and is kept byte for byte, CRLF as two
            // characters, though it counts as one line.
            size_t next = SkipLineBreak(text, i, &line);
            field.append(text, i, next - i);
            i = next;
            continue;
          }
          field += c;
          ++i;
        }
        // Only a separator, a line break or the end of the text may follow a closing quote.
        if (i < text.size() && text[i] != separator && !IsLineBreak(text[i])) {
          *error = "line " + std::to_string(line) + ": text after a closing quote";
          return false;
        }
      } else {
        while (i < text.size() && text[i] != separator && !IsLineBreak(text[i])) {
          if (text[i] == '"' && format.strict_quotes) {
            *error = "line " + std::to_string(line) +
                     ": a quote inside a field that does not start with one";
            return false;
          }
          field += text[i++];
        }
      }
      record.fields.push_back(std::move(field));
      // A separator promises another field, even at the end of the text: "a," gives two fields,
      // the second empty.
      if (i < text.size() && text[i] == separator) {
        ++i;
        continue;
      }
      break;
    }
    if (i < text.size()) i = SkipLineBreak(text, i, &line);
    // A line holding only "" also counts as empty and is dropped, while a lone separator makes a
    // record of two empty fields.
    bool empty_line = record.fields.size() == 1 && record.fields[0].empty();
    if (!empty_line) records->push_back(std::move(record));
  }
  return true;
}

bool ParseCsv(const std::string& text, std::vector<CsvRecord>* records, std::string* error) {
  return ParseDelimited(text, DelimitedFormat{}, records, error);
}
