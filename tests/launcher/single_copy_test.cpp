// One copy per device folder: the lock, and a later copy finding the first one's window
// and bringing it to the front, across processes.
#include <gtest/gtest.h>

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "platform/backend/headless/driver.h"
#include "platform/launcher/scenario.h"
#include "platform/launcher/single_copy.h"
#include "platform/ui/peer_copies.h"
#include "platform/ui/window.h"
#include "support/temp_folder.h"
#include "tiny_program.h"

namespace {

// Two folders, so that a test can tell a lock per device folder from one lock for everything.
class SingleCopyTest : public ::testing::Test {
 protected:
  // The hooks are set through a free function and outlive the test's objects, so empty ones are
  // put back for the next test.
  void TearDown() override { pf::SetPeerCopyHooks(pf::PeerCopyHooks{}); }
  TempFolder device_;
  TempFolder other_device_;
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

// Other spellings of one folder must give one name, or two copies on it would miss each other. For
// a folder /a/b the test tries /a/b/. and /a/b/../b.
TEST_F(SingleCopyTest, SocketNamesFollowTheRealPath) {
  std::string name = pf::CopySocketName(device_.path());
  EXPECT_EQ(pf::CopySocketName(device_.path() + "/."), name);
  EXPECT_EQ(pf::CopySocketName(device_.path() + "/../" +
                               device_.path().substr(device_.path().rfind('/') + 1)),
            name);
  EXPECT_NE(pf::CopySocketName(other_device_.path()), name);
  EXPECT_LT(name.size(), 100u) << "fits a socket address";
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

}  // namespace
