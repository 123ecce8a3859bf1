// The handheld's runtime services: its C library's rand, the clock, sleep, debug output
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

}  // namespace pf
