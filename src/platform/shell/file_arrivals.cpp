#include "platform/shell/file_arrivals.h"

#include <deque>

#include "platform/shell/chrome.h"
#include "platform/shell/notice_box.h"
#include "platform/ui/modal.h"
#include "platform/ui/window.h"
#include "platform/ui/window_system.h"

namespace pf {

namespace {

struct Arrival {
  std::function<std::u16string()> place;  // a file: where it is, once placed
  BringIn how = BringIn::kOpen;
  std::u16string heading, notice;  // or a notice
};

struct Arrivals {
  int command = 0;       // opens a file; its being enabled is the moment for any arrival
  int list_command = 0;  // lists one
  std::deque<Arrival> waiting;
  std::u16string answer;  // for the dialog the posted command opens
  bool answer_pending = false;
};

Arrivals& TheArrivals() {
  static Arrivals arrivals;
  return arrivals;
}

Window* MenuBarOf(Window* owner) {
  for (Window* bar : FindWindowsByClass(kMenuBarClass)) {
    if (GetOwner(bar) == owner) return bar;
  }
  return nullptr;
}

// The program's loop is idle: the next file goes in when the command may be given now. A
// notice runs its own modal wait here and the files after it follow at the next idle point.
void DeliverNextFile() {
  Arrivals& arrivals = TheArrivals();
  while (!arrivals.waiting.empty() && !arrivals.answer_pending && arrivals.command != 0) {
    Window* main_window = ProgramMainWindow();
    if (main_window == nullptr || !IsWindowEnabled(main_window) || IsProgramEnding()) return;
    Window* menu_bar = MenuBarOf(main_window);
    if (menu_bar == nullptr || !IsMenuCommandEnabled(menu_bar, arrivals.command)) return;
    Arrival next = std::move(arrivals.waiting.front());
    arrivals.waiting.pop_front();
    if (!next.place) {
      ShowNoticeBox(main_window, next.heading, next.notice);
      continue;
    }
    std::u16string path = next.place();
    if (path.empty()) continue;
    arrivals.answer = path;
    arrivals.answer_pending = true;
    const bool list = next.how == BringIn::kList && arrivals.list_command != 0;
    PostMessage(main_window, kMsgCommand,
                MakeCommandParam(list ? arrivals.list_command : arrivals.command));
  }
}

}  // namespace

void SetFileArrivalCommands(int open_command, int list_command) {
  TheArrivals().command = open_command;
  TheArrivals().list_command = list_command;
  SetLoopIdleHook(&DeliverNextFile);
}

void QueueFileForProgram(std::function<std::u16string()> place, BringIn how) {
  if (!place) return;
  Arrival arrival;
  arrival.place = std::move(place);
  arrival.how = how;
  TheArrivals().waiting.push_back(std::move(arrival));
}

void QueueNoticeForProgram(const std::u16string& heading, const std::u16string& text) {
  if (text.empty()) return;
  Arrival arrival;
  arrival.heading = heading;
  arrival.notice = text;
  TheArrivals().waiting.push_back(std::move(arrival));
}

bool HasQueuedFiles() {
  return !TheArrivals().waiting.empty() || TheArrivals().answer_pending;
}

bool TakeFileChosenInAdvance(std::u16string* device_path) {
  Arrivals& arrivals = TheArrivals();
  if (!arrivals.answer_pending) return false;
  arrivals.answer_pending = false;
  *device_path = arrivals.answer;
  return true;
}

}  // namespace pf
