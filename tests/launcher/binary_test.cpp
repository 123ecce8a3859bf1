// The verbarium binary itself: its options, scripted headless runs, a missing display.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <thread>

#include "support/temp_folder.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

const std::string kBinary = std::string(VERBARIUM_BINARY_DIR) + "/verbarium";

struct Outcome {
  int exit_code = -1;
  std::string output;  // stdout and stderr together
};

// Starts the binary with arguments as separate argv entries, stdout and stderr into
// output_path; env entries are added. 0 when it could not start.
pid_t StartBinary(const std::vector<std::string>& arguments, const std::string& folder,
                  const std::vector<std::string>& extra_environment,
                  const std::string& output_path) {
  std::vector<std::string> argv_strings = {kBinary};
  argv_strings.insert(argv_strings.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (std::string& s : argv_strings)
    argv.push_back(s.data());
  argv.push_back(nullptr);
  std::vector<std::string> env_strings;
  for (char** e = environ; *e != nullptr; ++e) {
    std::string entry = *e;
    bool replaced = false;
    for (const std::string& extra : extra_environment) {
      if (entry.compare(0, extra.find('=') + 1, extra, 0, extra.find('=') + 1) == 0) {
        replaced = true;
      }
    }
    if (!replaced) env_strings.push_back(entry);
  }
  env_strings.insert(env_strings.end(), extra_environment.begin(), extra_environment.end());
  std::vector<char*> envp;
  for (std::string& s : env_strings)
    envp.push_back(s.data());
  envp.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, output_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0644);
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
  pid_t pid = 0;
  if (posix_spawn(&pid, kBinary.c_str(), &actions, nullptr, argv.data(), envp.data()) != 0) {
    pid = 0;
  }
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

int ExitCodeOf(int status) {
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// Runs the binary to its end.
Outcome RunBinary(const std::vector<std::string>& arguments, const std::string& folder,
                  const std::vector<std::string>& extra_environment = {}) {
  TempFolder capture;
  std::string output_path = capture.path() + "/output.txt";
  Outcome outcome;
  if (pid_t pid = StartBinary(arguments, folder, extra_environment, output_path); pid != 0) {
    int status = 0;
    waitpid(pid, &status, 0);
    outcome.exit_code = ExitCodeOf(status);
  }
  outcome.output = ReadHostFile(output_path);
  return outcome;
}

class BinaryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!fs::exists(kBinary)) GTEST_SKIP() << "the program is not built yet";
  }
  TempFolder folder_;
};

TEST_F(BinaryTest, VersionHelpAndBadOptions) {
  Outcome version = RunBinary({"--version"}, folder_.path());
  EXPECT_EQ(version.exit_code, 0);
  EXPECT_EQ(version.output, "Verbarium 1.4.678\n");
  Outcome help = RunBinary({"--help"}, folder_.path());
  EXPECT_EQ(help.exit_code, 0);
  EXPECT_NE(help.output.find("--headless --script FILE"), std::string::npos);
  struct Case {
    std::vector<std::string> arguments;
    const char* complaint;
  };
  const Case cases[] = {
      {{"--bogus"}, "unknown option '--bogus'"},
      {{"--zoom", "0"}, "--zoom needs a whole number from 1 to 8"},
      {{"--zoom"}, "--zoom needs a number"},
      {{"--screen", "240by320"}, "--screen needs a size WxH"},
      {{"--headless"}, "--headless needs --script FILE"},
      {{"--script", "x.txt"}, "--script needs --headless"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.complaint);
    Outcome bad = RunBinary(c.arguments, folder_.path());
    EXPECT_EQ(bad.exit_code, 2);
    EXPECT_NE(bad.output.find(c.complaint), std::string::npos) << bad.output;
  }
}

TEST_F(BinaryTest, ABadScriptIsRefusedBeforeAnythingRuns) {
  WriteHostFile(folder_.path() + "/bad.txt", "wait 100\ntapp 1 2\n");
  Outcome outcome =
      RunBinary({"--device", "device", "--headless", "--script", "bad.txt"}, folder_.path());
  EXPECT_EQ(outcome.exit_code, 2);
  EXPECT_NE(outcome.output.find("bad.txt:2: unknown command 'tapp'"), std::string::npos)
      << outcome.output;
  EXPECT_FALSE(fs::exists(folder_.path() + "/device")) << "the device is not even set up";
  Outcome missing = RunBinary({"--headless", "--script", "none.txt"}, folder_.path());
  EXPECT_EQ(missing.exit_code, 2);
  EXPECT_NE(missing.output.find("cannot read the script 'none.txt'"), std::string::npos);
}

TEST_F(BinaryTest, AScriptedRunInstallsTakesAShotAndExits) {
  WriteHostFile(folder_.path() + "/run.txt", "wait 500\nshot screen.png\nexit\n");
  Outcome outcome =
      RunBinary({"--device", "device", "--headless", "--script", "run.txt"}, folder_.path());
  EXPECT_EQ(outcome.exit_code, 0) << outcome.output;
  EXPECT_TRUE(fs::exists(folder_.path() + "/screen.png")) << "relative to the current folder";
  EXPECT_TRUE(fs::is_directory(folder_.path() + "/device/Program Files/Verbarium"));
}

// The program's own line is the only one: the display libraries' complaints (a Wayland
// library's about XDG_RUNTIME_DIR, say) stay off the terminal; and the device is not set up.
TEST_F(BinaryTest, WithoutADisplayItSaysWhatToDoInItsOwnLineAlone) {
  struct Case {
    const char* what;
    std::vector<std::string> environment;
  };
  const Case cases[] = {
      {"no display at all", {"DISPLAY=", "WAYLAND_DISPLAY=", "SDL_VIDEODRIVER="}},
      {"SDL's X11 driver asked for by name",
       {"DISPLAY=", "WAYLAND_DISPLAY=", "SDL_VIDEODRIVER=x11"}},
      {"an X display nobody serves", {"DISPLAY=:4321", "WAYLAND_DISPLAY=", "SDL_VIDEODRIVER="}},
      {"neither an X nor a Wayland display is there",
       {"DISPLAY=:4321", "WAYLAND_DISPLAY=wayland-none", "XDG_RUNTIME_DIR=", "SDL_VIDEODRIVER="}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder run;
    // Under the leak checker: the D-Bus library keeps a buffer of SDL's search for a
    // session bus (with DISPLAY set) to the end; not ours to free.
    WriteHostFile(run.path() + "/leaks.supp", "leak:libdbus-1.so\n");
    std::vector<std::string> environment = c.environment;
    environment.push_back("LSAN_OPTIONS=print_suppressions=0:suppressions=" + run.path() +
                          "/leaks.supp");
    Outcome outcome = RunBinary({"--device", "device"}, run.path(), environment);
    EXPECT_EQ(outcome.exit_code, 1);
    EXPECT_EQ(outcome.output, "no display: use --headless --script FILE\n");
    EXPECT_FALSE(fs::exists(run.path() + "/device"));
  }
}

// The desktop program on SDL's invisible display ends on SIGINT and SIGTERM with 0, also
// while a question waits for an answer (a screen of another size asks at start whether to
// go on).
TEST_F(BinaryTest, SignalsEndTheDesktopProgramWithZeroEvenUnderAQuestion) {
  struct Case {
    const char* what;
    std::vector<std::string> arguments;
    int signal_number;
  };
  const Case cases[] = {
      {"SIGTERM on the main screen", {}, SIGTERM},
      {"SIGTERM under the question", {"--screen", "320x240"}, SIGTERM},
      {"SIGINT under the question", {"--screen", "320x240"}, SIGINT},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder run;
    std::vector<std::string> arguments = {"--device", run.path() + "/device"};
    arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
    const std::string output = run.path() + "/output.txt";
    // No X display even where there is one: SDL's desktop services (D-Bus) stay out.
    pid_t pid = StartBinary(
        arguments, run.path(),
        {"SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy", "DISPLAY=", "WAYLAND_DISPLAY="},
        output);
    ASSERT_NE(pid, 0);
    // Up and waiting: the device installed and the window shown.
    int status = 0;
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    ASSERT_EQ(waitpid(pid, &status, WNOHANG), 0) << "still running: " << ReadHostFile(output);
    kill(pid, c.signal_number);
    pid_t ended = 0;
    for (int i = 0; i < 500 && ended == 0; ++i) {
      ended = waitpid(pid, &status, WNOHANG);
      if (ended == 0) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (ended == 0) {
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      ADD_FAILURE() << "the signal did not end it";
      continue;
    }
    EXPECT_EQ(ExitCodeOf(status), 0) << ReadHostFile(output);
  }
}

}  // namespace
