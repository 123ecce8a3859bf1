// The Progress window.
//   [SECTION] Layout
//   [SECTION] The figures from the journal
//   [SECTION] Pages, the missed words and a word's history
//   [SECTION] The window
//   [SECTION] Opening and closing
//
// Buttons while the window is open:
//
//   "Previous", "Next"  step through the four pages; in a word's history, through its
//                       answers a page at a time; each disabled where there is no step
//   "Back"              in a word's history only: back to the words missed most
//   "Close"             closes the window, as Escape does
#include "shell/progress_window.h"

#include <algorithm>

#include "controls/drawing.h"
#include "platform/gfx/font.h"
#include "platform/runtime.h"
#include "platform/text.h"
#include "platform/ui/input.h"
#include "shell/menu_state.h"
#include "worddata/journal.h"

// ============================================================================
// [SECTION] Layout
// ============================================================================

namespace {

constexpr int kButtonFontHeight = 11;
constexpr int kMargin = 10;
constexpr int kButtonGap = 4;
constexpr int kCloseButtonFromRight = 65;
constexpr int kCloseButtonFromBottom = 25;
constexpr int kCheckBoxY = 4;
constexpr int kBackButtonY = 1;
constexpr int kCheckBoxPadding = 22;  // the box and its gap before the label

// The window's whole state, one instance for the program. The button, check box and list callbacks
// work on it directly, so no second window could run beside it.
ProgressWindow g_progress;

// The window pointer alone tells open from closed. The public entry points and the list and check
// box callbacks test it before they touch the rest of g_progress.
bool IsOpen() {
  return g_progress.window != nullptr;
}

int WindowWidth() {
  return pf::GetClientRect(g_progress.window).Width();
}

// ============================================================================
// [SECTION] The figures from the journal
// ============================================================================

int TallyVisitor(const JournalRecord& record, void* context) {
  // The context is the ProgressTally that TakeFiguresFromJournal passes to ReadJournal; the cast
  // relies on that pairing.
  TallyJournalRecord(static_cast<ProgressTally*>(context), record);
  return 0;
}

// What HistoryVisitor needs for each record: the word to match, and the list that takes its
// answers. Both are borrowed, so they must outlive the ReadJournal call.
struct HistoryQuery {
  const MissedWord* word;
  std::vector<WordAnswer>* history;
};

int HistoryVisitor(const JournalRecord& record, void* context) {
  const HistoryQuery* query = static_cast<const HistoryQuery*>(context);
  AddToWordHistory(record, query->word->word_file, query->word->word, query->history);
  return 0;
}

// The current day as a local day number, so a new day starts at the learner's midnight and not at
// midnight UTC.
int32_t Today() {
  return pf::GetLocalDay(pf::GetUtcMillis());
}

// Counts the journal for the scope the check box gives. A journal that cannot be read
// shows as one without answers.
void TakeFiguresFromJournal() {
  ProgressScope scope;
  scope.word_file = g_progress.all_word_files != 0 ? std::u16string() : g_progress.word_file;
  scope.today = Today();
  ProgressTally tally;
  StartProgressTally(&tally, scope);
  // A read that fails part way has already counted some records. Starting the tally again drops
  // them, and FinishProgressTally below then runs on an empty tally just as it does on a full one.
  if (ReadJournal(TallyVisitor, &tally) != 0) StartProgressTally(&tally, scope);
  FinishProgressTally(&tally);
  g_progress.figures = std::move(tally.figures);
}

// ============================================================================
// [SECTION] Pages, the missed words and a word's history
// ============================================================================

int HistoryPageCount() {
  return std::max(1, int(g_progress.history_page_starts.size()));
}

// Marks the whole window for painting. OnPaint lays the background down again itself before it
// draws the page.
void Repaint() {
  pf::InvalidateRect(g_progress.window, nullptr, false);
}

// Does nothing for a button that has not been created, or when the state would not change.
void SetButtonEnabled(PushButton* button, int enable) {
  if (button->window != nullptr && button->enabled != enable) EnablePushButton(button, enable);
}

// Must run after each change of page, history_page or history_open, since the buttons' state is
// worked out from these. With four pages, page 0 gives previous 0 and next 1; page 3 gives
// previous 1 and next 0, because 3 + 1 is not below 4.
void EnableStepButtons() {
  int previous = 0, next = 0;
  if (g_progress.history_open != 0) {
    previous = g_progress.history_page > 0 ? 1 : 0;
    next = g_progress.history_page + 1 < HistoryPageCount() ? 1 : 0;
  } else {
    previous = g_progress.page > 0 ? 1 : 0;
    next = g_progress.page + 1 < kProgressPageCount ? 1 : 0;
  }
  SetButtonEnabled(&g_progress.previous_button, previous);
  SetButtonEnabled(&g_progress.next_button, next);
}

// Declared ahead because the list's tap callback, which CreateMissedList hands over, leads to it.
void OpenWordHistory(int row);

// A push button's width for its label, to place it by its right edge.
int ButtonWidth(const char16_t* label) {
  // The same height that CreatePushButton is given for the buttons, so the measured label matches
  // the one drawn. The font is made for this one measurement and deleted again.
  pf::Font* font = pf::CreateFont(u"Tahoma", kButtonFontHeight, pf::kWeightBold);
  const int width = pf::MeasureTextInFont(font, label).width + 28;
  pf::DeleteFont(font);
  return width;
}

void OnMissedWordTapped(int row, const char16_t* /*first_text*/) {
  // Only negative rows are turned away here; OpenWordHistory checks the upper end against the
  // missed words.
  if (!IsOpen() || row < 0) return;
  OpenWordHistory(row);
}

void CreateMissedList() {
  const pf::Rect rect = MissedListRect();
  CreateFramedListView(&g_progress.missed_list, g_progress.window, rect.left, rect.top,
                       rect.Width(), rect.Height(), OnMissedWordTapped);
  // Rows are added in the order of figures.missed, so a tapped row's number is also the word's
  // index there. OpenWordHistory depends on this: sorting or skipping rows here would open the
  // wrong word.
  for (const MissedWord& word : g_progress.figures.missed) {
    char16_t wrong[32];
    pf::TextFormat(wrong, 32, "%d wrong", int(word.wrong));
    AddFramedListViewRow(&g_progress.missed_list, word.word.c_str(), wrong, 0);
  }
}

void DestroyMissedList() {
  if (g_progress.missed_list.frame_window != nullptr)
    DestroyFramedListView(&g_progress.missed_list);
  // Resetting the struct clears frame_window, so a second call finds nothing left to destroy.
  g_progress.missed_list = FramedListView{};
}

// The page's own controls: the missed words' list on its page.
void ShowPage(int page) {
  // The old list goes first, whatever page comes next. Showing the missed words' page again
  // therefore builds the list anew from the current figures, which CheckAllWordFiles and
  // CloseWordHistory rely on.
  DestroyMissedList();
  g_progress.page = std::clamp(page, 0, kProgressPageCount - 1);
  if (g_progress.page == kProgressMissedPage) CreateMissedList();
  EnableStepButtons();
  Repaint();
}

void OpenWordHistory(int row) {
  if (row >= int(g_progress.figures.missed.size())) return;
  // A copy, not a pointer into figures.missed: the query below and each later paint refer to
  // history_word, which must hold whatever becomes of the figures.
  g_progress.history_word = g_progress.figures.missed[size_t(row)];
  g_progress.history.clear();
  HistoryQuery query{&g_progress.history_word, &g_progress.history};
  // Answers gathered before a failed read are dropped, so the history shows either everything or
  // nothing. HistoryPageStarts still gives one page for the empty list.
  if (ReadJournal(HistoryVisitor, &query) != 0) g_progress.history.clear();
  g_progress.history_page_starts = HistoryPageStarts(g_progress.history);
  g_progress.history_page = 0;
  g_progress.history_open = 1;
  // The list stays, hidden, until the history closes: the tap that opened the history is
  // still being handled by it.
  pf::ShowWindow(g_progress.missed_list.frame_window, false);
  // The scope cannot be switched while a history is open, and "Back" takes the check box's place
  // at the right margin.
  pf::ShowWindow(g_progress.all_box.window, false);
  const int width = WindowWidth();
  CreatePushButton(&g_progress.back_button, g_progress.window,
                   width - kMargin - ButtonWidth(u"Back"), kBackButtonY, u"Back", kButtonFontHeight,
                   CloseWordHistory);
  // The arrow, Back and Escape keys are handled in this window's own procedure, so the focus has
  // to come back from the list.
  pf::SetFocus(g_progress.window);
  EnableStepButtons();
  Repaint();
}

void CheckAllWordFiles(int /*tag*/, int checked) {
  if (!IsOpen()) return;
  g_progress.all_word_files = checked != 0 ? 1 : 0;
  // The figures are counted again before the page is shown, because ShowPage may fill the missed
  // words' list from them. The learner stays on the same page.
  TakeFiguresFromJournal();
  ShowPage(g_progress.page);
  pf::SetFocus(g_progress.window);
}

}  // namespace

int CloseWordHistory() {
  if (!IsOpen() || g_progress.history_open == 0) return 0;
  DestroyPushButton(&g_progress.back_button);
  // Clears the button's window pointer. PressButton and CloseProgressWindow test it to tell
  // whether there is a "Back" button.
  g_progress.back_button = PushButton{};
  // Cleared before ShowPage below, so that the step buttons are set by the window's page again and
  // not by the history's.
  g_progress.history_open = 0;
  g_progress.history.clear();
  g_progress.history_page_starts.clear();
  pf::ShowWindow(g_progress.all_box.window, true);
  // Replaces the list that was hidden when the history opened with a new, visible one.
  ShowPage(kProgressMissedPage);
  pf::SetFocus(g_progress.window);
  return 0;
}

int ShowPreviousProgressPage() {
  if (!IsOpen()) return 0;
  if (g_progress.history_open != 0) {
    // Stays at the first page of the history; it does not step out to the missed words, which is
    // left to "Back".
    g_progress.history_page = std::max(0, g_progress.history_page - 1);
    EnableStepButtons();
    Repaint();
  } else if (g_progress.page > 0) {
    ShowPage(g_progress.page - 1);
  }
  return 0;
}

int ShowNextProgressPage() {
  if (!IsOpen()) return 0;
  if (g_progress.history_open != 0) {
    if (g_progress.history_page + 1 < HistoryPageCount()) g_progress.history_page += 1;
    EnableStepButtons();
    Repaint();
  } else if (g_progress.page + 1 < kProgressPageCount) {
    ShowPage(g_progress.page + 1);
  }
  return 0;
}

int CloseProgressWindow() {
  if (!IsOpen()) return 0;
  DestroyMissedList();
  DestroyCheckBox(&g_progress.all_box);
  DestroyPushButton(&g_progress.previous_button);
  DestroyPushButton(&g_progress.next_button);
  // The "Back" button exists only if the window is closed from within a word's history.
  if (g_progress.back_button.window != nullptr) DestroyPushButton(&g_progress.back_button);
  DestroyPushButton(&g_progress.close_button);
  // The pointer is kept aside because the reset wipes it. Resetting before DestroyWindow means
  // that anything called during the destruction already finds the window closed. The controls are
  // destroyed earlier, while their structs still hold them.
  pf::Window* window = g_progress.window;
  g_progress = ProgressWindow{};
  pf::DestroyWindow(window);
  RestoreMenuState();
  return 0;
}

const ProgressWindow* GetProgressWindow() {
  return IsOpen() ? &g_progress : nullptr;
}

// ============================================================================
// [SECTION] The window
// ============================================================================

namespace {

// "2 / 4" between the step buttons and "Close": the page, or the history's page.
void DrawPageNumber(pf::Canvas* dc, int width, int height) {
  int page = g_progress.page + 1, pages = kProgressPageCount;
  if (g_progress.history_open != 0) {
    page = g_progress.history_page + 1;
    pages = HistoryPageCount();
  }
  char16_t text[32];
  pf::TextFormat(text, 32, "%d / %d", page, pages);
  pf::Font* font = pf::CreateFont(u"Arial", 11, pf::kWeightNormal);
  pf::Font* previous = pf::SelectFont(dc, font);
  // The number is centred between the right edge of "Next" and the left edge of "Close". With
  // "Next" ending at 120, "Close" starting at 175 and a text 25 wide, it starts at (120 + 175 -
  // 25) / 2 = 135.
  const int left = g_progress.next_button.frame.right;
  const int right = width - kCloseButtonFromRight;
  const int text_width = pf::MeasureText(dc, text).width;
  pf::SetTextColor(dc, pf::Rgb(128, 128, 128));
  pf::SetBackgroundMode(dc, pf::BackgroundMode::kTransparent);
  pf::DrawText(dc, (left + right - text_width) / 2, height - kCloseButtonFromBottom + 4, text);
  // The earlier font is put back before this one is deleted, so the canvas is never left holding a
  // deleted font.
  pf::SelectFont(dc, previous);
  pf::DeleteFont(font);
  g_progress.shown_texts.push_back(text);
}

void OnPaint(pf::Window* window) {
  pf::Canvas* dc = pf::BeginPaint(window, nullptr);
  if (dc == nullptr) return;
  const pf::Rect client = pf::GetClientRect(window);
  PaintLinedBackground(dc, 0, 0, client.Width(), client.Height(), 1);
  // The view only points into g_progress, so it is filled afresh for each paint and not kept.
  ProgressView view;
  view.figures = &g_progress.figures;
  view.scope_name = g_progress.all_word_files != 0 ? kAllWordFiles : g_progress.word_file;
  view.page = g_progress.page;
  if (g_progress.history_open != 0) {
    view.history_word = &g_progress.history_word;
    view.history = &g_progress.history;
    const std::vector<int>& starts = g_progress.history_page_starts;
    const size_t page = size_t(g_progress.history_page);
    // A page runs from its own start to the next page's start, and the last page to the end of the
    // answers. With starts 0, 9, 20 and 25 answers, page 1 shows [9, 20) and page 2 shows [20,
    // 25). Without starts the range begins at 0.
    view.history_from = page < starts.size() ? starts[page] : 0;
    view.history_to = page + 1 < starts.size() ? starts[page + 1] : int(g_progress.history.size());
  }
  // Emptied for each paint, then filled in drawing order: a history's heading, the page's texts,
  // and the page number last.
  g_progress.shown_texts.clear();
  if (g_progress.history_open != 0) {
    // The heading is the word itself.
    char16_t heading[kJournalWordUnits + 2];
    // The copy is limited to two units less than the buffer holds, which leaves room for the colon
    // and the terminator after the longest word.
    pf::TextCopy(heading, kJournalWordUnits, g_progress.history_word.word.c_str());
    pf::TextAppend(heading, kJournalWordUnits + 2, u":");
    pf::Font* font = pf::CreateFont(u"Tahoma", 11, pf::kWeightBold);
    pf::Font* previous = pf::SelectFont(dc, font);
    // The font is selected only to measure the heading. Drawn from x = kMargin, a heading of this
    // width ends at least 14 pixels left of the "Back" button.
    FitTextWithEllipsis(dc, g_progress.back_button.frame.left - 2 * kMargin - 4, heading);
    pf::SelectFont(dc, previous);
    pf::DeleteFont(font);
    DrawLabel(dc, kMargin, 5, heading, 11);
    g_progress.shown_texts.push_back(heading);
  }
  DrawProgressPage(dc, client.Width(), view, &g_progress.shown_texts);
  DrawPageNumber(dc, client.Width(), client.Height());
  pf::EndPaint(window, dc);
}

// Sends the button a Return key, so a shortcut takes the same path as the button itself. Without a
// window, as for "Back" outside a history, nothing happens.
void PressButton(PushButton* button) {
  if (button->window != nullptr) {
    pf::SendMessage(button->window, pf::kMsgKeyDown, uintptr_t(pf::kKeyReturn), 0);
  }
}

void OnKey(int key) {
  switch (key) {
    case pf::kKeyLeft:
      PressButton(&g_progress.previous_button);
      break;
    case pf::kKeyRight:
      PressButton(&g_progress.next_button);
      break;
    case pf::kKeyBack:
      PressButton(&g_progress.back_button);
      break;
    case pf::kKeyEscape:
      PressButton(&g_progress.close_button);  // last: it closes the window
      break;
    default:
      break;
  }
}

intptr_t ProgressWindowProc(pf::Window* window, uint32_t message, uintptr_t wparam,
                            intptr_t lparam) {
  switch (message) {
    case pf::kMsgPaint:
      OnPaint(window);
      return 0;
    case pf::kMsgKeyDown:
      // Once the window is closed g_progress.window is null, so a late key for the old window is
      // ignored.
      if (window == g_progress.window) OnKey(int(wparam));
      return 0;
    default:
      return pf::DefaultWindowProc(window, message, wparam, lparam);
  }
}

void RegisterProgressClass() {
  pf::WindowClass window_class;
  window_class.name = kProgressWindowClass;
  window_class.style = pf::kClassRedrawOnResize;
  window_class.procedure = ProgressWindowProc;
  pf::RegisterWindowClass(window_class);
}

// The label's width plus the box, so that OpenProgressWindow can set the check box against the
// right margin.
int CheckBoxWidth(const char16_t* label) {
  pf::Font* font = pf::CreateFont(u"Arial", 12, pf::kWeightNormal);
  const int width = pf::MeasureTextInFont(font, label).width + kCheckBoxPadding;
  pf::DeleteFont(font);
  return width;
}

}  // namespace

// ============================================================================
// [SECTION] Opening and closing
// ============================================================================

int OpenProgressWindow(pf::Window* owner, const char16_t* word_file) {
  // One at a time, and none over another window.
  if (IsOpen() || GetMenuState() > kMenuStateIdle) return IsOpen() ? 1 : 0;
  // Both are needed below: the owner gives the place and size, and the name is copied into a
  // string, which must not be built from null.
  if (owner == nullptr || word_file == nullptr) return 0;
  // A popup exactly over the main window.
  RegisterProgressClass();
  const pf::Rect m = pf::GetWindowRect(owner);
  const int width = m.Width();
  const int height = m.Height();
  pf::Window* window = pf::CreateWindow(kProgressWindowClass, nullptr, pf::kStylePopup, m.left,
                                        m.top, width, height, owner);
  if (window == nullptr) return 0;
  // Starts from defaults, so each opening begins with the check box off and no history. The window
  // and the Word File are set next, because the counting and the controls that follow use them.
  g_progress = ProgressWindow{};
  g_progress.window = window;
  g_progress.word_file = word_file;
  TakeFiguresFromJournal();
  // The switch between the Word File and all Word Files, at the heading's right.
  CreateCheckBox(&g_progress.all_box, window, nullptr, kAllWordFiles,
                 width - kMargin - CheckBoxWidth(kAllWordFiles), kCheckBoxY, kCheckBoxNoWrap,
                 kCheckBoxY % 2, 0, CheckAllWordFiles, 0);
  // The buttons along the bottom.
  const int button_y = height - kCloseButtonFromBottom;
  CreatePushButton(&g_progress.previous_button, window, kMargin, button_y, u"Previous",
                   kButtonFontHeight, ShowPreviousProgressPage);
  CreatePushButton(&g_progress.next_button, window,
                   g_progress.previous_button.frame.right + kButtonGap, button_y, u"Next",
                   kButtonFontHeight, ShowNextProgressPage);
  CreatePushButton(&g_progress.close_button, window, width - kCloseButtonFromRight, button_y,
                   u"Close", kButtonFontHeight, CloseProgressWindow);
  // Comes after the buttons are made, since SetButtonEnabled passes over a button without a window
  // and "Previous" would otherwise not be disabled on the first page.
  ShowPage(kProgressTodayPage);
  pf::UpdateWindow(window);
  pf::ShowWindow(window, true);
  pf::SetFocus(window);
  return 1;
}
