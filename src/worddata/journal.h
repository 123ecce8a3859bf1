// The answer journal: the learner's history on this device. Every graded answer is one
// record as it is judged, and so are a word retiring, a word dropped or added by hand, a
// Word File's scores reset and a Review closing. Words are known by their Word File's
// display name and their own text, so a history survives a Word File rebuilt with words
// added or reordered. The journal lives in ProgramFolder + "journal\"; it is read and
// written only through this module.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

constexpr int kJournalNameUnits = 260;          // a Word File's display name and its terminator
constexpr int kJournalWordUnits = 256;          // a word's text and its terminator
constexpr int kJournalMaxAnswerMillis = 60000;  // a learner who walks away counts as 60 s

enum JournalKind : int32_t {
  kJournalAnswer = 1,   // slot, right, millis (prompt's first frame to the answer, capped)
  kJournalRetired = 2,  // the word left the Learning List as completed
  kJournalDropped = 3,  // dropped by hand (Learning List Manager or Review)
  kJournalAdded = 4,    // added by hand (Learning List Manager or Review)
  kJournalReset = 5,    // the Word File's scores were reset (word is empty)
  kJournalReview = 6,   // a Review Words window closed: count words shown, millis spent
};

// One record as the program sees it.
struct JournalRecord {
  int64_t utc_millis;                     // when, milliseconds since 1970-01-01 00:00 UTC
  int32_t local_day;                      // the learner's local calendar day, days since 1970-01-01
  int32_t kind;                           // JournalKind
  int32_t slot;                           // ExerciseSlot for an answer, else -1
  int32_t right;                          // 1 right at the first attempt, 0 wrong (answers only)
  int32_t millis;                         // answer time, or a Review's length
  int32_t count;                          // a Review's words shown, else 0
  char16_t word_file[kJournalNameUnits];  // zero-terminated
  char16_t word[kJournalWordUnits];       // zero-terminated; empty for a reset or a Review
};

// Appends one record and makes it durable before returning. 0, or -1 when it could not be
// written (a debug line says why; nothing else stops working).
int AppendJournalRecord(const JournalRecord& record);

// Calls visit for every record in the journal, oldest first; visit returns 0 to go on, 1
// to stop. 0, or -1 when there is no readable journal (visit was not called).
using JournalVisitor = int (*)(const JournalRecord& record, void* context);
int ReadJournal(JournalVisitor visit, void* context);

// Merges the journal in another folder (a restored backup's) into this device's: every
// record the device does not hold yet is added, none twice. 0, or -1.
int MergeJournalFrom(const char16_t* device_folder);

// ---- recording, for the exercises and windows that judge and change: the time from the
// wall clock, the Word File the open one (by its display name), the word by its text. A
// record that cannot be written costs a debug line and nothing else. ----
// A graded answer: right 1 or 0, the time since prompt_tick (GetTickCount when the prompt's
// first frame was shown), capped at kJournalMaxAnswerMillis.
void RecordAnswer(int word_index, int slot, int right, uint32_t prompt_tick);
// kJournalRetired, kJournalDropped or kJournalAdded for a word of the open Word File.
void RecordWordEvent(JournalKind kind, int word_index);
// The scores of the Word File of that display name were reset.
void RecordScoresReset(const char16_t* display_name);
// A Review Words window closed after words_shown words and the time since opened_tick.
void RecordReviewClosed(int words_shown, uint32_t opened_tick);

// A restore that could not merge at once (the page's) leaves the backup's journal files in
// ProgramFolder + "journal\restored\"; at its start the program merges them into the
// device's journal and removes them. 0 (also when there are none), or -1 (they stay, for
// the next start).
int MergeRestoredJournal();

// Writes the whole journal as CSV (a header row, one row a record, UTF-8) to a host file,
// for a spreadsheet; *rows, when given, receives the records written. 0, or -1.
int WriteJournalCsv(const std::string& host_path, int* rows);

// Back to the state before the journal was first touched (memory only).
void ResetJournalForTests();
// A year's tail is folded into its year file once it holds this many bytes (until the
// next ResetJournalForTests).
void SetJournalTailLimitForTests(size_t bytes);
