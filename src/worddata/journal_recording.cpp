// What the program records in the journal (the recording part of journal.h).
#include <algorithm>
#include <climits>
#include <cstdint>

#include "platform/runtime.h"
#include "platform/text.h"
#include "worddata/journal.h"
#include "worddata/word_file.h"

namespace {

// A record of the kind, now, for the Word File of that display name; false when there is
// no name to give it.
bool Begin(JournalRecord* record, JournalKind kind, const char16_t* display_name) {
  *record = JournalRecord{};
  record->utc_millis = pf::GetUtcMillis();
  record->local_day = pf::GetLocalDay(record->utc_millis);
  record->kind = kind;
  record->slot = -1;
  if (display_name == nullptr || display_name[0] == 0) return false;
  pf::TextCopy(record->word_file, kJournalNameUnits, display_name);
  return true;
}

// The same for the open Word File, named as the Word File list names it: the part of its
// path after the last separator, less the extension's four characters. (The same rule as
// MakeDisplayName's, which would bring the whole Word File library into every tool that
// saves scores.)
bool BeginForOpenFile(JournalRecord* record, JournalKind kind) {
  const char16_t* path = GetCurrentWordFilePath();
  const char16_t* name = path;
  for (const char16_t* at = path; *at != 0; ++at) {
    if (*at == u'\\' || *at == u'/') name = at + 1;
  }
  const size_t length = pf::TextLength(name);
  char16_t display_name[kJournalNameUnits];
  size_t i = 0;
  for (; length > 4 && i < length - 4 && i + 1 < size_t(kJournalNameUnits); ++i)
    display_name[i] = name[i];
  display_name[i] = 0;
  return Begin(record, kind, display_name);
}

int32_t MillisSince(uint32_t tick) {
  return int32_t(std::min(pf::GetTickCount() - tick, uint32_t(INT32_MAX)));
}

}  // namespace

void RecordAnswer(int word_index, int slot, int right, uint32_t prompt_tick) {
  JournalRecord record;
  if (!BeginForOpenFile(&record, kJournalAnswer)) return;
  record.slot = slot;
  record.right = right != 0 ? 1 : 0;
  record.millis = std::min(MillisSince(prompt_tick), int32_t(kJournalMaxAnswerMillis));
  ReadWordText(word_index, record.word, kJournalWordUnits);
  AppendJournalRecord(record);
}

void RecordWordEvent(JournalKind kind, int word_index) {
  JournalRecord record;
  if (!BeginForOpenFile(&record, kind)) return;
  ReadWordText(word_index, record.word, kJournalWordUnits);
  AppendJournalRecord(record);
}

void RecordScoresReset(const char16_t* display_name) {
  JournalRecord record;
  if (!Begin(&record, kJournalReset, display_name)) return;
  AppendJournalRecord(record);
}

void RecordReviewClosed(int words_shown, uint32_t opened_tick) {
  JournalRecord record;
  if (!BeginForOpenFile(&record, kJournalReview)) return;
  record.count = words_shown;
  record.millis = MillisSince(opened_tick);
  AppendJournalRecord(record);
}
