/*
 * Folds journal records one by one into the figures for one day and scope. StartProgressTally must
 * come first, since it clears the state and fixes today and the calendar's first day that later
 * steps measure from. TallyJournalRecord then filters by scope and, by kind, updates counters, the
 * set of retired words or the map of missed words. FinishProgressTally derives what needs the
 * whole count: days practised and the ranking of missed words. The date, shade, scale and text
 * helpers at the end keep no state.
 */
#include "worddata/journal_stats.h"

#include <algorithm>

#include "worddata/scores.h"

namespace {

// Answers of 1-9, 10-29, 30-59 and 60 or more a day: a Learning List of ten words through
// the four exercises gives about 40.
constexpr int32_t kShadeFrom[kCalendarShades] = {0, 1, 10, 30, 60};
constexpr int64_t kLongestReviewMillis = 24LL * 60 * 60 * 1000;

// Days from `from` to `to`, without overflow for any pair of days.
int64_t DaysBetween(int32_t from, int32_t to) {
  return int64_t(to) - int64_t(from);
}

bool InScope(const ProgressTally& tally, const std::u16string& word_file) {
  return tally.scope.word_file.empty() || tally.scope.word_file == word_file;
}

// The zero cannot occur inside either part, because JournalText stops at one, so two different
// pairs never share a key. It also keeps one Word File's keys next to each other in the ordered
// set, which a reset relies on.
std::u16string WordKey(const std::u16string& word_file, const std::u16string& word) {
  std::u16string key = word_file;
  key.push_back(u'\0');
  key += word;
  return key;
}

// Called after a change to retired_words. The total is the set's size, so a word retired twice
// counts once and adds no step. The steps' days strictly rise, which the clamp and the same-day
// branch below keep true.
void SetRetiredTotal(ProgressTally* tally, int32_t day) {
  ProgressFigures& figures = tally->figures;
  const int32_t total = int32_t(tally->retired_words.size());
  if (total == figures.retired_total) return;
  figures.retired_total = total;
  std::vector<RetiredStep>& steps = figures.retired_steps;
  // Merged journals may hold a day earlier than one before it: the total never goes back
  // in time.
  if (!steps.empty() && day < steps.back().day) day = steps.back().day;
  // With a total of 3 from day 10, a word retired on day 12 adds the step (12, 4); if it is put
  // back that same day the step becomes (12, 3) and is removed.
  if (!steps.empty() && steps.back().day == day) {
    steps.back().total = total;
    // Back where the day before left it: the day made no step after all.
    if (steps.size() >= 2 && steps[steps.size() - 2].total == total) steps.pop_back();
  } else {
    steps.push_back(RetiredStep{day, total});
  }
}

void TallyAnswer(ProgressTally* tally, const JournalRecord& record,
                 const std::u16string& word_file) {
  ProgressFigures& figures = tally->figures;
  const int32_t day = record.local_day;
  const bool right = record.right != 0;
  const int32_t millis = std::clamp(record.millis, 0, kJournalMaxAnswerMillis);
  // Day 0 is a real day, so answers == 0 is what marks the first day as not yet set. The
  // comparison is needed because merged records may come with an earlier day later on.
  if (figures.answers == 0 || day < figures.first_answer_day) figures.first_answer_day = day;
  figures.answers += 1;

  const int64_t ago = DaysBetween(day, figures.today);
  if (ago == 0) {
    figures.today_answers += 1;
    figures.today_right += right ? 1 : 0;
    figures.today_millis += millis;
  }
  const int64_t in_calendar = DaysBetween(figures.calendar_first_day, day);
  if (ago < 0) return;  // a day ahead of the clock shows nowhere until it comes
  if (in_calendar >= 0 && in_calendar < kCalendarDays) figures.calendar_answers[in_calendar] += 1;
  if (ago >= kChartDays) return;
  // Today (ago 0) lands at index 29 and 29 days ago at index 0; the returns above keep ago within
  // 0 .. 29.
  DayAnswers& chart_day = figures.chart_days[kChartDays - 1 - ago];
  (right ? chart_day.right : chart_day.wrong) += 1;
  if (right) return;
  const std::u16string word = JournalText(record.word, kJournalWordUnits);
  MissedWord& missed = tally->missed_words[WordKey(word_file, word)];
  // A count of 0 means the lookup has just created the entry, so its names are still to be filled
  // in.
  if (missed.wrong == 0) {
    missed.word_file = word_file;
    missed.word = word;
  }
  missed.wrong += 1;
  missed.last_wrong_millis = std::max(missed.last_wrong_millis, record.utc_millis);
}

void CountPractisedDays(ProgressFigures* figures) {
  figures->days_practised_7 = 0;
  figures->days_practised_30 = 0;
  for (int i = 0; i < kChartDays; ++i) {
    const DayAnswers& day = figures->chart_days[i];
    if (day.right + day.wrong == 0) continue;
    figures->days_practised_30 += 1;
    // The last seven entries, 23 .. 29, end with today.
    if (i >= kChartDays - 7) figures->days_practised_7 += 1;
  }
}

// The last two comparisons settle every tie, as no two entries share both Word File and word; the
// order therefore does not depend on std::sort, which is not stable.
bool MissedFirst(const MissedWord& a, const MissedWord& b) {
  if (a.wrong != b.wrong) return a.wrong > b.wrong;
  if (a.last_wrong_millis != b.last_wrong_millis) return a.last_wrong_millis > b.last_wrong_millis;
  if (a.word_file != b.word_file) return a.word_file < b.word_file;
  return a.word < b.word;
}

}  // namespace

void StartProgressTally(ProgressTally* tally, const ProgressScope& scope) {
  *tally = ProgressTally{};
  tally->scope = scope;
  tally->figures.today = scope.today;
  // Back to this week's Monday, then 25 weeks more. For today = 20000, a Friday (weekday 4), that
  // is 20000 - 4 - 175 = 19821, and today falls at calendar index 179.
  tally->figures.calendar_first_day =
      scope.today - WeekdayOfDay(scope.today) - 7 * (kCalendarWeeks - 1);
}

// Retired, added and reset records edit the same set, so their order decides the result: a word
// added and then retired ends up retired, the reverse does not.
void TallyJournalRecord(ProgressTally* tally, const JournalRecord& record) {
  const std::u16string word_file = JournalText(record.word_file, kJournalNameUnits);
  if (!InScope(*tally, word_file)) return;
  ProgressFigures& figures = tally->figures;
  switch (record.kind) {
    case kJournalAnswer:
      if (record.slot < 0 || record.slot >= kExerciseSlotCount) return;
      TallyAnswer(tally, record, word_file);
      return;
    case kJournalRetired:
      // Counts retirement records, not words: putting the word back later today does not lower it.
      if (record.local_day == figures.today) figures.today_retired += 1;
      tally->retired_words.insert(WordKey(word_file, JournalText(record.word, kJournalWordUnits)));
      SetRetiredTotal(tally, record.local_day);
      return;
    case kJournalAdded:
      // Back on the Learning List with its scores cleared: no longer retired.
      tally->retired_words.erase(WordKey(word_file, JournalText(record.word, kJournalWordUnits)));
      SetRetiredTotal(tally, record.local_day);
      return;
    case kJournalReset: {
      // Every word of the Word File starts again.
      const std::u16string first = WordKey(word_file, u"");
      // The key with an empty word sorts before every other key of its Word File, so the loop
      // starts at the first and stops at the first key with another prefix. As the prefix ends in
      // the zero, resetting "Verbs" leaves "Verbs 2" alone.
      auto it = tally->retired_words.lower_bound(first);
      while (it != tally->retired_words.end() && it->compare(0, first.size(), first) == 0)
        it = tally->retired_words.erase(it);
      SetRetiredTotal(tally, record.local_day);
      return;
    }
    case kJournalReview:
      if (record.local_day == figures.today) {
        figures.today_millis += std::clamp<int64_t>(record.millis, 0, kLongestReviewMillis);
      }
      return;
    default:
      return;  // a word dropped by hand counts as completed, not as learned
  }
}

// Rebuilds its results from the tally without consuming it, so more records may be added and this
// called again.
void FinishProgressTally(ProgressTally* tally) {
  ProgressFigures& figures = tally->figures;
  CountPractisedDays(&figures);
  figures.missed.clear();
  for (const auto& [key, missed] : tally->missed_words)
    figures.missed.push_back(missed);
  std::sort(figures.missed.begin(), figures.missed.end(), MissedFirst);
  if (figures.missed.size() > size_t(kMissedWordsShown)) figures.missed.resize(kMissedWordsShown);
}

ProgressFigures ComputeProgressFigures(const JournalRecord* records, int count,
                                       const ProgressScope& scope) {
  ProgressTally tally;
  StartProgressTally(&tally, scope);
  for (int i = 0; i < count; ++i)
    TallyJournalRecord(&tally, records[i]);
  FinishProgressTally(&tally);
  return tally.figures;
}

// The cheap tests on kind and slot come first, so strings are built only for answers. Entries keep
// the order of the calls.
void AddToWordHistory(const JournalRecord& record, const std::u16string& word_file,
                      const std::u16string& word, std::vector<WordAnswer>* history) {
  if (record.kind != kJournalAnswer) return;
  if (record.slot < 0 || record.slot >= kExerciseSlotCount) return;
  if (JournalText(record.word, kJournalWordUnits) != word) return;
  if (JournalText(record.word_file, kJournalNameUnits) != word_file) return;
  WordAnswer answer;
  answer.utc_millis = record.utc_millis;
  answer.day = record.local_day;
  answer.slot = record.slot;
  answer.right = record.right != 0 ? 1 : 0;
  answer.millis = std::clamp(record.millis, 0, kJournalMaxAnswerMillis);
  history->push_back(answer);
}

// Years are counted from March, which puts the leap day at the end of the year. Day 0 gives era 4,
// year of era 369, day of year 306 and month 10 from March: January 1 of 369 + 1600 + 1 = 1970.
CivilDate CivilDateOfDay(int64_t day) {
  // Days to the proleptic Gregorian calendar, in 400-year eras from 0000-03-01.
  const int64_t z = day + 719468;
  // Division truncates toward zero, so a negative z is shifted first to round down: z = -1 gives
  // era -1, not 0.
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const int64_t day_of_era = z - era * 146097;
  // The corrections take out the leap days passed so far, so that dividing by 365 gives whole
  // years.
  const int64_t year_of_era =
      (day_of_era - day_of_era / 1460 + day_of_era / 36524 - day_of_era / 146096) / 365;
  const int64_t day_of_year =
      day_of_era - (365 * year_of_era + year_of_era / 4 - year_of_era / 100);
  // Five months from March on hold 153 days, so this line and the day below convert between days
  // and months without a table.
  const int64_t month_from_march = (5 * day_of_year + 2) / 153;
  CivilDate date;
  date.day = int(day_of_year - (153 * month_from_march + 2) / 5 + 1);
  date.month = int(month_from_march < 10 ? month_from_march + 3 : month_from_march - 9);
  date.year = int(year_of_era + era * 400 + (date.month <= 2 ? 1 : 0));
  return date;
}

// The second + 7 brings the negative remainder of an earlier day into range: day -4 gives -1, then
// 6, a Sunday.
int WeekdayOfDay(int32_t day) {
  // 1970-01-01 was a Thursday.
  return int(((int64_t(day) + 3) % 7 + 7) % 7);
}

// The last threshold reached wins, so kShadeFrom must rise: 29 answers give shade 2, 30 give 3.
int CalendarShade(int32_t answers) {
  int shade = 0;
  for (int i = 1; i < kCalendarShades; ++i) {
    if (answers >= kShadeFrom[i]) shade = i;
  }
  return shade;
}

// For 37 the steps 1, 2, 5, 10 and 20 fall short and 50 is returned; zero or less gives 1.
int32_t ChartScaleTop(int32_t largest) {
  int64_t decade = 1;
  while (true) {
    for (int64_t step : {1, 2, 5}) {
      if (step * decade >= largest) return int32_t(step * decade);
    }
    decade *= 10;
    if (decade > 1000000000) return largest;
  }
}

// The capacity is tested before the unit is read, so a field filled to the end without a
// terminator is not overrun.
std::u16string JournalText(const char16_t* units, int capacity) {
  int length = 0;
  while (length < capacity && units[length] != 0)
    ++length;
  return std::u16string(units, size_t(length));
}
