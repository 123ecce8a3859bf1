// Delimited text in the RFC 4180 manner: fields split by a separator (a comma unless told
// otherwise), records by line breaks (CRLF, LF or CR), a field in double quotes may hold
// separators, line breaks and doubled quotes. A UTF-8 byte-order mark at the start is
// skipped; empty lines are skipped. A record (a line, with the line breaks inside its
// quoted fields) holds at most kMaxRecordBytes.
#pragma once

#include <string>
#include <vector>

class ListTextSource;

constexpr size_t kMaxRecordBytes = 1 << 20;

struct CsvRecord {
  int line = 0;  // the line where the record starts, from 1
  std::vector<std::string> fields;
};

struct DelimitedFormat {
  char separator = ',';
  // Strict: a quote inside a field that does not start with one is an error. Otherwise it
  // is an ordinary character (exports that quote only the fields that need it).
  bool strict_quotes = true;
  int first_line = 1;  // the line number of the text's first line
};

// False with *error ("line N: ...") on an unterminated quoted field, a stray quote or a
// record longer than kMaxRecordBytes.
bool ParseDelimited(const std::string& text, const DelimitedFormat& format,
                    std::vector<CsvRecord>* records, std::string* error);
bool ParseCsv(const std::string& text, std::vector<CsvRecord>* records, std::string* error);

// The same records read one at a time from a list's text as it is decoded, with its lines
// before the records (an export's header lines) read as lines.
class DelimitedReader {
 public:
  explicit DelimitedReader(ListTextSource* source) : source_(source) {}

  enum class Step { kDone, kEnd, kFault };
  // The next line as it stands, without its line break and not taken; its number.
  Step PeekLine(std::string* line, int* number, std::string* error);
  // Steps over the line PeekLine gave.
  void TakeLine();
  // How the records from here on are split; their lines are counted on.
  void SetFormat(const DelimitedFormat& format) { format_ = format; }
  // The next record that is not an empty line.
  Step Next(CsvRecord* record, std::string* error);

 private:
  bool More(std::string* error);

  ListTextSource* source_;
  std::string text_;
  size_t at_ = 0;
  bool ended_ = false;
  int line_ = 1;
  DelimitedFormat format_;
};
