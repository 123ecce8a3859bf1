// Small helpers for the drawing tests: pictures of surface areas as text, so that an
// expected shape can be written down and a failure shows what was drawn.
#pragma once

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "platform/gfx/canvas.h"

namespace pf::test {

// One string per row of the area; each pixel becomes the character its colour maps to,
// '?' for a colour not in the map.
inline std::vector<std::string> Picture(const Surface* s, const Rect& area,
                                        const std::map<Color, char>& legend) {
  std::vector<std::string> rows;
  for (int y = area.top; y < area.bottom; ++y) {
    std::string row;
    for (int x = area.left; x < area.right; ++x) {
      auto it = legend.find(GetPixel(s, x, y));
      row += it != legend.end() ? it->second : '?';
    }
    rows.push_back(row);
  }
  return rows;
}

inline int CountPixels(const Surface* s, Color color) {
  int n = 0;
  for (Color p : s->pixels)
    n += p == color;
  return n;
}

// The smallest rectangle holding every pixel that differs from the background.
inline Rect InkBounds(const Surface* s, Color background) {
  Rect r{s->width, s->height, 0, 0};
  for (int y = 0; y < s->height; ++y) {
    for (int x = 0; x < s->width; ++x) {
      if (GetPixel(s, x, y) == background) continue;
      r.left = std::min(r.left, x);
      r.top = std::min(r.top, y);
      r.right = std::max(r.right, x + 1);
      r.bottom = std::max(r.bottom, y + 1);
    }
  }
  return r.IsEmpty() ? Rect{} : r;
}

inline bool SamePixels(const Surface* a, const Surface* b) {
  return a->width == b->width && a->height == b->height && a->pixels == b->pixels;
}

}  // namespace pf::test
