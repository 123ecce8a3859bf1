// Running the real program headless under a Driver, for tests and scripted runs.
// RunScenario forks, so every scenario has a fresh process (the program keeps its state in
// program-wide instances) and the program may end the process (Exit) without ending the
// test; the exit code comes back in the result.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/backend/headless/driver.h"

namespace pf::headless {

struct Options {
  std::string device_root;  // host folder of the device (must exist)
  int screen_width = 240;
  int screen_height = 320;
  std::string installer_command;      // for .cab packages; empty: none
  bool install_program_files = true;  // run the launcher's device set-up first
  // Asked in the child after the steps: how many test assertions failed there (tests pass
  // a function of their test framework's).
  std::function<int()> failure_count;
  // The device image to install from; empty: the one beside the executable (or the
  // build's, found in a folder above a test's executable).
  std::string image_folder;
  // Hold the device root's single-copy lock and answer later copies, as the launcher does.
  bool single_copy = false;
  // A step that leaves the program busy for longer than this (real time) fails the run.
  int step_timeout_ms = 20000;
  // Files brought in (host paths, as on the command line): staged before the program
  // starts and offered to it once it runs (platform/launcher/file_import.h); a later copy
  // hands them to the first one.
  std::vector<std::string> arriving_files;
  // Deleted Word Files go to the desktop's trash (PlatformSettings::trash_documents).
  bool trash_documents = false;
};

struct ScenarioResult {
  bool completed = false;  // the steps ran to their end
  bool program_exited = false;
  int exit_code = 0;  // the program's exit code when program_exited
  int failures = 0;   // test assertion failures inside the scenario
  std::string error;  // when the scenario could not run
};

// Forks; in the child sets up the device and the headless backend, starts program_main on
// the device thread, waits until it is idle and runs steps. The child's test failures are
// counted into the result. The parent waits (timeout in real seconds).
ScenarioResult RunScenario(const Options& options, int (*program_main)(),
                           const std::function<void(Driver&)>& steps, int timeout_s = 60);

// The same without forking, for `verbarium --headless --script`: runs program_main under a
// driver in this process and gives the driver to steps. Returns the program's exit code.
int RunHeadless(const Options& options, int (*program_main)(),
                const std::function<void(Driver&)>& steps);

}  // namespace pf::headless
