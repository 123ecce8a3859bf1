// The Progress window: the learner's history from the answer journal over the main screen,
// for the selected Word File or, with its check box, for all Word Files, in four pages
// (Today and the calendar, answers a day, words retired, the words missed most) and, for a
// missed word tapped, that word's every answer. Window class "Progress Window".
#pragma once

#include <string>
#include <vector>

#include "controls/check_box.h"
#include "controls/framed_list_view.h"
#include "controls/push_button.h"
#include "platform/ui/window.h"
#include "shell/progress_pages.h"
#include "worddata/journal_stats.h"

constexpr const char* kProgressWindowClass = "Progress Window";

// Everything the open window owns.
struct ProgressWindow {
  pf::Window* window = nullptr;  // null while closed
  std::u16string word_file;      // the Word File selected when it opened
  int all_word_files = 0;        // the check box
  int page = kProgressTodayPage;
  ProgressFigures figures;
  // A missed word's history, while history_open.
  int history_open = 0;
  MissedWord history_word;
  std::vector<WordAnswer> history;
  std::vector<int> history_page_starts;  // HistoryPageStarts
  int history_page = 0;
  // The texts of the page as last painted, in drawing order.
  std::vector<std::u16string> shown_texts;
  CheckBox all_box;
  FramedListView missed_list;  // on the missed words' page only
  PushButton previous_button;
  PushButton next_button;
  PushButton back_button;  // in a word's history only
  PushButton close_button;
};

// Opens the window over the owner (the main window) for the Word File of that display
// name; nothing when it is open already or another window is open over the main screen.
// Non-zero when it is open afterwards.
int OpenProgressWindow(pf::Window* owner, const char16_t* word_file);
// The buttons' actions.
int CloseProgressWindow();
int ShowPreviousProgressPage();
int ShowNextProgressPage();
int CloseWordHistory();

// For tests: the open window, or null.
const ProgressWindow* GetProgressWindow();
