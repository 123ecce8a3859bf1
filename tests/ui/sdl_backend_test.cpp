// The SDL backend in a real window (skipped without a display; CI runs it under Xvfb when
// available): crisp zoom, the mouse as the stylus, keys and text, the close box.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/backend/sdl/sdl_backend.h"
#include "recording_window.h"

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
    std::string error;
    backend_ = pf::sdl::CreateSdlBackend(3, &error);
    if (backend_ == nullptr) GTEST_SKIP() << "no display: " << error;
    pf::SetBackend(backend_.get());
  }
  void TearDown() override {
    pf::SetBackend(nullptr);
    backend_.reset();
    pf::headless::InitForUnitTests();
  }

  static void Push(SDL_Event event) { SDL_PushEvent(&event); }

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
  ASSERT_EQ(shown.width, 720);
  ASSERT_EQ(shown.height, 960);
  const pf::Surface* screen = pf::ComposeScreen();
  int wrong = 0;
  for (int y = 0; y < shown.height; ++y) {
    for (int x = 0; x < shown.width; ++x) {
      wrong += pf::GetPixel(&shown, x, y) != pf::GetPixel(screen, x / 3, y / 3);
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
  event.button.x = 30;  // zoom 3: screen (10, 30), the window's (10, 4)
  event.button.y = 90;
  Push(event);
  event.type = SDL_MOUSEMOTION;
  event.motion.x = 61;
  event.motion.y = 92;
  Push(event);
  event = SDL_Event{};
  event.type = SDL_MOUSEBUTTONUP;
  event.button.button = SDL_BUTTON_LEFT;
  event.button.x = 61;
  event.button.y = 92;
  Push(event);
  event = SDL_Event{};
  event.type = SDL_KEYDOWN;
  event.key.keysym.sym = SDLK_a;
  event.key.keysym.mod = KMOD_LCTRL;
  Push(event);
  event.key.keysym.sym = SDLK_LEFT;
  event.key.keysym.mod = 0;
  Push(event);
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
  ASSERT_EQ(keys.size(), 2u);
  EXPECT_EQ(keys[0].wparam, uintptr_t('A'));
  EXPECT_EQ(keys[0].lparam, intptr_t(pf::kModControl));
  EXPECT_EQ(keys[1].wparam, uintptr_t(pf::kKeyLeft));
  std::vector<Noted> chars = OfKind(pf::kMsgChar);
  ASSERT_EQ(chars.size(), 2u);
  EXPECT_EQ(chars[0].wparam, uintptr_t(u'ñ'));
  EXPECT_EQ(chars[1].wparam, uintptr_t(u'a'));
  EXPECT_FALSE(pf::IsWindow(main_window)) << "the close box closed the main window";
}

}  // namespace
