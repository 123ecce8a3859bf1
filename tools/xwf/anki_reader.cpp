/*
 * Turns the text of an Anki export into notes. ParseAnkiExport first takes the leading lines that
 * start with '#', passing each to ReadAnkiHeaderLine, which gathers their settings in one
 * AnkiHeader. Only then is the separator settled, so the rest goes to ParseDelimited after that,
 * and TakeNote strips each record of the columns that are not the note's own. LooksLikeHtml and
 * TakeSoundReferences work on a single field and are left to the caller.
 */
#include "anki_reader.h"

#include <algorithm>
#include <cctype>
#include <set>

#include "csv_reader.h"

namespace {

std::string Lower(std::string text) {
  for (char& c : text)
    c = char(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// Takes the name in any case or the character itself: "Tab" and a lone tab both give '\t'.
// *separator keeps its value when nothing matches.
bool SeparatorNamed(const std::string& value, char* separator) {
  struct Name {
    const char* name;
    char separator;
  };
  static constexpr Name kNames[] = {{"tab", '\t'},  {"comma", ','}, {"semicolon", ';'},
                                    {"space", ' '}, {"pipe", '|'},  {"colon", ':'}};
  for (const Name& n : kNames) {
    if (Lower(value) == n.name || (value.size() == 1 && value[0] == n.separator)) {
      *separator = n.separator;
      return true;
    }
  }
  return false;
}

// The limit of four digits keeps std::stoi within int, and the digit test refuses signs and
// spaces: "12" gives 12, while "0", "+3" and "12345" are refused.
bool ColumnNumber(const std::string& value, int* column) {
  if (value.empty() || value.size() > 4) return false;
  for (char c : value) {
    if (c < '0' || c > '9') return false;
  }
  *column = std::stoi(value);
  return *column >= 1;
}

}  // namespace

// The line must start with '#': the key is cut from position 1, which would throw on an empty
// string.
bool ReadAnkiHeaderLine(const std::string& line, int number, AnkiHeader* header,
                        std::vector<std::string>* warnings, std::string* error) {
  header->any_line = true;
  const std::string where = "line " + std::to_string(number) + ": ";
  const size_t colon = line.find(':');
  // For "#tags column:3" the colon is at 12, so 11 characters from position 1 give "tags column".
  // Without a colon the key is the rest of the line and the value is empty.
  const std::string key = Lower(line.substr(1, colon == std::string::npos ? colon : colon - 1));
  const std::string value = colon == std::string::npos ? "" : line.substr(colon + 1);
  if (key == "separator") {
    if (!SeparatorNamed(value, &header->separator)) {
      *error = where + "unknown separator \"" + value +
               "\" (known: tab, comma, semicolon, space, pipe, colon)";
      return false;
    }
  } else if (key == "html") {
    if (Lower(value) != "true" && Lower(value) != "false") {
      *error = where + "#html must be true or false, not \"" + value + "\"";
      return false;
    }
    header->html = Lower(value) == "true";
    header->html_given = true;
  } else if (key == "tags column" || key == "deck column" || key == "notetype column" ||
             key == "guid column") {
    int column = 0;
    if (!ColumnNumber(value, &column)) {
      *error = where + "#" + key + " must be a column number from 1, not \"" + value + "\"";
      return false;
    }
    header->other_columns.insert(column);
  } else if (key != "columns" && key != "tags" && key != "deck" && key != "notetype" &&
             key != "if matches") {
    warnings->push_back(where + "header line \"" + line + "\" is not known; ignored");
  }
  return true;
}

// Moves the texts out of the record, so its fields are not to be read afterwards.
void TakeNote(const AnkiHeader& header, CsvRecord* record, AnkiNote* note) {
  note->line = record->line;
  note->fields.clear();
  for (size_t f = 0; f < record->fields.size(); ++f) {
    // Header columns count from 1, f from 0. With "#tags column:3" the field at f = 2 is dropped
    // and the one at f = 3 becomes the note's third.
    if (header.other_columns.count(int(f + 1)) == 0) {
      note->fields.push_back(std::move(record->fields[f]));
    }
  }
}

bool LooksLikeHtml(const std::string& field) {
  for (size_t at = field.find_first_of("<&"); at != std::string::npos;
       at = field.find_first_of("<&", at + 1)) {
    const size_t end = field.find(field[at] == '<' ? '>' : ';', at + 1);
    // No closing character, or nothing before it ("<>", "&;"): go on from the next '<' or '&'.
    if (end == std::string::npos || end == at + 1) continue;
    const unsigned char next = static_cast<unsigned char>(field[at + 1]);
    if (field[at] == '<' && (std::isalpha(next) || next == '/' || next == '!')) return true;
    // An entity has at most nine characters between '&' and ';', so a far-off semicolon in plain
    // prose does not count.
    if (field[at] == '&' && end - at <= 10 && (std::isalpha(next) || next == '#')) {
      bool name = true;
      // Starts at the second character because the first, a letter or the '#' of "&#39;", is
      // checked above.
      for (size_t k = at + 2; k < end; ++k)
        name = name && std::isalnum(static_cast<unsigned char>(field[k]));
      if (name) return true;
    }
  }
  return false;
}

bool ParseAnkiExport(const std::string& text, AnkiExport* deck, std::vector<std::string>* warnings,
                     std::string* error) {
  *deck = {};
  AnkiHeader header;
  // A UTF-8 byte-order mark would hide the '#' of the first header line.
  size_t at = text.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
  int line = 1;
  while (at < text.size() && text[at] == '#') {
    size_t end = text.find_first_of("\r\n", at);
    if (end == std::string::npos) end = text.size();
    if (!ReadAnkiHeaderLine(text.substr(at, end - at), line, &header, warnings, error))
      return false;
    at = end;
    // "\r\n", "\r" and "\n" each end one line, so the line count stays right for all three.
    if (at < text.size() && text[at] == '\r') ++at;
    if (at < text.size() && text[at] == '\n') ++at;
    ++line;
  }
  DelimitedFormat format;
  format.separator = header.separator;
  format.strict_quotes = false;  // HTML attributes hold quotes in unquoted fields
  format.first_line = line;
  std::vector<CsvRecord> records;
  if (!ParseDelimited(text.substr(at), format, &records, error)) return false;
  deck->html = header.html;
  deck->notes.reserve(records.size());
  for (CsvRecord& record : records) {
    AnkiNote note;
    TakeNote(header, &record, &note);
    deck->notes.push_back(std::move(note));
  }
  return true;
}

void TakeSoundReferences(std::string* field, std::vector<std::string>* names) {
  static constexpr char kOpen[] = "[sound:";
  size_t from = 0;
  for (;;) {
    const size_t start = field->find(kOpen, from);
    if (start == std::string::npos) return;
    // sizeof counts the terminating zero, hence the 1 taken off.
    const size_t name_start = start + sizeof kOpen - 1;
    const size_t end = field->find(']', name_start);
    // A reference that is never closed stays in the field as text.
    if (end == std::string::npos) return;
    names->push_back(field->substr(name_start, end - name_start));
    field->erase(start, end + 1 - start);
    // After the erase, the text that followed the reference begins at start: "a[sound:x.mp3]b"
    // becomes "ab" and the search goes on at 'b'.
    from = start;
  }
}
