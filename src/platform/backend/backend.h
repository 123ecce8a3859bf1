// What a screen backend provides to the window system. One backend is active per process:
// "sdl" shows the screen in a desktop window, "headless" keeps it in memory for tests and
// scripted runs.
#pragma once

#include <cstdint>

#include "platform/gfx/surface.h"

namespace pf {

struct InputEvent {
  enum Kind { kStylusDown, kStylusMove, kStylusUp, kKeyDown, kKeyUp, kChar, kClose };
  Kind kind = kStylusDown;
  int x = 0, y = 0;       // screen pixels (stylus)
  int key = 0;            // virtual key (keys) or UTF-16 unit (kChar)
  uint8_t modifiers = 0;  // KeyModifier bits held with a key
};

class Backend {
 public:
  virtual ~Backend() = default;
  // Shows the composed screen image (240 x 320, or the simulated size).
  virtual void Present(const Surface& screen) = 0;
  // Milliseconds, monotonic: real or virtual.
  virtual uint32_t Now() = 0;
  // Called when the program has nothing to do until `deadline` (Now() units; UINT32_MAX:
  // no timer pending). Delivers input through DeliverInput and returns when there may be
  // something to do: input arrived, the deadline passed, or a wake-up was asked for.
  virtual void WaitForInput(uint32_t deadline) = 0;
  // A sleep of the program's (real, or a step of virtual time and an idle point).
  virtual void Sleep(int milliseconds) = 0;
  // Raises the desktop window (another copy asked us to come to the front).
  virtual void Raise() {}
  // Delivers input that has arrived already, without waiting (PeekMessage polls so that
  // the program's own waiting loops see input).
  virtual void PollInput() {}
  // Makes a WaitForInput in progress return soon. Any thread.
  virtual void Wake() {}
};

void SetBackend(Backend* backend);  // not owned
Backend* GetBackend();
// For backends: hands an input event to the window system (any thread: no; UI thread only).
void DeliverInput(const InputEvent& event);
// True when the window system has work queued (messages, invalid windows, due timers).
bool HasPendingWork();

}  // namespace pf
