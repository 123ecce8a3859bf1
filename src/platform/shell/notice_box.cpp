// The notice box: layout, painting, scrolling a text taller than the box (the platform's
// scroll bar, the wheel, the keys, a drag of the text), its one button (a control) and the
// modal wait.
#include "platform/shell/notice_box.h"

#include <algorithm>
#include <string_view>

#include "platform/gfx/font.h"
#include "platform/shell/chrome.h"
#include "platform/ui/input.h"
#include "platform/ui/modal.h"
#include "platform/widgets/control_drawing.h"
#include "platform/widgets/list_box.h"
#include "platform/widgets/scroll_bar.h"

namespace pf {
namespace {

// Layout, in the box's client coordinates.
constexpr int kScreenMargin = 8;
// The rule is two pixels thick, painted at 24 and 25, so TextRect and BoxRect both add 2 to this
// before the gap: the text starts at 24 + 2 + 8 = 34.
constexpr int kHeaderRule = 24;
constexpr int kSideMargin = 8;
constexpr int kTextGap = 8;
constexpr int kButtonWidth = 68;
constexpr int kButtonHeight = 24;
constexpr int kButtonGap = 10;
constexpr int kBottomMargin = 8;

constexpr Color kNavy = Rgb(0, 0, 128);
constexpr Color kRuleLight = Rgb(150, 170, 220);

constexpr uintptr_t kRepeatTimer = 1;

// How the stylus that went down in the text area moves it.
enum class Tracking { kNone, kText, kScrollBar };

// The state of one open box. It lives on the stack of ShowNoticeBox, and the window keeps a plain
// pointer to it as its window data, so it has to outlast the window.
struct Notice {
  std::u16string heading;
  std::u16string text;
  // Set when the window is created and cleared when it is destroyed; ShowNoticeBox reads it after
  // the wait to know whether there is still a window to destroy.
  Window* window = nullptr;
  Font* header_font = nullptr;
  Font* text_font = nullptr;
  Font* button_font = nullptr;
  // RunModal watches this flag by address. The window procedure ends the wait by setting it and
  // does not destroy the window itself.
  bool answered = false;
  // Scrolling, in lines of the text; the bar shows only when the text overflows.
  widgets::ScrollBar scroll;
  // Kept at 1 or more, because the layout and the text drag divide by it.
  int line_height = 1;
  Tracking tracking = Tracking::kNone;
  // Where a text drag began, in pixels, with the top line at that moment below. Each move is
  // measured from this fixed start, so movements smaller than a line add up instead of being lost
  // to rounding.
  int drag_start_y = 0;
  int drag_start_top = 0;
};

constexpr int kOkCommand = 1;

// In a client area of 240 by 200 this gives left 8, top 34, right 232 and bottom 200 - 8 - 24 - 10
// = 158, which leaves the button its row and the gap above it.
Rect TextRect(const Rect& client) {
  return Rect{kSideMargin, kHeaderRule + 2 + kTextGap, client.right - kSideMargin,
              client.bottom - kBottomMargin - kButtonHeight - kButtonGap};
}

// Centred across the box: 240 wide gives a left edge of (240 - 68) / 2 = 86. The top is kButtonGap
// below the bottom of TextRect, so the two must be changed together.
Rect ButtonRect(const Rect& client) {
  return MakeRect((client.Width() - kButtonWidth) / 2,
                  client.bottom - kBottomMargin - kButtonHeight, kButtonWidth, kButtonHeight);
}

// The text's own area: the text rectangle less the scroll bar when it shows.
Rect WrapRect(const Notice& notice, const Rect& client) {
  Rect rect = TextRect(client);
  // Two pixels stay free between text and bar. Layout and painting both take their width from
  // here, so the lines counted are wrapped as the lines drawn are.
  if (widgets::IsShown(notice.scroll)) rect.right = notice.scroll.bounds.left - 2;
  return rect;
}

// Lines of the wrapped text, lines that fit, and the bar when they are not all seen.
void LayOutText(Notice* notice) {
  // Reads the client area, so the window must exist; ShowNoticeBox calls this once, before the box
  // is shown.
  const Rect client = GetClientRect(notice->window);
  const Rect area = TextRect(client);
  notice->line_height = std::max(1, widgets::LineHeight(notice->text_font));
  // Only whole lines count: an area 124 high with lines of 13 gives a page of 9. An area lower
  // than one line still counts as one.
  const int page = std::max(1, area.Height() / notice->line_height);
  auto lines = [&](int width) {
    const int height = MeasureWrappedHeight(notice->text_font, width, notice->text.c_str());
    // Rounds up so that a partly filled last line can be scrolled to: a height of 40 with lines of
    // 13 gives (40 + 12) / 13 = 4.
    return (height + notice->line_height - 1) / notice->line_height;
  };
  // Measured first at full width, as if there were no bar; the bar gets its bounds only if this
  // count exceeds the page.
  int total = lines(area.Width());
  notice->scroll.bounds = Rect{};
  if (total > page) {
    notice->scroll.bounds = Rect{area.right - kScrollBarWidth, area.top, area.right, area.bottom};
    // The bar narrows the text, which may then wrap into more lines, so it is counted again. The
    // bounds must be set before this, since WrapRect takes its right edge from them.
    total = lines(WrapRect(*notice, client).Width());
  }
  notice->scroll.total = total;
  notice->scroll.page = page;
  widgets::ClampTop(&notice->scroll);
}

// Callers pass positions past either end, such as top - 1 on the first line, and leave the limits
// to SetTop. The box is repainted only when SetTop returns true.
void ScrollTo(Notice* notice, int top) {
  if (widgets::SetTop(&notice->scroll, top)) InvalidateRect(notice->window, nullptr, false);
}

void OnPaint(Notice* notice) {
  Rect invalid;
  Canvas* c = BeginPaint(notice->window, &invalid);
  if (c == nullptr) return;
  Rect client = GetClientRect(notice->window);
  FillRect(c, client, kWhiteBrush);
  widgets::DrawFrame(c, client, kNavy);
  SetBackgroundMode(c, BackgroundMode::kTransparent);

  SelectFont(c, notice->header_font);
  SetTextColor(c, kNavy);
  widgets::DrawFittedText(c, kSideMargin,
                          (kHeaderRule - widgets::LineHeight(notice->header_font)) / 2 + 1,
                          client.Width() - 2 * kSideMargin, notice->heading.c_str());
  DrawHorizontalLine(c, 1, client.right - 1, kHeaderRule, kNavy);
  DrawHorizontalLine(c, 1, client.right - 1, kHeaderRule + 1, kRuleLight);

  SelectFont(c, notice->text_font);
  SetTextColor(c, kBlack);
  const Rect area = WrapRect(*notice, client);
  {
    // A scrolled text starts above its area, and the clip keeps those lines off the heading. The
    // inner block ends the clip before the scroll bar is drawn, as the bar lies outside this area.
    widgets::ClipScope clip(c, area);
    Rect shifted = area;
    // The whole text is drawn each time, moved up by the lines scrolled past: top 3 with lines of
    // 13 moves it up 39 pixels, so the fourth line lands at the top of the area.
    shifted.top -= notice->scroll.top * notice->line_height;
    // Tall enough for all the wrapped lines and one to spare, not just the visible part; the clip
    // does the cutting.
    shifted.bottom = shifted.top + (notice->scroll.total + 1) * notice->line_height;
    DrawTextInRect(c, shifted, notice->text.c_str(), -1, kTextWordWrap);
  }
  widgets::DrawScrollBar(c, notice->scroll);

  EndPaint(notice->window, c);
}

// ---- the "OK" button: a control of its own, so that it can be found by what it is ----

struct Button {
  // Borrowed from the Notice; ShowNoticeBox deletes it after the windows are gone.
  Font* font = nullptr;
  // Stays true from stylus down to stylus up, even while the stylus is off the button;
  // pressed_inside follows whether it is over it. The button is drawn filled only when both are
  // true.
  bool pressed = false;
  bool pressed_inside = false;
};

void PaintButton(Window* window, const Button& button) {
  Rect invalid;
  Canvas* c = BeginPaint(window, &invalid);
  if (c == nullptr) return;
  const Rect rect = GetClientRect(window);
  const bool down = button.pressed && button.pressed_inside;
  FillRect(c, rect, kWhiteBrush);
  SelectPen(c, SolidPen(kNavy));
  SelectBrush(c, SolidBrush(down ? kNavy : kWhite));
  DrawRoundRect(c, rect.left, rect.top, rect.right, rect.bottom, 8, 8);
  SelectFont(c, button.font);
  SetBackgroundMode(c, BackgroundMode::kTransparent);
  SetTextColor(c, down ? kWhite : kNavy);
  const char16_t* label = GetWindowTitle(window);
  const Size size = MeasureText(c, label);
  DrawText(c, (rect.Width() - size.width) / 2, (rect.Height() - size.height) / 2, label);
  EndPaint(window, c);
}

intptr_t ButtonProc(Window* window, uint32_t message, uintptr_t wparam, intptr_t lparam) {
  if (message == kMsgCreate) {
    // The Button passed to CreateWindow becomes the window data. Messages that arrive while there
    // is none, before this or after kMsgDestroy, go to the default procedure.
    SetWindowData(window, reinterpret_cast<const CreateInfo*>(lparam)->create_param);
    return 0;
  }
  auto* button = static_cast<Button*>(GetWindowData(window));
  if (button == nullptr) return DefaultWindowProc(window, message, wparam, lparam);
  // Worked out for every message, but lparam holds a point only for the stylus messages, and only
  // those use the result.
  const bool inside = GetClientRect(window).Contains(PointParamX(lparam), PointParamY(lparam));
  switch (message) {
    case kMsgPaint:
      PaintButton(window, *button);
      return 0;
    case kMsgStylusDown:
      button->pressed = button->pressed_inside = true;
      // With the capture, moves and the lift reach this window even when the stylus has slid off
      // it, so a press cannot be left hanging.
      SetCapture(window);
      InvalidateRect(window, nullptr, false);
      return 0;
    case kMsgStylusMove:
      if (button->pressed && inside != button->pressed_inside) {
        button->pressed_inside = inside;
        InvalidateRect(window, nullptr, false);
      }
      return 0;
    case kMsgStylusUp:
      if (!button->pressed) return 0;
      button->pressed = false;
      if (GetCapture() == window) ReleaseCapture();
      InvalidateRect(window, nullptr, false);
      // Lifting outside the button abandons the press. The command comes last; the parent merely
      // sets its answered flag, so this window still exists when SendMessage returns.
      if (inside) SendMessage(GetParent(window), kMsgCommand, MakeCommandParam(kOkCommand));
      return 0;
    case kMsgDestroy:
      SetWindowData(window, nullptr);
      return 0;
    default:
      return DefaultWindowProc(window, message, wparam, lparam);
  }
}

// ---- scrolling ----

void OnStylusDown(Notice* notice, int x, int y) {
  // A text that fits needs no tracking, so the press is ignored and no capture is taken.
  if (!widgets::CanScroll(notice->scroll)) return;
  if (notice->scroll.bounds.Contains(x, y)) {
    notice->tracking = Tracking::kScrollBar;
    if (widgets::PressScrollBar(&notice->scroll, x, y))
      InvalidateRect(notice->window, nullptr, false);
    // The first tick comes after the longer-named start delay; OnRepeat then sets the timer again
    // with the repeat interval. A part that does not repeat gets no timer.
    if (widgets::IsRepeatingPart(notice->scroll.pressed))
      SetTimer(notice->window, kRepeatTimer, widgets::kScrollRepeatDelayMs);
  } else if (TextRect(GetClientRect(notice->window)).Contains(x, y)) {
    notice->tracking = Tracking::kText;  // the text follows the stylus, as on a touch screen
    notice->drag_start_y = y;
    notice->drag_start_top = notice->scroll.top;
  } else {
    return;
  }
  SetCapture(notice->window);
}

void OnStylusMove(Notice* notice, int y) {
  if (notice->tracking == Tracking::kScrollBar) {
    notice->scroll.stylus_y = y;
    if (widgets::DragScrollBar(&notice->scroll, y)) InvalidateRect(notice->window, nullptr, false);
  } else if (notice->tracking == Tracking::kText) {
    // Dragging up moves on through the text: from y 100 and top 5, with lines of 13, a move to y
    // 61 gives 5 - (-39 / 13) = 8. The division drops part lines, so less than a line either way
    // changes nothing.
    ScrollTo(notice, notice->drag_start_top - (y - notice->drag_start_y) / notice->line_height);
  }
}

void OnStylusUp(Notice* notice) {
  if (notice->tracking == Tracking::kNone) return;
  if (notice->tracking == Tracking::kScrollBar) {
    KillTimer(notice->window, kRepeatTimer);
    widgets::ReleaseScrollBar(&notice->scroll);
    InvalidateRect(notice->window, nullptr, false);
  }
  notice->tracking = Tracking::kNone;
  if (GetCapture() == notice->window) ReleaseCapture();
}

void OnRepeat(Notice* notice) {
  // A tick can find the press already over or on a part that does not repeat; the timer is then
  // stopped instead of scrolling on.
  if (notice->tracking != Tracking::kScrollBar ||
      !widgets::IsRepeatingPart(notice->scroll.pressed)) {
    KillTimer(notice->window, kRepeatTimer);
    return;
  }
  SetTimer(notice->window, kRepeatTimer, widgets::kScrollRepeatIntervalMs);
  if (widgets::RepeatScrollBar(&notice->scroll)) InvalidateRect(notice->window, nullptr, false);
}

// Up and down a line, page up and down, home and end; false for another key.
bool OnScrollKey(Notice* notice, int key) {
  const widgets::ScrollBar& bar = notice->scroll;
  // A page of 9 lines moves by 8. The lower limit of 1 keeps the keys working when only one line
  // fits.
  const int page = std::max(1, bar.page - 1);  // a line of the last page stays in sight
  switch (key) {
    case kKeyUp:
      ScrollTo(notice, bar.top - 1);
      return true;
    case kKeyDown:
      ScrollTo(notice, bar.top + 1);
      return true;
    case kKeyPageUp:
      ScrollTo(notice, bar.top - page);
      return true;
    case kKeyPageDown:
      ScrollTo(notice, bar.top + page);
      return true;
    case kKeyHome:
      ScrollTo(notice, 0);
      return true;
    case kKeyEnd:
      ScrollTo(notice, widgets::MaxTop(bar));
      return true;
    default:
      return false;
  }
}

intptr_t NoticeProc(Window* window, uint32_t message, uintptr_t wparam, intptr_t lparam) {
  if (message == kMsgCreate) {
    auto* notice = static_cast<Notice*>(reinterpret_cast<const CreateInfo*>(lparam)->create_param);
    // LayOutText, ScrollTo and the painting all go through this pointer, so it is set before any
    // other message is handled.
    notice->window = window;
    SetWindowData(window, notice);
    return 0;
  }
  auto* notice = static_cast<Notice*>(GetWindowData(window));
  if (notice == nullptr) return DefaultWindowProc(window, message, wparam, lparam);
  switch (message) {
    case kMsgPaint:
      OnPaint(notice);
      return 0;
    case kMsgCommand:
      if (CommandOf(wparam) == kOkCommand) notice->answered = true;
      return 0;
    case kMsgKeyDown:
      // Return and Escape do the same here, as there is only one answer to give; other keys are
      // offered to the scrolling.
      if (int(wparam) == kKeyReturn || int(wparam) == kKeyEscape) {
        notice->answered = true;
      } else {
        OnScrollKey(notice, int(wparam));
      }
      return 0;
    case kMsgStylusDown:
      OnStylusDown(notice, PointParamX(lparam), PointParamY(lparam));
      return 0;
    case kMsgStylusMove:
      OnStylusMove(notice, PointParamY(lparam));
      return 0;
    case kMsgStylusUp:
      OnStylusUp(notice);
      return 0;
    case kMsgTimer:
      if (wparam == kRepeatTimer) OnRepeat(notice);
      return 0;
    case kMsgWheel:
      if (widgets::WheelScrollBar(&notice->scroll, int(intptr_t(wparam))))
        InvalidateRect(window, nullptr, false);
      return 0;
    case kMsgClose:
      // Not passed to the default procedure: the box stays until the wait ends, and ShowNoticeBox
      // then enables the owner before destroying it.
      notice->answered = true;
      return 0;
    case kMsgDestroy:
      // Destruction from elsewhere must end the wait as well, and clearing the pointer keeps
      // ShowNoticeBox from destroying the window a second time.
      notice->answered = true;
      notice->window = nullptr;
      SetWindowData(window, nullptr);
      return 0;
    default:
      return DefaultWindowProc(window, message, wparam, lparam);
  }
}

// As tall as the text needs, at most the screen below the title bar.
Rect BoxRect(const Notice& notice) {
  const Size screen = GetScreenSize();
  // A screen 240 wide gives 224; on a very narrow one the box keeps 68 + 16 = 84, enough for the
  // button and its margins.
  const int width = std::max(screen.width - 2 * kScreenMargin, kButtonWidth + 2 * kSideMargin);
  const int text_height =
      MeasureWrappedHeight(notice.text_font, width - 2 * kSideMargin, notice.text.c_str());
  // Adds up the same parts that TextRect and ButtonRect take away: a text 26 high needs 24 + 2 + 8
  // + 26 + 10 + 24 + 8 = 102. A change to the layout has to be made in all three.
  const int wanted =
      kHeaderRule + 2 + kTextGap + text_height + kButtonGap + kButtonHeight + kBottomMargin;
  const int room = screen.height - kTitleBarHeight - 2 * kScreenMargin;
  const int height =
      std::max(std::min(wanted, room), kHeaderRule + kButtonHeight + 2 * kBottomMargin);
  // Centred in the space below the title bar. The lower limit of 0 keeps a box taller than that
  // space from covering the bar.
  const int top = kTitleBarHeight + std::max(0, (screen.height - kTitleBarHeight - height) / 2);
  return MakeRect((screen.width - width) / 2, top, width, height);
}

const Notice* NoticeOf(const Window* box) {
  // The class is checked before the cast, because another window's data would not be a Notice.
  if (!IsWindow(box) || std::string_view(GetWindowClassName(box)) != kNoticeBoxClass)
    return nullptr;
  return static_cast<const Notice*>(GetWindowData(box));
}

}  // namespace

std::u16string NoticeBoxHeading(const Window* box) {
  const Notice* notice = NoticeOf(box);
  return notice != nullptr ? notice->heading : u"";
}

std::u16string NoticeBoxText(const Window* box) {
  const Notice* notice = NoticeOf(box);
  return notice != nullptr ? notice->text : u"";
}

NoticeBoxScroll GetNoticeBoxScroll(const Window* box) {
  const Notice* notice = NoticeOf(box);
  if (notice == nullptr) return NoticeBoxScroll{};
  return NoticeBoxScroll{notice->scroll.top, notice->scroll.total, notice->scroll.page};
}

void ShowNoticeBox(Window* owner, const std::u16string& heading, const std::u16string& text) {
  WindowClass window_class;
  window_class.name = kNoticeBoxClass;
  window_class.procedure = NoticeProc;
  RegisterWindowClass(window_class);
  window_class.name = kNoticeButtonClass;
  window_class.procedure = ButtonProc;
  RegisterWindowClass(window_class);

  Notice notice;
  notice.heading = heading;
  notice.text = text;
  notice.header_font = CreateFont(u"Tahoma", 13, kWeightBold);
  notice.text_font = CreateFont(u"Tahoma", 11, kWeightNormal);
  notice.button_font = CreateFont(u"Tahoma", 12, kWeightBold);

  if (owner != nullptr && !IsWindow(owner)) owner = nullptr;
  // Remembered so that an owner that was already disabled, for instance by another modal window,
  // is not enabled by mistake afterwards.
  const bool owner_was_enabled = owner != nullptr && IsWindowEnabled(owner);
  const Rect box = BoxRect(notice);
  // Created without kStyleVisible, so the text is laid out and the button added before ShowWindow.
  // The Notice goes along as the creation parameter for NoticeProc.
  Window* window = CreateWindow(kNoticeBoxClass, u"Verbarium", kStylePopup | kStyleTopmost,
                                box.left, box.top, box.Width(), box.Height(), owner, &notice);
  // Declared outside the block below so that it outlives the child window pointing to it, which
  // goes when the box is destroyed.
  Button button;
  button.font = notice.button_font;
  if (window != nullptr) {
    LayOutText(&notice);
    const Rect place = ButtonRect(GetClientRect(window));
    CreateWindow(kNoticeButtonClass, u"OK", kStyleChild | kStyleVisible, place.left, place.top,
                 place.Width(), place.Height(), window, &button);
    if (owner_was_enabled) EnableWindow(owner, false);
    ShowWindow(window, true);
    SetForegroundWindow(window);
    UpdateWindow(window);
    RunModal(&notice.answered, window);  // the program asked to end answers it too
    // The owner may have been destroyed during the wait, so it is checked again, and it is enabled
    // before it is brought to the front.
    if (owner_was_enabled && IsWindow(owner)) EnableWindow(owner, true);
    if (notice.window != nullptr) DestroyWindow(notice.window);
    if (owner != nullptr && IsWindow(owner)) SetForegroundWindow(GetTopLevel(owner));
  }
  // Reached also when the window could not be created. The fonts go last because the box and its
  // button draw with them.
  for (Font* font : {notice.header_font, notice.text_font, notice.button_font})
    if (font != nullptr) DeleteFont(font);
}

}  // namespace pf
