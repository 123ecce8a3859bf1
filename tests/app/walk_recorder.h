// A walk through the real program that is also written down as a headless script: every
// tap, key and wait goes to the program through the driver and, as the line the script
// runner would read ("tap X Y", "key down", "wait 1600"), into the recording. The menu is
// reached as the user reaches it: its button on the menu bar, then the item in its popup.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "platform/backend/headless/driver.h"
#include "platform/launcher/script.h"
#include "platform/shell/chrome.h"
#include "platform/ui/input.h"
#include "support/screen_kit.h"

namespace app_test {

class WalkRecorder {
 public:
  explicit WalkRecorder(pf::headless::Driver& driver) : driver_(driver), kit_(&driver) {}

  screen_kit::ScreenKit& kit() { return kit_; }

  void Note(const std::string& comment) { lines_.push_back("\n# " + comment); }

  void TapAt(int x, int y) {
    lines_.push_back("tap " + std::to_string(x) + " " + std::to_string(y));
    driver_.Tap(x, y);
  }
  // A point in the control's client coordinates; no point: its centre.
  void Tap(pf::Window* control, pf::Point at) {
    ASSERT_NE(control, nullptr);
    const pf::Rect r = kit_.ScreenRect(control);
    TapAt(r.left + at.x, r.top + at.y);
  }
  void Tap(pf::Window* control) {
    ASSERT_NE(control, nullptr);
    Tap(control, kit_.Centre(control));
  }
  void Tap(const char* class_name, std::u16string_view label) {
    pf::Window* control = kit_.Find(class_name, label);
    ASSERT_NE(control, nullptr) << class_name << " not found";
    Tap(control);
  }

  // Sent through the script runner, so that the walk and its replay send the same keys.
  void Key(int virtual_key) {
    const std::string line = "key " + KeyName(virtual_key);
    lines_.push_back(line);
    std::vector<pf::ScriptCommand> commands;
    std::string error;
    ASSERT_TRUE(pf::ParseScript(line, "walk", &commands, &error)) << error;
    pf::RunScriptCommand(commands[0], "walk", driver_);
  }
  void Wait(int milliseconds) {
    lines_.push_back("wait " + std::to_string(milliseconds));
    driver_.Wait(milliseconds);
  }
  void Shot(const std::string& host_png_path, const std::string& script_name) {
    EXPECT_TRUE(driver_.Screenshot(host_png_path));
    lines_.push_back("shot " + script_name);
  }

  // The menu bar's button (0 Tasks, 1 Options, 2 About), then the item at its place in the
  // popup: the items stand one under the other, a separator where the menu has one.
  struct MenuItem {
    int button;
    int position;  // among the popup's entries, separators counted
    int separators_above;
  };
  void Choose(const MenuItem& item) {
    const pf::Size screen{240, 320};
    const int button_width = screen.width / 3;
    TapAt(button_width * item.button + button_width / 2, screen.height - pf::kMenuBarHeight / 2);
    std::vector<pf::Window*> popups = driver_.Windows(pf::kMenuPopupClass);
    ASSERT_EQ(popups.size(), 1u) << "the menu is open";
    const pf::Rect popup = kit_.ScreenRect(popups[0]);
    constexpr int kPadding = 2, kItemHeight = 19, kSeparatorHeight = 7;
    const int items_above = item.position - item.separators_above;
    const int top =
        popup.top + kPadding + items_above * kItemHeight + item.separators_above * kSeparatorHeight;
    TapAt(popup.left + popup.Width() / 2, top + kItemHeight / 2);
  }

  void Exit() { lines_.push_back("exit"); }

  bool Save(const std::string& host_path, const std::string& heading) const {
    std::ofstream out(host_path, std::ios::binary);
    out << heading;
    for (const std::string& line : lines_)
      out << line << "\n";
    return bool(out);
  }

 private:
  static std::string KeyName(int key) {
    switch (key) {
      case pf::kKeyLeft:
        return "left";
      case pf::kKeyUp:
        return "up";
      case pf::kKeyRight:
        return "right";
      case pf::kKeyDown:
        return "down";
      case pf::kKeyReturn:
        return "enter";
      case pf::kKeyBack:
        return "backspace";
      case pf::kKeyEscape:
        return "escape";
      case pf::kKeyInsert:
        return "insert";
      case pf::kKeyDelete:
        return "delete";
      case pf::kKeySpace:
        return "space";
      case pf::kKeyTab:
        return "tab";
      case pf::kKeyHome:
        return "home";
      case pf::kKeyEnd:
        return "end";
      case pf::kKeyPageUp:
        return "pageup";
      case pf::kKeyPageDown:
        return "pagedown";
      default:
        break;
    }
    if ((key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9')) {
      return std::string(1, char(key >= 'A' && key <= 'Z' ? key - 'A' + 'a' : key));
    }
    ADD_FAILURE() << "no script name for key " << key;
    return "?";
  }

  pf::headless::Driver& driver_;
  screen_kit::ScreenKit kit_;
  std::vector<std::string> lines_;
};

// The menu's items as they stand in its popups.
namespace menu {
constexpr WalkRecorder::MenuItem kReviewLearningList{0, 0, 0};
constexpr WalkRecorder::MenuItem kReviewCompletedWords{0, 1, 0};
constexpr WalkRecorder::MenuItem kReviewAllWords{0, 2, 0};
constexpr WalkRecorder::MenuItem kExit{0, 4, 1};
constexpr WalkRecorder::MenuItem kLearningListManager{1, 0, 0};
constexpr WalkRecorder::MenuItem kReviewWordOptions{1, 1, 0};
constexpr WalkRecorder::MenuItem kProgress{1, 2, 0};
constexpr WalkRecorder::MenuItem kAbout{2, 0, 0};
}  // namespace menu

}  // namespace app_test
