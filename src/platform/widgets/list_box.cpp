// The platform's list box: a column of text items, one selection, a vertical scroll bar.
//
// Sections: the box's record, layout and height; message handlers (paint, stylus, keys,
// timer); the procedure; the public calls.
#include "platform/widgets/list_box.h"

#include <cstring>
#include <string>
#include <vector>

#include "platform/text.h"
#include "platform/ui/input.h"
#include "platform/widgets/control_drawing.h"
#include "platform/widgets/scroll_bar.h"

namespace pf {
namespace {

using widgets::ScrollBar;

constexpr uintptr_t kRepeatTimer = 1;
constexpr int kTextIndent = 2;

// What the current stylus press belongs to: set on stylus down, read by the move and timer
// handlers, and back to kNone on stylus up.
enum class Tracking { kNone, kItems, kScrollBar };

// The state of one list box. OnCreate allocates it and stores it as the window's data, and
// OnDestroy deletes it, so a pointer from From must not be kept beyond the window's life.
struct ListBox {
  Window* window = nullptr;
  uint32_t style = 0;
  std::vector<std::u16string> items;
  Font* font = nullptr;  // the owner's; null: the system font
  int item_height = 1;
  int requested_height = 0;  // the height asked for, before rounding to whole items
  bool fitting = false;      // our own resize to whole items is under way
  int selection = -1;
  bool redraw = true;
  ScrollBar scroll;
  Tracking tracking = Tracking::kNone;
  // Compared with the selection on stylus up, to tell whether the press changed anything.
  int selection_at_press = -1;
};

// Checks the class name before the cast, because another class's window data would be a different
// type. The result is also null when no record is attached, as before OnCreate stores it and after
// OnDestroy clears it, so callers test for null.
ListBox* From(Window* window) {
  if (window == nullptr || !IsWindow(window)) return nullptr;
  const char* name = GetWindowClassName(window);
  if (name == nullptr || std::strcmp(name, kListBoxClass) != 0) return nullptr;
  return static_cast<ListBox*>(GetWindowData(window));
}

int ItemCount(const ListBox& box) {
  return int(box.items.size());
}

// Rows that fit wholly, whether the scroll bar shows, and where it lies.
void Layout(ListBox* box) {
  // A client height of 100 with items 15 high gives 6 whole rows, so a seventh item brings up the
  // scroll bar. This must run again whenever the item count, item height or client size changes.
  Rect client = GetClientRect(box->window);
  int rows = client.Height() / box->item_height;
  // As on the handheld, the scroll bar shows only when the items overflow.
  bool shown = ItemCount(*box) > rows;
  box->scroll.bounds =
      shown ? Rect{client.right - kScrollBarWidth, 0, client.right, client.bottom} : Rect{};
  box->scroll.total = ItemCount(*box);
  // A box lower than one item still pages by one row.
  box->scroll.page = rows > 0 ? rows : 1;
  // Comes after total and page are updated, since the top row is limited by both.
  widgets::ClampTop(&box->scroll);
}

// Does nothing while redrawing is switched off; ListBoxSetRedraw invalidates the whole box when it
// is switched on again.
void Repaint(ListBox* box) {
  if (box->redraw) InvalidateRect(box->window, nullptr, false);
}

// Scrolls no further than needed: an index above the view becomes the top row, one below it the
// last whole row. With top 2 and page 5, index 9 sets top to 9 - 5 + 1 = 5, which shows rows 5 to
// 9.
void EnsureVisible(ListBox* box, int index) {
  if (index < 0) return;
  if (index < box->scroll.top) {
    widgets::SetTop(&box->scroll, index);
  } else if (index >= box->scroll.top + box->scroll.page) {
    widgets::SetTop(&box->scroll, index - box->scroll.page + 1);
  }
}

// The item under a client point of the item area, or -1.
int ItemAt(const ListBox& box, int y) {
  // Division rounds toward zero, so without this test a y just above the client would count as the
  // top item. A y below the client is not refused: it can name an item further down, which
  // SelectUnder then scrolls into view.
  if (y < 0) return -1;
  int index = box.scroll.top + y / box.item_height;
  return index < ItemCount(box) ? index : -1;
}

// Without kListBoxNoIntegralHeight the list shows whole items only.
void FitIntegralHeight(ListBox* box) {
  if ((box->style & kListBoxNoIntegralHeight) != 0) return;
  Rect rect = GetWindowRect(box->window);
  // A request of 100 with items 15 high becomes 90. Rounding starts from the request and not from
  // the current height, so font changes do not add up: items 20 high then give 100 again, where
  // starting from 90 would give 80.
  int height = box->requested_height / box->item_height * box->item_height;
  // A request lower than one item rounds to 0 and leaves the window as it is.
  if (height == rect.Height() || height <= 0) return;
  Point place{rect.left, rect.top};
  // GetWindowRect answers in screen coordinates, while a child window is moved in those of its
  // parent.
  if (Window* parent = GetParent(box->window)) place = ScreenToClient(parent, place);
  // Keeps OnSize from recording the rounded height as a new request when the move reports its
  // size.
  box->fitting = true;
  MoveWindow(box->window, place.x, place.y, rect.Width(), height, true);
  box->fitting = false;
}

// A new height from outside (not our own rounding of the asked height) is asked anew.
void OnSize(ListBox* box, int height) {
  bool integral = (box->style & kListBoxNoIntegralHeight) == 0;
  // With a request of 100 rounded to 90, a size message of 90 keeps the request at 100, while one
  // of 120 replaces it.
  int rounded = integral ? box->requested_height / box->item_height * box->item_height
                         : box->requested_height;
  if (!box->fitting && height != rounded) box->requested_height = height;
}

void Notify(ListBox* box) {
  if ((box->style & kListBoxNotify) == 0) return;
  Window* parent = GetParent(box->window);
  // A list without a parent reports to its owner; with neither, the change goes unreported.
  if (parent == nullptr) parent = GetOwner(box->window);
  if (parent == nullptr) return;
  // Posted, so that the parent may destroy the list while handling the change.
  PostMessage(parent, kMsgCommand,
              MakeCommandParam(GetWindowId(box->window), kListBoxSelectionChange),
              reinterpret_cast<intptr_t>(box->window));
}

ListColours AskColours(ListBox* box) {
  ListColours colours;
  colours.list = box->window;
  Window* parent = GetParent(box->window);
  if (parent != nullptr &&
      SendMessage(parent, kMsgListColour, 0, reinterpret_cast<intptr_t>(&colours)) == 1) {
    return colours;
  }
  // Starts from a fresh record, so anything the parent wrote without answering 1 is dropped.
  ListColours defaults;
  defaults.list = box->window;
  return defaults;
}

// ---- message handlers ----

intptr_t OnCreate(Window* window, const CreateInfo* info) {
  auto* box = new ListBox;
  box->window = window;
  box->style = info != nullptr ? info->style : GetWindowStyle(window);
  box->item_height = widgets::LineHeight(nullptr);
  box->requested_height = info != nullptr ? info->height : GetClientRect(window).Height();
  // Must come before FitIntegralHeight: its MoveWindow can send messages back to ListBoxProc,
  // which finds the record through the window data.
  SetWindowData(window, box);
  Layout(box);
  FitIntegralHeight(box);
  return 0;
}

void OnDestroy(Window* window) {
  ListBox* box = From(window);
  if (box == nullptr) return;
  if (GetCapture() == window) ReleaseCapture();
  KillTimer(window, kRepeatTimer);
  // Cleared before the delete, so that a later message or public call finds no record instead of a
  // freed one.
  SetWindowData(window, nullptr);
  delete box;
}

void OnPaint(ListBox* box) {
  Rect invalid;
  Canvas* c = BeginPaint(box->window, &invalid);
  if (c == nullptr) return;
  ListColours colours = AskColours(box);
  Rect client = GetClientRect(box->window);
  // Items end where the scroll bar begins, so the bar is not painted over.
  int text_right = widgets::IsShown(box->scroll) ? box->scroll.bounds.left : client.right;
  FillRect(c, Rect{0, 0, text_right, client.bottom}, SolidBrush(colours.background));
  SelectFont(c, box->font);
  SetBackgroundMode(c, BackgroundMode::kTransparent);
  // Runs until the client's bottom edge and not for scroll.page rows, so an item that is only
  // partly visible at the bottom is painted too.
  for (int index = box->scroll.top, y = 0; index < ItemCount(*box) && y < client.bottom;
       ++index, y += box->item_height) {
    Rect row{0, y, text_right, y + box->item_height};
    bool selected = index == box->selection;
    // The selected row swaps the two colours, so a parent that picks its own colours gets a
    // matching highlight.
    if (selected) FillRect(c, row, SolidBrush(colours.text));
    SetTextColor(c, selected ? colours.background : colours.text);
    widgets::ClipScope clip(c, row);
    DrawText(c, kTextIndent, y, box->items[size_t(index)].c_str());
  }
  widgets::DrawScrollBar(c, box->scroll);
  EndPaint(box->window, c);
}

// Serves both the press and the drag, and sends no notification; OnStylusUp reports the final
// choice once. A point below the last item leaves the selection alone.
void SelectUnder(ListBox* box, int y) {
  int index = ItemAt(*box, y);
  if (index < 0 || index == box->selection) return;
  box->selection = index;
  EnsureVisible(box, index);
  Repaint(box);
}

void OnStylusDown(ListBox* box, int x, int y) {
  if (GetFocus() != box->window) SetFocus(box->window);
  // With the capture, moves and the release still arrive when the stylus leaves the window, so
  // tracking can end properly.
  SetCapture(box->window);
  if (widgets::IsShown(box->scroll) && box->scroll.bounds.Contains(x, y)) {
    box->tracking = Tracking::kScrollBar;
    widgets::PressScrollBar(&box->scroll, x, y);
    // The first repeat waits for the longer-named delay constant; OnTimer then sets the same timer
    // again with the repeat interval.
    if (widgets::IsRepeatingPart(box->scroll.pressed))
      SetTimer(box->window, kRepeatTimer, widgets::kScrollRepeatDelayMs);
    Repaint(box);
    return;
  }
  box->tracking = Tracking::kItems;
  // Must be saved before SelectUnder changes the selection.
  box->selection_at_press = box->selection;
  SelectUnder(box, y);
}

void OnStylusMove(ListBox* box, int y) {
  if (box->tracking == Tracking::kItems) {
    SelectUnder(box, y);
  } else if (box->tracking == Tracking::kScrollBar) {
    if (widgets::DragScrollBar(&box->scroll, y)) Repaint(box);
  }
}

void OnStylusUp(ListBox* box) {
  // Saved first, because tracking is cleared before the capture is released and the branches below
  // still need it.
  Tracking was = box->tracking;
  box->tracking = Tracking::kNone;
  if (GetCapture() == box->window) ReleaseCapture();
  if (was == Tracking::kScrollBar) {
    KillTimer(box->window, kRepeatTimer);
    widgets::ReleaseScrollBar(&box->scroll);
    Repaint(box);
  } else if (was == Tracking::kItems && box->selection != box->selection_at_press) {
    // Sweeping from item 3 to item 5 and back to 3 before lifting sends nothing.
    Notify(box);
  }
}

void OnTimer(ListBox* box) {
  // A tick that comes after the release, or while a part that does not repeat is held, stops the
  // timer.
  if (box->tracking != Tracking::kScrollBar || !widgets::IsRepeatingPart(box->scroll.pressed)) {
    KillTimer(box->window, kRepeatTimer);
    return;
  }
  SetTimer(box->window, kRepeatTimer, widgets::kScrollRepeatIntervalMs);
  if (widgets::RepeatScrollBar(&box->scroll)) Repaint(box);
}

// Unlike a stylus sweep, each key that changes the selection notifies the parent at once.
void OnKeyDown(ListBox* box, int key) {
  int index = widgets::RowForKey(key, box->selection, ItemCount(*box), box->scroll.page);
  if (index < 0 || index == box->selection) return;
  box->selection = index;
  EnsureVisible(box, index);
  Repaint(box);
  Notify(box);
}

intptr_t ListBoxProc(Window* window, uint32_t message, uintptr_t wparam, intptr_t lparam) {
  // Handled before the lookup, since no record exists until OnCreate has made one.
  if (message == kMsgCreate) return OnCreate(window, reinterpret_cast<const CreateInfo*>(lparam));
  ListBox* box = From(window);
  if (box == nullptr) return DefaultWindowProc(window, message, wparam, lparam);
  switch (message) {
    case kMsgDestroy:
      OnDestroy(window);
      return 0;
    case kMsgPaint:
      OnPaint(box);
      return 0;
    case kMsgSize:
      // The height is in the upper 16 bits of lparam.
      OnSize(box, int((uint32_t(lparam) >> 16) & 0xFFFF));
      Layout(box);
      InvalidateRect(window, nullptr, false);
      return 0;
    case kMsgStylusDown:
      OnStylusDown(box, PointParamX(lparam), PointParamY(lparam));
      return 0;
    case kMsgStylusMove:
      OnStylusMove(box, PointParamY(lparam));
      return 0;
    case kMsgStylusUp:
      OnStylusUp(box);
      return 0;
    case kMsgTimer:
      if (wparam == kRepeatTimer) OnTimer(box);
      return 0;
    case kMsgKeyDown:
      OnKeyDown(box, int(wparam));
      return 0;
    case kMsgWheel:
      // With nothing to scroll, the wheel message goes on to the default procedure.
      if (!widgets::CanScroll(box->scroll)) break;
      if (widgets::WheelScrollBar(&box->scroll, int(intptr_t(wparam)))) Repaint(box);
      return 0;
    default:
      break;
  }
  return DefaultWindowProc(window, message, wparam, lparam);
}

}  // namespace

void RegisterListBoxClass() {
  WindowClass window_class;
  window_class.name = kListBoxClass;
  window_class.style = kClassRedrawOnResize;
  window_class.procedure = ListBoxProc;
  RegisterWindowClass(window_class);
}

int ListBoxAddItem(Window* list, const char16_t* text) {
  ListBox* box = From(list);
  if (box == nullptr) return -1;
  // The text is copied, and null is stored as an empty item.
  box->items.emplace_back(text != nullptr ? text : u"");
  Layout(box);
  Repaint(box);
  return ItemCount(*box) - 1;
}

int ListBoxGetCount(Window* list) {
  ListBox* box = From(list);
  return box != nullptr ? ItemCount(*box) : 0;
}

int ListBoxGetSelection(Window* list) {
  ListBox* box = From(list);
  return box != nullptr ? box->selection : -1;
}

void ListBoxSetSelection(Window* list, int index) {
  ListBox* box = From(list);
  if (box == nullptr || index < -1 || index >= ItemCount(*box)) return;
  if (index == box->selection) return;
  box->selection = index;
  // Index -1 clears the selection and leaves the scroll position alone.
  EnsureVisible(box, index);
  Repaint(box);
}

void ListBoxSetFont(Window* list, Font* font) {
  ListBox* box = From(list);
  if (box == nullptr) return;
  box->font = font;
  box->item_height = widgets::LineHeight(font);
  // Both depend on the item height just set: Layout recounts the rows, then the window is rounded
  // again from the requested height.
  Layout(box);
  FitIntegralHeight(box);
  Repaint(box);
}

// Switching off holds back only the repaints asked for by Repaint; items, selection and layout
// still change. Callers can bracket a long run of additions with false and true to get one
// repaint.
void ListBoxSetRedraw(Window* list, bool redraw) {
  ListBox* box = From(list);
  if (box == nullptr) return;
  box->redraw = redraw;
  if (redraw) {
    Layout(box);
    InvalidateRect(list, nullptr, false);
  }
}

int ListBoxGetTopIndex(Window* list) {
  ListBox* box = From(list);
  return box != nullptr ? box->scroll.top : 0;
}

const char16_t* ListBoxGetItem(Window* list, int index) {
  ListBox* box = From(list);
  if (box == nullptr || index < 0 || index >= ItemCount(*box)) return nullptr;
  // Points into the stored item, so it must not be used after the list is destroyed, and adding
  // items may move the strings.
  return box->items[size_t(index)].c_str();
}

}  // namespace pf
