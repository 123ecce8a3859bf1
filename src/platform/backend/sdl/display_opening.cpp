// Opening the display: only the drivers of the session's own display are tried, what the
// libraries write meanwhile is held back, the X input method may keep its compose table
// parsed from one start to the next, and SDL's look for a session bus does not start a
// search that can only fail.
#include "platform/backend/sdl/display_opening.h"

#include <SDL.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace pf::sdl {

namespace {

bool IsSet(const char* variable) {
  const char* value = std::getenv(variable);
  return value != nullptr && value[0] != '\0';
}

// The drivers that can show a window here: x11 on an X display, wayland on a Wayland one;
// "" with neither. SDL would otherwise go on to drivers that show nothing or take over the
// console, and each failing driver may complain on the terminal.
std::string DriversForTheDisplay() {
  std::string drivers = IsSet("DISPLAY") ? "x11" : "";
  if (IsSet("WAYLAND_DISPLAY")) drivers += drivers.empty() ? "wayland" : ",wayland";
  return drivers;
}

// The X input method reads its compose table (some 500 KB of text, most of a desktop
// start's input-method time) at every start unless Xlib may keep a parsed copy: in
// ~/.compose-cache when that folder exists, else where XCOMPOSECACHE says. Without either,
// a folder in the program's own cache serves (Xlib keeps no copy for root). Set only while
// the display opens, so that no program started later inherits it.
class ComposeCacheWhileOpening {
 public:
  ComposeCacheWhileOpening() {
    namespace fs = std::filesystem;
    const char* home = std::getenv("HOME");
    if (getuid() == 0 || std::getenv("XCOMPOSECACHE") != nullptr || home == nullptr ||
        home[0] != '/') {
      return;
    }
    std::error_code error;
    if (fs::is_directory(fs::path(home) / ".compose-cache", error)) return;
    const char* cache_home = std::getenv("XDG_CACHE_HOME");
    const fs::path cache = cache_home != nullptr && cache_home[0] == '/'
                               ? fs::path(cache_home)
                               : fs::path(home) / ".cache";
    const fs::path folder = cache / "verbarium" / "compose";
    if (!fs::is_directory(folder, error)) {
      fs::create_directories(folder, error);
      if (error || chmod(folder.c_str(), 0700) != 0) return;
    }
    set_ = setenv("XCOMPOSECACHE", folder.c_str(), 1) == 0;
  }
  ~ComposeCacheWhileOpening() {
    if (set_) unsetenv("XCOMPOSECACHE");
  }
  ComposeCacheWhileOpening(const ComposeCacheWhileOpening&) = delete;
  ComposeCacheWhileOpening& operator=(const ComposeCacheWhileOpening&) = delete;

 private:
  bool set_ = false;
};

// SDL looks for the session bus whenever a subsystem starts. Where no bus address is set
// and none is at its usual place ($XDG_RUNTIME_DIR/bus), the bus library falls back to
// launching one through dbus-launch: it forks the whole process and tries every folder of
// the PATH, a few milliseconds of every start. Where no dbus-launch is installed that can
// only fail, and an address that cannot exist lets it fail at once. A session with a bus,
// or with dbus-launch to find or start one, is left as it is. Set only while the display
// opens, like the compose cache.
class NoBusLaunchWhileOpening {
 public:
  NoBusLaunchWhileOpening() {
    namespace fs = std::filesystem;
    if (IsSet("DBUS_SESSION_BUS_ADDRESS")) return;
    std::error_code error;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime != nullptr && runtime[0] == '/' && fs::exists(fs::path(runtime) / "bus", error)) {
      return;
    }
    if (CanLaunchBus()) return;
    // /dev/null is no folder, so nothing can ever be at this path.
    set_ = setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/dev/null/no-session-bus", 1) == 0;
  }
  ~NoBusLaunchWhileOpening() {
    if (set_) unsetenv("DBUS_SESSION_BUS_ADDRESS");
  }
  NoBusLaunchWhileOpening(const NoBusLaunchWhileOpening&) = delete;
  NoBusLaunchWhileOpening& operator=(const NoBusLaunchWhileOpening&) = delete;

 private:
  // Where the bus library looks for dbus-launch: its own folder, then the PATH.
  static bool CanLaunchBus() {
    if (access("/usr/bin/dbus-launch", X_OK) == 0) return true;
    const char* path = std::getenv("PATH");
    if (path == nullptr) return false;
    const std::string folders = path;
    size_t start = 0;
    while (start <= folders.size()) {
      size_t end = folders.find(':', start);
      if (end == std::string::npos) end = folders.size();
      // An empty entry is the current folder, as for execvp.
      std::string folder = folders.substr(start, end - start);
      if (folder.empty()) folder = ".";
      if (access((folder + "/dbus-launch").c_str(), X_OK) == 0) return true;
      start = end + 1;
    }
    return false;
  }

  bool set_ = false;
};

// What the display libraries write on the terminal while the display opens is held back:
// when no display opens, the program's own line is the only one; when one does, the lines
// follow as they came.
class TerminalHeldBack {
 public:
  TerminalHeldBack() {
    std::fflush(stderr);
    held_ = memfd_create("display-opening", MFD_CLOEXEC);
    saved_ = held_ >= 0 ? dup(STDERR_FILENO) : -1;
    if (saved_ < 0 || dup2(held_, STDERR_FILENO) < 0) Release(false);
  }
  ~TerminalHeldBack() { Release(false); }
  TerminalHeldBack(const TerminalHeldBack&) = delete;
  TerminalHeldBack& operator=(const TerminalHeldBack&) = delete;

  // Puts the terminal back, with what was written meanwhile when `show`.
  void Release(bool show) {
    if (saved_ >= 0) {
      std::fflush(stderr);
      dup2(saved_, STDERR_FILENO);
      close(saved_);
      saved_ = -1;
      char buffer[4096];
      ssize_t length;
      while (show && (length = pread(held_, buffer, sizeof buffer, shown_)) > 0) {
        shown_ += length;
        if (write(STDERR_FILENO, buffer, size_t(length)) < 0) break;
      }
    }
    if (held_ >= 0) close(held_);
    held_ = -1;
  }

 private:
  int held_ = -1;
  int saved_ = -1;
  off_t shown_ = 0;
};

}  // namespace

bool OpenDisplay(std::string* error) {
  // A driver asked for by name (SDL_VIDEODRIVER: tests use SDL's invisible ones) is SDL's
  // to open; otherwise only the display the session has (over an empty SDL_VIDEODRIVER,
  // which SDL would read as any driver).
  const bool by_name = IsSet("SDL_VIDEODRIVER");
  if (!by_name) {
    const std::string drivers = DriversForTheDisplay();
    if (drivers.empty()) {
      if (error != nullptr) *error = "no display";
      return false;
    }
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, drivers.c_str(), SDL_HINT_OVERRIDE);
  }
  // The backend's own handlers wake the event wait; SDL's would only be seen at the next
  // look at the events.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  // The window's surface stays a plain shared-memory image: SDL would otherwise back it
  // with a GL renderer, which loads a software GL stack and a thread per core.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  // A window on the desktop like any other: the screen saver and the compositor go on.
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  bool opened = false;
  {
    TerminalHeldBack terminal;
    ComposeCacheWhileOpening compose_cache;
    NoBusLaunchWhileOpening no_bus_launch;
    opened = SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
    if (!opened && error != nullptr) *error = SDL_GetError();
    terminal.Release(opened);
  }
  if (!opened) return false;
  // A window on a driver that shows nothing would wait for input that never comes.
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!by_name && driver != nullptr &&
      (SDL_strcasecmp(driver, "offscreen") == 0 || SDL_strcasecmp(driver, "dummy") == 0)) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    if (error != nullptr) *error = "no display";
    return false;
  }
  return true;
}

}  // namespace pf::sdl
