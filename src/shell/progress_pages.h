// The pages of the Progress window, drawn onto the window's surface from the journal's
// figures alone: Today with the calendar of the last 26 weeks, the answers a day of the last
// 30 days, the words retired over time, the words missed most, and one word's history.
// Where each square and bar lies is given here too, for the window's tests.
#pragma once

#include <string>
#include <vector>

#include "platform/gfx/canvas.h"
#include "worddata/journal_stats.h"

enum ProgressPage : int {
  kProgressTodayPage = 0,    // today's figures and the calendar
  kProgressAnswersPage = 1,  // answers a day, the last 30 days
  kProgressRetiredPage = 2,  // words retired over time
  kProgressMissedPage = 3,   // the words missed most (the list is the window's control)
  kProgressPageCount = 4,
};

constexpr pf::Color kProgressRightColour = pf::Rgb(0, 0, 192);
constexpr pf::Color kProgressWrongColour = pf::Rgb(192, 0, 0);
constexpr pf::Color kProgressRetiredColour = pf::Rgb(190, 200, 240);  // under the total's line
// A calendar square by its shade (CalendarShade): no answers, then darker with more.
constexpr pf::Color kCalendarShadeColours[kCalendarShades] = {
    pf::Rgb(232, 232, 232), pf::Rgb(190, 200, 240), pf::Rgb(120, 140, 225), pf::Rgb(50, 70, 200),
    pf::Rgb(0, 0, 128)};

constexpr char16_t kNoAnswersYet[] = u"No answers yet.";
constexpr char16_t kAllWordFiles[] = u"All Word Files";

// What the window shows now.
struct ProgressView {
  const ProgressFigures* figures = nullptr;
  std::u16string scope_name;  // the Word File's name, or "All Word Files"
  int page = kProgressTodayPage;
  // A missed word's history instead of the page, while history is not null.
  const MissedWord* history_word = nullptr;
  const std::vector<WordAnswer>* history = nullptr;
  int history_from = 0;  // the answers on this page of the history: [from, to)
  int history_to = 0;
};

// Draws the page (heading and all) over the lined background of a window `width` wide.
// Every text drawn is appended to texts, in drawing order.
void DrawProgressPage(pf::Canvas* dc, int width, const ProgressView& view,
                      std::vector<std::u16string>* texts);

// ---- where things are, in the window's client coordinates ----

// The calendar square of day index i (0 the first Monday, kCalendarDays - 1 the last Sunday).
pf::Rect CalendarSquareRect(int index);
// The answers chart's column of day i (0 is 29 days ago), from the top of the scale to its
// zero line; a bar of n answers is n * height / top pixels high, rounded.
pf::Rect AnswersChartColumn(int day);
// The words-retired chart's area, left to right from the first answer's day to today, and
// the x of the first column that shows the day's total.
pf::Rect RetiredChartRect();
int RetiredChartColumnOf(int32_t first_day, int32_t today, int32_t day);
// The missed words' list.
pf::Rect MissedListRect();
// The pages of a word's history: answers grouped under a line for their day, as many lines
// as a page holds; a page begins with its first answer's day. The first answer of each
// page, in order (one page, from 0, for no answers).
constexpr int kHistoryLinesPerPage = 13;
std::vector<int> HistoryPageStarts(const std::vector<WordAnswer>& history);

// Texts for days: "3 Jan 2027", and "Sun 3 Jan 2027".
std::u16string DayText(int32_t day);
std::u16string DayTextWithWeekday(int32_t day);
// The exercise of an answer's slot, as the main screen names it.
const char16_t* ExerciseName(int slot);
