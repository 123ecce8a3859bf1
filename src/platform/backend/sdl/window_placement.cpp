/*
 * Lowers the asked factor until the scaled picture fits the usable area less the frame, then
 * centres the framed window there.
 */
#include "platform/backend/sdl/window_placement.h"

#include <algorithm>
#include <cstdint>

namespace pf::sdl {

WindowPlacement PlaceWindow(const Rect& usable, const WindowFrame& frame, int screen_width,
                            int screen_height, int asked_factor) {
  // 64-bit, so that scaling by a large asked factor does not overflow int.
  const int64_t frame_width = int64_t(frame.left) + frame.right;
  const int64_t frame_height = int64_t(frame.top) + frame.bottom;
  const int64_t room_width = int64_t(usable.Width()) - frame_width;
  const int64_t room_height = int64_t(usable.Height()) - frame_height;
  WindowPlacement placement;
  placement.factor = std::max(1, asked_factor);
  // A 240x320 screen asked at 4 in a 1920x1040 area with the usual frame: 1280 exceeds the 1004
  // rows of room, 960 does not, so 3.
  while (placement.factor > 1 && (int64_t(screen_width) * placement.factor > room_width ||
                                  int64_t(screen_height) * placement.factor > room_height)) {
    --placement.factor;
  }
  const int64_t outer_width = int64_t(screen_width) * placement.factor + frame_width;
  const int64_t outer_height = int64_t(screen_height) * placement.factor + frame_height;
  // In that example the outer size is 728x996, so left is 596 and top 22 from the area's corner.
  const int64_t left = usable.left + std::max<int64_t>(0, (usable.Width() - outer_width) / 2);
  const int64_t top = usable.top + std::max<int64_t>(0, (usable.Height() - outer_height) / 2);
  placement.outer = Rect{int(left), int(top), int(left + outer_width), int(top + outer_height)};
  placement.inside = Point{int(left + frame.left), int(top + frame.top)};
  return placement;
}

}  // namespace pf::sdl
