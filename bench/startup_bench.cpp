// Start-up as the user meets it: the whole program process, from its start to the first
// frame of the main screen (a screenshot) and its exit, on a fresh copy of a device that
// holds the demo Word Files. Goal: under 150 ms a run.
//
// The device is set up once by a first start of the program itself; every run then gets a
// copy of it made outside the timed part.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

const std::string kProgram = std::string(VERBARIUM_BINARY_DIR) + "/verbarium";

// Runs the program headless with the script; its exit status, or -1 when it cannot start.
int RunProgram(const std::string& device, const std::string& script) {
  std::vector<std::string> words = {kProgram, "--device", device, "--headless", "--script", script};
  std::vector<char*> argv;
  for (std::string& word : words)
    argv.push_back(word.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const int error = posix_spawn(&pid, kProgram.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (error != 0) return -1;
  int status = 0;
  while (waitpid(pid, &status, 0) < 0) {
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class Workspace {
 public:
  Workspace() {
    char pattern[] = "/tmp/verbarium-startup-XXXXXX";
    const char* made = mkdtemp(pattern);
    folder_ = made != nullptr ? made : "";
  }
  ~Workspace() {
    std::error_code ignored;
    if (!folder_.empty()) fs::remove_all(folder_, ignored);
  }
  const std::string& folder() const { return folder_; }

 private:
  std::string folder_;
};

void BM_StartToFirstFrameAndExit(benchmark::State& state) {
  if (!fs::exists(kProgram)) {
    state.SkipWithError("build the verbarium target first");
    return;
  }
  Workspace workspace;
  const std::string demo = workspace.folder() + "/demo";
  const std::string device = workspace.folder() + "/device";
  const std::string script = workspace.folder() + "/script.txt";
  const std::string shot = workspace.folder() + "/first-frame.png";
  std::ofstream(script) << "shot " << shot << "\nexit\n";
  // The demo device, as the first start on an empty device leaves it.
  if (RunProgram(demo, script) != 0 || !fs::exists(demo + "/My Documents/VRBS")) {
    state.SkipWithError("the program could not set up a demo device");
    return;
  }
  for (auto _ : state) {
    state.PauseTiming();
    fs::remove_all(device);
    fs::remove(shot);
    fs::copy(demo, device, fs::copy_options::recursive);
    state.ResumeTiming();
    const int status = RunProgram(device, script);
    state.PauseTiming();
    if (status != 0 || !fs::exists(shot)) {
      state.SkipWithError("the program did not show its main screen and exit");
      break;
    }
    state.ResumeTiming();
  }
}
BENCHMARK(BM_StartToFirstFrameAndExit)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(30);

}  // namespace

BENCHMARK_MAIN();
