// The SDL2 backend. Only this folder includes SDL's headers.
//
// The screen goes straight into the window's own surface, each screen pixel a square of
// whole-factor size, the picture centred on a neutral background: no renderer, so no GL
// stack with its threads and no second window. SIGINT, SIGTERM and SIGHUP close the program
// like the window's close box; a small thread turns them into a wake-up of the event wait.
//
// Sections: signals; the backend (the window, its place and look, the picture, input).
#include "platform/backend/sdl/sdl_backend.h"

#include <SDL.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "platform/backend/sdl/display_opening.h"
#include "platform/backend/sdl/sdl_audio.h"
#include "platform/backend/sdl/window_placement.h"
#include "platform/text.h"
#include "platform/ui/input.h"

namespace pf::sdl {

namespace {

constexpr uint32_t kBackground = 0x404040;  // around the picture when the window is larger
constexpr const char* kNoSoundSuffix = " (no sound)";

// ---- signals ----

std::atomic<bool> g_close_asked{false};
int g_signal_pipe[2] = {-1, -1};

void OnCloseSignal(int) {
  g_close_asked = true;
  const char byte = 1;
  ssize_t written = write(g_signal_pipe[1], &byte, 1);  // async-signal-safe
  (void)written;
}

// Waits for the signal handler's bytes and wakes the event wait for each.
class SignalWatch {
 public:
  explicit SignalWatch(uint32_t wake_event) {
    if (pipe2(g_signal_pipe, O_CLOEXEC) != 0) return;
    thread_ = std::thread([wake_event] {
      char byte;
      while (read(g_signal_pipe[0], &byte, 1) > 0) {
        SDL_Event event;
        SDL_zero(event);
        event.type = wake_event;
        SDL_PushEvent(&event);
      }
    });
    struct sigaction action {};
    action.sa_handler = OnCloseSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGINT, &action, &old_int_);
    sigaction(SIGTERM, &action, &old_term_);
    // A closed terminal too; but a start under nohup keeps ignoring it.
    sigaction(SIGHUP, nullptr, &old_hup_);
    if (old_hup_.sa_handler != SIG_IGN) sigaction(SIGHUP, &action, nullptr);
  }
  ~SignalWatch() {
    if (!thread_.joinable()) return;
    sigaction(SIGINT, &old_int_, nullptr);
    sigaction(SIGTERM, &old_term_, nullptr);
    sigaction(SIGHUP, &old_hup_, nullptr);
    close(g_signal_pipe[1]);  // ends the thread's read
    thread_.join();
    close(g_signal_pipe[0]);
    g_signal_pipe[0] = g_signal_pipe[1] = -1;
  }

 private:
  std::thread thread_;
  struct sigaction old_int_ {};
  struct sigaction old_hup_ {};
  struct sigaction old_term_ {};
};

// ---- files dropped on the window ----

std::vector<std::string> g_dropped;  // the drop under way: handed over whole at its end

// ---- the backend ----

class SdlBackend : public Backend {
 public:
  SdlBackend(int zoom, uint32_t wake_event)
      : zoom_(zoom), wake_event_(wake_event), signals_(wake_event) {}
  ~SdlBackend() override;

  void Present(const Surface& screen) override;
  uint32_t Now() override;
  void WaitForInput(uint32_t deadline) override;
  void Sleep(int milliseconds) override;
  void Raise() override;
  void PollInput() override;
  void Wake() override;
  void SetWindowLook(const std::u16string& title, const Surface* icon) override;
  void OpenAudio(int rate, AudioPull pull, AudioReady ready) override {
    audio_.Open(rate, pull, ready, wake_event_);
  }
  void CloseAudio() override { audio_.Close(); }

  bool ReadPixels(Surface* pixels);
  bool Resize(int width, int height);
  std::string Title() const;
  std::string ShownTitle() const {
    return window_ != nullptr ? SDL_GetWindowTitle(window_) : std::string();
  }
  Rect Bounds() const {
    Rect bounds;
    if (window_ == nullptr) return bounds;
    int width = 0, height = 0;
    SDL_GetWindowPosition(window_, &bounds.left, &bounds.top);
    SDL_GetWindowSize(window_, &width, &height);
    bounds.right = bounds.left + width;
    bounds.bottom = bounds.top + height;
    return bounds;
  }
  Rect Usable() const { return usable_; }

 private:
  bool OpenWindow(int width, int height);
  void KeepFrameOnTheDisplay();
  void ApplyLook();
  void ShowSoundInTitle();
  bool Handle(const SDL_Event& event);  // true when it delivered input or woke the wait
  bool DeliverCloseSignal();
  void Show();
  void Place();  // the factor and offset for the window's present size
  int ToScreen(int window_coordinate, int offset) const {  // rounds down, also outside
    const int c = window_coordinate - offset;
    return c >= 0 ? c / scale_ : -((-c + scale_ - 1) / scale_);
  }

  int zoom_;
  uint32_t wake_event_;
  SignalWatch signals_;
  SdlAudio audio_;
  SDL_Window* window_ = nullptr;
  std::string title_ = "Verbarium";
  bool title_says_no_sound_ = false;
  Rect usable_;                 // of the display the window opened on
  bool frame_checked_ = false;  // the window manager's frame was seen once
  Surface icon_;
  Surface shown_;  // what the window shows now
  int scale_ = 1;  // the whole factor the picture is drawn at
  int left_ = 0, top_ = 0;
  bool stylus_held_ = false;
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

SdlBackend::~SdlBackend() {
  audio_.Close();
  if (window_ != nullptr) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

// On the display under the pointer, inside its usable area, at the largest whole factor up
// to the asked one that fits. The window manager's frame is not known before the window
// shows: room is left for a usual one, and KeepFrameOnTheDisplay looks again once it is.
bool SdlBackend::OpenWindow(int width, int height) {
  int display = 0;
  if (SDL_GetNumVideoDisplays() > 1) {  // asking for the pointer waits for the X server
    SDL_Point pointer{0, 0};
    SDL_GetGlobalMouseState(&pointer.x, &pointer.y);
    display = std::max(0, SDL_GetPointDisplayIndex(&pointer));
  }
  SDL_Rect usable{0, 0, 0, 0};
  if (SDL_GetDisplayUsableBounds(display, &usable) != 0 &&
      SDL_GetDisplayBounds(display, &usable) != 0) {
    usable = SDL_Rect{0, 0, 1 << 15, 1 << 15};  // nothing known: nothing to fit
  }
  usable_ = Rect{usable.x, usable.y, usable.x + usable.w, usable.y + usable.h};
  const WindowPlacement placement = PlaceWindow(usable_, kUsualFrame, width, height, zoom_);
  // Placed by its frame's corner, as window managers take a new window's position.
  window_ = SDL_CreateWindow(title_.c_str(), placement.outer.left, placement.outer.top,
                             width * placement.factor, height * placement.factor,
                             SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE);
  if (window_ == nullptr) return false;
  SDL_SetWindowMinimumSize(window_, width, height);
  ApplyLook();
  return true;
}

// Once the window manager has said how large its frame is: a window whose frame reaches
// out of the usable area is placed again with the frame it really has.
void SdlBackend::KeepFrameOnTheDisplay() {
  if (frame_checked_ || window_ == nullptr || shown_.width <= 0) return;
  WindowFrame frame;
  if (SDL_GetWindowBordersSize(window_, &frame.top, &frame.left, &frame.bottom, &frame.right) !=
          0 ||
      frame.top <= 0) {
    return;  // not known yet
  }
  frame_checked_ = true;
  int x = 0, y = 0, width = 0, height = 0;
  SDL_GetWindowPosition(window_, &x, &y);
  SDL_GetWindowSize(window_, &width, &height);
  const Rect outer{x - frame.left, y - frame.top, x + width + frame.right,
                   y + height + frame.bottom};
  if (outer.left >= usable_.left && outer.top >= usable_.top && outer.right <= usable_.right &&
      outer.bottom <= usable_.bottom) {
    return;
  }
  const WindowPlacement placement =
      PlaceWindow(usable_, frame, shown_.width, shown_.height, std::max(1, width / shown_.width));
  SDL_SetWindowSize(window_, shown_.width * placement.factor, shown_.height * placement.factor);
  SDL_SetWindowPosition(window_, placement.inside.x, placement.inside.y);
}

void SdlBackend::SetWindowLook(const std::u16string& title, const Surface* icon) {
  if (!title.empty()) title_ = Utf16ToUtf8(title.c_str());
  icon_ = icon != nullptr ? *icon : Surface();
  if (window_ != nullptr) ApplyLook();
}

std::string SdlBackend::Title() const {
  return title_says_no_sound_ ? title_ + kNoSoundSuffix : title_;
}

// Without a sound device the window's title says so, as the terminal line does.
void SdlBackend::ShowSoundInTitle() {
  if (window_ == nullptr || audio_.Missing() == title_says_no_sound_) return;
  title_says_no_sound_ = audio_.Missing();
  SDL_SetWindowTitle(window_, Title().c_str());
}

void SdlBackend::ApplyLook() {
  title_says_no_sound_ = audio_.Missing();
  SDL_SetWindowTitle(window_, Title().c_str());
  if (icon_.width <= 0 || icon_.height <= 0) return;
  SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(
      icon_.pixels.data(), icon_.width, icon_.height, 32, icon_.width * 4, SDL_PIXELFORMAT_RGB888);
  if (icon == nullptr) return;
  SDL_SetWindowIcon(window_, icon);
  SDL_FreeSurface(icon);
}

void SdlBackend::Place() {
  int width = 0, height = 0;
  SDL_GetWindowSize(window_, &width, &height);
  scale_ =
      std::max(1, std::min(width / std::max(1, shown_.width), height / std::max(1, shown_.height)));
  left_ = (width - shown_.width * scale_) / 2;
  top_ = (height - shown_.height * scale_) / 2;
}

// Into the window's surface, row by row: one screen row becomes `scale_` equal rows.
void SdlBackend::Show() {
  if (window_ == nullptr || shown_.width <= 0) return;
  SDL_Surface* target = SDL_GetWindowSurface(window_);
  if (target == nullptr) return;
  Place();
  // The background only around the picture: at the usual size there is none, and the
  // picture's rows cover the rest.
  const Uint32 background = SDL_MapRGB(target->format, (kBackground >> 16) & 0xFF,
                                       (kBackground >> 8) & 0xFF, kBackground & 0xFF);
  const SDL_Rect picture{left_, top_, shown_.width * scale_, shown_.height * scale_};
  const SDL_Rect margins[4] = {
      {0, 0, target->w, std::max(0, picture.y)},
      {0, picture.y + picture.h, target->w, target->h - (picture.y + picture.h)},
      {0, picture.y, std::max(0, picture.x), picture.h},
      {picture.x + picture.w, picture.y, target->w - (picture.x + picture.w), picture.h},
  };
  for (const SDL_Rect& margin : margins) {
    if (margin.w > 0 && margin.h > 0) SDL_FillRect(target, &margin, background);
  }
  // Most X servers hand out a surface of 0x00RRGGBB pixels, the screen's own format; any
  // other goes through SDL's conversion, one screen row at a time.
  const bool same_format = target->format->BytesPerPixel == 4 &&
                           target->format->Rmask == 0xFF0000 && target->format->Gmask == 0xFF00 &&
                           target->format->Bmask == 0xFF;
  std::vector<uint32_t> row(size_t(shown_.width) * size_t(scale_));
  SDL_Surface* row_surface = nullptr;
  if (!same_format) {
    row_surface = SDL_CreateRGBSurfaceWithFormatFrom(row.data(), int(row.size()), 1, 32,
                                                     int(row.size()) * 4, SDL_PIXELFORMAT_RGB888);
    if (row_surface == nullptr) return;
  }
  const int visible_width = std::min(int(row.size()), target->w - std::max(0, left_));
  SDL_LockSurface(target);
  for (int y = 0; y < shown_.height; ++y) {
    const Color* source = &shown_.pixels[size_t(y) * size_t(shown_.width)];
    for (int x = 0; x < shown_.width; ++x)
      std::fill_n(&row[size_t(x) * size_t(scale_)], scale_, source[x] & 0xFFFFFF);
    for (int repeat = 0; repeat < scale_; ++repeat) {
      const int window_y = top_ + y * scale_ + repeat;
      if (window_y < 0 || window_y >= target->h || visible_width <= 0) continue;
      if (same_format) {
        auto* line = reinterpret_cast<uint8_t*>(target->pixels) + size_t(window_y) * target->pitch;
        std::copy_n(row.data(), visible_width,
                    reinterpret_cast<uint32_t*>(line) + std::max(0, left_));
      } else {
        SDL_UnlockSurface(target);
        SDL_Rect to{std::max(0, left_), window_y, visible_width, 1};
        SDL_BlitSurface(row_surface, nullptr, target, &to);
        SDL_LockSurface(target);
      }
    }
  }
  SDL_UnlockSurface(target);
  if (row_surface != nullptr) SDL_FreeSurface(row_surface);
  SDL_UpdateWindowSurface(window_);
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
      return kKeySpace;  // the character comes as text input as well
    case SDLK_TAB:
      return kKeyTab;
    case SDLK_HOME:
      return kKeyHome;
    case SDLK_END:
      return kKeyEnd;
    case SDLK_PAGEUP:
      return kKeyPageUp;
    case SDLK_PAGEDOWN:
      return kKeyPageDown;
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
  // A wake-up ends the wait too when it was taken by the look before the wait: the program
  // has something to look at (files or a raise request from another thread).
  if (event.type == wake_event_) return true;
  InputEvent input;
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (event.button.button != SDL_BUTTON_LEFT) return false;
      stylus_held_ = event.type == SDL_MOUSEBUTTONDOWN;
      SDL_CaptureMouse(stylus_held_ ? SDL_TRUE : SDL_FALSE);
      input.kind = stylus_held_ ? InputEvent::kStylusDown : InputEvent::kStylusUp;
      input.x = ToScreen(event.button.x, left_);
      input.y = ToScreen(event.button.y, top_);
      break;
    case SDL_MOUSEMOTION:
      if (!stylus_held_) return false;
      input.kind = InputEvent::kStylusMove;
      input.x = ToScreen(event.motion.x, left_);
      input.y = ToScreen(event.motion.y, top_);
      break;
    case SDL_MOUSEWHEEL:
      input.kind = InputEvent::kWheel;
      input.notches =
          event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.y : event.wheel.y;
      if (input.notches == 0) return false;  // sideways only
      input.x = ToScreen(event.wheel.mouseX, left_);
      input.y = ToScreen(event.wheel.mouseY, top_);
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
    case SDL_QUIT:  // the window's close box
      input.kind = InputEvent::kClose;
      break;
    case SDL_DROPFILE:  // one file of a drop
      if (event.drop.file != nullptr) g_dropped.emplace_back(event.drop.file);
      SDL_free(event.drop.file);
      return false;
    case SDL_DROPTEXT:
      SDL_free(event.drop.file);
      return false;
    case SDL_DROPCOMPLETE: {
      std::vector<std::string> dropped;
      dropped.swap(g_dropped);
      BringInFiles(dropped);
      return false;
    }
    case SDL_WINDOWEVENT:
      KeepFrameOnTheDisplay();
      // A new size gets a new window surface, which starts out undefined.
      if (event.window.event == SDL_WINDOWEVENT_EXPOSED ||
          event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        Show();
      }
      return false;
    default:
      return false;
  }
  DeliverInput(input);
  return true;
}

// SIGINT, SIGTERM or SIGHUP came: the same as the window's close box.
bool SdlBackend::DeliverCloseSignal() {
  if (!g_close_asked.exchange(false)) return false;
  InputEvent close;
  close.kind = InputEvent::kClose;
  DeliverInput(close);
  return true;
}

void SdlBackend::PollInput() {
  DeliverCloseSignal();
  SDL_Event event;
  while (SDL_PollEvent(&event))
    Handle(event);
  ShowSoundInTitle();
}

void SdlBackend::WaitForInput(uint32_t deadline) {
  SDL_Event event;
  bool delivered = DeliverCloseSignal();
  while (SDL_PollEvent(&event))
    delivered = Handle(event) || delivered;
  ShowSoundInTitle();
  if (delivered) return;
  // Blocks in the window system until an event, a wake-up (another thread, a signal) or
  // the deadline: nothing runs while the program is idle.
  int timeout = -1;
  if (deadline != UINT32_MAX) {
    int32_t left = int32_t(deadline - Now());
    if (left <= 0) return;
    timeout = int(left);
  }
  if (SDL_WaitEventTimeout(&event, timeout) != 0) Handle(event);
  DeliverCloseSignal();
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

bool SdlBackend::Resize(int width, int height) {
  if (window_ == nullptr) return false;
  SDL_SetWindowSize(window_, width, height);
  PollInput();  // the size change event draws the picture anew
  Show();
  return true;
}

bool SdlBackend::ReadPixels(Surface* pixels) {
  if (window_ == nullptr) return false;
  SDL_Surface* target = SDL_GetWindowSurface(window_);
  if (target == nullptr) return false;
  SDL_Surface* copy = SDL_ConvertSurfaceFormat(target, SDL_PIXELFORMAT_RGB888, 0);
  if (copy == nullptr) return false;
  pixels->width = copy->w;
  pixels->height = copy->h;
  pixels->pixels.resize(size_t(copy->w) * size_t(copy->h));
  for (int y = 0; y < copy->h; ++y) {
    const auto* line = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(copy->pixels) +
                                                         y * copy->pitch);
    for (int x = 0; x < copy->w; ++x)
      pixels->pixels[size_t(y) * size_t(copy->w) + size_t(x)] = line[x] & 0xFFFFFF;
  }
  SDL_FreeSurface(copy);
  return true;
}

}  // namespace

std::unique_ptr<Backend> CreateSdlBackend(int zoom, std::string* error) {
  if (!OpenDisplay(error)) return nullptr;
  uint32_t wake_event = SDL_RegisterEvents(1);
  return std::make_unique<SdlBackend>(std::clamp(zoom, 1, 16), wake_event);
}

bool ReadWindowPixels(Backend* backend, Surface* pixels) {
  auto* sdl = dynamic_cast<SdlBackend*>(backend);
  return sdl != nullptr && sdl->ReadPixels(pixels);
}

bool ResizeWindow(Backend* backend, int width, int height) {
  auto* sdl = dynamic_cast<SdlBackend*>(backend);
  return sdl != nullptr && sdl->Resize(width, height);
}

std::string WindowTitle(Backend* backend) {
  auto* sdl = dynamic_cast<SdlBackend*>(backend);
  return sdl != nullptr ? sdl->ShownTitle() : std::string();
}

Rect WindowRect(Backend* backend) {
  auto* sdl = dynamic_cast<SdlBackend*>(backend);
  return sdl != nullptr ? sdl->Bounds() : Rect{};
}

Rect UsableArea(Backend* backend) {
  auto* sdl = dynamic_cast<SdlBackend*>(backend);
  return sdl != nullptr ? sdl->Usable() : Rect{};
}

}  // namespace pf::sdl
