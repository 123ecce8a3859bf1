// What a backend provides to the platform: the screen, input, the clock and the sound
// device. One backend is active per process: "sdl" shows the screen in a desktop window and
// plays through the machine's sound device, "headless" keeps the screen in memory for tests
// and scripted runs and has no sound device.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/gfx/surface.h"

namespace pf {

struct InputEvent {
  enum Kind { kStylusDown, kStylusMove, kStylusUp, kKeyDown, kKeyUp, kChar, kClose, kWheel };
  Kind kind = kStylusDown;
  int x = 0, y = 0;       // screen pixels (stylus; the pointer for the wheel)
  int key = 0;            // virtual key (keys) or UTF-16 unit (kChar)
  uint8_t modifiers = 0;  // KeyModifier bits held with a key
  int notches = 0;        // kWheel: turned away from the user (up) > 0, towards < 0
  bool finger = false;    // stylus: a finger on a touchscreen (less precise than a stylus)
};

// Fills `frames` mono 16-bit samples; the sound device calls it on a thread of its own.
using AudioPull = void (*)(int16_t* samples, int frames);
// Says whether a device asked for with OpenAudio plays (true) or cannot be had (false).
using AudioReady = void (*)(bool playing);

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
  // True when Now() is a virtual clock (headless and scripted runs): the title bar's clock
  // then shows a fixed time of day, so that their screenshots repeat.
  virtual bool HasVirtualClock() const { return false; }
  // Raises the desktop window (another copy asked us to come to the front).
  virtual void Raise() {}
  // Delivers input that has arrived already, without waiting (PeekMessage polls so that
  // the program's own waiting loops see input).
  virtual void PollInput() {}
  // Makes a WaitForInput in progress return soon. Any thread.
  virtual void Wake() {}
  // The desktop window's title and icon (RGB, any size; null: none). Before or after the
  // window appears.
  virtual void SetWindowLook(const std::u16string& /*title*/, const Surface* /*icon*/) {}
  // Starts the sound device at `rate` Hz, mono 16-bit, without waiting for it: the call
  // returns at once and `ready` follows once, from any thread, when the device plays
  // (then `pull` is called on the device's thread) or when there is none. The default has
  // no device.
  virtual void OpenAudio(int /*rate*/, AudioPull /*pull*/, AudioReady ready) { ready(false); }
  // Stops the device and an opening under way: no `pull` nor `ready` runs once it returns.
  virtual void CloseAudio() {}
  // A sound starts (UI thread): a device that rests through silence plays again. Nothing was
  // mixed meanwhile, so the sound starts with its first sample when the device pulls.
  virtual void SoundStarting() {}
  // The page only: opens a page of its site (a path relative to it) in a new tab. 0, or -1
  // when refused or when there is no site.
  virtual int OpenSitePage(const std::string& /*relative_url*/) { return -1; }
};

void SetBackend(Backend* backend);  // not owned
Backend* GetBackend();
// For backends: hands an input event to the window system (any thread: no; UI thread only).
void DeliverInput(const InputEvent& event);
// True when the window system has work queued (messages, invalid windows, due timers).
bool HasPendingWork();

// Files the learner gives the program: dropped on the desktop window, chosen or dropped in
// the page (which first writes their bytes into a folder of the device). The backend hands
// their host paths over, in the order given, once they are all there, to the handler the
// launcher set (none: ignored): the launcher's intake stages, checks and places them the
// same way for every platform. UI thread.
//
// What the program does with them: opens them as if the learner had chosen them (what the
// learner gives), or only lists them, leaving the open Word File as it is (files that
// follow by themselves in the background: the page's demo Word Files after a first
// visit's first frame).
enum class BringIn { kOpen, kList };
using BringInFilesHandler = void (*)(const std::vector<std::string>& host_paths, BringIn how);
void SetBringInFilesHandler(BringInFilesHandler handler);
void BringInFiles(const std::vector<std::string>& host_paths, BringIn how = BringIn::kOpen);

}  // namespace pf
