// The title bar: its place, the active window's title, a clock that only moves with the
// platform clock in headless runs, and the shell's activation calls.
#include <gtest/gtest.h>

#include <ctime>

#include "chrome_fixture.h"
#include "platform/runtime.h"
#include "platform/shell/chrome.h"

namespace {

class TitleBarTest : public ChromeTest {
 protected:
  void SetUp() override {
    ChromeTest::SetUp();
    title_bar = pf::CreateTitleBar();
    ASSERT_NE(title_bar, nullptr);
    created.push_back(title_bar);
    pf::headless::RunUntilIdle();
  }
  // The title bar's pixels in a part of it.
  std::vector<pf::Color> Pixels(int left, int right) {
    std::vector<pf::Color> pixels;
    const pf::Surface* image = pf::GetWindowImage(title_bar);
    for (int y = 0; y < pf::kTitleBarHeight; ++y)
      for (int x = left; x < right; ++x)
        pixels.push_back(pf::GetPixel(image, x, y));
    return pixels;
  }
  std::vector<pf::Color> TitlePart() { return Pixels(0, 150); }
  std::vector<pf::Color> ClockPart() { return Pixels(190, 240); }
  static int WhiteCount(const std::vector<pf::Color>& pixels) {
    int n = 0;
    for (pf::Color p : pixels)
      n += p == pf::kWhite;
    return n;
  }

  pf::Window* title_bar = nullptr;
};

TEST_F(TitleBarTest, ItIsATopmostBandAcrossTheTopMadeOnce) {
  pf::Rect r = pf::GetWindowRect(title_bar);
  EXPECT_EQ(r.left, 0);
  EXPECT_EQ(r.top, 0);
  EXPECT_EQ(r.right, 240);
  EXPECT_EQ(r.bottom, pf::kTitleBarHeight);
  EXPECT_TRUE(pf::GetWindowStyle(title_bar) & pf::kStyleTopmost);
  EXPECT_EQ(pf::CreateTitleBar(), title_bar);
  // Dark, with white text in both parts.
  pf::Color band = pf::GetPixel(pf::GetWindowImage(title_bar), 160, 3);
  EXPECT_LT(pf::RedOf(band) + pf::GreenOf(band), 160);
  EXPECT_GT(WhiteCount(TitlePart()), 10);
  EXPECT_GT(WhiteCount(ClockPart()), 10);
}

TEST_F(TitleBarTest, ItShowsTheTitleOfTheActiveWindow) {
  pf::SetForegroundWindow(owner);
  pf::headless::RunUntilIdle();
  std::vector<pf::Color> main_title = TitlePart();
  pf::Window* other = pf::CreateWindow("TestMainWindow", u"Options",
                                       pf::kStylePopup | pf::kStyleVisible, 0, 26, 240, 268, owner);
  created.push_back(other);
  pf::SetForegroundWindow(other);
  pf::headless::RunUntilIdle();
  EXPECT_NE(TitlePart(), main_title);
  SaveScreen("title_bar.png");

  // A window without a title shows its owner's.
  pf::SetWindowTitle(other, u"");
  pf::headless::RunUntilIdle();
  EXPECT_EQ(TitlePart(), main_title);
  pf::SetWindowTitle(other, u"Options");
  pf::headless::RunUntilIdle();
  EXPECT_NE(TitlePart(), main_title);
  pf::DestroyWindow(other);
  pf::SetForegroundWindow(owner);
  pf::headless::RunUntilIdle();
  EXPECT_EQ(TitlePart(), main_title);
}

TEST_F(TitleBarTest, TheHeadlessClockMovesOnlyWithThePlatformClock) {
  // Up to just before the next minute, nothing changes; just after it, the clock does.
  uint32_t into_minute = pf::GetTickCount() % 60000;
  std::vector<pf::Color> before = ClockPart();
  pf::headless::AdvanceTime(int(59000 - std::min<uint32_t>(into_minute, 59000)));
  EXPECT_EQ(ClockPart(), before);
  pf::headless::AdvanceTime(2000);
  EXPECT_NE(ClockPart(), before);
  std::vector<pf::Color> title = TitlePart();
  pf::headless::AdvanceTime(5000);
  EXPECT_EQ(TitlePart(), title);
}

int HostMinuteOfDay() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return local.tm_hour * 60 + local.tm_min;
}

TEST_F(TitleBarTest, OnTheDesktopTheClockShowsTheHostsLocalTime) {
  for (int attempt = 0; attempt < 3; ++attempt) {
    // Let the headless clock (from 8:30) reach the host's minute, and draw it.
    int minute = HostMinuteOfDay();
    uint32_t target = uint32_t((minute - (8 * 60 + 30) + 24 * 60) % (24 * 60)) * 60000 + 1000;
    while (target < pf::GetTickCount())
      target += 24 * 60 * 60000;
    pf::headless::AdvanceTime(int(target - pf::GetTickCount()));
    std::vector<pf::Color> fixed = ClockPart();
    // The same minute drawn by a title bar on the host's time.
    pf::DestroyWindow(title_bar);
    title_bar = pf::CreateTitleBar(pf::TitleBarClock::kHostLocalTime);
    created.push_back(title_bar);
    pf::headless::RunUntilIdle();
    std::vector<pf::Color> host = ClockPart();
    if (HostMinuteOfDay() != minute) continue;  // the minute turned meanwhile: again
    EXPECT_EQ(host, fixed);
    return;
  }
  ADD_FAILURE() << "the host's minute kept turning";
}

TEST_F(TitleBarTest, TheShellsActivationCallsTakeAnyArguments) {
  pf::ShellActivationInfo info;
  EXPECT_EQ(info.size, 12u);
  pf::ShellHandleActivate(owner, pf::kActive, 0, &info);
  pf::ShellHandleActivate(nullptr, 0, 0, nullptr);
  pf::ShellHandleSettingChange(owner, 0, 0, &info);
  pf::ShellHandleSettingChange(nullptr, ~uintptr_t(0), -1, nullptr);
  EXPECT_TRUE(pf::IsWindow(title_bar));
}

}  // namespace
