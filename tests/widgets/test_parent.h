// Unit-test mode for the platform's own controls, under the one test parent.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/backend/headless/driver.h"
#include "platform/gfx/font.h"
#include "platform/gfx/surface.h"
#include "platform/ui/window.h"
#include "platform/widgets/list_box.h"
#include "platform/widgets/report_list.h"
#include "support/test_parent.h"

// Unit-test mode with a full-screen parent window at (0, 0) whose client coordinates are
// the screen's.
class ControlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    pf::headless::InitForUnitTests();
    pf::RegisterListBoxClass();
    pf::RegisterReportListClass();
    parent = CreateTestParent(&log, ParentPlace::kFullScreen);
    ASSERT_NE(parent, nullptr);
    font = pf::CreateFont(u"Arial", 12, pf::kWeightNormal);
    line = pf::GetFontMetrics(font).height;
    ASSERT_GT(line, 0);
  }

  void TearDown() override {
    if (parent != nullptr && pf::IsWindow(parent)) pf::DestroyWindow(parent);
    pf::headless::RunUntilIdle();
    pf::DeleteFont(font);
    the_parent_log = nullptr;
  }

  static void Tap(int x, int y) {
    pf::headless::InjectTap(x, y);
    pf::headless::RunUntilIdle();
  }
  static void Stylus(pf::InputEvent::Kind kind, int x, int y) {
    pf::headless::InjectStylus(kind, x, y);
    pf::headless::RunUntilIdle();
  }
  static void Key(int key) {
    pf::headless::InjectKey(key);
    pf::headless::RunUntilIdle();
  }
  // The desktop's mouse wheel over a screen point: notches > 0 away from the user (up).
  static void Wheel(int x, int y, int notches) {
    pf::InputEvent event;
    event.kind = pf::InputEvent::kWheel;
    event.x = x;
    event.y = y;
    event.notches = notches;
    pf::headless::InjectInput(event);
    pf::headless::RunUntilIdle();
  }

  // Pixels of a window's own image, in its client coordinates.
  static pf::Color PixelOf(pf::Window* window, int x, int y) {
    return pf::GetPixel(pf::GetWindowImage(window), x, y);
  }
  // How many pixels of a client rectangle of the window have exactly this colour.
  static int CountColour(pf::Window* window, const pf::Rect& r, pf::Color colour) {
    const pf::Surface* image = pf::GetWindowImage(window);
    int count = 0;
    for (int y = r.top; y < r.bottom; ++y)
      for (int x = r.left; x < r.right; ++x)
        if (pf::GetPixel(image, x, y) == colour) ++count;
    return count;
  }
  // Pixels near a colour (antialiased text is never quite its colour).
  static int CountNear(pf::Window* window, const pf::Rect& r, pf::Color colour, int tolerance) {
    const pf::Surface* image = pf::GetWindowImage(window);
    int count = 0;
    for (int y = r.top; y < r.bottom; ++y)
      for (int x = r.left; x < r.right; ++x) {
        pf::Color p = pf::GetPixel(image, x, y);
        if (std::abs(pf::RedOf(p) - pf::RedOf(colour)) <= tolerance &&
            std::abs(pf::GreenOf(p) - pf::GreenOf(colour)) <= tolerance &&
            std::abs(pf::BlueOf(p) - pf::BlueOf(colour)) <= tolerance)
          ++count;
      }
    return count;
  }

  static void SaveScreen(const std::string& name) {
    std::string folder = std::string(VERBARIUM_BINARY_DIR) + "/screens";
    std::filesystem::create_directories(folder);
    EXPECT_TRUE(pf::SavePng(pf::ComposeScreen(), folder + "/" + name));
  }

  ParentLog log;
  pf::Window* parent = nullptr;
  pf::Font* font = nullptr;
  int line = 0;
};
