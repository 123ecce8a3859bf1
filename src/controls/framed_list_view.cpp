/*
 * Shows a scrolling two-column list inside a rounded frame and reports taps on its rows through a
 * callback. The texts and colours stay in the record: rows are inserted into the platform's report
 * list without text, and the list asks its parent, the frame window, for text, colour and font
 * through notifications. Taps arrive the same way, and key moves are turned into the same click,
 * so both end in one handler. The class must be registered before a view is created, and the
 * record's lists must stay in step with the list's rows.
 */
#include "controls/framed_list_view.h"

#include "controls/control_record.h"
#include "controls/drawing.h"
#include "platform/text.h"
#include "platform/ui/input.h"
#include "platform/widgets/list_box.h"
#include "platform/widgets/report_list.h"

namespace {

constexpr int kFirstColumnWidth = 110;
constexpr int kListInset = 12;  // the list lies at (5, 6), 12 pixels narrower and lower
constexpr pf::Color kFrameOutline = pf::Rgb(192, 192, 192);
constexpr pf::Color kNavy = pf::Rgb(0, 0, 128);
constexpr pf::Color kSecondColumnGrey = pf::Rgb(128, 128, 128);

// The row fonts shared by every framed list view.
// Made at the first row drawn rather than at start: no list view is on the first screen.
pf::Font* g_first_column_font = nullptr;
pf::Font* g_second_column_font = nullptr;

// Runs for each cell drawn, so the null checks keep it to one creation per font.
void MakeColumnFonts() {
  if (g_first_column_font == nullptr) {
    g_first_column_font = pf::CreateFont(u"Arial", 12, pf::kWeightBold);
  }
  if (g_second_column_font == nullptr) {
    g_second_column_font = pf::CreateFont(u"Arial", 11, pf::kWeightBold);
  }
}

// Two texts are stored per row, first column then second, so 6 texts make 3 rows.
int RowCount(const FramedListView& view) {
  return view.row_texts.count / 2;
}

// ---- the frame's messages ----

void OnPaint(FramedListView* view) {
  // Painting has to be ended once begun, so nothing between here and EndPaint may return early
  // except on a null canvas.
  pf::Canvas* dc = pf::BeginPaint(view->frame_window, nullptr);
  if (dc == nullptr) return;
  int w = view->width;
  int h = view->height;
  // The corners outside the rounded frame show the lined background.
  PaintLinedBackground(dc, 0, 0, 20, 20, 1);
  PaintLinedBackground(dc, w - 20, 0, 20, 20, 1);
  // The bottom patches start at h - 15 and are 20 high, so they reach 5 rows past the frame's
  // lower edge.
  PaintLinedBackground(dc, w - 20, h - 15, 20, 20, 1);
  PaintLinedBackground(dc, 0, h - 15, 20, 20, 1);
  pf::Brush previous_brush = pf::SelectBrush(dc, pf::kWhiteBrush);
  pf::Pen previous_pen = pf::SelectPen(dc, pf::SolidPen(kFrameOutline));
  pf::DrawRoundRect(dc, 0, 0, w, h, 20, 20);
  pf::SelectPen(dc, previous_pen);
  pf::SelectBrush(dc, previous_brush);
  pf::EndPaint(view->frame_window, dc);
}

// Row 3, second column, reads text 2 * 3 + 1 = 7. A row or column out of range, or a missing text,
// yields an empty string, so the buffer is filled in those cases too.
void OnGetText(FramedListView* view, pf::ReportTextRequest* request) {
  if (request->buffer == nullptr || request->capacity <= 0) return;
  const char16_t* text = nullptr;
  if (request->item >= 0 && request->item < RowCount(*view) &&
      (request->subitem == 0 || request->subitem == 1)) {
    text = TextListAt(&view->row_texts, 2 * request->item + request->subitem);
  }
  pf::TextCopy(request->buffer, size_t(request->capacity), text != nullptr ? text : u"");
}

// Colour index 0 gives a navy first column and a grey second one; with another index both columns
// take that palette entry.
void OnDrawSubitem(FramedListView* view, pf::ReportSubitemDraw* draw) {
  int colour_index = ValueListAt(&view->row_colours, draw->item);
  pf::Color row_colour = pf::Color(ValueListAt(&view->palette, colour_index));
  MakeColumnFonts();
  if (draw->subitem == 0) {
    draw->text_color = row_colour;
    draw->font = g_first_column_font;
  } else {
    draw->text_color = colour_index == 0 ? kSecondColumnGrey : row_colour;
    draw->font = g_second_column_font;
  }
}

// A tap outside the rows clears the selection and is reported as -1 with a null text. The
// selection is stored before the callback runs, so a callback that asks for it gets the new row.
void OnClick(FramedListView* view, const pf::ReportItemNotify* click) {
  int row = click->item;
  if (row >= RowCount(*view)) row = -1;
  view->selection = row;
  if (view->callback == nullptr) return;
  if (row < 0) {
    view->callback(-1, nullptr);
  } else {
    view->callback(row, TextListAt(&view->row_texts, 2 * row));
  }
}

// The casts depend on the code, so the sender is checked first: the same code from another window
// could carry a different structure. The result is 1 when the notification was used, 0 otherwise.
intptr_t OnNotify(FramedListView* view, intptr_t lparam) {
  auto* header = reinterpret_cast<const pf::NotifyHeader*>(lparam);
  if (header == nullptr || header->from != view->list_view) return 0;
  switch (header->code) {
    case pf::kReportGetText:
      OnGetText(view, reinterpret_cast<pf::ReportTextRequest*>(lparam));
      return 1;
    case pf::kReportDrawSubitem:
      OnDrawSubitem(view, reinterpret_cast<pf::ReportSubitemDraw*>(lparam));
      return 1;
    case pf::kReportClick:
      OnClick(view, reinterpret_cast<const pf::ReportItemNotify*>(lparam));
      return 1;
    default:
      return 0;
  }
}

bool OnFramedListViewMessage(FramedListView* view, ControlMessage& m) {
  switch (m.message) {
    case pf::kMsgPaint:
      OnPaint(view);
      return true;
    case pf::kMsgNotify:
      m.result = OnNotify(view, m.lparam);
      return true;
    default:
      return false;
  }
}

}  // namespace

void RegisterFramedListViewClass(pf::Window* /*window*/, pf::Library* /*image_library*/) {
  pf::WindowClass window_class;
  window_class.name = kFramedListViewClass;
  window_class.procedure = ControlProcedure<FramedListView, OnFramedListViewMessage>;
  pf::RegisterWindowClass(window_class);
}

// Resets the record without releasing what it held, so a record in use must go through
// DestroyFramedListView first. Null is returned just for a null record; a window that could not be
// made leaves its field null.
FramedListView* CreateFramedListView(FramedListView* record, pf::Window* parent, int x, int y,
                                     int width, int height, FramedListViewCallback callback) {
  if (record == nullptr) return nullptr;
  // The record, its lists empty, nothing selected.
  *record = FramedListView{};
  record->x = x;
  record->y = y;
  record->width = width;
  record->height = height;
  record->callback = callback;
  TextListInit(&record->row_texts);
  ValueListInit(&record->row_colours);
  ValueListInit(&record->palette);
  // Navy becomes palette entry 0, the index OnDrawSubitem treats specially.
  ValueListAppend(&record->palette, int32_t(kNavy));
  record->selection = -1;
  // The frame window, hidden until the list inside it is made.
  record->frame_window =
      pf::CreateWindow(kFramedListViewClass, nullptr, pf::kStyleChild | pf::kStyleClipSiblings, x,
                       y, width, height, parent, record);
  // The list inside it, quiet until the first row comes.
  record->list_font = pf::CreateFont(u"Arial", 12, pf::kWeightBold);
  record->list_view = pf::CreateWindow(
      pf::kReportListClass, nullptr,
      pf::kStyleChild | pf::kStyleVisible | pf::kReportNoHeader | pf::kReportShowSelectionAlways, 5,
      6, width - kListInset, height - kListInset, record->frame_window);
  if (record->list_view != nullptr) {
    pf::ReportListSetRedraw(record->list_view, false);
    pf::ReportListSetFont(record->list_view, record->list_font);
    pf::ReportListSetColours(record->list_view, pf::kWhite, pf::kWhite);
    pf::ReportListSetFullRowSelect(record->list_view, true);
    // Two columns without titles.
    pf::ReportListInsertColumn(record->list_view, 0, kFirstColumnWidth);
    // The columns together leave a scroll bar's width free in the list: at width 230 the list is
    // 218 wide, and the second column gets 108 less the scroll bar.
    pf::ReportListInsertColumn(record->list_view, 1,
                               width - pf::kScrollBarWidth - kFirstColumnWidth - kListInset);
  }
  // The frame shows with its list ready.
  if (record->frame_window != nullptr) pf::ShowWindow(record->frame_window, true);
  return record;
}

void AddFramedListViewRow(FramedListView* record, const char16_t* first_text,
                          const char16_t* second_text, int colour_index) {
  if (record == nullptr) return;
  // Texts and colour are stored before the row is inserted, because the list fetches them from the
  // record when it draws. They are kept even when there is no list window.
  TextListAppend(&record->row_texts, first_text);
  TextListAppend(&record->row_texts, second_text);
  ValueListAppend(&record->row_colours, colour_index);
  if (record->list_view == nullptr) return;
  pf::ReportListSetRedraw(record->list_view, false);
  // Inserting at the current item count appends, so the list's row number matches the record's.
  pf::ReportListInsertItem(record->list_view, pf::ReportListGetItemCount(record->list_view));
  pf::ReportListSetRedraw(record->list_view, true);
  pf::InvalidateRect(record->list_view, nullptr, true);
  pf::UpdateWindow(record->list_view);
}

void DeleteFramedListViewRow(FramedListView* record, int row) {
  if (record == nullptr || row < 0 || row >= RowCount(*record)) return;
  // The higher index goes first, since removing a text shifts those after it: for row 1, text 3
  // and then text 2.
  TextListRemoveAt(&record->row_texts, 2 * row + 1);
  TextListRemoveAt(&record->row_texts, 2 * row);
  // The row's colour goes too, so that later rows keep their own colours.
  ValueListRemoveAt(&record->row_colours, row);
  if (record->list_view != nullptr) pf::ReportListDeleteItem(record->list_view, row);
}

int GetFramedListViewSelection(const FramedListView* record) {
  return record != nullptr ? record->selection : -1;
}

// The sign of the step counts, not its size: 5 moves down one row, just as 1 does.
int MoveFramedListViewSelection(FramedListView* record, int step) {
  if (step == 0) return -1;
  return MoveFramedListViewSelectionByKey(record, step > 0 ? pf::kKeyDown : pf::kKeyUp);
}

// Returns the row landed on, or -1 for another key or when no valid row is selected. The callback
// runs even if the key left the selection where it was.
int MoveFramedListViewSelectionByKey(FramedListView* record, int key) {
  if (record == nullptr || record->list_view == nullptr) return -1;
  if (key != pf::kKeyUp && key != pf::kKeyDown && key != pf::kKeyPageUp &&
      key != pf::kKeyPageDown && key != pf::kKeyHome && key != pf::kKeyEnd) {
    return -1;
  }
  // The list moves its own highlight (and scrolls to it); the row it lands on is then
  // reported as a tap on it.
  pf::SendMessage(record->list_view, pf::kMsgKeyDown, uintptr_t(key), 0);
  const int row = pf::ReportListGetSelection(record->list_view);
  if (row < 0 || row >= RowCount(*record)) return -1;
  pf::ReportItemNotify click;
  click.header.from = record->list_view;
  click.header.code = pf::kReportClick;
  click.item = row;
  OnClick(record, &click);
  return row;
}

// Releases what the record holds but not the record itself, nor the column fonts shared with other
// views.
void DestroyFramedListView(FramedListView* record) {
  if (record == nullptr) return;
  TextListFree(&record->row_texts);
  ValueListFree(&record->row_colours);
  ValueListFree(&record->palette);
  // The list goes before the font it uses and before its parent frame. IsWindow covers windows
  // that were already destroyed along with their parent.
  if (record->list_view != nullptr && pf::IsWindow(record->list_view)) {
    pf::DestroyWindow(record->list_view);
  }
  record->list_view = nullptr;
  pf::DeleteFont(record->list_font);
  record->list_font = nullptr;
  if (record->frame_window != nullptr && pf::IsWindow(record->frame_window)) {
    pf::DestroyWindow(record->frame_window);
  }
  record->frame_window = nullptr;
}
