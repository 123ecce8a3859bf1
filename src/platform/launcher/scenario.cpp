// RunScenario (a forked child runs the program under a driver and reports back over a
// pipe) and RunHeadless (the same in this process, for scripts).
#include "platform/launcher/scenario.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <sstream>

#include "platform/audio/audio_output.h"
#include "platform/backend/headless/headless_backend.h"
#include "platform/files.h"
#include "platform/launcher.h"
#include "platform/launcher/file_import.h"
#include "platform/launcher/platform_setup.h"
#include "platform/launcher/program_hooks.h"
#include "platform/launcher/single_copy.h"
#include "platform/runtime.h"
#include "platform/ui/peer_copies.h"
#include "platform/ui/window_system.h"

namespace pf::headless {

namespace {

// ---- the child's report ----

int g_report_fd = -1;
std::function<int()> g_failure_count;

std::string EncodeReport(const ScenarioResult& result) {
  std::ostringstream out;
  out << "VBREPORT " << int(result.completed) << ' ' << int(result.program_exited) << ' '
      << result.exit_code << ' ' << result.failures << ' ' << result.error.size() << '\n'
      << result.error;
  return out.str();
}

bool DecodeReport(const std::string& data, ScenarioResult* result) {
  std::istringstream in(data);
  std::string tag;
  int completed = 0, exited = 0;
  size_t error_size = 0;
  if (!(in >> tag >> completed >> exited >> result->exit_code >> result->failures >> error_size) ||
      tag != "VBREPORT") {
    return false;
  }
  in.get();  // the line's end
  result->error.assign(error_size, '\0');
  in.read(result->error.data(), std::streamsize(error_size));
  result->completed = completed != 0;
  result->program_exited = exited != 0;
  return bool(in) || error_size == 0;
}

[[noreturn]] void ReportAndLeave(ScenarioResult result) {
  if (g_failure_count) result.failures = g_failure_count();
  std::string report = EncodeReport(result);
  size_t written = 0;
  while (g_report_fd >= 0 && written < report.size()) {
    ssize_t n = write(g_report_fd, report.data() + written, report.size() - written);
    if (n <= 0) break;
    written += size_t(n);
  }
  std::fflush(nullptr);
  _exit(0);
}

void ChildHang(const std::string& message) {
  ScenarioResult result;
  result.error = message;
  Driver driver;
  result.program_exited = driver.ProgramEnded();
  result.exit_code = driver.ExitCode();
  ReportAndLeave(result);
}

// ---- shared set-up ----

// Device root, single copy and program files; an error text when the run cannot go on.
std::string SetUpDevice(const Options& options, SingleCopy* single_copy) {
  if (options.device_root.empty() || !SetDeviceRoot(options.device_root)) {
    return "cannot use the device folder '" + options.device_root + "'";
  }
  bool first_copy = true;
  if (options.single_copy) first_copy = single_copy->Start(GetDeviceRoot());
  if (options.install_program_files && first_copy) {
    if (GetProgramHooks().finish_interrupted_restore != nullptr) {
      GetProgramHooks().finish_interrupted_restore();  // before anything reads the data
    }
    RemoveLeftoverTemporaryFiles();  // no other copy is saving now
    RemoveLeftoverArrivals();
    std::string image = options.image_folder.empty() ? DefaultImageFolder() : options.image_folder;
    if (InstallFromImage(image) != 0) {
      return "cannot install the program's files from the device image '" + image + "'";
    }
  }
  if (options.arriving_files.empty()) return "";
  if (!first_copy) {
    HandFilesToFirstCopy(options.arriving_files);  // the program then brings the first copy up
    return "";
  }
  // Staged before the start, so that a scripted run finds them offered at its first step.
  auto batch = std::make_shared<StagedBatch>(StageFiles(options.arriving_files));
  RunOnUiThread([batch] { QueueStagedBatch(std::move(*batch)); });
  return "";
}

void StartProgram(const Options& options, int (*program_main)(),
                  void (*on_hang)(const std::string&)) {
  DrivenRunOptions driven;
  driven.step_timeout_ms = options.step_timeout_ms > 0 ? options.step_timeout_ms : 20000;
  driven.on_hang = on_hang;
  PlatformSettings settings;
  settings.screen_width = options.screen_width;
  settings.screen_height = options.screen_height;
  settings.audio = AudioOutputKind::kRecorder;
  settings.installer_command = options.installer_command;
  settings.trash_documents = options.trash_documents;
  StartDrivenProgram(
      [settings, program_main] {
        SetUpPlatform(settings);  // on the device thread: it owns the window system
        return program_main();
      },
      driven);
}

}  // namespace

ScenarioResult RunScenario(const Options& options, int (*program_main)(),
                           const std::function<void(Driver&)>& steps, int timeout_s) {
  ScenarioResult result;
  int pipe_fds[2];
  if (pipe2(pipe_fds, O_CLOEXEC) != 0) {
    result.error = std::string("cannot make a pipe: ") + std::strerror(errno);
    return result;
  }
  std::fflush(nullptr);
  pid_t child = fork();
  if (child < 0) {
    result.error = std::string("cannot fork: ") + std::strerror(errno);
    close(pipe_fds[0]);
    close(pipe_fds[1]);
    return result;
  }
  if (child == 0) {
    close(pipe_fds[0]);
    ForgetDriverAfterFork();  // when a scenario starts another one (a second copy)
    g_report_fd = pipe_fds[1];
    g_failure_count = options.failure_count;
    ResetRandForTests();  // every scenario starts like a fresh start of the program
    // Not a static: a scenario started from inside another one gets a fresh one.
    auto* single_copy = new SingleCopy();  // held until the child ends
    std::string error = SetUpDevice(options, single_copy);
    if (!error.empty()) {
      ScenarioResult failed;
      failed.error = error;
      ReportAndLeave(failed);
    }
    StartProgram(options, program_main, &ChildHang);
    Driver driver;
    ScenarioResult done;
    try {
      if (steps) steps(driver);
      done.completed = true;
    } catch (...) {
      done.error = "the scenario's steps threw an exception";
    }
    done.program_exited = driver.ProgramEnded();
    done.exit_code = driver.ExitCode();
    ReportAndLeave(done);
  }

  close(pipe_fds[1]);
  std::string report;
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeout_s);
  bool finished = false;
  for (;;) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                    deadline - std::chrono::steady_clock::now())
                    .count();
    if (left <= 0) break;
    pollfd wait{pipe_fds[0], POLLIN, 0};
    int ready = poll(&wait, 1, int(std::min<long long>(left, 1000)));
    if (ready < 0 && errno != EINTR) break;
    if (ready <= 0) continue;
    char buffer[4096];
    ssize_t n = read(pipe_fds[0], buffer, sizeof(buffer));
    if (n > 0) {
      report.append(buffer, size_t(n));
    } else if (n == 0 || errno != EINTR) {
      finished = true;  // the child is gone (or closed its end)
      break;
    }
  }
  close(pipe_fds[0]);
  if (!finished) kill(child, SIGKILL);
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  if (!finished) {
    result.error = "the scenario did not finish within " + std::to_string(timeout_s) +
                   " s; its process was killed";
    return result;
  }
  if (!DecodeReport(report, &result)) {
    result = ScenarioResult{};
    if (WIFEXITED(status)) {
      result.error = "the scenario's process ended (exit code " +
                     std::to_string(WEXITSTATUS(status)) + ") without a report";
    } else {
      result.error = "the scenario's process was ended by signal " +
                     std::to_string(WIFSIGNALED(status) ? WTERMSIG(status) : 0) +
                     " without a report";
    }
  }
  return result;
}

namespace {

void OnEndSignal(int) {
  AskToEnd();
}

// SIGINT, SIGTERM and SIGHUP end a scripted run as they end the desktop program: as its
// close box (SIGHUP not where the run was started to ignore it, under nohup).
void EndOnSignals() {
  struct sigaction action {};
  action.sa_handler = OnEndSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
  struct sigaction hang_up {};
  sigaction(SIGHUP, nullptr, &hang_up);
  if (hang_up.sa_handler != SIG_IGN) sigaction(SIGHUP, &action, nullptr);
}

}  // namespace

int RunHeadless(const Options& options, int (*program_main)(),
                const std::function<void(Driver&)>& steps) {
  static SingleCopy single_copy;
  EndOnSignals();
  std::string error = SetUpDevice(options, &single_copy);
  if (!error.empty()) {
    std::fprintf(stderr, "verbarium: %s\n", error.c_str());
    return 1;
  }
  StartProgram(options, program_main, nullptr);
  Driver driver;
  if (steps) steps(driver);
  // A program that is still running, or that ended the process from inside, has its
  // thread stuck in the program: the process ends here.
  if (!driver.ProgramEnded()) {
    CloseSoundLog();
    std::fflush(nullptr);
    _exit(0);
  }
  if (ProgramEndedInExitProcess()) {
    CloseSoundLog();
    std::fflush(nullptr);
    _exit(driver.ExitCode());
  }
  JoinDeviceThread();
  return driver.ExitCode();
}

}  // namespace pf::headless
