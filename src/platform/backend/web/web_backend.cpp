// The web backend (web_backend.h): the canvas, the page's input, the storage's flush and
// the sound device on the page's side, for real and for scripted runs.
#include "platform/backend/web/web_backend.h"

#include <emscripten.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/audio/mixer.h"
#include "platform/backend/headless/headless_backend.h"
#include "platform/backend/web/page_calls.h"
#include "platform/text.h"

namespace pf::web {

namespace {

std::atomic<bool> g_storage_changed{false};
PageRequestHandler g_request_handler = nullptr;

// ---- what the page's bar asks for ----

// The page wrote the files the learner chose or dropped into `folder`, one each in its
// numbered folders 1, 2, ... in the order given: they come in through the intake every
// platform has (BringInFiles), which stages its own copies; the folder then goes.
void BringInPageFiles(const std::string& folder, BringIn how) {
  namespace fs = std::filesystem;
  std::vector<std::string> paths;
  std::error_code error;
  for (int n = 1;; ++n) {
    const fs::path numbered = fs::path(folder) / std::to_string(n);
    if (!fs::is_directory(numbered, error)) break;
    for (const fs::directory_entry& entry : fs::directory_iterator(numbered, error)) {
      paths.push_back(entry.path().string());
      break;  // one file a folder
    }
  }
  BringInFiles(paths, how);
  fs::remove_all(folder, error);
  NoteStorageChanged();
}

void TakePageRequests() {
  constexpr int kLongestArgument = 4096;
  char argument[kLongestArgument];
  for (;;) {
    const int kind = vb_page_take_request(argument, kLongestArgument);
    if (kind == 0) return;
    const PageRequest request = PageRequest(kind);
    if (request == PageRequest::kBringInFiles || request == PageRequest::kListInFiles) {
      BringInPageFiles(argument,
                       request == PageRequest::kListInFiles ? BringIn::kList : BringIn::kOpen);
      vb_page_request_done(kind, 0, "");
      continue;
    }
    std::string told = "This build cannot do that.";
    const int result =
        g_request_handler != nullptr ? g_request_handler(request, argument, &told) : -1;
    vb_page_request_done(kind, result, told.c_str());
  }
}

// ---- the sound device: the page pulls mixed samples from here ----

AudioPull g_pull = nullptr;
std::vector<int16_t> g_audio_buffer;

// ---- the canvas ----

// Sends the page only the rows that changed since the last picture.
class CanvasPainter {
 public:
  void Present(const Surface& screen) {
    const size_t count = screen.pixels.size();
    const bool resized = screen.width != width_ || screen.height != height_;
    int top = 0, bottom = screen.height;
    if (!resized) {
      while (top < bottom && RowSame(screen, top))
        ++top;
      while (bottom > top && RowSame(screen, bottom - 1))
        --bottom;
      if (top == bottom) return;  // nothing changed
    }
    width_ = screen.width;
    height_ = screen.height;
    shown_ = screen.pixels;
    rgba_.resize(count * 4);
    for (size_t i = size_t(top) * size_t(width_); i < size_t(bottom) * size_t(width_); ++i) {
      const Color c = shown_[i];
      rgba_[4 * i] = uint8_t(c >> 16);
      rgba_[4 * i + 1] = uint8_t(c >> 8);
      rgba_[4 * i + 2] = uint8_t(c);
      rgba_[4 * i + 3] = 255;
    }
    vb_page_present(rgba_.data() + 4 * size_t(top) * size_t(width_), width_, height_, top, bottom);
  }

 private:
  bool RowSame(const Surface& screen, int y) const {
    const size_t from = size_t(y) * size_t(width_);
    return std::equal(screen.pixels.begin() + long(from),
                      screen.pixels.begin() + long(from + size_t(width_)),
                      shown_.begin() + long(from));
  }

  int width_ = 0, height_ = 0;
  std::vector<Color> shown_;
  std::vector<uint8_t> rgba_;
};

void SetTitle(const std::u16string& title) {
  if (!title.empty()) vb_page_set_title(Utf16ToUtf8(title.c_str()).c_str());
}

void OpenPageAudio(int rate, AudioPull pull, AudioReady ready) {
  g_pull = pull;
  vb_page_open_audio(rate);
  // Browsers start the sound on the first touch; until then the mixer's voices wait.
  ready(true);
}

void ClosePageAudio() {
  vb_page_close_audio();
  g_pull = nullptr;
}

// ---- the page's own backend ----

class WebBackend : public Backend {
 public:
  void Present(const Surface& screen) override { painter_.Present(screen); }
  uint32_t Now() override { return uint32_t(vb_page_now() - start_); }
  void WaitForInput(uint32_t deadline) override;
  void Sleep(int milliseconds) override {
    if (milliseconds > 0) emscripten_sleep(unsigned(milliseconds));
  }
  void PollInput() override { TakeInput(); }
  void SetWindowLook(const std::u16string& title, const Surface*) override { SetTitle(title); }
  void OpenAudio(int rate, AudioPull pull, AudioReady ready) override {
    OpenPageAudio(rate, pull, ready);
  }
  void CloseAudio() override { ClosePageAudio(); }
  void SoundStarting() override {
    if (g_pull != nullptr) vb_page_sound_starting();
  }
  int OpenSitePage(const std::string& relative_url) override {
    return vb_page_open(relative_url.c_str());
  }

 private:
  bool TakeInput();

  CanvasPainter painter_;
  double start_ = vb_page_now();
};

// Every change is in the browser's storage before the program sees the next input, so a
// tab closed at any moment loses at most the answer it was given last.
bool WebBackend::TakeInput() {
  TakePageRequests();
  FlushStorage();
  constexpr int kFields = 6;
  constexpr int kBatch = 64;
  int32_t events[kFields * kBatch];
  const int count = vb_page_take_input(events, kBatch);
  for (int i = 0; i < count; ++i) {
    const int32_t* e = events + kFields * i;
    InputEvent input;
    input.kind = InputEvent::Kind(e[0]);
    input.x = e[1];
    input.y = e[2];
    input.key = e[3];
    input.modifiers = uint8_t(e[4]);
    input.finger = e[5] == 1;
    DeliverInput(input);
  }
  return count > 0;
}

void WebBackend::WaitForInput(uint32_t deadline) {
  if (TakeInput()) return;
  int timeout = -1;
  if (deadline != UINT32_MAX) {
    const int32_t left = int32_t(deadline - Now());
    if (left <= 0) return;
    timeout = int(left);
  }
  vb_page_wait(timeout);
  TakeInput();
}

// ---- a scripted run ----

// The steps on the virtual clock; every few steps the page gets its thread back for a
// moment, so that it shows the run and stays responsive.
class PacedSteps : public headless::StepSource {
 public:
  PacedSteps(std::vector<headless::Step> steps, headless::HeadlessBackend* clock)
      : feeder_(
            std::move(steps), [clock] { return clock->Now(); }, [this] { AfterTheLastStep(); }) {}
  uint32_t TargetTime() override { return feeder_.TargetTime(); }
  void IdlePoint() override {
    constexpr int kStepsBetweenBreaths = 25;
    if (++steps_ % kStepsBetweenBreaths == 0) emscripten_sleep(0);
    feeder_.IdlePoint();
  }

 private:
  // The page learns once that the steps are done; the program then waits for nothing more.
  void AfterTheLastStep() {
    if (!told_page_) {
      told_page_ = true;
      FlushStorage();
      vb_page_script_done();
    }
    emscripten_sleep(1000);
  }

  headless::StepFeeder feeder_;
  int steps_ = 0;
  bool told_page_ = false;
};

class ScriptedWebBackend : public Backend {
 public:
  explicit ScriptedWebBackend(std::vector<headless::Step> steps)
      : steps_(std::move(steps), &clock_) {}
  void Present(const Surface& screen) override { painter_.Present(screen); }
  uint32_t Now() override { return clock_.Now(); }
  void WaitForInput(uint32_t deadline) override { clock_.WaitForInput(deadline); }
  void Sleep(int milliseconds) override { clock_.Sleep(milliseconds); }
  bool HasVirtualClock() const override { return true; }
  void SetWindowLook(const std::u16string& title, const Surface*) override { SetTitle(title); }
  int OpenSitePage(const std::string& relative_url) override {
    return vb_page_open(relative_url.c_str());
  }

 private:
  headless::HeadlessBackend clock_{&steps_};
  PacedSteps steps_;
  CanvasPainter painter_;
};

}  // namespace

std::unique_ptr<Backend> CreateWebBackend() {
  return std::make_unique<WebBackend>();
}

std::unique_ptr<Backend> CreateScriptedWebBackend(std::vector<headless::Step> steps) {
  return std::make_unique<ScriptedWebBackend>(std::move(steps));
}

void SetPageRequestHandler(PageRequestHandler handler) {
  g_request_handler = handler;
}

void NoteStorageChanged() {
  g_storage_changed = true;
}

void FlushStorage() {
  if (!g_storage_changed.exchange(false)) return;
  vb_page_sync_storage();
}

}  // namespace pf::web

// ---- for the page ----

// The page's sound device asks for `frames` mono samples: mixed into the returned buffer,
// followed by one value that is 1 while the mixer still holds a sound (the device rests
// once it has not for a while).
extern "C" EMSCRIPTEN_KEEPALIVE const int16_t* vb_audio_pull(int frames) {
  using pf::web::g_audio_buffer;
  if (frames <= 0 || frames > 1 << 16) return nullptr;
  g_audio_buffer.assign(size_t(frames) + 1, 0);
  if (pf::web::g_pull != nullptr) pf::web::g_pull(g_audio_buffer.data(), frames);
  g_audio_buffer[size_t(frames)] = pf::audio::MixerHoldsSound() ? 1 : 0;
  return g_audio_buffer.data();
}
