// RunScenario with the tests' tiny program: steps, virtual time, modal waits, the ways a
// program ends, and a program that hangs.
#include <gtest/gtest.h>

#include <chrono>

#include "platform/launcher/scenario.h"
#include "support/temp_folder.h"
#include "tiny_program.h"

namespace {

using pf::headless::Driver;
using pf::headless::Options;
using pf::headless::ScenarioResult;

class ScenarioTest : public ::testing::Test {
 protected:
  Options Default() {
    Options options;
    options.device_root = device_.path();
    options.install_program_files = false;
    options.failure_count = [] { return ::testing::Test::HasFailure() ? 1 : 0; };
    return options;
  }

  ScenarioResult Run(const std::function<void(Driver&)>& steps, Options options) {
    return pf::headless::RunScenario(options, &tiny::Main, steps, 60);
  }
  ScenarioResult Run(const std::function<void(Driver&)>& steps) { return Run(steps, Default()); }

  static void ExpectClean(const ScenarioResult& result) {
    EXPECT_TRUE(result.completed) << result.error;
    EXPECT_EQ(result.failures, 0);
    EXPECT_EQ(result.error, "");
  }

  TempFolder device_;
};

// The main window starts at (0, 26); its child covers its (0, 0)-(100, 100).
TEST_F(ScenarioTest, TapsReachTheProgramAsStylusMessagesInClientCoordinates) {
  ScenarioResult result = Run([](Driver& d) {
    d.Tap(10, 40);
    d.Down(20, 50);
    d.Move(150, 60);  // off the child: it is not captured, so the main window gets nothing
    d.Up(150, 60);
    d.Call([] {
      const auto& events = tiny::ChildEvents();
      ASSERT_EQ(events.size(), 3u);
      EXPECT_EQ(events[0].message, pf::kMsgStylusDown);
      EXPECT_EQ(events[0].x, 10);
      EXPECT_EQ(events[0].y, 14);
      EXPECT_EQ(events[1].message, pf::kMsgStylusUp);
      EXPECT_EQ(events[2].message, pf::kMsgStylusDown);
      EXPECT_EQ(tiny::MainEvents().size(), 0u);
    });
    EXPECT_EQ(d.Windows("TinyChild").size(), 1u);
    EXPECT_EQ(d.Windows("TinyMain").size(), 1u);
    EXPECT_EQ(d.Pixel(200, 200), tiny::kMainColor);
    EXPECT_FALSE(d.ProgramEnded());
  });
  ExpectClean(result);
  EXPECT_FALSE(result.program_exited);
}

TEST_F(ScenarioTest, WaitLetsVirtualTimePassAndFiresTimersOnTime) {
  auto started = std::chrono::steady_clock::now();
  ScenarioResult result = Run([](Driver& d) {
    uint32_t start = d.Now();
    d.Call([] { pf::PostMessage(tiny::MainWindow(), tiny::kStartTimer, 250); });
    d.Wait(1000);
    EXPECT_EQ(d.Now() - start, 1000u);
    d.Call([start] {
      std::vector<uint32_t> times;
      for (const tiny::Event& event : tiny::MainEvents())
        times.push_back(event.time - start);
      EXPECT_EQ(times, (std::vector<uint32_t>{250, 500, 750, 1000}));
    });
    d.Wait(0);
    EXPECT_EQ(d.Now() - start, 1000u) << "input and calls let no time pass";
  });
  ExpectClean(result);
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(10))
      << "virtual time does not wait";
}

TEST_F(ScenarioTest, ASleepWithWorkPendingMovesTheClockWithoutStopping) {
  ScenarioResult result = Run([](Driver& d) {
    uint32_t start = d.Now();
    d.KeyDown(pf::kKeyReturn);
    // Had the sleep been an idle point, this call would run inside it, before the note.
    d.Call([start] {
      ASSERT_EQ(tiny::MainEvents().size(), 1u);
      EXPECT_EQ(tiny::MainEvents()[0].time - start, 150u);
    });
    EXPECT_EQ(d.Now() - start, 150u);
  });
  ExpectClean(result);
}

TEST_F(ScenarioTest, AModalWaitIsIdleAnswerableAndKeepsTimersGoing) {
  ScenarioResult result = Run([](Driver& d) {
    d.Call([] { pf::PostMessage(tiny::MainWindow(), tiny::kStartTimer, 100); });
    d.Call([] { pf::PostMessage(tiny::MainWindow(), tiny::kStartModal); });
    // Back here: the program waits inside the modal loop.
    ASSERT_EQ(d.Windows("TinyModal").size(), 1u);
    EXPECT_EQ(d.Pixel(45, 105), tiny::kModalColor);
    const std::string shot = std::string(VERBARIUM_BINARY_DIR) + "/scenario_modal.png";
    EXPECT_TRUE(d.Screenshot(shot));
    pf::Surface* saved = pf::LoadPng(shot);
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->width, 240);
    EXPECT_EQ(saved->height, 320);
    EXPECT_EQ(pf::GetPixel(saved, 45, 105), tiny::kModalColor);
    pf::DeleteSurface(saved);
    d.Tap(200, 200);  // the disabled main window: dropped
    d.Wait(300);
    d.Call([] {
      EXPECT_EQ(tiny::ModalAnswer(), -1);
      int timers = 0, taps = 0;
      for (const tiny::Event& event : tiny::MainEvents()) {
        timers += event.message == pf::kMsgTimer;
        taps += event.message == pf::kMsgStylusDown;
      }
      EXPECT_EQ(taps, 0);
      EXPECT_EQ(timers, 3) << "timers run in virtual time during the wait";
      EXPECT_FALSE(pf::IsWindowEnabled(tiny::MainWindow()));
    });
    d.Tap(120, 150);  // the box's button: (40 + 60 + 20, 100 + 40 + 10)
    d.Call([] {
      EXPECT_EQ(tiny::ModalAnswer(), 2);
      EXPECT_TRUE(pf::IsWindowEnabled(tiny::MainWindow()));
    });
    EXPECT_TRUE(d.Windows("TinyModal").empty());
    d.Tap(200, 200);
    d.Call([] { EXPECT_EQ(tiny::MainEvents().back().message, pf::kMsgStylusDown); });
  });
  ExpectClean(result);
}

TEST_F(ScenarioTest, ProgramEndsAreReported) {
  struct Case {
    const char* name;
    std::function<void(Driver&)> end;
    int exit_code;
  };
  const Case cases[] = {
      {"ExitProcess(3)",
       [](Driver& d) { d.Call([] { pf::PostMessage(tiny::MainWindow(), tiny::kExit, 3); }); }, 3},
      {"closing the desktop window", [](Driver& d) { d.Close(); }, tiny::kMainExitCode},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScenarioResult result = Run([&c](Driver& d) {
      c.end(d);
      EXPECT_TRUE(d.ProgramEnded());
      EXPECT_EQ(d.ExitCode(), c.exit_code);
      d.Tap(10, 40);  // nothing to tap any more: harmless
      int calls = 0;
      d.Call([&calls] { ++calls; });
      EXPECT_EQ(calls, 1) << "calls still run, on the driver's thread";
    });
    ExpectClean(result);
    EXPECT_TRUE(result.program_exited);
    EXPECT_EQ(result.exit_code, c.exit_code);
  }
}

// Unsigned, so that a fast machine wraps the count instead of overflowing it.
volatile unsigned g_busy = 0;
int BusyProgram() {
  for (;;)
    g_busy = g_busy + 1;  // never waits, never sleeps
}

TEST_F(ScenarioTest, AProgramThatNeverGetsIdleFailsTheScenarioClearly) {
  Options options = Default();
  options.step_timeout_ms = 500;
  ScenarioResult result = pf::headless::RunScenario(
      options, &BusyProgram, [](Driver&) { ADD_FAILURE() << "no step can run"; }, 30);
  EXPECT_FALSE(result.completed);
  EXPECT_NE(result.error.find("still busy"), std::string::npos) << result.error;

  // With a longer step limit the parent's own time limit ends the child.
  options.step_timeout_ms = 60000;
  auto started = std::chrono::steady_clock::now();
  result = pf::headless::RunScenario(options, &BusyProgram, nullptr, 1);
  EXPECT_FALSE(result.completed);
  EXPECT_NE(result.error.find("did not finish within 1 s"), std::string::npos) << result.error;
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(10));
}

TEST_F(ScenarioTest, AFailedAssertionInsideTheScenarioIsCounted) {
  // The child's failure is counted into the result; the parent sees it there (the child's
  // own report of it goes to the output). Only the count is checked here.
  Options options = Default();
  options.failure_count = [] { return 7; };
  ScenarioResult result = Run([](Driver&) {}, options);
  EXPECT_TRUE(result.completed);
  EXPECT_EQ(result.failures, 7);
}

int ReturningProgram() {
  return 42;
}

TEST_F(ScenarioTest, AProgramThatReturnsAtOnceStillLetsTheStepsRun) {
  ScenarioResult result = pf::headless::RunScenario(
      Default(), &ReturningProgram, [](Driver& d) { EXPECT_TRUE(d.ProgramEnded()); }, 30);
  ExpectClean(result);
  EXPECT_TRUE(result.program_exited);
  EXPECT_EQ(result.exit_code, 42);
}

TEST_F(ScenarioTest, ABadDeviceFolderIsAnErrorNotARun) {
  Options options = Default();
  options.device_root = "";
  ScenarioResult result = Run([](Driver&) { ADD_FAILURE(); }, options);
  EXPECT_FALSE(result.completed);
  EXPECT_NE(result.error.find("device folder"), std::string::npos) << result.error;
}

TEST_F(ScenarioTest, EveryScenarioStartsWithTheRuntimesFirstRandomNumbers) {
  pf::Rand();
  pf::Rand();  // the test process's generator has moved on; the child's starts afresh
  ScenarioResult result = Run([](Driver& d) { d.Call([] { EXPECT_EQ(pf::Rand(), 41); }); });
  ExpectClean(result);
}

}  // namespace
