// The word list of `xwf build`, from any of the kinds it reads, chosen by the input's
// extension: our own CSV (.csv), an Anki "Notes in Plain Text" export (.txt, .tsv), or a
// KVTML 2 lesson (.kvtml). Every kind gives the same rows: texts checked, in NFC and fitted
// to the reader's slots, the alternative form the word itself unless the source gives
// another, recordings checked (their bytes are read again when the Word File is written).
#pragma once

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
  std::string media_folder;        // Anki: empty for the input's folder
  std::string deck;                // a deck package: only this deck (empty: every deck)
  std::string field_choice;        // a deck package: --fields, "word=Front,meaning=Back"
  bool speech = false;             // words left without a recording will be synthesised
};

// Lists of 100,000 words and more are usual: a row holds only what writing it needs.
struct WordListRow {
  std::string where;           // "line 4" or "entry 12", for messages
  WordFileEntry entry;         // the texts; entry.sound stays empty
  std::string recording_path;  // a playable recording's host path, or empty
  uint64_t recording_size = 0;
};

WordListKind WordListKindOf(const std::string& path);

// Reads and checks the whole list. False with *error ("LIST: line 4: ...", "LIST: entry
// 12: ..."). What is taken in spite of a fault (a missing recording, an entry skipped, a
// text cut) is told in *warnings, one line each, naming the file and the line or entry.
bool ReadWordList(const WordListOptions& options, std::vector<WordListRow>* rows,
                  std::vector<std::string>* warnings, std::string* error);

// The parts every kind shares.
// A field's text. `where` is "LIST: line 4: ". The word itself, which typing is judged
// against, must fit the reader's slot whole; any other text longer than that is cut at a
// word boundary, with a warning. False with *error when the text cannot be taken.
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
bool ReadCsvWordList(const WordListOptions& options, std::vector<WordListRow>* rows,
                     std::vector<std::string>* warnings, std::string* error);
bool ReadAnkiWordList(const WordListOptions& options, std::vector<WordListRow>* rows,
                      std::vector<std::string>* warnings, std::string* error);
bool ReadKvtmlWordList(const WordListOptions& options, std::vector<WordListRow>* rows,
                       std::vector<std::string>* warnings, std::string* error);
