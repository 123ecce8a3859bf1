// The platform's report-view list: rows of columns whose texts, colours and fonts the
// parent gives on demand, one full-row selection, a click notification, a scroll bar.
//
// Sections: the list's record and layout; painting (texts and colours asked per cell);
// input (stylus, scroll bar, keys, focus); the procedure; the public calls.
#include "platform/widgets/report_list.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/ui/input.h"
#include "platform/widgets/control_drawing.h"
#include "platform/widgets/list_box.h"
#include "platform/widgets/scroll_bar.h"

namespace pf {
namespace {

using widgets::ScrollBar;

constexpr uintptr_t kRepeatTimer = 1;
// Includes the terminator, so at most 259 units of a text are shown.
constexpr int kTextCapacity = 260;  // units asked of the parent per subitem
constexpr int kCellIndent = 3;
constexpr int kRowPadding = 2;  // rows are the font's line height plus this

enum class Tracking { kNone, kRows, kScrollBar };

// The state of one report list, owned by its window from OnCreate to OnDestroy. It holds just the
// number of rows and no texts: whatever a cell shows is asked of the parent each time that cell is
// painted.
struct ReportList {
  Window* window = nullptr;
  uint32_t style = 0;
  std::vector<int> column_widths;
  int row_count = 0;
  Font* font = nullptr;  // the owner's; null: the system font
  int row_height = 1;
  // The colour behind a cell unless the parent chooses another; background fills the area that no
  // cell covers.
  Color text_background = kWhite;
  Color background = kWhite;
  bool redraw = true;
  bool full_row_select = false;
  bool has_focus = false;
  int selection = -1;
  ScrollBar scroll;
  Tracking tracking = Tracking::kNone;
  // Row and column are fixed on stylus down and reported on stylus up, wherever the stylus is
  // lifted.
  int pressed_row = -1;
  int pressed_column = 0;
};

// The class name guards the cast, as a window of another class keeps different data. Null also
// means that no record is attached yet or any more.
ReportList* From(Window* window) {
  if (window == nullptr || !IsWindow(window)) return nullptr;
  const char* name = GetWindowClassName(window);
  if (name == nullptr || std::strcmp(name, kReportListClass) != 0) return nullptr;
  return static_cast<ReportList*>(GetWindowData(window));
}

void Layout(ReportList* list) {
  Rect client = GetClientRect(list->window);
  // With a client height of 80 and rows 17 high, 4 rows fit wholly and a fifth brings up the
  // scroll bar. The page stays at least 1, even in a window lower than one row.
  int rows = client.Height() / list->row_height;
  bool shown = list->row_count > rows;
  list->scroll.bounds =
      shown ? Rect{client.right - kScrollBarWidth, 0, client.right, client.bottom} : Rect{};
  list->scroll.total = list->row_count;
  list->scroll.page = rows > 0 ? rows : 1;
  widgets::ClampTop(&list->scroll);
}

// Held back while redrawing is off; ReportListSetRedraw makes up for it when it is switched on.
void Repaint(ReportList* list) {
  if (list->redraw) InvalidateRect(list->window, nullptr, false);
}

// Moves the view by the least amount: with top 0 and page 4, row 6 sets top to 3, which makes it
// the last whole row. A negative row, meaning no selection, changes nothing.
void EnsureVisible(ReportList* list, int row) {
  if (row < 0) return;
  if (row < list->scroll.top) {
    widgets::SetTop(&list->scroll, row);
  } else if (row >= list->scroll.top + list->scroll.page) {
    widgets::SetTop(&list->scroll, row - list->scroll.page + 1);
  }
}

bool SelectionShown(const ReportList& list) {
  return list.has_focus || (list.style & kReportShowSelectionAlways) != 0;
}

int RowAt(const ReportList& list, int y) {
  // Needed because division rounds toward zero and would turn a slightly negative y into the top
  // row.
  if (y < 0) return -1;
  int row = list.scroll.top + y / list.row_height;
  return row < list.row_count ? row : -1;
}

// Adds up the widths until the running right edge passes x. With widths 40 and 60, x 39 is column
// 0, x 40 is column 1, and x 100 lies beyond the columns and gives -1.
int ColumnAt(const ReportList& list, int x) {
  int left = 0;
  for (size_t i = 0; i < list.column_widths.size(); ++i) {
    left += list.column_widths[i];
    if (x < left) return int(i);
  }
  return -1;
}

// A list without a parent sends its requests and clicks to its owner. The result can still be
// null, which callers have to check.
Window* Receiver(const ReportList& list) {
  Window* parent = GetParent(list.window);
  return parent != nullptr ? parent : GetOwner(list.window);
}

NotifyHeader Header(const ReportList& list, int code) {
  NotifyHeader header;
  header.from = list.window;
  header.id = GetWindowId(list.window);
  header.code = code;
  return header;
}

// ---- painting ----

void PaintCell(ReportList* list, Canvas* c, Window* parent, int row, int column, const Rect& cell,
               int list_ascent) {
  // Starts zeroed, so a cell stays blank when there is no receiver or the receiver leaves the
  // request unanswered.
  char16_t text[kTextCapacity] = {};
  ReportTextRequest request;
  request.header = Header(*list, kReportGetText);
  request.item = row;
  request.subitem = column;
  request.buffer = text;
  request.capacity = kTextCapacity;
  ReportSubitemDraw draw;
  draw.header = Header(*list, kReportDrawSubitem);
  draw.item = row;
  draw.subitem = column;
  // Preset before asking, so a parent that ignores the draw request gets the list's own colour and
  // not the record's default white.
  draw.background_color = list->text_background;
  if (parent != nullptr) {
    // Both messages are sent and not posted, because the answers come back in these local records
    // and are used right below.
    SendMessage(parent, kMsgNotify, uintptr_t(request.header.id),
                reinterpret_cast<intptr_t>(&request));
    SendMessage(parent, kMsgNotify, uintptr_t(draw.header.id), reinterpret_cast<intptr_t>(&draw));
  }
  text[kTextCapacity - 1] = 0;  // whatever the parent wrote, the text ends in the buffer

  // Without full-row selection only column 0 is highlighted.
  bool highlighted =
      row == list->selection && SelectionShown(*list) && (list->full_row_select || column == 0);
  // The highlight overrides the parent's colours, but its font still applies.
  Color background = highlighted ? widgets::kHighlightBackground : draw.background_color;
  Color foreground = highlighted ? widgets::kHighlightText : draw.text_color;
  FillRect(c, cell, SolidBrush(background));
  Font* font = draw.font != nullptr ? draw.font : list->font;
  SelectFont(c, font);
  SetTextColor(c, foreground);
  // Texts of different fonts in one row share the list font's baseline.
  int ascent = GetFontMetrics(font != nullptr ? font : GetSystemFont()).ascent;
  // With cell.top 34, a list ascent of 12 and a cell font ascent of 9, the text starts at 34 + 1 +
  // 12 - 9 = 38. Its baseline is then at 47, the same as for the list font starting at 35.
  int y = cell.top + kRowPadding / 2 + list_ascent - ascent;
  widgets::ClipScope clip(c, cell);
  // The indent is taken off both sides; a cell no wider than 6 pixels leaves no room, and FitText
  // then yields nothing to draw.
  widgets::DrawFittedText(c, cell.left + kCellIndent, y, cell.Width() - 2 * kCellIndent, text);
}

void OnPaint(ReportList* list) {
  Rect invalid;
  Canvas* c = BeginPaint(list->window, &invalid);
  if (c == nullptr) return;
  Rect client = GetClientRect(list->window);
  // Cells and background stop at the scroll bar, which is painted separately at the end.
  int right = widgets::IsShown(list->scroll) ? list->scroll.bounds.left : client.right;
  FillRect(c, Rect{0, 0, right, client.bottom}, SolidBrush(list->background));
  SetBackgroundMode(c, BackgroundMode::kTransparent);
  Window* parent = Receiver(*list);
  int list_ascent = GetFontMetrics(list->font != nullptr ? list->font : GetSystemFont()).ascent;
  // Continues to the client's bottom edge, so a last row that is only partly visible is painted as
  // well.
  for (int row = list->scroll.top, y = 0; row < list->row_count && y < client.bottom;
       ++row, y += list->row_height) {
    int left = 0;
    for (size_t column = 0; column < list->column_widths.size() && left < right; ++column) {
      int width = list->column_widths[column];
      // The last visible cell is cut at the scroll bar or client edge, so its text is shortened to
      // what can be seen.
      Rect cell{left, y, std::min(left + width, right), y + list->row_height};
      // Advances by the full width, not the cut one, so later columns keep their places and the
      // loop ends once left reaches the visible edge.
      left += width;
      if (cell.IsEmpty()) continue;
      // Cells outside the invalid area are skipped before PaintCell, which spares the parent two
      // messages for each.
      if (IntersectRects(cell, invalid).IsEmpty()) continue;
      PaintCell(list, c, parent, row, int(column), cell, list_ascent);
      // The parent may have destroyed the list while answering.
      if (!IsWindow(list->window)) return;
    }
  }
  widgets::DrawScrollBar(c, list->scroll);
  EndPaint(list->window, c);
}

// ---- input ----

void OnStylusDown(ReportList* list, int x, int y) {
  if (GetFocus() != list->window) SetFocus(list->window);
  // Makes sure the release arrives even when the stylus is lifted outside the window; the click is
  // sent from there.
  SetCapture(list->window);
  if (widgets::IsShown(list->scroll) && list->scroll.bounds.Contains(x, y)) {
    list->tracking = Tracking::kScrollBar;
    widgets::PressScrollBar(&list->scroll, x, y);
    // Parts that repeat while held start with a delay; OnTimer shortens it to the repeat interval
    // from the first tick on.
    if (widgets::IsRepeatingPart(list->scroll.pressed))
      SetTimer(list->window, kRepeatTimer, widgets::kScrollRepeatDelayMs);
    Repaint(list);
    return;
  }
  list->tracking = Tracking::kRows;
  // A press below the last row gives -1, which clears the selection here and is still reported as
  // a click on release.
  list->pressed_row = RowAt(*list, y);
  // A press to the right of the last column counts as column 0.
  list->pressed_column = std::max(0, ColumnAt(*list, x));
  if (list->selection != list->pressed_row) {
    list->selection = list->pressed_row;
    Repaint(list);
  }
}

// Only a scroll bar press reacts to moves: sweeping across rows does not change the selection,
// unlike in the list box.
void OnStylusMove(ReportList* list, int y) {
  if (list->tracking == Tracking::kScrollBar && widgets::DragScrollBar(&list->scroll, y))
    Repaint(list);
}

void OnStylusUp(ReportList* list) {
  // Copied before the reset, since the rest of the handler depends on what was being tracked.
  Tracking was = list->tracking;
  list->tracking = Tracking::kNone;
  if (GetCapture() == list->window) ReleaseCapture();
  if (was == Tracking::kScrollBar) {
    KillTimer(list->window, kRepeatTimer);
    widgets::ReleaseScrollBar(&list->scroll);
    Repaint(list);
    return;
  }
  // A release without a press that began on the rows is no click.
  if (was != Tracking::kRows) return;
  Window* parent = Receiver(*list);
  if (parent == nullptr) return;
  ReportItemNotify notify;
  notify.header = Header(*list, kReportClick);
  notify.item = list->pressed_row;
  notify.subitem = list->pressed_column;
  // Last: the parent may destroy the list while it handles the click.
  SendMessage(parent, kMsgNotify, uintptr_t(notify.header.id), reinterpret_cast<intptr_t>(&notify));
}

void OnTimer(ReportList* list) {
  // Stops a timer that outlived its press, or one whose pressed part does not repeat.
  if (list->tracking != Tracking::kScrollBar || !widgets::IsRepeatingPart(list->scroll.pressed)) {
    KillTimer(list->window, kRepeatTimer);
    return;
  }
  SetTimer(list->window, kRepeatTimer, widgets::kScrollRepeatIntervalMs);
  if (widgets::RepeatScrollBar(&list->scroll)) Repaint(list);
}

// Keys move the highlight only; the parent hears of taps alone.
void OnKeyDown(ReportList* list, int key) {
  int row = widgets::RowForKey(key, list->selection, list->row_count, list->scroll.page);
  // A row equal to the current selection is not filtered out, so a key can bring a selection that
  // was scrolled away back into view.
  if (row < 0) return;
  list->selection = row;
  EnsureVisible(list, row);
  Repaint(list);
}

void OnFocus(ReportList* list, bool gained) {
  list->has_focus = gained;
  // A repaint is needed only if the focus decides whether the selection shows; with the
  // always-show style or no selection, the picture stays the same.
  if (list->selection >= 0 && (list->style & kReportShowSelectionAlways) == 0) Repaint(list);
}

intptr_t OnCreate(Window* window, const CreateInfo* info) {
  auto* list = new ReportList;
  list->window = window;
  list->style = info != nullptr ? info->style : GetWindowStyle(window);
  // No font is set yet, so the height comes from the system font until ReportListSetFont is
  // called.
  list->row_height = widgets::LineHeight(nullptr) + kRowPadding;
  // From here on From finds the record, and with it ReportListProc and the public calls.
  SetWindowData(window, list);
  Layout(list);
  return 0;
}

void OnDestroy(Window* window) {
  ReportList* list = From(window);
  if (list == nullptr) return;
  if (GetCapture() == window) ReleaseCapture();
  KillTimer(window, kRepeatTimer);
  // Detached before the delete, so that From gives null to later calls instead of a freed record.
  SetWindowData(window, nullptr);
  delete list;
}

intptr_t ReportListProc(Window* window, uint32_t message, uintptr_t wparam, intptr_t lparam) {
  // Comes before the lookup, because the record is only made in OnCreate.
  if (message == kMsgCreate) return OnCreate(window, reinterpret_cast<const CreateInfo*>(lparam));
  ReportList* list = From(window);
  if (list == nullptr) return DefaultWindowProc(window, message, wparam, lparam);
  switch (message) {
    case kMsgDestroy:
      OnDestroy(window);
      return 0;
    case kMsgPaint:
      OnPaint(list);
      return 0;
    case kMsgSize:
      Layout(list);
      // Direct, not through Repaint, so a resize invalidates the window even while redrawing is
      // off.
      InvalidateRect(window, nullptr, false);
      return 0;
    case kMsgStylusDown:
      OnStylusDown(list, PointParamX(lparam), PointParamY(lparam));
      return 0;
    case kMsgStylusMove:
      OnStylusMove(list, PointParamY(lparam));
      return 0;
    case kMsgStylusUp:
      OnStylusUp(list);
      return 0;
    case kMsgTimer:
      if (wparam == kRepeatTimer) OnTimer(list);
      return 0;
    case kMsgKeyDown:
      OnKeyDown(list, int(wparam));
      return 0;
    case kMsgFocusGained:
      OnFocus(list, true);
      return 0;
    case kMsgFocusLost:
      OnFocus(list, false);
      return 0;
    case kMsgWheel:
      // A list that cannot scroll leaves the wheel message to the default procedure.
      if (!widgets::CanScroll(list->scroll)) break;
      if (widgets::WheelScrollBar(&list->scroll, int(intptr_t(wparam)))) Repaint(list);
      return 0;
    default:
      break;
  }
  return DefaultWindowProc(window, message, wparam, lparam);
}

}  // namespace

void RegisterReportListClass() {
  WindowClass window_class;
  window_class.name = kReportListClass;
  window_class.style = kClassRedrawOnResize;
  window_class.procedure = ReportListProc;
  RegisterWindowClass(window_class);
}

int ReportListInsertColumn(Window* list_window, int index, int width) {
  ReportList* list = From(list_window);
  if (list == nullptr || index < 0) return -1;
  // An index beyond the end appends. A negative width is stored as 0, which gives a column that is
  // not painted and whose text is not requested. No new layout is needed, as the scroll bar
  // depends on rows only.
  index = std::min(index, int(list->column_widths.size()));
  list->column_widths.insert(list->column_widths.begin() + index, std::max(0, width));
  Repaint(list);
  return index;
}

int ReportListInsertItem(Window* list_window, int index) {
  ReportList* list = From(list_window);
  if (list == nullptr || index < 0) return -1;
  index = std::min(index, list->row_count);
  ++list->row_count;
  // Keeps the same row selected: with row 3 selected, inserting at 3 or above it moves the
  // selection to 4. No selection stays -1, because index is at least 0 here.
  if (list->selection >= index) ++list->selection;
  Layout(list);
  Repaint(list);
  return index;
}

bool ReportListDeleteItem(Window* list_window, int index) {
  ReportList* list = From(list_window);
  if (list == nullptr || index < 0 || index >= list->row_count) return false;
  --list->row_count;
  // Deleting the selected row leaves none selected; deleting row 2 while row 5 is selected moves
  // the selection to 4, the same row as before.
  if (list->selection == index) {
    list->selection = -1;
  } else if (list->selection > index) {
    --list->selection;
  }
  // If the row goes while the stylus is still down on it, the release reports -1 instead of
  // whichever row took its place.
  if (list->pressed_row == index) list->pressed_row = -1;
  Layout(list);
  Repaint(list);
  return true;
}

int ReportListGetItemCount(Window* list_window) {
  ReportList* list = From(list_window);
  return list != nullptr ? list->row_count : 0;
}

int ReportListGetSelection(Window* list_window) {
  ReportList* list = From(list_window);
  return list != nullptr ? list->selection : -1;
}

void ReportListSetFont(Window* list_window, Font* font) {
  ReportList* list = From(list_window);
  if (list == nullptr) return;
  // Only the pointer is kept and the list does not free it, so the font must outlive its use here.
  list->font = font;
  // Set before Layout, which divides the client height by it.
  list->row_height = widgets::LineHeight(font) + kRowPadding;
  Layout(list);
  Repaint(list);
}

void ReportListSetColours(Window* list_window, Color text_background, Color background) {
  ReportList* list = From(list_window);
  if (list == nullptr) return;
  list->text_background = text_background;
  list->background = background;
  Repaint(list);
}

void ReportListSetRedraw(Window* list_window, bool redraw) {
  ReportList* list = From(list_window);
  if (list == nullptr) return;
  // While this is false, rows can be added or removed without a repaint for each; Layout still
  // keeps the scroll range current, and switching back on repaints everything once.
  list->redraw = redraw;
  if (redraw) {
    Layout(list);
    InvalidateRect(list_window, nullptr, false);
  }
}

void ReportListSetFullRowSelect(Window* list_window, bool on) {
  ReportList* list = From(list_window);
  if (list == nullptr || list->full_row_select == on) return;
  list->full_row_select = on;
  Repaint(list);
}

int ReportListGetTopIndex(Window* list_window) {
  ReportList* list = From(list_window);
  return list != nullptr ? list->scroll.top : 0;
}

}  // namespace pf
