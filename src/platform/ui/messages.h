// Window messages and the message queue. Parameters follow the handheld's conventions:
// stylus points are packed in lparam (x in the low 16 bits, y in the high 16, signed);
// a command carries its number in the low 16 bits of wparam and a notification code in
// the high 16, with the sending control in lparam.
#pragma once

#include <cstdint>

#include "platform/gfx/canvas.h"

namespace pf {

struct Window;

using WindowProc = intptr_t (*)(Window* window, uint32_t message, uintptr_t wparam,
                                intptr_t lparam);

enum MessageId : uint32_t {
  kMsgNull = 0,
  kMsgCreate,      // lparam: const CreateInfo*; return -1 to refuse the window
  kMsgDestroy,     // the window is going; its children have not been destroyed yet
  kMsgClose,       // asked to close (the desktop window's close box); default destroys
  kMsgPaint,       // some of the window is invalid; BeginPaint / EndPaint
  kMsgStylusDown,  // lparam: point in client coordinates
  kMsgStylusMove,  // only while the stylus is down (no hover)
  kMsgStylusUp,
  kMsgRightDown,  // the handheld's tap-and-hold; lparam: point
  kMsgRightUp,
  kMsgKeyDown,  // wparam: virtual key; lparam: the KeyModifier bits held (also kMsgKeyUp)
  kMsgKeyUp,
  kMsgChar,      // wparam: UTF-16 unit
  kMsgTimer,     // wparam: timer id
  kMsgCommand,   // wparam: command (low 16) | notification (high 16); lparam: control
  kMsgActivate,  // wparam: kInactive / kActive; lparam: the other window
  kMsgSettingChange,
  kMsgFocusGained,   // wparam: the window that lost the focus (may be null)
  kMsgFocusLost,     // wparam: the window that gains it (may be null)
  kMsgListColour,    // to a list box's parent; lparam: ListColours*; return 1 when set
  kMsgNotify,        // from a control to its parent; lparam: const NotifyHeader* or larger
  kMsgShowWindow,    // wparam: 1 shown, 0 hidden
  kMsgSize,          // client size changed; lparam: width (low 16) | height (high 16)
  kMsgWheel,         // the desktop's mouse wheel over the window; wparam: notches as an
                     // int (> 0 away from the user); lparam: the pointer in screen pixels.
                     // DefaultWindowProc hands it to the parent
  kMsgQuit,          // never dispatched: GetMessage returns 0
  kMsgUser = 0x400,  // first message number free for the program
};

constexpr uintptr_t kInactive = 0;
constexpr uintptr_t kActive = 1;

struct CreateInfo {
  void* create_param = nullptr;  // as given to CreateWindow
  uint32_t style = 0;
  int x = 0, y = 0, width = 0, height = 0;
  Window* parent = nullptr;
};

struct ListColours {
  Window* list = nullptr;
  Color text = kBlack;
  Color background = kWhite;
};

struct NotifyHeader {
  Window* from = nullptr;
  int id = 0;
  int code = 0;
};

struct Message {
  Window* window = nullptr;
  uint32_t message = kMsgNull;
  uintptr_t wparam = 0;
  intptr_t lparam = 0;
  uint32_t time = 0;
};

inline intptr_t MakePointParam(int x, int y) {
  return intptr_t(uint32_t(uint16_t(int16_t(x))) | (uint32_t(uint16_t(int16_t(y))) << 16));
}
inline int PointParamX(intptr_t lparam) {
  return int16_t(uint16_t(uint32_t(lparam) & 0xFFFF));
}
inline int PointParamY(intptr_t lparam) {
  return int16_t(uint16_t(uint32_t(lparam) >> 16));
}
inline uintptr_t MakeCommandParam(int command, int notification = 0) {
  return uintptr_t(uint32_t(command & 0xFFFF) | (uint32_t(notification & 0xFFFF) << 16));
}
inline int CommandOf(uintptr_t wparam) {
  return int(wparam & 0xFFFF);
}
inline int NotificationOf(uintptr_t wparam) {
  return int((wparam >> 16) & 0xFFFF);
}

// Waits for the next message; 0 when it is the quit message (its code in wparam).
// Order: posted messages, input, paint for invalid windows, due timers.
int GetMessage(Message* message);
// Like GetMessage without waiting; false when there is nothing to do.
bool PeekMessage(Message* message, bool remove = true);
// Kept for the program's loop shape: characters already arrive as kMsgChar.
void TranslateMessage(const Message* message);
intptr_t DispatchMessage(const Message* message);
bool PostMessage(Window* window, uint32_t message, uintptr_t wparam = 0, intptr_t lparam = 0);
intptr_t SendMessage(Window* window, uint32_t message, uintptr_t wparam = 0, intptr_t lparam = 0);
void PostQuitMessage(int exit_code);
// Called by GetMessage each time the program's own loop (no modal wait under way) finds
// nothing to do, before it waits. One hook; null removes it.
void SetLoopIdleHook(void (*hook)());

// What a window procedure returns for messages it does not handle itself.
intptr_t DefaultWindowProc(Window* window, uint32_t message, uintptr_t wparam, intptr_t lparam);

}  // namespace pf
