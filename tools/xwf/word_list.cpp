#include "word_list.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "csv_reader.h"
#include "platform/audio/sound_library.h"
#include "utf8_text.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kColumns[] = {"word", "alt_word", "meaning", "fourth_text", "sound"};
constexpr size_t kColumnCount = 5;
// A sound's size is stored as a u32; keep well below it so that the file's offsets fit.
constexpr uintmax_t kMaxSoundBytes = 64u << 20;

bool ReadHostBytes(const std::string& path, std::string* bytes, std::string* reason) {
  std::error_code code;
  if (!fs::is_regular_file(path, code)) {
    *reason = fs::exists(path, code) ? "is not a file" : "not found";
    return false;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    *reason = std::strerror(errno);
    return false;
  }
  std::ostringstream out;
  out << in.rdbuf();
  if (in.bad()) {
    *reason = "read error";
    return false;
  }
  *bytes = out.str();
  return true;
}

bool ConvertText(const std::string& utf8, const char* column, std::u16string* text,
                 std::string* problem) {
  std::string detail;
  if (!Utf8ToUtf16Strict(utf8, text, &detail)) {
    *problem = std::string(column) + ": " + detail;
    return false;
  }
  if (text->find(u'\0') != std::u16string::npos) {
    *problem = std::string(column) + ": holds a zero character";
    return false;
  }
  if (text->size() > kMaxTextUnits) {
    *problem = std::string(column) + " is " + std::to_string(text->size()) +
               " UTF-16 units long (at most " + std::to_string(kMaxTextUnits) + ")";
    return false;
  }
  return true;
}

bool LoadSound(const fs::path& folder, const std::string& relative, std::vector<uint8_t>* sound,
               std::string* problem) {
  const std::string path = (folder / relative).string();
  std::string bytes;
  std::string reason;
  std::error_code code;
  if (fs::is_regular_file(path, code) && fs::file_size(path, code) > kMaxSoundBytes) {
    *problem = "sound file " + relative + " is larger than 64 MiB";
    return false;
  }
  if (!ReadHostBytes(path, &bytes, &reason)) {
    *problem = "sound file " + relative + ": " + reason;
    return false;
  }
  pf::SoundSample* sample = pf::SoundLoadFromMemory(bytes.data(), bytes.size());
  const bool playable = sample != nullptr;
  pf::SoundFreeSample(sample);
  if (!playable) {
    *problem = "sound file " + relative + " is not a recording the program can play";
    return false;
  }
  sound->assign(bytes.begin(), bytes.end());
  return true;
}

}  // namespace

bool ReadWordList(const std::string& csv_path, std::vector<WordListRow>* rows, std::string* error) {
  rows->clear();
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
    row.line = record.line;
    row.word_utf8 = record.fields[0];
    std::u16string* texts[] = {&row.entry.word, &row.entry.alt_word, &row.entry.meaning,
                               &row.entry.fourth_text};
    for (size_t c = 0; c < 4; ++c) {
      if (!ConvertText(record.fields[c], kColumns[c], texts[c], &reason)) {
        *error = where + reason;
        return false;
      }
    }
    if (row.entry.word.empty()) {
      *error = where + "the word is empty";
      return false;
    }
    const std::string& sound = record.fields[4];
    if (!sound.empty() && !LoadSound(folder, sound, &row.entry.sound, &reason)) {
      *error = where + reason;
      return false;
    }
    rows->push_back(std::move(row));
  }
  if (rows->empty()) {
    *error = csv_path + ": no words (a header row alone)";
    return false;
  }
  return true;
}
