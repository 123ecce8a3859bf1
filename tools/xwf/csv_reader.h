// RFC 4180 comma-separated values: fields split by commas, records by line breaks (CRLF,
// LF or CR), a field in double quotes may hold commas, line breaks and doubled quotes.
// A UTF-8 byte-order mark at the start is skipped; empty lines are skipped.
#pragma once

#include <string>
#include <vector>

struct CsvRecord {
  int line = 0;  // the line where the record starts, from 1
  std::vector<std::string> fields;
};

// False with *error ("line N: ...") on an unterminated quoted field or a stray quote.
bool ParseCsv(const std::string& text, std::vector<CsvRecord>* records, std::string* error);
