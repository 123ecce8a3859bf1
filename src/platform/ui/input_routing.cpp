// Input routing, activation, keyboard focus, stylus capture and key state.
//
// | input            | goes to                                             |
// |------------------|-----------------------------------------------------|
// | stylus down      | capture, else the window under the point; a down on |
// |                  | another top-level window activates it first         |
// | stylus move      | the same, only while the stylus is down (no hover)  |
// | stylus up        | the same                                            |
// | key, character   | the focus window, else the active top-level window  |
// | wheel            | the window under the pointer, whatever the capture; |
// |                  | it activates nothing                                |
// | close            | the program's main window; under a modal wait (or   |
// |                  | without one) the platform ends the program itself   |
// Input for a window that is disabled, or has a disabled ancestor, is dropped.
#include "platform/runtime.h"
#include "platform/ui/window_system.h"

namespace pf {

namespace {

uint32_t StylusMessage(InputEvent::Kind kind) {
  switch (kind) {
    case InputEvent::kStylusDown:
      return kMsgStylusDown;
    case InputEvent::kStylusMove:
      return kMsgStylusMove;
    default:
      return kMsgStylusUp;
  }
}

bool RouteStylus(const InputEvent& event, Message* message) {
  auto& ws = TheWindowSystem();
  if (event.kind == InputEvent::kStylusMove && !ws.stylus_down) return false;
  ws.stylus_down = event.kind != InputEvent::kStylusUp;
  if (event.kind == InputEvent::kStylusDown) ws.stylus_finger = event.finger;
  Window* target = IsLive(ws.capture) ? ws.capture : WindowFromPoint(event.x, event.y);
  if (target == nullptr || !IsInputEnabled(target)) return false;
  if (event.kind == InputEvent::kStylusDown) {
    Window* top = GetTopLevel(target);
    if (top != ws.active && IsActivatable(top)) {
      uint64_t serial = target->serial;
      BringWindowToTop(top);  // raises and activates it
      if (!IsLiveSerial(target, serial) || !IsInputEnabled(target)) return false;
    }
  }
  Point p = ScreenToClient(target, Point{event.x, event.y});
  *message =
      Message{target, StylusMessage(event.kind), 0, MakePointParam(p.x, p.y), GetTickCount()};
  return true;
}

Window* KeyTarget() {
  auto& ws = TheWindowSystem();
  if (IsLive(ws.focus)) return ws.focus;
  if (IsLive(ws.active)) return ws.active;
  return nullptr;
}

bool RouteKey(const InputEvent& event, Message* message) {
  auto& ws = TheWindowSystem();
  bool down = event.kind == InputEvent::kKeyDown;
  if (event.key >= 0 && event.key < int(ws.keys.size())) ws.keys[size_t(event.key)] = down;
  ws.modifiers = event.modifiers;
  Window* target = KeyTarget();
  if (target == nullptr || !IsInputEnabled(target)) return false;
  *message = Message{target, down ? uint32_t(kMsgKeyDown) : uint32_t(kMsgKeyUp),
                     uintptr_t(event.key), intptr_t(event.modifiers), GetTickCount()};
  return true;
}

// The desktop window's close box, SIGINT, SIGTERM or SIGHUP. While the program's own loop
// can take it, it is the main window's close, as on the handheld's shell. During a modal
// wait (or before there is a main window to close) it is an end request instead: the
// waits are answered as their close boxes answer them and the program's loop closes the
// main window once they have all returned (modal.h).
bool RouteClose(Message* message) {
  auto& ws = TheWindowSystem();
  Window* main_window = ProgramMainWindow();
  if (ws.modal_depth > 0 || main_window == nullptr || !IsInputEnabled(main_window)) {
    ws.end_requested = true;
    return false;
  }
  *message = Message{main_window, kMsgClose, 0, 0, GetTickCount()};
  return true;
}

}  // namespace

bool RouteInput(const InputEvent& event, Message* message) {
  switch (event.kind) {
    case InputEvent::kStylusDown:
    case InputEvent::kStylusMove:
    case InputEvent::kStylusUp:
      return RouteStylus(event, message);
    case InputEvent::kKeyDown:
    case InputEvent::kKeyUp:
      return RouteKey(event, message);
    case InputEvent::kChar: {
      Window* target = KeyTarget();
      if (target == nullptr || !IsInputEnabled(target)) return false;
      *message = Message{target, kMsgChar, uintptr_t(uint16_t(event.key)), 0, GetTickCount()};
      return true;
    }
    case InputEvent::kWheel: {
      Window* target = event.notches != 0 ? WindowFromPoint(event.x, event.y) : nullptr;
      if (target == nullptr || !IsInputEnabled(target)) return false;
      *message = Message{target, kMsgWheel, uintptr_t(intptr_t(event.notches)),
                         MakePointParam(event.x, event.y), GetTickCount()};
      return true;
    }
    case InputEvent::kClose:
      return RouteClose(message);
  }
  return false;
}

// ---- activation ----

void ActivateWindow(Window* window) {
  auto& ws = TheWindowSystem();
  if (window != nullptr && !IsLive(window)) return;
  Window* old = IsLive(ws.active) ? ws.active : nullptr;
  if (window == old) return;
  ws.active = window;
  if (old != nullptr) SendMessage(old, kMsgActivate, kInactive, reinterpret_cast<intptr_t>(window));
  // The focus does not stay in a window that is no longer active.
  if (IsLive(ws.focus) && GetTopLevel(ws.focus) != ws.active) SetFocus(nullptr);
  if (IsLive(window) && ws.active == window) {
    SendMessage(window, kMsgActivate, kActive, reinterpret_cast<intptr_t>(old));
  }
  if (ws.activation_observer != nullptr) ws.activation_observer(GetActiveWindow());
}

void ActivateAnotherThan(Window* going) {
  auto candidate = [going](Window* w) {
    if (w == going || !IsActivatable(w)) return false;
    for (Window* o = w->owner; o != nullptr; o = o->owner) {
      if (o == going) return false;
    }
    return true;
  };
  Window* next = nullptr;
  for (Window* o = going->owner; o != nullptr && next == nullptr; o = o->owner) {
    if (candidate(o)) next = o;
  }
  if (next == nullptr) {
    std::vector<Window*> order = ComputeZOrder();
    for (auto it = order.rbegin(); it != order.rend() && next == nullptr; ++it) {
      if (candidate(*it)) next = *it;
    }
  }
  ActivateWindow(next);
}

// ---- focus and capture ----

Window* SetFocus(Window* window) {
  auto& ws = TheWindowSystem();
  if (window != nullptr && !IsLive(window)) return nullptr;
  Window* previous = IsLive(ws.focus) ? ws.focus : nullptr;
  if (window == previous) return previous;
  if (window != nullptr) {
    Window* top = GetTopLevel(window);
    if (top != ws.active && IsActivatable(top)) ActivateWindow(top);
    if (!IsLive(window)) return previous;
  }
  Window* losing = IsLive(ws.focus) ? ws.focus : nullptr;
  ws.focus = window;
  if (losing != nullptr && losing != window) {
    SendMessage(losing, kMsgFocusLost, reinterpret_cast<uintptr_t>(window), 0);
  }
  if (window != nullptr && ws.focus == window) {
    SendMessage(window, kMsgFocusGained, reinterpret_cast<uintptr_t>(losing), 0);
  }
  return previous;
}

Window* GetFocus() {
  return IsLive(TheWindowSystem().focus) ? TheWindowSystem().focus : nullptr;
}

Window* SetCapture(Window* window) {
  auto& ws = TheWindowSystem();
  Window* previous = IsLive(ws.capture) ? ws.capture : nullptr;
  ws.capture = IsLive(window) ? window : nullptr;
  return previous;
}

void ReleaseCapture() {
  TheWindowSystem().capture = nullptr;
}

Window* GetCapture() {
  return IsLive(TheWindowSystem().capture) ? TheWindowSystem().capture : nullptr;
}

void ForgetFocusAndCapture(Window* going) {
  auto& ws = TheWindowSystem();
  if (IsLive(ws.capture) && IsWithin(ws.capture, going)) ws.capture = nullptr;
  if (IsLive(ws.focus) && IsWithin(ws.focus, going)) {
    Window* losing = ws.focus;
    ws.focus = nullptr;
    SendMessage(losing, kMsgFocusLost, 0, 0);
  }
}

bool StylusPressByFinger() {
  return TheWindowSystem().stylus_finger;
}

bool IsKeyDown(int virtual_key) {
  auto& ws = TheWindowSystem();
  if (virtual_key == kKeyControl && (ws.modifiers & kModControl)) return true;
  if (virtual_key == kKeyShift && (ws.modifiers & kModShift)) return true;
  if (virtual_key < 0 || virtual_key >= int(ws.keys.size())) return false;
  return ws.keys[size_t(virtual_key)];
}

}  // namespace pf
