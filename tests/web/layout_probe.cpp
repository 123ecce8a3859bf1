// Where the touch test's targets are, as the real program lays them out: the program runs
// headless on the device folder it is given (a fresh one gets the demo Word Files, as the
// page's fresh device does), the screen kit finds the controls, and their rectangles in
// screen pixels go to stdout as one JSON object:
//   buttons    the main screen's exercise buttons by label
//   typing     the Typing Exercise's keyboard keys (position, character, rectangle), its
//              Close and Next buttons
//   wordMc     Word MC's choice list, its feedback line, row height and text column end,
//              and its Close button
// A rectangle is [left, top, right, bottom), right and bottom outside it.
//
//   web_layout_probe DEVICE_FOLDER
#include <cstdio>
#include <string>

#include "controls/push_button.h"
#include "exercises/multiple_choice/exercise_windows.h"
#include "exercises/typing/keyboard_layout.h"
#include "exercises/typing/on_screen_keyboard.h"
#include "platform/launcher/scenario.h"
#include "shell/win_main.h"
#include "support/screen_kit.h"

namespace {

using pf::headless::Driver;
using screen_kit::ScreenKit;

std::string Json(const pf::Rect& r) {
  return "[" + std::to_string(r.left) + ", " + std::to_string(r.top) + ", " +
         std::to_string(r.right) + ", " + std::to_string(r.bottom) + "]";
}

// The control's rectangle, or false when the kit does not find it.
bool RectOf(ScreenKit& kit, const char* class_name, std::u16string_view label, pf::Rect* rect) {
  pf::Window* control = kit.Find(class_name, label);
  if (control == nullptr) return false;
  *rect = kit.ScreenRect(control);
  return true;
}

bool Probe(Driver& driver, std::string* json) {
  ScreenKit kit(&driver);
  const std::u16string_view labels[] = {u"Review Words", u"Word MC", u"Meaning MC", u"Listening MC",
                                        u"Typing Exercise"};
  *json = "{\n  \"buttons\": {";
  for (std::u16string_view label : labels) {
    pf::Rect rect;
    if (!RectOf(kit, kPushButtonClass, label, &rect)) return false;
    *json += (label == labels[0] ? "\n    \"" : ",\n    \"") +
             std::string(label.begin(), label.end()) + "\": " + Json(rect);
  }
  *json += "\n  },\n";

  pf::Window* typing = kit.Find(kPushButtonClass, u"Typing Exercise");
  kit.Tap(typing);
  pf::Window* keyboard = kit.Find(kKeyboardClass);
  pf::Rect close, next;
  if (keyboard == nullptr || !RectOf(kit, kPushButtonClass, u"Close", &close) ||
      !RectOf(kit, kPushButtonClass, u"Next", &next)) {
    return false;
  }
  const pf::Rect board = kit.ScreenRect(keyboard);
  *json += "  \"typing\": {\n    \"keyboard\": " + Json(board) +
           ",\n    \"close\": " + Json(close) + ",\n    \"next\": " + Json(next) +
           ",\n    \"keys\": [";
  bool first = true;
  kit.ReadRecord<OnScreenKeyboard>(keyboard, [&](const OnScreenKeyboard& record) {
    for (int k = 0; k < kKeyCount; ++k) {
      pf::Rect key = record.key_rectangles[k];
      if (key.left == 0) continue;  // no key at this position
      key = pf::Rect{board.left + key.left, board.top + key.top, board.left + key.right,
                     board.top + key.bottom};
      *json += std::string(first ? "\n" : ",\n") + "      {\"position\": " + std::to_string(k) +
               ", \"character\": " + std::to_string(int(LowerKeyTable[k])) +
               ", \"rect\": " + Json(key) + "}";
      first = false;
    }
  });
  *json += "\n    ]\n  },\n";
  kit.Tap(kit.Find(kPushButtonClass, u"Close"));

  kit.Tap(kit.Find(kPushButtonClass, u"Word MC"));
  pf::Rect list{}, feedback{};
  driver.Call([&] {
    if (pf::Window* choices = TheWindows().choice_list) list = pf::GetWindowRect(choices);
    if (pf::Window* line = TheWindows().feedback_line) feedback = pf::GetWindowRect(line);
  });
  if (list.right == 0 || !RectOf(kit, kPushButtonClass, u"Close", &close)) return false;
  *json += "  \"wordMc\": {\n    \"list\": " + Json(list) +
           ",\n    \"feedback\": " + Json(feedback) +
           ",\n    \"rowHeight\": " + std::to_string(kChoiceRowHeight) +
           ",\n    \"textColumnEnd\": " + std::to_string(kChoiceTextColumnEnd) +
           ",\n    \"close\": " + Json(close) + "\n  }\n}\n";
  kit.Tap(kit.Find(kPushButtonClass, u"Close"));
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: web_layout_probe DEVICE_FOLDER\n");
    return 2;
  }
  pf::headless::Options options;
  options.device_root = argv[1];
  bool found = false;
  std::string json;
  pf::headless::RunHeadless(options, RunVerbarium, [&](Driver& driver) {
    found = Probe(driver, &json);
    if (found) std::fputs(json.c_str(), stdout);
    if (!found) std::fprintf(stderr, "web_layout_probe: a control was not found\n");
    std::fflush(stdout);
    std::fflush(stderr);
    driver.Close();
  });
  return found ? 0 : 1;
}
