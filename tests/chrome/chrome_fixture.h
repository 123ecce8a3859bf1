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

struct OwnerLog {
  std::vector<int> commands;       // command numbers
  std::vector<int> notifications;  // their notification codes
  int stylus_downs = 0;
};

inline OwnerLog* the_owner_log = nullptr;

inline intptr_t OwnerProc(pf::Window* window, uint32_t message, uintptr_t wparam, intptr_t lparam) {
  if (the_owner_log != nullptr) {
    if (message == pf::kMsgCommand) {
      the_owner_log->commands.push_back(pf::CommandOf(wparam));
      the_owner_log->notifications.push_back(pf::NotificationOf(wparam));
      return 0;
    }
    if (message == pf::kMsgStylusDown) ++the_owner_log->stylus_downs;
  }
  return pf::DefaultWindowProc(window, message, wparam, lparam);
}

class ChromeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    pf::headless::InitForUnitTests();
    the_owner_log = &log;
    pf::WindowClass owner_class;
    owner_class.name = "ChromeTestOwner";
    owner_class.procedure = OwnerProc;
    owner_class.has_background = true;
    owner_class.background_color = pf::Rgb(236, 240, 246);
    pf::RegisterWindowClass(owner_class);
    owner = pf::CreateWindow("ChromeTestOwner", u"Verbarium", pf::kStyleVisible, pf::kUseDefault, 0,
                             0, 0, nullptr);
    ASSERT_NE(owner, nullptr);
    pf::headless::RunUntilIdle();
  }
  void TearDown() override {
    for (pf::Window* w : created)
      if (pf::IsWindow(w)) pf::DestroyWindow(w);
    if (pf::IsWindow(owner)) pf::DestroyWindow(owner);
    pf::headless::RunUntilIdle();
    the_owner_log = nullptr;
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

  OwnerLog log;
  pf::Window* owner = nullptr;
  std::vector<pf::Window*> created;
};
