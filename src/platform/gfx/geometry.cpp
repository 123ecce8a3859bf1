/*
 * Works on rectangle edges; an empty intersection or union comes out as all zeros.
 */
#include "platform/gfx/geometry.h"

#include <algorithm>

namespace pf {

Rect IntersectRects(const Rect& a, const Rect& b) {
  Rect r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
         std::min(a.bottom, b.bottom)};
  // Touching edges count as empty too: right 5 against left 5.
  if (r.IsEmpty()) return Rect{};
  return r;
}

Rect UnionRects(const Rect& a, const Rect& b) {
  // An all-zero side would otherwise stretch the result to the origin.
  if (a.IsEmpty()) return b.IsEmpty() ? Rect{} : b;
  if (b.IsEmpty()) return a;
  return Rect{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
              std::max(a.bottom, b.bottom)};
}

Rect OffsetRect(const Rect& r, int dx, int dy) {
  return Rect{r.left + dx, r.top + dy, r.right + dx, r.bottom + dy};
}

}  // namespace pf
