// The floor of the desktop start: a bare SDL2 window that opens, draws once and waits for
// SIGTERM, nothing else. bench/desktop_window.sh starts it beside the program, so that the
// program's start is measured against what this stack costs at the least.
//
//   bare_window
//
// The window is the program's size at its usual zoom (480 x 640) and shows three bands, so
// that window_probe --title "Bare window" sees it drawn. Its picture goes straight into the
// window's own surface, as the program's does: SDL would otherwise draw it through a GL
// renderer, which no program that wants a quick start would use.
#include <SDL.h>

#include <cstdio>

namespace {

void Draw(SDL_Window* window) {
  SDL_Surface* surface = SDL_GetWindowSurface(window);
  if (surface == nullptr) return;
  const Uint32 bands[3] = {SDL_MapRGB(surface->format, 0xf0, 0xf0, 0xf0),
                           SDL_MapRGB(surface->format, 0x20, 0x40, 0xa0),
                           SDL_MapRGB(surface->format, 0x30, 0x30, 0x30)};
  for (int i = 0; i < 3; ++i) {
    SDL_Rect band{0, surface->h * i / 3, surface->w, surface->h / 3 + 1};
    SDL_FillRect(surface, &band, bands[i]);
  }
  SDL_UpdateWindowSurface(window);
}

}  // namespace

int main(int, char**) {
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "bare_window: %s\n", SDL_GetError());
    return 1;
  }
  SDL_Window* window = SDL_CreateWindow("Bare window", SDL_WINDOWPOS_UNDEFINED,
                                        SDL_WINDOWPOS_UNDEFINED, 480, 640, SDL_WINDOW_SHOWN);
  if (window == nullptr) {
    std::fprintf(stderr, "bare_window: %s\n", SDL_GetError());
    SDL_Quit();
    return 1;
  }
  Draw(window);
  SDL_Event event;
  while (SDL_WaitEvent(&event) && event.type != SDL_QUIT) {  // SDL turns SIGTERM into SDL_QUIT
    if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_EXPOSED) {
      SDL_UpdateWindowSurface(window);
    }
  }
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
