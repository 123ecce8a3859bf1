// The desktop backend: the screen in a real window through SDL2, drawn at the largest
// whole factor that fits the window (crisp, nearest pixels) and centred; the left mouse
// button is the stylus, the arrow keys the direction keys; closing the window, SIGINT and
// SIGTERM close the program's main window. The machine's sound device; a real clock.
#pragma once

#include <memory>
#include <string>

#include "platform/backend/backend.h"

namespace pf::sdl {

// Starts SDL's video; null (and *error) when no display can be opened. The window itself
// appears with the first screen presented, `zoom` times the screen's size; the user may
// resize it.
std::unique_ptr<Backend> CreateSdlBackend(int zoom, std::string* error);

// For checks: the window's pixels as last presented, and a new size for the window (as if
// the user dragged its border).
bool ReadWindowPixels(Backend* backend, Surface* pixels);
bool ResizeWindow(Backend* backend, int width, int height);

}  // namespace pf::sdl
