/*
 * Reads note types, decks and notes from a package's SQLite database into plain structures. Open
 * must come first and succeed: it sets the connection's limits, checks that there is a notes
 * table, and fills note_types_ and decks_ from whichever schema it finds. ForEachNote then runs
 * one query over the notes and hands them to a callback, with type and deck as ids to look up in
 * those two maps. SQLite failures go through Fail, which builds the message from the connection's
 * last error.
 */
#include "deck_collection.h"

#include <sqlite3.h>

#include <memory>

#include "deck_package.h"

namespace {

constexpr int kMaxValueBytes = 16 << 20;  // one field or one JSON column

using Statement = std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)>;

// Gives an empty Statement on failure, so callers test it before stepping; the reason stays in the
// connection for Fail to read.
Statement Prepare(sqlite3* db, const char* sql) {
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) != SQLITE_OK) {
    sqlite3_finalize(statement);
    statement = nullptr;
  }
  return Statement(statement, sqlite3_finalize);
}

std::string Text(sqlite3_stmt* statement, int column) {
  // The text is asked for before its size, because this call may convert the value and the size
  // must be that of the converted bytes. It is copied since the pointer lasts only until the next
  // step; NULL becomes an empty string.
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
  return text == nullptr ? std::string()
                         : std::string(text, size_t(sqlite3_column_bytes(statement, column)));
}

// The newer schema's name columns use a collation of the deck program's own; names compare
// case-insensitively there, which is all a read needs.
int CompareUnicase(void*, int left_size, const void* left, int right_size, const void* right) {
  const int size = left_size < right_size ? left_size : right_size;
  const int order =
      sqlite3_strnicmp(static_cast<const char*>(left), static_cast<const char*>(right), size);
  // When the shared part is equal, the shorter name sorts first: "Deck" against "deck2" compares 4
  // bytes, then gives 4 - 5 = -1.
  return order != 0 ? order : left_size - right_size;
}

bool HasTable(sqlite3* db, const char* name) {
  Statement query = Prepare(db, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?1");
  if (!query) return false;
  sqlite3_bind_text(query.get(), 1, name, -1, SQLITE_STATIC);
  return sqlite3_step(query.get()) == SQLITE_ROW;
}

}  // namespace

// Gives one field more than there are separators, empty ones included, so positions keep matching
// the note type's fields: "a\x1f\x1fb" gives "a", "" and "b", and an empty string gives one empty
// field.
std::vector<std::string> SplitNoteFields(const std::string& joined) {
  std::vector<std::string> fields;
  size_t from = 0;
  for (;;) {
    const size_t at = joined.find('\x1f', from);
    fields.push_back(joined.substr(from, at == std::string::npos ? std::string::npos : at - from));
    if (at == std::string::npos) return fields;
    from = at + 1;
  }
}

DeckCollection::~DeckCollection() {
  // Statements are locals of the methods that use them, so none is left to make the close fail; a
  // null db_ is accepted.
  sqlite3_close(db_);
}

// Call it right after the failing SQLite call, before another one replaces the message. It returns
// false so that callers can return its result.
bool DeckCollection::Fail(std::string* error) {
  *error = shown_ + ": its collection is damaged (" +
           (db_ != nullptr ? sqlite3_errmsg(db_) : "cannot be opened") + ")";
  return false;
}

bool DeckCollection::Open(const std::string& db_path, const std::string& shown,
                          std::string* error) {
  shown_ = shown;
  if (sqlite3_open_v2(db_path.c_str(), &db_, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
    return Fail(error);
  }
  // These settings come before the first statement, which is when SQLite reads the file's schema.
  sqlite3_db_config(db_, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
  sqlite3_db_config(db_, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
  sqlite3_db_config(db_, SQLITE_DBCONFIG_ENABLE_TRIGGER, 0, nullptr);
  sqlite3_db_config(db_, SQLITE_DBCONFIG_ENABLE_VIEW, 0, nullptr);
  // A longer string or blob makes the step fail, which the readers report through Fail.
  sqlite3_limit(db_, SQLITE_LIMIT_LENGTH, kMaxValueBytes);
  sqlite3_create_collation(db_, "unicase", SQLITE_UTF8, nullptr, CompareUnicase);
  // A file that is no database fails at its first read.
  Statement check = Prepare(db_, "SELECT count(*) FROM sqlite_master");
  if (!check || sqlite3_step(check.get()) != SQLITE_ROW) return Fail(error);
  if (!HasTable(db_, "notes")) {
    *error = shown_ + ": its collection holds no notes table";
    return false;
  }
  return HasTable(db_, "notetypes") ? ReadNewerSchema(error) : ReadOlderSchema(error);
}

// The query gives one row per field, so a type's name and kind are set again with the same values
// while its fields are appended. The ORDER BY is what puts them in their "ord" order.
bool DeckCollection::ReadOlderSchema(std::string* error) {
  Statement types = Prepare(db_,
                            "SELECT CAST(m.key AS INTEGER), json_extract(m.value, '$.name'), "
                            "json_extract(m.value, '$.type'), json_extract(f.value, '$.name') "
                            "FROM col, json_each(col.models) m, json_each(m.value, '$.flds') f "
                            "ORDER BY 1, json_extract(f.value, '$.ord'), f.key");
  if (!types) return Fail(error);
  int step;
  while ((step = sqlite3_step(types.get())) == SQLITE_ROW) {
    DeckNoteType& type = note_types_[sqlite3_column_int64(types.get(), 0)];
    type.name = Text(types.get(), 1);
    type.cloze = sqlite3_column_int(types.get(), 2) == 1;
    type.fields.push_back(Text(types.get(), 3));
  }
  if (step != SQLITE_DONE) return Fail(error);
  Statement decks = Prepare(db_,
                            "SELECT CAST(d.key AS INTEGER), json_extract(d.value, '$.name') "
                            "FROM col, json_each(col.decks) d");
  if (!decks) return Fail(error);
  while ((step = sqlite3_step(decks.get())) == SQLITE_ROW) {
    decks_[sqlite3_column_int64(decks.get(), 0)] = Text(decks.get(), 1);
  }
  return step == SQLITE_DONE || Fail(error);
}

bool DeckCollection::ReadNewerSchema(std::string* error) {
  Statement types = Prepare(db_, "SELECT id, name, config FROM notetypes");
  Statement fields = Prepare(db_, "SELECT ntid, name FROM fields ORDER BY ntid, ord");
  Statement decks = Prepare(db_, "SELECT id, name FROM decks");
  if (!types || !fields || !decks) return Fail(error);
  int step;
  while ((step = sqlite3_step(types.get())) == SQLITE_ROW) {
    DeckNoteType& type = note_types_[sqlite3_column_int64(types.get(), 0)];
    type.name = Text(types.get(), 1);
    const void* config = sqlite3_column_blob(types.get(), 2);
    const std::string bytes(static_cast<const char*>(config),
                            config == nullptr ? 0 : size_t(sqlite3_column_bytes(types.get(), 2)));
    uint64_t kind = 0;
    type.cloze = ReadProtoVarint(bytes, 1, &kind) && kind == 1;  // the config's kind: cloze
  }
  if (step != SQLITE_DONE) return Fail(error);
  // Runs after the types are in the map, since fields are only added to types found there; rows
  // with an unknown ntid are dropped.
  while ((step = sqlite3_step(fields.get())) == SQLITE_ROW) {
    auto type = note_types_.find(sqlite3_column_int64(fields.get(), 0));
    if (type != note_types_.end()) type->second.fields.push_back(Text(fields.get(), 1));
  }
  if (step != SQLITE_DONE) return Fail(error);
  while ((step = sqlite3_step(decks.get())) == SQLITE_ROW) {
    std::string name = Text(decks.get(), 1);
    // The search resumes after the two colons just put in: "A\x1fB" becomes "A::B".
    for (size_t at = name.find('\x1f'); at != std::string::npos; at = name.find('\x1f', at + 2)) {
      name.replace(at, 1, "::");
    }
    decks_[sqlite3_column_int64(decks.get(), 0)] = name;
  }
  return step == SQLITE_DONE || Fail(error);
}

// min(ord) makes SQLite take did from the note's first card. The LEFT JOIN keeps notes without
// cards, whose NULL deck reads as 0.
bool DeckCollection::ForEachNote(const std::function<bool(DeckNote&)>& visit, std::string* error) {
  Statement notes = Prepare(db_,
                            "SELECT n.mid, n.flds, c.did FROM notes n LEFT JOIN "
                            "(SELECT nid, did, min(ord) FROM cards GROUP BY nid) c "
                            "ON c.nid = n.id ORDER BY n.id");
  if (!notes) return Fail(error);
  int step;
  DeckNote note;
  while ((step = sqlite3_step(notes.get())) == SQLITE_ROW) {
    note.type = sqlite3_column_int64(notes.get(), 0);
    note.deck = sqlite3_column_int64(notes.get(), 2);
    note.fields = SplitNoteFields(Text(notes.get(), 1));
    // Stopping early is not a fault, so a caller that stops because of an error has to remember
    // that itself.
    if (!visit(note)) return true;
  }
  return step == SQLITE_DONE || Fail(error);
}
