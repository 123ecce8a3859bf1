// Driving the real program headless. The program runs on a device thread of its own; the
// driver (a test, or the script runner) hands it one step at a time and waits until the
// program is idle again: waiting for input in its message loop, in a modal wait or in a
// sleep with nothing else to do. The clock is virtual and only moves when a step says so
// (Wait) or when the program sleeps.
// RunScenario (platform/launcher/scenario.h) starts a program under a driver.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/audio/audio_output.h"
#include "platform/backend/backend.h"
#include "platform/backend/headless/steps.h"
#include "platform/gfx/surface.h"
#include "platform/ui/window.h"

namespace pf::headless {

class Driver {
 public:
  // Stylus in screen pixels. Tap = Down + Up at the same point.
  void Tap(int x, int y);
  void Down(int x, int y);
  void Move(int x, int y);
  void Up(int x, int y);
  // The desktop's mouse wheel over a screen pixel: notches > 0 away from the user (up).
  void Wheel(int x, int y, int notches);
  void Key(int virtual_key, uint8_t modifiers = 0);  // down and up
  void KeyDown(int virtual_key, uint8_t modifiers = 0);
  void KeyUp(int virtual_key, uint8_t modifiers = 0);
  void Char(char16_t unit);
  void Type(const std::string& utf8);  // one kChar per UTF-16 unit
  void Close();                        // the desktop window's close box
  void Wait(int milliseconds);         // lets virtual time pass, timers fire
  // Runs fn on the device thread at its idle point (to read or call program state), then
  // lets the program go on until it is idle again.
  void Call(const std::function<void()>& fn);
  void Run(Step step);  // any step (steps.h)

  Color Pixel(int x, int y);  // of the composed screen
  bool Screenshot(const std::string& host_png_path);
  std::vector<Window*> Windows(const char* class_name);  // live windows of a class
  std::vector<PlayedSound> Sounds();
  uint32_t Now();
  bool ProgramEnded();  // the program's entry returned or it ended the process
  int ExitCode();       // valid when ProgramEnded()
};

// For unit tests of controls that run on the test's own thread: a headless backend with a
// virtual clock and no device thread. Input goes straight into the queue; RunUntilIdle
// dispatches until nothing is left to do (no modal waits on this path: use RunScenario).
void InitForUnitTests(int screen_width = 240, int screen_height = 320);
void InjectInput(const InputEvent& event);
void InjectTap(int x, int y);                            // down and up
void InjectStylus(InputEvent::Kind kind, int x, int y);  // one stylus event
void InjectKey(int virtual_key, uint8_t modifiers = 0);  // down and up
void RunUntilIdle();
void AdvanceTime(int milliseconds);  // fires due timers, then RunUntilIdle

}  // namespace pf::headless
