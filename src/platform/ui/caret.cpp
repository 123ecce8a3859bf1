// The caret: one per program, drawn inverted over its window's pixels when the screen is
// composed, on for 500 ms and off for 500 ms from its last move or show.
#include "platform/runtime.h"
#include "platform/ui/window_system.h"

namespace pf {

namespace {

constexpr uint32_t kBlinkPeriod = 500;
constexpr int kDefaultCaretWidth = 2;  // "the system's default width"
constexpr int kDefaultCaretHeight = 16;

// A fresh epoch puts the blink at the start of its on phase, so a caret moved more often than
// every 500 ms stays visible.
void RestartBlink() {
  auto& ws = TheWindowSystem();
  ws.caret.epoch = GetTickCount();
  ws.screen_dirty = true;
}

}  // namespace

bool CreateCaret(Window* window, int width, int height) {
  if (!IsLive(window)) return false;
  auto& caret = TheWindowSystem().caret;
  // Drops any earlier caret, whichever window held it; position and shown state go back to their
  // defaults.
  caret = Caret{};
  caret.window = window;
  caret.width = width > 0 ? width : kDefaultCaretWidth;
  caret.height = height > 0 ? height : kDefaultCaretHeight;
  RestartBlink();
  return true;
}

void DestroyCaret() {
  TheWindowSystem().caret = Caret{};
  TheWindowSystem().screen_dirty = true;
}

void SetCaretPosition(int x, int y) {
  auto& caret = TheWindowSystem().caret;
  if (caret.window == nullptr) return;
  caret.x = x;
  caret.y = y;
  RestartBlink();
}

void ShowCaret() {
  auto& caret = TheWindowSystem().caret;
  if (caret.window == nullptr) return;
  caret.shown = true;
  RestartBlink();
}

void HideCaret() {
  auto& caret = TheWindowSystem().caret;
  if (caret.window == nullptr) return;
  caret.shown = false;
  TheWindowSystem().screen_dirty = true;
}

void ForgetCaretOf(Window* window) {
  if (TheWindowSystem().caret.window == window) DestroyCaret();
}

void DrawCaret(Surface* screen) {
  auto& ws = TheWindowSystem();
  const Caret& caret = ws.caret;
  if (!caret.shown || !IsWindowVisible(caret.window)) return;
  // The unsigned difference stays right when the tick count wraps. At 499 ms the phase is 0 and
  // the caret is drawn; at 500 ms it is 1 and skipped.
  if (((GetTickCount() - caret.epoch) / kBlinkPeriod) % 2 != 0) return;
  Window* window = caret.window;
  Rect client{0, 0, window->rect.Width(), window->rect.Height()};
  Rect area = IntersectRects(MakeRect(caret.x, caret.y, caret.width, caret.height), client);
  for (int y = area.top; y < area.bottom; ++y) {
    int sy = y + window->screen_origin.y;
    if (sy < 0 || sy >= screen->height) continue;
    for (int x = area.left; x < area.right; ++x) {
      int sx = x + window->screen_origin.x;
      if (sx < 0 || sx >= screen->width) continue;
      size_t i = size_t(sy) * size_t(screen->width) + size_t(sx);
      // Only pixels the map gives to this window are flipped, so the caret does not show through
      // windows on top; the XOR leaves the top byte alone.
      if (ws.pixel_map[i] == window) screen->pixels[i] ^= 0xFFFFFF;
    }
  }
}

// UINT32_MAX tells WaitForWork that no blink is due. Otherwise the result is the next phase edge
// after now: with epoch 1000 and now 1700, one phase has passed, so 2000.
uint32_t NextCaretDeadline(uint32_t now) {
  const Caret& caret = TheWindowSystem().caret;
  if (!caret.shown || caret.window == nullptr) return UINT32_MAX;
  uint32_t phases = (now - caret.epoch) / kBlinkPeriod;
  return caret.epoch + (phases + 1) * kBlinkPeriod;
}

}  // namespace pf
