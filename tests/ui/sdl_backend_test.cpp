// The SDL backend in a real window (skipped without a display; CI runs it under Xvfb when
// available): crisp zoom, a window that fits its display, a resized window, the mouse as
// the stylus, the wheel, keys and text, the close box and the signals that stand for it,
// and the sound device (SDL's disk driver stands in for a sound card; without one the
// title says so).
#include <SDL.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/audio/audio_output.h"
#include "platform/audio/mixer.h"
#include "platform/backend/sdl/sdl_backend.h"
#include "platform/backend/sdl/window_placement.h"
#include "recording_window.h"
#include "support/temp_folder.h"

using namespace ui_test;

// SDL's input-method support through D-Bus (on X11) keeps a buffer the system library
// never frees; not ours to fix.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libdbus-1.so\n";
}

namespace {

class SdlBackendTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Fresh();
    // Without a display the backend runs on SDL's invisible driver, asked for by name.
    const char* display = std::getenv("DISPLAY");
    if ((display == nullptr || display[0] == '\0') && std::getenv("WAYLAND_DISPLAY") == nullptr) {
      setenv("SDL_VIDEODRIVER", "offscreen", 0);
    }
    // The software renderer reads back exactly what was drawn, and loads no GL drivers
    // (which the leak checker would blame for what they keep after being unloaded).
    setenv("SDL_RENDER_DRIVER", "software", 0);
    setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 0);
    Start(2);
  }
  void Start(int zoom) {
    std::string error;
    backend_ = pf::sdl::CreateSdlBackend(zoom, &error);
    if (backend_ == nullptr) GTEST_SKIP() << "no display: " << error;
    pf::SetBackend(backend_.get());
  }
  void TearDown() override {
    pf::SetBackend(nullptr);
    backend_.reset();
    pf::headless::InitForUnitTests();
  }

  static void Push(SDL_Event event) { SDL_PushEvent(&event); }
  static void PushButton(uint32_t type, int x, int y) {
    SDL_Event event{};
    event.type = type;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.x = x;
    event.button.y = y;
    Push(event);
  }

  std::unique_ptr<pf::Backend> backend_;
};

TEST_F(SdlBackendTest, EveryScreenPixelBecomesACrispZoomSquare) {
  pf::Window* window = TopLevel(0, 0, 240, 320);
  pf::headless::RunUntilIdle();
  // A one-pixel checkerboard with a coloured corner: any smoothing would blend them.
  pf::Canvas* canvas = pf::GetWindowCanvas(window);
  for (int y = 0; y < 320; ++y) {
    for (int x = 0; x < 240; ++x) {
      pf::Color c = ((x + y) % 2 == 0) ? pf::kBlack : pf::kWhite;
      if (x < 40 && y < 40) c = pf::Rgb(x * 6, y * 6, 128);
      pf::SetPixel(canvas->target, x, y, c);
    }
  }
  pf::ReleaseWindowCanvas(window, canvas);
  backend_->Present(*pf::ComposeScreen());
  pf::Surface shown;
  ASSERT_TRUE(pf::sdl::ReadWindowPixels(backend_.get(), &shown));
  ASSERT_EQ(shown.width, 480);
  ASSERT_EQ(shown.height, 640);
  const pf::Surface* screen = pf::ComposeScreen();
  int wrong = 0;
  for (int y = 0; y < shown.height; ++y) {
    for (int x = 0; x < shown.width; ++x) {
      wrong += pf::GetPixel(&shown, x, y) != pf::GetPixel(screen, x / 2, y / 2);
    }
  }
  EXPECT_EQ(wrong, 0);
  pf::SavePng(&shown, std::string(VERBARIUM_BINARY_DIR) + "/sdl_window.png");
}

TEST_F(SdlBackendTest, MouseKeysTextAndCloseBecomeInput) {
  pf::Window* main_window = TopLevel(pf::kUseDefault, 0, 0, 0);
  pf::headless::RunUntilIdle();
  backend_->Present(*pf::ComposeScreen());  // opens the window
  Log().clear();
  SDL_Event event{};
  event.type = SDL_MOUSEMOTION;  // hover: nothing
  event.motion.x = 30;
  event.motion.y = 90;
  Push(event);
  event = SDL_Event{};
  event.type = SDL_MOUSEBUTTONDOWN;
  event.button.button = SDL_BUTTON_LEFT;
  event.button.x = 20;  // zoom 2: screen (10, 30), the window's (10, 4)
  event.button.y = 60;
  Push(event);
  event.type = SDL_MOUSEMOTION;
  event.motion.x = 41;
  event.motion.y = 61;
  Push(event);
  event = SDL_Event{};
  event.type = SDL_MOUSEBUTTONUP;
  event.button.button = SDL_BUTTON_LEFT;
  event.button.x = 41;
  event.button.y = 61;
  Push(event);
  event = SDL_Event{};
  event.type = SDL_KEYDOWN;
  event.key.keysym.sym = SDLK_a;
  event.key.keysym.mod = KMOD_LCTRL;
  Push(event);
  event.key.keysym.sym = SDLK_LEFT;
  event.key.keysym.mod = 0;
  Push(event);
  for (SDL_Keycode key : {SDLK_HOME, SDLK_END, SDLK_PAGEUP, SDLK_PAGEDOWN}) {
    event.key.keysym.sym = key;
    Push(event);
  }
  event = SDL_Event{};
  event.type = SDL_TEXTINPUT;
  std::snprintf(event.text.text, sizeof(event.text.text), "%s",
                "\xC3\xB1"
                "a");
  Push(event);
  event = SDL_Event{};
  event.type = SDL_QUIT;
  Push(event);
  pf::headless::RunUntilIdle();

  std::vector<Noted> stylus;
  for (const Noted& noted : Log()) {
    if (noted.message >= pf::kMsgStylusDown && noted.message <= pf::kMsgStylusUp) {
      stylus.push_back(noted);
    }
  }
  ASSERT_EQ(stylus.size(), 3u);
  EXPECT_EQ(stylus[0].message, pf::kMsgStylusDown);
  EXPECT_EQ(pf::PointParamX(stylus[0].lparam), 10);
  EXPECT_EQ(pf::PointParamY(stylus[0].lparam), 4);
  EXPECT_EQ(stylus[1].message, pf::kMsgStylusMove);
  EXPECT_EQ(pf::PointParamX(stylus[1].lparam), 20);
  EXPECT_EQ(stylus[2].message, pf::kMsgStylusUp);
  std::vector<Noted> keys = OfKind(pf::kMsgKeyDown);
  ASSERT_EQ(keys.size(), 6u);
  EXPECT_EQ(keys[0].wparam, uintptr_t('A'));
  EXPECT_EQ(keys[0].lparam, intptr_t(pf::kModControl));
  EXPECT_EQ(keys[1].wparam, uintptr_t(pf::kKeyLeft));
  EXPECT_EQ(keys[2].wparam, uintptr_t(pf::kKeyHome));
  EXPECT_EQ(keys[3].wparam, uintptr_t(pf::kKeyEnd));
  EXPECT_EQ(keys[4].wparam, uintptr_t(pf::kKeyPageUp));
  EXPECT_EQ(keys[5].wparam, uintptr_t(pf::kKeyPageDown));
  std::vector<Noted> chars = OfKind(pf::kMsgChar);
  ASSERT_EQ(chars.size(), 2u);
  EXPECT_EQ(chars[0].wparam, uintptr_t(u'ñ'));
  EXPECT_EQ(chars[1].wparam, uintptr_t(u'a'));
  EXPECT_FALSE(pf::IsWindow(main_window)) << "the close box closed the main window";
}

// The keys scripts can name come from the desktop's keyboard too, each as its own key.
TEST_F(SdlBackendTest, SpaceTabAndTheMovingKeysBecomeTheirVirtualKeys) {
  TopLevel(pf::kUseDefault, 0, 0, 0);
  pf::headless::RunUntilIdle();
  backend_->Present(*pf::ComposeScreen());
  Log().clear();
  const struct {
    SDL_Keycode sym;
    int virtual_key;
  } keys[] = {{SDLK_SPACE, pf::kKeySpace},   {SDLK_TAB, pf::kKeyTab},
              {SDLK_HOME, pf::kKeyHome},     {SDLK_END, pf::kKeyEnd},
              {SDLK_PAGEUP, pf::kKeyPageUp}, {SDLK_PAGEDOWN, pf::kKeyPageDown}};
  for (const auto& key : keys) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = key.sym;
    Push(event);
    event.type = SDL_KEYUP;
    Push(event);
  }
  pf::headless::RunUntilIdle();
  std::vector<Noted> downs = OfKind(pf::kMsgKeyDown);
  std::vector<Noted> ups = OfKind(pf::kMsgKeyUp);
  ASSERT_EQ(downs.size(), std::size(keys));
  ASSERT_EQ(ups.size(), std::size(keys));
  for (size_t i = 0; i < std::size(keys); ++i) {
    EXPECT_EQ(downs[i].wparam, uintptr_t(keys[i].virtual_key)) << i;
    EXPECT_EQ(ups[i].wparam, uintptr_t(keys[i].virtual_key)) << i;
  }
}

// Dragged larger, the window shows the largest whole factor that fits, centred on a plain
// background; the stylus lands on the screen pixel under the mouse.
TEST_F(SdlBackendTest, AResizedWindowShowsTheLargestWholeFactorCentred) {
  pf::Window* window = TopLevel(0, 0, 240, 320);
  pf::headless::RunUntilIdle();
  pf::Canvas* canvas = pf::GetWindowCanvas(window);
  for (int y = 0; y < 320; ++y) {
    for (int x = 0; x < 240; ++x)
      pf::SetPixel(canvas->target, x, y, pf::Rgb(x, y % 256, (x + y) % 2 == 0 ? 0 : 255));
  }
  pf::ReleaseWindowCanvas(window, canvas);
  backend_->Present(*pf::ComposeScreen());
  const pf::Surface* screen = pf::ComposeScreen();
  struct Case {
    int width, height;
    int factor, left, top;
  };
  const Case cases[] = {
      {1000, 700, 2, 260, 30},  // the height decides
      {500, 1400, 2, 10, 380},  // the width decides
      {300, 330, 1, 30, 5},     // smaller than twice: one to one
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
    ASSERT_TRUE(pf::sdl::ResizeWindow(backend_.get(), c.width, c.height));
    pf::Surface shown;
    ASSERT_TRUE(pf::sdl::ReadWindowPixels(backend_.get(), &shown));
    ASSERT_EQ(shown.width, c.width);
    ASSERT_EQ(shown.height, c.height);
    int wrong = 0;
    for (int y = 0; y < shown.height; ++y) {
      for (int x = 0; x < shown.width; ++x) {
        const int sx = x - c.left, sy = y - c.top;
        const bool inside = sx >= 0 && sy >= 0 && sx < 240 * c.factor && sy < 320 * c.factor;
        const pf::Color expected = inside ? pf::GetPixel(screen, sx / c.factor, sy / c.factor)
                                          : pf::GetPixel(&shown, 0, 0);
        wrong += pf::GetPixel(&shown, x, y) != expected;
      }
    }
    EXPECT_EQ(wrong, 0);
    EXPECT_NE(pf::GetPixel(&shown, 0, 0), pf::GetPixel(screen, 0, 0));
    Log().clear();
    // The middle of screen pixel (7, 9), and the picture's last window pixel.
    PushButton(SDL_MOUSEBUTTONDOWN, c.left + 7 * c.factor + c.factor / 2, c.top + 9 * c.factor);
    PushButton(SDL_MOUSEBUTTONUP, c.left + 240 * c.factor - 1, c.top + 320 * c.factor - 1);
    pf::headless::RunUntilIdle();
    std::vector<Noted> down = OfKind(pf::kMsgStylusDown);
    std::vector<Noted> up = OfKind(pf::kMsgStylusUp);
    ASSERT_EQ(down.size(), 1u);
    EXPECT_EQ(pf::PointParamX(down[0].lparam), 7);
    EXPECT_EQ(pf::PointParamY(down[0].lparam), 9);
    ASSERT_EQ(up.size(), 1u);
    EXPECT_EQ(pf::PointParamX(up[0].lparam), 239);
    EXPECT_EQ(pf::PointParamY(up[0].lparam), 319);
  }
}

// The wheel goes to the window under the pointer with its notches (turned towards the
// user: negative, also when the system flips the direction), and from a window that does
// not take it to its parent. A sideways turn is no input.
TEST_F(SdlBackendTest, TheWheelGoesToTheWindowUnderThePointer) {
  pf::Window* top = TopLevel(0, 0, 240, 320);
  pf::Window* left = Child(top, 0, 0, 120, 320);
  pf::Window* right = Child(top, 120, 0, 120, 320);
  pf::headless::RunUntilIdle();
  backend_->Present(*pf::ComposeScreen());
  Log().clear();
  auto wheel = [](int window_x, int window_y, int x, int y, uint32_t direction) {
    SDL_Event event{};
    event.type = SDL_MOUSEWHEEL;
    event.wheel.x = x;
    event.wheel.y = y;
    event.wheel.direction = direction;
    event.wheel.mouseX = window_x;
    event.wheel.mouseY = window_y;
    Push(event);
  };
  wheel(2 * 30, 2 * 100, 0, 2, SDL_MOUSEWHEEL_NORMAL);   // screen (30, 100): the left half
  wheel(2 * 200, 2 * 10, 0, 1, SDL_MOUSEWHEEL_FLIPPED);  // screen (200, 10): the right half
  wheel(2 * 200, 2 * 10, 0, -3, SDL_MOUSEWHEEL_NORMAL);
  wheel(2 * 200, 2 * 10, 4, 0, SDL_MOUSEWHEEL_NORMAL);  // sideways
  pf::headless::RunUntilIdle();
  struct Expected {
    pf::Window* window;
    int notches;
    int x, y;
  };
  const Expected expected[] = {
      {left, 2, 30, 100}, {top, 2, 30, 100},    {right, -1, 200, 10},
      {top, -1, 200, 10}, {right, -3, 200, 10}, {top, -3, 200, 10},
  };
  std::vector<Noted> wheels = OfKind(pf::kMsgWheel);
  ASSERT_EQ(wheels.size(), std::size(expected));
  for (size_t i = 0; i < wheels.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(wheels[i].window, expected[i].window);
    EXPECT_EQ(int(intptr_t(wheels[i].wparam)), expected[i].notches);
    EXPECT_EQ(pf::PointParamX(wheels[i].lparam), expected[i].x);
    EXPECT_EQ(pf::PointParamY(wheels[i].lparam), expected[i].y);
  }
}

// Asked larger than the display, the window starts at the largest whole factor whose
// window, a usual frame included, fits the display's usable area, and inside that area.
TEST_F(SdlBackendTest, AWindowAskedLargerThanTheDisplayStartsAtAFactorThatFitsInsideIt) {
  pf::SetBackend(nullptr);
  backend_.reset();
  Start(8);
  TopLevel(0, 0, 240, 320);
  pf::headless::RunUntilIdle();
  backend_->Present(*pf::ComposeScreen());
  const pf::Rect usable = pf::sdl::UsableArea(backend_.get());
  const pf::Rect window = pf::sdl::WindowRect(backend_.get());
  ASSERT_GT(usable.Width(), 0);
  const int factor = window.Width() / 240;
  EXPECT_EQ(window.Width(), 240 * factor);
  EXPECT_EQ(window.Height(), 320 * factor);
  const pf::sdl::WindowFrame frame = pf::sdl::kUsualFrame;
  const int room_width = usable.Width() - frame.left - frame.right;
  const int room_height = usable.Height() - frame.top - frame.bottom;
  EXPECT_GE(factor, 1);
  EXPECT_LE(factor, 8);
  if (factor > 1) {
    EXPECT_LE(240 * factor, room_width);
    EXPECT_LE(320 * factor, room_height);
  }
  if (factor < 8) {
    EXPECT_TRUE(240 * (factor + 1) > room_width || 320 * (factor + 1) > room_height);
  }
  EXPECT_GE(window.left, usable.left);
  EXPECT_GE(window.top, usable.top);
  EXPECT_LE(window.right, usable.right);
  EXPECT_LE(window.bottom, usable.bottom);
}

// A sound device that cannot be opened shows in the title, and the title comes back with
// one that can.
TEST_F(SdlBackendTest, WithoutASoundDeviceTheTitleSaysSo) {
  TopLevel(0, 0, 240, 320);
  pf::headless::RunUntilIdle();
  backend_->Present(*pf::ComposeScreen());
  EXPECT_EQ(pf::sdl::WindowTitle(backend_.get()), "Verbarium");
  static std::atomic<int> outcome{-1};
  auto pull = [](int16_t* samples, int frames) { std::fill_n(samples, frames, int16_t(0)); };
  auto ready = [](bool playing) { outcome = playing ? 1 : 0; };
  auto wait_for_title = [&](const std::string& title) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (pf::sdl::WindowTitle(backend_.get()) != title &&
           std::chrono::steady_clock::now() < deadline) {
      backend_->WaitForInput(backend_->Now() + 50);
    }
    return pf::sdl::WindowTitle(backend_.get());
  };
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  backend_->OpenAudio(22050, pull, ready);
  EXPECT_EQ(wait_for_title("Verbarium (no sound)"), "Verbarium (no sound)");
  EXPECT_EQ(outcome, 0);
  TempFolder folder;
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", folder.Make("device.raw").c_str(), 1);
  backend_->OpenAudio(22050, pull, ready);
  EXPECT_EQ(wait_for_title("Verbarium"), "Verbarium");
  EXPECT_EQ(outcome, 1);
  backend_->CloseAudio();
  unsetenv("SDL_AUDIODRIVER");
  unsetenv("SDL_DISKAUDIOFILE");
}

// SIGINT, SIGTERM and SIGHUP (a closed terminal) close the program's main window exactly
// as the close box does.
TEST_F(SdlBackendTest, SignalsCloseLikeTheCloseBox) {
  for (int signal_number : {SIGINT, SIGTERM, SIGHUP}) {
    pf::Window* main_window = TopLevel(pf::kUseDefault, 0, 0, 0);
    pf::headless::RunUntilIdle();
    backend_->Present(*pf::ComposeScreen());
    raise(signal_number);
    pf::headless::RunUntilIdle();
    EXPECT_FALSE(pf::IsWindow(main_window)) << signal_number;
  }
}

// A signal wakes a wait that would otherwise sleep until the deadline.
TEST_F(SdlBackendTest, ASignalWakesTheWait) {
  TopLevel(pf::kUseDefault, 0, 0, 0);
  pf::headless::RunUntilIdle();
  backend_->Present(*pf::ComposeScreen());
  std::thread later([] {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    kill(getpid(), SIGTERM);
  });
  auto start = std::chrono::steady_clock::now();
  backend_->WaitForInput(backend_->Now() + 20000);
  later.join();
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
}

// A wake-up asked for just before the wait (another thread handing files over while the
// program was about to wait) ends that wait too.
TEST_F(SdlBackendTest, AWakeUpJustBeforeTheWaitEndsIt) {
  TopLevel(pf::kUseDefault, 0, 0, 0);
  pf::headless::RunUntilIdle();
  backend_->Present(*pf::ComposeScreen());
  backend_->Wake();
  auto start = std::chrono::steady_clock::now();
  backend_->WaitForInput(backend_->Now() + 20000);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
}

std::vector<std::vector<std::string>> g_drops;
void RecordDrop(const std::vector<std::string>& paths, pf::BringIn) {
  g_drops.push_back(paths);
}

// Files dropped on the window: one hand-over per drop, once it is complete, in the order
// dropped; dragged text is no file.
TEST_F(SdlBackendTest, FilesDroppedOnTheWindowAreHandedOverWholeAtTheDropsEnd) {
  g_drops.clear();
  pf::SetBringInFilesHandler(&RecordDrop);
  auto push = [](uint32_t type, const char* text) {
    SDL_Event event{};
    event.type = type;
    event.drop.file = text != nullptr ? SDL_strdup(text) : nullptr;
    Push(event);
  };
  push(SDL_DROPBEGIN, nullptr);
  push(SDL_DROPFILE, "/home/u/Animals.csv");
  push(SDL_DROPTEXT, "some dragged words");
  push(SDL_DROPFILE, "/home/u/My Lessons/Números.xwf");
  backend_->PollInput();
  EXPECT_TRUE(g_drops.empty()) << "the drop is not complete yet";
  push(SDL_DROPCOMPLETE, nullptr);
  backend_->PollInput();
  push(SDL_DROPBEGIN, nullptr);
  push(SDL_DROPCOMPLETE, nullptr);  // nothing but text was dropped
  push(SDL_DROPBEGIN, nullptr);
  push(SDL_DROPFILE, "/tmp/Colours.xwf");
  push(SDL_DROPCOMPLETE, nullptr);
  backend_->PollInput();
  pf::SetBringInFilesHandler(nullptr);
  const std::vector<std::vector<std::string>> expected = {
      {"/home/u/Animals.csv", "/home/u/My Lessons/Números.xwf"}, {"/tmp/Colours.xwf"}};
  EXPECT_EQ(g_drops, expected);
}

// Through the device: SDL's disk driver writes what the mixer gave it to a file, at the
// pace of a sound card. The opening does not hold up the caller.
TEST_F(SdlBackendTest, TheSoundDevicePlaysWhatWasStarted) {
  TempFolder folder;
  const std::string raw = folder.Make("device.raw");
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", raw.c_str(), 1);
  pf::SetAudioOutput(pf::AudioOutputKind::kDevice, backend_.get());
  const int rate = pf::audio::MixerRate();
  auto tone = std::make_shared<std::vector<float>>(size_t(rate / 4));  // 250 ms of 441 Hz
  for (size_t i = 0; i < tone->size(); ++i)
    (*tone)[i] = 0.5f * float(std::sin(2.0 * M_PI * 441.0 * double(i) / rate));
  ASSERT_EQ(pf::audio::MixerPlay(0, tone), 0);
  // The device pulls the samples: the channel becomes free once they are played.
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (pf::audio::MixerChannelPlaying(0) && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_FALSE(pf::audio::MixerChannelPlaying(0));
  pf::SetAudioOutput(pf::AudioOutputKind::kRecorder);  // closes the device and its file
  unsetenv("SDL_AUDIODRIVER");
  unsetenv("SDL_DISKAUDIOFILE");

  std::ifstream in(raw, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<int16_t> written(bytes.size() / 2);
  std::memcpy(written.data(), bytes.data(), written.size() * 2);
  // The tone sits at the start (after at most a buffer or two of silence), whole.
  size_t first = 0;
  while (first < written.size() && std::abs(written[first]) < 100)
    ++first;
  ASSERT_LT(first, 2048u);
  ASSERT_GE(written.size(), first + tone->size());
  double power = 0.0;
  for (size_t i = 0; i < tone->size(); ++i) {
    double d = written[first + i] / 32767.0;
    power += d * d;
  }
  EXPECT_NEAR(std::sqrt(power / double(tone->size())), 0.5 / std::sqrt(2.0), 0.02);
}

}  // namespace
