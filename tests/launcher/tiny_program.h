// A tiny program of the launcher tests' own, run under the headless driver: a main window
// with a child that notes the stylus and its timers, a main window that notes its keys, a
// modal wait shaped like the program's message box, and ways to end (close, quit code,
// ExitProcess).
#pragma once

#include <string>
#include <vector>

#include "platform/runtime.h"
#include "platform/ui/input.h"
#include "platform/ui/window.h"

namespace tiny {

constexpr uint32_t kStartModal = pf::kMsgUser + 1;  // to the main window
constexpr uint32_t kStartTimer = pf::kMsgUser + 2;  // wparam: period
constexpr uint32_t kExit = pf::kMsgUser + 3;        // wparam: ExitProcess code
constexpr int kMainExitCode = 5;                    // when the main window goes
constexpr pf::Color kMainColor = pf::Rgb(250, 240, 200);
constexpr pf::Color kModalColor = pf::Rgb(20, 40, 160);

struct Event {
  uint32_t message;
  int x, y;
  uint32_t time;
};

inline std::vector<Event>& ChildEvents() {
  static std::vector<Event> events;
  return events;
}
inline std::vector<Event>& MainEvents() {
  static std::vector<Event> events;
  return events;
}
// Key down, key up and character messages of the main window.
struct KeyEvent {
  uint32_t message;
  uintptr_t key;      // the virtual key, or the character
  bool control_held;  // IsKeyDown(kKeyControl) as it came
};
inline std::vector<KeyEvent>& KeyEvents() {
  static std::vector<KeyEvent> events;
  return events;
}
inline int& ModalAnswer() {
  static int answer = -1;
  return answer;
}
inline pf::Window*& MainWindow() {
  static pf::Window* window = nullptr;
  return window;
}

// Like the message box: the owner is disabled, then Sleep(10) + dispatch until answered.
inline void RunModal(pf::Window* owner) {
  ModalAnswer() = -1;
  pf::EnableWindow(owner, false);
  pf::Window* box =
      pf::CreateWindow("TinyModal", u"Question", pf::kStylePopup, 40, 100, 160, 80, owner);
  pf::Window* button =
      pf::CreateWindow("TinyButton", u"", pf::kStyleChild | pf::kStyleVisible, 60, 40, 40, 20, box);
  (void)button;
  pf::ShowWindow(box, true);
  pf::UpdateWindow(box);
  while (ModalAnswer() == -1) {
    pf::Sleep(10);
    pf::Message message;
    while (pf::PeekMessage(&message, true)) {
      pf::TranslateMessage(&message);
      pf::DispatchMessage(&message);
    }
  }
  pf::EnableWindow(owner, true);
  pf::ShowWindow(box, false);
  pf::DestroyWindow(box);
}

inline intptr_t MainProc(pf::Window* window, uint32_t message, uintptr_t wparam, intptr_t lparam) {
  switch (message) {
    case kStartModal:
      RunModal(window);
      return 0;
    case kStartTimer:
      pf::SetTimer(window, 9, int(wparam));
      return 0;
    case kExit:
      pf::ExitProcess(int(wparam));
    case pf::kMsgKeyUp:
    case pf::kMsgChar:
      KeyEvents().push_back(KeyEvent{message, wparam, pf::IsKeyDown(pf::kKeyControl)});
      return 0;
    case pf::kMsgKeyDown:
      KeyEvents().push_back(KeyEvent{message, wparam, pf::IsKeyDown(pf::kKeyControl)});
      // Like the push button's Enter: a repaint is pending while it sleeps.
      if (wparam != uintptr_t(pf::kKeyReturn)) return 0;
      pf::InvalidateRect(window, nullptr, false);
      pf::Sleep(150);
      MainEvents().push_back(Event{message, 0, 0, pf::GetTickCount()});
      return 0;
    case pf::kMsgTimer:
    case pf::kMsgStylusDown:
      MainEvents().push_back(
          Event{message, pf::PointParamX(lparam), pf::PointParamY(lparam), pf::GetTickCount()});
      return 0;
    case pf::kMsgDestroy:
      pf::PostQuitMessage(kMainExitCode);
      return 0;
    default:
      return pf::DefaultWindowProc(window, message, wparam, lparam);
  }
}

inline intptr_t ChildProc(pf::Window* window, uint32_t message, uintptr_t wparam, intptr_t lparam) {
  switch (message) {
    case pf::kMsgStylusDown:
    case pf::kMsgStylusMove:
    case pf::kMsgStylusUp:
    case pf::kMsgTimer:
      ChildEvents().push_back(
          Event{message, pf::PointParamX(lparam), pf::PointParamY(lparam), pf::GetTickCount()});
      return 0;
    default:
      return pf::DefaultWindowProc(window, message, wparam, lparam);
  }
}

inline intptr_t ButtonProc(pf::Window* window, uint32_t message, uintptr_t wparam,
                           intptr_t lparam) {
  if (message == pf::kMsgStylusUp) ModalAnswer() = 2;
  return pf::DefaultWindowProc(window, message, wparam, lparam);
}

inline void RegisterClasses() {
  struct {
    const char* name;
    pf::WindowProc procedure;
    pf::Color background;
  } classes[] = {{"TinyMain", MainProc, kMainColor},
                 {"TinyChild", ChildProc, pf::kWhite},
                 {"TinyModal", pf::DefaultWindowProc, kModalColor},
                 {"TinyButton", ButtonProc, pf::Rgb(200, 0, 0)}};
  for (const auto& c : classes) {
    pf::WindowClass window_class;
    window_class.name = c.name;
    window_class.procedure = c.procedure;
    window_class.has_background = true;
    window_class.background_color = c.background;
    pf::RegisterWindowClass(window_class);
  }
}

// The program: main window at the default place, a child at its (0, 0)-(100, 100).
inline int Main() {
  RegisterClasses();
  pf::Window* main_window =
      pf::CreateWindow("TinyMain", u"Tiny", pf::kStyleVisible, pf::kUseDefault, 0, 0, 0, nullptr);
  if (main_window == nullptr) return 1;
  MainWindow() = main_window;
  pf::CreateWindow("TinyChild", u"", pf::kStyleChild | pf::kStyleVisible, 0, 0, 100, 100,
                   main_window);
  pf::Message message;
  while (pf::GetMessage(&message)) {
    pf::TranslateMessage(&message);
    pf::DispatchMessage(&message);
  }
  return int(message.wparam);
}

}  // namespace tiny
