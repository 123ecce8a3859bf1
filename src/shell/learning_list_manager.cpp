// The Learning List Manager.
//   [SECTION] Layout and texts
//   [SECTION] Rows and counts
//   [SECTION] The buttons
//   [SECTION] The window
//   [SECTION] Opening
//
// Button states while the manager is open:
//
//   "Add a Word"      enabled exactly while list count < total
//   "Drop this Word"  enabled exactly while the last tap (or list key: the arrows, page
//                     up and down, home, end) on the list hit a row and no drop has
//                     happened since
#include "shell/learning_list_manager.h"

#include "context/message_codes.h"
#include "context/message_texts.h"
#include "context/program_context.h"
#include "controls/drawing.h"
#include "platform/text.h"
#include "platform/ui/input.h"
#include "shell/menu_state.h"
#include "shell/status_panels.h"
#include "worddata/journal.h"
#include "worddata/scores.h"
#include "worddata/word_file.h"

// ============================================================================
// [SECTION] Layout and texts
// ============================================================================

namespace {

constexpr int kButtonFontHeight = 11;
constexpr int kHeadingHeight = 11;
constexpr int kMargin = 10;
constexpr int kStatsTop = 22;
constexpr int kStatsHeight = 65;
constexpr int kListTop = 94;
constexpr int kListHeight = 111;
constexpr int kButtonRow = 211;
constexpr int kDropButtonFromRight = 120;
constexpr int kCloseButtonFromRight = 65;
constexpr int kCloseButtonFromBottom = 25;

constexpr char16_t kHeading[] = u"Learning List Manager:";
constexpr char16_t kAllWordsTakenQuestion[] =
    u"All words are either complete or already in the List List.\n\nWould you like to zero the "
    u"scores of a Word and add it?\n ";

LearningListManager g_manager;

bool IsOpen() {
  return g_manager.window != nullptr;
}

// ============================================================================
// [SECTION] Rows and counts
// ============================================================================

int RowCount() {
  return g_manager.list.row_texts.count / 2;
}

// Appends the word's row; play 1 plays its recording as it is read. A word that cannot be
// read still gets a row, so that rows and Learning List positions stay in step.
void AppendRow(int word_index, int play) {
  const WordTexts* read = ReadWord(word_index, play, nullptr);
  if (read == nullptr) {
    AddFramedListViewRow(&g_manager.list, u"", u"", 0);
    return;
  }
  const WordTexts texts = *read;  // whole, before anything reads another word
  AddFramedListViewRow(&g_manager.list, texts.Word, texts.Meaning, 0);
}

void RedrawCounts() {
  RedrawContentPanel(&g_manager.stats, 1);
}

void PaintCounts(pf::Canvas* dc) {
  DrawLearningListCounts(dc, g_manager.list_count, g_manager.total, g_manager.completed);
}

void TakeCountsFromScores() {
  g_manager.list_count = GetLearningListCount();
  g_manager.completed = GetCompletedCount();
}

void FillRows() {
  const int count = GetLearningListCount();
  for (int position = 0; position < count; ++position) {
    const int32_t* list = GetLearningList();  // read again: a read may not move it, but cheap
    if (list == nullptr) break;
    AppendRow(list[position], 0);
  }
}

// The rows must match the Learning List position by position. When the list in memory
// came out other than the manager's change expected (a score file that could not be
// saved is read back as it was), the rows and counts are made again from it.
void KeepRowsInStep() {
  if (RowCount() == GetLearningListCount()) return;
  for (int row = RowCount() - 1; row >= 0; --row)
    DeleteFramedListViewRow(&g_manager.list, row);
  FillRows();
  TakeCountsFromScores();
  RedrawCounts();
}

void EnableAddButton() {
  const int enable = g_manager.list_count < g_manager.total ? 1 : 0;
  if (g_manager.add_button.enabled != enable) EnablePushButton(&g_manager.add_button, enable);
}

// The list's tap callback, also reached by the list keys.
void OnListTapped(int row, const char16_t* /*first_text*/) {
  if (!IsOpen()) return;
  EnablePushButton(&g_manager.drop_button, row != -1 ? 1 : 0);
  // The list took the keyboard with the tap; the manager's own keys go on working.
  pf::SetFocus(g_manager.window);
}

// ============================================================================
// [SECTION] The buttons
// ============================================================================

// The lowest-index word that is neither completed nor listed goes onto the list; the
// lowest-index completed word is noted on the way. The word added, or -1.
int AddNextIncompleteWord(int* first_completed) {
  *first_completed = -1;
  for (int word = 0; word < g_manager.total; ++word) {
    if (GetScoreRecord(word).bolComplete != 0) {
      if (*first_completed == -1) *first_completed = word;
      continue;
    }
    if (AddToLearningList(word) != 0) continue;  // listed already
    return word;
  }
  return -1;
}

// Every word is completed or listed: asks whether to put the lowest-index completed word
// back with its scores cleared.
void OfferCompletedWord(int completed_word) {
  if (ShowProgramMessage(g_manager.window, kAllWordsTakenQuestion, kMessageBoxYesNo) !=
      kAnswerYes) {
    return;
  }
  if (!IsOpen()) return;
  if (AddToLearningList(completed_word) != 0) return;
  RecordWordEvent(kJournalAdded, completed_word);
  AppendRow(completed_word, 1);
  ResetWordScores(completed_word);
  g_manager.completed -= 1;
  g_manager.list_count += 1;
  RedrawCounts();
}

}  // namespace

int ManagerAddWord() {
  if (!IsOpen()) return 0;
  int first_completed = -1;
  const int added = AddNextIncompleteWord(&first_completed);
  if (added != -1) {
    RecordWordEvent(kJournalAdded, added);
    AppendRow(added, 1);  // its recording plays at once
    g_manager.list_count += 1;
    RedrawCounts();
  } else if (first_completed != -1) {
    OfferCompletedWord(first_completed);
    if (!IsOpen()) return 0;
  }
  KeepRowsInStep();
  EnableAddButton();
  return 0;
}

int ManagerDropWord() {
  if (!IsOpen()) return 0;
  const int row = GetFramedListViewSelection(&g_manager.list);
  if (row < 0 || row >= GetLearningListCount() || row >= RowCount()) return 0;
  const int32_t* list = GetLearningList();
  if (list == nullptr) return 0;
  RecordWordEvent(kJournalDropped, list[row]);
  DropFromLearningList(list[row]);  // completed, all four scores set, saved, reloaded
  DeleteFramedListViewRow(&g_manager.list, row);
  g_manager.list_count -= 1;
  g_manager.completed += 1;
  RedrawCounts();
  KeepRowsInStep();
  EnablePushButton(&g_manager.drop_button, 0);  // until another row is tapped
  EnableAddButton();
  ShowProgramMessage(GetMainWindow(), kWordDroppedNotice, kMessageBoxOk);
  // The notice belongs to the main window, which took the keyboard back as it closed.
  if (IsOpen()) pf::BringWindowToTop(g_manager.window);
  return 0;
}

int CloseLearningListManager() {
  if (!IsOpen()) return 0;
  DestroyContentPanel(&g_manager.stats);
  DestroyFramedListView(&g_manager.list);
  DestroyPushButton(&g_manager.add_button);
  DestroyPushButton(&g_manager.drop_button);
  DestroyPushButton(&g_manager.close_button);
  pf::Window* window = g_manager.window;
  g_manager = LearningListManager{};
  pf::DestroyWindow(window);
  ReloadCurrentWordFile();  // the main screen shows the new counts
  UpdateExercisesToDo();
  RestoreMenuState();
  return 0;
}

const LearningListManager* GetLearningListManager() {
  return IsOpen() ? &g_manager : nullptr;
}

// ============================================================================
// [SECTION] The window
// ============================================================================

namespace {

void OnPaint(pf::Window* window) {
  pf::Rect invalid{};
  pf::Canvas* dc = pf::BeginPaint(window, &invalid);
  if (dc == nullptr) return;
  PaintLinedArea(dc, invalid, 1);
  DrawLabel(dc, kMargin, 5, kHeading, kHeadingHeight);
  pf::EndPaint(window, dc);
}

// A button pressed from the keyboard goes through its own Enter path: the pressed face,
// and nothing at all while it is disabled.
void PressButton(PushButton* button) {
  if (button->window != nullptr) {
    pf::SendMessage(button->window, pf::kMsgKeyDown, uintptr_t(pf::kKeyReturn), 0);
  }
}

void OnKey(int key) {
  switch (key) {
    case pf::kKeyUp:
    case pf::kKeyDown:
    case pf::kKeyPageUp:
    case pf::kKeyPageDown:
    case pf::kKeyHome:
    case pf::kKeyEnd:
      MoveFramedListViewSelectionByKey(&g_manager.list, key);
      break;
    case pf::kKeyDelete:
      PressButton(&g_manager.drop_button);
      break;
    case pf::kKeyInsert:
      PressButton(&g_manager.add_button);
      break;
    case pf::kKeyEscape:
      PressButton(&g_manager.close_button);  // last: it closes the window
      break;
    default:
      break;
  }
}

intptr_t ManagerWindowProc(pf::Window* window, uint32_t message, uintptr_t wparam,
                           intptr_t lparam) {
  switch (message) {
    case pf::kMsgPaint:
      OnPaint(window);
      return 0;
    case pf::kMsgStylusUp:
      // Only a lift outside the controls reaches the window itself.
      PrintAllScores();
      return 0;
    case pf::kMsgKeyDown:
      if (window == g_manager.window) OnKey(int(wparam));
      return 0;
    default:
      return pf::DefaultWindowProc(window, message, wparam, lparam);
  }
}

void RegisterManagerClass() {
  pf::WindowClass window_class;
  window_class.name = kLearningListManagerClass;
  window_class.style = pf::kClassRedrawOnResize;
  window_class.procedure = ManagerWindowProc;
  pf::RegisterWindowClass(window_class);
}

}  // namespace

// ============================================================================
// [SECTION] Opening
// ============================================================================

int OpenLearningListManager(pf::Window* owner) {
  // One manager at a time, and none over another window.
  if (IsOpen() || GetMenuState() > kMenuStateIdle) return IsOpen() ? 1 : 0;
  const WordFileHeader* header = GetWordFileHeader();
  if (owner == nullptr || header == nullptr) return 0;
  // A popup exactly over the main window.
  RegisterManagerClass();
  const pf::Rect m = pf::GetWindowRect(owner);
  const int width = m.Width();
  const int height = m.Height();
  pf::Window* window = pf::CreateWindow(kLearningListManagerClass, nullptr, pf::kStylePopup, m.left,
                                        m.top, width, height, owner);
  if (window == nullptr) return 0;
  g_manager = LearningListManager{};
  g_manager.window = window;
  // The counts.
  CreateContentPanel(&g_manager.stats, window, kMargin, kStatsTop, width - 2 * kMargin,
                     kStatsHeight, PaintCounts);
  TakeCountsFromScores();
  g_manager.total = int(header->WordCount);
  RedrawCounts();
  // The list, in Learning List order.
  CreateFramedListView(&g_manager.list, window, kMargin, kListTop, width - 2 * kMargin, kListHeight,
                       OnListTapped);
  FillRows();
  // The buttons.
  CreatePushButton(&g_manager.add_button, window, kMargin, kButtonRow, u"Add a Word",
                   kButtonFontHeight, ManagerAddWord);
  if (g_manager.list_count >= g_manager.total) EnablePushButton(&g_manager.add_button, 0);
  CreatePushButton(&g_manager.drop_button, window, width - kDropButtonFromRight, kButtonRow,
                   u"Drop this Word", kButtonFontHeight, ManagerDropWord);
  EnablePushButton(&g_manager.drop_button, 0);
  CreatePushButton(&g_manager.close_button, window, width - kCloseButtonFromRight,
                   height - kCloseButtonFromBottom, u"Close", kButtonFontHeight,
                   CloseLearningListManager);
  pf::UpdateWindow(window);
  pf::ShowWindow(window, true);
  return 1;
}
