// Colours, points and rectangles. A rectangle excludes its right and bottom edges.
#pragma once

#include <cstdint>

namespace pf {

using Color = uint32_t;  // 0x00RRGGBB
constexpr Color Rgb(int r, int g, int b) {
  return (uint32_t(r & 255) << 16) | (uint32_t(g & 255) << 8) | uint32_t(b & 255);
}
constexpr int RedOf(Color c) {
  return int((c >> 16) & 255);
}
constexpr int GreenOf(Color c) {
  return int((c >> 8) & 255);
}
constexpr int BlueOf(Color c) {
  return int(c & 255);
}
constexpr Color kWhite = Rgb(255, 255, 255);
constexpr Color kBlack = Rgb(0, 0, 0);

struct Point {
  int x = 0;
  int y = 0;
};

struct Size {
  int width = 0;
  int height = 0;
};

struct Rect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
  bool IsEmpty() const { return right <= left || bottom <= top; }
  bool Contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
};

inline Rect MakeRect(int x, int y, int width, int height) {
  return Rect{x, y, x + width, y + height};
}
Rect IntersectRects(const Rect& a, const Rect& b);  // empty (all 0) when disjoint
Rect UnionRects(const Rect& a, const Rect& b);      // an empty side is ignored
Rect OffsetRect(const Rect& r, int dx, int dy);

}  // namespace pf
