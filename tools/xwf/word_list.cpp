#include "word_list.h"

#include <algorithm>
#include <filesystem>

#include "platform/text.h"

WordListKind WordListKindOf(const std::string& path) {
  std::string extension = std::filesystem::path(path).extension().string();
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return char(std::tolower(c)); });
  if (extension == ".csv") return WordListKind::kCsv;
  if (extension == ".txt" || extension == ".tsv") return WordListKind::kAnki;
  if (extension == ".kvtml") return WordListKind::kKvtml;
  if (extension == ".apkg") return WordListKind::kDeck;
  return WordListKind::kUnknown;
}

bool ReadWordList(const WordListOptions& options, std::vector<WordListRow>* rows,
                  std::vector<std::string>* warnings, std::string* error) {
  rows->clear();
  bool ok = false;
  switch (WordListKindOf(options.input_path)) {
    case WordListKind::kCsv:
      ok = ReadCsvWordList(options, rows, warnings, error);
      break;
    case WordListKind::kAnki:
      ok = ReadAnkiWordList(options, rows, warnings, error);
      break;
    case WordListKind::kKvtml:
      ok = ReadKvtmlWordList(options, rows, warnings, error);
      break;
    case WordListKind::kDeck:  // one list per deck: the build reads it with ReadDeckWordLists
    case WordListKind::kUnknown:
      *error = options.input_path +
               ": not a kind of word list xwf reads (.csv, .txt or .tsv from Anki, .kvtml, .apkg)";
      return false;
  }
  if (ok && rows->empty()) {
    *error = options.input_path + ": no words";
    return false;
  }
  return ok;
}

bool TakeText(const std::string& utf8, const char* field, bool is_word, const std::string& where,
              std::u16string* text, std::vector<std::string>* warnings, std::string* error) {
  std::string problem;
  if (!MakeWordText(utf8, field, text, &problem)) {
    *error = where + problem;
    return false;
  }
  const size_t units = text->size();
  if (units <= kMaxTextUnits) return true;
  const std::string length =
      std::string(field) + " is " + std::to_string(units) + " UTF-16 units long";
  if (is_word) {
    *error = where + length + " (at most " + std::to_string(kMaxTextUnits) +
             "; the word is not cut, since typing is judged against it)";
    return false;
  }
  CutToFit(text);
  warnings->push_back(where + length + "; cut to " + std::to_string(text->size()) +
                      " at a word boundary (a Word File text holds at most " +
                      std::to_string(kMaxTextUnits) + ")");
  return true;
}

RecordingCheck TakeRecording(const WordListOptions& options, const std::string& where,
                             const std::string& path, const std::string& name, WordListRow* row,
                             std::vector<std::string>* warnings, std::string* problem) {
  const RecordingCheck check = CheckRecording(path, name, &row->recording_size, problem);
  if (check == RecordingCheck::kPlayable) {
    row->recording_path = path;
  } else if (check == RecordingCheck::kMissing) {
    warnings->push_back(where + "recording " + name + ": not found (looked for " + path + "); " +
                        WithoutRecording(options));
  }
  return check;
}

void CompleteRow(WordListRow* row) {
  WordFileEntry& e = row->entry;
  if (e.alt_word.empty()) e.alt_word = e.word;
}

const char* WithoutRecording(const WordListOptions& options) {
  return options.speech ? "the word is pronounced by --tts" : "the word has no sound";
}
