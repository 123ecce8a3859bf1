// The verbarium binary itself: its options, scripted headless runs, a missing display.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <thread>

#include "platform/launcher/single_copy.h"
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
// output_path; env entries NAME=VALUE are added, a NAME alone is left out. 0 when it could
// not start.
pid_t StartBinary(const std::vector<std::string>& arguments, const std::string& folder,
                  const std::vector<std::string>& extra_environment, const std::string& output_path,
                  const std::string& binary = kBinary) {
  std::vector<std::string> argv_strings = {binary};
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
      const std::string name = extra.substr(0, extra.find('=')) + "=";
      if (entry.compare(0, name.size(), name) == 0) replaced = true;
    }
    if (!replaced) env_strings.push_back(entry);
  }
  for (const std::string& extra : extra_environment) {
    if (extra.find('=') != std::string::npos) env_strings.push_back(extra);
  }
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
  // SIGHUP as a terminal's start gives it, also where the tests run under nohup.
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t defaults;
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGHUP);
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
  pid_t pid = 0;
  if (posix_spawn(&pid, binary.c_str(), &actions, &attributes, argv.data(), envp.data()) != 0) {
    pid = 0;
  }
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

int ExitCodeOf(int status) {
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// Runs the binary to its end.
Outcome RunBinary(const std::vector<std::string>& arguments, const std::string& folder,
                  const std::vector<std::string>& extra_environment = {},
                  const std::string& binary = kBinary) {
  TempFolder capture;
  std::string output_path = capture.path() + "/output.txt";
  Outcome outcome;
  if (pid_t pid = StartBinary(arguments, folder, extra_environment, output_path, binary);
      pid != 0) {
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
  EXPECT_NE(help.output.find("--sound-log FILE"), std::string::npos);
  EXPECT_NE(help.output.find("pageup, pagedown"), std::string::npos);
  EXPECT_NE(help.output.find("[--version]\n                 [--backup FILE.zip | --restore "
                             "FILE.zip] [FILE...]"),
            std::string::npos);
  EXPECT_NE(help.output.find("  FILE...          Word Files (.xwf)"), std::string::npos);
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
      {{"--sound-log"}, "--sound-log needs a file"},
      {{"--sound-log="}, "--sound-log needs a file"},
      {{"--backup"}, "--backup needs a zip file"},
      {{"--backup", "a.zip", "--restore", "b.zip"}, "--backup and --restore go one at a time"},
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

// The desktop's backup is the page's: made on one device, restored on another, the
// learner's files come back; a damaged one changes nothing.
TEST_F(BinaryTest, BackupAndRestoreCarryTheLearnersDataToAnotherDevice) {
  WriteHostFile(folder_.path() + "/run.txt", "wait 500\nexit\n");
  ASSERT_EQ(
      RunBinary({"--device", "one", "--headless", "--script", "run.txt"}, folder_.path()).exit_code,
      0);
  Outcome backup = RunBinary({"--device", "one", "--backup", "saved.zip"}, folder_.path());
  EXPECT_EQ(backup.exit_code, 0) << backup.output;
  EXPECT_EQ(backup.output.rfind("Backed up ", 0), 0u) << backup.output;
  Outcome restore = RunBinary({"--device", "two", "--restore", "saved.zip"}, folder_.path());
  EXPECT_EQ(restore.exit_code, 0) << restore.output;
  EXPECT_EQ(restore.output.rfind("Restored ", 0), 0u) << restore.output;
  for (const char* file : {"Program Files/Verbarium/wfi.vrb", "Program Files/Verbarium/dvrb.opt"}) {
    SCOPED_TRACE(file);
    const std::string one = ReadHostFile(folder_.path() + "/one/" + file);
    EXPECT_FALSE(one.empty());
    EXPECT_EQ(ReadHostFile(folder_.path() + "/two/" + file), one);
  }
  {
    // While a copy runs on the device it would save its state over what came back.
    pf::SingleCopy running;
    ASSERT_TRUE(running.Start(folder_.path() + "/two"));
    Outcome refused = RunBinary({"--device", "two", "--restore", "saved.zip"}, folder_.path());
    EXPECT_EQ(refused.exit_code, 1);
    EXPECT_NE(refused.output.find("Verbarium is running on this device: close it, then restore"),
              std::string::npos)
        << refused.output;
  }
  WriteHostFile(folder_.path() + "/damaged.zip",
                ReadHostFile(folder_.path() + "/saved.zip").substr(0, 100));
  Outcome damaged = RunBinary({"--device", "two", "--restore", "damaged.zip"}, folder_.path());
  EXPECT_EQ(damaged.exit_code, 1);
  EXPECT_NE(damaged.output.find("\"damaged.zip\" is not a Verbarium backup"), std::string::npos)
      << damaged.output;
}

// A scripted run's answer is in the device's history, which --history writes as CSV without
// starting the program; the times are the virtual wall clock's, as the script set it (the
// learner's local day is already the next).
TEST_F(BinaryTest, TheHistoryOfAScriptedRunIsWrittenAsCsv) {
  WriteHostFile(folder_.path() + "/run.txt",
                "wait 500\nclock 2027-01-04T23:58 +00:05\ntap 64 274\nwait 2500\ntype zzz\n"
                "key enter\nwait 100\nexit\n");
  Outcome run =
      RunBinary({"--device", "device", "--headless", "--script", "run.txt"}, folder_.path());
  ASSERT_EQ(run.exit_code, 0) << run.output;
  Outcome history = RunBinary({"--device", "device", "--history", "history.csv"}, folder_.path());
  EXPECT_EQ(history.exit_code, 0) << history.output;
  EXPECT_EQ(history.output, "1 records written to history.csv\n");
  const std::string csv = ReadHostFile(folder_.path() + "/history.csv");
  const std::string header =
      "utc,local_day,event,exercise,right,seconds,words_shown,word_file,word\r\n";
  ASSERT_EQ(csv.substr(0, header.size()), header);
  // The demo Word Files' first, Animals, is open; its first Typing word was asked.
  EXPECT_EQ(csv.substr(header.size()),
            "2027-01-04T23:58:02.500Z,2027-01-05,answer,Typing,0,2.500,,\"Animals\",\"vaca\"\r\n");

  // No journal: the header alone. A file that cannot be written: 1, and nothing started.
  Outcome empty = RunBinary({"--device", "fresh", "--history", "empty.csv"}, folder_.path());
  EXPECT_EQ(empty.exit_code, 0) << empty.output;
  EXPECT_EQ(ReadHostFile(folder_.path() + "/empty.csv"), header);
  EXPECT_FALSE(fs::exists(folder_.path() + "/fresh/Program Files")) << "nothing was installed";
  Outcome refused =
      RunBinary({"--device", "device", "--history", "no/such/folder/h.csv"}, folder_.path());
  EXPECT_EQ(refused.exit_code, 1);
  EXPECT_NE(refused.output.find("cannot write 'no/such/folder/h.csv'"), std::string::npos);
  Outcome missing = RunBinary({"--history"}, folder_.path());
  EXPECT_EQ(missing.exit_code, 2);
  EXPECT_NE(missing.output.find("--history needs a file"), std::string::npos);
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

// True once the process has a handler of its own for the signal (its /proc status).
bool Catches(pid_t pid, int signal_number) {
  const std::string status = ReadHostFile("/proc/" + std::to_string(pid) + "/status");
  const size_t at = status.find("SigCgt:\t");
  if (at == std::string::npos) return false;
  const unsigned long long caught = std::stoull(status.substr(at + 8, 16), nullptr, 16);
  return (caught >> (signal_number - 1)) & 1;
}

// Waits, without a guess at how long a start takes, until the condition holds or the
// process has ended (then *ended is set and *status holds how); false when it ended or
// two minutes passed.
template <typename Condition>
bool WaitUntil(pid_t pid, Condition condition, bool* ended, int* status) {
  const auto give_up = std::chrono::steady_clock::now() + std::chrono::minutes(2);
  while (std::chrono::steady_clock::now() < give_up) {
    if (waitpid(pid, status, WNOHANG) == pid) {
      *ended = true;
      return false;
    }
    if (condition()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return false;
}

// The desktop program on SDL's invisible display ends on SIGINT, SIGTERM and SIGHUP with 0, also
// while a question waits for an answer (a screen of another size asks at start whether to
// go on). The question is known to be up when the sound log shows the box's sound.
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
      {"SIGHUP (a closed terminal) under the question", {"--screen", "320x240"}, SIGHUP},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder run;
    const std::string sounds = run.path() + "/sounds.txt";
    std::vector<std::string> arguments = {"--device", run.path() + "/device", "--sound-log",
                                          sounds};
    arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
    const std::string output = run.path() + "/output.txt";
    // No X display even where there is one: SDL's desktop services (D-Bus) stay out.
    pid_t pid = StartBinary(
        arguments, run.path(),
        {"SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy", "DISPLAY=", "WAYLAND_DISPLAY="},
        output);
    ASSERT_NE(pid, 0);
    const bool question = !c.arguments.empty();
    bool ended = false;
    int status = 0;
    const bool up = WaitUntil(
        pid,
        [&] {
          return Catches(pid, c.signal_number) &&
                 (!question || ReadHostFile(sounds).find(" interface 0") != std::string::npos);
        },
        &ended, &status);
    if (!up && !ended) kill(pid, SIGKILL);
    ASSERT_TRUE(up) << "up and waiting: " << ReadHostFile(output);
    kill(pid, c.signal_number);
    WaitUntil(
        pid, [] { return false; }, &ended, &status);
    if (!ended) {
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      ADD_FAILURE() << "the signal did not end it";
      continue;
    }
    EXPECT_EQ(ExitCodeOf(status), 0) << ReadHostFile(output);
  }
}

// SDL looks for a session bus at every start; the program spares it only a launch that
// cannot succeed (no dbus-launch anywhere). A bus at its usual place, one named by its
// address, and a dbus-launch on the PATH are used as before. DISPLAY names an X display
// only for the bus library's sake (it launches a bus only for one); SDL's invisible
// driver shows the window.
TEST_F(BinaryTest, TheSessionBusIsLookedForAsBefore) {
  struct Case {
    const char* what;
    bool launcher;        // a dbus-launch on the PATH, which notes that it ran
    const char* address;  // DBUS_SESSION_BUS_ADDRESS, %s the listening socket; or unset
    bool usual_place;     // the socket at $XDG_RUNTIME_DIR/bus
  };
  const Case cases[] = {
      {"a dbus-launch on the PATH", true, nullptr, false},
      {"a bus at its usual place", false, nullptr, true},
      {"a bus named by its address", false, "unix:path=%s", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder run;
    fs::create_directories(run.path() + "/bin");
    fs::create_directories(run.path() + "/runtime");
    chmod((run.path() + "/runtime").c_str(), 0700);
    const std::string launched = run.path() + "/launched.txt";
    if (c.launcher) {
      const std::string launcher = run.path() + "/bin/dbus-launch";
      WriteHostFile(launcher, "#!/bin/sh\necho \"$@\" >> '" + launched + "'\nexit 1\n");
      chmod(launcher.c_str(), 0755);
    }
    const std::string socket_path =
        c.usual_place ? run.path() + "/runtime/bus" : run.path() + "/bus.socket";
    const int listener = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    ASSERT_GE(listener, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    ASSERT_LT(socket_path.size(), sizeof address.sun_path);
    std::strcpy(address.sun_path, socket_path.c_str());
    if (!c.launcher) {
      ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
      ASSERT_EQ(listen(listener, 4), 0);
    }
    WriteHostFile(run.path() + "/leaks.supp", "leak:libdbus-1.so\n");
    std::vector<std::string> environment = {
        "SDL_VIDEODRIVER=offscreen",
        "SDL_AUDIODRIVER=dummy",
        "DISPLAY=:4321",
        "WAYLAND_DISPLAY=",
        "XDG_RUNTIME_DIR=" + run.path() + "/runtime",
        "PATH=" + run.path() + "/bin:/usr/bin:/bin",
        "LSAN_OPTIONS=print_suppressions=0:suppressions=" + run.path() + "/leaks.supp"};
    if (c.address != nullptr) {
      std::string value = c.address;
      value.replace(value.find("%s"), 2, socket_path);
      environment.push_back("DBUS_SESSION_BUS_ADDRESS=" + value);
    } else {
      environment.push_back("DBUS_SESSION_BUS_ADDRESS");
    }
    const std::string output = run.path() + "/output.txt";
    pid_t pid = StartBinary({"--device", run.path() + "/device"}, run.path(), environment, output);
    ASSERT_NE(pid, 0);
    // The look for the bus comes while the display opens, before the signal handlers are
    // in place; a bus that was found waits for its greeting (which never comes) meanwhile.
    bool ended = false;
    int status = 0;
    int connected = -1;
    auto looked = [&] {
      if (c.launcher) return ReadHostFile(launched).find("--autolaunch") != std::string::npos;
      if (connected < 0) connected = accept(listener, nullptr, nullptr);
      return connected >= 0;
    };
    WaitUntil(
        pid, [&] { return looked() || Catches(pid, SIGTERM); }, &ended, &status);
    EXPECT_TRUE(looked()) << ReadHostFile(output);
    if (!ended) {
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
    }
    if (connected >= 0) close(connected);
    close(listener);
  }
}

// A scripted headless run ends on SIGTERM, SIGINT and SIGHUP as the desktop does: as the
// window's close box, before the script's next step. Here the signal comes while Review's drop
// notice is up: the announced drop is made and the program ends with 0 before the script
// would drop a second word.
TEST_F(BinaryTest, SignalsEndAScriptedRunAsTheCloseBoxDoes) {
  for (int signal_number : {SIGTERM, SIGINT, SIGHUP}) {
    SCOPED_TRACE(signal_number);
    TempFolder run;
    std::string script =
        "tap 68 172\n"    // Review Words
        "tap 188 242\n"   // Drop Word: the notice
        "shot up.png\n";  // tells the test the notice is up
    for (int i = 0; i < 100000; ++i)
      script += "wait 1\n";
    script += "key enter\ntap 188 242\nkey enter\nexit\n";  // a second drop, were it not ended
    WriteHostFile(run.path() + "/run.txt", script);
    pid_t pid = StartBinary({"--device", "device", "--headless", "--script", "run.txt"}, run.path(),
                            {}, run.path() + "/output.txt");
    ASSERT_NE(pid, 0);
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while (!fs::exists(run.path() + "/up.png") && std::chrono::steady_clock::now() < give_up)
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    kill(pid, signal_number);
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_EQ(ExitCodeOf(status), 0) << ReadHostFile(run.path() + "/output.txt");
    // The score file's completed count follows its word records.
    const std::string scores =
        ReadHostFile(run.path() + "/device/Program Files/Verbarium/data/Animals.sf");
    ASSERT_GE(scores.size(), 4u);
    const uint32_t words = uint8_t(scores[0]) | uint32_t(uint8_t(scores[1])) << 8;
    ASSERT_GE(scores.size(), 8 + 16 * size_t(words));
    EXPECT_EQ(scores[4 + 16 * words], 1) << "one word dropped, not none and not two";
  }
}

// Files on the command line of a scripted run: a Word File and a word list come in (the
// list built by xwf), a stray file gets its one line, and "--" ends the options.
TEST_F(BinaryTest, TheCommandLineBringsWordFilesAndListsIn) {
  WriteHostFile(folder_.path() + "/Spanish.csv",
                "word,alt_word,meaning,fourth_text,sound\nrojo,,red,,\nazul,,blue,,\n");
  WriteHostFile(folder_.path() + "/-odd.csv",
                "word,alt_word,meaning,fourth_text,sound\nsol,,sun,,\n");
  WriteHostFile(folder_.path() + "/stray.jpg", "\xFF\xD8");
  WriteHostFile(folder_.path() + "/run.txt", "key enter\nexit\n");  // the notice, then out
  Outcome outcome = RunBinary({"--device", "device", "--headless", "--script", "run.txt",
                               "Spanish.csv", "stray.jpg", "--", "-odd.csv"},
                              folder_.path());
  EXPECT_EQ(outcome.exit_code, 0) << outcome.output;
  EXPECT_EQ(outcome.output,
            "verbarium: stray.jpg: not a Word File nor a word list (.xwf, .csv, .kvtml, .txt, "
            ".tsv, .apkg)\n");
  const std::string folder = folder_.path() + "/device/My Documents/VRBS/";
  EXPECT_TRUE(fs::exists(folder + "Spanish.xwf"));
  EXPECT_TRUE(fs::exists(folder + "-odd.xwf"));
  EXPECT_TRUE(fs::exists(folder + "Animals.xwf")) << "the demo Word Files as well";
  const std::string index =
      ReadHostFile(folder_.path() + "/device/Program Files/Verbarium/wfi.vrb");
  EXPECT_NE(index.find(std::string("S\0p\0a\0n\0i\0s\0h\0", 14)), std::string::npos);
}

// Installed, the program finds xwf beside itself in <prefix>/bin; without it a word list gets
// one line saying what is missing and where it was looked for.
TEST_F(BinaryTest, AnInstalledProgramFindsXwfBesideItAndSaysSoWhenItIsMissing) {
  const std::string prefix = folder_.path() + "/prefix";
  fs::create_directories(prefix + "/bin");
  fs::create_directories(prefix + "/share/verbarium");
  fs::copy_file(kBinary, prefix + "/bin/verbarium");  // its own place, not the build's
  fs::create_directory_symlink(VERBARIUM_IMAGE_DIR, prefix + "/share/verbarium/image");
  WriteHostFile(folder_.path() + "/list.csv",
                "word,alt_word,meaning,fourth_text,sound\nuno,,one,,\n");
  WriteHostFile(folder_.path() + "/run.txt", "key enter\nexit\n");
  const std::vector<std::string> arguments = {"--device", "device",  "--headless",
                                              "--script", "run.txt", "list.csv"};
  Outcome missing = RunBinary(arguments, folder_.path(), {}, prefix + "/bin/verbarium");
  EXPECT_EQ(missing.exit_code, 0);
  EXPECT_EQ(missing.output,
            "verbarium: list.csv: xwf, which makes word lists into Word Files, "
            "is missing (" +
                prefix + "/bin/xwf)\n");
  const std::string made = folder_.path() + "/device/My Documents/VRBS/list.xwf";
  EXPECT_FALSE(fs::exists(made));

  fs::create_symlink(std::string(VERBARIUM_BINARY_DIR) + "/tools/xwf/xwf", prefix + "/bin/xwf");
  Outcome found = RunBinary(arguments, folder_.path(), {}, prefix + "/bin/verbarium");
  EXPECT_EQ(found.exit_code, 0);
  EXPECT_EQ(found.output, "");
  EXPECT_TRUE(fs::exists(made));
}

// Two copies on one device: while the first holds the device, a later one never runs the
// program (which would overwrite the first one's saves). Each copy's script takes a shot
// first, so a copy that ran the program leaves its shot.
class TwoCopiesTest : public BinaryTest {
 protected:
  // A scripted run that takes its shot and then keeps going until it is ended.
  pid_t StartCopy(const std::string& name) {
    std::string script = "shot " + name + ".png\n";
    for (int i = 0; i < 100000; ++i)
      script += "wait 1\n";
    script += "exit\n";
    WriteHostFile(folder_.path() + "/" + name + ".txt", script);
    return StartBinary({"--device", "device", "--headless", "--script", name + ".txt"},
                       folder_.path(), {"XDG_RUNTIME_DIR=" + runtime_.path()},
                       folder_.path() + "/" + name + ".out");
  }
  bool Shot(const std::string& name) const {
    return fs::exists(folder_.path() + "/" + name + ".png");
  }
  std::string Output(const std::string& name) const {
    return ReadHostFile(folder_.path() + "/" + name + ".out");
  }
  // Waits for the process's end (up to a minute); its exit code, or -1 (then it is killed).
  static int EndOf(pid_t pid) {
    bool ended = false;
    int status = 0;
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (!ended && std::chrono::steady_clock::now() < give_up) {
      ended = waitpid(pid, &status, WNOHANG) == pid;
      if (!ended) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    if (ended) return ExitCodeOf(status);
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    return -1;
  }
  TempFolder runtime_;
};

TEST_F(TwoCopiesTest, TwoStartsATickApartRunTheProgramOnce) {
  for (int apart_ms : {0, 2, 5, 10}) {
    SCOPED_TRACE(apart_ms);
    fs::remove_all(folder_.path() + "/device");
    fs::remove(folder_.path() + "/a.png");
    fs::remove(folder_.path() + "/b.png");
    const pid_t a = StartCopy("a");
    std::this_thread::sleep_for(std::chrono::milliseconds(apart_ms));
    const pid_t b = StartCopy("b");
    ASSERT_NE(a, 0);
    ASSERT_NE(b, 0);
    // The later copy ends once the first one has come to the front; the first runs on.
    pid_t later = 0;
    int status = 0;
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (later == 0 && std::chrono::steady_clock::now() < give_up) {
      for (pid_t pid : {a, b}) {
        if (later == 0 && waitpid(pid, &status, WNOHANG) == pid) later = pid;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_NE(later, 0) << "neither copy ended";
    const pid_t first = later == a ? b : a;
    const std::string later_name = later == a ? "a" : "b";
    const std::string first_name = later == a ? "b" : "a";
    EXPECT_EQ(ExitCodeOf(status), 0) << Output(later_name);
    EXPECT_EQ(Output(later_name), "");
    EXPECT_FALSE(Shot(later_name)) << "the later copy ran the program";
    while (!Shot(first_name) && waitpid(first, &status, WNOHANG) == 0 &&
           std::chrono::steady_clock::now() < give_up) {
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_TRUE(Shot(first_name)) << Output(first_name);
    kill(first, SIGTERM);
    EXPECT_EQ(EndOf(first), 0);
    EXPECT_FALSE(Shot(later_name));
  }
}

// A later copy given files hands them to the first copy, whatever their names hold: '%'
// (the fields' escape) comes over as it is, and a tab (their separator) too, to be named
// as a single copy names it.
TEST_F(TwoCopiesTest, HandedNamesKeepTheirPercentSignsAndTabs) {
  const pid_t a = StartCopy("a");
  ASSERT_NE(a, 0);
  const auto give_up = std::chrono::steady_clock::now() + std::chrono::minutes(1);
  while (!Shot("a") && std::chrono::steady_clock::now() < give_up)
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  ASSERT_TRUE(Shot("a")) << Output("a");
  struct Case {
    std::string given;
    std::string placed;
  };
  const Case cases[] = {
      {"50%25 off.csv", "50%25 off.xwf"},
      {"100% sure.csv", "100% sure.xwf"},
      {"a%09b.csv", "a%09b.xwf"},
      {"tab\there.csv", "tab_here.xwf"},
  };
  std::vector<std::string> arguments = {"--device", "device", "--headless", "--script", "b.txt"};
  int word = 0;
  for (const Case& c : cases) {  // each list its own word, so that no two are the same file
    ASSERT_TRUE(WriteHostFile(
        folder_.path() + "/" + c.given,
        "word,alt_word,meaning,fourth_text,sound\nw" + std::to_string(word++) + ",,m,,\n"));
    arguments.push_back(c.given);
  }
  WriteHostFile(folder_.path() + "/b.txt", "shot b.png\nexit\n");
  const Outcome b = RunBinary(arguments, folder_.path(), {"XDG_RUNTIME_DIR=" + runtime_.path()});
  EXPECT_EQ(b.exit_code, 0) << b.output;
  EXPECT_EQ(b.output, "");
  EXPECT_FALSE(Shot("b"));
  const std::string folder = folder_.path() + "/device/My Documents/VRBS/";
  bool all_there = false;
  while (!all_there && std::chrono::steady_clock::now() < give_up) {
    all_there = true;
    for (const Case& c : cases)
      all_there = all_there && fs::exists(folder + c.placed);
    if (!all_there) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  for (const Case& c : cases)
    EXPECT_TRUE(fs::exists(folder + c.placed)) << c.placed;
  kill(a, SIGTERM);
  EXPECT_EQ(EndOf(a), 0);
}

// A first copy that does not answer (stopped, as Ctrl+Z stops it): the later copy waits a
// bounded time, says so in one line and ends, without running the program.
TEST_F(TwoCopiesTest, AStoppedFirstCopyMakesTheLaterOneEndWithALine) {
  const pid_t a = StartCopy("a");
  ASSERT_NE(a, 0);
  const auto give_up = std::chrono::steady_clock::now() + std::chrono::minutes(1);
  while (!Shot("a") && std::chrono::steady_clock::now() < give_up)
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  ASSERT_TRUE(Shot("a")) << Output("a");
  kill(a, SIGSTOP);
  const auto start = std::chrono::steady_clock::now();
  const pid_t b = StartCopy("b");
  ASSERT_NE(b, 0);
  const int code = EndOf(b);
  const auto waited = std::chrono::steady_clock::now() - start;
  kill(a, SIGCONT);
  kill(a, SIGTERM);
  EXPECT_EQ(EndOf(a), 0);
  EXPECT_EQ(code, 1);
  EXPECT_LT(waited, std::chrono::seconds(30));
  EXPECT_NE(Output("b").find("verbarium: another copy runs on the device '" + folder_.path() +
                             "/device' but did not answer in time; this one ends\n"),
            std::string::npos)
      << Output("b");
  EXPECT_FALSE(Shot("b"));
}

}  // namespace
