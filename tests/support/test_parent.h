// The one parent window of the control, widget and chrome tests: it records what its
// controls tell it (commands, stylus taps that reach it) and answers their questions
// (colours, texts, custom drawing) as each test sets up.
#pragma once

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/gfx/canvas.h"
#include "platform/ui/messages.h"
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
  int stylus_downs = 0;
  int stylus_ups = 0;
  bool destroy_control_on_command = false;  // as a drop-down closes its list on a choice
  int colour_requests = 0;
  bool answer_colours = true;
  pf::Color text = pf::Rgb(0, 0, 192);
  pf::Color background = pf::kWhite;
  std::vector<pf::ReportItemNotify> clicks;
  std::vector<std::pair<int, int>> text_requests;  // item, subitem
  std::function<std::u16string(int item, int subitem)> text_of;
  std::function<void(pf::ReportSubitemDraw*)> draw;

  std::vector<int> CommandNumbers() const {
    std::vector<int> numbers;
    for (const CommandSeen& seen : commands)
      numbers.push_back(seen.id);
    return numbers;
  }
};

inline ParentLog* the_parent_log = nullptr;

inline intptr_t TestParentProc(pf::Window* window, uint32_t message, uintptr_t wparam,
                               intptr_t lparam) {
  ParentLog* log = the_parent_log;
  if (log == nullptr) return pf::DefaultWindowProc(window, message, wparam, lparam);
  switch (message) {
    case pf::kMsgStylusDown:
      ++log->stylus_downs;
      return 0;
    case pf::kMsgStylusUp:
      ++log->stylus_ups;
      return 0;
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

enum class ParentPlace {
  kFullScreen,  // a popup over the whole screen: its client coordinates are the screen's
  kMainWindow,  // a top-level window at the default place, as the program's main window
};

// Creates the parent with the log that it writes to. The main-window place has the main
// screen's background colour; the full screen is white.
inline pf::Window* CreateTestParent(ParentLog* log, ParentPlace place) {
  the_parent_log = log;
  const bool full_screen = place == ParentPlace::kFullScreen;
  const char* class_name = full_screen ? "TestParent" : "TestMainWindow";
  pf::WindowClass parent_class;
  parent_class.name = class_name;
  parent_class.procedure = TestParentProc;
  parent_class.has_background = true;
  parent_class.background_color = full_screen ? pf::kWhite : pf::Rgb(236, 240, 246);
  pf::RegisterWindowClass(parent_class);
  if (full_screen) {
    return pf::CreateWindow(class_name, u"Parent", pf::kStylePopup | pf::kStyleVisible, 0, 0, 240,
                            320, nullptr);
  }
  return pf::CreateWindow(class_name, u"Verbarium", pf::kStyleVisible, pf::kUseDefault, 0, 0, 0,
                          nullptr);
}
