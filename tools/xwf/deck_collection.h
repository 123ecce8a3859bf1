// A deck package's collection database (SQLite), read only: its decks, its note types with
// their fields, and its notes. Two schemas are in circulation: the older keeps note types
// and decks as JSON in the one row of table "col"; the newer has tables "notetypes",
// "fields" and "decks" of their own. The database comes from outside and is opened as
// untrusted: read only, defensive, no functions run from its schema, values bounded.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

struct sqlite3;

struct DeckNoteType {
  std::string name;
  bool cloze = false;
  std::vector<std::string> fields;  // in order
};

struct DeckNote {
  int64_t type = 0;
  int64_t deck = 0;  // the deck of its first card
  std::vector<std::string> fields;
};

class DeckCollection {
 public:
  DeckCollection() = default;
  DeckCollection(const DeckCollection&) = delete;
  DeckCollection& operator=(const DeckCollection&) = delete;
  ~DeckCollection();

  // `shown` names the package in messages. False with *error, a whole message.
  bool Open(const std::string& db_path, const std::string& shown, std::string* error);
  const std::map<int64_t, DeckNoteType>& note_types() const { return note_types_; }
  // Deck names as the deck program shows them, parents joined with "::".
  const std::map<int64_t, std::string>& decks() const { return decks_; }
  // Every note, oldest first; visit returns false to stop.
  bool ForEachNote(const std::function<bool(DeckNote&)>& visit, std::string* error);

 private:
  bool Fail(std::string* error);
  bool ReadOlderSchema(std::string* error);
  bool ReadNewerSchema(std::string* error);

  sqlite3* db_ = nullptr;
  std::string shown_;
  std::map<int64_t, DeckNoteType> note_types_;
  std::map<int64_t, std::string> decks_;
};

// A note's fields as stored: joined by the unit separator 0x1F.
std::vector<std::string> SplitNoteFields(const std::string& joined);
