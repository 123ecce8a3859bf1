// The Progress window's pages.
//   [SECTION] Layout, fonts and texts
//   [SECTION] Today and the calendar
//   [SECTION] The charts
//   [SECTION] The words missed most and a word's history
//   [SECTION] One page
//
// Each page is a navy heading at the top left, a grey line with the scope (the Word File or
// "All Word Files") and the period, then white rounded boxes. With no answers yet the boxes
// stay empty but for the one line that says so: no zeros are drawn as data.
#include "shell/progress_pages.h"

#include <algorithm>

#include "controls/drawing.h"
#include "platform/gfx/font.h"
#include "platform/text.h"

// ============================================================================
// [SECTION] Layout, fonts and texts
// ============================================================================

namespace {

// Draws one page of the Progress window on a canvas: today's figures with the calendar, a chart,
// the note under the missed words, or the answer history of one word. DrawProgressPage makes the
// fonts, picks the page and deletes the fonts again; the drawing functions share them through
// Page, and Write both draws a text and records it in the caller's list. The figures arrive ready
// counted and are only scaled, rounded and worded here. The rectangle and column functions near
// the end expose the geometry the drawing uses, so a change to the layout constants reaches both.
constexpr int kMargin = 10;
constexpr int kHeadingHeight = 11;
constexpr int kHeadingY = 5;
constexpr int kScopeY = 22;
constexpr int kBoxTop = 38;
// With kMargin on both sides this fills a page 240 pixels wide: 10 + 220 + 10. The boxes keep this
// width whatever Page::width says, while ScopeLine follows the page's width.
constexpr int kBoxWidth = 220;
constexpr int kBoxBottom = 232;
constexpr int kInset = 8;  // texts inside a box

constexpr pf::Color kLabelColour = pf::Rgb(0, 0, 192);
constexpr pf::Color kTextColour = pf::Rgb(128, 128, 128);
constexpr pf::Color kFigureColour = pf::Rgb(0, 0, 128);
constexpr pf::Color kAxisColour = pf::Rgb(165, 165, 165);
constexpr pf::Color kGridColour = pf::Rgb(230, 230, 230);

// Today's four figures side by side.
constexpr int kTodayBoxHeight = 48;
constexpr int kTodayLabelY = kBoxTop + 5;
constexpr int kTodayFigureY = kBoxTop + 20;

// The calendar: 26 columns of weeks, Monday at the top.
constexpr int kCalendarHeadingY = 92;
constexpr int kCalendarBoxTop = 108;
constexpr int kCalendarMonthY = kCalendarBoxTop + 5;
constexpr int kCalendarLeft = 40;
constexpr int kCalendarTop = kCalendarBoxTop + 20;
// One pixel more than the square, which leaves the gap between days. 26 weeks take 26 * 7 = 182
// pixels, from x 40 to 222, inside the box's right edge at 230.
constexpr int kSquarePitch = 7;
constexpr int kSquareSize = 6;
constexpr int kWeekdayLabelX = 16;
constexpr int kPractisedY = kCalendarBoxTop + 76;
constexpr int kPractisedValueX = 110;
constexpr int kLegendY = kCalendarBoxTop + 104;

// The charts: 30 columns of 6 pixels over a scale with its numbers at the left.
constexpr int kSummaryY = kBoxTop + 6;
constexpr int kSummaryValueX = 80;
constexpr int kPlotLeft = 44;
constexpr int kPlotTop = 66;
constexpr int kPlotWidth = 180;
constexpr int kPlotHeight = 120;
// The plot width has to be a multiple of the number of days: 180 / 30 gives 6 with nothing left
// over, so the last column ends at the plot's right edge, where today's label is aligned.
constexpr int kBarPitch = kPlotWidth / kChartDays;
constexpr int kBarWidth = kBarPitch - 1;
constexpr int kScaleRight = kPlotLeft - 5;
constexpr int kDayLabelY = kPlotTop + kPlotHeight + 4;
constexpr int kChartLegendY = kPlotTop + kPlotHeight + 22;

// The missed words and a word's history.
constexpr int kMissedListHeight = 100;
constexpr int kHistoryScopeY = 26;
constexpr int kHistoryBoxTop = 40;
constexpr int kHistoryFirstLineY = kHistoryBoxTop + 5;
constexpr int kHistoryLinePitch = 14;
constexpr int kHistoryAnswerX = 130;

constexpr const char16_t* kMonthNames[12] = {u"Jan", u"Feb", u"Mar", u"Apr", u"May", u"Jun",
                                             u"Jul", u"Aug", u"Sep", u"Oct", u"Nov", u"Dec"};
// Monday is 0, the numbering WeekdayOfDay's result is used with and the order of the calendar's
// rows.
constexpr const char16_t* kWeekdayNames[7] = {u"Mon", u"Tue", u"Wed", u"Thu",
                                              u"Fri", u"Sat", u"Sun"};
constexpr const char16_t* kExerciseNames[4] = {u"Word MC", u"Meaning MC", u"Listening MC",
                                               u"Typing Exercise"};

enum class Align { kLeft, kCentre, kRight };

// What one page's drawing works with: its fonts, made for the page and deleted after it.
struct Page {
  pf::Canvas* dc = nullptr;
  int width = 0;
  // Belongs to the caller and must not be null, as it is used without a check. Strings are only
  // appended, after whatever the list already holds.
  std::vector<std::u16string>* texts = nullptr;
  pf::Font* label = nullptr;   // "Arial" 11 bold: the names of figures
  pf::Font* text = nullptr;    // "Arial" 11: figures and notes
  pf::Font* small = nullptr;   // "Arial" 10: scales, days, legends
  pf::Font* figure = nullptr;  // "Tahoma" 16 bold: today's figures
};

// Takes a single number and has room for 64 units, terminator included; longer texts are joined
// from several calls, as DayText does.
std::u16string Format(const char* format, long long value) {
  char16_t text[64];
  pf::TextFormat(text, 64, format, value);
  return text;
}

int TextWidth(pf::Font* font, const std::u16string& text) {
  return pf::MeasureTextInFont(font, text.c_str()).width;
}

// Writes the text with its left edge, centre or right edge at x.
void Write(Page& page, pf::Font* font, pf::Color colour, int x, int y, const std::u16string& text,
           Align align = Align::kLeft) {
  // An empty text is neither drawn nor recorded, so callers can pass an empty period or exercise
  // name without a test of their own.
  if (text.empty()) return;
  const int width = TextWidth(font, text);
  if (align == Align::kCentre) x -= width / 2;
  if (align == Align::kRight) x -= width;
  // The previous font goes back after each text, so none of the page's fonts is still selected
  // when DrawProgressPage deletes them.
  pf::Font* previous = pf::SelectFont(page.dc, font);
  pf::SetTextColor(page.dc, colour);
  pf::DrawText(page.dc, x, y, text.c_str());
  pf::SelectFont(page.dc, previous);
  page.texts->push_back(text);
}

// The text cut with ".." to the width in the font.
std::u16string Fitted(Page& page, pf::Font* font, const std::u16string& text, int width) {
  // Four units longer than the copy limit, which leaves FitTextWithEllipsis room to write its dots
  // in place.
  char16_t buffer[kJournalWordUnits + 4];
  pf::TextCopy(buffer, kJournalWordUnits, text.c_str());
  pf::Font* previous = pf::SelectFont(page.dc, font);
  FitTextWithEllipsis(page.dc, width, buffer);
  pf::SelectFont(page.dc, previous);
  return buffer;
}

// "3 Jan": where the year goes without saying.
std::u16string ShortDayText(int32_t day) {
  const CivilDate date = CivilDateOfDay(day);
  return Format("%lld ", date.day) + kMonthNames[date.month - 1];
}

void Heading(Page& page, const std::u16string& text) {
  DrawLabel(page.dc, kMargin, kHeadingY, text.c_str(), kHeadingHeight);
  // DrawLabel bypasses Write, so the heading has to be recorded by hand.
  page.texts->push_back(text);
}

// The grey line under the heading: the scope at the left, the period at the right.
void ScopeLine(Page& page, const std::u16string& scope, const std::u16string& period,
               int y = kScopeY) {
  const int right = page.width - kMargin - 2;
  // The period is measured first and the scope gets what remains, less a gap of 8 pixels. On a
  // page 240 wide the line runs from 12 to 228; a period 60 wide leaves 228 - 68 - 12 = 148 pixels
  // for the scope, and an empty one leaves all 216.
  const int period_width = period.empty() ? 0 : TextWidth(page.text, period) + 8;
  const int left = kMargin + 2;
  Write(page, page.text, kTextColour, left, y,
        Fitted(page, page.text, scope, right - period_width - left));
  Write(page, page.text, kTextColour, right, y, period, Align::kRight);
}

void NoAnswersLine(Page& page, int y) {
  Write(page, page.text, kTextColour, page.width / 2, y, kNoAnswersYet, Align::kCentre);
}

void Square(Page& page, int x, int y, int size, pf::Color colour) {
  pf::FillRect(page.dc, pf::Rect{x, y, x + size, y + size}, pf::SolidBrush(colour));
}

int SharePercent(int32_t part, int32_t whole) {
  // Rounds to the nearest whole percent, halves upwards, in integers: 2 of 3 gives (400 + 3) / 6 =
  // 67. The 64-bit step keeps the product from overflowing, and a whole of 0 gives 0 instead of a
  // division by zero.
  return whole > 0 ? int((int64_t(part) * 200 + whole) / (int64_t(whole) * 2)) : 0;
}

// Whole minutes, and "<1" for a little practice that rounds to none.
std::u16string MinutesText(int64_t millis) {
  // Adding half a minute rounds to the nearest: 90000 ms gives 2 and 30000 ms gives 1. 29999 ms
  // rounds to 0 and is shown as "<1", while exactly 0 ms stays "0".
  const int64_t minutes = (millis + 30000) / 60000;
  if (minutes == 0 && millis > 0) return u"<1";
  return Format("%lld", minutes);
}

// ============================================================================
// [SECTION] Today and the calendar
// ============================================================================

void DrawToday(Page& page, const ProgressFigures& figures) {
  DrawRoundedBox(page.dc, kMargin, kBoxTop, kBoxWidth, kTodayBoxHeight);
  // Tested apart from today_answers: with answers on record but none today, the tiles are still
  // drawn, and the share right shows "-".
  if (figures.answers == 0) {
    NoAnswersLine(page, kBoxTop + kTodayBoxHeight / 2 - 7);
    return;
  }
  const std::u16string labels[4] = {u"Answers", u"Right", u"Minutes", u"Retired"};
  const std::u16string values[4] = {
      Format("%lld", figures.today_answers),
      figures.today_answers > 0
          ? Format("%lld", SharePercent(figures.today_right, figures.today_answers)) + u"%"
          : u"-",
      MinutesText(figures.today_millis), Format("%lld", figures.today_retired)};
  // Each tile is 55 pixels wide, so the four centres lie at x 37, 92, 147 and 202.
  const int tile = kBoxWidth / 4;
  for (int i = 0; i < 4; ++i) {
    const int centre = kMargin + tile * i + tile / 2;
    Write(page, page.small, kTextColour, centre, kTodayLabelY, labels[i], Align::kCentre);
    Write(page, page.figure, kFigureColour, centre, kTodayFigureY, values[i], Align::kCentre);
  }
}

void DrawMonthLabels(Page& page, const ProgressFigures& figures) {
  // The first x where the next name may start. A name 18 pixels wide at x 40 moves it to 62, so a
  // month that begins in an earlier column than that goes unlabelled rather than overlapping.
  int free_from = kCalendarLeft;
  for (int week = 0; week < kCalendarWeeks; ++week) {
    for (int weekday = 0; weekday < 7; ++weekday) {
      const CivilDate date = CivilDateOfDay(figures.calendar_first_day + 7 * week + weekday);
      // A month is named over the week that holds its first day, whichever weekday that is; a
      // month already under way in the first column gets no name unless its 1st falls in that
      // week.
      if (date.day != 1) continue;
      const int x = kCalendarLeft + kSquarePitch * week;
      const std::u16string name = kMonthNames[date.month - 1];
      const int width = TextWidth(page.small, name);
      if (x >= free_from && x + width <= kMargin + kBoxWidth - 4) {
        Write(page, page.small, kTextColour, x, kCalendarMonthY, name);
        free_from = x + width + 4;
      }
    }
  }
}

void DrawCalendarLegend(Page& page) {
  const int right = kMargin + kBoxWidth - kInset;
  const int more_width = TextWidth(page.small, u"more");
  // The legend is laid out from the right edge leftwards, since the width of "more" depends on the
  // font: first that word, then the row of squares before it, then "less" ending 4 pixels before
  // the squares.
  const int squares_left = right - more_width - 4 - kCalendarShades * kSquarePitch;
  Write(page, page.small, kTextColour, right, kLegendY, u"more", Align::kRight);
  for (int shade = 0; shade < kCalendarShades; ++shade) {
    Square(page, squares_left + kSquarePitch * shade, kLegendY + 4, kSquareSize,
           kCalendarShadeColours[shade]);
  }
  Write(page, page.small, kTextColour, squares_left - 4, kLegendY, u"less", Align::kRight);
}

void DrawCalendar(Page& page, const ProgressFigures& figures) {
  DrawLabel(page.dc, kMargin, kCalendarHeadingY, u"Last 26 weeks:", kHeadingHeight);
  page.texts->push_back(u"Last 26 weeks:");
  DrawRoundedBox(page.dc, kMargin, kCalendarBoxTop, kBoxWidth, kBoxBottom - kCalendarBoxTop);
  if (figures.answers == 0) return;
  DrawMonthLabels(page, figures);
  // Only Monday, Wednesday and Friday are named, because the rows are 7 pixels apart and the
  // 10-pixel text would run together on every row.
  for (int row : {0, 2, 4}) {
    Write(page, page.small, kTextColour, kWeekdayLabelX, kCalendarTop + kSquarePitch * row - 3,
          kWeekdayNames[row]);
  }
  // Today's index in the calendar. Squares stop there, so the days of this week still to come stay
  // blank instead of looking like days without practice. A Wednesday in the 26th week is 25 * 7 +
  // 2 = 177.
  const int last = int(figures.today - figures.calendar_first_day);
  for (int index = 0; index <= last && index < kCalendarDays; ++index) {
    const pf::Rect square = CalendarSquareRect(index);
    Square(page, square.left, square.top, kSquareSize,
           kCalendarShadeColours[CalendarShade(figures.calendar_answers[index])]);
  }
  Write(page, page.label, kLabelColour, kMargin + kInset, kPractisedY, u"Days practised:");
  Write(page, page.text, kTextColour, kPractisedValueX, kPractisedY,
        Format("%lld of the last 7", figures.days_practised_7));
  Write(page, page.text, kTextColour, kPractisedValueX, kPractisedY + 14,
        Format("%lld of the last 30", figures.days_practised_30));
  DrawCalendarLegend(page);
}

// ============================================================================
// [SECTION] The charts
// ============================================================================

// The scale's lines and numbers: 0, the middle where it is a whole number, and the top.
void DrawScale(Page& page, int32_t top) {
  const int bottom = kPlotTop + kPlotHeight;
  std::vector<int32_t> marks = {0, top};
  // An odd top has no whole middle, so a top of 5 is marked at 0 and 5 only, while a top of 10 is
  // marked at 0, 5 and 10, at y 186, 126 and 66.
  if (top % 2 == 0) marks.insert(marks.begin() + 1, top / 2);
  for (int32_t mark : marks) {
    const int y = bottom - int(int64_t(mark) * kPlotHeight / top);
    // The line at 0 is left to DrawPlotFrame, which draws it in the axis colour after the data.
    if (mark != 0)
      pf::DrawHorizontalLine(page.dc, kPlotLeft, kPlotLeft + kPlotWidth, y, kGridColour);
    Write(page, page.small, kTextColour, kScaleRight, y - 6, Format("%lld", mark), Align::kRight);
  }
}

// The chart's frame: its zero line and its left edge.
void DrawPlotFrame(Page& page) {
  const int bottom = kPlotTop + kPlotHeight;
  pf::DrawVerticalLine(page.dc, kPlotLeft - 1, kPlotTop, bottom + 1, kAxisColour);
  pf::DrawHorizontalLine(page.dc, kPlotLeft - 1, kPlotLeft + kPlotWidth, bottom, kAxisColour);
}

int BarHeight(int32_t count, int32_t top) {
  // Rounds to the nearest pixel: 5 of a top of 9 gives (1200 + 9) / 18 = 67. A count equal to top
  // fills the 120 pixels exactly, so a count must not exceed top or the bar leaves the plot.
  return int((int64_t(count) * kPlotHeight * 2 + top) / (int64_t(top) * 2));
}

void DrawSummary(Page& page, const std::u16string& label, const std::u16string& value) {
  Write(page, page.label, kLabelColour, kMargin + kInset, kSummaryY, label);
  Write(page, page.text, kTextColour, kSummaryValueX, kSummaryY, value);
}

void DrawLegendEntry(Page& page, int x, pf::Color colour, const std::u16string& text) {
  Square(page, x, kChartLegendY + 3, 7, colour);
  Write(page, page.small, kTextColour, x + 10, kChartLegendY, text);
}

void DrawAnswersChart(Page& page, const ProgressFigures& figures) {
  DrawRoundedBox(page.dc, kMargin, kBoxTop, kBoxWidth, kBoxBottom - kBoxTop);
  if (figures.answers == 0) {
    NoAnswersLine(page, kSummaryY);
    DrawPlotFrame(page);
    return;
  }
  int32_t right = 0, wrong = 0, largest = 0;
  for (const DayAnswers& day : figures.chart_days) {
    right += day.right;
    wrong += day.wrong;
    // The scale has to fit the whole stacked column, so right and wrong answers are added before
    // they are compared.
    largest = std::max(largest, day.right + day.wrong);
  }
  DrawSummary(page, u"Answers:",
              right + wrong > 0 ? Format("%lld, ", right + wrong) +
                                      Format("%lld%% right", SharePercent(right, right + wrong))
                                : u"none in these 30 days");
  // Has to be above zero, since DrawScale and BarHeight both divide by it. The largest day can be
  // 0 here, when the answers on record all lie before the chart's 30 days.
  const int32_t top = ChartScaleTop(largest);
  DrawScale(page, top);
  for (int i = 0; i < kChartDays; ++i) {
    const DayAnswers& day = figures.chart_days[i];
    const pf::Rect column = AnswersChartColumn(i);
    const int right_height = BarHeight(day.right, top);
    // The sum is scaled as one number, not as two rounded parts, so the column's top edge is
    // right. With a top of 9, one right and one wrong answer give 13 and 27 pixels; two separate
    // roundings would add up to 26. The wrong part then fills the rows from 13 to 27, with no gap
    // or overlap.
    const int total_height = BarHeight(day.right + day.wrong, top);
    pf::FillRect(page.dc,
                 pf::Rect{column.left, column.bottom - right_height, column.right, column.bottom},
                 pf::SolidBrush(kProgressRightColour));
    pf::FillRect(page.dc,
                 pf::Rect{column.left, column.bottom - total_height, column.right,
                          column.bottom - right_height},
                 pf::SolidBrush(kProgressWrongColour));
  }
  DrawPlotFrame(page);
  const int32_t first = figures.today - (kChartDays - 1);
  Write(page, page.small, kTextColour, kPlotLeft, kDayLabelY, ShortDayText(first));
  // Column 15 begins at 44 + 6 * 15 = 134, the middle of the plot, which is why the day 15 after
  // the first is written there.
  Write(page, page.small, kTextColour, kPlotLeft + kPlotWidth / 2, kDayLabelY,
        ShortDayText(first + kChartDays / 2), Align::kCentre);
  Write(page, page.small, kTextColour, kPlotLeft + kPlotWidth, kDayLabelY,
        ShortDayText(figures.today), Align::kRight);
  DrawLegendEntry(page, kPlotLeft, kProgressRightColour, u"right");
  DrawLegendEntry(page, kPlotLeft + 50, kProgressWrongColour, u"wrong");
}

// The day (from the chart's first, 0) a column of the words-retired chart shows: the one
// under its left edge while a day is wider than a column, else the last of those it covers.
int64_t RetiredChartDayIndex(int column, int64_t days) {
  // With 360 days a column covers two, and column 0 gives max(0, 1) = 1, the later of them. With
  // 60 days each day is three columns wide: columns 0 to 2 give 0 and column 3 gives 1. The last
  // column gives days - 1 in both cases, so the chart ends on today.
  return std::max(int64_t(column) * days / kPlotWidth,
                  (int64_t(column) + 1) * days / kPlotWidth - 1);
}

// The first day of the words-retired chart: the first answer's, or an earlier retirement's.
int32_t RetiredChartFirstDay(const ProgressFigures& figures) {
  int32_t first = figures.first_answer_day;
  // Reads only the front step, so the steps must be in ascending order of day; the single pass in
  // DrawRetiredChart needs the same.
  if (!figures.retired_steps.empty()) first = std::min(first, figures.retired_steps.front().day);
  // Never later than today, which keeps the chart's number of days at 1 or more.
  return std::min(first, figures.today);
}

void DrawRetiredChart(Page& page, const ProgressFigures& figures) {
  DrawRoundedBox(page.dc, kMargin, kBoxTop, kBoxWidth, kBoxBottom - kBoxTop);
  if (figures.answers == 0) {
    NoAnswersLine(page, kSummaryY);
    DrawPlotFrame(page);
    return;
  }
  DrawSummary(
      page, u"Retired:",
      Format(figures.retired_total == 1 ? "%lld word" : "%lld words", figures.retired_total));
  int32_t largest = 0;
  // Looks through all the steps rather than taking the last, so the scale still fits if the total
  // was higher earlier on.
  for (const RetiredStep& step : figures.retired_steps)
    largest = std::max(largest, step.total);
  const int32_t top = ChartScaleTop(largest);
  DrawScale(page, top);
  // Each column shows the total at the end of the last day it covers.
  const int32_t first = RetiredChartFirstDay(figures);
  const int64_t days = int64_t(figures.today) - first + 1;
  const int bottom = kPlotTop + kPlotHeight;
  size_t step = 0;
  int32_t total = 0;
  // Starting on the zero line makes a total already above 0 in the first column rise from the
  // axis.
  int previous_top = bottom;
  for (int column = 0; column < kPlotWidth; ++column) {
    const int64_t last_day = first + RetiredChartDayIndex(column, days);
    // Steps are used up once and never revisited, since the columns move forward in time. Where
    // several fall within one column the last one sets its total; where none does, the total
    // carries over from the column before.
    while (step < figures.retired_steps.size() && figures.retired_steps[step].day <= last_day) {
      total = figures.retired_steps[step].total;
      ++step;
    }
    const int x = kPlotLeft + column;
    const int line_top = bottom - BarHeight(total, top);
    if (line_top < bottom)
      pf::DrawVerticalLine(page.dc, x, line_top, bottom, kProgressRetiredColour);
    // Spans the heights of this column and the one before, so a jump shows as an unbroken edge.
    // Going from 0 to 5 with a top of 10 moves the edge from y 186 to 126, and this line joins the
    // two. It is drawn after the fill so that it stays visible over it.
    pf::DrawVerticalLine(page.dc, x, std::min(line_top, previous_top),
                         std::max(line_top, previous_top) + 1, kProgressRightColour);
    previous_top = line_top;
  }
  DrawPlotFrame(page);
  // On a chart of a single day both labels would name the same date, so only the right one is
  // written.
  if (first < figures.today)
    Write(page, page.small, kTextColour, kPlotLeft, kDayLabelY, DayText(first));
  Write(page, page.small, kTextColour, kPlotLeft + kPlotWidth, kDayLabelY, DayText(figures.today),
        Align::kRight);
}

// ============================================================================
// [SECTION] The words missed most and a word's history
// ============================================================================

void DrawMissedNote(Page& page, const ProgressFigures& figures) {
  const pf::Rect list = MissedListRect();
  // Only the note is drawn here, 8 pixels below the area MissedListRect gives for the list itself,
  // so the list must stay inside that rectangle.
  const int y = list.bottom + 8;
  if (figures.answers == 0) {
    NoAnswersLine(page, y);
  } else if (figures.missed.empty()) {
    Write(page, page.text, kTextColour, page.width / 2, y, u"No word was missed in these 30 days.",
          Align::kCentre);
  } else {
    Write(page, page.text, kTextColour, page.width / 2, y, u"Tap a word to see all its answers.",
          Align::kCentre);
  }
}

void DrawHistory(Page& page, const ProgressView& view) {
  const std::vector<WordAnswer>& history = *view.history;
  const int count = int(history.size());
  ScopeLine(page, view.history_word->word_file,
            Format(count == 1 ? "%lld answer" : "%lld answers", count), kHistoryScopeY);
  DrawRoundedBox(page.dc, kMargin, kHistoryBoxTop, kBoxWidth, kBoxBottom - kHistoryBoxTop);
  const int left = kMargin + kInset;
  const int right = kMargin + kBoxWidth - kInset;
  int y = kHistoryFirstLineY;
  for (int index = std::max(0, view.history_from); index < view.history_to && index < count;
       ++index) {
    const WordAnswer& answer = history[size_t(index)];
    // A day's heading is written at the top of the page and wherever the day changes, so a day
    // that runs on to another page is named again there. HistoryPageStarts counts lines by the
    // same rule, and the two must change together.
    if (index == view.history_from || answer.day != history[size_t(index) - 1].day) {
      Write(page, page.label, kLabelColour, left, y, DayTextWithWeekday(answer.day));
      y += kHistoryLinePitch;
    }
    Write(page, page.text, kTextColour, left + kInset, y, ExerciseName(answer.slot));
    Write(page, page.text, answer.right ? kProgressRightColour : kProgressWrongColour,
          kHistoryAnswerX, y, answer.right ? u"right" : u"wrong");
    // Seconds with one decimal, cut off and not rounded: 12999 ms gives 12 and 999 / 100 = 9,
    // shown as "12.9 s".
    Write(page, page.text, kTextColour, right, y,
          Format("%lld.", answer.millis / 1000) + Format("%lld s", answer.millis % 1000 / 100),
          Align::kRight);
    y += kHistoryLinePitch;
  }
}

}  // namespace

// ============================================================================
// [SECTION] One page
// ============================================================================

void DrawProgressPage(pf::Canvas* dc, int width, const ProgressView& view,
                      std::vector<std::u16string>* texts) {
  Page page;
  page.dc = dc;
  page.width = width;
  page.texts = texts;
  page.label = pf::CreateFont(u"Arial", 11, pf::kWeightBold);
  page.text = pf::CreateFont(u"Arial", 11, pf::kWeightNormal);
  page.small = pf::CreateFont(u"Arial", 10, pf::kWeightNormal);
  page.figure = pf::CreateFont(u"Tahoma", 16, pf::kWeightBold);
  // Set once for the page, as Write does not set it itself; without it each text could paint a
  // background over the box behind it.
  pf::SetBackgroundMode(dc, pf::BackgroundMode::kTransparent);
  const ProgressFigures& figures = *view.figures;

  // A history takes the place of the page named in view.page, and needs both the answers and the
  // word they belong to. It gets a scope line but no heading from here.
  if (view.history != nullptr && view.history_word != nullptr) {
    DrawHistory(page, view);
  } else {
    switch (view.page) {
      case kProgressTodayPage:
        Heading(page, u"Today:");
        ScopeLine(page, view.scope_name, DayTextWithWeekday(figures.today));
        DrawToday(page, figures);
        DrawCalendar(page, figures);
        break;
      case kProgressAnswersPage:
        Heading(page, u"Answers a day:");
        ScopeLine(page, view.scope_name, u"the last 30 days");
        DrawAnswersChart(page, figures);
        break;
      case kProgressRetiredPage:
        Heading(page, u"Words retired:");
        ScopeLine(page, view.scope_name,
                  figures.answers > 0 ? u"since " + DayText(RetiredChartFirstDay(figures)) : u"");
        DrawRetiredChart(page, figures);
        break;
      case kProgressMissedPage:
        Heading(page, u"Missed most:");
        ScopeLine(page, view.scope_name, u"the last 30 days");
        DrawMissedNote(page, figures);
        break;
      default:
        break;
    }
  }
  pf::DeleteFont(page.figure);
  pf::DeleteFont(page.small);
  pf::DeleteFont(page.text);
  pf::DeleteFont(page.label);
}

pf::Rect CalendarSquareRect(int index) {
  // Days run down a column and then on to the next, so index 0 must be a Monday to match the row
  // names. Index 9 is column 1, row 2: x 47, y 142.
  const int x = kCalendarLeft + kSquarePitch * (index / 7);
  const int y = kCalendarTop + kSquarePitch * (index % 7);
  return pf::Rect{x, y, x + kSquareSize, y + kSquareSize};
}

pf::Rect AnswersChartColumn(int day) {
  const int x = kPlotLeft + kBarPitch * day;
  return pf::Rect{x, kPlotTop, x + kBarWidth, kPlotTop + kPlotHeight};
}

pf::Rect RetiredChartRect() {
  return pf::Rect{kPlotLeft, kPlotTop, kPlotLeft + kPlotWidth, kPlotTop + kPlotHeight};
}

int RetiredChartColumnOf(int32_t first_day, int32_t today, int32_t day) {
  const int64_t days = int64_t(today) - first_day + 1;
  for (int column = 0; column < kPlotWidth; ++column) {
    // The first column whose last covered day reaches the given one, which is where
    // DrawRetiredChart first shows that day's total. Over 360 days, the day 5 after the first is
    // found in column 2, at x 46. A day before the chart gives its first column, and one after
    // today falls through to the last.
    if (first_day + RetiredChartDayIndex(column, days) >= day) return kPlotLeft + column;
  }
  return kPlotLeft + kPlotWidth - 1;
}

pf::Rect MissedListRect() {
  return pf::Rect{kMargin, kBoxTop, kMargin + kBoxWidth, kBoxTop + kMissedListHeight};
}

std::vector<int> HistoryPageStarts(const std::vector<WordAnswer>& history) {
  // The first page starts at 0 even for an empty history, so the result holds at least one entry.
  std::vector<int> starts = {0};
  int lines = 0;
  for (size_t i = 0; i < history.size(); ++i) {
    // No line has been used only before the first answer, so this test also keeps the comparison
    // from reading before the start of the history.
    const bool new_day = lines == 0 || history[i].day != history[i - 1].day;
    const int needed = new_day ? 2 : 1;
    // A day's heading is never left alone at the foot of a page, because it is counted together
    // with its first answer. With 5 lines to a page, three answers on one day use 4 lines; the
    // next day's first needs 2, so it opens a new page and the starts are 0 and 3.
    if (lines + needed > kHistoryLinesPerPage) {
      starts.push_back(int(i));
      lines = 2;  // the page opens with the answer's day
    } else {
      lines += needed;
    }
  }
  return starts;
}

std::u16string DayText(int32_t day) {
  const CivilDate date = CivilDateOfDay(day);
  return Format("%lld ", date.day) + kMonthNames[date.month - 1] + Format(" %lld", date.year);
}

std::u16string DayTextWithWeekday(int32_t day) {
  return std::u16string(kWeekdayNames[WeekdayOfDay(day)]) + u" " + DayText(day);
}

const char16_t* ExerciseName(int slot) {
  // An unknown slot gives an empty name, which Write skips; DrawHistory still shows that answer's
  // result and time.
  return slot >= 0 && slot < 4 ? kExerciseNames[slot] : u"";
}
