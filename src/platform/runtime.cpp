/*
 * Supplies the program's tick count, sleep, wall clock, local day, random numbers, debug log and
 * process exit. Ticks and sleeps go through a replaceable clock source. The wall clock is the
 * system's, or a virtual one that starts from a given UTC time and advances with those same ticks,
 * so a replaced clock source drives both. Install the clock source before setting the virtual wall
 * clock, because the starting tick is taken from whichever source is active then.
 */
#include "platform/runtime.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdarg>
#include <cstdio>
#include <ctime>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/files.h"

namespace pf {

namespace {

uint32_t g_rand_state = 1;

// Counts from the first call, not from boot, and wraps to 0 after about 49.7 days.
uint32_t HostNow() {
  static const auto start = std::chrono::steady_clock::now();
  const auto elapsed = std::chrono::steady_clock::now() - start;
  return uint32_t(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count());
}

void HostSleep(int milliseconds) {
  if (milliseconds > 0) std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

ClockSource g_clock{HostNow, HostSleep};

// The virtual wall clock: off on the host; when on, the time at tick g_virtual_tick.
std::atomic<bool> g_virtual_wall{false};
std::atomic<int64_t> g_virtual_utc{0};
std::atomic<uint32_t> g_virtual_tick{0};
std::atomic<int32_t> g_virtual_offset{0};
void (*g_exit_hook)(int code) = nullptr;
bool g_debug_echo = true;
std::mutex g_debug_mutex;

constexpr off_t kDebugLogLimit = 1024 * 1024;

void WriteAll(int fd, const char* data, size_t size) {
  while (size > 0) {
    const ssize_t written = write(fd, data, size);
    if (written <= 0) return;
    data += written;
    size -= size_t(written);
  }
}

// Appends to "debug.log" in the device root. When the text would take the log past its
// limit, the log becomes "debug.log.1" (replacing the older one) and a new log starts.
void AppendToDebugLog(const std::string& text) {
  const std::string& root = GetDeviceRoot();
  if (root.empty()) return;
  const std::string log = root + "/debug.log";
  struct stat info;
  // A text that exactly reaches the limit still fits. An empty log is not renamed, so a single
  // oversized text cannot push out the older log.
  if (lstat(log.c_str(), &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0 &&
      info.st_size + off_t(text.size()) > kDebugLogLimit) {
    rename(log.c_str(), (log + ".1").c_str());
  }
  // No links followed: the log stays inside the device root.
  const int fd = open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (fd < 0) return;
  WriteAll(fd, text.data(), text.size());
  close(fd);
}

}  // namespace

// The state wraps modulo 2^32 and the result is 0 to 32767. From state 1 the next state is
// 2745024, which gives 41.
int Rand() {
  g_rand_state = g_rand_state * 214013u + 2531011u;
  return int((g_rand_state >> 16) & 0x7FFF);
}

void ResetRandForTests() {
  g_rand_state = 1;
}

uint32_t GetTickCount() {
  return g_clock.now();
}

void Sleep(int milliseconds) {
  g_clock.sleep(milliseconds);
}

int64_t GetUtcMillis() {
  if (g_virtual_wall.load()) {
    // Unsigned subtraction stays right across a tick wrap: from 0xFFFFFFF0 to 0x10 is 32 ms.
    return g_virtual_utc.load() + int64_t(uint32_t(GetTickCount() - g_virtual_tick.load()));
  }
  const auto since_epoch = std::chrono::system_clock::now().time_since_epoch();
  return int64_t(std::chrono::duration_cast<std::chrono::milliseconds>(since_epoch).count());
}

int32_t GetLocalOffsetMinutes(int64_t utc_millis) {
  if (g_virtual_wall.load()) return g_virtual_offset.load();
  const time_t seconds = time_t(utc_millis / 1000);
  struct tm local;
  if (localtime_r(&seconds, &local) == nullptr) return 0;
  return int32_t(local.tm_gmtoff / 60);
}

int32_t GetLocalDay(int64_t utc_millis) {
  const int64_t local = utc_millis + int64_t(GetLocalOffsetMinutes(utc_millis)) * 60000;
  const int64_t day = 86400000;
  // Rounds down, also before 1970: -1 ms is day -1, where plain division would give 0.
  return int32_t(local >= 0 ? local / day : -((-local + day - 1) / day));
}

void DebugOutput(const char* format, ...) {
  va_list args;
  va_start(args, format);
  va_list again;
  // The first formatting uses up args, so a text of 512 bytes or more needs this copy for its
  // second pass.
  va_copy(again, args);
  char small[512];
  const int needed = std::vsnprintf(small, sizeof small, format, args);
  va_end(args);
  std::string text;
  if (needed > 0 && size_t(needed) < sizeof small) {
    text.assign(small, size_t(needed));
  } else if (needed > 0) {
    std::vector<char> large(size_t(needed) + 1);
    std::vsnprintf(large.data(), large.size(), format, again);
    text.assign(large.data(), size_t(needed));
  }
  va_end(again);
  if (text.empty()) return;

  // Held over both echo and append, so texts from several threads keep one order and the size
  // check and rename are not interleaved.
  std::lock_guard<std::mutex> lock(g_debug_mutex);
  if (g_debug_echo) {
    std::fwrite(text.data(), 1, text.size(), stderr);
    std::fflush(stderr);
  }
  AppendToDebugLog(text);
}

void ExitProcess(int code) {
  if (g_exit_hook != nullptr) g_exit_hook(code);
  // _exit skips stdio's own flushing, so buffered output would be lost without this.
  std::fflush(nullptr);
  _exit(code);
}

void SetClockSource(const ClockSource& source) {
  g_clock.now = source.now != nullptr ? source.now : HostNow;
  g_clock.sleep = source.sleep != nullptr ? source.sleep : HostSleep;
}

void SetExitHook(void (*hook)(int code)) {
  g_exit_hook = hook;
}

void SetDebugEcho(bool to_stderr) {
  g_debug_echo = to_stderr;
}

void SetVirtualWallClock(int64_t utc_millis, int32_t offset_minutes) {
  // Off first and on last: a reader checking the flag midway gets the real clock, not half-set
  // values.
  g_virtual_wall = false;
  g_virtual_utc = utc_millis;
  g_virtual_tick = GetTickCount();
  g_virtual_offset = offset_minutes;
  g_virtual_wall = true;
}

void UseRealWallClock() {
  g_virtual_wall = false;
}

}  // namespace pf
