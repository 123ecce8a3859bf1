// Test windows that note every message they get, for the window system's tests.
#pragma once

#include <string>
#include <vector>

#include "platform/backend/headless/driver.h"
#include "platform/ui/input.h"
#include "platform/ui/window.h"

namespace ui_test {

// Windows made here write each message they receive to one shared log before handling it, and
// tests read that log back by kind or by window. Fresh comes before anything else: it starts the
// window system, empties the log and registers the classes that TopLevel and Child name. After
// that a test creates windows, injects input and queries the log, clearing it whenever earlier
// messages should not count.
struct Noted {
  pf::Window* window;
  uint32_t message;
  uintptr_t wparam;
  intptr_t lparam;
};

// Returned by reference so that tests can clear it; being a static of an inline function, it is
// the same log in every source file that includes this header.
inline std::vector<Noted>& Log() {
  static std::vector<Noted> log;
  return log;
}

// What the recording procedure answers kMsgCreate with (-1 refuses the window).
inline intptr_t& CreateAnswer() {
  static intptr_t answer = 0;
  return answer;
}

inline intptr_t RecordingProc(pf::Window* window, uint32_t message, uintptr_t wparam,
                              intptr_t lparam) {
  // Noted before it is handled, so messages sent during the default handling come later in the log
  // than the one that caused them.
  Log().push_back(Noted{window, message, wparam, lparam});
  if (message == pf::kMsgCreate) return CreateAnswer();
  return pf::DefaultWindowProc(window, message, wparam, lparam);
}

constexpr const char* kRecording = "RecordingWindow";
constexpr const char* kRecordingWithBackground = "RecordingBackground";
constexpr pf::Color kBackground = pf::Rgb(10, 200, 30);

// A fresh window system with the two recording classes.
inline void Fresh(int width = 240, int height = 320) {
  pf::headless::InitForUnitTests(width, height);
  Log().clear();
  // Without this, a test that had its windows refused would leave the refusal in force for the
  // next one.
  CreateAnswer() = 0;
  pf::WindowClass plain;
  plain.name = kRecording;
  plain.procedure = RecordingProc;
  pf::RegisterWindowClass(plain);
  pf::WindowClass with_background = plain;
  with_background.name = kRecordingWithBackground;
  with_background.has_background = true;
  with_background.background_color = kBackground;
  pf::RegisterWindowClass(with_background);
}

inline pf::Window* TopLevel(int x, int y, int w, int h, uint32_t style = pf::kStyleVisible,
                            pf::Window* owner = nullptr, const char* cls = kRecording) {
  return pf::CreateWindow(cls, u"top", style, x, y, w, h, owner);
}

inline pf::Window* Child(pf::Window* parent, int x, int y, int w, int h,
                         uint32_t style = pf::kStyleVisible, const char* cls = kRecording) {
  // The child style is added to whatever the caller passes, and x and y count from the parent.
  return pf::CreateWindow(cls, u"", style | pf::kStyleChild, x, y, w, h, parent);
}

// The messages of one kind, in order, as (window, wparam) pairs.
inline std::vector<Noted> OfKind(uint32_t message) {
  std::vector<Noted> found;
  for (const Noted& noted : Log()) {
    if (noted.message == message) found.push_back(noted);
  }
  return found;
}

// Compares the pointer without looking into the window, so it also counts for one already
// destroyed.
inline int CountOf(pf::Window* window, uint32_t message) {
  int count = 0;
  for (const Noted& noted : Log()) {
    if (noted.window == window && noted.message == message) ++count;
  }
  return count;
}

// Takes screen coordinates; the window gets them relative to itself.
inline void Stylus(pf::InputEvent::Kind kind, int x, int y) {
  pf::headless::InjectStylus(kind, x, y);
}

inline void KeyEvent(pf::InputEvent::Kind kind, int key, uint8_t modifiers = 0) {
  pf::InputEvent event;
  event.kind = kind;
  event.key = key;
  event.modifiers = modifiers;
  pf::headless::InjectInput(event);
}

}  // namespace ui_test
