// The Progress window's figures from journals built here: today, the calendar, the days
// practised, the last 30 days, the running total of words retired through a reset and a
// word put back, the words missed most, one word's history, and records a foreign or
// damaged journal could hold.
#include "worddata/journal_stats.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/journal_records.h"
#include "worddata/scores.h"

namespace {

using namespace journal_records;

// Feeds hand-made journal records to the code that computes the progress figures and compares the
// results with totals worked out by hand. Days are plain day numbers counted from 1 January 1970,
// and today is passed in, so the results do not depend on the clock. The first tests check the
// date, shade and scale helpers alone; the later ones pass whole journals through Figures, or
// record by record through AddToWordHistory. Record order matters, because retirements, resets and
// words put back are replayed in sequence.
constexpr int32_t kToday = 20821;  // Sunday 3 January 2027

// An empty word_file widens the scope to all Word Files.
ProgressFigures Figures(const std::vector<JournalRecord>& records, const std::u16string& word_file,
                        int32_t today = kToday) {
  return ComputeProgressFigures(records.data(), int(records.size()),
                                ProgressScope{word_file, today});
}

TEST(JournalStatsDays, CivilDatesAndWeekdays) {
  struct Case {
    int32_t day;
    CivilDate date;
    int weekday;  // 0 Monday
  };
  // Day 0 was a Thursday, so the weekday is (day + 3) modulo 7, rounded so that it stays within 0
  // to 6 for negative days: -1 gives 2, a Wednesday. The other dates sit at leap-year edges: 2000
  // has a 29 February, 2100 has none.
  const Case cases[] = {
      {0, {1970, 1, 1}, 3},      {-1, {1969, 12, 31}, 2},   {4, {1970, 1, 5}, 0},
      {11016, {2000, 2, 29}, 1}, {kToday, {2027, 1, 3}, 6}, {kToday - 3, {2026, 12, 31}, 3},
      {-719468, {0, 3, 1}, 2},   {47541, {2100, 3, 1}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.day);
    const CivilDate date = CivilDateOfDay(c.day);
    EXPECT_EQ(date.year, c.date.year);
    EXPECT_EQ(date.month, c.date.month);
    EXPECT_EQ(date.day, c.date.day);
    EXPECT_EQ(WeekdayOfDay(c.day), c.weekday);
  }
}

TEST(JournalStatsDays, ShadesAndScaleTops) {
  // The shades begin at 1, 10, 30 and 60 answers. Each limit is tested with the value just below
  // it, and a negative count falls back to shade 0.
  const std::pair<int32_t, int> shades[] = {{0, 0},  {1, 1},  {9, 1},  {10, 2},  {29, 2},
                                            {30, 3}, {59, 3}, {60, 4}, {900, 4}, {-3, 0}};
  for (auto [answers, shade] : shades)
    EXPECT_EQ(CalendarShade(answers), shade) << answers;
  // The top is the smallest of 1, 2 or 5 times a power of ten that is not below the largest value:
  // 21 gives 50, 51 gives 100. Zero still gives 1, so a chart without answers has a scale of some
  // height.
  const std::pair<int32_t, int32_t> tops[] = {{0, 1},   {1, 1},    {2, 2},     {3, 5},
                                              {5, 5},   {6, 10},   {11, 20},   {21, 50},
                                              {50, 50}, {51, 100}, {101, 200}, {12345, 20000}};
  for (auto [largest, top] : tops)
    EXPECT_EQ(ChartScaleTop(largest), top) << largest;
}

// Alpha and Beta over six weeks: answers long ago, two words retired, a reset, one of them
// retired again, and today's answers, Review and retirement.
std::vector<JournalRecord> BuiltJournal() {
  // The retired total for Alpha runs 2 after uno and dos, 0 after the reset, 1 when uno is retired
  // again and 2 with cinco today. Beta's Review comes after today's records although it is a day
  // older, and Beta has no retirement at all.
  return {
      Answer(u"Alpha", u"uno", kToday - 40, kWordMcSlot, true, 3000),
      Answer(u"Alpha", u"uno", kToday - 40, kMeaningMcSlot, true, 3000, 1),
      Answer(u"Alpha", u"uno", kToday - 40, kListeningMcSlot, true, 3000, 2),
      Answer(u"Alpha", u"dos", kToday - 10, kWordMcSlot, false, 5000),
      Answer(u"Alpha", u"dos", kToday - 10, kWordMcSlot, false, 6000, 1),
      Answer(u"Beta", u"tres", kToday - 10, kTypingSlot, false, 7000, 2),
      Answer(u"Alpha", u"dos", kToday - 10, kWordMcSlot, true, 2000, 3),
      Retired(u"Alpha", u"uno", kToday - 3),
      Retired(u"Alpha", u"dos", kToday - 3, 1),
      Reset(u"Alpha", kToday - 2),
      Retired(u"Alpha", u"uno", kToday - 1),
      Answer(u"Alpha", u"dos", kToday, kMeaningMcSlot, true, 4000),
      Answer(u"Alpha", u"dos", kToday, kListeningMcSlot, false, 61000, 1),  // counts as 60 s
      Answer(u"Beta", u"tres", kToday, kTypingSlot, true, 9000, 2),
      Answer(u"Alpha", u"cuatro", kToday, kTypingSlot, true, 2000, 3),
      Review(u"Alpha", kToday, 90000, 10, 4),
      Review(u"Beta", kToday - 1, 30000, 4),
      Retired(u"Alpha", u"cinco", kToday, 5),
  };
}

TEST(JournalStatsFigures, OneWordFileAndAllWordFilesOfABuiltJournal) {
  struct Expected {
    const char16_t* scope;
    int32_t answers, today_answers, today_right;
    int64_t today_millis;
    int32_t today_retired;
    int32_t days_7, days_30;
    DayAnswers ten_days_ago, today;
    std::vector<std::pair<int32_t, int32_t>> calendar;  // index, answers
    std::vector<std::pair<int32_t, int32_t>> retired;   // day, total
    std::vector<std::pair<std::u16string, int32_t>> missed;
  };
  // Today is a Sunday, so 6 days back is this week's Monday, and 25 more weeks make a calendar of
  // 26 weeks. Today then has index 6 + 175 = 181, its last day.
  const int32_t first_monday = kToday - 6 - 7 * 25;
  // Alpha's time today is 4 s, 60 s for the capped answer, 2 s and the 90 s Review, 156 s in all.
  // Only days with answers count as practised: Beta's Review yesterday leaves its seven-day figure
  // at 1, and the answers 40 days ago are too early for the 30-day one.
  const Expected cases[] = {
      {u"Alpha",
       9,
       3,
       2,
       4000 + 60000 + 2000 + 90000,
       1,
       1,
       2,
       {1, 2},
       {2, 1},
       {{kToday - 40 - first_monday, 3}, {kToday - 10 - first_monday, 3}, {181, 3}},
       {{kToday - 3, 2}, {kToday - 2, 0}, {kToday - 1, 1}, {kToday, 2}},
       {{u"dos", 3}}},
      {u"Beta",
       2,
       1,
       1,
       9000,
       0,
       1,
       2,
       {0, 1},
       {1, 0},
       {{kToday - 10 - first_monday, 1}, {181, 1}},
       {},
       {{u"tres", 1}}},
      {u"",
       11,
       4,
       3,
       4000 + 60000 + 9000 + 2000 + 90000,
       1,
       1,
       2,
       {1, 3},
       {3, 1},
       {{kToday - 40 - first_monday, 3}, {kToday - 10 - first_monday, 4}, {181, 4}},
       {{kToday - 3, 2}, {kToday - 2, 0}, {kToday - 1, 1}, {kToday, 2}},
       {{u"dos", 3}, {u"tres", 1}}},
  };
  for (const Expected& e : cases) {
    // Prints a plain label, because the scope is a char16_t string.
    SCOPED_TRACE(testing::Message() << "scope " << (e.scope[0] ? "one Word File" : "all"));
    const ProgressFigures f = Figures(BuiltJournal(), e.scope);
    EXPECT_EQ(f.answers, e.answers);
    // The scopes are told apart by their answer counts: 9 and 11 include Alpha's answers of 40
    // days ago, while Beta's 2 begin ten days ago.
    EXPECT_EQ(f.first_answer_day, e.answers == 9 || e.answers == 11 ? kToday - 40 : kToday - 10);
    EXPECT_EQ(f.today_answers, e.today_answers);
    EXPECT_EQ(f.today_right, e.today_right);
    EXPECT_EQ(f.today_millis, e.today_millis);
    EXPECT_EQ(f.today_retired, e.today_retired);
    EXPECT_EQ(f.days_practised_7, e.days_7);
    EXPECT_EQ(f.days_practised_30, e.days_30);
    EXPECT_EQ(f.calendar_first_day, first_monday);
    EXPECT_EQ(WeekdayOfDay(f.calendar_first_day), 0);
    std::vector<std::pair<int32_t, int32_t>> calendar;
    // Collecting the non-zero days with their indices lets one comparison also prove that the days
    // not listed are zero.
    for (int i = 0; i < kCalendarDays; ++i) {
      if (f.calendar_answers[i] != 0) calendar.push_back({i, f.calendar_answers[i]});
    }
    EXPECT_EQ(calendar, e.calendar);
    int32_t chart_total = 0;
    for (const DayAnswers& day : f.chart_days)
      chart_total += day.right + day.wrong;
    // The chart covers 30 days, so the three answers of 40 days ago are missing from it; Beta has
    // none of those.
    EXPECT_EQ(chart_total, e.answers - (e.answers == 2 ? 0 : 3)) << "the answers of 40 days ago";
    // The last slot is today, so ten days ago lies at kChartDays - 1 - 10.
    EXPECT_EQ(f.chart_days[kChartDays - 11].right, e.ten_days_ago.right);
    EXPECT_EQ(f.chart_days[kChartDays - 11].wrong, e.ten_days_ago.wrong);
    EXPECT_EQ(f.chart_days[kChartDays - 1].right, e.today.right);
    EXPECT_EQ(f.chart_days[kChartDays - 1].wrong, e.today.wrong);
    std::vector<std::pair<int32_t, int32_t>> retired;
    for (const RetiredStep& step : f.retired_steps)
      retired.push_back({step.day, step.total});
    EXPECT_EQ(retired, e.retired);
    // The total is that of the last step, or 0 when there are no steps.
    EXPECT_EQ(f.retired_total, e.retired.empty() ? 0 : e.retired.back().second);
    std::vector<std::pair<std::u16string, int32_t>> missed;
    for (const MissedWord& word : f.missed)
      missed.push_back({word.word, word.wrong});
    EXPECT_EQ(missed, e.missed);
  }
}

TEST(JournalStatsFigures, AnEmptyJournalAndAnotherWordFilesJournalHaveNoAnswers) {
  // The built journal has records for Alpha and Beta only, so asking for Gamma must give the same
  // zeros as no records at all.
  for (const std::vector<JournalRecord>& records : {std::vector<JournalRecord>{}, BuiltJournal()}) {
    const ProgressFigures f = Figures(records, u"Gamma");
    EXPECT_EQ(f.answers, 0);
    EXPECT_EQ(f.today_answers, 0);
    EXPECT_EQ(f.today_millis, 0);
    EXPECT_TRUE(f.retired_steps.empty());
    EXPECT_TRUE(f.missed.empty());
    EXPECT_EQ(f.days_practised_30, 0);
  }
}

TEST(JournalStatsFigures, TheWordsMissedMostInTheLastThirtyDays) {
  std::vector<JournalRecord> records;
  // Adds wrong answers one second apart, starting at the given second, so the order of misses
  // within a day is definite.
  auto miss = [&records](const char16_t* word, int times, int32_t day, int second) {
    for (int i = 0; i < times; ++i)
      records.push_back(Answer(u"Alpha", word, day, kWordMcSlot, false, 1000, second + i));
  };
  miss(u"old", 9, kToday - 30, 0);  // a day too early
  miss(u"a", 2, kToday - 5, 0);
  miss(u"b", 4, kToday - 29, 0);  // the oldest day that counts
  miss(u"c", 2, kToday - 1, 0);   // ties with "a", missed later
  miss(u"d", 1, kToday, 0);
  miss(u"e", 3, kToday - 2, 0);
  miss(u"f", 1, kToday - 3, 0);
  // These are later today than the miss of "d". If right answers renewed a word's place, "f" would
  // come before "d" in the tie at one miss.
  for (int i = 0; i < 6; ++i)  // right answers are not misses
    records.push_back(Answer(u"Alpha", u"f", kToday, kTypingSlot, true, 1000, 100 + i));
  const ProgressFigures f = Figures(records, u"Alpha");
  std::vector<std::pair<std::u16string, int32_t>> missed;
  for (const MissedWord& word : f.missed)
    missed.push_back({word.word, word.wrong});
  // Five words are kept, the most missed first, and ties go to the word missed later: "c" comes
  // before "a", and "d" takes the fifth place from "f". "old" would lead with nine misses if its
  // day counted.
  const std::vector<std::pair<std::u16string, int32_t>> expected = {
      {u"b", 4}, {u"e", 3}, {u"c", 2}, {u"a", 2}, {u"d", 1}};
  EXPECT_EQ(missed, expected) << "\"d\" was missed after \"f\"";
}

TEST(JournalStatsFigures, AWordPutBackOnTheListIsNoLongerRetired) {
  // The total goes 1, 2, back to 1 when uno is put back, and to 2 again when it is retired later
  // that day.
  const std::vector<JournalRecord> records = {
      Answer(u"Alpha", u"uno", kToday - 5, kWordMcSlot, true, 1000),
      Retired(u"Alpha", u"uno", kToday - 5, 1),
      Retired(u"Alpha", u"dos", kToday - 4),
      Added(u"Alpha", u"uno", kToday - 2),
      Added(u"Alpha", u"tres", kToday - 2, 1),   // never retired: nothing changes
      Retired(u"Alpha", u"uno", kToday - 2, 2),  // the same day again: one step
      Record(kJournalDropped, u"Alpha", u"cuatro", kToday - 1),
  };
  const ProgressFigures f = Figures(records, u"Alpha");
  // The day of kToday - 2 ends with the total it began with, so it leaves no step, and the dropped
  // word leaves none either.
  ASSERT_EQ(f.retired_steps.size(), 2u);
  EXPECT_EQ(f.retired_steps[0].day, kToday - 5);
  EXPECT_EQ(f.retired_steps[0].total, 1);
  EXPECT_EQ(f.retired_steps[1].day, kToday - 4);
  EXPECT_EQ(f.retired_steps[1].total, 2);
  EXPECT_EQ(f.retired_total, 2) << "a word dropped by hand was not learned";
}

TEST(JournalStatsFigures, ARecordsDayOutOfOrderOrAheadOfTheClockIsHeldInPlace) {
  const std::vector<JournalRecord> records = {
      Retired(u"Alpha", u"uno", kToday - 2),
      Retired(u"Alpha", u"dos", kToday - 9),  // merged from a device whose clock was behind
      Answer(u"Alpha", u"uno", kToday + 3, kWordMcSlot, false, 1000),
      Answer(u"Alpha", u"uno", kToday - 400, kWordMcSlot, false, 1000),
  };
  const ProgressFigures f = Figures(records, u"Alpha");
  // The second retirement is dated a week before the first, but its step is moved up to the day
  // already reached. Steps therefore never run backwards, and both words fall into one step with
  // total 2.
  ASSERT_EQ(f.retired_steps.size(), 1u);
  EXPECT_EQ(f.retired_steps[0].day, kToday - 2);
  EXPECT_EQ(f.retired_steps[0].total, 2);
  // Both answers count in the overall figure whatever their dates, and the oldest sets the first
  // day.
  EXPECT_EQ(f.answers, 2);
  EXPECT_EQ(f.first_answer_day, kToday - 400);
  // The answer dated three days ahead is not pulled back to today.
  EXPECT_EQ(f.today_answers, 0);
  EXPECT_TRUE(f.missed.empty()) << "neither lies in the last 30 days";
  // The calendar begins 181 days before today, so one answer lies before its first day and the
  // other after its last.
  for (int32_t answers : f.calendar_answers)
    EXPECT_EQ(answers, 0);
}

TEST(JournalStatsFigures, RecordsNoWriterMakesArePassedOver) {
  std::vector<JournalRecord> records;
  JournalRecord unknown = Answer(u"Alpha", u"uno", kToday, kWordMcSlot, true, 1000);
  // Everything else in this record is valid, so only its kind can be the reason it is left out.
  unknown.kind = 99;
  records.push_back(unknown);
  // One value below the range, the first one refused above it and a huge one. As wrong answers of
  // today they would also turn up among the missed words if they were let through.
  for (int32_t slot : {-1, 4, 1 << 30}) {
    JournalRecord bad_slot = Answer(u"Alpha", u"uno", kToday, kWordMcSlot, false, 1000);
    bad_slot.slot = slot;
    records.push_back(bad_slot);
  }
  // A negative time does not discard the answer: it still counts as right today but adds 0 to the
  // time, and so does the Review below with its -7.
  JournalRecord negative = Answer(u"Alpha", u"uno", kToday, kWordMcSlot, true, -5000);
  records.push_back(negative);
  JournalRecord long_review = Review(u"Alpha", kToday, -7, 1);
  records.push_back(long_review);
  // Texts that fill their fields with no terminator.
  JournalRecord unterminated = Answer(u"", u"", kToday, kWordMcSlot, false, 1000);
  // Every unit of both fields is overwritten, so a reader that looks for a terminator has to stop
  // at the field's size instead of running into the next one.
  for (char16_t& unit : unterminated.word_file)
    unit = u'A';
  for (char16_t& unit : unterminated.word)
    unit = u'w';
  records.push_back(unterminated);
  const ProgressFigures f = Figures(records, u"Alpha");
  // Only the answer with the negative time is left for Alpha: the unknown kind and the three bad
  // slots are passed over, and the unterminated name is a different Word File.
  EXPECT_EQ(f.answers, 1);
  EXPECT_EQ(f.today_right, 1);
  EXPECT_EQ(f.today_millis, 0);
  const ProgressFigures all = Figures(records, u"");
  // The unterminated record joins in when all Word Files are asked for, and as the only valid
  // wrong answer it is the one missed word.
  EXPECT_EQ(all.answers, 2);
  ASSERT_EQ(all.missed.size(), 1u);
  // The texts come back at the full length of their fields, neither cut short nor longer.
  EXPECT_EQ(all.missed[0].word_file.size(), size_t(kJournalNameUnits));
  EXPECT_EQ(all.missed[0].word.size(), size_t(kJournalWordUnits));
}

TEST(JournalStatsHistory, EveryAnswerOfTheWordOfItsWordFileInJournalOrder) {
  const std::vector<JournalRecord> records = BuiltJournal();
  struct Case {
    std::u16string word_file, word;
    std::vector<std::vector<int32_t>> answers;  // day, slot, right, millis
  };
  // The 61 s answer comes back as 60000, so the cap holds for a word's history as it does for the
  // day's time. "dos" under Beta gives nothing, because a word is matched together with its Word
  // File.
  const Case cases[] = {
      {u"Alpha",
       u"dos",
       {{kToday - 10, kWordMcSlot, 0, 5000},
        {kToday - 10, kWordMcSlot, 0, 6000},
        {kToday - 10, kWordMcSlot, 1, 2000},
        {kToday, kMeaningMcSlot, 1, 4000},
        {kToday, kListeningMcSlot, 0, 60000}}},
      {u"Beta", u"tres", {{kToday - 10, kTypingSlot, 0, 7000}, {kToday, kTypingSlot, 1, 9000}}},
      {u"Beta", u"dos", {}},
      {u"Alpha", u"cinco", {}},  // retired, never answered
  };
  for (const Case& c : cases) {
    std::vector<WordAnswer> history;
    // The function takes one record at a time and appends only matching answers, so the history
    // keeps the order in which the records are passed.
    for (const JournalRecord& record : records)
      AddToWordHistory(record, c.word_file, c.word, &history);
    std::vector<std::vector<int32_t>> answers;
    // Each answer is flattened to plain numbers, with right as 0 or 1, so whole histories can be
    // compared and printed by gtest.
    for (const WordAnswer& answer : history)
      answers.push_back({answer.day, answer.slot, answer.right, answer.millis});
    EXPECT_EQ(answers, c.answers);
  }
}

}  // namespace
