// The program's icon: a ruled word card on a blue tile, with the sound waves of a spoken
// word beside it. Drawn for any square size from one layout on a 64-unit grid.
#include <cmath>

#include "pictures.h"

namespace picgen {
namespace {

constexpr float kPi = 3.14159265f;

// A stroked arc around (cx, cy) from angle a0 to a1 (degrees, y down), flat ends.
Sdf Wave(float cx, float cy, float radius, float a0, float a1, float width) {
  const float r0 = a0 * kPi / 180, r1 = a1 * kPi / 180;
  return [=](float x, float y) {
    const float angle = std::atan2(y - cy, x - cx);
    const float ring = std::fabs(std::hypot(x - cx, y - cy) - radius) - width / 2;
    const float outside = std::max(r0 - angle, angle - r1) * radius;
    return std::max(ring, outside);
  };
}

Sdf Scaled(const Sdf& shape, float scale) {
  return [shape, scale](float x, float y) { return shape(x / scale, y / scale) * scale; };
}

}  // namespace

Picture DrawProgramIcon(int size) {
  Picture icon(size, size);
  const float s = float(size) / 64.0f;
  Fill(&icon, Area{0, 0, size, size}, RoundBox(0, 0, float(size), float(size), 0),
       VerticalGradient(0, Colour(70, 110, 230), float(size), Colour(0, 0, 140)));
  // The card, with a shadow and its ruling.
  Fill(&icon, Scaled(RoundBox(9, 15, 41, 53, 3.5f), s), Solid(Colour(0, 0, 70)), 0.35f);
  const Sdf card = Scaled(RoundBox(7, 12, 39, 50, 3.5f), s);
  Fill(&icon, card, Solid(kWhite));
  for (float y : {22.0f, 30.0f, 38.0f})
    Fill(&icon, Intersect(card, Scaled(RoundBox(12, y, 34, y + 2.2f, 1.1f), s)), Solid(kNavy));
  Fill(&icon, Intersect(card, Scaled(RoundBox(12, 44, 26, 45.2f, 0.6f), s)), Solid(kRuling));
  // The spoken word: three waves growing to the right.
  for (int i = 0; i < 3; ++i) {
    const float radius = 8.0f + 7.0f * float(i);
    Fill(&icon, Scaled(Wave(36, 31, radius, -48, 48, 3.4f), s), Solid(kWhite), 1.0f - 0.22f * i);
  }
  return icon;
}

Picture DrawProgramIcon64() {
  return DrawProgramIcon(64);
}

}  // namespace picgen
