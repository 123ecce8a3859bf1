// Delimited text in the RFC 4180 manner: fields split by a separator (a comma unless told
// otherwise), records by line breaks (CRLF, LF or CR), a field in double quotes may hold
// separators, line breaks and doubled quotes. A UTF-8 byte-order mark at the start is
// skipped; empty lines are skipped.
#pragma once

#include <string>
#include <vector>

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

// False with *error ("line N: ...") on an unterminated quoted field or a stray quote.
bool ParseDelimited(const std::string& text, const DelimitedFormat& format,
                    std::vector<CsvRecord>* records, std::string* error);
bool ParseCsv(const std::string& text, std::vector<CsvRecord>* records, std::string* error);
