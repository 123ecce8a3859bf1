// A word list from KVTML 2: the word from the identifier of one locale, the meaning from
// another identifier of the same file or, for per-language files aligned by entry id, from
// the entry of the same id in a second file. A translation's comment becomes the fourth
// text, a sound link to a file the program can play the recording.
#include <filesystem>
#include <unordered_map>

#include "html_text.h"
#include "kvtml_reader.h"
#include "word_list.h"

namespace fs = std::filesystem;

namespace {

std::string Lower(std::string text) {
  // The cast matters: std::tolower is undefined for the negative values a plain char can have.
  for (char& c : text)
    c = char(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// "es" also picks "es_ES" and "es-MX" when no identifier is just "es".
const KvtmlIdentifier* FindLocale(const KvtmlLesson& lesson, const std::string& wanted) {
  const std::string want = Lower(wanted);
  // Exact matches are sought through the whole list first, so "es" wins over an "es_ES" that
  // stands before it.
  for (const KvtmlIdentifier& i : lesson.identifiers) {
    if (Lower(i.locale) == want) return &i;
  }
  for (const KvtmlIdentifier& i : lesson.identifiers) {
    const std::string locale = Lower(i.locale);
    // The character after the prefix must be a separator: "es" takes "es-MX" but not "est", whose
    // third character is 't'. Among several regional forms the first in the file is taken.
    if (locale.size() > want.size() && locale.compare(0, want.size(), want) == 0 &&
        (locale[want.size()] == '_' || locale[want.size()] == '-')) {
      return &i;
    }
  }
  return nullptr;
}

std::string Locales(const KvtmlLesson& lesson) {
  std::string list;
  for (const KvtmlIdentifier& i : lesson.identifiers) {
    list += (list.empty() ? "" : ", ") + (i.locale.empty() ? "(none)" : i.locale);
  }
  return list;
}

bool ReadLesson(const std::string& path, KvtmlLesson* lesson, std::string* error) {
  std::string bytes;
  std::string reason;
  // The reason is collected apart from *error so that the path can be put before it; a parse fault
  // then reads as path, line, message.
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
  // A locale that was asked for is final: when it is not found the result is null, with no
  // fallback to another identifier.
  if (!locale.empty()) return FindLocale(lesson, locale);
  for (const KvtmlIdentifier& i : lesson.identifiers) {
    // With a second file word is null and the pointers could never match anyway, so the locale
    // comparison does the work: for the word "en", a second file with "en" and "de" gives "de".
    if (&i != word && Lower(i.locale) != Lower(word_locale)) return &i;
  }
  return nullptr;
}

// What Open settled on, for Next to use. The pointers lead into the reader's own lessons, so those
// must not be changed or parsed again while rows are being read.
struct Sources {
  const KvtmlIdentifier* word = nullptr;
  const KvtmlLesson* meanings = nullptr;  // the lesson itself or the second file
  const KvtmlIdentifier* meaning = nullptr;
  std::string meanings_path;
};

// The lesson is read whole (its texts kept in one block), then given an entry at a time.
class KvtmlListReader : public WordListReader {
 public:
  explicit KvtmlListReader(const WordListOptions& options) : options_(options) {}
  bool Open(std::string* error);
  Step Next(WordListRow* row, std::vector<std::string>* warnings, std::string* error) override;
  bool Rewind(std::string* /*error*/) override {
    // Passes after a rewind run with this flag off, and nothing sets it back. Only the reader's
    // own copy of the options changes; the parsed lessons and the index are kept, so a rewind
    // reads no file.
    options_.check_recordings = false;
    next_ = 0;
    return true;
  }

 private:
  WordListOptions options_;
  KvtmlLesson lesson_;
  KvtmlLesson other_;
  Sources from_;
  // The entries of the second file by id; empty when there is none. Keys and values refer to
  // storage inside other_ and own nothing.
  std::unordered_map<std::string_view, const KvtmlEntry*> meaning_entries_;
  std::string folder_;
  size_t next_ = 0;
};

// Must succeed before Next is called, which follows the pointers in from_ without testing them.
// The word is settled before the meaning because the default meaning is whatever differs from the
// word's locale.
bool KvtmlListReader::Open(std::string* error) {
  const std::string& path = options_.input_path;
  KvtmlLesson& lesson = lesson_;
  KvtmlLesson& other = other_;
  Sources& from = from_;
  if (!ReadLesson(path, &lesson, error)) return false;
  from.word = FindLocale(lesson, options_.word_locale);
  if (from.word == nullptr) {
    *error = path + ": no identifier with the locale \"" + options_.word_locale +
             "\" for the word (the file has: " + Locales(lesson) + "); choose one with --word";
    return false;
  }
  from.meanings = &lesson;
  from.meanings_path = path;
  if (!options_.meanings_path.empty()) {
    if (!ReadLesson(options_.meanings_path, &other, error)) return false;
    from.meanings = &other;
    from.meanings_path = options_.meanings_path;
  }
  from.meaning = PickMeaning(*from.meanings, options_.meaning_locale,
                             from.meanings == &lesson ? from.word : nullptr, from.word->locale);
  // Also reached when no locale was given and the file holds no language but the word's, which is
  // usual for per-language files; hence the hint about --meanings.
  if (from.meaning == nullptr) {
    *error =
        from.meanings_path + ": no identifier " +
        (options_.meaning_locale.empty() ? "besides \"" + from.word->locale + "\""
                                         : "with the locale \"" + options_.meaning_locale + "\"") +
        " for the meaning (the file has: " + Locales(*from.meanings) + ")" +
        (options_.meanings_path.empty() ? "; give the meanings' file with --meanings" : "");
    return false;
  }
  if (from.meanings != &lesson) {
    meaning_entries_.reserve(other.entries.size());
    for (const KvtmlEntry& e : other.entries)
      meaning_entries_.emplace(other.Text(e.id), &e);
  }
  // Relative sound links are resolved against the folder of the word's file, even when the
  // meanings come from another one. For a bare "list.kvtml" this is empty, and links stay relative
  // to the working directory.
  folder_ = fs::path(path).parent_path().string();
  return true;
}

WordListReader::Step KvtmlListReader::Next(WordListRow* row, std::vector<std::string>* warnings,
                                           std::string* error) {
  const std::string& path = options_.input_path;
  const KvtmlLesson& lesson = lesson_;
  const Sources& from = from_;
  // Runs on past entries without a word until one gives a row. next_ moves on before anything can
  // return, so an entry is never visited twice in a pass.
  while (next_ < lesson.entries.size()) {
    const KvtmlEntry& entry = lesson.entries[next_++];
    const std::string id(lesson.Text(entry.id));
    const std::string where = path + ": entry " + id + ": ";
    const KvtmlTranslation* word = lesson.For(entry, from.word->id);
    // Tested after tidying because the parser trims only ASCII space: a word that is a lone
    // no-break space has a size but counts as missing.
    if (word == nullptr || TidyText(std::string(lesson.Text(word->text))).empty()) {
      warnings->push_back(where + "no word (" + from.word->locale + "); skipped");
      continue;
    }
    const KvtmlEntry* meaning_entry = &entry;
    std::string meaning_where = where;
    // In a single file the meaning sits in the same entry; with two files it is looked up by id,
    // and warnings about it then name the second file.
    if (from.meanings != &lesson) {
      auto found = meaning_entries_.find(id);
      meaning_entry = found == meaning_entries_.end() ? nullptr : found->second;
      meaning_where = from.meanings_path + ": entry " + id + ": ";
    }
    // Null both when the second file lacks the entry and when the entry lacks this translation;
    // either way the row is kept, and only the warning differs.
    const KvtmlTranslation* meaning =
        meaning_entry != nullptr ? from.meanings->For(*meaning_entry, from.meaning->id) : nullptr;
    if (meaning_entry == nullptr) {
      warnings->push_back(where + "no entry with this id in " + from.meanings_path +
                          "; kept with an empty meaning");
    } else if (meaning == nullptr || meaning->text.size == 0) {
      warnings->push_back(meaning_where + "no meaning (" + from.meaning->locale +
                          "); kept with an empty meaning");
    }

    *row = WordListRow();
    row->where = "entry " + id;
    // The word's own comment, else the meaning's.
    const bool own_comment = word->comment.size != 0 || meaning == nullptr;
    // With no meaning at all the word's comment is used even if empty, which keeps
    // meaning->comment from being read through a null pointer. Warnings about the comment name the
    // file it came from.
    const std::string comment(own_comment ? lesson.Text(word->comment)
                                          : from.meanings->Text(meaning->comment));
    const std::string& comment_where = own_comment ? where : meaning_where;
    const std::string meaning_text(meaning ? from.meanings->Text(meaning->text) : "");
    // The first text that is refused ends the call with kFault, and the ones after it are not
    // tried.
    if (!TakeText(std::string(lesson.Text(word->text)), "word", true, where, &row->entry.word,
                  warnings, error) ||
        !TakeText(meaning_text, "meaning", false, meaning_where, &row->entry.meaning, warnings,
                  error) ||
        !TakeText(comment, "comment", false, comment_where, &row->entry.fourth_text, warnings,
                  error)) {
      return Step::kFault;
    }
    // Only the word's translation is asked for a sound; one given with the meaning is not used.
    const std::string link(lesson.Text(word->sound));
    std::string sound_path;
    if (!link.empty()) {
      std::string problem;
      // A link that cannot be used costs the row its recording, not its place in the list: both
      // failures below warn and go on.
      if (!KvtmlSoundPath(link, folder_, &sound_path)) {
        warnings->push_back(where + "sound link " + link + " is not a local file; " +
                            WithoutRecording(options_));
      } else if (TakeRecording(options_, where, sound_path, link, row, warnings, &problem) ==
                 RecordingCheck::kRefused) {
        warnings->push_back(where + "sound link " + problem + "; " + WithoutRecording(options_));
      }
    }
    CompleteRow(row);
    return Step::kRow;
  }
  // Further calls end here too until Rewind sets next_ back.
  return Step::kEnd;
}

}  // namespace

std::unique_ptr<WordListReader> OpenKvtmlWordList(const WordListOptions& options,
                                                  std::vector<std::string>* /*warnings*/,
                                                  std::string* error) {
  // The reader copies the options, so the caller's need not outlive this call. Warnings come
  // later, entry by entry, from Next.
  auto reader = std::make_unique<KvtmlListReader>(options);
  if (!reader->Open(error)) return nullptr;
  return reader;
}
