// Our own word list: UTF-8 CSV with the header row word,alt_word,meaning,fourth_text,sound,
// one word a row. `sound` is a recording's path relative to the CSV file, or empty.
#include <filesystem>

#include "csv_reader.h"
#include "recording.h"
#include "word_list.h"

namespace fs = std::filesystem;

namespace {
constexpr const char* kColumns[] = {"word", "alt_word", "meaning", "fourth_text", "sound"};
constexpr size_t kColumnCount = 5;
}  // namespace

bool ReadCsvWordList(const WordListOptions& options, std::vector<WordListRow>* rows,
                     std::string* error) {
  const std::string& csv_path = options.input_path;
  std::string text;
  std::string reason;
  if (!ReadHostBytes(csv_path, &text, &reason)) {
    *error = csv_path + ": cannot read: " + reason;
    return false;
  }
  std::vector<CsvRecord> records;
  if (!ParseCsv(text, &records, &reason)) {
    *error = csv_path + ": " + reason;
    return false;
  }
  std::string expected_header;
  for (size_t c = 0; c < kColumnCount; ++c)
    expected_header += (c ? "," : "") + std::string(kColumns[c]);
  bool header_ok = !records.empty() && records[0].fields.size() == kColumnCount;
  for (size_t c = 0; header_ok && c < kColumnCount; ++c) {
    header_ok = records[0].fields[c] == kColumns[c];
  }
  if (!header_ok) {
    *error = csv_path + ": line 1: the header row must be " + expected_header;
    return false;
  }
  if (records.size() == 1) {
    *error = csv_path + ": no words (a header row alone)";
    return false;
  }
  const fs::path folder = fs::path(csv_path).parent_path();
  for (size_t r = 1; r < records.size(); ++r) {
    const CsvRecord& record = records[r];
    const std::string where = csv_path + ": line " + std::to_string(record.line) + ": ";
    if (record.fields.size() != kColumnCount) {
      *error = where + std::to_string(record.fields.size()) + " fields, expected " +
               std::to_string(kColumnCount);
      return false;
    }
    WordListRow row;
    row.where = "line " + std::to_string(record.line);
    std::u16string* texts[] = {&row.entry.word, &row.entry.alt_word, &row.entry.meaning,
                               &row.entry.fourth_text};
    for (size_t c = 0; c < 4; ++c) {
      if (!MakeWordText(record.fields[c], kColumns[c], texts[c], &reason)) {
        *error = where + reason;
        return false;
      }
    }
    if (row.entry.word.empty()) {
      *error = where + "the word is empty";
      return false;
    }
    const std::string& sound = record.fields[4];
    if (!sound.empty() &&
        !LoadRecording((folder / sound).string(), sound, &row.entry.sound, &reason)) {
      *error = where + "sound file " + reason;
      return false;
    }
    CompleteRow(&row);
    rows->push_back(std::move(row));
  }
  return true;
}
