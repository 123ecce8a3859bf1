/*
 * Draws antialiased shapes into a picture of float colours. A shape is a function giving the
 * signed distance from a point to its edge in pixels, negative inside, and the combining functions
 * wrap shapes in new ones that hold their own copies. Fill asks Coverage how much of a pixel the
 * shape takes up, asks the paint for a colour and blends the two over what is there, so later
 * fills lie on top of earlier ones.
 */
#include "paint.h"

#include <algorithm>
#include <cmath>

namespace picgen {

// t is not clamped here; callers keep it within 0 to 1, or the result would run past a or b.
Rgb Mix(Rgb a, Rgb b, float t) {
  return Rgb{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

Picture::Picture(int w, int h, Rgb fill)
    : width(w), height(h), pixels(size_t(w) * size_t(h), fill) {}

void Picture::Blend(int x, int y, Rgb colour, float alpha) {
  if (!Inside(x, y) || alpha <= 0) return;
  Rgb& p = At(x, y);
  p = Mix(p, colour, std::min(alpha, 1.0f));
}

// ---- shapes ----

Sdf Circle(float cx, float cy, float radius) {
  return [=](float x, float y) { return std::hypot(x - cx, y - cy) - radius; };
}

Sdf Ellipse(float cx, float cy, float rx, float ry) {
  // Distance scaled by the gradient of the implicit function: exact on the edge, close
  // enough near it for coverage.
  return [=](float x, float y) {
    const float u = (x - cx) / rx, v = (y - cy) / ry;
    const float k = std::sqrt(u * u + v * v);
    const float gx = u / rx, gy = v / ry;
    const float g = std::sqrt(gx * gx + gy * gy);
    // At the centre the gradient vanishes and the formula would divide zero by zero.
    if (g < 1e-6f) return -std::min(rx, ry);
    // With radii 10 and 6, a point 11 to the right of the centre has k = 1.1 and g = 0.11, giving
    // 0.1 * 1.1 / 0.11 = 1 pixel outside.
    return (k - 1.0f) * k / g;
  };
}

Sdf RoundBox(float left, float top, float right, float bottom, float radius) {
  const float cx = (left + right) / 2, cy = (top + bottom) / 2;
  const float hx = (right - left) / 2, hy = (bottom - top) / 2;
  return [=](float x, float y) {
    // Measures from an inner box shrunk by the radius, which is taken off again at the end to
    // round the corners. For a box from 0 to 10 with radius 2, the point (10, 10) gives qx = qy =
    // 2 and a distance of 2.83 - 2 = 0.83, so the square corner lies outside.
    const float qx = std::fabs(x - cx) - hx + radius;
    const float qy = std::fabs(y - cy) - hy + radius;
    const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
    return outside + std::min(std::max(qx, qy), 0.0f) - radius;
  };
}

Sdf Capsule(float ax, float ay, float bx, float by, float radius) {
  return [=](float x, float y) {
    const float px = x - ax, py = y - ay, dx = bx - ax, dy = by - ay;
    const float len2 = dx * dx + dy * dy;
    // Clamping t to the segment gives the round ends; a segment of no length becomes a circle.
    const float t = len2 > 0 ? std::clamp((px * dx + py * dy) / len2, 0.0f, 1.0f) : 0.0f;
    return std::hypot(px - dx * t, py - dy * t) - radius;
  };
}

// Needs at least two points, four numbers, since the first segment is read unconditionally.
// Neighbouring capsules share an end point, which rounds the joints.
Sdf Polyline(const std::vector<float>& xy, float radius) {
  Sdf shape = Capsule(xy[0], xy[1], xy[2], xy[3], radius);
  for (size_t i = 2; i + 3 < xy.size(); i += 2) {
    shape = Union(shape, Capsule(xy[i], xy[i + 1], xy[i + 2], xy[i + 3], radius));
  }
  return shape;
}

Sdf Triangle(float ax, float ay, float bx, float by, float cx, float cy) {
  return [=](float x, float y) {
    const float ex[3] = {bx - ax, cx - bx, ax - cx}, ey[3] = {by - ay, cy - by, ay - cy};
    const float vx[3] = {x - ax, x - bx, x - cx}, vy[3] = {y - ay, y - by, y - cy};
    // The sign of the turn at the first corner makes side positive inside for either order of
    // corners.
    const float s = ex[0] * ey[2] - ey[0] * ex[2] >= 0 ? 1.0f : -1.0f;
    float nearest = 1e9f, side = 1e9f;
    for (int i = 0; i < 3; ++i) {
      const float len2 = ex[i] * ex[i] + ey[i] * ey[i];
      const float t = std::clamp((vx[i] * ex[i] + vy[i] * ey[i]) / len2, 0.0f, 1.0f);
      const float qx = vx[i] - ex[i] * t, qy = vy[i] - ey[i] * t;
      // Kept squared so that one root at the end is enough.
      nearest = std::min(nearest, qx * qx + qy * qy);
      side = std::min(side, s * (vx[i] * ey[i] - vy[i] * ex[i]));
    }
    return side > 0 ? -std::sqrt(nearest) : std::sqrt(nearest);
  };
}

Sdf Union(Sdf a, Sdf b) {
  return [=](float x, float y) { return std::min(a(x, y), b(x, y)); };
}
Sdf Intersect(Sdf a, Sdf b) {
  return [=](float x, float y) { return std::max(a(x, y), b(x, y)); };
}
Sdf Subtract(Sdf a, Sdf b) {
  return [=](float x, float y) { return std::max(a(x, y), -b(x, y)); };
}
// The line straddles the shape's edge: a width of 3 reaches 1.5 pixels to either side.
Sdf Outline(Sdf shape, float width) {
  return [=](float x, float y) { return std::fabs(shape(x, y)) - width / 2; };
}
// Raising every distance moves the edge inward: a point 1 pixel deep lies on the edge after an
// inset of 1.
Sdf Inset(Sdf shape, float amount) {
  return [=](float x, float y) { return shape(x, y) + amount; };
}
Sdf Offset(Sdf shape, float dx, float dy) {
  return [=](float x, float y) { return shape(x - dx, y - dy); };
}

// ---- paints ----

Paint Solid(Rgb colour) {
  return [=](float, float) { return colour; };
}

Paint VerticalGradient(float y0, Rgb top, float y1, Rgb bottom) {
  return
      [=](float, float y) { return Mix(top, bottom, std::clamp((y - y0) / (y1 - y0), 0.f, 1.f)); };
}

// ---- filling ----

float Coverage(const Sdf& shape, int x, int y) {
  // The clamp below ramps from 1 to 0 between 0.1 pixel inside and 0.1 outside. A vertical edge
  // through the pixel's middle gives its five sample columns 1, 1, 0.5, 0 and 0, so the coverage
  // is exactly 0.5.
  constexpr int kSamples = 5;
  float sum = 0;
  for (int j = 0; j < kSamples; ++j) {
    for (int i = 0; i < kSamples; ++i) {
      const float sx = x + (i + 0.5f) / kSamples, sy = y + (j + 0.5f) / kSamples;
      // Each sample is itself a tiny box filter over its own width, so the steps between
      // the 25 levels are smoothed out.
      sum += std::clamp(0.5f - shape(sx, sy) * kSamples, 0.0f, 1.0f);
    }
  }
  return sum / (kSamples * kSamples);
}

void Fill(Picture* picture, const Area& area, const Sdf& shape, const Paint& paint, float opacity) {
  // Every pixel of the clipped area costs 25 shape evaluations, so a tight area saves work.
  for (int y = std::max(area.top, 0); y < std::min(area.bottom, picture->height); ++y) {
    for (int x = std::max(area.left, 0); x < std::min(area.right, picture->width); ++x) {
      const float alpha = Coverage(shape, x, y) * opacity;
      if (alpha > 0) picture->Blend(x, y, paint(x + 0.5f, y + 0.5f), alpha);
    }
  }
}

void Fill(Picture* picture, const Sdf& shape, const Paint& paint, float opacity) {
  Fill(picture, Area{0, 0, picture->width, picture->height}, shape, paint, opacity);
}

void FillRect(Picture* picture, const Area& area, Rgb colour) {
  for (int y = std::max(area.top, 0); y < std::min(area.bottom, picture->height); ++y) {
    for (int x = std::max(area.left, 0); x < std::min(area.right, picture->width); ++x) {
      picture->At(x, y) = colour;
    }
  }
}

void PaintLined(Picture* picture, const Area& area, int first_ruled_row, Rgb ruling) {
  for (int y = std::max(area.top, 0); y < std::min(area.bottom, picture->height); ++y) {
    // Rows count from the picture's top, not the area's. Comparing with 0 also works above the
    // first ruled row, where the remainder may be -1.
    const Rgb colour = (y - first_ruled_row) % 2 == 0 ? ruling : kWhite;
    FillRect(picture, Area{area.left, y, area.right, y + 1}, colour);
  }
}

void CopyArea(const Picture& from, const Area& area, Picture* to, int x, int y) {
  for (int sy = area.top; sy < area.bottom; ++sy) {
    for (int sx = area.left; sx < area.right; ++sx) {
      const int dx = x + sx - area.left, dy = y + sy - area.top;
      // Pixels outside either picture are skipped, leaving the target as it was there.
      if (from.Inside(sx, sy) && to->Inside(dx, dy)) to->At(dx, dy) = from.At(sx, sy);
    }
  }
}

}  // namespace picgen
