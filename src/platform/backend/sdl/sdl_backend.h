// The desktop backend: the screen in a real window through SDL2, zoomed by a whole factor
// with crisp (nearest) pixels; the left mouse button is the stylus, the arrow keys the
// direction keys; closing the window closes the program's main window. Real clock.
#pragma once

#include <memory>
#include <string>

#include "platform/backend/backend.h"

namespace pf::sdl {

// Starts SDL's video; null (and *error) when no display can be opened. The window itself
// appears with the first screen presented.
std::unique_ptr<Backend> CreateSdlBackend(int zoom, std::string* error);

// For checks of the zoom: the window's pixels as last presented (zoom times the screen).
bool ReadWindowPixels(Backend* backend, Surface* pixels);

}  // namespace pf::sdl
