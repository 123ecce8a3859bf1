// The SDL2 backend. Only this folder includes SDL's video headers.
#include "platform/backend/sdl/sdl_backend.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "platform/text.h"
#include "platform/ui/input.h"

namespace pf::sdl {

namespace {

constexpr int kLongestWaitMs = 250;

class SdlBackend : public Backend {
 public:
  SdlBackend(int zoom, uint32_t wake_event) : zoom_(zoom), wake_event_(wake_event) {}
  ~SdlBackend() override;

  void Present(const Surface& screen) override;
  uint32_t Now() override;
  void WaitForInput(uint32_t deadline) override;
  void Sleep(int milliseconds) override;
  void Raise() override;
  void PollInput() override;
  void Wake() override;

  bool ReadPixels(Surface* pixels);

 private:
  bool OpenWindow(int width, int height);
  bool Handle(const SDL_Event& event);  // true when it delivered input
  void Show();
  int ToScreen(int window_coordinate) const {  // rounds down, also left of the window
    return window_coordinate >= 0 ? window_coordinate / zoom_
                                  : -((-window_coordinate + zoom_ - 1) / zoom_);
  }

  int zoom_;
  uint32_t wake_event_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  Surface shown_;  // what the window shows now
  bool stylus_held_ = false;
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

SdlBackend::~SdlBackend() {
  if (texture_ != nullptr) SDL_DestroyTexture(texture_);
  if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
  if (window_ != nullptr) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

bool SdlBackend::OpenWindow(int width, int height) {
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  window_ = SDL_CreateWindow("Verbarium", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             width * zoom_, height * zoom_, SDL_WINDOW_SHOWN);
  if (window_ == nullptr) return false;
  renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
  if (renderer_ == nullptr) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  if (renderer_ == nullptr) return false;
  texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING,
                               width, height);
  if (texture_ == nullptr) return false;
  SDL_SetTextureScaleMode(texture_, SDL_ScaleModeNearest);
  return true;
}

void SdlBackend::Show() {
  if (texture_ == nullptr) return;
  SDL_UpdateTexture(texture_, nullptr, shown_.pixels.data(), shown_.width * 4);
  SDL_RenderClear(renderer_);
  SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
  SDL_RenderPresent(renderer_);
}

void SdlBackend::Present(const Surface& screen) {
  if (window_ == nullptr && !OpenWindow(screen.width, screen.height)) return;
  if (screen.width == shown_.width && screen.height == shown_.height &&
      screen.pixels == shown_.pixels) {
    return;  // the screen did not change
  }
  shown_ = screen;
  Show();
}

uint32_t SdlBackend::Now() {
  return uint32_t(std::chrono::duration_cast<std::chrono::milliseconds>(
                      std::chrono::steady_clock::now() - start_)
                      .count());
}

int VirtualKey(const SDL_Keysym& key) {
  SDL_Keycode code = key.sym;
  switch (code) {
    case SDLK_LEFT:
      return kKeyLeft;
    case SDLK_UP:
      return kKeyUp;
    case SDLK_RIGHT:
      return kKeyRight;
    case SDLK_DOWN:
      return kKeyDown;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return kKeyReturn;
    case SDLK_BACKSPACE:
      return kKeyBack;
    case SDLK_LCTRL:
    case SDLK_RCTRL:
      return kKeyControl;
    case SDLK_LSHIFT:
    case SDLK_RSHIFT:
      return kKeyShift;
    case SDLK_SPACE:
      return ' ';
    case SDLK_ESCAPE:
      return kKeyEscape;
    case SDLK_INSERT:
      return kKeyInsert;
    case SDLK_DELETE:
      return kKeyDelete;
    default:
      break;
  }
  if (code >= SDLK_a && code <= SDLK_z) return 'A' + int(code - SDLK_a);
  if (code >= SDLK_0 && code <= SDLK_9) return '0' + int(code - SDLK_0);
  return 0;
}

uint8_t Modifiers(uint16_t mod) {
  uint8_t modifiers = kModNone;
  if (mod & KMOD_CTRL) modifiers |= kModControl;
  if (mod & KMOD_SHIFT) modifiers |= kModShift;
  return modifiers;
}

bool SdlBackend::Handle(const SDL_Event& event) {
  InputEvent input;
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (event.button.button != SDL_BUTTON_LEFT) return false;
      stylus_held_ = event.type == SDL_MOUSEBUTTONDOWN;
      SDL_CaptureMouse(stylus_held_ ? SDL_TRUE : SDL_FALSE);
      input.kind = stylus_held_ ? InputEvent::kStylusDown : InputEvent::kStylusUp;
      input.x = ToScreen(event.button.x);
      input.y = ToScreen(event.button.y);
      break;
    case SDL_MOUSEMOTION:
      if (!stylus_held_) return false;
      input.kind = InputEvent::kStylusMove;
      input.x = ToScreen(event.motion.x);
      input.y = ToScreen(event.motion.y);
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      int key = VirtualKey(event.key.keysym);
      if (key == 0) return false;
      input.kind = event.type == SDL_KEYDOWN ? InputEvent::kKeyDown : InputEvent::kKeyUp;
      input.key = key;
      input.modifiers = Modifiers(event.key.keysym.mod);
      break;
    }
    case SDL_TEXTINPUT: {
      std::u16string units = Utf8ToUtf16(event.text.text);
      for (char16_t unit : units) {
        InputEvent character;
        character.kind = InputEvent::kChar;
        character.key = int(unit);
        DeliverInput(character);
      }
      return !units.empty();
    }
    case SDL_QUIT:  // the window's close box (and Ctrl+C in the terminal)
      input.kind = InputEvent::kClose;
      break;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_EXPOSED) Show();
      return false;
    default:
      return false;
  }
  DeliverInput(input);
  return true;
}

void SdlBackend::PollInput() {
  SDL_Event event;
  while (SDL_PollEvent(&event))
    Handle(event);
}

void SdlBackend::WaitForInput(uint32_t deadline) {
  SDL_Event event;
  bool delivered = false;
  while (SDL_PollEvent(&event))
    delivered = Handle(event) || delivered;
  if (delivered) return;
  // A blocked wait does not see a Ctrl+C in the terminal (SDL turns it into a quit event
  // only when events are pumped), so it wakes now and then to look.
  int timeout = kLongestWaitMs;
  if (deadline != UINT32_MAX) {
    int32_t left = int32_t(deadline - Now());
    if (left <= 0) return;
    timeout = std::min(int(left), kLongestWaitMs);
  }
  if (SDL_WaitEventTimeout(&event, timeout) != 0) Handle(event);
  PollInput();
}

void SdlBackend::Sleep(int milliseconds) {
  if (milliseconds > 0) std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

void SdlBackend::Raise() {
  if (window_ == nullptr) return;
  SDL_ShowWindow(window_);
  SDL_RaiseWindow(window_);
}

void SdlBackend::Wake() {
  SDL_Event event;
  SDL_zero(event);
  event.type = wake_event_;
  SDL_PushEvent(&event);
}

bool SdlBackend::ReadPixels(Surface* pixels) {
  if (renderer_ == nullptr) return false;
  int width = 0, height = 0;
  if (SDL_GetRendererOutputSize(renderer_, &width, &height) != 0) return false;
  pixels->width = width;
  pixels->height = height;
  pixels->pixels.assign(size_t(width) * size_t(height), 0);
  // Drawn again before reading: after a present the back buffer's content is undefined.
  SDL_RenderClear(renderer_);
  SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
  int read = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGB888, pixels->pixels.data(),
                                  width * 4);
  SDL_RenderPresent(renderer_);
  if (read != 0) return false;
  for (Color& c : pixels->pixels)
    c &= 0xFFFFFF;
  return true;
}

}  // namespace

std::unique_ptr<Backend> CreateSdlBackend(int zoom, std::string* error) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    if (error != nullptr) *error = SDL_GetError();
    return nullptr;
  }
  // Without a display SDL falls back to a driver that shows nothing; a window there would
  // wait for input that never comes. Only taken when asked for by name.
  const char* driver = SDL_GetCurrentVideoDriver();
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  bool invisible = driver != nullptr && (SDL_strcasecmp(driver, "offscreen") == 0 ||
                                         SDL_strcasecmp(driver, "dummy") == 0);
  if (invisible && (asked == nullptr || SDL_strcasecmp(asked, driver) != 0)) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    if (error != nullptr) *error = "no display";
    return nullptr;
  }
  uint32_t wake_event = SDL_RegisterEvents(1);
  return std::make_unique<SdlBackend>(std::clamp(zoom, 1, 16), wake_event);
}

bool ReadWindowPixels(Backend* backend, Surface* pixels) {
  auto* sdl = dynamic_cast<SdlBackend*>(backend);
  return sdl != nullptr && sdl->ReadPixels(pixels);
}

}  // namespace pf::sdl
