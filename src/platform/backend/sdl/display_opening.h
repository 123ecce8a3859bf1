// Opening the session's display for the SDL backend: quietly (nothing on the terminal
// when there is none) and quickly.
#pragma once

#include <string>

namespace pf::sdl {

// Starts SDL's video and events on the session's display: X11, else Wayland; another of
// SDL's drivers only when SDL_VIDEODRIVER names it. false, with *error, when there is
// none; what the display libraries wrote on the terminal meanwhile is then dropped (and
// shown when the display opens).
bool OpenDisplay(std::string* error);

}  // namespace pf::sdl
