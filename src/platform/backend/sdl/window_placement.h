// Where the desktop window starts, and at which whole factor, so that it fits the display:
// plain arithmetic, without SDL.
#pragma once

#include "platform/gfx/geometry.h"

namespace pf::sdl {

// The window manager's decorations around the picture, in desktop pixels.
struct WindowFrame {
  int left = 0, top = 0, right = 0, bottom = 0;
};

// What the window manager usually adds (a title bar, thin borders) while it has not said.
constexpr WindowFrame kUsualFrame{4, 32, 4, 4};

struct WindowPlacement {
  int factor = 1;
  Rect outer;    // the window with its frame, in desktop pixels
  Point inside;  // the picture's top-left: the outer top-left plus the frame
};

// The largest whole factor up to the asked one (at least 1) whose window, frame included,
// fits the usable area (the display less its panels), centred in that area. A window too
// large even at factor 1 starts at the area's top-left, so that its title bar and the
// program's menu bar are on the screen.
WindowPlacement PlaceWindow(const Rect& usable, const WindowFrame& frame, int screen_width,
                            int screen_height, int asked_factor);

}  // namespace pf::sdl
