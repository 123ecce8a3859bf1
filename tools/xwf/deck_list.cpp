/*
 * Turns a deck package into word lists, one for each deck that yields rows. The package's
 * collection is taken out into the work folder and opened, each note type's fields are mapped to
 * the roles word, alternative word, meaning, fourth text and sound, and each note then becomes a
 * row through its type's mapping. Roles are array indices shared by the name tables, the user's
 * choice and the mapping, with the sound after the text roles. Skipped notes are counted and told
 * at the end, while a fault in *error stops the read. DescribeDeckFields follows the same path
 * only to show what a package holds and how it would be mapped.
 */
#include "deck_list.h"

#include <cctype>
#include <map>

#include "anki_reader.h"
#include "deck_collection.h"
#include "deck_package.h"
#include "html_text.h"

namespace {

// Indexed by role, so the order must follow the kDeck constants. These are the words --fields
// accepts; kRoleTexts holds the ones shown in messages.
constexpr const char* kRoleNames[kDeckRoles] = {"word", "alt_word", "meaning", "fourth_text",
                                                "sound"};
constexpr const char* kRoleTexts[kDeckRoles] = {"word", "alternative word", "meaning",
                                                "fourth text", "sound"};

// The names decks give their fields, folded as FoldName folds them.
const std::vector<std::string> kUsualNames[kDeckRoles] = {
    {"spanish", "espanol", "word", "palabra", "front", "anverso", "expression", "expresion"},
    {"alt word", "alt_word", "alternative", "alternative word", "alternativa",
     "palabra alternativa"},
    {"english", "ingles", "meaning", "significado", "back", "reverso", "definition", "definicion",
     "translation", "traduccion"},
    {"fourth text", "fourth_text", "notes", "note", "notas", "nota", "extra", "example", "ejemplo"},
    {"audio", "sound", "sonido", "pronunciation", "pronunciacion"},
};

// Lower case, the accents of Spanish's letters dropped, white space trimmed: "Español " and
// "espanol" are one name.
std::string FoldName(const std::string& name) {
  static const std::pair<const char*, char> kLetters[] = {
      {"\xC3\xA1", 'a'}, {"\xC3\x81", 'a'}, {"\xC3\xA9", 'e'}, {"\xC3\x89", 'e'}, {"\xC3\xAD", 'i'},
      {"\xC3\x8D", 'i'}, {"\xC3\xB3", 'o'}, {"\xC3\x93", 'o'}, {"\xC3\xBA", 'u'}, {"\xC3\x9A", 'u'},
      {"\xC3\xBC", 'u'}, {"\xC3\x9C", 'u'}, {"\xC3\xB1", 'n'}, {"\xC3\x91", 'n'}};
  std::string folded;
  for (size_t i = 0; i < name.size(); ++i) {
    bool replaced = false;
    for (const auto& [bytes, letter] : kLetters) {
      // Each listed letter is two bytes in UTF-8, so a match also steps over the second byte. At
      // the last byte of the name only one byte is compared, which cannot match.
      if (name.compare(i, 2, bytes) == 0) {
        folded += letter;
        ++i;
        replaced = true;
        break;
      }
    }
    // The cast matters: tolower is undefined for negative values, which bytes from 0x80 up would
    // be where char is signed.
    if (!replaced) folded += char(std::tolower(static_cast<unsigned char>(name[i])));
  }
  const size_t first = folded.find_first_not_of(" \t");
  if (first == std::string::npos) return std::string();
  return folded.substr(first, folded.find_last_not_of(" \t") + 1 - first);
}

// Both sides are folded, so a choice of "espanol" finds a field "Español". When two fields fold to
// the same name, the first one wins; -1 means there is none.
int FieldNamed(const std::vector<std::string>& fields, const std::string& name) {
  const std::string wanted = FoldName(name);
  for (size_t f = 0; f < fields.size(); ++f) {
    if (FoldName(fields[f]) == wanted) return int(f);
  }
  return -1;
}

// Ask only about real field positions: a role without a field holds a negative number, so a
// negative argument would match it.
bool Taken(const DeckFieldMapping& mapping, int field) {
  for (int role = 0; role < kDeckRoles; ++role) {
    if (mapping.field[role] == field) return true;
  }
  return false;
}

// A file name for a deck's Word File: the deck's name with what a path cannot hold
// replaced.
std::string DeckFileName(const std::string& deck) {
  std::string name;
  for (char c : deck) {
    const unsigned char u = static_cast<unsigned char>(c);
    name += (u < 0x20 || c == '/' || c == '\\' || c == '*' || c == '?') ? '-' : c;
  }
  // "." and ".." would name folders, not files. Other names keep their length: "Verbs/Past"
  // becomes "Verbs-Past".
  if (name.empty() || name == "." || name == "..") name = "Deck";
  return name;
}

// The package opened, its collection taken out into the work folder.
struct OpenDeck {
  DeckPackage package;
  DeckCollection collection;
};

// The order is fixed: the collection can only be opened once it has been written to the work
// folder. The package's own path goes along as the name for messages, so that users don't see the
// extracted file's.
bool OpenDeckPackage(const std::string& path, const std::string& work_folder, OpenDeck* deck,
                     std::string* error) {
  if (!deck->package.Open(path, error)) return false;
  const std::string db = work_folder + "/collection.db";
  if (!deck->package.ExtractCollection(db, error)) return false;
  return deck->collection.Open(db, path, error);
}

// Media taken out of the package once, whatever number of notes name them.
class MediaFolder {
 public:
  MediaFolder(const DeckPackage& package, std::string folder)
      : package_(package), folder_(std::move(folder)) {}

  // The host path of the media file that notes call `name`; empty with *problem.
  std::string Take(const std::string& name, std::string* problem) {
    // Failures are remembered too: a second note naming the same missing file gets the same
    // problem text without another attempt.
    auto known = taken_.find(name);
    if (known != taken_.end()) {
      *problem = known->second.second;
      return known->second.first;
    }
    std::string path;
    auto media = package_.media().find(name);
    if (media == package_.media().end()) {
      *problem = "not in the deck";
    } else {
      // The file is numbered, not called by the name in the note, so characters of that name never
      // reach a path. Since failed names also enter taken_, numbers are not reused: after
      // "media-0" and a name that is not found, the next file is "media-2".
      path = folder_ + "/media-" + std::to_string(taken_.size());
      if (!const_cast<DeckPackage&>(package_).ExtractMedia(media->second, path, kMaxRecordingBytes,
                                                           problem)) {
        path.clear();
      }
    }
    taken_[name] = {path, *problem};
    return path;
  }

 private:
  // Only a reference, so the package has to outlive this object.
  const DeckPackage& package_;
  std::string folder_;
  // Name in the notes to host path and problem text; the path is empty when the file could not be
  // had.
  std::map<std::string, std::pair<std::string, std::string>> taken_;
};

struct Skipped {
  int cloze = 0;
  int no_word = 0;
  // Unlike the other counts, this one is of notes that are kept, with an empty meaning.
  int no_meaning = 0;
  int no_type = 0;
};

// One note's row; false when the note is skipped (counted in *skipped), or on a fault
// (*error set).
bool NoteRow(const WordListOptions& options, const DeckNote& note, const DeckFieldMapping& map,
             int number, MediaFolder* media, WordListRow* row, Skipped* skipped,
             std::vector<std::string>* warnings, std::string* error) {
  const std::string where = options.input_path + ": note " + std::to_string(number) + ": ";
  // A copy, because taking the sound references out changes the fields.
  std::vector<std::string> fields = note.fields;
  std::vector<std::string> sound_field_names;
  std::vector<std::string> any_names;
  for (size_t f = 0; f < fields.size(); ++f) {
    std::vector<std::string> names;
    // Done for every field, mapped or not, so that no reference is left in the texts and a sound
    // in an unmapped field can still be found.
    TakeSoundReferences(&fields[f], &names);
    if (int(f) == map.field[kDeckSound]) sound_field_names = names;
    any_names.insert(any_names.end(), names.begin(), names.end());
  }
  std::string texts[kDeckSound];
  for (int role = 0; role < kDeckSound; ++role) {
    const int f = map.field[role];
    // A note may hold fewer fields than its type names, so the position is checked against the
    // note itself; a role without a field leaves its text empty.
    if (f >= 0 && f < int(fields.size())) texts[role] = HtmlToText(fields[size_t(f)]);
  }
  // Leaves *error alone, which is how the caller tells a skipped note from a fault.
  if (texts[kDeckWord].empty()) {
    ++skipped->no_word;
    return false;
  }
  if (texts[kDeckMeaning].empty()) ++skipped->no_meaning;
  row->where = "note " + std::to_string(number);
  // The order must be that of the text roles, as the loop below uses one index for the text, its
  // label and its place in the row.
  std::u16string* out[kDeckSound] = {&row->entry.word, &row->entry.alt_word, &row->entry.meaning,
                                     &row->entry.fourth_text};
  for (int role = 0; role < kDeckSound; ++role) {
    if (!TakeText(texts[role], kRoleTexts[role], role == kDeckWord, where, out[role], warnings,
                  error)) {
      return false;
    }
  }
  // The mapped sound field comes first; only when it holds no reference, or no field is mapped, do
  // references from the other fields count. Just the first name is used.
  const std::vector<std::string>& names = sound_field_names.empty() ? any_names : sound_field_names;
  if (!names.empty()) {
    // The name was cut from an HTML field, so it is turned into plain text like the other texts
    // before it is looked up.
    const std::string name = HtmlToText(names[0]);
    std::string problem;
    const std::string path = media->Take(name, &problem);
    if (path.empty()) {
      // A recording that cannot be had costs only a warning; the note still becomes a row.
      warnings->push_back(where + "recording " + name + ": " + problem + "; " +
                          WithoutRecording(options));
    } else if (TakeRecording(options, where, path, name, row, warnings, &problem) ==
               RecordingCheck::kRefused) {
      warnings->push_back(where + "media file " + problem + "; " + WithoutRecording(options));
    }
  }
  CompleteRow(row);
  return true;
}

std::string Joined(const std::vector<std::string>& names) {
  std::string all;
  for (const std::string& name : names)
    all += (all.empty() ? "" : ", ") + name;
  return all;
}

std::string Notes(int n) {
  return std::to_string(n) + (n == 1 ? " note" : " notes");
}

// One warning per reason with its total, so a big deck does not give one for each note; reasons
// that did not occur are left out.
void TellSkipped(const std::string& path, const Skipped& skipped,
                 std::vector<std::string>* warnings) {
  auto notes = Notes;
  if (skipped.cloze > 0) {
    warnings->push_back(path + ": " + notes(skipped.cloze) +
                        " of a cloze type skipped (a cloze note is no word and meaning)");
  }
  if (skipped.no_word > 0) {
    warnings->push_back(path + ": " + notes(skipped.no_word) + " without a word skipped");
  }
  if (skipped.no_type > 0) {
    warnings->push_back(path + ": " + notes(skipped.no_type) + " of an unknown note type skipped");
  }
  if (skipped.no_meaning > 0) {
    warnings->push_back(path + ": " + notes(skipped.no_meaning) +
                        " without a meaning kept with an empty meaning");
  }
}

}  // namespace

// "word=Front,meaning=Back" sets two names. An empty spec sets none and succeeds, leaving the
// choice to MapDeckFields.
bool ParseDeckFieldChoice(const std::string& spec, DeckFieldChoice* choice, std::string* problem) {
  size_t from = 0;
  // from may equal the size, so a trailing comma is noticed: "word=Front," leaves an empty last
  // item, which is refused below.
  while (from <= spec.size() && !spec.empty()) {
    const size_t comma = spec.find(',', from);
    const std::string item = spec.substr(from, comma == std::string::npos ? comma : comma - from);
    const size_t equals = item.find('=');
    int role = -1;
    for (int r = 0; r < kDeckRoles && equals != std::string::npos; ++r) {
      // Compares the whole name, not just its start, so "wor=Front" matches no role.
      if (item.compare(0, equals, kRoleNames[r]) == 0) role = r;
    }
    // An item such as "word=" is refused here, so a name that has been set is never empty; the
    // check for repeats below relies on that.
    if (role < 0 || equals + 1 >= item.size()) {
      *problem =
          "--fields takes ROLE=FIELD pairs separated by commas, ROLE one of word, "
          "alt_word, meaning, fourth_text, sound (not \"" +
          item + "\")";
      return false;
    }
    if (!choice->names[role].empty()) {
      *problem = std::string("--fields names ") + kRoleNames[role] + " twice";
      return false;
    }
    // Only the first equals sign splits the item, so a field name may hold others: "word=a=b"
    // chooses the field "a=b".
    choice->names[role] = item.substr(equals + 1);
    if (comma == std::string::npos) break;
    from = comma + 1;
  }
  return true;
}

// Fills the mapping in three passes: the user's choice, the usual names, then position. It fails
// only when a chosen name is not among the fields.
bool MapDeckFields(const std::vector<std::string>& fields, const DeckFieldChoice& choice,
                   DeckFieldMapping* mapping, std::string* problem) {
  *mapping = DeckFieldMapping();
  bool chosen = false;
  for (int role = 0; role < kDeckRoles; ++role) {
    if (choice.names[role].empty()) continue;
    chosen = true;
    mapping->field[role] = FieldNamed(fields, choice.names[role]);
    if (mapping->field[role] < 0) {
      *problem = "no field \"" + choice.names[role] + "\"";
      return false;
    }
  }
  // Once the user has chosen the word, the choice stands as the full mapping and roles not named
  // stay without a field. Choosing other roles but not the word lets the passes below fill the
  // gaps.
  if (chosen && mapping->field[kDeckWord] >= 0) return true;
  // By the usual names first, then the first fields left, in order, for the word, the
  // meaning and the fourth text.
  for (int role = 0; role < kDeckRoles; ++role) {
    if (mapping->field[role] >= 0) continue;
    // The order of the usual names decides, not that of the fields: with fields "Front" and
    // "Word", "word" is listed before "front", so the word comes from the second field.
    for (const std::string& name : kUsualNames[role]) {
      const int f = FieldNamed(fields, name);
      // A field already given to a role is passed over, and the search goes on with the next usual
      // name.
      if (f >= 0 && !Taken(*mapping, f)) {
        mapping->field[role] = f;
        break;
      }
    }
  }
  // With fields "A", "B" and "C" these become word, meaning and fourth text. The alternative word
  // and the sound are never filled by position, only by choice or by name.
  for (int role : {kDeckWord, kDeckMeaning, kDeckFourthText}) {
    if (mapping->field[role] >= 0) continue;
    for (int f = 0; f < int(fields.size()); ++f) {
      if (!Taken(*mapping, f)) {
        mapping->field[role] = f;
        break;
      }
    }
  }
  return true;
}

std::string DescribeMapping(const std::vector<std::string>& fields, const DeckFieldMapping& map) {
  std::string text;
  for (int role = 0; role < kDeckRoles; ++role) {
    const int f = map.field[role];
    if (f < 0 || f >= int(fields.size())) continue;
    text += (text.empty() ? "" : ", ") + std::string(kRoleTexts[role]) + " " + fields[size_t(f)];
  }
  // Tells the reader what NoteRow does when no sound field is mapped.
  if (map.field[kDeckSound] < 0)
    text += std::string(text.empty() ? "" : ", ") + "sound: the first [sound:] of any field";
  return text;
}

bool ReadDeckWordLists(const WordListOptions& options, const std::string& work_folder,
                       std::vector<DeckWordList>* lists, std::vector<std::string>* notes,
                       std::vector<std::string>* warnings, std::string* error) {
  const std::string& path = options.input_path;
  OpenDeck deck;
  if (!OpenDeckPackage(path, work_folder, &deck, error)) return false;
  DeckFieldChoice choice;
  if (!ParseDeckFieldChoice(options.field_choice, &choice, error)) return false;
  // Cloze types get no entry; their notes are turned away before a mapping is looked up.
  std::map<int64_t, DeckFieldMapping> mappings;
  for (const auto& [id, type] : deck.collection.note_types()) {
    std::string problem;
    if (type.cloze) continue;
    // Checked for all types that are not cloze before any note is read, so a chosen field has to
    // exist in each of them.
    if (!MapDeckFields(type.fields, choice, &mappings[id], &problem)) {
      *error = path + ": note type \"" + type.name + "\": " + problem +
               " (its fields: " + Joined(type.fields) + ")";
      return false;
    }
  }
  int64_t wanted_deck = 0;
  bool deck_found = options.deck.empty();
  for (const auto& [id, name] : deck.collection.decks()) {
    // The name must match exactly, and only notes of that very deck are taken: "Spanish" does not
    // bring in "Spanish::Verbs".
    if (!options.deck.empty() && name == options.deck) {
      wanted_deck = id;
      deck_found = true;
    }
  }
  if (!deck_found) {
    std::string all;
    for (const auto& [id, name] : deck.collection.decks())
      all += (all.empty() ? "" : ", ") + name;
    *error = path + ": no deck \"" + options.deck + "\" (its decks: " + all + ")";
    return false;
  }
  MediaFolder media(deck.package, work_folder);
  std::map<int64_t, size_t> list_of_deck;
  std::map<int64_t, bool> type_used;
  Skipped skipped;
  int number = 0;
  bool ok = true;
  const bool read = deck.collection.ForEachNote(
      [&](DeckNote& note) {
        // Counts all notes of the collection, also those passed over, so the number in a message
        // is the note's place in the whole collection.
        ++number;
        // Comes before the skip counts, so notes of other decks do not show up in the warnings.
        if (!options.deck.empty() && note.deck != wanted_deck) return true;
        auto type = deck.collection.note_types().find(note.type);
        if (type == deck.collection.note_types().end()) {
          ++skipped.no_type;
          return true;
        }
        if (type->second.cloze) {
          ++skipped.cloze;
          return true;
        }
        WordListRow row;
        if (!NoteRow(options, note, mappings[note.type], number, &media, &row, &skipped, warnings,
                     error)) {
          // An empty *error means the note was merely skipped and the reading goes on. This needs
          // *error to be empty when ReadDeckWordLists is called.
          ok = error->empty();
          return ok;
        }
        type_used[note.type] = true;
        auto list = list_of_deck.find(note.deck);
        if (list == list_of_deck.end()) {
          // Takes the size before the push below, which makes it the new list's index. An index
          // stays right when the vector grows, where a pointer to a list would not.
          list = list_of_deck.emplace(note.deck, lists->size()).first;
          auto name = deck.collection.decks().find(note.deck);
          // A deck id that is not in the collection, such as the 0 of a note without cards, gets
          // this name.
          lists->push_back(DeckWordList{
              name != deck.collection.decks().end() ? name->second : std::string("Default"), {}});
        }
        (*lists)[list->second].rows.push_back(std::move(row));
        return true;
      },
      error);
  // ForEachNote also returns true when the callback stops it, so ok carries a fault found in a
  // note.
  if (!read || !ok) return false;
  // Holds only types that gave at least one row, so mappings that were not used are not described.
  for (const auto& [id, used] : type_used) {
    const DeckNoteType& type = deck.collection.note_types().at(id);
    notes->push_back(path + ": note type \"" + type.name +
                     "\": " + DescribeMapping(type.fields, mappings[id]));
  }
  // Told before the check for an empty result, so the warnings can explain why no words were
  // found.
  TellSkipped(path, skipped, warnings);
  if (lists->empty()) {
    *error = path + ": no words";
    return false;
  }
  return true;
}

bool DescribeDeckFields(const std::string& path, const std::string& work_folder, std::string* text,
                        std::string* error) {
  OpenDeck deck;
  if (!OpenDeckPackage(path, work_folder, &deck, error)) return false;
  std::map<int64_t, int> per_deck;
  std::map<int64_t, int> per_type;
  std::map<int64_t, std::vector<std::string>> sample;
  if (!deck.collection.ForEachNote(
          [&](DeckNote& note) {
            ++per_deck[note.deck];
            // The count is still 0 at a type's first note, and that note becomes the sample shown
            // for the type.
            if (per_type[note.type]++ == 0) sample[note.type] = note.fields;
            return true;
          },
          error)) {
    return false;
  }
  *text = path + ": " + deck.package.collection_name() + "\n";
  for (const auto& [id, name] : deck.collection.decks()) {
    if (per_deck[id] > 0) *text += "deck \"" + name + "\": " + Notes(per_deck[id]) + "\n";
  }
  for (const auto& [id, type] : deck.collection.note_types()) {
    *text += "note type \"" + type.name + "\": " + Notes(per_type[id]) +
             (type.cloze ? " (cloze: not taken)" : "") + "\n";
    // A type without notes gets an empty sample, and its fields are then listed without values.
    const std::vector<std::string>& fields = sample[id];
    for (size_t f = 0; f < type.fields.size(); ++f) {
      std::string value = f < fields.size() ? fields[f] : std::string();
      std::vector<std::string> sounds;
      // The references are taken out before the HTML is turned into text, then added again after
      // it, so the sample still shows that a field holds a sound.
      TakeSoundReferences(&value, &sounds);
      value = HtmlToText(value);
      for (const std::string& s : sounds)
        value += (value.empty() ? "" : " ") + ("[sound:" + s + "]");
      *text += "  " + std::to_string(f + 1) + " " + type.fields[f] + ":" +
               (value.empty() ? "" : " " + value) + "\n";
    }
    if (!type.cloze) {
      DeckFieldMapping mapping;
      std::string problem;
      // The result can be ignored: without a choice there is no name that could be missing. The
      // line shows the mapping made when --fields is not given.
      MapDeckFields(type.fields, DeckFieldChoice(), &mapping, &problem);
      *text += "  taken as: " + DescribeMapping(type.fields, mapping) + "\n";
    }
  }
  return true;
}

// Gives a bare file name without a folder; an empty deck name gives "Deck.xwf".
std::string DeckWordFileName(const std::string& deck) {
  return DeckFileName(deck) + ".xwf";
}
