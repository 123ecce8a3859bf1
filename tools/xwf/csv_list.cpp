// Our own word list: CSV with a header row naming its columns, one word a row, in UTF-8 or
// UTF-16 with a byte-order mark. The header names word and meaning, and any of alt_word,
// fourth_text and sound, in any order and case; the header row's separator (a comma, a
// semicolon or a tab, as spreadsheet programs save it) is the list's. `sound` is a
// recording's path relative to the CSV file (or to --media), or empty.
#include <filesystem>

#include "csv_reader.h"
#include "html_text.h"
#include "list_text.h"
#include "word_list.h"

namespace fs = std::filesystem;

namespace {

// The values index kColumns and, up to kFourthText, the texts array in CsvListReader::Next, so the
// three must keep one order. kSound comes after the text columns because it has no place in that
// array.
enum Column { kWord, kAltWord, kMeaning, kFourthText, kSound, kColumnCount };
constexpr const char* kColumns[] = {"word", "alt_word", "meaning", "fourth_text", "sound"};
constexpr char kSeparators[] = {',', ';', '\t'};
constexpr size_t kShownLineBytes = 80;
constexpr int kUnknownColumn = -1;

// The header row: which field of a row each column is.
struct CsvHeader {
  char separator = ',';
  std::vector<int> columns;  // per field: its Column, or kUnknownColumn
  std::vector<std::string> unknown;
  std::string twice;  // a column named twice
};

std::string Lower(std::string text) {
  for (char& c : text)
    c = char(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// Tries one separator. False when the line is not a single record or lacks word or meaning;
// *header may then hold leftovers of the attempt and is not to be used.
bool ReadHeader(const std::string& line, char separator, CsvHeader* header) {
  DelimitedFormat format;
  format.separator = separator;
  std::vector<CsvRecord> records;
  std::string ignored;
  if (!ParseDelimited(line, format, &records, &ignored) || records.size() != 1) return false;
  *header = {};
  header->separator = separator;
  bool named[kColumnCount] = {};
  for (const std::string& field : records[0].fields) {
    const std::string name = Lower(TidyText(field));
    int column = kUnknownColumn;
    for (int c = 0; c < kColumnCount; ++c) {
      if (name == kColumns[c]) column = c;
    }
    // Only the first repeated name is kept, which is enough for the message that refuses the list.
    if (column != kUnknownColumn && named[column] && header->twice.empty()) header->twice = name;
    if (column != kUnknownColumn) named[column] = true;
    // A column with a blank name, as a separator at the line's end leaves, is ignored without
    // being reported.
    if (column == kUnknownColumn && !name.empty()) header->unknown.push_back(TidyText(field));
    // One entry for every field, known or not, so that positions match those of later rows and the
    // size is the field count a row must have.
    header->columns.push_back(column);
  }
  return named[kWord] && named[kMeaning];
}

// The first separator that yields both word and meaning wins. "word;meaning" read with commas is
// one unknown name, so the semicolon is tried next and fits.
bool FindHeader(const std::string& line, CsvHeader* header) {
  for (char candidate : kSeparators) {
    if (ReadHeader(line, candidate, header)) return true;
  }
  return false;
}

// A line as a message quotes it: at most kShownLineBytes, cut between characters.
std::string Shown(const std::string& line) {
  if (line.size() <= kShownLineBytes) return "\"" + line + "\"";
  size_t cut = kShownLineBytes;
  // Bytes of the form 10xxxxxx continue a UTF-8 character. If a two-byte character lies at 79 and
  // 80, the cut moves back from 80 to 79 and the whole character is left out.
  while (cut > 0 && (uint8_t(line[cut]) & 0xC0) == 0x80)
    --cut;
  return "\"" + line.substr(0, cut) + "...\"";
}

std::string SeparatorName(char separator) {
  return separator == ';' ? "semicolons" : separator == '\t' ? "tabs" : "commas";
}

// Reads the list row by row. Open must succeed before Next is called: it settles the separator and
// the column order and leaves reader_ just past the header row. reader_ points at source_ in the
// same object, so a copied or moved reader would still read from the old one.
class CsvListReader : public WordListReader {
 public:
  explicit CsvListReader(const WordListOptions& options) : options_(options), reader_(&source_) {}
  bool Open(std::vector<std::string>* warnings, std::string* error);
  Step Next(WordListRow* row, std::vector<std::string>* warnings, std::string* error) override;
  bool Rewind(std::string* error) override;

 private:
  // A copy of its own, since Rewind changes it.
  WordListOptions options_;
  ListTextSource source_;
  DelimitedReader reader_;
  CsvHeader header_;
  fs::path folder_;
  // Whether any record followed the header row since the last Open, skipped ones included.
  bool any_row_ = false;
  CsvRecord record_;
  std::string where_;
};

// The separator is not known until the header is found, so the first line that is not empty is
// peeked at as raw text, then read again as a record once the format is set.
bool CsvListReader::Open(std::vector<std::string>* warnings, std::string* error) {
  const std::string& path = options_.input_path;
  std::string reason;
  if (!source_.Open(path, &reason)) {
    *error = path + ": cannot read: " + reason;
    return false;
  }
  std::string first;
  int line = 1;
  for (;;) {
    const DelimitedReader::Step step = reader_.PeekLine(&first, &line, &reason);
    if (step == DelimitedReader::Step::kFault) {
      *error = path + ": " + reason;
      return false;
    }
    if (step == DelimitedReader::Step::kEnd) {
      *error = path + ": no words (the file is empty)";
      return false;
    }
    if (!first.empty()) break;
    // Peeking leaves the line in place, so an empty one has to be taken before the next can be
    // seen.
    reader_.TakeLine();
  }
  if (!FindHeader(first, &header_)) {
    *error = path + ": line " + std::to_string(line) +
             ": the first line must be the header row, naming the columns word and meaning "
             "and any of alt_word, fourth_text and sound (separated by commas, semicolons or "
             "tabs), not " +
             Shown(first);
    return false;
  }
  // Two fields of the same name would both be written to one text of the row.
  if (!header_.twice.empty()) {
    *error = path + ": line " + std::to_string(line) + ": the header row names the column " +
             header_.twice + " twice";
    return false;
  }
  if (!header_.unknown.empty()) {
    std::string names;
    for (const std::string& name : header_.unknown)
      names += (names.empty() ? "\"" : ", \"") + name + "\"";
    warnings->push_back(path + ": line " + std::to_string(line) + ": " +
                        (header_.unknown.size() == 1 ? "the column " : "the columns ") + names +
                        (header_.unknown.size() == 1 ? " is" : " are") +
                        " not one of word, alt_word, meaning, fourth_text, sound; ignored");
  }
  DelimitedFormat format;
  format.separator = header_.separator;
  reader_.SetFormat(format);
  // Takes the header line that was only peeked at; without this it would come out of Next as the
  // first word.
  if (reader_.Next(&record_, &reason) == DelimitedReader::Step::kFault) {  // the header row
    *error = path + ": " + reason;
    return false;
  }
  // For a list given as a bare file name parent_path is empty, and recordings are then looked up
  // from the current directory.
  folder_ = options_.media_folder.empty() ? fs::path(path).parent_path()
                                          : fs::path(options_.media_folder);
  return true;
}

// Loops until a row has a word. Empty rows and rows without a word only add a warning, while a
// fault ends the reading.
WordListReader::Step CsvListReader::Next(WordListRow* row, std::vector<std::string>* warnings,
                                         std::string* error) {
  const std::string& path = options_.input_path;
  for (;;) {
    std::string reason;
    const DelimitedReader::Step step = reader_.Next(&record_, &reason);
    if (step == DelimitedReader::Step::kFault) {
      *error = path + ": " + reason;
      return Step::kFault;
    }
    if (step == DelimitedReader::Step::kEnd) {
      // A list with nothing after its header is a fault; one whose rows were all skipped ends
      // normally, and the caller sees that no row came.
      if (any_row_) return Step::kEnd;
      *error = path + ": no words (a header row alone)";
      return Step::kFault;
    }
    any_row_ = true;
    const std::string line = std::to_string(record_.line);
    where_.assign(path).append(": line ").append(line).append(": ");
    const std::string& where = where_;
    bool empty = true;
    for (const std::string& field : record_.fields)
      empty = empty && IsBlankText(field);
    // Tested before the field count, so a blank row is skipped whatever its width.
    if (empty) {  // a spreadsheet's empty row: ";;;;"
      warnings->push_back(where + "an empty row; skipped");
      continue;
    }
    const size_t fields = record_.fields.size();
    const size_t expected = header_.columns.size();
    // The count must match exactly, because an unquoted separator inside a text would shift the
    // later columns: under word,meaning,sound the row "casa,house, home,a.wav" has four fields and
    // is refused.
    if (fields != expected) {
      *error =
          where + std::to_string(fields) + (fields == 1 ? " field" : " fields") + ", expected " +
          std::to_string(expected) +
          (header_.separator == ',' ? "" : " separated by " + SeparatorName(header_.separator));
      return Step::kFault;
    }
    row->where.assign("line ").append(line);
    // The caller passes the same row again and again, and a column the header lacks is not written
    // below, so the previous row's values would stay. Word and meaning need no clearing here, as a
    // header without them is refused.
    row->entry.alt_word.clear();
    row->entry.fourth_text.clear();
    row->recording_path.clear();
    row->recording_size = 0;
    std::u16string* texts[] = {&row->entry.word, &row->entry.alt_word, &row->entry.meaning,
                               &row->entry.fourth_text};
    std::string sound;
    for (size_t f = 0; f < fields; ++f) {
      const int column = header_.columns[f];
      // Has to come before the texts lookup, which has no element for kSound.
      if (column == kSound) {
        sound = TidyText(record_.fields[f]);
      } else if (column != kUnknownColumn &&
                 !TakeText(record_.fields[f], kColumns[column], column == kWord, where,
                           texts[column], warnings, error)) {
        return Step::kFault;
      }
    }
    // Comes before the recording is looked at, so a skipped row's sound file cannot stop the list.
    if (row->entry.word.empty()) {
      warnings->push_back(where + "no word; skipped");
      continue;
    }
    // Only kRefused ends the reading; after any other result the row is still delivered.
    if (!sound.empty() && TakeRecording(options_, where, (folder_ / sound).string(), sound, row,
                                        warnings, &reason) == RecordingCheck::kRefused) {
      *error = where + "sound file " + reason;
      return Step::kFault;
    }
    CompleteRow(row);
    return Step::kRow;
  }
}

// Starts over by opening the list again and finding its header anew. Recording checks stay off
// from here on, and the header's warnings go to a local list that is dropped, so they are not told
// twice.
bool CsvListReader::Rewind(std::string* error) {
  options_.check_recordings = false;
  reader_ = DelimitedReader(&source_);
  any_row_ = false;
  std::vector<std::string> told;  // by the first reading
  return Open(&told, error);
}

}  // namespace

// Applies the test Open uses, but a header that names a column twice passes here and is refused
// only by Open.
bool IsCsvHeaderLine(const std::string& line) {
  CsvHeader header;
  return FindHeader(line, &header);
}

// The header row is already checked when this returns, so a list without one gives null and *error
// here, not at the first Next.
std::unique_ptr<WordListReader> OpenCsvWordList(const WordListOptions& options,
                                                std::vector<std::string>* warnings,
                                                std::string* error) {
  auto reader = std::make_unique<CsvListReader>(options);
  if (!reader->Open(warnings, error)) return nullptr;
  return reader;
}
