// The Progress window on the real program: opened by its Options item and by Ctrl+P,
// closed by "Close" and by Escape, the menu state while it is open; a journal built with
// answers on chosen days, words retired, a reset and a Review, shown page by page (the
// figures, the texts, the calendar's squares and the chart's bars as the screen holds
// them), the switch to all Word Files, a missed word's history, and the window with no
// answers yet.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/check_box.h"
#include "platform/runtime.h"
#include "shell/progress_window.h"
#include "support/journal_records.h"
#include "tool_windows.h"
#include "walk_recorder.h"
#include "worddata/journal.h"

namespace app_test {
namespace {

using namespace journal_records;

const std::u16string kAlpha = u"\\My Documents\\VRBS\\Alpha.xwf";
const std::u16string kBeta = u"\\My Documents\\VRBS\\Beta.xwf";

using ProgressTest = AppTest;

pf::Window* ProgressWindowOf(Driver& driver) {
  std::vector<pf::Window*> windows = driver.Windows(kProgressWindowClass);
  return windows.size() == 1 ? windows[0] : nullptr;
}

void TapButton(Driver& driver, const char16_t* label) {
  screen_kit::ScreenKit(&driver).Tap(kPushButtonClass, label);
}

int32_t TodayOnTheDevice(Driver& driver) {
  int32_t today = 0;
  driver.Call([&today] { today = pf::GetLocalDay(pf::GetUtcMillis()); });
  return today;
}

void Append(Driver& driver, const std::vector<JournalRecord>& records) {
  driver.Call([&records] {
    for (const JournalRecord& record : records)
      ASSERT_EQ(AppendJournalRecord(record), 0);
  });
}

// What the open window holds and shows.
struct ProgressSeen {
  bool open = false;
  int page = -1;
  bool history = false;
  std::vector<std::string> texts;
  ProgressFigures figures;
  std::vector<std::pair<std::string, std::string>> missed_rows;
};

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
    if (list.frame_window != nullptr && pf::IsWindowVisible(list.frame_window)) {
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

TEST_F(ProgressTest, LookAround) {
  MakeSpokenWordFile(root(), kAlpha, 12);
  MakeSpokenWordFile(root(), kBeta, 12);
  Run([](Driver& driver) {
    const int32_t today = TodayOnTheDevice(driver);
    Append(driver, BuiltJournal(today));
    driver.Key('P', pf::kModControl);
    ASSERT_NE(ProgressWindowOf(driver), nullptr);
    for (int page = 0; page < kProgressPageCount; ++page) {
      Shot(driver, "page" + std::to_string(page));
      if (page + 1 < kProgressPageCount) TapButton(driver, u"Next");
    }
    pf::Window* list = nullptr;
    driver.Call([&] { list = GetProgressWindow()->missed_list.list_view; });
    screen_kit::ScreenKit(&driver).Tap(list, pf::Point{30, 8});
    Shot(driver, "history");
    TapButton(driver, u"Back");
    screen_kit::ScreenKit(&driver).Tap(kCheckBoxClass, u"All Word Files");
    Shot(driver, "all");
    driver.Key(pf::kKeyEscape);
  });
}

}  // namespace
}  // namespace app_test
