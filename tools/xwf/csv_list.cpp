// Our own word list: CSV with the header row word,alt_word,meaning,fourth_text,sound, one
// word a row, in UTF-8 or UTF-16 with a byte-order mark. The header row's separator (a
// comma, a semicolon or a tab, as spreadsheet programs save it) is the list's. `sound` is
// a recording's path relative to the CSV file, or empty.
#include <filesystem>

#include "csv_reader.h"
#include "list_text.h"
#include "word_list.h"

namespace fs = std::filesystem;

namespace {

// The order is the order of the fields in a row: 0 to 3 are the four texts and 4 is the sound
// path, and ReadCsvWordList relies on those positions. A name must match exactly, letter case
// included.
constexpr const char* kColumns[] = {"word", "alt_word", "meaning", "fourth_text", "sound"};
constexpr size_t kColumnCount = 5;
// Tried in this order; the first one that splits the header into the five names wins.
constexpr char kSeparators[] = {',', ';', '\t'};
constexpr size_t kShownLineBytes = 80;

// The first line that is not empty, and its number.
std::string FirstLine(const std::string& text, int* number) {
  size_t start = 0;
  *number = 1;
  // Skips leading line breaks while keeping the number in step with the file, so that a message
  // about the header names the right line.
  while (start < text.size() && (text[start] == '\n' || text[start] == '\r')) {
    // A CR directly followed by LF is not counted, since the LF after it is: "\r\n\r\nword" gives
    // 3, not 5. A CR on its own counts.
    if (text[start] == '\n' || start + 1 >= text.size() || text[start + 1] != '\n') ++*number;
    ++start;
  }
  const size_t end = text.find_first_of("\r\n", start);
  return text.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

// Splits the one line with the candidate separator and compares the fields with kColumns. A wrong
// candidate fails on the field count: "word;alt_word;meaning;fourth_text;sound" split at commas is
// one field. Names in quotes pass too, because the parser takes the quotes off.
bool IsHeader(const std::string& line, char separator) {
  DelimitedFormat format;
  format.separator = separator;
  std::vector<CsvRecord> records;
  std::string ignored;
  if (!ParseDelimited(line, format, &records, &ignored) || records.size() != 1) return false;
  const std::vector<std::string>& fields = records[0].fields;
  if (fields.size() != kColumnCount) return false;
  for (size_t c = 0; c < kColumnCount; ++c) {
    if (fields[c] != kColumns[c]) return false;
  }
  return true;
}

// A line as a message quotes it: at most kShownLineBytes, cut between characters.
std::string Shown(const std::string& line) {
  if (line.size() <= kShownLineBytes) return "\"" + line + "\"";
  size_t cut = kShownLineBytes;
  // Bytes of the form 10xxxxxx continue a UTF-8 character, so the cut moves back to a first byte.
  // With a three-byte character at bytes 79 to 81, the cut moves from 80 to 79 and the whole
  // character is left out. Reading line[cut] is in range because the line is longer than the
  // limit.
  while (cut > 0 && (uint8_t(line[cut]) & 0xC0) == 0x80)
    --cut;
  return "\"" + line.substr(0, cut) + "...\"";
}

std::string SeparatorName(char separator) {
  return separator == ';' ? "semicolons" : separator == '\t' ? "tabs" : "commas";
}

}  // namespace

// Decodes the file, finds the separator from the header, parses the whole text with it and turns
// each record after the header into a row. The first bad record ends the read with false; rows
// before it are then already in *rows.
bool ReadCsvWordList(const WordListOptions& options, std::vector<WordListRow>* rows,
                     std::vector<std::string>* warnings, std::string* error) {
  const std::string& csv_path = options.input_path;
  std::string text;
  std::string reason;
  {
    // The raw bytes live only in this block, so they are freed before the parser builds its own
    // copy of the text.
    std::string bytes;
    if (!ReadHostBytes(csv_path, &bytes, &reason)) {
      *error = csv_path + ": cannot read: " + reason;
      return false;
    }
    if (!DecodeListText(bytes, &text, &reason)) {
      *error = csv_path + ": " + reason;
      return false;
    }
  }
  std::string header;
  for (size_t c = 0; c < kColumnCount; ++c)
    header += (c ? "," : "") + std::string(kColumns[c]);
  int header_line = 1;
  const std::string first = FirstLine(text, &header_line);
  if (first.empty()) {
    *error = csv_path + ": no words (the file is empty)";
    return false;
  }
  char separator = 0;
  for (char candidate : kSeparators) {
    if (separator == 0 && IsHeader(first, candidate)) separator = candidate;
  }
  if (separator == 0) {
    *error = csv_path + ": line " + std::to_string(header_line) +
             ": the first line must be the header row " + header +
             " (the names separated by commas, semicolons or tabs), not " + Shown(first);
    return false;
  }
  // The whole text is parsed again, header and leading empty lines included, so record.line is the
  // line in the file and needs no offset.
  DelimitedFormat format;
  format.separator = separator;
  std::vector<CsvRecord> records;
  if (!ParseDelimited(text, format, &records, &reason)) {
    *error = csv_path + ": " + reason;
    return false;
  }
  text = std::string();  // the records hold what is needed
  // The parser drops empty lines and the header has already matched, so records[0] is the header
  // and a size of 1 means no words.
  if (records.size() == 1) {
    *error = csv_path + ": no words (a header row alone)";
    return false;
  }
  const fs::path folder = fs::path(csv_path).parent_path();
  rows->reserve(records.size() - 1);
  for (size_t r = 1; r < records.size(); ++r) {
    CsvRecord& record = records[r];
    const std::string where = csv_path + ": line " + std::to_string(record.line) + ": ";
    const size_t fields = record.fields.size();
    // A row must have all five fields even when the last are empty: a word alone is written
    // "word,,,,".
    if (fields != kColumnCount) {
      *error = where + std::to_string(fields) + (fields == 1 ? " field" : " fields") +
               ", expected " + std::to_string(kColumnCount) +
               (separator == ',' ? "" : " separated by " + SeparatorName(separator));
      return false;
    }
    WordListRow row;
    row.where = "line " + std::to_string(record.line);
    // Same order as the first four names in kColumns, so that one index picks the field, its name
    // and its destination.
    std::u16string* texts[] = {&row.entry.word, &row.entry.alt_word, &row.entry.meaning,
                               &row.entry.fourth_text};
    for (size_t c = 0; c < 4; ++c) {
      if (!TakeText(record.fields[c], kColumns[c], c == 0, where, texts[c], warnings, error)) {
        return false;
      }
    }
    // Tested on the text that TakeText stored in the row, not on the raw field.
    if (row.entry.word.empty()) {
      *error = where + "the word is empty";
      return false;
    }
    const std::string& sound = record.fields[4];
    // The path is joined to the CSV file's folder: "a.wav" in "lists/my.csv" becomes
    // "lists/a.wav". Only kRefused ends the read; an empty field means no recording and is not
    // looked at.
    if (!sound.empty() && TakeRecording(options, where, (folder / sound).string(), sound, &row,
                                        warnings, &reason) == RecordingCheck::kRefused) {
      *error = where + "sound file " + reason;
      return false;
    }
    // Frees the fields as soon as the row has its texts, so a long list is not held twice.
    record.fields = {};
    CompleteRow(&row);
    rows->push_back(std::move(row));
  }
  return true;
}
