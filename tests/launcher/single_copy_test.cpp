// One copy per device folder: the lock, and a later copy finding the first one's window
// and bringing it to the front, across processes.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <thread>

#include "platform/backend/headless/driver.h"
#include "platform/launcher/scenario.h"
#include "platform/launcher/single_copy.h"
#include "platform/ui/peer_copies.h"
#include "platform/ui/window.h"
#include "support/temp_folder.h"
#include "tiny_program.h"

namespace {

class SingleCopyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime != nullptr) saved_runtime_ = runtime;
    setenv("XDG_RUNTIME_DIR", runtime_.path().c_str(), 1);  // the sockets of this test alone
  }
  void TearDown() override {
    pf::SetPeerCopyHooks(pf::PeerCopyHooks{});
    if (saved_runtime_)
      setenv("XDG_RUNTIME_DIR", saved_runtime_->c_str(), 1);
    else
      unsetenv("XDG_RUNTIME_DIR");
  }
  TempFolder device_;
  TempFolder other_device_;
  TempFolder runtime_;
  std::optional<std::string> saved_runtime_;
};

// The first copy is held by pointer so that it can be ended midway, while the refused second one
// still exists. All copies here live in one process, so the lock must keep out a second object of
// the same process too.
TEST_F(SingleCopyTest, OnlyTheFirstCopyOnAFolderGetsTheLock) {
  auto first = std::make_unique<pf::SingleCopy>();
  EXPECT_TRUE(first->Start(device_.path()));
  EXPECT_TRUE(first->IsFirstCopy());
  pf::SingleCopy second;
  EXPECT_FALSE(second.Start(device_.path()));
  EXPECT_FALSE(second.IsFirstCopy());
  pf::SingleCopy elsewhere;
  EXPECT_TRUE(elsewhere.Start(other_device_.path())) << "another device folder: its own copy";
  first.reset();
  pf::SingleCopy after;
  EXPECT_TRUE(after.Start(device_.path())) << "the lock goes with the first copy";
}

TEST_F(SingleCopyTest, SocketNamesFollowTheRealPath) {
  std::string name = pf::CopySocketPath(device_.path());
  EXPECT_EQ(pf::CopySocketPath(device_.path() + "/."), name);
  EXPECT_EQ(pf::CopySocketPath(device_.path() + "/../" +
                               device_.path().substr(device_.path().rfind('/') + 1)),
            name);
  EXPECT_NE(pf::CopySocketPath(other_device_.path()), name);
  EXPECT_LT(name.size(), 108u) << "fits a socket address";
}

intptr_t PlainProc(pf::Window* w, uint32_t m, uintptr_t wp, intptr_t lp) {
  return pf::DefaultWindowProc(w, m, wp, lp);
}

// The first copy, in a child process: a main window covered by another window, answering
// other copies until its main window has been brought to the front.
[[noreturn]] void RunFirstCopy(const std::string& device, int report_fd) {
  pf::headless::InitForUnitTests();
  pf::WindowClass main_class;
  main_class.name = "CopyMain";
  main_class.procedure = PlainProc;
  pf::RegisterWindowClass(main_class);
  main_class.name = "Cover";
  pf::RegisterWindowClass(main_class);
  // Created before the cover, so it starts out beneath it. Otherwise the check in the loop could
  // hold at once, before any other copy has asked.
  pf::Window* main_window = pf::CreateWindow("CopyMain", u"Verbarium", pf::kStyleVisible,
                                             pf::kUseDefault, 0, 0, 0, nullptr);
  pf::CreateWindow("Cover", u"", pf::kStyleVisible, pf::kUseDefault, 0, 0, 0, nullptr);
  pf::headless::RunUntilIdle();
  pf::SingleCopy copy;
  // Sent only after both windows exist and the copy has started, so the parent can search for the
  // window as soon as it reads 'R'.
  char answer = copy.Start(device) ? 'R' : 'X';
  if (write(report_fd, &answer, 1) != 1) _exit(2);
  auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (std::chrono::steady_clock::now() < give_up) {
    // Each round lets pending work run, requests of other copies included; without it the window
    // would never come up.
    pf::headless::RunUntilIdle();
    if (pf::WindowFromPoint(100, 100) == main_window && pf::GetActiveWindow() == main_window) {
      answer = 'F';  // in front
      if (write(report_fd, &answer, 1) != 1) _exit(2);
      // _exit ends the forked child on the spot, without running the exit handlers it inherited
      // from the test process.
      _exit(0);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  _exit(1);
}

// Gives '?' on a timeout, an error or a closed pipe, which is none of the letters the child sends.
char ReadReport(int fd, int timeout_ms) {
  pollfd wait{fd, POLLIN, 0};
  if (poll(&wait, 1, timeout_ms) <= 0) return '?';
  char c = '?';
  return read(fd, &c, 1) == 1 ? c : '?';
}

TEST_F(SingleCopyTest, ALaterCopyFindsTheFirstCopysWindowAndBringsItToTheFront) {
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(fds[0]);
    // Does not return, so the child never reaches the parent's checks below.
    RunFirstCopy(device_.path(), fds[1]);
  }
  // With the parent's write end closed, a child that dies closes the pipe and ReadReport returns
  // at once instead of waiting out its time limit.
  close(fds[1]);
  ASSERT_EQ(ReadReport(fds[0], 10000), 'R') << "the first copy took the lock";

  pf::headless::InitForUnitTests();
  pf::SingleCopy later;
  EXPECT_FALSE(later.Start(device_.path()));
  EXPECT_EQ(pf::FindWindow("CopyMain", u"Other title"), nullptr);
  EXPECT_EQ(pf::FindWindow("NoSuchClass", nullptr), nullptr);
  // The class name matches in any case, "copymain" for "CopyMain"; a different title was refused
  // above.
  pf::Window* found = pf::FindWindow("copymain", u"Verbarium");
  ASSERT_NE(found, nullptr);
  EXPECT_FALSE(pf::IsWindow(found)) << "a window of the other copy, not of this one";
  EXPECT_EQ(pf::GetWindowTitle(found), nullptr);
  // A handle with its lowest bit set, such as 0x1001 for 0x1000, must still name the same window.
  auto* marked = reinterpret_cast<pf::Window*>(reinterpret_cast<uintptr_t>(found) | 1);
  EXPECT_TRUE(pf::SetForegroundWindow(marked));
  EXPECT_EQ(ReadReport(fds[0], 10000), 'F') << "the first copy brought its window up";
  close(fds[0]);
  int status = 0;
  // Waiting here also makes sure that the process has ended before the last check asks for its
  // window. Its exit code is 0 only if the window came to the front; 1 means it gave up, 2 that a
  // write failed.
  waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_FALSE(pf::SetForegroundWindow(found)) << "the first copy is gone";
}

// A later copy's start, as the program does it: look for the main window of a running
// copy, bring it to the front, and end without showing anything.
int SecondCopyMain() {
  pf::Window* running = pf::FindWindow("TinyMain", u"Tiny");
  if (running == nullptr) return 1;
  return pf::SetForegroundWindow(running) ? 0 : 2;
}

TEST_F(SingleCopyTest, ASecondCopyUnderTheDriverBringsTheFirstOneToTheFront) {
  pf::headless::Options options;
  options.device_root = device_.path();
  options.install_program_files = false;
  options.single_copy = true;
  options.failure_count = [] { return ::testing::Test::HasFailure() ? 1 : 0; };
  std::string device = device_.path();
  pf::headless::ScenarioResult result = pf::headless::RunScenario(
      options, &tiny::Main,
      [device](pf::headless::Driver& d) {
        d.Call([] {
          // Covers the main window, so that the checks at the end cannot hold from the start; the
          // next call confirms it.
          pf::CreateWindow("TinyModal", u"Cover", pf::kStyleVisible, pf::kUseDefault, 0, 0, 0,
                           nullptr);
        });
        d.Call([] { EXPECT_NE(pf::GetActiveWindow(), tiny::MainWindow()); });
        pf::headless::Options second;
        second.device_root = device;
        second.install_program_files = false;
        second.single_copy = true;
        // Runs in the step and not inside a Call, so the first program is free to answer while the
        // second one asks for its window.
        pf::headless::ScenarioResult later =
            pf::headless::RunScenario(second, &SecondCopyMain, nullptr, 30);
        EXPECT_TRUE(later.program_exited) << later.error;
        EXPECT_EQ(later.exit_code, 0) << "1: not found, 2: not raised";
        d.Call([] {
          EXPECT_EQ(pf::GetActiveWindow(), tiny::MainWindow());
          // Being active is not enough: the main window must also be the one on top at this point.
          EXPECT_EQ(pf::GetTopLevel(pf::WindowFromPoint(200, 200)), tiny::MainWindow());
        });
      },
      60);
  EXPECT_TRUE(result.completed) << result.error;
  EXPECT_EQ(result.failures, 0);
}

// The socket lies in $XDG_RUNTIME_DIR/verbarium (else /tmp/verbarium-UID), a folder of
// mode 0700: made so, mended when the user's own is open to others, and not used at all
// when it is somebody else's or a link. A copy that cannot use it still holds the lock,
// and a later copy then ends after its wait instead of running the program.
TEST_F(SingleCopyTest, TheSocketLiesInAFolderOnlyTheUserCanReach) {
  const std::string folder = runtime_.path() + "/verbarium";
  EXPECT_EQ(pf::CopySocketFolder(), folder);
  unsetenv("XDG_RUNTIME_DIR");
  EXPECT_EQ(pf::CopySocketFolder(), "/tmp/verbarium-" + std::to_string(geteuid()));
  for (const std::string& unusable :
       {std::string("relative/folder"), runtime_.path() + "/missing", "/" + std::string(80, 'x')}) {
    setenv("XDG_RUNTIME_DIR", unusable.c_str(), 1);
    EXPECT_EQ(pf::CopySocketFolder(), "/tmp/verbarium-" + std::to_string(geteuid())) << unusable;
  }
  setenv("XDG_RUNTIME_DIR", runtime_.path().c_str(), 1);

  auto mode = [](const std::string& path) {
    struct stat info {};
    return lstat(path.c_str(), &info) == 0 ? info.st_mode : 0u;
  };
  {
    pf::SingleCopy first;
    ASSERT_TRUE(first.Start(device_.path()));
    EXPECT_EQ(mode(folder) & 0777, 0700u);
    EXPECT_TRUE(S_ISSOCK(mode(pf::CopySocketPath(device_.path()))));
  }
  EXPECT_EQ(mode(pf::CopySocketPath(device_.path())), 0u) << "removed with its copy";
  ASSERT_EQ(chmod(folder.c_str(), 0755), 0);
  {
    pf::SingleCopy first;
    ASSERT_TRUE(first.Start(device_.path()));
    EXPECT_EQ(mode(folder) & 0777, 0700u) << "the user's own folder closed again";
  }

  std::filesystem::remove_all(folder);
  TempFolder elsewhere;
  std::filesystem::create_directory_symlink(elsewhere.path(), folder);
  {
    pf::SingleCopy first;
    EXPECT_TRUE(first.Start(device_.path())) << "the lock is still this copy's";
    EXPECT_TRUE(std::filesystem::is_empty(elsewhere.path())) << "no socket through a link";
    pf::SingleCopy later;
    int code = -1;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(pf::StartAsOnlyCopy(&later, device_.path(), {}, 300, &code));
    EXPECT_EQ(code, 1) << "it does not run the program";
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
  }
}

// A process of another user cannot reach the socket's folder, and when it reaches the
// socket all the same (here through a descriptor handed to it) it gets no answer. Needs
// root to play the other user.
TEST_F(SingleCopyTest, APeerOfAnotherUserIsRefused) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to become another user";
  pf::SingleCopy first;
  ASSERT_TRUE(first.Start(device_.path()));
  const std::string path = pf::CopySocketPath(device_.path());
  ASSERT_EQ(chmod(path.c_str(), 0777), 0);
  const int handle = open(path.c_str(), O_PATH | O_CLOEXEC);
  ASSERT_GE(handle, 0);
  // What a client gets for LIST: 'A' an answer, 'C' the connection closed unanswered,
  // 'E' no connection at all.
  auto ask = [](const std::string& address_path) {
    int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::snprintf(address.sun_path, sizeof(address.sun_path), "%s", address_path.c_str());
    if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0) {
      close(fd);
      return 'E';
    }
    timeval limit{5, 0};
    setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof(limit));
    char reply[64];
    const bool sent = send(fd, "LIST\n", 5, MSG_NOSIGNAL) == 5;
    const ssize_t got = sent ? recv(fd, reply, sizeof(reply), 0) : -1;
    close(fd);
    return got > 0 ? 'A' : 'C';
  };
  EXPECT_EQ(ask(path), 'A') << "the user's own process gets its answer";
  const std::string through_handle = "/proc/self/fd/" + std::to_string(handle);
  struct Case {
    const char* what;
    std::string address;
    char expected;
  };
  const Case cases[] = {
      {"by the socket's path", path, 'E'},
      {"through a handed descriptor", through_handle, 'C'},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      char result = 'X';
      if (setgid(65534) == 0 && setuid(65534) == 0) result = ask(c.address);
      if (write(fds[1], &result, 1) != 1) _exit(2);
      _exit(0);
    }
    close(fds[1]);
    EXPECT_EQ(ReadReport(fds[0], 20000), c.expected);
    close(fds[0]);
    waitpid(child, nullptr, 0);
  }
  close(handle);
}

}  // namespace
