// The steps of a driven headless run, and what drives one. A run's driver hands the program
// one step at a time: input (stylus, keys, characters, the close box), a call made on the
// program's thread (a screenshot, a look at its state), or virtual time let pass. Each step
// runs when the program is idle and ends when it is idle again.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/backend/backend.h"

namespace pf::headless {

struct Step {
  enum Kind { kInput, kCall, kWait };
  Kind kind = kInput;
  std::vector<InputEvent> events;
  std::function<void()> call;
  int milliseconds = 0;
  std::string what;  // for the hang message
};

Step InputStep(const InputEvent& event, std::string what);
Step CallStep(std::function<void()> call, std::string what);
Step WaitStep(int milliseconds);
// One stylus event in screen pixels (kStylusDown, kStylusMove or kStylusUp).
Step StylusStep(InputEvent::Kind kind, int x, int y);
Step WheelStep(int x, int y, int notches);  // the mouse wheel over a screen pixel
Step KeyStep(InputEvent::Kind kind, int virtual_key, uint8_t modifiers);  // kKeyDown or kKeyUp
Step CharStep(char16_t unit);
Step CloseStep();  // the desktop window's close box

// On the program's thread at an idle point: delivers the input or makes the call (the step
// then lets no time pass), or lets the step's time pass. Returns the virtual time the
// program may run up to before its next idle point.
uint32_t RunStepOnDevice(Step& step, uint32_t now);

// What drives a driven run: asked for the next step at every idle point of the program.
// The driver of tests runs on a thread of its own; a script can also be fed on the
// program's own thread (a page has no threads).
class StepSource {
 public:
  virtual ~StepSource() = default;
  // The virtual time the current step lets pass up to.
  virtual uint32_t TargetTime() = 0;
  // The program is idle: returns once the next step has run (RunStepOnDevice), or when
  // the program must look again for another reason (a raise request).
  virtual void IdlePoint() = 0;
  // Any thread: an idle program looks again.
  virtual void Wake() {}
};

// Feeds steps given in advance, on the program's thread: the next one at every idle point.
// Once they are all done, every idle point calls `after_end`, which must wait (the program
// has nothing more to do).
class StepFeeder : public StepSource {
 public:
  StepFeeder(std::vector<Step> steps, std::function<uint32_t()> now,
             std::function<void()> after_end);
  uint32_t TargetTime() override { return target_; }
  void IdlePoint() override;
  bool Finished() const { return next_ >= steps_.size(); }

 private:
  std::vector<Step> steps_;
  size_t next_ = 0;
  uint32_t target_ = 0;
  std::function<uint32_t()> now_;
  std::function<void()> after_end_;
};

}  // namespace pf::headless
