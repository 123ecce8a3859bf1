// The message queue. What GetMessage hands out, in this order: posted messages, the quit
// message, the main window's close once an end request has unwound every modal wait,
// input (routed when it is taken, so that capture set by an earlier message counts), paint
// for an invalid visible window, a due timer. Only when none of them is there does the
// program wait, and only then is the screen presented.
#include "platform/runtime.h"
#include "platform/ui/window_system.h"

namespace pf {

namespace {

// Outside every modal wait an end request becomes the main window's close (the program
// ends as after its close box), or the quit message when there is no main window.
bool TakeEndRequest(Message* message, bool remove) {
  auto& ws = TheWindowSystem();
  if (!ws.end_requested || ws.modal_depth > 0) return false;
  if (remove) ws.end_requested = false;
  Window* main_window = ProgramMainWindow();
  if (main_window != nullptr) {
    *message = Message{main_window, kMsgClose, 0, 0, GetTickCount()};
  } else {
    *message = Message{nullptr, kMsgQuit, 0, 0, GetTickCount()};
  }
  return true;
}

}  // namespace

bool TakeMessage(Message* message, bool remove) {
  auto& ws = TheWindowSystem();
  HandleOtherThreadRequests();
  if (ws.has_peeked) {
    *message = ws.peeked;
    if (remove) ws.has_peeked = false;
    return true;
  }
  if (!ws.posted.empty()) {
    *message = ws.posted.front();
    if (remove) ws.posted.pop_front();
    return true;
  }
  if (ws.quit_pending) {
    *message = Message{nullptr, kMsgQuit, uintptr_t(ws.quit_code), 0, GetTickCount()};
    if (remove) ws.quit_pending = false;
    return true;
  }
  if (TakeEndRequest(message, remove)) return true;
  while (!ws.input.empty()) {
    InputEvent event = ws.input.front();
    ws.input.pop_front();
    Message routed;
    if (!RouteInput(event, &routed)) continue;
    *message = routed;
    if (!remove) {
      ws.peeked = routed;
      ws.has_peeked = true;
    }
    return true;
  }
  EnsureMapCurrent();
  if (Window* window = FindWindowToPaint()) {
    // Never taken off: it comes again until the window is valid.
    *message = Message{window, kMsgPaint, 0, 0, GetTickCount()};
    return true;
  }
  return TakeDueTimer(GetTickCount(), remove, message);
}

void WaitForWork() {
  PresentIfDirty();
  uint32_t now = GetTickCount();
  uint32_t deadline = NextTimerDeadline();
  uint32_t blink = NextCaretDeadline(now);
  if (blink != UINT32_MAX && (deadline == UINT32_MAX || int32_t(blink - deadline) < 0)) {
    deadline = blink;
  }
  ActiveBackend().WaitForInput(deadline);
}

void DeliverInput(const InputEvent& event) {
  TheWindowSystem().input.push_back(event);
}

bool HasPendingWork() {
  auto& ws = TheWindowSystem();
  if (ws.has_peeked || !ws.posted.empty() || ws.quit_pending || !ws.input.empty() ||
      (ws.end_requested && ws.modal_depth == 0) || HasOtherThreadRequest()) {
    return true;
  }
  EnsureMapCurrent();
  if (FindWindowToPaint() != nullptr) return true;
  Message ignored;
  return TakeDueTimer(GetTickCount(), false, &ignored);
}

int GetMessage(Message* message) {
  Message local;
  if (message == nullptr) message = &local;
  auto& ws = TheWindowSystem();
  for (;;) {
    if (TakeMessage(message, true)) return message->message == kMsgQuit ? 0 : 1;
    if (ws.loop_idle_hook != nullptr && ws.modal_depth == 0) {
      ws.loop_idle_hook();
      if (TakeMessage(message, true)) return message->message == kMsgQuit ? 0 : 1;
    }
    WaitForWork();
  }
}

bool PeekMessage(Message* message, bool remove) {
  Message local;
  if (message == nullptr) message = &local;
  ActiveBackend().PollInput();
  return TakeMessage(message, remove);
}

void TranslateMessage(const Message* /*message*/) {}

intptr_t DispatchMessage(const Message* message) {
  if (message == nullptr || !IsLive(message->window)) return 0;
  if (message->message == kMsgPaint) return DeliverPaint(message->window);
  return SendMessage(message->window, message->message, message->wparam, message->lparam);
}

bool PostMessage(Window* window, uint32_t message, uintptr_t wparam, intptr_t lparam) {
  if (window != nullptr && !IsLive(window)) return false;
  TheWindowSystem().posted.push_back(Message{window, message, wparam, lparam, GetTickCount()});
  return true;
}

intptr_t SendMessage(Window* window, uint32_t message, uintptr_t wparam, intptr_t lparam) {
  if (!IsLive(window)) return 0;
  return window->window_class->procedure(window, message, wparam, lparam);
}

void SetLoopIdleHook(void (*hook)()) {
  TheWindowSystem().loop_idle_hook = hook;
}

void PostQuitMessage(int exit_code) {
  auto& ws = TheWindowSystem();
  ws.quit_pending = true;
  ws.quit_code = exit_code;
}

intptr_t DefaultWindowProc(Window* window, uint32_t message, uintptr_t wparam, intptr_t lparam) {
  switch (message) {
    case kMsgWheel:  // a wheel over a part of a list scrolls the list
      return GetParent(window) != nullptr ? SendMessage(GetParent(window), message, wparam, lparam)
                                          : 0;
    case kMsgClose:
      DestroyWindow(window);
      return 0;
    case kMsgPaint: {
      Rect invalid;
      EndPaint(window, BeginPaint(window, &invalid));
      return 0;
    }
    default:
      return 0;
  }
}

}  // namespace pf
