// The journal as a CSV file for a spreadsheet (WriteJournalCsv in journal.h): a header row,
// then one row a record, oldest first. Texts are quoted as RFC 4180 quotes them; a text
// that starts like a formula (= + - @, a tab or a carriage return) gets a leading
// apostrophe, the usual guard against a Word File's text becoming a spreadsheet formula.
#include <cinttypes>
#include <cstdio>
#include <string>

#include "platform/files.h"
#include "platform/text.h"
#include "worddata/journal.h"
#include "worddata/journal_stats.h"
#include "worddata/scores.h"

namespace {

const char* KindName(int kind) {
  switch (kind) {
    case kJournalAnswer:
      return "answer";
    case kJournalRetired:
      return "retired";
    case kJournalDropped:
      return "dropped";
    case kJournalAdded:
      return "added";
    case kJournalReset:
      return "reset";
    case kJournalReview:
      return "review";
    default:
      return "unknown";
  }
}

const char* SlotName(int slot) {
  switch (slot) {
    case kWordMcSlot:
      return "Word MC";
    case kMeaningMcSlot:
      return "Meaning MC";
    case kListeningMcSlot:
      return "Listening MC";
    case kTypingSlot:
      return "Typing";
    default:
      return "";
  }
}

// Days since 1970-01-01 as "YYYY-MM-DD".
std::string DateOf(int64_t days) {
  const CivilDate date = CivilDateOfDay(days);
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.year, date.month, date.day);
  return text;
}

std::string TimeOf(int64_t utc_millis) {
  const int64_t day_length = 86400000;
  int64_t days = utc_millis / day_length;
  int64_t in_day = utc_millis % day_length;
  if (in_day < 0) {
    in_day += day_length;
    days -= 1;
  }
  char text[48];
  std::snprintf(text, sizeof text, "T%02d:%02d:%02d.%03dZ", int(in_day / 3600000),
                int(in_day / 60000 % 60), int(in_day / 1000 % 60), int(in_day % 1000));
  return DateOf(days) + text;
}

void AppendText(std::string* out, const char16_t* text) {
  const std::string utf8 = pf::Utf16ToUtf8(text);
  out->push_back('"');
  if (!utf8.empty() && std::string("=+-@\t\r").find(utf8[0]) != std::string::npos) {
    out->push_back('\'');
  }
  for (char c : utf8) {
    if (c == '"') out->push_back('"');
    out->push_back(c);
  }
  out->push_back('"');
}

int AppendRow(const JournalRecord& r, void* context) {
  std::string& out = *static_cast<std::string*>(context);
  char numbers[96];
  out += TimeOf(r.utc_millis);
  out += ',';
  out += DateOf(r.local_day);
  out += ',';
  out += KindName(r.kind);
  out += ',';
  out += r.kind == kJournalAnswer ? SlotName(r.slot) : "";
  out += ',';
  out += r.kind == kJournalAnswer ? (r.right != 0 ? "1" : "0") : "";
  out += ',';
  if (r.kind == kJournalAnswer || r.kind == kJournalReview) {
    std::snprintf(numbers, sizeof numbers, "%.3f", double(r.millis) / 1000);
    out += numbers;
  }
  out += ',';
  if (r.kind == kJournalReview) out += std::to_string(r.count);
  out += ',';
  AppendText(&out, r.word_file);
  out += ',';
  AppendText(&out, r.word);
  out += "\r\n";
  return 0;
}

}  // namespace

int WriteJournalCsv(const std::string& host_path, int* rows) {
  std::string out = "utc,local_day,event,exercise,right,seconds,words_shown,word_file,word\r\n";
  ReadJournal(AppendRow, &out);
  if (rows != nullptr) {
    *rows = 0;
    for (char c : out)
      *rows += c == '\n' ? 1 : 0;
    *rows -= 1;  // the header
  }
  return pf::ReplaceHostFile(host_path, out.data(), out.size()) == 0 ? 0 : -1;
}
