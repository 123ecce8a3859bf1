// Shared set-up of the control tests: a device folder with the program's pictures (when the
// build made them) and short interface sounds, the headless window system with a virtual
// clock, a full-screen parent window at (0, 0), and pixel helpers.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "context/program_context.h"
#include "platform/audio/audio_output.h"
#include "platform/backend/headless/driver.h"
#include "platform/files.h"
#include "platform/gfx/canvas.h"
#include "platform/gfx/font.h"
#include "platform/gfx/surface.h"
#include "platform/launcher.h"
#include "platform/resources/library.h"
#include "platform/ui/input.h"
#include "platform/ui/window.h"
#include "platform/widgets/list_box.h"
#include "platform/widgets/report_list.h"
#include "support/silent_wav.h"
#include "support/temp_folder.h"
#include "support/test_parent.h"

namespace controls_test {

constexpr const char16_t* kImageLibraryPath = u"\\Program Files\\Verbarium\\ag.dll";
constexpr const char16_t* kPictureLibraryPath = u"\\Program Files\\Verbarium\\picmain.dll";
constexpr int kInterfaceSounds[] = {0, 1, 2, 6, 7};

// Fills a device folder: the program's files from the build's device image (pictures may
// be missing while the image is not built: the controls then draw without them), and
// interface sounds of our own, so that every played sound shows in the play log. An empty
// Word File folder keeps the demo Word Files out: no control needs them.
inline void PrepareDevice(const TempFolder& device) {
  ASSERT_TRUE(pf::SetDeviceRoot(device.path()));
  std::filesystem::create_directories(device.path() + "/My Documents/VRBS");
  pf::InstallFromImage(VERBARIUM_IMAGE_DIR);
  for (int number : kInterfaceSounds) {
    std::string path =
        device.Make("Program Files/Verbarium/res/" + std::to_string(number) + ".wav");
    ASSERT_TRUE(WriteHostFile(path, SilentWav(441)));
  }
  SetProgramFolderFromPath(pf::GetProgramFilePath());
}

// The numbers of the interface sounds played since the log was last cleared.
inline std::vector<int> PlayedInterfaceSounds() {
  std::vector<int> numbers;
  for (const pf::PlayedSound& sound : pf::GetPlayedSounds()) {
    if (sound.kind != pf::SoundKind::kInterface) continue;
    std::u16string name = sound.path.substr(sound.path.find_last_of(u"/\\") + 1);
    numbers.push_back(std::atoi(std::string(name.begin(), name.end()).c_str()));
  }
  return numbers;
}

inline bool Near(pf::Color a, pf::Color b, int tolerance) {
  return std::abs(pf::RedOf(a) - pf::RedOf(b)) <= tolerance &&
         std::abs(pf::GreenOf(a) - pf::GreenOf(b)) <= tolerance &&
         std::abs(pf::BlueOf(a) - pf::BlueOf(b)) <= tolerance;
}

inline pf::Color Grey(int level) {
  return pf::Rgb(level, level, level);
}

// Bounding box of the pixels of a surface area that are not `background`.
inline pf::Rect InkBox(const pf::Surface* surface, const pf::Rect& area, pf::Color background) {
  pf::Rect box{area.right, area.bottom, area.left, area.top};
  for (int y = area.top; y < area.bottom; ++y) {
    for (int x = area.left; x < area.right; ++x) {
      if (pf::GetPixel(surface, x, y) == background) continue;
      if (x < box.left) box.left = x;
      if (y < box.top) box.top = y;
      if (x + 1 > box.right) box.right = x + 1;
      if (y + 1 > box.bottom) box.bottom = y + 1;
    }
  }
  return box;
}

// True when the destination area of `image` holds exactly the source area of `picture`.
inline bool SameBlock(const pf::Surface* image, int x, int y, int width, int height,
                      const pf::Surface* picture, int sx, int sy) {
  for (int row = 0; row < height; ++row) {
    for (int column = 0; column < width; ++column) {
      if (pf::GetPixel(image, x + column, y + row) !=
          pf::GetPixel(picture, sx + column, sy + row)) {
        return false;
      }
    }
  }
  return true;
}

inline std::string ScreenFolder() {
  std::string folder = std::string(VERBARIUM_BINARY_DIR) + "/screens/controls";
  std::filesystem::create_directories(folder);
  return folder;
}

inline void SaveSurface(const pf::Surface* surface, const std::string& name) {
  EXPECT_TRUE(pf::SavePng(surface, ScreenFolder() + "/" + name));
}

// Unit-test mode: the test's own thread runs the window system.
class ControlsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    PrepareDevice(device);
    pf::headless::InitForUnitTests();
    pf::SetAudioOutput(pf::AudioOutputKind::kRecorder);
    pf::RegisterListBoxClass();
    pf::RegisterReportListClass();
    image_library = pf::LoadLibrary(kImageLibraryPath);
    picture_library = pf::LoadLibrary(kPictureLibraryPath);
    SetImageLibrary(image_library);
    SetPictureLibrary(picture_library);
    SetMainWindow(nullptr);
    parent = CreateTestParent(&parent_seen, ParentPlace::kFullScreen);
    ASSERT_NE(parent, nullptr);
    pf::headless::RunUntilIdle();
    pf::ClearPlayedSounds();
  }

  void TearDown() override {
    if (parent != nullptr && pf::IsWindow(parent)) pf::DestroyWindow(parent);
    pf::headless::RunUntilIdle();
    the_parent_log = nullptr;
    SetImageLibrary(nullptr);
    SetPictureLibrary(nullptr);
    pf::FreeLibrary(image_library);
    pf::FreeLibrary(picture_library);
  }

  bool HavePictures() const { return image_library != nullptr; }

  static void Settle() { pf::headless::RunUntilIdle(); }
  static void Stylus(pf::InputEvent::Kind kind, int x, int y) {
    pf::headless::InjectStylus(kind, x, y);
    pf::headless::RunUntilIdle();
  }
  static void Down(int x, int y) { Stylus(pf::InputEvent::kStylusDown, x, y); }
  static void Move(int x, int y) { Stylus(pf::InputEvent::kStylusMove, x, y); }
  static void Up(int x, int y) { Stylus(pf::InputEvent::kStylusUp, x, y); }
  static void Tap(int x, int y) {
    Down(x, y);
    Up(x, y);
  }
  static void Key(int key) {
    pf::headless::InjectKey(key);
    pf::headless::RunUntilIdle();
  }

  static pf::Color PixelOf(pf::Window* window, int x, int y) {
    return pf::GetPixel(pf::GetWindowImage(window), x, y);
  }

  TempFolder device;
  pf::Library* image_library = nullptr;
  pf::Library* picture_library = nullptr;
  pf::Window* parent = nullptr;
  ParentLog parent_seen;  // what reached the parent
};

}  // namespace controls_test
