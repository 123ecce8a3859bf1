// The active backend and the platform clock it drives.
#include "platform/backend/backend.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "platform/runtime.h"
#include "platform/ui/window_system.h"

namespace pf {

namespace {

// Holds the one active backend and ties the platform clock to it. SetBackend changes both
// together: with a backend set, clock reads and sleeps go through ActiveBackend to it, and with
// null they go straight to the host's steady clock. While none is set, ActiveBackend falls back to
// a HostBackend that shows nothing and has no input.
std::atomic<Backend*> g_backend{nullptr};
BringInFilesHandler g_bring_in_files_handler = nullptr;

uint32_t HostNow() {
  static const auto start = std::chrono::steady_clock::now();
  return uint32_t(std::chrono::duration_cast<std::chrono::milliseconds>(
                      std::chrono::steady_clock::now() - start)
                      .count());
}

void HostSleep(int milliseconds) {
  if (milliseconds > 0) std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

class HostBackend : public Backend {
 public:
  void Present(const Surface&) override {}
  uint32_t Now() override { return HostNow(); }
  void WaitForInput(uint32_t deadline) override {
    // No timer and no input source means nothing could end this wait, so it aborts instead of
    // hanging.
    if (deadline == UINT32_MAX) {
      std::fprintf(stderr,
                   "verbarium: the program waits for input, but no screen backend is set\n");
      std::abort();
    }
    // The signed difference survives the wrap: deadline 5 at now 0xFFFFFFFB leaves 10 ms, and a
    // passed deadline goes negative and skips the sleep.
    int32_t left = int32_t(deadline - HostNow());
    if (left > 0) HostSleep(left);
  }
  void Sleep(int milliseconds) override { HostSleep(milliseconds); }
};

uint32_t BackendNow() {
  return ActiveBackend().Now();
}

// Every sleep of the program shows the screen first: what it holds there is seen.
void BackendSleep(int milliseconds) {
  PresentIfDirty();
  ActiveBackend().Sleep(milliseconds);
}

}  // namespace

Backend& ActiveBackend() {
  // Never deleted, so the reference stays valid even during static destruction.
  static HostBackend* host = new HostBackend();
  Backend* backend = g_backend.load();
  return backend != nullptr ? *backend : *host;
}

void SetBackend(Backend* backend) {
  g_backend = backend;
  if (backend != nullptr) {
    SetClockSource(ClockSource{&BackendNow, &BackendSleep});
  } else {
    SetClockSource(ClockSource{&HostNow, &HostSleep});
  }
  // A virtual clock's runs repeat: their wall clock starts at the same moment each time.
  if (backend != nullptr && backend->HasVirtualClock()) {
    SetVirtualWallClock(kVirtualWallClockStart, 0);
  } else {
    UseRealWallClock();
  }
}

Backend* GetBackend() {
  return g_backend.load();
}

void SetBringInFilesHandler(BringInFilesHandler handler) {
  g_bring_in_files_handler = handler;
}

void BringInFiles(const std::vector<std::string>& host_paths, BringIn how) {
  // Without a handler the paths are dropped, not queued for one set later.
  if (g_bring_in_files_handler != nullptr && !host_paths.empty())
    g_bring_in_files_handler(host_paths, how);
}

}  // namespace pf
