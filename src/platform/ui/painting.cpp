// Invalidation and painting: an invalid rectangle and an erase flag per window, paint
// canvases clipped to the invalid area, and canvases onto a whole window image.
#include <algorithm>

#include "platform/ui/window_system.h"

namespace pf {

namespace {

Surface& NowhereSurface() {
  static Surface* nowhere = new Surface();  // 0 x 0: what a canvas of a gone window draws on
  return *nowhere;
}

Canvas* NewCanvas(Window* window, const Rect& clip, bool whole_window) {
  auto& ws = TheWindowSystem();
  auto* canvas = new Canvas();
  canvas->target = window != nullptr ? &window->image : &NowhereSurface();
  canvas->clip = window != nullptr ? clip : Rect{};
  ws.canvases[canvas] = WindowSystem::CanvasUse{window, whole_window};
  if (whole_window) ws.outstanding_canvases++;
  return canvas;
}

// Deletes a canvas of ours; anything else (or one released already) is left alone.
void DropCanvas(Canvas* canvas) {
  auto& ws = TheWindowSystem();
  auto it = ws.canvases.find(canvas);
  if (it == ws.canvases.end()) return;
  if (it->second.whole_window) ws.outstanding_canvases--;
  ws.canvases.erase(it);
  delete canvas;
  ws.screen_dirty = true;
}

void FillImage(Window* window, const Rect& area, Color color) {
  Surface& image = window->image;
  Rect r = IntersectRects(area, Rect{0, 0, image.width, image.height});
  for (int y = r.top; y < r.bottom; ++y) {
    auto row = image.pixels.begin() + ptrdiff_t(y) * image.width;
    std::fill(row + r.left, row + r.right, color);
  }
}

}  // namespace

void InvalidateRect(Window* window, const Rect* rect, bool erase) {
  if (!IsLive(window)) return;
  Rect client{0, 0, window->rect.Width(), window->rect.Height()};
  Rect area = rect != nullptr ? IntersectRects(*rect, client) : client;
  if (area.IsEmpty()) return;
  window->invalid = UnionRects(window->invalid, area);
  window->erase = window->erase || erase;
  ++window->invalidations;
}

void ValidateWindow(Window* window) {
  if (!IsLive(window)) return;
  window->invalid = Rect{};
  window->erase = false;
}

Window* FindWindowToPaint() {
  // Creation order puts every parent before its children.
  for (Window* window : TheWindowSystem().windows) {
    if (!window->invalid.IsEmpty() && !window->destroying && IsWindowVisible(window)) {
      return window;
    }
  }
  return nullptr;
}

// Sends kMsgPaint; a window procedure that neither painted nor asked for more painting
// is taken as done, so that a procedure ignoring paint cannot keep the queue busy forever.
intptr_t DeliverPaint(Window* window) {
  uint64_t serial = window->serial;
  uint64_t invalidations = window->invalidations;
  intptr_t result = SendMessage(window, kMsgPaint, 0, 0);
  if (IsLiveSerial(window, serial) && !window->invalid.IsEmpty() &&
      window->invalidations == invalidations) {
    ValidateWindow(window);
  }
  return result;
}

void UpdateWindow(Window* window) {
  if (!IsLive(window) || window->invalid.IsEmpty() || !IsWindowVisible(window)) return;
  DeliverPaint(window);
}

Canvas* BeginPaint(Window* window, Rect* invalid) {
  if (!IsLive(window)) {
    if (invalid != nullptr) *invalid = Rect{};
    return NewCanvas(nullptr, Rect{}, false);
  }
  Rect area = window->invalid;
  const ClassEntry* window_class = window->window_class;
  if (window->erase && window_class->has_background) {
    FillImage(window, area, window_class->background_color);
  }
  // Taken at the start, so that what is invalidated while painting is painted again.
  window->invalid = Rect{};
  window->erase = false;
  if (invalid != nullptr) *invalid = area;
  return NewCanvas(window, area, false);
}

void EndPaint(Window* /*window*/, Canvas* canvas) {
  DropCanvas(canvas);
}

Canvas* GetWindowCanvas(Window* window) {
  if (!IsLive(window)) return NewCanvas(nullptr, Rect{}, true);
  return NewCanvas(window, Rect{0, 0, window->image.width, window->image.height}, true);
}

void ReleaseWindowCanvas(Window* /*window*/, Canvas* canvas) {
  DropCanvas(canvas);
}

void DetachCanvases(Window* window) {
  for (auto& [canvas, use] : TheWindowSystem().canvases) {
    if (use.window != window) continue;
    use.window = nullptr;
    canvas->target = &NowhereSurface();
    canvas->clip = Rect{};
  }
}

const Surface* GetWindowImage(const Window* window) {
  return IsLive(window) ? &window->image : nullptr;
}

}  // namespace pf
