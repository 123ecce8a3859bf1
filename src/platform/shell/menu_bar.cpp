// The soft-key menu bar along the bottom of the screen and its popup menus.
//
// Sections: [state] the bar's record and the stylus table; [layout] buttons and popup
// geometry; [popup] opening, closing, choosing; [painting]; [bar input]; [popup input];
// [procedures]; [public].
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "platform/gfx/font.h"
#include "platform/shell/chrome.h"
#include "platform/text.h"
#include "platform/ui/input.h"
#include "platform/widgets/control_drawing.h"

namespace pf {
namespace {

// ---- [state] ----

// The stylus and the open popup, as one table. "Captured" says which window holds the
// stylus capture in that mode, so that a tap anywhere on the screen reaches the menu.
//
//   mode       captured  event                          action                   next
//   kClosed    -         down on a button with a popup  open it                  kTracking
//   kClosed    -         down on a button without one   show it pressed          kPressing
//   kPressing  bar       up on the same button          post its command         kClosed
//   kPressing  bar       up elsewhere                   -                        kClosed
//   kTracking  popup     move                           highlight the item under it
//   kTracking  popup     up on an enabled item          close, post its command  kClosed
//   kTracking  popup     up elsewhere                   -                        kOpen
//   kOpen      popup     down inside the popup          highlight the item       kTracking
//   kOpen      popup     down on the open button        close                    kSwallowing
//   kOpen      popup     down on another button         open that one instead    kTracking
//   kOpen      popup     down anywhere else             close                    kSwallowing
//   kSwallowing bar      up                             - (the tap ends here)    kClosed
//   kOpen      popup     key up / down                  move the highlight       kOpen
//   kOpen      popup     key Return on an enabled item  close, post its command  kClosed
//   kOpen      popup     key Escape                     close                    kClosed
enum class Mode { kClosed, kPressing, kTracking, kOpen, kSwallowing };

struct MenuItem {
  std::u16string text;
  int command = 0;
  bool separator = false;
  bool enabled = true;
};

struct MenuBarButton {
  std::u16string label;
  int command = 0;
  int popup = -1;  // index into MenuBar::popups, -1: none
  Rect rect;       // in the bar's client coordinates
};

struct MenuBar {
  Window* window = nullptr;
  Window* owner = nullptr;
  std::vector<MenuBarButton> buttons;
  std::vector<std::vector<MenuItem>> popups;
  Font* label_font = nullptr;
  Font* item_font = nullptr;
  Mode mode = Mode::kClosed;
  int pressed_button = -1;  // kPressing
  bool pressed_inside = false;
  Window* popup_window = nullptr;  // the open popup
  int open_button = -1;
  int highlighted = -1;  // item index in the open popup, -1: none
  Window* focus_before = nullptr;
};

constexpr int kItemHeight = 19;
constexpr int kSeparatorHeight = 7;
constexpr int kPopupPadding = 2;  // frame and gap above the first and below the last item
constexpr int kItemIndent = 10;
constexpr int kMinPopupWidth = 96;

constexpr Color kBandTop = Rgb(24, 62, 160);
constexpr Color kBandBottom = Rgb(6, 28, 104);
constexpr Color kTopEdge = Rgb(0, 10, 52);
constexpr Color kButtonDivider = Rgb(70, 104, 184);
constexpr Color kButtonOpenTop = Rgb(92, 136, 222);
constexpr Color kButtonOpenBottom = Rgb(40, 82, 176);
constexpr Color kPopupFrame = Rgb(64, 72, 96);
constexpr Color kSeparator = Rgb(196, 198, 208);

MenuBar* BarFrom(Window* window) {
  if (window == nullptr || !IsWindow(window)) return nullptr;
  const char* name = GetWindowClassName(window);
  if (name == nullptr || std::strcmp(name, kMenuBarClass) != 0) return nullptr;
  return static_cast<MenuBar*>(GetWindowData(window));
}

// ---- [layout] ----

void LayOutButtons(MenuBar* bar, int width) {
  int count = int(bar->buttons.size());
  for (int i = 0; i < count; ++i) {
    bar->buttons[size_t(i)].rect =
        Rect{width * i / count, 0, width * (i + 1) / count, kMenuBarHeight};
  }
}

int ButtonAt(const MenuBar& bar, int x, int y) {
  for (size_t i = 0; i < bar.buttons.size(); ++i)
    if (bar.buttons[i].rect.Contains(x, y)) return int(i);
  return -1;
}

const std::vector<MenuItem>* OpenItems(const MenuBar& bar) {
  if (bar.open_button < 0) return nullptr;
  int popup = bar.buttons[size_t(bar.open_button)].popup;
  return popup >= 0 ? &bar.popups[size_t(popup)] : nullptr;
}

int ItemHeight(const MenuItem& item) {
  return item.separator ? kSeparatorHeight : kItemHeight;
}

// The item at a point of the popup's client area, or -1.
int ItemAt(const MenuBar& bar, int x, int y) {
  const std::vector<MenuItem>* items = OpenItems(bar);
  if (items == nullptr || bar.popup_window == nullptr) return -1;
  Rect client = GetClientRect(bar.popup_window);
  if (x < 0 || x >= client.right) return -1;
  int top = kPopupPadding;
  for (size_t i = 0; i < items->size(); ++i) {
    int bottom = top + ItemHeight((*items)[i]);
    if (y >= top && y < bottom) return int(i);
    top = bottom;
  }
  return -1;
}

bool IsChoosable(const MenuBar& bar, int index) {
  const std::vector<MenuItem>* items = OpenItems(bar);
  if (items == nullptr || index < 0 || index >= int(items->size())) return false;
  const MenuItem& item = (*items)[size_t(index)];
  return !item.separator && item.enabled;
}

Size PopupSize(const MenuBar& bar, const std::vector<MenuItem>& items) {
  Canvas* measure = CreateMemoryCanvas(1, 1);
  SelectFont(measure, bar.item_font);
  int width = kMinPopupWidth;
  int height = 2 * kPopupPadding;
  for (const MenuItem& item : items) {
    height += ItemHeight(item);
    if (!item.separator)
      width = std::max(width, MeasureText(measure, item.text.c_str()).width + 2 * kItemIndent + 8);
  }
  DeleteCanvas(measure);
  return Size{width, height};
}

// ---- [popup] ----

void RepaintBar(MenuBar* bar) {
  InvalidateRect(bar->window, nullptr, false);
}

void RepaintPopup(MenuBar* bar) {
  if (bar->popup_window != nullptr) InvalidateRect(bar->popup_window, nullptr, false);
}

void ClosePopup(MenuBar* bar, Mode next) {
  bar->mode = next;
  Window* popup = bar->popup_window;
  bar->popup_window = nullptr;
  bar->open_button = -1;
  bar->highlighted = -1;
  if (popup != nullptr) {
    if (GetCapture() == popup) ReleaseCapture();
    if (GetFocus() == popup) {
      Window* before = bar->focus_before;
      SetFocus(before != nullptr && IsWindow(before) && IsWindowEnabled(before) ? before : nullptr);
    }
    DestroyWindow(popup);
  }
  bar->focus_before = nullptr;
  if (next == Mode::kSwallowing || next == Mode::kPressing) SetCapture(bar->window);
  RepaintBar(bar);
}

void OpenPopup(MenuBar* bar, int button, Mode next) {
  const MenuBarButton& b = bar->buttons[size_t(button)];
  const std::vector<MenuItem>& items = bar->popups[size_t(b.popup)];
  Size size = PopupSize(*bar, items);
  Size screen = GetScreenSize();
  Rect bar_rect = GetWindowRect(bar->window);
  // Left-aligned under its button, or right-aligned when it would leave the screen.
  int left = bar_rect.left + b.rect.left;
  if (left + size.width > screen.width) left = bar_rect.left + b.rect.right - size.width;
  left = std::max(0, std::min(left, screen.width - size.width));
  int top = std::max(0, bar_rect.top - size.height);

  bar->open_button = button;
  bar->highlighted = -1;
  bar->mode = next;
  bar->popup_window = CreateWindow(kMenuPopupClass, u"",
                                   kStylePopup | kStyleTopmost | kStyleNoActivate | kStyleVisible,
                                   left, top, size.width, size.height, bar->window, bar);
  if (bar->popup_window == nullptr) {
    bar->open_button = -1;
    bar->mode = Mode::kClosed;
    return;
  }
  SetCapture(bar->popup_window);
  Window* focus = GetFocus();
  bar->focus_before = focus;
  SetFocus(bar->popup_window);
  RepaintBar(bar);
  UpdateWindow(bar->popup_window);
}

void PostCommand(MenuBar* bar, int command) {
  if (bar->owner != nullptr && IsWindow(bar->owner))
    PostMessage(bar->owner, kMsgCommand, MakeCommandParam(command, 0), 0);
}

void Choose(MenuBar* bar, int index) {
  if (!IsChoosable(*bar, index)) return;
  int command = (*OpenItems(*bar))[size_t(index)].command;
  ClosePopup(bar, Mode::kClosed);
  PostCommand(bar, command);
}

// A tap on a button: its popup opens, or a button without one acts on release.
void PressButton(MenuBar* bar, int button) {
  if (bar->buttons[size_t(button)].popup >= 0) {
    OpenPopup(bar, button, Mode::kTracking);
    return;
  }
  bar->mode = Mode::kPressing;
  bar->pressed_button = button;
  bar->pressed_inside = true;
  SetCapture(bar->window);
  RepaintBar(bar);
}

// ---- [painting] ----

void PaintBar(MenuBar* bar) {
  Rect invalid;
  Canvas* c = BeginPaint(bar->window, &invalid);
  if (c == nullptr) return;
  Rect client = GetClientRect(bar->window);
  DrawHorizontalLine(c, 0, client.right, 0, kTopEdge);
  widgets::FillVerticalGradient(c, Rect{0, 1, client.right, client.bottom}, kBandTop, kBandBottom);
  SelectFont(c, bar->label_font);
  SetBackgroundMode(c, BackgroundMode::kTransparent);
  SetTextColor(c, kWhite);
  int line = widgets::LineHeight(bar->label_font);
  for (size_t i = 0; i < bar->buttons.size(); ++i) {
    const MenuBarButton& b = bar->buttons[i];
    bool lit = int(i) == bar->open_button || (bar->mode == Mode::kPressing &&
                                              int(i) == bar->pressed_button && bar->pressed_inside);
    if (lit) {
      widgets::FillVerticalGradient(c,
                                    Rect{b.rect.left + 1, 2, b.rect.right - 1, client.bottom - 1},
                                    kButtonOpenTop, kButtonOpenBottom);
    }
    if (i > 0) DrawVerticalLine(c, b.rect.left, 6, client.bottom - 5, kButtonDivider);
    widgets::ClipScope clip(c, b.rect);
    int width = MeasureText(c, b.label.c_str()).width;
    int x = b.rect.left + std::max(2, (b.rect.Width() - width) / 2);
    widgets::DrawFittedText(c, x, 1 + (client.bottom - 1 - line) / 2, b.rect.Width() - 4,
                            b.label.c_str());
  }
  EndPaint(bar->window, c);
}

void PaintPopup(Window* window, MenuBar* bar) {
  Rect invalid;
  Canvas* c = BeginPaint(window, &invalid);
  if (c == nullptr) return;
  Rect client = GetClientRect(window);
  FillRect(c, client, kWhiteBrush);
  widgets::DrawFrame(c, client, kPopupFrame);
  const std::vector<MenuItem>* items = window == bar->popup_window ? OpenItems(*bar) : nullptr;
  if (items != nullptr) {
    SelectFont(c, bar->item_font);
    SetBackgroundMode(c, BackgroundMode::kTransparent);
    int line = widgets::LineHeight(bar->item_font);
    int top = kPopupPadding;
    for (size_t i = 0; i < items->size(); ++i) {
      const MenuItem& item = (*items)[i];
      int height = ItemHeight(item);
      if (item.separator) {
        DrawHorizontalLine(c, 5, client.right - 5, top + height / 2, kSeparator);
      } else {
        bool lit = int(i) == bar->highlighted && item.enabled;
        if (lit) {
          FillRect(c, Rect{2, top, client.right - 2, top + height},
                   SolidBrush(widgets::kHighlightBackground));
        }
        SetTextColor(c, lit            ? widgets::kHighlightText
                        : item.enabled ? kBlack
                                       : widgets::kGreyedText);
        widgets::DrawFittedText(c, kItemIndent, top + (height - line) / 2,
                                client.right - 2 * kItemIndent, item.text.c_str());
      }
      top += height;
    }
  }
  EndPaint(window, c);
}

// ---- [bar input] ----

void OnBarStylusDown(MenuBar* bar, int x, int y) {
  if (bar->mode == Mode::kOpen || bar->mode == Mode::kTracking) {
    // The popup lost the capture to someone else: treat the tap as one outside it.
    ClosePopup(bar, Mode::kClosed);
  }
  bar->mode = Mode::kClosed;
  // While its owner is disabled (a modal box is up) the owner's commands wait too.
  if (bar->owner != nullptr && IsWindow(bar->owner) && !IsWindowEnabled(bar->owner)) return;
  int button = ButtonAt(*bar, x, y);
  if (button >= 0) PressButton(bar, button);
}

void OnBarStylusMove(MenuBar* bar, int x, int y) {
  if (bar->mode != Mode::kPressing) return;
  bool inside = ButtonAt(*bar, x, y) == bar->pressed_button;
  if (inside != bar->pressed_inside) {
    bar->pressed_inside = inside;
    RepaintBar(bar);
  }
}

void OnBarStylusUp(MenuBar* bar, int x, int y) {
  Mode mode = bar->mode;
  if (mode != Mode::kPressing && mode != Mode::kSwallowing) return;
  bar->mode = Mode::kClosed;
  if (GetCapture() == bar->window) ReleaseCapture();
  if (mode == Mode::kPressing) {
    int button = bar->pressed_button;
    bar->pressed_button = -1;
    RepaintBar(bar);
    if (button >= 0 && ButtonAt(*bar, x, y) == button)
      PostCommand(bar, bar->buttons[size_t(button)].command);
  }
}

// ---- [popup input] (points in the popup's client coordinates) ----

void SetHighlight(MenuBar* bar, int index) {
  if (!IsChoosable(*bar, index)) index = -1;
  if (index == bar->highlighted) return;
  bar->highlighted = index;
  RepaintPopup(bar);
}

void OnPopupStylusDown(Window* popup, MenuBar* bar, int x, int y) {
  if (GetClientRect(popup).Contains(x, y)) {
    bar->mode = Mode::kTracking;
    SetHighlight(bar, ItemAt(*bar, x, y));
    return;
  }
  // Outside the popup: on the bar's buttons, or anywhere else on the screen.
  Point screen = ClientToScreen(popup, Point{x, y});
  Point on_bar = ScreenToClient(bar->window, screen);
  int button = GetClientRect(bar->window).Contains(on_bar.x, on_bar.y)
                   ? ButtonAt(*bar, on_bar.x, on_bar.y)
                   : -1;
  if (button >= 0 && button != bar->open_button) {
    ClosePopup(bar, Mode::kClosed);
    PressButton(bar, button);
    return;
  }
  ClosePopup(bar, Mode::kSwallowing);
}

void OnPopupStylusMove(MenuBar* bar, int x, int y) {
  if (bar->mode == Mode::kTracking) SetHighlight(bar, ItemAt(*bar, x, y));
}

void OnPopupStylusUp(MenuBar* bar, int x, int y) {
  if (bar->mode != Mode::kTracking) return;
  int index = ItemAt(*bar, x, y);
  if (IsChoosable(*bar, index)) {
    Choose(bar, index);
    return;
  }
  bar->mode = Mode::kOpen;
  SetHighlight(bar, -1);
}

// The next choosable item from `from` in direction step, wrapping around; -1: none.
int NextChoosable(const MenuBar& bar, int from, int step) {
  const std::vector<MenuItem>* items = OpenItems(bar);
  if (items == nullptr) return -1;
  int count = int(items->size());
  int index = from;
  for (int tries = 0; tries < count; ++tries) {
    index = index < 0 ? (step > 0 ? 0 : count - 1) : (index + step + count) % count;
    if (IsChoosable(bar, index)) return index;
  }
  return -1;
}

void OnPopupKeyDown(MenuBar* bar, int key) {
  switch (key) {
    case kKeyDown:
      SetHighlight(bar, NextChoosable(*bar, bar->highlighted, 1));
      break;
    case kKeyUp:
      SetHighlight(bar, NextChoosable(*bar, bar->highlighted, -1));
      break;
    case kKeyReturn:
      Choose(bar, bar->highlighted);
      break;
    case kKeyEscape:
      ClosePopup(bar, Mode::kClosed);
      break;
    case kKeyLeft:
    case kKeyRight: {
      // To the neighbouring button's popup.
      int count = int(bar->buttons.size());
      int step = key == kKeyRight ? 1 : -1;
      for (int i = 1; i < count; ++i) {
        int button = (bar->open_button + step * i + count) % count;
        if (bar->buttons[size_t(button)].popup >= 0) {
          ClosePopup(bar, Mode::kClosed);
          OpenPopup(bar, button, Mode::kOpen);
          break;
        }
      }
      break;
    }
    default:
      break;
  }
}

// ---- [procedures] ----

void DestroyBar(Window* window, MenuBar* bar) {
  if (bar->popup_window != nullptr) ClosePopup(bar, Mode::kClosed);
  if (GetCapture() == window) ReleaseCapture();
  SetWindowData(window, nullptr);
  DeleteFont(bar->label_font);
  DeleteFont(bar->item_font);
  delete bar;
}

intptr_t MenuBarProc(Window* window, uint32_t message, uintptr_t wparam, intptr_t lparam) {
  if (message == kMsgCreate) {
    auto* bar = static_cast<MenuBar*>(reinterpret_cast<const CreateInfo*>(lparam)->create_param);
    bar->window = window;
    SetWindowData(window, bar);
    return 0;
  }
  MenuBar* bar = BarFrom(window);
  if (bar == nullptr) return DefaultWindowProc(window, message, wparam, lparam);
  int x = PointParamX(lparam), y = PointParamY(lparam);
  switch (message) {
    case kMsgDestroy:
      DestroyBar(window, bar);
      return 0;
    case kMsgPaint:
      PaintBar(bar);
      return 0;
    case kMsgStylusDown:
      OnBarStylusDown(bar, x, y);
      return 0;
    case kMsgStylusMove:
      OnBarStylusMove(bar, x, y);
      return 0;
    case kMsgStylusUp:
      OnBarStylusUp(bar, x, y);
      return 0;
    default:
      return DefaultWindowProc(window, message, wparam, lparam);
  }
}

intptr_t MenuPopupProc(Window* window, uint32_t message, uintptr_t wparam, intptr_t lparam) {
  if (message == kMsgCreate) {
    SetWindowData(window, reinterpret_cast<const CreateInfo*>(lparam)->create_param);
    return 0;
  }
  auto* bar = static_cast<MenuBar*>(GetWindowData(window));
  // A popup that is no longer the bar's open one only waits to be destroyed.
  if (bar == nullptr || bar->popup_window != window) {
    if (message == kMsgPaint) {
      Rect invalid;
      if (Canvas* c = BeginPaint(window, &invalid)) EndPaint(window, c);
      return 0;
    }
    return DefaultWindowProc(window, message, wparam, lparam);
  }
  int x = PointParamX(lparam), y = PointParamY(lparam);
  switch (message) {
    case kMsgPaint:
      PaintPopup(window, bar);
      return 0;
    case kMsgStylusDown:
      OnPopupStylusDown(window, bar, x, y);
      return 0;
    case kMsgStylusMove:
      OnPopupStylusMove(bar, x, y);
      return 0;
    case kMsgStylusUp:
      OnPopupStylusUp(bar, x, y);
      return 0;
    case kMsgKeyDown:
      OnPopupKeyDown(bar, int(wparam));
      return 0;
    case kMsgDestroy:
      SetWindowData(window, nullptr);
      if (bar->popup_window == window) {
        bar->popup_window = nullptr;
        bar->open_button = -1;
        bar->mode = Mode::kClosed;
      }
      return 0;
    default:
      return DefaultWindowProc(window, message, wparam, lparam);
  }
}

void RegisterMenuClasses() {
  WindowClass bar_class;
  bar_class.name = kMenuBarClass;
  bar_class.procedure = MenuBarProc;
  RegisterWindowClass(bar_class);
  WindowClass popup_class;
  popup_class.name = kMenuPopupClass;
  popup_class.procedure = MenuPopupProc;
  RegisterWindowClass(popup_class);
}

// Reads the menu bar resource into the record; false when it is missing.
bool LoadMenuBar(MenuBar* bar, const Instance* instance, int menu_bar_id) {
  const MenuBarResource* resource = FindMenuBar(instance, menu_bar_id);
  if (resource == nullptr || resource->count < 0 ||
      (resource->count > 0 && resource->buttons == nullptr))
    return false;
  const MenuResource* menu = FindMenu(instance, resource->menu_id);
  if (menu != nullptr && menu->count > 0 && menu->popups != nullptr) {
    for (int p = 0; p < menu->count; ++p) {
      std::vector<MenuItem> items;
      const PopupMenuResource& popup = menu->popups[p];
      for (int i = 0; i < popup.count && popup.items != nullptr; ++i) {
        MenuItem item;
        item.separator = popup.items[i].text == nullptr;
        if (!item.separator) item.text = popup.items[i].text;
        item.command = popup.items[i].command;
        items.push_back(std::move(item));
      }
      bar->popups.push_back(std::move(items));
    }
  }
  for (int i = 0; i < resource->count; ++i) {
    const MenuBarButtonResource& source = resource->buttons[i];
    MenuBarButton button;
    char16_t label[128] = {};
    LoadString(instance, source.string_id, label, 128);
    button.label = label;
    button.command = source.command;
    bool has_popup = source.popup_index >= 0 && source.popup_index < int(bar->popups.size());
    button.popup = has_popup ? source.popup_index : -1;
    bar->buttons.push_back(std::move(button));
  }
  return true;
}

// Every item of every popup holding the command.
template <typename Fn>
bool ForEachItemWithCommand(MenuBar* bar, int command, Fn fn) {
  bool found = false;
  for (auto& items : bar->popups) {
    for (MenuItem& item : items) {
      if (item.separator || item.command != command) continue;
      found = true;
      if (!fn(item)) return true;
    }
  }
  return found;
}

}  // namespace

// ---- [public] ----

Window* CreateMenuBar(Window* owner, const Instance* instance, int menu_bar_id) {
  if (instance == nullptr) return nullptr;
  auto* bar = new MenuBar;
  if (!LoadMenuBar(bar, instance, menu_bar_id)) {
    delete bar;
    return nullptr;
  }
  RegisterMenuClasses();
  bar->owner = owner;
  bar->label_font = CreateFont(u"Tahoma", 12, kWeightBold);
  bar->item_font = CreateFont(u"Tahoma", 12, kWeightNormal);
  Size screen = GetScreenSize();
  LayOutButtons(bar, screen.width);
  Window* window = CreateWindow(
      kMenuBarClass, u"", kStylePopup | kStyleTopmost | kStyleNoActivate | kStyleVisible, 0,
      screen.height - kMenuBarHeight, screen.width, kMenuBarHeight, owner, bar);
  if (window == nullptr) {
    DeleteFont(bar->label_font);
    DeleteFont(bar->item_font);
    delete bar;
    return nullptr;
  }
  UpdateWindow(window);
  return window;
}

bool EnableMenuCommand(Window* menu_bar, int command, bool enable) {
  MenuBar* bar = BarFrom(menu_bar);
  if (bar == nullptr) return false;
  bool found = ForEachItemWithCommand(bar, command, [&](MenuItem& item) {
    item.enabled = enable;
    return true;
  });
  if (found && bar->popup_window != nullptr) {
    if (!IsChoosable(*bar, bar->highlighted)) bar->highlighted = -1;
    RepaintPopup(bar);
  }
  return found;
}

bool IsMenuCommandEnabled(Window* menu_bar, int command) {
  MenuBar* bar = BarFrom(menu_bar);
  if (bar == nullptr) return false;
  bool enabled = false;
  ForEachItemWithCommand(bar, command, [&](MenuItem& item) {
    enabled = item.enabled;
    return false;
  });
  return enabled;
}

void CloseMenuPopup(Window* menu_bar) {
  MenuBar* bar = BarFrom(menu_bar);
  if (bar != nullptr && bar->popup_window != nullptr) ClosePopup(bar, Mode::kClosed);
}

void ShellHandleActivate(Window* /*window*/, uintptr_t /*wparam*/, intptr_t /*lparam*/,
                         ShellActivationInfo* /*info*/) {
  // The title bar follows activation through the window system's observer; there is
  // nothing more for the shell to keep.
}

void ShellHandleSettingChange(Window* /*window*/, uintptr_t /*wparam*/, intptr_t /*lparam*/,
                              ShellActivationInfo* /*info*/) {}

}  // namespace pf
