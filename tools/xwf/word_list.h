// The word list of `xwf build`, from any of the kinds it reads, chosen by the input's
// extension: our own CSV (.csv), an Anki "Notes in Plain Text" export (.txt, .tsv), or a
// KVTML 2 lesson (.kvtml). Every kind gives the same rows: texts checked and in NFC, the
// alternative form the word itself unless the source gives another, recordings loaded.
#pragma once

#include <string>
#include <vector>

#include "word_file_writer.h"
#include "word_text.h"

enum class WordListKind { kCsv, kAnki, kKvtml, kUnknown };

struct WordListOptions {
  std::string input_path;
  std::string word_locale = "es";  // KVTML: the identifier that holds the word
  std::string meaning_locale;      // KVTML: empty for the first other identifier
  std::string meanings_path;       // KVTML: the meanings from another file, by entry id
  std::string media_folder;        // Anki: empty for the input's folder
  bool speech = false;             // words left without a recording will be synthesised
};

struct WordListRow {
  std::string where;      // "line 4" or "entry 12", for messages
  std::string word_utf8;  // for speech synthesis
  WordFileEntry entry;
};

WordListKind WordListKindOf(const std::string& path);

// Reads and checks the whole list. False with *error ("LIST: line 4: ...", "LIST: entry
// 12: ..."). What is taken in spite of a fault (a missing recording, an entry skipped) is
// told in *warnings, one line each, naming the file and the line or entry.
bool ReadWordList(const WordListOptions& options, std::vector<WordListRow>* rows,
                  std::vector<std::string>* warnings, std::string* error);

// The parts every kind shares.
// Fills in word_utf8 and, when the source gave none, the alternative form.
void CompleteRow(WordListRow* row);
// How a warning about a recording that is not taken ends.
const char* WithoutRecording(const WordListOptions& options);

// Each kind's reader (csv_list.cpp, anki_list.cpp, kvtml_list.cpp).
bool ReadCsvWordList(const WordListOptions& options, std::vector<WordListRow>* rows,
                     std::string* error);
bool ReadAnkiWordList(const WordListOptions& options, std::vector<WordListRow>* rows,
                      std::vector<std::string>* warnings, std::string* error);
bool ReadKvtmlWordList(const WordListOptions& options, std::vector<WordListRow>* rows,
                       std::vector<std::string>* warnings, std::string* error);
