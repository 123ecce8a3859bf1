// Window shapes: a rectangle minus rectangles, which is all the program's shapes need.
#pragma once

#include <vector>

#include "platform/gfx/geometry.h"

namespace pf {

struct Region {
  Rect outer;
  std::vector<Rect> holes;
};

Region* CreateRectRegion(const Rect& r);
void SubtractFromRegion(Region* region, const Rect& hole);
bool RegionContains(const Region* region, int x, int y);
void DeleteRegion(Region* region);

}  // namespace pf
