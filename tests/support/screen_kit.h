// The screen test kit: find a control by what it is (its window class and its label, or
// its identifier), tap it, press and release it, read its state. Tests say "tap the Close
// button", never "tap (120, 280)".
//
// One kit serves both ways of running the window system:
// - unit-test mode (pf::headless::InitForUnitTests): the test's own thread owns the windows;
//   ScreenKit kit; with no driver injects input and runs until idle;
// - the real program under a driver (RunScenario): ScreenKit kit(&driver); every lookup
//   runs on the device thread at its idle point and input goes through the driver.
//
// Controls with a label (buttons, check boxes, ...) carry it as their window title, so a
// control is found by class and label alone; a control without a label is found by class
// (the n-th of its class, oldest first) or by the identifier given with SetWindowId.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/backend/headless/driver.h"
#include "platform/gfx/geometry.h"
#include "platform/ui/input.h"
#include "platform/ui/window.h"

namespace screen_kit {

// What to look for. An empty label matches any; id 0 matches any.
struct ControlQuery {
  const char* class_name = nullptr;
  std::u16string_view label;
  int id = 0;
  int nth = 0;  // among the matches, oldest first
  bool visible_only = true;
};

class ScreenKit {
 public:
  explicit ScreenKit(pf::headless::Driver* driver = nullptr) : driver_(driver) {}

  // ---- finding ----

  // The control, or null when there is none (or fewer than nth + 1).
  pf::Window* Find(const ControlQuery& query) {
    pf::Window* found = nullptr;
    OnProgramThread([&] { found = FindNow(query); });
    return found;
  }
  pf::Window* Find(const char* class_name, std::u16string_view label = {}) {
    return Find(ControlQuery{class_name, label});
  }
  // Every live control of a class (shown or not), oldest first.
  std::vector<pf::Window*> All(const char* class_name) {
    std::vector<pf::Window*> windows;
    OnProgramThread([&] { windows = pf::FindWindowsByClass(class_name); });
    return windows;
  }
  bool Exists(const char* class_name, std::u16string_view label = {}) {
    return Find(class_name, label) != nullptr;
  }

  // ---- reading ----

  pf::Rect ScreenRect(pf::Window* control) {
    pf::Rect rect{};
    OnProgramThread([&] {
      if (pf::IsWindow(control)) rect = pf::GetWindowRect(control);
    });
    return rect;
  }
  bool Enabled(pf::Window* control) {
    bool enabled = false;
    OnProgramThread([&] { enabled = pf::IsWindow(control) && pf::IsWindowEnabled(control); });
    return enabled;
  }
  bool Visible(pf::Window* control) {
    bool visible = false;
    OnProgramThread([&] { visible = pf::IsWindow(control) && pf::IsWindowVisible(control); });
    return visible;
  }
  bool Alive(pf::Window* control) {
    bool alive = false;
    OnProgramThread([&] { alive = pf::IsWindow(control); });
    return alive;
  }
  // The record bound to a control's window (its window data), read on the program thread.
  template <typename Record, typename Reader>
  void ReadRecord(pf::Window* control, Reader reader) {
    OnProgramThread([&] {
      if (!pf::IsWindow(control)) return;
      if (auto* record = static_cast<Record*>(pf::GetWindowData(control))) reader(*record);
    });
  }
  // Runs fn where the program's state may be read or called.
  void Read(const std::function<void()>& fn) { OnProgramThread(fn); }

  // ---- acting: points are the control's client coordinates; no point means its centre ----

  void Tap(pf::Window* control) { Tap(control, Centre(control)); }
  void Tap(pf::Window* control, pf::Point at) {
    pf::Point p = ToScreen(control, at);
    Stylus(pf::InputEvent::kStylusDown, p);
    Stylus(pf::InputEvent::kStylusUp, p);
  }
  // Finds and taps; fails the test when the control is not there.
  void Tap(const char* class_name, std::u16string_view label) {
    pf::Window* control = Find(class_name, label);
    ASSERT_NE(control, nullptr) << class_name << " not found";
    Tap(control);
  }
  void Press(pf::Window* control) { Press(control, Centre(control)); }
  void Press(pf::Window* control, pf::Point at) {
    Stylus(pf::InputEvent::kStylusDown, ToScreen(control, at));
  }
  // Moves the held stylus to a point of the control (or, with a point outside its client
  // rectangle, off it).
  void Drag(pf::Window* control, pf::Point to) {
    Stylus(pf::InputEvent::kStylusMove, ToScreen(control, to));
  }
  void Release(pf::Window* control) { Release(control, Centre(control)); }
  void Release(pf::Window* control, pf::Point at) {
    Stylus(pf::InputEvent::kStylusUp, ToScreen(control, at));
  }
  // The desktop's mouse wheel over the control (notches > 0 away from the user: up).
  void Wheel(pf::Window* control, int notches) { Wheel(control, Centre(control), notches); }
  void Wheel(pf::Window* control, pf::Point at, int notches) {
    pf::Point p = ToScreen(control, at);
    if (driver_ != nullptr) {
      driver_->Wheel(p.x, p.y, notches);
    } else {
      pf::InputEvent event;
      event.kind = pf::InputEvent::kWheel;
      event.x = p.x;
      event.y = p.y;
      event.notches = notches;
      pf::headless::InjectInput(event);
      pf::headless::RunUntilIdle();
    }
  }
  void Key(int virtual_key, uint8_t modifiers = 0) {
    if (driver_ != nullptr) {
      driver_->Key(virtual_key, modifiers);
    } else {
      pf::headless::InjectKey(virtual_key, modifiers);
      pf::headless::RunUntilIdle();
    }
  }
  void Wait(int milliseconds) {
    if (driver_ != nullptr) {
      driver_->Wait(milliseconds);
    } else {
      pf::headless::AdvanceTime(milliseconds);
    }
  }

  // The control's centre in its client coordinates.
  pf::Point Centre(pf::Window* control) {
    pf::Rect r = ScreenRect(control);
    return pf::Point{r.Width() / 2, r.Height() / 2};
  }

 private:
  void OnProgramThread(const std::function<void()>& fn) {
    if (driver_ != nullptr) {
      driver_->Call(fn);
    } else {
      fn();
    }
  }

  static bool Matches(pf::Window* window, const ControlQuery& query) {
    if (query.visible_only && !pf::IsWindowVisible(window)) return false;
    if (query.id != 0 && pf::GetWindowId(window) != query.id) return false;
    if (!query.label.empty()) {
      const char16_t* title = pf::GetWindowTitle(window);
      if (title == nullptr || std::u16string_view(title) != query.label) return false;
    }
    return true;
  }

  static pf::Window* FindNow(const ControlQuery& query) {
    int seen = 0;
    for (pf::Window* window : pf::FindWindowsByClass(query.class_name)) {
      if (!Matches(window, query)) continue;
      if (seen++ == query.nth) return window;
    }
    return nullptr;
  }

  pf::Point ToScreen(pf::Window* control, pf::Point at) {
    pf::Rect r = ScreenRect(control);
    return pf::Point{r.left + at.x, r.top + at.y};
  }

  void Stylus(pf::InputEvent::Kind kind, pf::Point p) {
    if (driver_ != nullptr) {
      if (kind == pf::InputEvent::kStylusDown) driver_->Down(p.x, p.y);
      if (kind == pf::InputEvent::kStylusMove) driver_->Move(p.x, p.y);
      if (kind == pf::InputEvent::kStylusUp) driver_->Up(p.x, p.y);
    } else {
      pf::headless::InjectStylus(kind, p.x, p.y);
      pf::headless::RunUntilIdle();
    }
  }

  pf::headless::Driver* driver_;
};

}  // namespace screen_kit
