/*
 * Keeps a shape as an outer rectangle and a list of holes, on the heap until DeleteRegion.
 */
#include "platform/gfx/region.h"

namespace pf {

Region* CreateRectRegion(const Rect& r) {
  Region* region = new Region;
  region->outer = r;
  return region;
}

void SubtractFromRegion(Region* region, const Rect& hole) {
  if (region == nullptr) return;
  // Only the part of the hole inside the outer rectangle matters.
  Rect inside = IntersectRects(region->outer, hole);
  // Holes may overlap or repeat, since one containing the point is enough to exclude it.
  if (!inside.IsEmpty()) region->holes.push_back(inside);
}

bool RegionContains(const Region* region, int x, int y) {
  if (region == nullptr || !region->outer.Contains(x, y)) return false;
  for (const Rect& hole : region->holes) {
    if (hole.Contains(x, y)) return false;
  }
  return true;
}

void DeleteRegion(Region* region) {
  delete region;
}

}  // namespace pf
