/*
 * Cuts delimited text into records, either from one string or piece by piece from a source.
 * ParseRecord does the splitting for both. ParseDelimited calls it with the whole text at hand,
 * while DelimitedReader keeps undecided text in text_, and at kMore fetches more and parses the
 * same record again from its start. at_ and line_ move only past finished lines and records, so
 * header lines can be read with PeekLine and TakeLine before Next takes the rest.
 */
#include "csv_reader.h"

#include "list_text.h"

namespace {

enum class RecordStep { kRecord, kEmptyLine, kMore, kFault };

bool IsLineBreak(char c) {
  return c == '\n' || c == '\r';
}

std::string TooLong(int line) {
  return "line " + std::to_string(line) + ": longer than " + std::to_string(kMaxRecordBytes >> 20) +
         " MiB, more than a line of a word list may hold";
}

// One record from text[*at]. `at_end`: no text follows; otherwise a record that reaches
// the end of the text gives kMore and leaves *at and *line as they were.
RecordStep ParseRecord(const std::string& text, size_t* at, bool at_end,
                       const DelimitedFormat& format, int* line, CsvRecord* record,
                       std::string* error) {
  const char separator = format.separator;
  const size_t start = *at;
  size_t i = start;
  int lines = *line;
  // Asked for whenever the text runs out before a record is decided. The length check here bounds
  // the buffer: a quote that is never closed ends in a fault instead of reading the whole source
  // into memory.
  auto more = [&]() {
    if (text.size() - start > kMaxRecordBytes) {
      *error = TooLong(*line);
      return RecordStep::kFault;
    }
    return RecordStep::kMore;
  };
  record->line = lines;
  // The record's strings are used again from record to record, their room kept.
  size_t count = 0;
  for (;;) {
    if (count == record->fields.size()) record->fields.emplace_back();
    // Bound afresh for each field, since emplace_back may move the strings and leave an older
    // reference dangling.
    std::string& field = record->fields[count++];
    field.clear();
    if (i < text.size() && text[i] == '"') {
      const int quote_line = lines;
      ++i;
      for (;;) {
        if (i >= text.size()) {
          if (!at_end) return more();
          *error = "line " + std::to_string(quote_line) + ": a quoted field is not closed";
          return RecordStep::kFault;
        }
        const char c = text[i];
        if (c == '"') {
          // A quote that ends the text read so far may close the field or be the first half of a
          // doubled quote; only the next byte tells.
          if (i + 1 >= text.size() && !at_end) return more();
          if (i + 1 < text.size() && text[i + 1] == '"') {
            field += '"';
            i += 2;
            continue;
          }
          ++i;
          break;
        }
        if (IsLineBreak(c)) {
          if (c == '\r' && i + 1 >= text.size() && !at_end) return more();
          const size_t next =
              c == '\r' && i + 1 < text.size() && text[i + 1] == '\n' ? i + 2 : i + 1;
          ++lines;
          field.append(text, i, next - i);
          i = next;
          continue;
        }
        // Plain bytes up to the next quote or line break, at once.
        size_t run = i;
        while (run < text.size() && text[run] != '"' && !IsLineBreak(text[run]))
          ++run;
        field.append(text, i, run - i);
        i = run;
      }
      if (i >= text.size() && !at_end) return more();
      if (i < text.size() && text[i] != separator && !IsLineBreak(text[i])) {
        *error = "line " + std::to_string(lines) + ": text after a closing quote";
        return RecordStep::kFault;
      }
    } else {
      size_t run = i;
      // An empty field stops here at once, so "a,,b" gives "a", "" and "b", and a separator at the
      // very end of the text still adds a last empty field.
      while (run < text.size() && text[run] != separator && !IsLineBreak(text[run])) {
        if (text[run] == '"' && format.strict_quotes) {
          *error = "line " + std::to_string(lines) +
                   ": a quote inside a field that does not start with one";
          return RecordStep::kFault;
        }
        ++run;
      }
      if (run >= text.size() && !at_end) return more();
      field.assign(text, i, run - i);
      i = run;
    }
    if (i < text.size() && text[i] == separator) {
      ++i;
      continue;
    }
    break;
  }
  if (i < text.size()) {  // the line break
    if (text[i] == '\r' && i + 1 >= text.size() && !at_end) return more();
    // CRLF counts as one break. For "a,b\r\n" from 0, i goes from 3 to 5 and the line number rises
    // by one.
    i += text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n' ? 2 : 1;
    ++lines;
  }
  if (i - start > kMaxRecordBytes) {
    *error = TooLong(*line);
    return RecordStep::kFault;
  }
  *at = i;
  *line = lines;
  // Drops strings left over from an earlier, longer record: after five fields, a record of two
  // must not show the old last three.
  record->fields.resize(count);
  const bool empty_line = record->fields.size() == 1 && record->fields[0].empty();
  return empty_line ? RecordStep::kEmptyLine : RecordStep::kRecord;
}

}  // namespace

bool ParseDelimited(const std::string& text, const DelimitedFormat& format,
                    std::vector<CsvRecord>* records, std::string* error) {
  records->clear();
  // Left in, the mark would become part of the first field and hide a quote that opens it.
  size_t at = text.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
  int line = format.first_line;
  while (at < text.size()) {
    CsvRecord record;
    const RecordStep step = ParseRecord(text, &at, true, format, &line, &record, error);
    if (step == RecordStep::kFault) return false;
    if (step == RecordStep::kRecord) records->push_back(std::move(record));
  }
  return true;
}

bool ParseCsv(const std::string& text, std::vector<CsvRecord>* records, std::string* error) {
  return ParseDelimited(text, DelimitedFormat{}, records, error);
}

bool DelimitedReader::More(std::string* error) {
  // Taken text is dropped only once it makes up half the buffer, so an erase never moves more
  // bytes than it frees. With 100 bytes held, at_ 40 keeps them and at_ 50 erases 50.
  if (at_ > 0 && at_ >= text_.size() / 2) {
    text_.erase(0, at_);
    at_ = 0;
  }
  const ListTextSource::Result result = source_->Read(&text_, error);
  if (result == ListTextSource::Result::kFault) return false;
  ended_ = result == ListTextSource::Result::kEnd;
  return true;
}

DelimitedReader::Step DelimitedReader::PeekLine(std::string* line, int* number,
                                                std::string* error) {
  for (;;) {
    const size_t end = text_.find_first_of("\r\n", at_);
    // A CR at the end of what is read may be the first half of a CRLF.
    if (ended_ || (end != std::string::npos && end + 1 < text_.size())) {
      // Reached only once the source has ended, as the test above otherwise needs a byte after the
      // line break.
      if (at_ >= text_.size()) return Step::kEnd;
      line->assign(text_, at_, end == std::string::npos ? std::string::npos : end - at_);
      *number = line_;
      return Step::kDone;
    }
    if (text_.size() - at_ > kMaxRecordBytes) {
      *error = TooLong(line_);
      return Step::kFault;
    }
    if (!More(error)) return Step::kFault;
  }
}

void DelimitedReader::TakeLine() {
  // Finds the break again, so PeekLine must have succeeded first: it makes sure that both halves
  // of a CRLF are in text_.
  const size_t end = text_.find_first_of("\r\n", at_);
  if (end == std::string::npos) {
    at_ = text_.size();
    return;
  }
  at_ = end + (text_[end] == '\r' && end + 1 < text_.size() && text_[end + 1] == '\n' ? 2 : 1);
  ++line_;
}

DelimitedReader::Step DelimitedReader::Next(CsvRecord* record, std::string* error) {
  for (;;) {
    // ParseRecord must not be called with nothing left: at the end it would report an empty line
    // without moving at_, and this loop would never finish.
    if (at_ >= text_.size()) {
      if (ended_) return Step::kEnd;
      if (!More(error)) return Step::kFault;
      continue;
    }
    switch (ParseRecord(text_, &at_, ended_, format_, &line_, record, error)) {
      case RecordStep::kRecord:
        return Step::kDone;
      case RecordStep::kEmptyLine:
        // at_ is already past the empty line, so the loop simply goes on with the next record.
        break;
      case RecordStep::kMore:
        if (!More(error)) return Step::kFault;
        break;
      case RecordStep::kFault:
        return Step::kFault;
    }
  }
}
