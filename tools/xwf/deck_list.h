// Word lists from a shared deck package (.apkg): one word per note (not per card), one
// list per deck. A note type's fields are matched to the Word File's texts by their names
// (the usual ones in English or Spanish), else by position, or as the learner chose with
// --fields; the first "[sound:NAME]" is the word's recording, taken out of the package.
#pragma once

#include <string>
#include <vector>

#include "word_list.h"

// What a Word File text or the recording comes from.
enum DeckRole { kDeckWord, kDeckAltWord, kDeckMeaning, kDeckFourthText, kDeckSound, kDeckRoles };

// Field names chosen by hand ("word=Front,meaning=Back,sound=Audio"); empty: by name.
struct DeckFieldChoice {
  std::string names[kDeckRoles];
};
// False with *problem on an unknown role or a repeated one.
bool ParseDeckFieldChoice(const std::string& spec, DeckFieldChoice* choice, std::string* problem);

// For one note type: the field index of each role, -1 for none.
struct DeckFieldMapping {
  int field[kDeckRoles] = {-1, -1, -1, -1, -1};
};
// False with *problem when a chosen name is not a field of the type.
bool MapDeckFields(const std::vector<std::string>& fields, const DeckFieldChoice& choice,
                   DeckFieldMapping* mapping, std::string* problem);
// "word Front, meaning Back, sound Audio" for the messages.
std::string DescribeMapping(const std::vector<std::string>& fields, const DeckFieldMapping& map);

struct DeckWordList {
  std::string deck;  // as the deck program shows it
  std::vector<WordListRow> rows;
};

// Reads the package: one list per deck that has notes (only options.deck when it is given).
// Recordings are taken out into work_folder, where the Word File writer reads them. What
// was mapped is told in *notes, one line a note type; warnings and faults as for any list.
bool ReadDeckWordLists(const WordListOptions& options, const std::string& work_folder,
                       std::vector<DeckWordList>* lists, std::vector<std::string>* notes,
                       std::vector<std::string>* warnings, std::string* error);

// The Word File's name for a deck: its name with what a path cannot hold replaced, ".xwf".
std::string DeckWordFileName(const std::string& deck);

// `xwf show-fields`: the decks with their note counts, and each note type's fields with a
// sample note and the mapping that would be used. False with *error.
bool DescribeDeckFields(const std::string& path, const std::string& work_folder, std::string* text,
                        std::string* error);
