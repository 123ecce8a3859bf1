// The figures the Progress window shows, computed from the answer journal alone: plain
// functions over journal records and a given today (the learner's local day), so that a
// test can build a journal and know every number the window will show.
//
// A tally takes the records one at a time, oldest first (as ReadJournal visits them), so
// that a long history is never held in memory whole.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "worddata/journal.h"

constexpr int kCalendarWeeks = 26;
constexpr int kCalendarDays = kCalendarWeeks * 7;
constexpr int kChartDays = 30;  // the bar chart, the days practised and the words missed
constexpr int kMissedWordsShown = 5;
constexpr int kCalendarShades = 5;  // 0 no answers, 1 .. 4 more and more

// Which records count: one Word File's, by its display name, or every Word File's.
struct ProgressScope {
  std::u16string word_file;  // empty: all Word Files
  int32_t today = 0;         // the learner's local day, days since 1970-01-01
};

struct DayAnswers {
  int32_t right = 0;
  int32_t wrong = 0;
};

// The running total of words retired from this day on.
struct RetiredStep {
  int32_t day = 0;
  int32_t total = 0;
};

struct MissedWord {
  std::u16string word_file;
  std::u16string word;
  int32_t wrong = 0;              // wrong answers in the last 30 days
  int64_t last_wrong_millis = 0;  // UTC of the latest of them
};

struct ProgressFigures {
  int32_t today = 0;
  int32_t answers = 0;           // every answer of the scope on any day; 0: none yet
  int32_t first_answer_day = 0;  // when answers > 0
  // Today.
  int32_t today_answers = 0;
  int32_t today_right = 0;
  int64_t today_millis = 0;  // answering and reviewing
  int32_t today_retired = 0;
  // The calendar: 26 weeks of Monday to Sunday, the last of them today's week; the days
  // after today stay 0.
  int32_t calendar_first_day = 0;  // a Monday
  int32_t calendar_answers[kCalendarDays] = {};
  int32_t days_practised_7 = 0;  // days with an answer among the last 7, today included
  int32_t days_practised_30 = 0;
  // The last 30 days: [0] is 29 days ago, [29] today.
  DayAnswers chart_days[kChartDays];
  // Words retired and not put back since (a reset of the Word File, or the word added to
  // the Learning List again): one step wherever the total changed, oldest first.
  std::vector<RetiredStep> retired_steps;
  int32_t retired_total = 0;
  // The words with the most wrong answers in the last 30 days, at most 5: the most wrong
  // first, then the most recently missed, then by Word File and word.
  std::vector<MissedWord> missed;
};

// The running state of one count over the journal.
struct ProgressTally {
  ProgressScope scope;
  ProgressFigures figures;
  std::set<std::u16string> retired_words;  // Word File, a zero, word
  std::map<std::u16string, MissedWord> missed_words;
};

void StartProgressTally(ProgressTally* tally, const ProgressScope& scope);
// One record, in journal order; records of other Word Files and of unknown kinds are
// passed over.
void TallyJournalRecord(ProgressTally* tally, const JournalRecord& record);
// Ranks the missed words into figures.missed.
void FinishProgressTally(ProgressTally* tally);
// The whole count over records held in memory (tests, and small journals).
ProgressFigures ComputeProgressFigures(const JournalRecord* records, int count,
                                       const ProgressScope& scope);

// One answer of one word.
struct WordAnswer {
  int64_t utc_millis = 0;
  int32_t day = 0;
  int32_t slot = 0;  // ExerciseSlot
  int32_t right = 0;
  int32_t millis = 0;
};
// Appends the record to the history when it is an answer of that word of that Word File.
void AddToWordHistory(const JournalRecord& record, const std::u16string& word_file,
                      const std::u16string& word, std::vector<WordAnswer>* history);

// ---- days ----

struct CivilDate {
  int year = 1970;
  int month = 1;  // 1 .. 12
  int day = 1;    // 1 .. 31
};
CivilDate CivilDateOfDay(int64_t day);  // days since 1970-01-01, proleptic Gregorian
int WeekdayOfDay(int32_t day);          // 0 Monday .. 6 Sunday
// The calendar square's shade for a day's answers: 0 for none, then 1 .. 4.
int CalendarShade(int32_t answers);
// The top of a chart's scale: the smallest of 1, 2, 5, 10, 20, 50, ... that reaches the
// largest value (at least 1).
int32_t ChartScaleTop(int32_t largest);
// A record's text field as a string, up to its terminator or its capacity.
std::u16string JournalText(const char16_t* units, int capacity);
