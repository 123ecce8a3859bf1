// The headless backend's clock and waits, and the unit-test mode of driver.h.
//
// Virtual time in driven mode: a step sets a target time (now for input and calls,
// now + ms for Wait). Waiting for input before the target moves the clock to the next
// timer (or the target); at the target it is an idle point. A sleep always moves the
// clock on by its length, and is an idle point first when nothing is pending and the
// target has been reached (a pressed look held on the screen).
#include "platform/backend/headless/headless_backend.h"

#include <cstdio>
#include <cstdlib>

#include "platform/audio/audio_output.h"
#include "platform/backend/headless/driver.h"
#include "platform/ui/window_system.h"

namespace pf::headless {

namespace {

bool Reached(uint32_t now, uint32_t time) {
  return int32_t(now - time) >= 0;
}

HeadlessBackend& UnitBackend() {
  static HeadlessBackend* backend = new HeadlessBackend(nullptr);
  return *backend;
}

}  // namespace

void HeadlessBackend::WaitForInput(uint32_t deadline) {
  uint32_t now = now_.load();
  if (steps_ == nullptr) {
    if (deadline == UINT32_MAX) {
      std::fprintf(stderr,
                   "verbarium: GetMessage waits for input in unit-test mode, where none comes "
                   "(run modal waits under RunScenario)\n");
      std::abort();
    }
    if (!Reached(now, deadline)) now_ = deadline;
    return;
  }
  uint32_t target = steps_->TargetTime();
  if (Reached(now, target)) {
    steps_->IdlePoint();
    return;
  }
  uint32_t until = (deadline != UINT32_MAX && int32_t(deadline - target) < 0) ? deadline : target;
  if (!Reached(now, until)) now_ = until;
}

void HeadlessBackend::Sleep(int milliseconds) {
  if (milliseconds <= 0) return;  // a yield: not a point where the driver may step in
  if (steps_ != nullptr && !HasPendingWork() && Reached(now_.load(), steps_->TargetTime())) {
    steps_->IdlePoint();
  }
  now_ = now_.load() + uint32_t(milliseconds);
}

void HeadlessBackend::Wake() {
  if (steps_ != nullptr) steps_->Wake();
}

// ---- unit-test mode ----

void InitForUnitTests(int screen_width, int screen_height) {
  HeadlessBackend& backend = UnitBackend();
  backend.SetNow(0);
  SetBackend(&backend);
  ResetWindowSystem(screen_width, screen_height);
  SetAudioOutput(AudioOutputKind::kRecorder);
  ClearPlayedSounds();
}

void InjectInput(const InputEvent& event) {
  DeliverInput(event);
}

void InjectStylus(InputEvent::Kind kind, int x, int y) {
  InputEvent event;
  event.kind = kind;
  event.x = x;
  event.y = y;
  DeliverInput(event);
}

void InjectTap(int x, int y) {
  InjectStylus(InputEvent::kStylusDown, x, y);
  InjectStylus(InputEvent::kStylusUp, x, y);
}

void InjectKey(int virtual_key, uint8_t modifiers) {
  InputEvent event;
  event.kind = InputEvent::kKeyDown;
  event.key = virtual_key;
  event.modifiers = modifiers;
  DeliverInput(event);
  event.kind = InputEvent::kKeyUp;
  DeliverInput(event);
}

void RunUntilIdle() {
  Message message;
  while (PeekMessage(&message, true)) {
    TranslateMessage(&message);
    DispatchMessage(&message);
  }
}

void AdvanceTime(int milliseconds) {
  Backend& backend = ActiveBackend();
  auto set_now = [&backend](uint32_t t) {
    if (auto* headless = dynamic_cast<HeadlessBackend*>(&backend)) headless->SetNow(t);
  };
  uint32_t target = backend.Now() + uint32_t(milliseconds > 0 ? milliseconds : 0);
  RunUntilIdle();
  for (;;) {
    uint32_t due = NextTimerDeadline();
    if (due == UINT32_MAX || int32_t(due - target) > 0) break;
    if (!Reached(backend.Now(), due)) set_now(due);
    RunUntilIdle();
  }
  if (!Reached(backend.Now(), target)) set_now(target);
  RunUntilIdle();
}

}  // namespace pf::headless
