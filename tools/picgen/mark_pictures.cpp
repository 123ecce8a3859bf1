// Marks and icons: the check box's mark, the choice list's info icons and bullets, and the
// message box's two icons.
#include <algorithm>
#include <cmath>

#include "pictures.h"

namespace picgen {
namespace {

constexpr float kPi = 3.14159265f;

// A stroked circular arc with round ends, from angle a0 clockwise to a1 (degrees, y down:
// 0 points right, 90 down, 270 up).
Sdf Arc(float cx, float cy, float radius, float a0, float a1, float width) {
  const float r0 = a0 * kPi / 180, r1 = a1 * kPi / 180;
  const float e0x = cx + radius * std::cos(r0), e0y = cy + radius * std::sin(r0);
  const float e1x = cx + radius * std::cos(r1), e1y = cy + radius * std::sin(r1);
  return [=](float x, float y) {
    float angle = std::atan2(y - cy, x - cx);
    while (angle < r0)
      angle += 2 * kPi;
    while (angle >= r0 + 2 * kPi)
      angle -= 2 * kPi;
    if (angle <= r1) return std::fabs(std::hypot(x - cx, y - cy) - radius) - width / 2;
    return std::min(std::hypot(x - e0x, y - e0y), std::hypot(x - e1x, y - e1y)) - width / 2;
  };
}

// A round badge for the message box: a soft shadow, a blue disc with a light sheen.
void DrawBadge(Picture* icon) {
  Fill(icon, Circle(16.6f, 17.4f, 13.6f), Solid(Colour(90, 100, 150)), 0.22f);
  const Sdf disc = Circle(16, 16, 13.5f);
  Fill(icon, disc, VerticalGradient(3, Colour(74, 104, 234), 29, Colour(0, 0, 150)));
  Fill(icon, Intersect(disc, Ellipse(16, 9.5f, 10.5f, 6.2f)), Solid(kWhite), 0.16f);
}

// A choice bullet of 17 x 16 at x0.
void DrawBullet(Picture* strip, float x0, Rgb ring, Rgb fill, Rgb dot, float dot_radius) {
  const float cx = x0 + 8.5f, cy = 8.0f;
  Fill(strip, Circle(cx, cy, 5.6f), Solid(ring));
  Fill(strip, Circle(cx, cy, 4.2f), Solid(fill));
  if (dot_radius > 0) Fill(strip, Circle(cx, cy, dot_radius), Solid(dot));
}

}  // namespace

// 12 x 12, ANDed onto the box: white leaves the box as it is, the navy mark darkens it. Its
// (0, 0) lands one pixel right of the box's outline, on the outline's top row.
Picture DrawCheckMark() {
  Picture mark(12, 12);
  Fill(&mark, Polyline({1.9f, 5.9f, 4.3f, 8.5f, 9.6f, 2.3f}, 1.15f), Solid(kNavy));
  return mark;
}

// Cells of 9 x 8 on the white choice list: 0 greyed, 1 light, 2 normal, 3 held.
Picture DrawInfoIcons() {
  Picture strip(36, 8);
  const Rgb discs[4] = {Colour(200, 204, 216), Colour(112, 132, 222), Colour(40, 70, 200),
                        Colour(0, 0, 120)};
  for (int cell = 0; cell < 4; ++cell) {
    const float cx = cell * 9 + 4.5f;
    Fill(&strip, Circle(cx, 4.0f, 3.95f), Solid(discs[cell]));
    // At this size the "i" is set on whole pixels: a dot and a stem one pixel wide.
    Fill(&strip, RoundBox(cx - 0.5f, 1, cx + 0.5f, 2, 0), Solid(kWhite));
    Fill(&strip, RoundBox(cx - 0.5f, 3, cx + 0.5f, 7, 0), Solid(kWhite));
  }
  return strip;
}

// 32 x 32, copied on the message box's lined body where the ruling falls on the icon's even
// rows. A question mark for the Yes/No box.
Picture DrawQuestionIcon() {
  Picture icon(32, 32);
  PaintLined(&icon, Area{0, 0, 32, 32}, 0);
  DrawBadge(&icon);
  const Sdf hook =
      Union(Arc(16, 12.2f, 4.5f, 168, 425, 3.3f), Capsule(17.9f, 16.3f, 16.0f, 18.3f, 1.65f));
  const Sdf stem = Capsule(16.0f, 18.3f, 16.0f, 19.4f, 1.65f);
  const Sdf dot = Circle(16.0f, 23.6f, 2.05f);
  Fill(&icon, Union(Union(hook, stem), dot), Solid(kWhite));
  return icon;
}

// 32 x 32 like the question icon: an "i" for every other box.
Picture DrawNoticeIcon() {
  Picture icon(32, 32);
  PaintLined(&icon, Area{0, 0, 32, 32}, 0);
  DrawBadge(&icon);
  const Sdf dot = Circle(16.0f, 9.6f, 2.2f);
  const Sdf stem = RoundBox(14.2f, 13.4f, 17.8f, 24.2f, 1.0f);
  Fill(&icon, Union(dot, stem), Solid(kWhite));
  return icon;
}

// Cells of 17 x 16 on the white choice list: x 0 no row pressed, 17 another row pressed,
// 34 this row pressed, 51 the question finished.
Picture DrawChoiceBullets() {
  Picture strip(68, 16);
  DrawBullet(&strip, 0, kNavy, kWhite, kWhite, 0);
  DrawBullet(&strip, 17, Colour(172, 180, 218), kWhite, kWhite, 0);
  DrawBullet(&strip, 34, kBrightBlue, kWhite, kBrightBlue, 2.5f);
  DrawBullet(&strip, 51, Grey(214), kWhite, kWhite, 0);
  return strip;
}

}  // namespace picgen
