// Stylus capture, keyboard focus, key state, the caret, timers, accelerators, the beep.
#pragma once

#include <cstdint>

#include "platform/ui/messages.h"

namespace pf {

// Virtual keys; a letter's or digit's key is its capital or digit ('A', '7').
constexpr int kKeyBack = 0x08;
constexpr int kKeyTab = 0x09;
constexpr int kKeyReturn = 0x0D;
constexpr int kKeyShift = 0x10;
constexpr int kKeyControl = 0x11;
constexpr int kKeyEscape = 0x1B;
constexpr int kKeySpace = 0x20;
constexpr int kKeyPageUp = 0x21;  // these four: the desktop keyboard's; the handheld has none
constexpr int kKeyPageDown = 0x22;
constexpr int kKeyEnd = 0x23;
constexpr int kKeyHome = 0x24;
constexpr int kKeyLeft = 0x25;
constexpr int kKeyUp = 0x26;
constexpr int kKeyRight = 0x27;
constexpr int kKeyDown = 0x28;
constexpr int kKeyInsert = 0x2D;  // the desktop keyboard's; the handheld has none
constexpr int kKeyDelete = 0x2E;

// Stylus capture: while set, every stylus message goes to that window.
Window* SetCapture(Window* window);  // returns the previous one
void ReleaseCapture();
Window* GetCapture();

// Keyboard focus: key and character messages go to the focus window (or, with none, to the
// active top-level window). A window that is disabled cannot keep it.
Window* SetFocus(Window* window);  // returns the previous one; null takes it away
Window* GetFocus();
bool IsKeyDown(int virtual_key);
// The stylus press under way (or the last one) came from a finger on a touchscreen: a
// small target may take a press that lands near it.
bool StylusPressByFinger();

// The caret: one per program, drawn inverted over its window, blinking every 500 ms.
bool CreateCaret(Window* window, int width, int height);
void DestroyCaret();
void SetCaretPosition(int x, int y);
void ShowCaret();
void HideCaret();

// Window timers: kMsgTimer with the id every `milliseconds` until killed. Setting an id
// that runs already restarts it.
bool SetTimer(Window* window, uintptr_t id, int milliseconds);
bool KillTimer(Window* window, uintptr_t id);

// Accelerators: a key with modifiers gives a command.
enum KeyModifier : uint8_t { kModNone = 0, kModControl = 1, kModShift = 2 };
struct Accelerator {
  int virtual_key = 0;
  uint8_t modifiers = kModNone;
  int command = 0;
};
struct AcceleratorTable {
  const Accelerator* entries = nullptr;
  int count = 0;
};
// A key-down that matches sends kMsgCommand (the command, notification 1) to the window.
bool TranslateAccelerator(Window* window, const AcceleratorTable* table, const Message* message);

// The system warning sound.
void MessageBeep();

}  // namespace pf
