// Unit-test mode with an owner window like the program's main window (below the title
// bar, over the menu bar's place) that records the commands and stylus taps it gets.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/backend/headless/driver.h"
#include "platform/gfx/surface.h"
#include "platform/ui/input.h"
#include "platform/ui/window.h"
#include "support/test_parent.h"

class ChromeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    pf::headless::InitForUnitTests();
    owner = CreateTestParent(&log, ParentPlace::kMainWindow);
    ASSERT_NE(owner, nullptr);
    pf::headless::RunUntilIdle();
  }
  void TearDown() override {
    for (pf::Window* w : created)
      if (pf::IsWindow(w)) pf::DestroyWindow(w);
    if (pf::IsWindow(owner)) pf::DestroyWindow(owner);
    pf::headless::RunUntilIdle();
    the_parent_log = nullptr;
  }

  static void Input(pf::InputEvent::Kind kind, int x, int y) {
    pf::headless::InjectStylus(kind, x, y);
    pf::headless::RunUntilIdle();
  }
  static void Tap(int x, int y) {
    pf::headless::InjectTap(x, y);
    pf::headless::RunUntilIdle();
  }
  static void Key(int key) {
    pf::headless::InjectKey(key);
    pf::headless::RunUntilIdle();
  }
  static void SaveScreen(const std::string& name) {
    std::string folder = std::string(VERBARIUM_BINARY_DIR) + "/screens";
    std::filesystem::create_directories(folder);
    EXPECT_TRUE(pf::SavePng(pf::ComposeScreen(), folder + "/" + name));
  }

  ParentLog log;
  pf::Window* owner = nullptr;
  std::vector<pf::Window*> created;
};
