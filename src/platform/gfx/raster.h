// Inside the drawing library: the limits it enforces and the few pixel loops that every
// drawing call shares. Coordinates here are target (surface) coordinates.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/gfx/canvas.h"

namespace pf {

constexpr int kMaxSurfaceSide = 16384;
constexpr int64_t kMaxSurfacePixels = int64_t(1) << 25;

// Shapes and lines are computed on coordinates inside this range, which keeps the
// arithmetic far from overflow; nothing the program draws comes near it.
constexpr int kCoordinateLimit = 1 << 28;
int ClampCoordinate(int64_t v);

// A dashed pen draws this many points, then leaves this many out.
constexpr int kDashOn = 4;
constexpr int kDashOff = 3;
constexpr int kMaxPenWidth = 64;

// The canvas clip cut to its surface: where drawing may land.
Rect DrawableArea(const Canvas* c);

inline Color* RowOf(Surface* s, int y) {
  return s->pixels.data() + size_t(y) * size_t(s->width);
}
inline const Color* RowOf(const Surface* s, int y) {
  return s->pixels.data() + size_t(y) * size_t(s->width);
}

// A run of pixels [x0, x1) on row y, cut to the area.
void FillSpan(Surface* s, const Rect& area, int x0, int x1, int y, Color color);
void FillArea(Surface* s, const Rect& rect, Color color);  // rect already inside the surface

// Coverage 0..255 of `over` laid on `under`, rounded; red and blue are worked on together
// in one word (each channel's sum stays below 2^16, so none spills into the next).
inline Color Blend(Color under, Color over, int coverage) {
  if (coverage >= 255) return over & 0xFFFFFF;
  uint32_t a = uint32_t(coverage);
  uint32_t rb = (under & 0xFF00FF) * (255 - a) + (over & 0xFF00FF) * a + 0x800080;
  rb = ((rb + ((rb >> 8) & 0xFF00FF)) >> 8) & 0xFF00FF;
  uint32_t g = (under & 0x00FF00) * (255 - a) + (over & 0x00FF00) * a + 0x008000;
  g = ((g + ((g >> 8) & 0x00FF00)) >> 8) & 0x00FF00;
  return rb | g;
}

}  // namespace pf
