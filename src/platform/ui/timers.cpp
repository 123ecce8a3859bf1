// Window timers on the platform clock: each repeats every period until killed, or until
// its window goes. A due timer is handed out only when nothing else waits (see
// message_queue.cpp); its next due time counts from when it was handed out.
#include <algorithm>

#include "platform/runtime.h"
#include "platform/ui/window_system.h"

namespace pf {

namespace {

// The handheld's shortest timer period; shorter ones would fire without end at one instant
// of a virtual clock.
constexpr int kShortestPeriod = 10;

bool Reached(uint32_t now, uint32_t time) {
  return int32_t(now - time) >= 0;
}

}  // namespace

bool SetTimer(Window* window, uintptr_t id, int milliseconds) {
  if (!IsLive(window) || window->destroying) return false;
  auto& ws = TheWindowSystem();
  uint32_t period = uint32_t(std::max(milliseconds, kShortestPeriod));
  uint32_t due = GetTickCount() + period;
  for (Timer& timer : ws.timers) {
    if (timer.window == window && timer.id == id) {
      timer.period = period;
      timer.due = due;
      timer.order = ws.next_timer_order++;
      return true;
    }
  }
  ws.timers.push_back(Timer{window, window->serial, id, period, due, ws.next_timer_order++});
  return true;
}

bool KillTimer(Window* window, uintptr_t id) {
  auto& timers = TheWindowSystem().timers;
  auto it = std::find_if(timers.begin(), timers.end(), [&](const Timer& t) {
    return t.window == window && t.id == id && IsLiveSerial(window, t.window_serial);
  });
  if (it == timers.end()) return false;
  timers.erase(it);
  return true;
}

void KillWindowTimers(Window* window) {
  auto& timers = TheWindowSystem().timers;
  timers.erase(std::remove_if(timers.begin(), timers.end(),
                              [window](const Timer& t) { return t.window == window; }),
               timers.end());
}

bool TakeDueTimer(uint32_t now, bool remove, Message* message) {
  Timer* first = nullptr;
  for (Timer& timer : TheWindowSystem().timers) {
    if (!Reached(now, timer.due)) continue;
    if (first == nullptr || int32_t(timer.due - first->due) < 0 ||
        (timer.due == first->due && timer.order < first->order)) {
      first = &timer;
    }
  }
  if (first == nullptr) return false;
  *message = Message{first->window, kMsgTimer, first->id, 0, now};
  if (remove) first->due = now + first->period;
  return true;
}

uint32_t NextTimerDeadline() {
  const auto& timers = TheWindowSystem().timers;
  if (timers.empty()) return UINT32_MAX;
  uint32_t soonest = timers.front().due;
  for (const Timer& timer : timers) {
    if (int32_t(timer.due - soonest) < 0) soonest = timer.due;
  }
  return soonest;
}

}  // namespace pf
