// The title bar: a dark band along the top of the screen with the active top-level
// window's title on the left and a clock on the right.
#include <ctime>

#include "platform/backend/backend.h"
#include "platform/gfx/font.h"
#include "platform/runtime.h"
#include "platform/shell/chrome.h"
#include "platform/text.h"
#include "platform/widgets/control_drawing.h"

namespace pf {
namespace {

constexpr uintptr_t kClockTimer = 1;
// The virtual clock counts up from this base, in minutes since midnight: 8 * 60 + 30 = 510.
constexpr int kMinutesAtFixedStart = 8 * 60 + 30;  // the headless clock starts at 8:30
constexpr int kMargin = 6;

constexpr Color kBandTop = Rgb(20, 58, 156);
constexpr Color kBandBottom = Rgb(4, 24, 96);
constexpr Color kBottomEdge = Rgb(0, 10, 52);

// One instance belongs to the bar's window: CreateTitleBar allocates it, the window data points to
// it, and kMsgDestroy frees it together with its two fonts. shown_time holds the text last
// painted, which OnTimer compares against.
struct TitleBar {
  Window* window = nullptr;
  TitleBarClock clock = TitleBarClock::kFixedStart;
  Font* title_font = nullptr;
  Font* clock_font = nullptr;
  char16_t shown_time[8] = {};
};

// The live bar, or null. OnActivationChanged gets no pointer to the bar, so it finds it here.
TitleBar* the_title_bar = nullptr;

// Minutes since midnight and milliseconds until the next minute begins.
TitleBarClock Resolve(TitleBarClock clock) {
  // A definite choice passes through; only kAuto is resolved. Having no backend counts as having a
  // virtual clock.
  if (clock != TitleBarClock::kAuto) return clock;
  Backend* backend = GetBackend();
  const bool virtual_clock = backend == nullptr || backend->HasVirtualClock();
  return virtual_clock ? TitleBarClock::kFixedStart : TitleBarClock::kHostLocalTime;
}

// Fills in minutes since midnight and the milliseconds left in the current minute. On host time at
// second 45, 15000 ms are left.
void ClockNow(TitleBarClock clock, int* minutes, int* ms_to_next) {
  if (clock == TitleBarClock::kHostLocalTime) {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    *minutes = local.tm_hour * 60 + local.tm_min;
    *ms_to_next = (60 - local.tm_sec) * 1000;
    return;
  }
  // At 90000 ticks one whole minute has passed, so the time is 511 minutes (8:31) with 30000 ms to
  // go. The modulo by a day's minutes wraps the time at midnight.
  uint32_t ticks = GetTickCount();
  *minutes = int((kMinutesAtFixedStart + ticks / 60000) % (24 * 60));
  *ms_to_next = int(60000 - ticks % 60000);
}

void FormatTime(int minutes, char16_t* out, size_t capacity) {
  // Twelve-hour form without a.m. or p.m.: 787 minutes gives 13 % 12 = 1, "1:07", while 5 minutes
  // gives hour 0, shown as "12:05".
  int hour = minutes / 60 % 12;
  TextFormat(out, capacity, "%d:%02d", hour == 0 ? 12 : hour, minutes % 60);
}

// The title to show: the active window's, or the first of its owners' that has one.
const char16_t* ActiveTitle() {
  // Climbing the owner chain lets an untitled dialog show the title of the window it belongs to.
  for (Window* window = GetActiveWindow(); window != nullptr; window = GetOwner(window)) {
    const char16_t* title = GetWindowTitle(window);
    if (title != nullptr && title[0] != 0) return title;
  }
  return u"";
}

// Aims the timer at the next minute boundary. Setting an id that already runs restarts it, so a
// repeated call leaves one timer.
void ScheduleClock(TitleBar* bar) {
  int minutes = 0, ms_to_next = 0;
  ClockNow(bar->clock, &minutes, &ms_to_next);
  // A leap second (tm_sec of 60) makes the remainder 0, and the timer then falls back to one
  // second.
  SetTimer(bar->window, kClockTimer, ms_to_next > 0 ? ms_to_next : 1000);
}

// Stores no title; it only asks for a repaint, and OnPaint reads the current one through
// ActiveTitle.
void OnActivationChanged(Window* /*active*/) {
  if (the_title_bar != nullptr && IsWindow(the_title_bar->window))
    InvalidateRect(the_title_bar->window, nullptr, false);
}

void OnPaint(TitleBar* bar) {
  Rect invalid;
  Canvas* c = BeginPaint(bar->window, &invalid);
  if (c == nullptr) return;
  Rect client = GetClientRect(bar->window);
  // The gradient stops one row short, leaving the last row to the edge line.
  widgets::FillVerticalGradient(c, Rect{0, 0, client.right, client.bottom - 1}, kBandTop,
                                kBandBottom);
  DrawHorizontalLine(c, 0, client.right, client.bottom - 1, kBottomEdge);
  SetBackgroundMode(c, BackgroundMode::kTransparent);
  SetTextColor(c, kWhite);

  int minutes = 0, ms_to_next = 0;
  ClockNow(bar->clock, &minutes, &ms_to_next);
  // Recording the painted text here is what lets OnTimer tell whether the display is out of date.
  FormatTime(minutes, bar->shown_time, 8);
  SelectFont(c, bar->clock_font);
  // The clock is measured and placed first because the title gets whatever width remains.
  Size clock_size = MeasureText(c, bar->shown_time);
  int clock_left = client.right - kMargin - clock_size.width;
  DrawText(c, clock_left, (client.bottom - clock_size.height) / 2, bar->shown_time);

  SelectFont(c, bar->title_font);
  int title_height = widgets::LineHeight(bar->title_font);
  // The title starts at kMargin and loses three margins of width, so it ends two margins before
  // the clock.
  widgets::DrawFittedText(c, kMargin, (client.bottom - title_height) / 2,
                          clock_left - 2 * kMargin - kMargin, ActiveTitle());
  EndPaint(bar->window, c);
}

void OnTimer(TitleBar* bar) {
  int minutes = 0, ms_to_next = 0;
  ClockNow(bar->clock, &minutes, &ms_to_next);
  char16_t now[8];
  FormatTime(minutes, now, 8);
  // A tick that finds the same minute still showing causes no repaint.
  if (TextCompare(now, bar->shown_time) != 0) InvalidateRect(bar->window, nullptr, false);
  // Rearming from the current time on each tick keeps late ticks from adding up to a drift.
  ScheduleClock(bar);
}

intptr_t TitleBarProc(Window* window, uint32_t message, uintptr_t wparam, intptr_t lparam) {
  // Null until kMsgCreate has stored the bar and again after kMsgDestroy, hence the checks in the
  // cases below.
  auto* bar = static_cast<TitleBar*>(GetWindowData(window));
  switch (message) {
    case kMsgCreate: {
      const auto* info = reinterpret_cast<const CreateInfo*>(lparam);
      bar = static_cast<TitleBar*>(info->create_param);
      bar->window = window;
      SetWindowData(window, bar);
      ScheduleClock(bar);
      return 0;
    }
    case kMsgPaint:
      if (bar != nullptr) OnPaint(bar);
      return 0;
    case kMsgTimer:
      if (bar != nullptr && wparam == kClockTimer) OnTimer(bar);
      return 0;
    case kMsgDestroy:
      if (bar != nullptr) {
        KillTimer(window, kClockTimer);
        // Cleared before the bar is deleted, so a later message to this window finds null and not
        // freed memory.
        SetWindowData(window, nullptr);
        DeleteFont(bar->title_font);
        DeleteFont(bar->clock_font);
        // The observer is removed only when the registered bar goes; a bar that was not yet
        // registered leaves it alone.
        if (the_title_bar == bar) {
          the_title_bar = nullptr;
          SetActivationObserver(nullptr);
        }
        delete bar;
      }
      return 0;
    default:
      return DefaultWindowProc(window, message, wparam, lparam);
  }
}

}  // namespace

Window* CreateTitleBar(TitleBarClock clock) {
  // There is one bar at a time: a second call returns the existing window and ignores its clock
  // argument.
  if (the_title_bar != nullptr && IsWindow(the_title_bar->window)) return the_title_bar->window;
  WindowClass window_class;
  window_class.name = kTitleBarClass;
  window_class.procedure = TitleBarProc;
  RegisterWindowClass(window_class);

  auto* bar = new TitleBar;
  bar->clock = Resolve(clock);
  bar->title_font = CreateFont(u"Tahoma", 13, kWeightBold);
  bar->clock_font = CreateFont(u"Tahoma", 12, kWeightBold);
  Size screen = GetScreenSize();
  Window* window = CreateWindow(kTitleBarClass, u"",
                                kStylePopup | kStyleTopmost | kStyleNoActivate | kStyleVisible, 0,
                                0, screen.width, kTitleBarHeight, nullptr, bar);
  if (window == nullptr) {
    DeleteFont(bar->title_font);
    DeleteFont(bar->clock_font);
    delete bar;
    return nullptr;
  }
  // Registered only once the window exists, so the activation observer cannot find a bar without
  // one.
  the_title_bar = bar;
  SetActivationObserver(OnActivationChanged);
  UpdateWindow(window);
  return window;
}

}  // namespace pf
