// A word list from an Anki plain-text export: the note's first field is the word, the
// second the meaning, the third (when there is one) the fourth text. "[sound:NAME]" in any
// field names the word's recording, looked up in the media folder.
#include <filesystem>

#include "anki_reader.h"
#include "html_text.h"
#include "list_text.h"
#include "word_list.h"

namespace fs = std::filesystem;

namespace {

// Indexed in step with texts and out in ReadAnkiWordList: position 0 is the word, 1 the meaning, 2
// the fourth text. A change of order has to be made in all three.
constexpr const char* kFields[] = {"word", "meaning", "fourth text"};

// Anki's media files lie flat in one folder; a name that leaves it is not one of them.
bool IsMediaName(const std::string& name) {
  return !name.empty() && name != "." && name != ".." &&
         name.find_first_of("/\\") == std::string::npos && name.find('\0') == std::string::npos;
}

}  // namespace

// Goes note by note: sound references come out of the fields first, then the fields become plain
// text, then the row is filled. A note without a word or with an unusable recording costs a
// warning, while a false from TakeText ends the whole list. Rows added before such a failure stay
// in *rows, so the caller has to go by the return value.
bool ReadAnkiWordList(const WordListOptions& options, std::vector<WordListRow>* rows,
                      std::vector<std::string>* warnings, std::string* error) {
  const std::string& path = options.input_path;
  std::string reason;
  AnkiExport deck;
  // The parser's warnings know the line but not the file, so they are kept apart until the path
  // can be put in front of them.
  std::vector<std::string> header_warnings;
  {
    // The inner block ends the life of the file's bytes and decoded text before the rows are
    // built; from there on the deck holds what is needed.
    std::string bytes;
    std::string text;
    if (!ReadHostBytes(path, &bytes, &reason)) {
      *error = path + ": cannot read: " + reason;
      return false;
    }
    if (!DecodeListText(bytes, &text, &reason)) {
      *error = path + ": " + reason;
      return false;
    }
    // Assigning a new string, rather than calling clear(), is meant to give the memory back before
    // the parser makes its own copy of the text.
    bytes = std::string();
    if (!ParseAnkiExport(text, &deck, &header_warnings, &reason)) {
      *error = path + ": " + reason;
      return false;
    }
  }
  for (const std::string& w : header_warnings)
    warnings->push_back(path + ": " + w);
  // For a bare file name such as "deck.txt" parent_path() is empty; joining the recording's name
  // to it then gives a path in the current folder, which the warning below shows as ".".
  const std::string media =
      options.media_folder.empty() ? fs::path(path).parent_path().string() : options.media_folder;
  rows->reserve(deck.notes.size());
  for (AnkiNote& note : deck.notes) {
    const std::string where = path + ": line " + std::to_string(note.line) + ": ";
    std::string texts[3];
    std::vector<std::string> sounds;
    // Runs over every field, not just the first three, since a recording may be named in a later
    // one.
    for (size_t f = 0; f < note.fields.size(); ++f) {
      std::string& field = note.fields[f];
      // Must come before the text is taken, or the reference would end up in the word. A field
      // that holds nothing but a reference becomes empty, and as the first field it gets the note
      // skipped.
      TakeSoundReferences(&field, &sounds);
      if (f < 3) texts[f] = deck.html ? HtmlToText(field) : TidyText(field);
    }
    if (texts[0].empty()) {
      warnings->push_back(where + "no word; skipped");
      continue;
    }
    if (texts[1].empty()) warnings->push_back(where + "no meaning; kept with an empty meaning");
    WordListRow row;
    row.where = "line " + std::to_string(note.line);
    std::u16string* out[] = {&row.entry.word, &row.entry.meaning, &row.entry.fourth_text};
    for (int t = 0; t < 3; ++t) {
      if (!TakeText(texts[t], kFields[t], t == 0, where, out[t], warnings, error)) return false;
    }
    if (!sounds.empty()) {
      std::string name = deck.html ? HtmlToText(sounds[0]) : sounds[0];
      if (sounds.size() > 1) {
        warnings->push_back(where + std::to_string(sounds.size()) +
                            " [sound:...] references; the first, " + name + ", is taken");
      }
      // Checked on the converted name, the same string that is joined to the media folder below.
      if (!IsMediaName(name)) {
        warnings->push_back(where + "\"" + name + "\" is not a media file name; " +
                            WithoutRecording(options));
      } else if (TakeRecording(options, where, (fs::path(media) / name).string(), name, &row,
                               warnings, &reason) == RecordingCheck::kRefused) {
        warnings->push_back(where + "media file " + reason + " (in " +
                            (media.empty() ? std::string(".") : media) + "); " +
                            WithoutRecording(options));
      }
    }
    CompleteRow(&row);
    rows->push_back(std::move(row));
  }
  return true;
}
