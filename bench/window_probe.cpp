// Starts the program in a desktop window and measures it from outside, the way a user
// meets it: how long until its window shows a drawn screen, how much memory and how many
// threads it holds after start, how much CPU it takes while nobody touches it, and how it
// ends on SIGTERM. One line of figures on stdout.
//
//   window_probe [--idle MS] [--settle MS] [--title TEXT] [--libraries FILE]
//                -- PROGRAM [ARGS...]
//
// The window watched for is the one whose title holds TEXT (default "Verbarium").
// --libraries writes the shared libraries the program has loaded once it has settled, a
// file name a line.
//
// Needs an X display (DISPLAY): bench/desktop_window.sh runs it under Xvfb.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

int IgnoreXError(Display*, XErrorEvent*) {
  return 0;  // a window that went away between two calls
}

const char* g_title = "Verbarium";

bool IsProgramWindow(Display* display, Window window) {
  char* name = nullptr;
  if (XFetchName(display, window, &name) == 0 || name == nullptr) return false;
  bool ours = std::strstr(name, g_title) != nullptr;
  XFree(name);
  return ours;
}

// A viewable top-level window of the program's whose picture has more than two colours:
// a neutral background alone, or a black or white window not drawn yet, has fewer.
bool WindowDrawn(Display* display) {
  Window root_return, parent;
  Window* children = nullptr;
  unsigned count = 0;
  if (!XQueryTree(display, DefaultRootWindow(display), &root_return, &parent, &children, &count))
    return false;
  bool drawn = false;
  for (unsigned i = 0; i < count && !drawn; ++i) {
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, children[i], &attributes)) continue;
    if (attributes.map_state != IsViewable || !IsProgramWindow(display, children[i])) continue;
    XImage* image = XGetImage(display, children[i], 0, 0, unsigned(attributes.width),
                              unsigned(attributes.height), AllPlanes, ZPixmap);
    if (image == nullptr) continue;
    std::set<unsigned long> colours;
    for (int y = 0; y < attributes.height && colours.size() < 3; y += 3) {
      for (int x = 0; x < attributes.width && colours.size() < 3; x += 3)
        colours.insert(XGetPixel(image, x, y));
    }
    XDestroyImage(image);
    drawn = colours.size() >= 3;
  }
  if (children != nullptr) XFree(children);
  return drawn;
}

std::string StatusField(pid_t pid, const char* field) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind(field, 0) == 0) {
      std::istringstream values(line.substr(std::strlen(field)));
      std::string value;
      values >> value;
      return value;
    }
  }
  return "?";
}

// The file names of the shared libraries mapped into the process, sorted.
std::set<std::string> Libraries(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/maps");
  std::set<std::string> libraries;
  std::string line;
  while (std::getline(in, line)) {
    const size_t slash = line.rfind('/');
    if (slash == std::string::npos) continue;
    const std::string name = line.substr(slash + 1);
    if (name.find(".so") != std::string::npos) libraries.insert(name);
  }
  return libraries;
}

// User plus system time of the process in clock ticks.
long long CpuTicks(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  size_t end = text.rfind(')');
  if (end == std::string::npos) return -1;
  std::istringstream fields(text.substr(end + 2));
  std::string field;
  long long utime = 0, stime = 0;
  for (int i = 3; fields >> field; ++i) {  // field 3 is the state
    if (i == 14) utime = std::atoll(field.c_str());
    if (i == 15) {
      stime = std::atoll(field.c_str());
      break;
    }
  }
  return utime + stime;
}

}  // namespace

int main(int argc, char** argv) {
  int idle_ms = 3000;
  int settle_ms = 1000;
  const char* libraries_file = nullptr;
  int first = 1;
  for (; first < argc; ++first) {
    std::string option = argv[first];
    if (option == "--") {
      ++first;
      break;
    }
    if (option == "--idle" && first + 1 < argc) {
      idle_ms = std::atoi(argv[++first]);
    } else if (option == "--settle" && first + 1 < argc) {
      settle_ms = std::atoi(argv[++first]);
    } else if (option == "--title" && first + 1 < argc) {
      g_title = argv[++first];
    } else if (option == "--libraries" && first + 1 < argc) {
      libraries_file = argv[++first];
    } else {
      std::fprintf(stderr,
                   "usage: window_probe [--idle MS] [--settle MS] [--title TEXT] "
                   "[--libraries FILE] -- PROGRAM [ARGS...]\n");
      return 2;
    }
  }
  if (first >= argc) {
    std::fprintf(stderr, "window_probe: no program given\n");
    return 2;
  }
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    std::fprintf(stderr, "window_probe: no X display\n");
    return 2;
  }
  XSetErrorHandler(IgnoreXError);

  const Clock::time_point start = Clock::now();
  pid_t pid = fork();
  if (pid == 0) {
    execvp(argv[first], argv + first);
    _exit(127);
  }
  double drawn_ms = -1;
  while (Clock::now() - start < std::chrono::seconds(10)) {
    if (WindowDrawn(display)) {
      drawn_ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
      break;
    }
    int status = 0;
    if (waitpid(pid, &status, WNOHANG) == pid) {
      std::fprintf(stderr, "window_probe: the program ended before it drew its window\n");
      return 1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(settle_ms));
  std::string rss_kib = StatusField(pid, "VmRSS:");
  std::string threads = StatusField(pid, "Threads:");
  if (libraries_file != nullptr) {
    std::ofstream out(libraries_file);
    for (const std::string& library : Libraries(pid))
      out << library << "\n";
  }
  long long before = CpuTicks(pid);
  std::this_thread::sleep_for(std::chrono::milliseconds(idle_ms));
  long long after = CpuTicks(pid);
  double idle_cpu_ms = double(after - before) * 1000.0 / double(sysconf(_SC_CLK_TCK));

  const Clock::time_point asked = Clock::now();
  kill(pid, SIGTERM);
  int status = 0;
  bool ended = false;
  while (Clock::now() - asked < std::chrono::seconds(5)) {
    if (waitpid(pid, &status, WNOHANG) == pid) {
      ended = true;
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  std::string end = "still running";
  if (!ended) {
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
  } else if (WIFEXITED(status)) {
    end = "exit " + std::to_string(WEXITSTATUS(status));
  } else if (WIFSIGNALED(status)) {
    end = "signal " + std::to_string(WTERMSIG(status));
  }
  std::printf("drawn_ms %.1f rss_kib %s threads %s idle_cpu_ms %.0f sigterm %s\n", drawn_ms,
              rss_kib.c_str(), threads.c_str(), idle_cpu_ms, end.c_str());
  XCloseDisplay(display);
  return drawn_ms >= 0 ? 0 : 1;
}
