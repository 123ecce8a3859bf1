// The handheld's runtime services: its C library's rand, the clocks, sleep, debug output
// and process exit.
#pragma once

#include <cstdint>

namespace pf {

// The handheld C runtime's generator, never seeded: state starts at 1, each call sets
// state = state * 214013 + 2531011 (32-bit) and returns (state >> 16) & 0x7FFF.
int Rand();
void ResetRandForTests();  // back to state 1

// Milliseconds since start, monotonic. Virtual in headless runs.
uint32_t GetTickCount();

// The wall clock: milliseconds since 1970-01-01 00:00 UTC. Real on the desktop and in the
// page; in headless runs virtual: it starts at a fixed moment (kVirtualWallClockStart, or
// what SetVirtualWallClock set) and moves with the virtual GetTickCount.
int64_t GetUtcMillis();
// The learner's local time at a moment: its offset from UTC in minutes, and its calendar
// day as days since 1970-01-01 (virtual in headless runs: the offset set, else 0).
int32_t GetLocalOffsetMinutes(int64_t utc_millis);
int32_t GetLocalDay(int64_t utc_millis);

// Sleeps; in headless runs advances the virtual clock (and is a point where scripted input
// may arrive while the program has nothing else to do).
void Sleep(int milliseconds);

// One debug output call: written to stderr and appended to "debug.log" in the device root
// (rotated at 1 MiB to "debug.log.1"). The text is printf-formatted and written as given.
void DebugOutput(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Ends the process at once with the code; nothing is closed or saved.
[[noreturn]] void ExitProcess(int code);

// ---- for the backends and tests ----
struct ClockSource {
  uint32_t (*now)();      // milliseconds, monotonic
  void (*sleep)(int ms);  // blocks (real) or advances (virtual)
};
void SetClockSource(const ClockSource& source);  // default: the host's monotonic clock
void SetExitHook(void (*hook)(int code));        // runs just before the process ends
void SetDebugEcho(bool to_stderr);               // default true

// Headless runs: the wall clock reads utc_millis now and moves on with GetTickCount; the
// local time is offset_minutes from UTC. UseRealWallClock goes back to the host's clocks.
constexpr int64_t kVirtualWallClockStart = 1798794000000;  // 2027-01-01 09:00 UTC, a Friday
void SetVirtualWallClock(int64_t utc_millis, int32_t offset_minutes);
void UseRealWallClock();

}  // namespace pf
