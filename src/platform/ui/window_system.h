// Inside the window system: the window record and the one program-wide state that the
// ui/*.cpp files share. Only the window system and its backends include this header; the
// rest of the program sees windows through window.h, messages.h and input.h.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/backend/backend.h"
#include "platform/gfx/canvas.h"
#include "platform/gfx/region.h"
#include "platform/gfx/surface.h"
#include "platform/ui/input.h"
#include "platform/ui/messages.h"
#include "platform/ui/window.h"

namespace pf {

struct ClassEntry {
  std::string name;
  uint32_t style = 0;
  WindowProc procedure = nullptr;
  bool has_background = false;
  Color background_color = kWhite;
};

struct Window {
  uint64_t serial = 0;  // creation order; tells a window from a later one at the same address
  const ClassEntry* window_class = nullptr;
  std::u16string title;
  uint32_t style = 0;        // kStyleVisible and kStyleDisabled follow ShowWindow / EnableWindow
  Window* parent = nullptr;  // child windows only
  Window* owner = nullptr;   // popups (top-level windows) only
  std::vector<Window*> children;  // creation order; raised children move to the end
  Rect rect;  // parent client coordinates (children) or screen coordinates (top-level)
  void* user_data = nullptr;
  int id = 0;
  Region* shape = nullptr;  // owned
  Surface image;

  Rect invalid;  // client coordinates; empty when valid
  bool erase = false;
  uint64_t invalidations = 0;  // counts InvalidateRect calls (see DispatchMessage)

  uint64_t raise_stamp = 0;  // top-level z-order among windows of the same owner
  bool destroying = false;
  bool shown_since_map = false;  // invalidated whole when shown: the map's diff leaves it
  Point screen_origin;           // client (0, 0) on the screen, refreshed with the pixel map

  bool IsChild() const { return parent != nullptr; }
};

struct Timer {
  Window* window = nullptr;
  uint64_t window_serial = 0;
  uintptr_t id = 0;
  uint32_t period = 0;
  uint32_t due = 0;
  uint64_t order = 0;  // ties between timers due at once: the older fires first
};

struct Caret {
  Window* window = nullptr;
  int width = 0, height = 0;
  int x = 0, y = 0;
  bool shown = false;
  uint32_t epoch = 0;  // blink phase starts here (reset by moves and ShowCaret)
};

struct WindowSystem {
  // ---- classes and windows ----
  std::unordered_map<std::string, std::unique_ptr<ClassEntry>> classes;  // lower-case names
  std::unordered_set<const Window*> live;
  std::vector<Window*> windows;     // every live window, creation order
  std::vector<Window*> top_levels;  // creation order; z-order comes from ComputeZOrder
  uint64_t next_serial = 1;
  uint64_t next_raise = 1;

  // ---- screen ----
  int screen_width = 240;
  int screen_height = 320;
  Surface screen;
  std::vector<Window*> pixel_map;     // which window shows each screen pixel (null: none)
  std::vector<Window*> previous_map;  // the map before the last rebuild (compared only)
  bool map_dirty = true;
  bool screen_dirty = true;
  int outstanding_canvases = 0;  // whole-window canvases handed out and not yet released
  struct CanvasUse {
    Window* window = nullptr;   // null once the window is gone: the canvas draws nowhere
    bool whole_window = false;  // GetWindowCanvas (else BeginPaint)
  };
  std::unordered_map<Canvas*, CanvasUse> canvases;

  // ---- messages and input ----
  std::deque<Message> posted;
  std::deque<InputEvent> input;
  bool has_peeked = false;  // a routed input message returned by PeekMessage(remove = false)
  Message peeked;
  bool quit_pending = false;
  int quit_code = 0;
  bool stylus_down = false;
  bool stylus_finger = false;  // the press under way (or the last one) is a finger's
  // An end request (close box, signal) or a quit seen while a modal wait ran: every wait
  // returns at once, and the program's loop closes the main window (see modal.h).
  bool end_requested = false;
  int modal_depth = 0;  // modal waits under way
  void (*loop_idle_hook)() = nullptr;

  // ---- focus, capture, activation, keys, caret, timers ----
  Window* focus = nullptr;
  Window* capture = nullptr;
  Window* active = nullptr;
  std::array<bool, 256> keys{};
  uint8_t modifiers = 0;
  Caret caret;
  std::vector<Timer> timers;
  uint64_t next_timer_order = 1;
  void (*activation_observer)(Window* active) = nullptr;
};

WindowSystem& TheWindowSystem();  // the one window system of the process

// ---- backend/backend.cpp ----
// The backend set with SetBackend, or a stand-in on the host clock that can wait for
// timers but not for input (it stops the process with a message instead of hanging).
Backend& ActiveBackend();

// ---- window.cpp ----
bool IsLive(const Window* window);
bool IsLiveSerial(const Window* window, uint64_t serial);  // alive and still the same window
std::vector<Window*> ComputeZOrder();                      // visible or not, bottom first
bool IsActivatable(const Window* window);   // top-level, shown, enabled, may be active
bool IsInputEnabled(const Window* window);  // it and every ancestor enabled
bool IsWithin(const Window* window, const Window* ancestor);  // ancestor or itself
Window* ProgramMainWindow();  // the program's first top-level window
// Drops every window, class, timer and message without sending anything (tests).
void ResetWindowSystem(int screen_width, int screen_height);

// ---- screen_map.cpp ----
void MarkMapDirty();
void EnsureMapCurrent();  // rebuilds the map; invalidates what changed owner
void PresentIfDirty();

// ---- message_queue.cpp ----
// The next message as GetMessage would hand it out, without waiting; false: none.
bool TakeMessage(Message* message, bool remove);
// Shows the screen and waits until input, a timer or the caret may need the program.
void WaitForWork();

// ---- painting.cpp ----
Window* FindWindowToPaint();            // the bottom-most visible window with an invalid area
intptr_t DeliverPaint(Window* window);  // kMsgPaint, then validated if it did not paint
void DetachCanvases(Window* window);    // its outstanding canvases draw nowhere from now on

// ---- input_routing.cpp ----
bool RouteInput(const InputEvent& event, Message* message);  // false: dropped
void ActivateWindow(Window* window);
void ActivateAnotherThan(Window* going);    // after the active window hides or goes
void ForgetFocusAndCapture(Window* going);  // for a window that hides, is disabled or goes

// ---- timers.cpp ----
bool TakeDueTimer(uint32_t now, bool remove, Message* message);
uint32_t NextTimerDeadline();  // UINT32_MAX: none
void KillWindowTimers(Window* window);

// ---- caret.cpp ----
void DrawCaret(Surface* screen);
uint32_t NextCaretDeadline(uint32_t now);  // UINT32_MAX: no caret shown
void ForgetCaretOf(Window* window);

// ---- peer_copies.cpp ----
void NoteTopLevelsChanged();  // refreshes what other copies are told
// On the UI thread: the raise requests and tasks other threads asked for; true when any ran.
bool HandleOtherThreadRequests();
bool HasOtherThreadRequest();

}  // namespace pf
