/*
 * Builders turn input, a call or a wait into a Step, and RunStepOnDevice carries one out. The
 * stylus, wheel, key, character and close builders fill one InputEvent and go through InputStep,
 * which pairs it with a readable label. StepFeeder walks its list with a cursor: an idle point
 * runs one step and keeps the time it returns for TargetTime.
 */
#include "platform/backend/headless/steps.h"

#include <utility>

namespace pf::headless {

Step InputStep(const InputEvent& event, std::string what) {
  Step step;
  step.kind = Step::kInput;
  step.events.push_back(event);
  step.what = std::move(what);
  return step;
}

Step CallStep(std::function<void()> call, std::string what) {
  Step step;
  step.kind = Step::kCall;
  step.call = std::move(call);
  step.what = std::move(what);
  return step;
}

Step WaitStep(int milliseconds) {
  Step step;
  step.kind = Step::kWait;
  // Clamped because RunStepOnDevice casts to unsigned: -1 would wrap and put the target 1 ms
  // before now.
  step.milliseconds = milliseconds > 0 ? milliseconds : 0;
  step.what = "wait " + std::to_string(step.milliseconds);
  return step;
}

Step StylusStep(InputEvent::Kind kind, int x, int y) {
  InputEvent event;
  event.kind = kind;
  event.x = x;
  event.y = y;
  const char* name = kind == InputEvent::kStylusDown   ? "down"
                     : kind == InputEvent::kStylusMove ? "move"
                                                       : "up";
  return InputStep(event, std::string(name) + " " + std::to_string(x) + " " + std::to_string(y));
}

Step WheelStep(int x, int y, int notches) {
  InputEvent event;
  event.kind = InputEvent::kWheel;
  event.x = x;
  event.y = y;
  event.notches = notches;
  return InputStep(event, "wheel " + std::to_string(x) + " " + std::to_string(y) + " " +
                              std::to_string(notches));
}

Step KeyStep(InputEvent::Kind kind, int virtual_key, uint8_t modifiers) {
  InputEvent event;
  event.kind = kind;
  event.key = virtual_key;
  event.modifiers = modifiers;
  const char* name = kind == InputEvent::kKeyDown ? "key down " : "key up ";
  return InputStep(event, name + std::to_string(virtual_key));
}

Step CharStep(char16_t unit) {
  InputEvent event;
  event.kind = InputEvent::kChar;
  event.key = int(unit);
  return InputStep(event, "char " + std::to_string(int(unit)));
}

Step CloseStep() {
  InputEvent event;
  event.kind = InputEvent::kClose;
  return InputStep(event, "close");
}

// Only a wait moves the time: at 1000, a wait of 250 returns 1250, while input and calls return
// 1000.
uint32_t RunStepOnDevice(Step& step, uint32_t now) {
  switch (step.kind) {
    case Step::kInput:
      for (const InputEvent& event : step.events)
        DeliverInput(event);
      return now;
    case Step::kCall:
      if (step.call) step.call();
      return now;
    case Step::kWait:
      return now + uint32_t(step.milliseconds);
  }
  return now;
}

StepFeeder::StepFeeder(std::vector<Step> steps, std::function<uint32_t()> now,
                       std::function<void()> after_end)
    : steps_(std::move(steps)), now_(std::move(now)), after_end_(std::move(after_end)) {}

void StepFeeder::IdlePoint() {
  if (next_ < steps_.size()) {
    // The cursor moves on before the step runs, so a call that itself reaches an idle point gets
    // the following step, not this one again. Finished() is thus already true while the last step
    // runs.
    Step& step = steps_[next_++];
    target_ = RunStepOnDevice(step, now_());
    return;
  }
  // An empty list comes here at the first idle point, with target_ still 0; otherwise target_
  // keeps the last step's time.
  after_end_();
}

}  // namespace pf::headless
