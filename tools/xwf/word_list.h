// The word list of `xwf build`, from any of the kinds it reads: our own CSV (.csv, or a
// list of any other name whose first line is its header row), a flash-card trainer's "Notes in
// Plain Text" export (.txt, .tsv), or a KVTML 2 lesson (.kvtml). Every kind gives the same rows:
// texts checked, trimmed, in NFC and fitted to the reader's slots, the alternative form the word
// itself unless the source gives another, recordings checked (their bytes are read again
// when the Word File is written). A list is read a row at a time, so that a list of any
// length is read in the same memory.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "recording.h"
#include "word_file_writer.h"
#include "word_text.h"

enum class WordListKind { kCsv, kAnki, kKvtml, kDeck, kUnknown };

struct WordListOptions {
  std::string input_path;
  std::string word_locale = "es";  // KVTML: the identifier that holds the word
  std::string meaning_locale;      // KVTML: empty for the first other identifier
  std::string meanings_path;       // KVTML: the meanings from another file, by entry id
  std::string media_folder;        // exports, CSV: empty for the input's folder
  std::string deck;                // a deck package: only this deck (empty: every deck)
  std::string field_choice;        // a deck package: --fields, "word=Front,meaning=Back"
  bool speech = false;             // words left without a recording will be synthesised
  // False when a reading before this one checked the recordings: they are only looked for.
  bool check_recordings = true;
};

struct WordListRow {
  std::string where;           // "line 4" or "entry 12", for messages
  WordFileEntry entry;         // the texts; entry.sound stays empty
  std::string recording_path;  // a playable recording's host path, or empty
  uint64_t recording_size = 0;
};

// A list read one row at a time, in the list's order.
class WordListReader {
 public:
  virtual ~WordListReader() = default;
  enum class Step { kRow, kEnd, kFault };
  // The next row. What is taken in spite of a fault (a missing recording, a row skipped, a
  // text cut) is appended to *warnings, one line each naming the file and the line or
  // entry; kFault with *error ("LIST: line 4: ...", "LIST: entry 12: ...").
  virtual Step Next(WordListRow* row, std::vector<std::string>* warnings, std::string* error) = 0;
  // Starts again at the first row, for a second reading that gives the same rows; their
  // recordings, checked by the first, are only looked for. False with *error.
  virtual bool Rewind(std::string* error) = 0;
};

// The kind the extension names (a .txt may still turn out to be a CSV list).
WordListKind WordListKindOf(const std::string& path);

// Opens the list, of the kind its first line shows (a CSV header row) or else its
// extension names. Null with *error; warnings about the list as a whole go to *warnings.
std::unique_ptr<WordListReader> OpenWordList(const WordListOptions& options,
                                             std::vector<std::string>* warnings,
                                             std::string* error);

// Reads and checks the whole list at once (for small lists, tests and benchmarks).
bool ReadWordList(const WordListOptions& options, std::vector<WordListRow>* rows,
                  std::vector<std::string>* warnings, std::string* error);

// The parts every kind shares.
// A field's text. `where` is "LIST: line 4: ". White space at both ends is dropped and
// inner runs of it made one space (no-break spaces too). The word itself, which typing is
// judged against, must fit the reader's slot whole; any other text longer than that is cut
// at a word boundary, with a warning. False with *error when the text cannot be taken.
bool TakeText(const std::string& utf8, const char* field, bool is_word, const std::string& where,
              std::u16string* text, std::vector<std::string>* warnings, std::string* error);
// The recording the list names `name`, looked for at `path`. A playable one is the row's;
// a missing one is the same warning in every kind of list; kRefused leaves *problem for
// the kind to report as a warning or a fault.
RecordingCheck TakeRecording(const WordListOptions& options, const std::string& where,
                             const std::string& path, const std::string& name, WordListRow* row,
                             std::vector<std::string>* warnings, std::string* problem);
// Fills in the alternative form when the source gave none.
void CompleteRow(WordListRow* row);
// How a warning about a recording that is not taken ends.
const char* WithoutRecording(const WordListOptions& options);

// Each kind's reader (csv_list.cpp, anki_list.cpp, kvtml_list.cpp).
std::unique_ptr<WordListReader> OpenCsvWordList(const WordListOptions& options,
                                                std::vector<std::string>* warnings,
                                                std::string* error);
std::unique_ptr<WordListReader> OpenAnkiWordList(const WordListOptions& options,
                                                 std::vector<std::string>* warnings,
                                                 std::string* error);
std::unique_ptr<WordListReader> OpenKvtmlWordList(const WordListOptions& options,
                                                  std::vector<std::string>* warnings,
                                                  std::string* error);
// Whether a list's first line is a CSV header row (csv_list.cpp).
bool IsCsvHeaderLine(const std::string& line);
