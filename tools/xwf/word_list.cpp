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
  return WordListKind::kUnknown;
}

bool ReadWordList(const WordListOptions& options, std::vector<WordListRow>* rows,
                  std::vector<std::string>* warnings, std::string* error) {
  rows->clear();
  bool ok = false;
  switch (WordListKindOf(options.input_path)) {
    case WordListKind::kCsv:
      ok = ReadCsvWordList(options, rows, error);
      break;
    case WordListKind::kAnki:
      ok = ReadAnkiWordList(options, rows, warnings, error);
      break;
    case WordListKind::kKvtml:
      ok = ReadKvtmlWordList(options, rows, warnings, error);
      break;
    case WordListKind::kUnknown:
      *error = options.input_path +
               ": not a kind of word list xwf reads (.csv, .txt or .tsv from Anki, .kvtml)";
      return false;
  }
  if (ok && rows->empty()) {
    *error = options.input_path + ": no words";
    return false;
  }
  return ok;
}

void CompleteRow(WordListRow* row) {
  WordFileEntry& e = row->entry;
  if (e.alt_word.empty()) e.alt_word = e.word;
  row->word_utf8 = pf::Utf16ToUtf8(e.word.c_str(), e.word.size());
}

const char* WithoutRecording(const WordListOptions& options) {
  return options.speech ? "the word is pronounced by --tts" : "the word has no sound";
}
