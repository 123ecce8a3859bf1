// RunModal, HoldOnScreen and the end of the program during a wait (see modal.h).
#include "platform/ui/modal.h"

#include "platform/runtime.h"
#include "platform/ui/window_system.h"

namespace pf {

namespace {

// Counts a wait in for as long as it runs: the close box routes differently meanwhile.
struct ModalScope {
  ModalScope() { ++TheWindowSystem().modal_depth; }
  ~ModalScope() { --TheWindowSystem().modal_depth; }
  ModalScope(const ModalScope&) = delete;
  ModalScope& operator=(const ModalScope&) = delete;
};

}  // namespace

ModalEnd RunModal(const bool* done, const Window* window) {
  auto& ws = TheWindowSystem();
  ModalScope scope;
  for (;;) {
    if (ws.end_requested) return ModalEnd::kEnding;
    if (done != nullptr && *done) return ModalEnd::kDone;
    if (window != nullptr && !IsLive(window)) return ModalEnd::kWindowGone;
    Message message;
    if (!PeekMessage(&message, true)) {
      // The input just taken may have been an end request: looked at before waiting.
      if (ws.end_requested) continue;
      if (done == nullptr) return ModalEnd::kDone;  // pumped: nothing is left
      WaitForWork();
      continue;
    }
    if (message.message == kMsgQuit) {
      // Kept for the program's own loop, which ends on it once every wait has returned.
      PostQuitMessage(int(message.wparam));
      ws.end_requested = true;
      continue;
    }
    DispatchMessage(&message);
  }
}

void HoldOnScreen(int milliseconds) {
  // Bounded: a window that invalidates itself while it paints must not hold us here.
  constexpr int kMostPaints = 64;
  for (int i = 0; i < kMostPaints; ++i) {
    EnsureMapCurrent();
    Window* window = FindWindowToPaint();
    if (window == nullptr) break;
    DeliverPaint(window);
  }
  Sleep(milliseconds);  // shows the screen first
}

bool IsProgramEnding() {
  return TheWindowSystem().end_requested;
}

}  // namespace pf
