// A parent window for the control tests: it records what its controls tell it and
// answers their questions (colours, texts, custom drawing) as each test sets up.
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

struct CommandSeen {
  int id = 0;
  int notification = 0;
  pf::Window* control = nullptr;
};

struct ParentLog {
  std::vector<CommandSeen> commands;
  bool destroy_control_on_command = false;  // as a drop-down closes its list on a choice
  int colour_requests = 0;
  bool answer_colours = true;
  pf::Color text = pf::Rgb(0, 0, 192);
  pf::Color background = pf::kWhite;
  std::vector<pf::ReportItemNotify> clicks;
  std::vector<std::pair<int, int>> text_requests;  // item, subitem
  std::function<std::u16string(int item, int subitem)> text_of;
  std::function<void(pf::ReportSubitemDraw*)> draw;
};

inline ParentLog* the_parent_log = nullptr;

inline intptr_t TestParentProc(pf::Window* window, uint32_t message, uintptr_t wparam,
                               intptr_t lparam) {
  ParentLog* log = the_parent_log;
  if (log == nullptr) return pf::DefaultWindowProc(window, message, wparam, lparam);
  switch (message) {
    case pf::kMsgCommand:
      log->commands.push_back({pf::CommandOf(wparam), pf::NotificationOf(wparam),
                               reinterpret_cast<pf::Window*>(lparam)});
      if (log->destroy_control_on_command) pf::DestroyWindow(reinterpret_cast<pf::Window*>(lparam));
      return 0;
    case pf::kMsgListColour: {
      ++log->colour_requests;
      if (!log->answer_colours) return 0;
      auto* colours = reinterpret_cast<pf::ListColours*>(lparam);
      colours->text = log->text;
      colours->background = log->background;
      return 1;
    }
    case pf::kMsgNotify: {
      auto* header = reinterpret_cast<pf::NotifyHeader*>(lparam);
      if (header->code == pf::kReportClick) {
        log->clicks.push_back(*reinterpret_cast<pf::ReportItemNotify*>(lparam));
      } else if (header->code == pf::kReportGetText) {
        auto* request = reinterpret_cast<pf::ReportTextRequest*>(lparam);
        log->text_requests.push_back({request->item, request->subitem});
        std::u16string text =
            log->text_of ? log->text_of(request->item, request->subitem) : std::u16string();
        size_t n = std::min(text.size(), size_t(request->capacity - 1));
        text.copy(request->buffer, n);
        request->buffer[n] = 0;
      } else if (header->code == pf::kReportDrawSubitem) {
        if (log->draw) log->draw(reinterpret_cast<pf::ReportSubitemDraw*>(lparam));
      }
      return 0;
    }
    default:
      return pf::DefaultWindowProc(window, message, wparam, lparam);
  }
}

// Unit-test mode with a full-screen parent window at (0, 0) whose client coordinates are
// the screen's.
class ControlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    pf::headless::InitForUnitTests();
    the_parent_log = &log;
    pf::WindowClass parent_class;
    parent_class.name = "ControlTestParent";
    parent_class.procedure = TestParentProc;
    parent_class.has_background = true;
    pf::RegisterWindowClass(parent_class);
    pf::RegisterListBoxClass();
    pf::RegisterReportListClass();
    parent = pf::CreateWindow("ControlTestParent", u"Parent", pf::kStylePopup | pf::kStyleVisible,
                              0, 0, 240, 320, nullptr);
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
