// A word list from KVTML 2: the word from the identifier of one locale, the meaning from
// another identifier of the same file or, for per-language files aligned by entry id, from
// the entry of the same id in a second file. A translation's comment becomes the fourth
// text, a sound link to a file the program can play the recording.
#include <filesystem>
#include <unordered_map>

#include "kvtml_reader.h"
#include "word_list.h"

namespace fs = std::filesystem;

namespace {

// Changes single bytes, enough for locale codes. The cast is needed because tolower is undefined
// for negative values.
std::string Lower(std::string text) {
  for (char& c : text)
    c = char(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// "es" also picks "es_ES" and "es-MX" when no identifier is just "es".
const KvtmlIdentifier* FindLocale(const KvtmlLesson& lesson, const std::string& wanted) {
  const std::string want = Lower(wanted);
  // The exact matches are tried over the whole list first, so "es" beats an "es_ES" that stands
  // before it.
  for (const KvtmlIdentifier& i : lesson.identifiers) {
    if (Lower(i.locale) == want) return &i;
  }
  for (const KvtmlIdentifier& i : lesson.identifiers) {
    const std::string locale = Lower(i.locale);
    // The character after the prefix must be a separator, so "es" does not pick "est". The size
    // test comes first and keeps locale[want.size()] within the string.
    if (locale.size() > want.size() && locale.compare(0, want.size(), want) == 0 &&
        (locale[want.size()] == '_' || locale[want.size()] == '-')) {
      return &i;
    }
  }
  return nullptr;
}

// Lists what a file offers, for the messages about a locale that was not found.
std::string Locales(const KvtmlLesson& lesson) {
  std::string list;
  for (const KvtmlIdentifier& i : lesson.identifiers) {
    list += (list.empty() ? "" : ", ") + (i.locale.empty() ? "(none)" : i.locale);
  }
  return list;
}

// Puts the path into every message, so callers pass *error on as it is.
bool ReadLesson(const std::string& path, KvtmlLesson* lesson, std::string* error) {
  std::string bytes;
  std::string reason;
  if (!ReadHostBytes(path, &bytes, &reason)) {
    *error = path + ": cannot read: " + reason;
    return false;
  }
  if (!ParseKvtml(bytes, lesson, &reason)) {
    *error = path + ": " + reason;
    return false;
  }
  return true;
}

// The meaning's identifier: the locale asked for, else the first identifier that is not
// the word's.
const KvtmlIdentifier* PickMeaning(const KvtmlLesson& lesson, const std::string& locale,
                                   const KvtmlIdentifier* word, const std::string& word_locale) {
  // A locale given by the user is taken as asked, even if it is the word's own.
  if (!locale.empty()) return FindLocale(lesson, locale);
  for (const KvtmlIdentifier& i : lesson.identifiers) {
    // The pointer test works only within one file; for a second file `word` is null and the locale
    // alone tells them apart. With the word in "en", a second file with "en" and "de" gives "de".
    if (&i != word && Lower(i.locale) != Lower(word_locale)) return &i;
  }
  return nullptr;
}

// Where word and meaning come from. The pointers lead into the lessons held by ReadKvtmlWordList,
// which must outlive them and not change their identifiers.
struct Sources {
  const KvtmlIdentifier* word = nullptr;
  const KvtmlLesson* meanings = nullptr;  // the lesson itself or the second file
  const KvtmlIdentifier* meaning = nullptr;
  std::string meanings_path;
};

}  // namespace

// Picks the two identifiers first, since without either there is nothing to read, then makes a row
// of each entry that has a word. Gaps in single entries (no word, no meaning, an unusable sound)
// are warnings; a text that TakeText rejects ends the read.
bool ReadKvtmlWordList(const WordListOptions& options, std::vector<WordListRow>* rows,
                       std::vector<std::string>* warnings, std::string* error) {
  const std::string& path = options.input_path;
  KvtmlLesson lesson;
  if (!ReadLesson(path, &lesson, error)) return false;
  Sources from;
  from.word = FindLocale(lesson, options.word_locale);
  if (from.word == nullptr) {
    *error = path + ": no identifier with the locale \"" + options.word_locale +
             "\" for the word (the file has: " + Locales(lesson) + "); choose one with --word";
    return false;
  }
  // Declared out here and not in the block that fills it, because `from` and the map below point
  // into it until the end.
  KvtmlLesson other;
  from.meanings = &lesson;
  from.meanings_path = path;
  if (!options.meanings_path.empty()) {
    if (!ReadLesson(options.meanings_path, &other, error)) return false;
    from.meanings = &other;
    from.meanings_path = options.meanings_path;
  }
  from.meaning = PickMeaning(*from.meanings, options.meaning_locale,
                             from.meanings == &lesson ? from.word : nullptr, from.word->locale);
  if (from.meaning == nullptr) {
    *error =
        from.meanings_path + ": no identifier " +
        (options.meaning_locale.empty() ? "besides \"" + from.word->locale + "\""
                                        : "with the locale \"" + options.meaning_locale + "\"") +
        " for the meaning (the file has: " + Locales(*from.meanings) + ")" +
        (options.meanings_path.empty() ? "; give the meanings' file with --meanings" : "");
    return false;
  }
  // Entries of the second file by id, needed only when there is one. If an id occurs twice,
  // emplace keeps the first entry.
  std::unordered_map<std::string_view, const KvtmlEntry*> meaning_entries;
  if (from.meanings != &lesson) {
    meaning_entries.reserve(other.entries.size());
    for (const KvtmlEntry& e : other.entries)
      meaning_entries.emplace(other.Text(e.id), &e);
  }

  const std::string folder = fs::path(path).parent_path().string();
  // An upper bound, since entries without a word are skipped.
  rows->reserve(lesson.entries.size());
  for (const KvtmlEntry& entry : lesson.entries) {
    const std::string id(lesson.Text(entry.id));
    const std::string where = path + ": entry " + id + ": ";
    const KvtmlTranslation* word = lesson.For(entry, from.word->id);
    if (word == nullptr || word->text.size == 0) {
      warnings->push_back(where + "no word (" + from.word->locale + "); skipped");
      continue;
    }
    // With one file the meaning is in the same entry; with two it is looked up by id, and messages
    // about it name the second file.
    const KvtmlEntry* meaning_entry = &entry;
    std::string meaning_where = where;
    if (from.meanings != &lesson) {
      auto found = meaning_entries.find(id);
      meaning_entry = found == meaning_entries.end() ? nullptr : found->second;
      meaning_where = from.meanings_path + ": entry " + id + ": ";
    }
    // The identifier's id is valid only in its own file, so the lookup uses the lesson the meaning
    // was picked from. Null here means no entry or no translation in it; both keep the row with an
    // empty meaning.
    const KvtmlTranslation* meaning =
        meaning_entry != nullptr ? from.meanings->For(*meaning_entry, from.meaning->id) : nullptr;
    if (meaning_entry == nullptr) {
      warnings->push_back(where + "no entry with this id in " + from.meanings_path +
                          "; kept with an empty meaning");
    } else if (meaning == nullptr || meaning->text.size == 0) {
      warnings->push_back(meaning_where + "no meaning (" + from.meaning->locale +
                          "); kept with an empty meaning");
    }

    WordListRow row;
    row.where = "entry " + id;
    // The word's own comment, else the meaning's.
    const bool own_comment = word->comment.size != 0 || meaning == nullptr;
    const std::string comment(own_comment ? lesson.Text(word->comment)
                                          : from.meanings->Text(meaning->comment));
    const std::string& comment_where = own_comment ? where : meaning_where;
    const std::string meaning_text(meaning ? from.meanings->Text(meaning->text) : "");
    // Each text passes the place it came from, so a message about a meaning from the second file
    // points there.
    if (!TakeText(std::string(lesson.Text(word->text)), "word", true, where, &row.entry.word,
                  warnings, error) ||
        !TakeText(meaning_text, "meaning", false, meaning_where, &row.entry.meaning, warnings,
                  error) ||
        !TakeText(comment, "comment", false, comment_where, &row.entry.fourth_text, warnings,
                  error)) {
      return false;
    }
    const std::string link(lesson.Text(word->sound));
    std::string sound_path;
    if (!link.empty()) {
      std::string problem;
      // A link that leads to no local file, or to a recording that is refused, costs the word only
      // its sound: the row is kept and a warning says why. In the CSV list a refused recording
      // ends the read.
      if (!KvtmlSoundPath(link, folder, &sound_path)) {
        warnings->push_back(where + "sound link " + link + " is not a local file; " +
                            WithoutRecording(options));
      } else if (TakeRecording(options, where, sound_path, link, &row, warnings, &problem) ==
                 RecordingCheck::kRefused) {
        warnings->push_back(where + "sound link " + problem + "; " + WithoutRecording(options));
      }
    }
    // Comes last, when the texts and any recording are in the row.
    CompleteRow(&row);
    rows->push_back(std::move(row));
  }
  return true;
}
