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

// Coverage 0..255 of color over the pixel.
inline Color Blend(Color under, Color over, int coverage) {
  if (coverage >= 255) return over;
  auto mix = [coverage](int a, int b) {
    return a + ((b - a) * coverage + (b > a ? 127 : -127)) / 255;
  };
  return Rgb(mix(RedOf(under), RedOf(over)), mix(GreenOf(under), GreenOf(over)),
             mix(BlueOf(under), BlueOf(over)));
}

}  // namespace pf
