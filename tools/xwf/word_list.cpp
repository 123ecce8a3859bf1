/*
 * Picks the reader for a word list and offers the steps that turn its fields into rows.
 * OpenWordList goes by the file name's extension, and for text files and unknown names also by the
 * first line that is not empty. ReadWordList drains the chosen reader into a vector. TakeText,
 * TakeRecording and CompleteRow treat one row's texts, its recording and its missing alternative
 * word, adding to the warnings what the list can go on without and returning the rest as an error
 * or problem.
 */
#include "word_list.h"

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>

#include "csv_reader.h"
#include "html_text.h"
#include "list_text.h"
#include "platform/text.h"

namespace {

// The first line of a list in text form that is not empty; false when it has none or
// cannot be read (the kind's own reader then tells why).
bool FirstLine(const std::string& path, std::string* line) {
  ListTextSource source;
  std::string ignored;
  if (!source.Open(path, &ignored)) return false;
  DelimitedReader reader(&source);
  int number = 0;
  // PeekLine leaves the line in place, so TakeLine is needed to get past an empty one.
  while (reader.PeekLine(line, &number, &ignored) == DelimitedReader::Step::kDone) {
    if (!line->empty()) return true;
    reader.TakeLine();
  }
  return false;
}

}  // namespace

// Goes by the name alone and does not touch the file. Case is ignored, so "Words.CSV" counts as
// .csv.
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

std::unique_ptr<WordListReader> OpenWordList(const WordListOptions& options,
                                             std::vector<std::string>* warnings,
                                             std::string* error) {
  switch (WordListKindOf(options.input_path)) {
    case WordListKind::kCsv:
      return OpenCsvWordList(options, warnings, error);
    case WordListKind::kAnki: {
      // A spreadsheet's "Unicode Text" is a tab-separated .txt: its header row tells it.
      std::string first;
      // A file that cannot be read fails this test too and goes on to the Anki reader, whose own
      // error then reaches the user.
      if (FirstLine(options.input_path, &first) && IsCsvHeaderLine(first)) {
        return OpenCsvWordList(options, warnings, error);
      }
      return OpenAnkiWordList(options, warnings, error);
    }
    case WordListKind::kKvtml:
      return OpenKvtmlWordList(options, warnings, error);
    case WordListKind::kDeck:  // one list per deck: the build reads it with ReadDeckWordLists
      break;
    case WordListKind::kUnknown: {
      std::string first;  // a CSV list by its header row, whatever its name ends in
      if (FirstLine(options.input_path, &first) && IsCsvHeaderLine(first)) {
        return OpenCsvWordList(options, warnings, error);
      }
      break;
    }
  }
  *error = options.input_path +
           ": not a kind of word list xwf reads (.csv, .txt or .tsv from Anki, .kvtml, .apkg)";
  return nullptr;
}

// A list without words counts as a failure. After a fault, *rows still holds the rows read before
// it, so use it only when the result is true.
bool ReadWordList(const WordListOptions& options, std::vector<WordListRow>* rows,
                  std::vector<std::string>* warnings, std::string* error) {
  rows->clear();
  std::unique_ptr<WordListReader> reader = OpenWordList(options, warnings, error);
  if (!reader) return false;
  for (;;) {
    // A fresh row for each pass keeps one word's fields from showing up in the next.
    WordListRow row;
    const WordListReader::Step step = reader->Next(&row, warnings, error);
    if (step == WordListReader::Step::kFault) return false;
    if (step == WordListReader::Step::kEnd) break;
    rows->push_back(std::move(row));
  }
  if (rows->empty()) {
    *error = options.input_path + ": no words";
    return false;
  }
  return true;
}

bool TakeText(const std::string& utf8, const char* field, bool is_word, const std::string& where,
              std::u16string* text, std::vector<std::string>* warnings, std::string* error) {
  std::string problem;
  if (!MakeWordText(TidyText(utf8), field, text, &problem)) {
    *error = where + problem;
    return false;
  }
  // Counted in UTF-16 units after tidying, so a character beyond U+FFFF counts as two.
  const size_t units = text->size();
  if (units <= kMaxTextUnits) return true;
  // Put together before the cut, so that the warning can give both the old length and the new one.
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
  // On this path recording_size is left as it was, so the caller must not expect it to be filled
  // in.
  if (!options.check_recordings) {
    // Checked by the reading before: only whether it is there decides again.
    struct stat info;
    const bool there = stat(path.c_str(), &info) == 0;
    if (there) row->recording_path = path;
    return there ? RecordingCheck::kPlayable : RecordingCheck::kMissing;
  }
  // A refused recording leaves the path unset and adds no warning here; *problem says why, and the
  // caller decides what follows from it.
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
  // Call this once the texts are in: a row with "casa" and no alternative gets "casa" for both,
  // while one already given is kept.
  if (e.alt_word.empty()) e.alt_word = e.word;
}

// Ends the warning about a missing recording with what happens to the word instead, which depends
// on whether speech is on.
const char* WithoutRecording(const WordListOptions& options) {
  return options.speech ? "the word is pronounced by --tts" : "the word has no sound";
}
