// Window timers on the virtual clock: repeating, restarting, stopping, and ties.
#include <gtest/gtest.h>

#include "platform/runtime.h"
#include "recording_window.h"

using namespace ui_test;

namespace {

// Each test gets a fresh setup with one top-level window, its creation messages already handled
// and dropped from the log. Advance moves the virtual clock, and Note turns the logged timer
// messages into (time, id) pairs that Fired returns. The list is static and SetUp leaves it alone,
// so a test clears it first.
class TimersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Fresh();
    window_ = TopLevel(0, 30, 10, 10);
    pf::headless::RunUntilIdle();
    Log().clear();
  }

  // (time, id) of every timer message so far.
  static std::vector<std::pair<uint32_t, uintptr_t>> Fired() { return fired_; }
  // The time is the clock's value now, not when the timer fell due, so this has to run right after
  // a clock step. Emptying the log keeps a message from being noted twice.
  static void Note() {
    for (const Noted& noted : Log()) {
      if (noted.message == pf::kMsgTimer) fired_.push_back({pf::GetTickCount(), noted.wparam});
    }
    Log().clear();
  }
  // Advances in 10 ms steps so that each firing is noted with its time.
  static void Advance(int milliseconds) {
    // A length that is no multiple of 10 rounds up: Advance(25) moves the clock by 30.
    for (int t = 0; t < milliseconds; t += 10) {
      pf::headless::AdvanceTime(10);
      Note();
    }
  }

  pf::Window* window_ = nullptr;
  static inline std::vector<std::pair<uint32_t, uintptr_t>> fired_;
};

TEST_F(TimersTest, RepeatsEveryPeriodUntilKilled) {
  fired_.clear();
  ASSERT_TRUE(pf::SetTimer(window_, 5, 100));
  Advance(350);
  // These are absolute clock values, so they also rely on the clock standing at 0 when the timer
  // is set.
  std::vector<std::pair<uint32_t, uintptr_t>> expected = {{100, 5}, {200, 5}, {300, 5}};
  EXPECT_EQ(Fired(), expected);
  EXPECT_TRUE(pf::KillTimer(window_, 5));
  EXPECT_FALSE(pf::KillTimer(window_, 5)) << "killed already";
  Advance(300);
  EXPECT_EQ(Fired(), expected);
}

TEST_F(TimersTest, SettingARunningIdAgainRestartsIt) {
  fired_.clear();
  pf::SetTimer(window_, 1, 100);
  Advance(60);
  pf::SetTimer(window_, 1, 100);  // restarted at 60
  // Ends at 260, just reaching the second firing; without the restart the times would be 100 and
  // 200.
  Advance(200);
  std::vector<std::pair<uint32_t, uintptr_t>> expected = {{160, 1}, {260, 1}};
  EXPECT_EQ(Fired(), expected);
}

TEST_F(TimersTest, TimersGoWithTheirWindow) {
  fired_.clear();
  pf::Window* child = Child(window_, 0, 0, 5, 5);
  pf::SetTimer(child, 1, 50);
  pf::SetTimer(window_, 2, 50);
  // The child goes with its parent, so this one call has to stop both timers.
  pf::DestroyWindow(window_);
  Advance(200);
  EXPECT_TRUE(Fired().empty());
  EXPECT_FALSE(pf::KillTimer(child, 1));
  EXPECT_FALSE(pf::SetTimer(child, 1, 50)) << "no timers for a gone window";
}

TEST_F(TimersTest, TimersDueTogetherFireInTheOrderTheyWereSet) {
  fired_.clear();
  pf::SetTimer(window_, 3, 100);
  pf::SetTimer(window_, 1, 100);
  pf::SetTimer(window_, 2, 50);
  pf::Sleep(100);  // all three are due now
  pf::headless::RunUntilIdle();
  Note();
  // Id 2 was due at 50, the others at 100. All carry the time 100 because Note runs once, after
  // the sleep.
  std::vector<std::pair<uint32_t, uintptr_t>> expected = {{100, 2}, {100, 3}, {100, 1}};
  EXPECT_EQ(Fired(), expected) << "the longest overdue first, then by age";
}

TEST_F(TimersTest, ADueTimerFiresOnceNotOncePerPeriodMissed) {
  fired_.clear();
  pf::SetTimer(window_, 1, 100);
  pf::Sleep(1000);  // the program was busy for ten periods
  pf::headless::RunUntilIdle();
  Note();
  EXPECT_EQ(Fired().size(), 1u);
  Advance(100);
  EXPECT_EQ(Fired().size(), 2u) << "and then one period later";
}

TEST_F(TimersTest, ZeroAndNegativePeriodsAreTheShortestPeriod) {
  fired_.clear();
  pf::SetTimer(window_, 1, 0);
  pf::SetTimer(window_, 2, -5);
  pf::headless::RunUntilIdle();
  EXPECT_TRUE(Log().empty()) << "not due at once: that would never let the clock move";
  Advance(20);
  // Both periods act as 10 ms, and timers due at the same moment keep the order they were set in.
  std::vector<std::pair<uint32_t, uintptr_t>> expected = {{10, 1}, {10, 2}, {20, 1}, {20, 2}};
  EXPECT_EQ(Fired(), expected);
}

}  // namespace
