// The desktop backend: the screen in a real window through SDL2, drawn at the largest
// whole factor that fits the window (crisp, nearest pixels) and centred; the left mouse
// button is the stylus, the arrow keys the direction keys, the wheel scrolls the list under
// the pointer; closing the window, SIGINT, SIGTERM and SIGHUP close the program's main window. The
// machine's sound device (without one, the title says so); a real clock.
#pragma once

#include <memory>
#include <string>

#include "platform/backend/backend.h"

namespace pf::sdl {

// Opens the session's display (X11, else Wayland; another of SDL's drivers only when
// SDL_VIDEODRIVER names it); null (and *error) when there is none, with nothing written on
// the terminal. The window itself appears with the first screen presented, at the largest
// whole factor up to `zoom` that fits the usable area of the display under the pointer, and
// inside that area; the user may resize it.
// Call it before the process starts any thread: once there is a second thread, the
// libraries' own reading (the input method's compose table above all) runs about half as
// fast, which a start of the window pays in full.
std::unique_ptr<Backend> CreateSdlBackend(int zoom, std::string* error);

// For checks: the window's pixels as last presented, a new size for the window (as if
// the user dragged its border), its title and its inside in desktop pixels, and the usable
// area of the display it opened on.
bool ReadWindowPixels(Backend* backend, Surface* pixels);
bool ResizeWindow(Backend* backend, int width, int height);
std::string WindowTitle(Backend* backend);
Rect WindowRect(Backend* backend);
Rect UsableArea(Backend* backend);

}  // namespace pf::sdl
