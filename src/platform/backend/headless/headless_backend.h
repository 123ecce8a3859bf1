// The headless backend: no window, a virtual clock, input from a driver. In unit-test mode
// (InitForUnitTests) the test's own thread runs everything; in driven mode
// (StartDrivenProgram, used by RunScenario and RunHeadless) the program runs on a device
// thread and stops at every idle point until the driver hands it the next step.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>

#include "platform/backend/backend.h"
#include "platform/backend/headless/steps.h"

namespace pf::headless {

class HeadlessBackend : public Backend {
 public:
  // With a step source: a driven run (see steps.h). Without: unit-test mode.
  explicit HeadlessBackend(StepSource* steps) : steps_(steps) {}
  void Present(const Surface&) override {}
  uint32_t Now() override { return now_.load(); }
  void WaitForInput(uint32_t deadline) override;
  void Sleep(int milliseconds) override;
  void Wake() override;
  bool HasVirtualClock() const override { return true; }

  void SetNow(uint32_t now) { now_ = now; }

 private:
  StepSource* steps_;
  std::atomic<uint32_t> now_{0};
};

// ---- driven runs (see platform/launcher/scenario.h) ----
struct DrivenRunOptions {
  int step_timeout_ms = 20000;  // a step that does not reach idle by then is a hang
  // Called on the driver thread when a step hangs; must not return (it ends the process).
  void (*on_hang)(const std::string& message) = nullptr;
};
// Installs the backend in driven mode and the exit hook, starts program_main on the
// device thread and waits until the program is idle (or ended). Once per process.
void StartDrivenProgram(std::function<int()> program, const DrivenRunOptions& options);
// True when the program ended through ExitProcess: its thread is parked for good.
bool ProgramEndedInExitProcess();
// After the steps: waits for a device thread that returned from the program.
void JoinDeviceThread();
// Makes the next step of a driven run the desktop window's close box first, so that a
// scripted run ends as the desktop does on SIGINT, SIGTERM or SIGHUP. Async-signal-safe.
void AskToEnd();
// In a forked child: the parent's driven run (its threads did not come along) is dropped,
// so that the child can start a run of its own.
void ForgetDriverAfterFork();

}  // namespace pf::headless
