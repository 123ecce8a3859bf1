// The Progress window on the real program: opened by its Options item and by Ctrl+P,
// closed by "Close" and by Escape, the menu state while it is open; a journal built with
// answers on chosen days, words retired, a reset and a Review, shown page by page (the
// figures, the texts, the calendar's squares and the chart's bars as the screen holds
// them), the switch to all Word Files, a missed word's history, and the window with no
// answers yet.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "controls/check_box.h"
#include "exercises/multiple_choice/exercise_engine.h"
#include "exercises/multiple_choice/exercise_windows.h"
#include "exercises/multiple_choice/multiple_choice.h"
#include "platform/runtime.h"
#include "shell/progress_window.h"
#include "support/journal_records.h"
#include "tool_windows.h"
#include "walk_recorder.h"
#include "worddata/journal.h"

namespace app_test {
namespace {

using namespace journal_records;

// The name part of each path, "Alpha" or "Beta", is what the journal records below carry as their
// Word File, so a renamed path must be changed in the records and the expected texts too.
const std::u16string kAlpha = u"\\My Documents\\VRBS\\Alpha.xwf";
const std::u16string kBeta = u"\\My Documents\\VRBS\\Beta.xwf";

using ProgressTest = AppTest;

// Null means either no Progress window or more than one, so a non-null result also proves that a
// second window was not opened.
pf::Window* ProgressWindowOf(Driver& driver) {
  std::vector<pf::Window*> windows = driver.Windows(kProgressWindowClass);
  return windows.size() == 1 ? windows[0] : nullptr;
}

void TapButton(Driver& driver, const char16_t* label) {
  screen_kit::ScreenKit(&driver).Tap(kPushButtonClass, label);
}

// The day comes from the program's own clock, read inside the driver's call, and is a plain day
// number: today - 40 is forty days earlier.
int32_t TodayOnTheDevice(Driver& driver) {
  int32_t today = 0;
  driver.Call([&today] { today = pf::GetLocalDay(pf::GetUtcMillis()); });
  return today;
}

// Records are written in the order given. A failed ASSERT leaves only the lambda, so the rest of
// the records are skipped but the calling test goes on.
void Append(Driver& driver, const std::vector<JournalRecord>& records) {
  driver.Call([&records] {
    for (const JournalRecord& record : records)
      ASSERT_EQ(AppendJournalRecord(record), 0);
  });
}

// What the open window holds and shows.
struct ProgressSeen {
  // When no Progress window exists this stays false and the other fields keep their defaults; page
  // -1 then matches none of the pages a test expects.
  bool open = false;
  int page = -1;
  bool history = false;
  std::vector<std::string> texts;
  ProgressFigures figures;
  // Word and count text, such as "palabra 1" and "3 wrong", in the order of the rows. Empty
  // whenever the list is not visible.
  std::vector<std::pair<std::string, std::string>> missed_rows;
};

// Copies the window's state by value inside one call, so a test can go on comparing an earlier
// look after the page has changed or the window has closed. Each tap or key needs a new look.
ProgressSeen LookAtProgress(Driver& driver) {
  ProgressSeen seen;
  driver.Call([&seen] {
    const ProgressWindow* progress = GetProgressWindow();
    if (progress == nullptr) return;
    seen.open = true;
    seen.page = progress->page;
    seen.history = progress->history_open != 0;
    for (const std::u16string& text : progress->shown_texts)
      seen.texts.push_back(Utf8(text.c_str()));
    seen.figures = progress->figures;
    const FramedListView& list = progress->missed_list;
    // Rows are read only from a visible list, because texts held by a hidden list are not what the
    // learner sees. The history test relies on this to find no rows while the history is open.
    if (list.frame_window != nullptr && pf::IsWindowVisible(list.frame_window)) {
      // The texts lie flat, two to a row: with four texts, i takes 0 and 2 and gives two rows. The
      // i + 1 bound keeps the second read of each pair inside the list.
      for (int i = 0; i + 1 < list.row_texts.count; i += 2) {
        seen.missed_rows.push_back(
            {Utf8(TextListAt(&list.row_texts, i)), Utf8(TextListAt(&list.row_texts, i + 1))});
      }
    }
  });
  return seen;
}

void Shot(Driver& driver, const std::string& name) {
  EXPECT_TRUE(driver.Screenshot(ScreenFolder() + "/progress_" + name + ".png"));
}

// Alpha and Beta over six weeks: answers 40 and 10 days ago, two words retired three days
// ago, a reset of Alpha, one of them retired again, and today's answers, Review and
// retirement.
std::vector<JournalRecord> BuiltJournal(int32_t today) {
  // Alpha has nine answers, three on each of the days 40 ago, 10 ago and today; Beta has two, one
  // wrong 10 days ago and one right today. Every expected figure in the built journal test follows
  // from these rows, so an added or moved record changes several pages at once. The closing number
  // rises within a day and keeps that day's records apart.
  return {
      journal_records::Answer(u"Alpha", u"palabra 0", today - 40, kWordMcSlot, true, 3000),
      journal_records::Answer(u"Alpha", u"palabra 0", today - 40, kMeaningMcSlot, true, 3000, 1),
      journal_records::Answer(u"Alpha", u"palabra 0", today - 40, kListeningMcSlot, true, 3000, 2),
      journal_records::Answer(u"Alpha", u"palabra 1", today - 10, kWordMcSlot, false, 5000),
      journal_records::Answer(u"Alpha", u"palabra 1", today - 10, kWordMcSlot, false, 6000, 1),
      journal_records::Answer(u"Beta", u"palabra 2", today - 10, kTypingSlot, false, 7000, 2),
      journal_records::Answer(u"Alpha", u"palabra 1", today - 10, kWordMcSlot, true, 2000, 3),
      Retired(u"Alpha", u"palabra 0", today - 3),
      Retired(u"Alpha", u"palabra 1", today - 3, 1),
      Reset(u"Alpha", today - 2),
      Retired(u"Alpha", u"palabra 0", today - 1),
      journal_records::Answer(u"Alpha", u"palabra 1", today, kMeaningMcSlot, true, 4000),
      journal_records::Answer(u"Alpha", u"palabra 1", today, kListeningMcSlot, false, 60000, 1),
      journal_records::Answer(u"Beta", u"palabra 2", today, kTypingSlot, true, 9000, 2),
      journal_records::Answer(u"Alpha", u"palabra 3", today, kTypingSlot, true, 2000, 3),
      Review(u"Alpha", today, 90000, 10, 4),
      Retired(u"Alpha", u"palabra 4", today, 5),
  };
}

// The screen's colour at a point of the window.
pf::Color PixelAt(Driver& driver, pf::Point at) {
  // Stays 0 when no Progress window is open. Otherwise the point is counted in the window's own
  // image, the same coordinates that the calendar and chart rectangles use.
  pf::Color colour = 0;
  driver.Call([&] {
    const ProgressWindow* progress = GetProgressWindow();
    if (progress != nullptr)
      colour = pf::GetPixel(pf::GetWindowImage(progress->window), at.x, at.y);
  });
  return colour;
}

pf::Point CentreOf(const pf::Rect& rect) {
  return pf::Point{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

// The heights of the right (lower) and wrong (upper) parts of a bar of the answers chart.
std::pair<int, int> BarOf(Driver& driver, int day) {
  // Walks down the middle of the day's column and counts rows by colour: first is right, second is
  // wrong. It measures heights only, not which part stands above the other. The window must be
  // open on the answers page, as its image is read directly.
  std::pair<int, int> bar{0, 0};
  const pf::Rect column = AnswersChartColumn(day);
  driver.Call([&] {
    const pf::Surface* image = pf::GetWindowImage(GetProgressWindow()->window);
    const int x = (column.left + column.right) / 2;
    for (int y = column.top; y < column.bottom; ++y) {
      const pf::Color colour = pf::GetPixel(image, x, y);
      if (colour == kProgressRightColour) ++bar.first;
      if (colour == kProgressWrongColour) ++bar.second;
    }
  });
  return bar;
}

// Compares whole texts, so looking for "0" is not satisfied by "0%" or "0 words".
bool Shows(const ProgressSeen& seen, const std::string& text) {
  return std::find(seen.texts.begin(), seen.texts.end(), text) != seen.texts.end();
}

int TimesShown(const ProgressSeen& seen, const std::string& text) {
  return int(std::count(seen.texts.begin(), seen.texts.end(), text));
}

// The ASSERT returns from this helper alone. As ProgressWindowOf gives null for two windows as
// well, passing means exactly one is open.
void OpenByCtrlP(Driver& driver) {
  driver.Key('P', pf::kModControl);
  ASSERT_NE(ProgressWindowOf(driver), nullptr) << "Progress is open";
}

// Rows count from 0 at the top of the unscrolled list. A row is the font's height plus 2, so with
// a height of 14 row 1 is tapped at y = 16 + 8 = 24, its middle. The height is read from the
// list's own font and not fixed here.
void TapMissedWord(Driver& driver, int row) {
  pf::Window* list_view = nullptr;
  int row_height = 0;
  driver.Call([&] {
    const ProgressWindow* progress = GetProgressWindow();
    if (progress == nullptr) return;
    list_view = progress->missed_list.list_view;
    row_height = pf::GetFontMetrics(progress->missed_list.list_font).height + 2;
  });
  ASSERT_NE(list_view, nullptr) << "the missed words' page is shown";
  screen_kit::ScreenKit(&driver).Tap(list_view, pf::Point{30, row * row_height + row_height / 2});
}

// ---- opening and closing ----

TEST_F(ProgressTest, OpensFromTheOptionsMenuAndByCtrlPAndClosesByCloseAndByEscape) {
  MakeSpokenWordFile(root(), kAlpha, 12);
  // Each case pairs a way in with a way out. All run in one program session, so a case that left
  // the window open would spoil the next; the idle check at the top of the loop catches that.
  struct Case {
    const char* name;
    std::function<void(Driver&)> open;
    std::function<void(Driver&)> close;
  };
  const Case cases[] = {
      {"the menu, then Close", [](Driver& d) { WalkRecorder(d).Choose(menu::kProgress); },
       [](Driver& d) { TapButton(d, u"Close"); }},
      {"Ctrl+P, then Escape", [](Driver& d) { d.Key('P', pf::kModControl); },
       [](Driver& d) { d.Key(pf::kKeyEscape); }},
      {"the menu, then Escape from a page further on",
       [](Driver& d) {
         // Moves to the second page first, to show that Escape there closes the whole window and
         // does not merely step back a page.
         WalkRecorder(d).Choose(menu::kProgress);
         TapButton(d, u"Next");
       },
       [](Driver& d) { d.Key(pf::kKeyEscape); }},
  };
  Run([&](Driver& driver) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      ExpectMenuShowsState(driver, kMenuStateIdle);
      c.open(driver);
      pf::Window* window = ProgressWindowOf(driver);
      ASSERT_NE(window, nullptr) << "the window is open";
      ExpectCoversMainWindow(driver, window);
      ExpectMenuShowsState(driver, kMenuStateTool);
      // Another Ctrl+P or a second choice of the item keeps the one window.
      driver.Key('P', pf::kModControl);
      PostCommand(driver, kCommandProgress);
      EXPECT_EQ(driver.Windows(kProgressWindowClass).size(), 1u);
      c.close(driver);
      EXPECT_TRUE(driver.Windows(kProgressWindowClass).empty()) << "the window is closed";
      ExpectMenuShowsState(driver, kMenuStateIdle);
    }
  });
}

// Two program runs: the first with no Word File on the device, the second after one has been
// written, so that the second start finds it.
TEST_F(ProgressTest, OpensOnlyOverAnIdleMainScreenWithAWordFileListed) {
  Run([](Driver& driver) {
    ExpectMenuShowsState(driver, kMenuStateNoWordFile);
    EXPECT_FALSE(MenuCommandEnabled(driver, kCommandProgress));
    // The key and the posted command are both tried although the menu item is disabled, since
    // neither of them goes through a tap on that item.
    driver.Key('P', pf::kModControl);
    PostCommand(driver, kCommandProgress);
    EXPECT_TRUE(driver.Windows(kProgressWindowClass).empty()) << "no Word File is listed";
  });
  MakeSpokenWordFile(root(), kAlpha, 12);
  Run([](Driver& driver) {
    PostCommand(driver, kCommandLearningListManager);
    ASSERT_EQ(driver.Windows(kLearningListManagerClass).size(), 1u);
    // The item stays enabled here because a Word File is listed, yet the key must still do
    // nothing: the enabled state alone does not decide whether the window opens.
    EXPECT_TRUE(MenuCommandEnabled(driver, kCommandProgress)) << "a Word File is listed";
    driver.Key('P', pf::kModControl);
    EXPECT_TRUE(driver.Windows(kProgressWindowClass).empty()) << "not over the manager";
    ExpectMenuShowsState(driver, kMenuStateTool);
    TapButton(driver, u"Close");
    ExpectMenuShowsState(driver, kMenuStateIdle);
  });
}

// ---- a built journal ----

TEST_F(ProgressTest, ABuiltJournalShowsItsFiguresPageByPage) {
  MakeSpokenWordFile(root(), kAlpha, 12);
  MakeSpokenWordFile(root(), kBeta, 12);
  Run([](Driver& driver) {
    // The date texts below are written out in full and hold only while the device's clock starts
    // on this day; the day arithmetic is relative and would follow another date.
    const int32_t today = TodayOnTheDevice(driver);  // Friday 1 January 2027
    Append(driver, BuiltJournal(today));
    OpenByCtrlP(driver);

    // Today and the calendar.
    ProgressSeen seen = LookAtProgress(driver);
    EXPECT_EQ(seen.page, kProgressTodayPage);
    EXPECT_EQ(seen.figures.answers, 9);
    const std::vector<std::string> today_texts = {
        "Today:",  "Alpha", "Fri 1 Jan 2027", "Answers", "3", "Right", "67%", "Minutes", "3",
        "Retired", "1",     "Last 26 weeks:"};
    // Stops the test here if fewer texts are shown, as the next line builds a range of twelve from
    // the start.
    ASSERT_GE(seen.texts.size(), today_texts.size());
    EXPECT_EQ(std::vector<std::string>(seen.texts.begin(), seen.texts.begin() + 12), today_texts)
        << "3 answers, 2 right; 4 + 60 + 2 s answering and 90 s in Review: 3 minutes";
    // Days practised counts days, not answers: only today lies in the last 7, today and 10 days
    // ago in the last 30, and the day 40 days ago in neither.
    for (const char* text :
         {"Aug", "Sep", "Oct", "Nov", "Dec", "Mon", "Wed", "Fri",
          "Days practised:", "1 of the last 7", "2 of the last 30", "less", "more", "1 / 4"}) {
      EXPECT_TRUE(Shows(seen, text)) << text;
    }
    // 26 weeks from Monday 6 July 2026; today is the Friday of the last.
    const int32_t first_monday = today - 4 - 7 * 25;
    // Friday is 4 days after its Monday, and 25 more weeks back gives the first of 26 week
    // columns.
    EXPECT_EQ(seen.figures.calendar_first_day, first_monday);
    for (int index = 0; index < kCalendarDays; ++index) {
      const int32_t day = first_monday + index;
      // Each of the three days has three Alpha answers, hence one shared shade. The days with only
      // a retirement or a reset, 3 to 1 days ago, must keep the unpractised shade.
      const bool answered = day == today - 40 || day == today - 10 || day == today;
      // Days after today are tested first: the Saturday and Sunday that end the last week are
      // blank, unlike a past day without answers, which has a shade of its own.
      const pf::Color expected = day > today ? pf::kWhite
                                 : answered  ? kCalendarShadeColours[1]
                                             : kCalendarShadeColours[0];
      EXPECT_EQ(PixelAt(driver, CentreOf(CalendarSquareRect(index))), expected)
          << "day " << index << " of the calendar";
    }
    Shot(driver, "today");

    // Answers a day: a scale up to 5, so that each answer is 24 of the chart's 120 rows.
    TapButton(driver, u"Next");
    seen = LookAtProgress(driver);
    EXPECT_EQ(seen.page, kProgressAnswersPage);
    // Only the answers 10 days ago and today fall in the 30 days: 1 + 2 right out of 3 + 3 gives 6
    // and 50%. The window of days runs from 3 December, 29 days before today.
    EXPECT_EQ(seen.texts, (std::vector<std::string>{"Answers a day:", "Alpha", "the last 30 days",
                                                    "Answers:", "6, 50% right", "0", "5", "3 Dec",
                                                    "18 Dec", "1 Jan", "right", "wrong", "2 / 4"}));
    for (int day = 0; day < kChartDays; ++day) {
      std::pair<int, int> expected{0, 0};
      // The last column is today, so 10 days ago is kChartDays - 11. Beta's miss on that day must
      // stay out; counted in, it would make the wrong part 72 rows and not 48.
      if (day == kChartDays - 11) expected = {24, 48};  // 1 right, 2 wrong
      if (day == kChartDays - 1) expected = {48, 24};   // 2 right, 1 wrong
      EXPECT_EQ(BarOf(driver, day), expected) << "day " << day << " of the chart";
    }
    Shot(driver, "answers");

    // Words retired: 2 three days ago, none after the reset, 1 again, 2 today.
    TapButton(driver, u"Next");
    seen = LookAtProgress(driver);
    // The chart starts at Alpha's earliest record, 40 days ago, which is 22 November.
    EXPECT_EQ(seen.texts, (std::vector<std::string>{"Words retired:", "Alpha", "since 22 Nov 2026",
                                                    "Retired:", "2 words", "0", "1", "2",
                                                    "22 Nov 2026", "1 Jan 2027", "3 / 4"}));
    std::vector<std::pair<int32_t, int32_t>> steps;
    // Days are turned into offsets from today. The two retirements on one day give a single step
    // with the day's closing total.
    for (const RetiredStep& step : seen.figures.retired_steps)
      steps.push_back({step.day - today, step.total});
    EXPECT_EQ(steps, (std::vector<std::pair<int32_t, int32_t>>{{-3, 2}, {-2, 0}, {-1, 1}, {0, 2}}));
    // The scale's top is 2: 60 of the chart's 120 rows a word. Each day's column, filled to
    // its total, below a line that is white again above it.
    const pf::Rect chart = RetiredChartRect();
    struct DayColumn {
      int32_t day;
      int total;
    };
    // Day -4 is checked next to day -3 to show that the total stays at zero right up to the step.
    for (const DayColumn& column : {DayColumn{-40, 0}, DayColumn{-4, 0}, DayColumn{-3, 2},
                                    DayColumn{-2, 0}, DayColumn{-1, 1}, DayColumn{0, 2}}) {
      SCOPED_TRACE(testing::Message() << "day " << column.day);
      // One column into the day: its first column carries the step up or down to it.
      const int x = RetiredChartColumnOf(today - 40, today, today + column.day) + 1;
      const int top = chart.bottom - 60 * column.total;
      if (column.total > 0) {
        EXPECT_EQ(PixelAt(driver, pf::Point{x, top}), kProgressRightColour) << "its line";
        // Two rows above the bottom is well inside the fill for a total of 1 or 2, away from the
        // line at its top.
        EXPECT_EQ(PixelAt(driver, pf::Point{x, chart.bottom - 2}), kProgressRetiredColour);
      } else {
        EXPECT_EQ(PixelAt(driver, pf::Point{x, chart.bottom - 2}), pf::kWhite) << "nothing";
      }
      // With a total of 2 the line is at the top of the scale, so a point 3 rows higher would lie
      // outside the chart.
      if (column.total < 2) {
        EXPECT_EQ(PixelAt(driver, pf::Point{x, top - 3}), pf::kWhite);
      }
    }
    Shot(driver, "retired");

    // The words missed most: Alpha's one.
    TapButton(driver, u"Next");
    seen = LookAtProgress(driver);
    // Two misses 10 days ago and one today. "palabra 3" has only a right answer, so it has no row.
    EXPECT_EQ(seen.missed_rows,
              (std::vector<std::pair<std::string, std::string>>{{"palabra 1", "3 wrong"}}));
    driver.Call([] { EXPECT_EQ(GetProgressWindow()->next_button.enabled, 0) << "the last page"; });
    Shot(driver, "missed");

    // All Word Files: Beta's answers join in, on the same page.
    screen_kit::ScreenKit(&driver).Tap(kCheckBoxClass, u"All Word Files");
    seen = LookAtProgress(driver);
    EXPECT_EQ(seen.page, kProgressMissedPage);
    // Alpha's 9 and Beta's 2. Beta's single miss puts "palabra 2" below the word missed three
    // times.
    EXPECT_EQ(seen.figures.answers, 11);
    EXPECT_TRUE(Shows(seen, "All Word Files"));
    EXPECT_EQ(seen.missed_rows, (std::vector<std::pair<std::string, std::string>>{
                                    {"palabra 1", "3 wrong"}, {"palabra 2", "1 wrong"}}));
    for (int i = 0; i < 3; ++i)
      TapButton(driver, u"Previous");
    seen = LookAtProgress(driver);
    // Beta's right answer today makes 3 of 4, or 75%. The time is 4 + 60 + 9 + 2 s of answers and
    // 90 s of Review, 165 s, still shown as 3 minutes.
    EXPECT_EQ(std::vector<std::string>(seen.texts.begin(), seen.texts.begin() + 11),
              (std::vector<std::string>{"Today:", "All Word Files", "Fri 1 Jan 2027", "Answers",
                                        "4", "Right", "75%", "Minutes", "3", "Retired", "1"}));
    // Unticked again: Alpha alone.
    screen_kit::ScreenKit(&driver).Tap(kCheckBoxClass, u"All Word Files");
    EXPECT_EQ(LookAtProgress(driver).figures.answers, 9);
  });
}

TEST_F(ProgressTest, AMissedWordsHistoryShowsEveryAnswerByDayPageByPage) {
  MakeSpokenWordFile(root(), kAlpha, 12);
  Run([](Driver& driver) {
    const int32_t today = TodayOnTheDevice(driver);
    // "palabra 5": 16 answers over three days, one of them 40 days ago (in the history,
    // not among the last 30 days' misses); "palabra 6" missed once.
    std::vector<JournalRecord> records;
    int second = 0;
    for (int32_t day : {today - 40, today - 2, today}) {
      // i % 4 runs through the four exercises and i % 3 == 0 makes answers 0, 3 and 6 right. Seven
      // answers so hold 4 misses, and the two recent days give the 8 expected; the miss 40 days
      // ago is left out. The times are 1250, 2250 ms and so on, shown as 1.2 s, 2.2 s. The running
      // second keeps the records of all days in order.
      for (int i = 0; i < (day == today - 40 ? 2 : 7); ++i) {
        records.push_back(journal_records::Answer(u"Alpha", u"palabra 5", day, i % 4, i % 3 == 0,
                                                  1000 * (i + 1) + 250, second++));
      }
    }
    records.push_back(
        journal_records::Answer(u"Alpha", u"palabra 6", today, kTypingSlot, false, 1500, second++));
    Append(driver, records);
    OpenByCtrlP(driver);
    // Three steps from the first page reach the fourth, the missed words, this time by the arrow
    // key and not by "Next".
    for (int i = 0; i < 3; ++i)
      driver.Key(pf::kKeyRight);
    ProgressSeen seen = LookAtProgress(driver);
    ASSERT_EQ(seen.page, kProgressMissedPage);
    EXPECT_EQ(seen.missed_rows, (std::vector<std::pair<std::string, std::string>>{
                                    {"palabra 5", "8 wrong"}, {"palabra 6", "1 wrong"}}));

    TapMissedWord(driver, 0);
    seen = LookAtProgress(driver);
    ASSERT_TRUE(seen.history);
    EXPECT_TRUE(seen.missed_rows.empty()) << "the list gives way to the history";
    // The choice of Word Files belongs to the four pages and is gone while one word's history is
    // shown.
    EXPECT_FALSE(screen_kit::ScreenKit(&driver).Exists(kCheckBoxClass, u"All Word Files"));
    // A page of 13 lines: a day's line, then its answers; 2 + 1, 7 + 1 and 1 + 1 lines.
    const std::vector<std::string> first_page = {
        "palabra 5:",      "Alpha",      "16 answers",     "Sun 22 Nov 2026", "Word MC",
        "right",           "1.2 s",      "Meaning MC",     "wrong",           "2.2 s",
        "Wed 30 Dec 2026", "Word MC",    "right",          "1.2 s",           "Meaning MC",
        "wrong",           "2.2 s",      "Listening MC",   "wrong",           "3.2 s",
        "Typing Exercise", "right",      "4.2 s",          "Word MC",         "wrong",
        "5.2 s",           "Meaning MC", "wrong",          "6.2 s",           "Listening MC",
        "right",           "7.2 s",      "Fri 1 Jan 2027", "Word MC",         "right",
        "1.2 s",           "1 / 2"};
    // The thirteen lines end after the first answer of 1 January, so that day is split between the
    // two pages.
    EXPECT_EQ(seen.texts, first_page);
    Shot(driver, "history");
    TapButton(driver, u"Next");
    seen = LookAtProgress(driver);
    // The day's line is repeated above its remaining six answers, the second to the seventh.
    EXPECT_EQ(seen.texts,
              (std::vector<std::string>{
                  "palabra 5:",      "Alpha",      "16 answers",   "Fri 1 Jan 2027", "Meaning MC",
                  "wrong",           "2.2 s",      "Listening MC", "wrong",          "3.2 s",
                  "Typing Exercise", "right",      "4.2 s",        "Word MC",        "wrong",
                  "5.2 s",           "Meaning MC", "wrong",        "6.2 s",          "Listening MC",
                  "right",           "7.2 s",      "2 / 2"}))
        << "the next page opens with its day";
    // Within the history the arrow key turns the history's own pages and does not leave it.
    driver.Key(pf::kKeyLeft);
    EXPECT_EQ(LookAtProgress(driver).texts, first_page);

    TapButton(driver, u"Back");
    seen = LookAtProgress(driver);
    EXPECT_FALSE(seen.history);
    EXPECT_EQ(seen.missed_rows.size(), 2u);
    EXPECT_TRUE(screen_kit::ScreenKit(&driver).Exists(kCheckBoxClass, u"All Word Files"));
    // A second history opened after "Back" must hold nothing of the first: its own title, the
    // singular "1 answer" and a single page.
    TapMissedWord(driver, 1);
    seen = LookAtProgress(driver);
    EXPECT_EQ(seen.texts,
              (std::vector<std::string>{"palabra 6:", "Alpha", "1 answer", "Fri 1 Jan 2027",
                                        "Typing Exercise", "wrong", "1.5 s", "1 / 1"}));
    // Escape from a history closes the whole window, where "Back" only returns to the list.
    driver.Key(pf::kKeyEscape);
    EXPECT_TRUE(driver.Windows(kProgressWindowClass).empty()) << "Escape closes the window";
    ExpectMenuShowsState(driver, kMenuStateIdle);
  });
}

// ---- answers given in the program ----

// The word asked in the open multiple-choice exercise, and a row with it and one without.
struct Asked {
  // -1 in any field means not found, or no exercise open.
  int word = -1;
  int right_row = -1;
  int wrong_row = -1;
};

// Reads the exercise's own state to learn which rows are right and wrong, since the word asked and
// the order of the choices are not fixed by the test.
Asked AskedNow(Driver& driver) {
  Asked asked;
  driver.Call([&] {
    if (!IsMultipleChoiceOpen()) return;
    const MultipleChoiceExercise& exercise = TheExercise();
    asked.word = exercise.CurrentWord;
    for (int row = 0; row < kChoiceRows; ++row) {
      const int shown = RowWord(exercise, row);
      if (shown == asked.word) {
        // The loop goes on after a find, because the right row may come before or after the first
        // wrong one. Rows without a word are passed over, as a tap there would be no answer.
        asked.right_row = row;
      } else if (shown != kNoWord && asked.wrong_row == -1) {
        asked.wrong_row = row;
      }
    }
  });
  return asked;
}

TEST_F(ProgressTest, AnswersGivenInWordMcShowInProgressAtOnce) {
  MakeSpokenWordFile(root(), kAlpha, 12);
  Run([](Driver& driver) {
    screen_kit::ScreenKit kit(&driver);
    kit.Tap(kPushButtonClass, u"Word MC");
    pf::Window* choices = kit.Find(LookOf(WordMC).choice_list_class);
    ASSERT_NE(choices, nullptr);
    // Nine pixels below the row's upper edge, a point inside the row; row 2 is tapped at twice the
    // row height plus 9.
    auto row_point = [](int row) { return pf::Point{60, kChoiceRowHeight * row + 9}; };
    // The first question wrong, then right; the second right at once.
    const Asked first = AskedNow(driver);
    // A missing row would be -1 and put the tap above the list, so the test stops here instead.
    ASSERT_GE(first.wrong_row, 0);
    driver.Wait(2000);
    kit.Tap(choices, row_point(first.wrong_row));
    driver.Wait(500);
    kit.Tap(choices, row_point(first.right_row));
    // Gives the exercise time to move on to its next question; the check that the word has changed
    // shows that it did before the second answer is timed.
    driver.Wait(1600);
    const Asked second = AskedNow(driver);
    ASSERT_NE(second.word, first.word);
    driver.Wait(3000);
    kit.Tap(choices, row_point(second.right_row));
    kit.Tap(kPushButtonClass, u"Close");

    OpenByCtrlP(driver);
    const ProgressSeen seen = LookAtProgress(driver);
    EXPECT_EQ(seen.figures.answers, 2) << "a right tap after a wrong one is no answer";
    // Skips the title, the Word File and the date. One wrong and one right first tap give 50%, and
    // a few seconds of answering show as "<1" minute.
    EXPECT_EQ(std::vector<std::string>(seen.texts.begin() + 3, seen.texts.begin() + 11),
              (std::vector<std::string>{"Answers", "2", "Right", "50%", "Minutes", "<1", "Retired",
                                        "0"}));
    ASSERT_EQ(seen.figures.missed.size(), 1u);
    // The words in the made file are numbered from 0, so the exercise's word number is also the
    // number in the text.
    EXPECT_EQ(Utf8(seen.figures.missed[0].word.c_str()), "palabra " + std::to_string(first.word));
    EXPECT_EQ(Utf8(seen.figures.missed[0].word_file.c_str()), "Alpha");
  });
}

// ---- no answers yet ----

TEST_F(ProgressTest, WithNoAnswersYetEveryPageSaysSoOnceAndDrawsNoFigures) {
  MakeSpokenWordFile(root(), kAlpha, 12);
  MakeSpokenWordFile(root(), kBeta, 12);
  const std::string no_answers = Utf8(kNoAnswersYet);
  // The order matters: both runs use the same device folder, so the empty journal has to be tested
  // before Beta's answer is written.
  for (bool beta_answered : {false, true}) {
    SCOPED_TRACE(beta_answered ? "only Beta has answers" : "an empty journal");
    Run([&](Driver& driver) {
      const int32_t today = TodayOnTheDevice(driver);
      if (beta_answered) {
        // With an answer only in Beta, the journal is no longer empty but Alpha, the Word File
        // shown, still has none; every page must look as it did in the first run.
        Append(driver,
               {journal_records::Answer(u"Beta", u"palabra 1", today, kWordMcSlot, false, 1000)});
      }
      OpenByCtrlP(driver);
      for (int page = 0; page < kProgressPageCount; ++page) {
        SCOPED_TRACE(testing::Message() << "page " << page);
        const ProgressSeen seen = LookAtProgress(driver);
        EXPECT_EQ(seen.figures.answers, 0);
        EXPECT_EQ(TimesShown(seen, no_answers), 1);
        // Totals of nothing and the charts' scale labels, such as "5" and "1", must not appear
        // beside the message.
        for (const char* figure : {"0", "0%", "0 words", "0 of the last 7", "5", "1"})
          EXPECT_FALSE(Shows(seen, figure)) << figure;
        EXPECT_TRUE(seen.missed_rows.empty());
        if (page == kProgressTodayPage) {
          // Past days are plain white here too, not in the unpractised shade that they have once
          // there are answers.
          for (int index = 0; index < kCalendarDays; ++index)
            EXPECT_EQ(PixelAt(driver, CentreOf(CalendarSquareRect(index))), pf::kWhite);
        }
        if (page == kProgressAnswersPage) {
          for (int day = 0; day < kChartDays; ++day)
            EXPECT_EQ(BarOf(driver, day), (std::pair<int, int>{0, 0}));
        }
        Shot(driver, "empty_page" + std::to_string(page));
        // Moves on to the next page for the following turn of the loop; after the last page
        // nothing more is read.
        driver.Key(pf::kKeyRight);
      }
    });
  }
}

}  // namespace
}  // namespace app_test
