#include "platform/shell/file_arrivals.h"

#include <deque>

#include "platform/shell/chrome.h"
#include "platform/ui/modal.h"
#include "platform/ui/window.h"
#include "platform/ui/window_system.h"

namespace pf {

namespace {

struct Arrivals {
  int command = 0;
  std::deque<std::u16string> waiting;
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

// The program's loop is idle: the next file goes in when the command may be given now.
void DeliverNextFile() {
  Arrivals& arrivals = TheArrivals();
  if (arrivals.waiting.empty() || arrivals.answer_pending || arrivals.command == 0) return;
  Window* main_window = ProgramMainWindow();
  if (main_window == nullptr || !IsWindowEnabled(main_window) || IsProgramEnding()) return;
  Window* menu_bar = MenuBarOf(main_window);
  if (menu_bar == nullptr || !IsMenuCommandEnabled(menu_bar, arrivals.command)) return;
  arrivals.answer = arrivals.waiting.front();
  arrivals.waiting.pop_front();
  arrivals.answer_pending = true;
  PostMessage(main_window, kMsgCommand, MakeCommandParam(arrivals.command));
}

}  // namespace

void SetFileArrivalCommand(int command) {
  TheArrivals().command = command;
  SetLoopIdleHook(&DeliverNextFile);
}

void OfferFile(const std::u16string& device_path) {
  if (device_path.empty()) return;
  TheArrivals().waiting.push_back(device_path);
}

bool HasOfferedFiles() {
  return !TheArrivals().waiting.empty() || TheArrivals().answer_pending;
}

bool TakeOfferedAnswer(std::u16string* device_path) {
  Arrivals& arrivals = TheArrivals();
  if (!arrivals.answer_pending) return false;
  arrivals.answer_pending = false;
  *device_path = arrivals.answer;
  return true;
}

}  // namespace pf
