// The driver and the device thread. The program runs on the device thread; the driver
// thread hands it one step at a time (under one mutex) and waits until the device reports
// the next idle point. Steps run on the device thread, so the window system is only ever
// touched there. Once the program has ended, queries run on the driver thread instead.
//
// [link]    the state shared by the two threads, the idle point
// [start]   StartDrivenProgram, the exit hook, joining
// [driver]  the Driver's steps and queries (also usable in unit-test mode, directly)
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <thread>

#include "platform/backend/headless/driver.h"
#include "platform/backend/headless/headless_backend.h"
#include "platform/runtime.h"
#include "platform/text.h"
#include "platform/ui/window_system.h"

namespace pf::headless {

namespace {

// ---- [link] ----

struct Link {
  std::mutex mutex;
  std::condition_variable changed;
  bool running = false;  // a driven run has been started
  bool idle = false;
  uint64_t posted_steps = 0;
  uint64_t taken_steps = 0;
  Step step;
  bool ended = false;
  bool in_exit_process = false;
  int exit_code = 0;
  std::thread device;
  std::thread::id device_id;
  DrivenRunOptions options;
  HeadlessBackend* backend = nullptr;
  uint32_t target = 0;  // device thread only
};

std::atomic<bool> g_end_asked{false};  // set from a signal handler

Link*& LinkPointer() {
  static Link* link = new Link();  // the parked device thread may outlive static destructors
  return link;
}

Link& TheLink() {
  return *LinkPointer();
}

// The driver on its own thread as the run's step source: the device thread stops at every
// idle point until the driver hands it the next step.
class ThreadedSteps : public StepSource {
 public:
  uint32_t TargetTime() override { return TheLink().target; }
  void IdlePoint() override;
  void Wake() override;
};

void DefaultHang(const std::string& message) {
  std::fprintf(stderr, "verbarium: %s\n", message.c_str());
  std::fflush(nullptr);
  _exit(1);
}

// ---- [start] ----

void OnExitProcess(int code) {
  Link& link = TheLink();
  {
    std::lock_guard<std::mutex> lock(link.mutex);
    if (std::this_thread::get_id() != link.device_id) return;  // the process ends as asked
    link.ended = true;
    link.in_exit_process = true;
    link.exit_code = code;
  }
  link.changed.notify_all();
  // The run goes on without the program (the driver may still look at its screen and
  // files); the process ends when the run does.
  for (;;)
    pause();
}

bool WaitUntilIdle(std::unique_lock<std::mutex>& lock, const std::string& what) {
  Link& link = TheLink();
  bool done = link.changed.wait_for(
      lock, std::chrono::milliseconds(link.options.step_timeout_ms),
      [&link] { return link.ended || (link.idle && link.taken_steps == link.posted_steps); });
  if (done) return true;
  lock.unlock();
  auto on_hang = link.options.on_hang != nullptr ? link.options.on_hang : &DefaultHang;
  int limit = link.options.step_timeout_ms;
  std::string after =
      limit % 1000 == 0 ? std::to_string(limit / 1000) + " s" : std::to_string(limit) + " ms";
  on_hang(what + " did not finish: the program was still busy after " + after);
  return false;
}

// ---- [driver] ----

void HandStep(Step step);

// An end asked for from outside comes before the step, as the window's close box.
void CloseIfAskedToEnd() {
  Link& link = TheLink();
  {
    std::lock_guard<std::mutex> lock(link.mutex);
    if (!link.running || link.ended) return;
  }
  if (!g_end_asked.exchange(false)) return;
  HandStep(CloseStep());
}

// In a driven run: hands the step to the device and waits for the next idle point. Outside
// one (unit-test mode): does the same directly on this thread.
void HandStep(Step step) {
  Link& link = TheLink();
  std::unique_lock<std::mutex> lock(link.mutex);
  if (!link.running || link.ended) {
    lock.unlock();
    switch (step.kind) {
      case Step::kCall:
        if (step.call) step.call();
        break;
      case Step::kInput:
        if (!link.running) {
          for (const InputEvent& event : step.events)
            InjectInput(event);
          RunUntilIdle();
        }
        break;
      case Step::kWait:
        if (!link.running) AdvanceTime(step.milliseconds);
        break;
    }
    return;
  }
  std::string what = step.what;
  link.step = std::move(step);
  ++link.posted_steps;
  link.idle = false;
  link.changed.notify_all();
  WaitUntilIdle(lock, what);
}

void RunStep(Step step) {
  CloseIfAskedToEnd();
  HandStep(std::move(step));
}

}  // namespace

void ThreadedSteps::IdlePoint() {
  Link& link = TheLink();
  std::unique_lock<std::mutex> lock(link.mutex);
  link.idle = true;
  link.changed.notify_all();
  link.changed.wait(
      lock, [&link] { return link.posted_steps > link.taken_steps || HasOtherThreadRequest(); });
  if (HasOtherThreadRequest()) {
    // Another copy asked to come to the front, or handed files over: done first, before
    // any further step, so that the steps see it done.
    link.idle = false;
    return;
  }
  Step step = std::move(link.step);
  link.taken_steps = link.posted_steps;
  link.idle = false;
  lock.unlock();
  link.target = RunStepOnDevice(step, link.backend->Now());
}

void StartDrivenProgram(std::function<int()> program, const DrivenRunOptions& options) {
  Link& link = TheLink();
  static ThreadedSteps* steps = new ThreadedSteps();
  static HeadlessBackend* backend = new HeadlessBackend(steps);
  link.backend = backend;
  link.options = options;
  link.target = 0;
  backend->SetNow(0);
  SetBackend(backend);
  SetExitHook(&OnExitProcess);
  std::unique_lock<std::mutex> lock(link.mutex);
  link.running = true;
  link.device = std::thread([program = std::move(program)] {
    Link& l = TheLink();
    {
      std::lock_guard<std::mutex> guard(l.mutex);
      l.device_id = std::this_thread::get_id();
    }
    int code = program();
    {
      std::lock_guard<std::mutex> guard(l.mutex);
      l.ended = true;
      l.exit_code = code;
    }
    l.changed.notify_all();
  });
  WaitUntilIdle(lock, "the program's start");
}

void ThreadedSteps::Wake() {
  Link& link = TheLink();
  { std::lock_guard<std::mutex> lock(link.mutex); }  // a waiter has seen the request or waits
  link.changed.notify_all();
}

void AskToEnd() {
  g_end_asked = true;
}

void ForgetDriverAfterFork() {
  LinkPointer() = new Link();
}

bool ProgramEndedInExitProcess() {
  Link& link = TheLink();
  std::lock_guard<std::mutex> lock(link.mutex);
  return link.in_exit_process;
}

void JoinDeviceThread() {
  Link& link = TheLink();
  bool returned;
  {
    std::lock_guard<std::mutex> lock(link.mutex);
    returned = link.ended && !link.in_exit_process;
  }
  if (returned && link.device.joinable()) link.device.join();
}

void Driver::Tap(int x, int y) {
  Down(x, y);
  Up(x, y);
}

void Driver::Down(int x, int y) {
  RunStep(StylusStep(InputEvent::kStylusDown, x, y));
}

void Driver::Move(int x, int y) {
  RunStep(StylusStep(InputEvent::kStylusMove, x, y));
}

void Driver::Up(int x, int y) {
  RunStep(StylusStep(InputEvent::kStylusUp, x, y));
}

void Driver::Wheel(int x, int y, int notches) {
  RunStep(WheelStep(x, y, notches));
}

void Driver::Key(int virtual_key, uint8_t modifiers) {
  KeyDown(virtual_key, modifiers);
  KeyUp(virtual_key, modifiers);
}

void Driver::KeyDown(int virtual_key, uint8_t modifiers) {
  RunStep(KeyStep(InputEvent::kKeyDown, virtual_key, modifiers));
}

void Driver::KeyUp(int virtual_key, uint8_t modifiers) {
  RunStep(KeyStep(InputEvent::kKeyUp, virtual_key, modifiers));
}

void Driver::Char(char16_t unit) {
  RunStep(CharStep(unit));
}

void Driver::Type(const std::string& utf8) {
  for (char16_t unit : Utf8ToUtf16(utf8))
    Char(unit);
}

void Driver::Close() {
  RunStep(CloseStep());
}

void Driver::Wait(int milliseconds) {
  RunStep(WaitStep(milliseconds));
}

void Driver::Call(const std::function<void()>& fn) {
  RunStep(CallStep(fn, "a call on the device thread"));
}

void Driver::Run(Step step) {
  RunStep(std::move(step));
}

Color Driver::Pixel(int x, int y) {
  Color color = kBlack;
  Call([&] { color = GetPixel(ComposeScreen(), x, y); });
  return color;
}

bool Driver::Screenshot(const std::string& host_png_path) {
  bool saved = false;
  Call([&] { saved = SavePng(ComposeScreen(), host_png_path); });
  return saved;
}

std::vector<Window*> Driver::Windows(const char* class_name) {
  std::vector<Window*> found;
  Call([&] { found = FindWindowsByClass(class_name); });
  return found;
}

std::vector<PlayedSound> Driver::Sounds() {
  std::vector<PlayedSound> sounds;
  Call([&] { sounds = GetPlayedSounds(); });
  return sounds;
}

uint32_t Driver::Now() {
  return ActiveBackend().Now();
}

bool Driver::ProgramEnded() {
  Link& link = TheLink();
  std::lock_guard<std::mutex> lock(link.mutex);
  return link.ended;
}

int Driver::ExitCode() {
  Link& link = TheLink();
  std::lock_guard<std::mutex> lock(link.mutex);
  return link.exit_code;
}

}  // namespace pf::headless
