// The speaker button under the headless stylus and the virtual clock: faces, the playing
// state for a recording's length, capture, drag-off, and destruction while playing.
#include "controls/speaker_button.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls_fixture.h"
#include "sound/sound_playback.h"
#include "support/screen_kit.h"

namespace controls_test {
namespace {

constexpr int kX = 40;
constexpr int kY = 61;  // the buttons stand on odd rows

int g_presses = 0;
int g_releases = 0;
int CountPress() {
  ++g_presses;
  return 0;
}
int CountRelease() {
  ++g_releases;
  return 0;
}

class SpeakerButtonTest : public ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    RegisterSpeakerButtonClass(parent, image_library);
    g_presses = 0;
    g_releases = 0;
  }
  void TearDown() override {
    for (SpeakerButton* button : made) {
      DestroySpeakerButton(button);
      delete button;
    }
    ControlsTest::TearDown();
  }

  SpeakerButton* Make(int x = kX, int y = kY, SpeakerButtonAction press = CountPress,
                      SpeakerButtonAction release = CountRelease) {
    auto* button = new SpeakerButton;
    made.push_back(button);
    EXPECT_EQ(CreateSpeakerButton(button, parent, x, y, press, release), button);
    Settle();
    return button;
  }

  // The window shows picture 501 + face, whole (anything, while the pictures are not built).
  bool ShowsFace(const SpeakerButton* button, int face) {
    if (!HavePictures()) return true;
    pf::Surface* picture = pf::LoadBitmap(image_library, kSpeakerFaceFirstBitmap + face);
    bool same = picture != nullptr &&
                SameBlock(pf::GetWindowImage(button->window), 0, 0, 19, 14, picture, 0, 0);
    pf::DeleteSurface(picture);
    return same;
  }

  std::vector<SpeakerButton*> made;
};

TEST_F(SpeakerButtonTest, CreatedAt19By14OnTheParentShowingFaceOne) {
  SpeakerButton* button = Make(209, 7);
  EXPECT_EQ(button->SpeakerFace, kSpeakerFaceUp);
  EXPECT_EQ(button->enabled, 1);
  EXPECT_EQ(button->playing, 0);
  EXPECT_EQ(button->active, 1);
  EXPECT_EQ(button->width, 19);
  EXPECT_EQ(button->height, 14);
  ASSERT_NE(button->window, nullptr);
  EXPECT_EQ(std::string(pf::GetWindowClassName(button->window)), "SpeakerButtonClassWndClass");
  EXPECT_EQ(pf::GetParent(button->window), parent);
  EXPECT_TRUE(pf::IsWindowVisible(button->window));
  const pf::Rect on_screen = pf::GetWindowRect(button->window);
  EXPECT_EQ(on_screen.left, 209);
  EXPECT_EQ(on_screen.top, 7);
  EXPECT_EQ(on_screen.Width(), 19);
  EXPECT_EQ(on_screen.Height(), 14);
  EXPECT_TRUE(ShowsFace(button, 1));
}

// Stylus sequences on one button, relative to its left top.
struct StylusStep {
  enum Kind { kDown, kMove, kUp } kind;
  int dx, dy;
};

TEST_F(SpeakerButtonTest, StylusSequencesRunThePressAndReleaseActionsOnlyWhereTheyShould) {
  enum Setup { kReady, kDisabled, kPlaying };
  struct Case {
    const char* what;
    Setup setup;
    std::vector<StylusStep> steps;
    int presses, releases;
    int face;
    bool captured;  // afterwards
  };
  const Case cases[] = {
      {"tap", kReady, {{StylusStep::kDown, 5, 5}, {StylusStep::kUp, 5, 5}}, 1, 1, 1, false},
      {"hold", kReady, {{StylusStep::kDown, 5, 5}}, 1, 0, 2, true},
      {"slide within and lift",
       kReady,
       {{StylusStep::kDown, 2, 2}, {StylusStep::kMove, 17, 12}, {StylusStep::kUp, 17, 12}},
       1,
       1,
       1,
       false},
      {"drag off and lift elsewhere",
       kReady,
       {{StylusStep::kDown, 5, 5}, {StylusStep::kMove, 5, 30}, {StylusStep::kUp, 5, 30}},
       1,
       0,
       1,
       false},
      {"drag off to the right edge",
       kReady,
       {{StylusStep::kDown, 5, 5}, {StylusStep::kMove, 19, 5}, {StylusStep::kUp, 19, 5}},
       1,
       0,
       1,
       false},
      // Back over the button the lift reaches it, so the release action runs.
      {"drag off, back on and lift",
       kReady,
       {{StylusStep::kDown, 5, 5},
        {StylusStep::kMove, 5, 30},
        {StylusStep::kMove, 5, 5},
        {StylusStep::kUp, 5, 5}},
       1,
       1,
       1,
       false},
      // The release does not ask where the press began.
      {"press elsewhere, lift on it",
       kReady,
       {{StylusStep::kDown, 120, 5}, {StylusStep::kUp, 5, 5}},
       0,
       1,
       1,
       false},
      {"disabled", kDisabled, {{StylusStep::kDown, 5, 5}, {StylusStep::kUp, 5, 5}}, 0, 0, 0, false},
      {"playing", kPlaying, {{StylusStep::kDown, 5, 5}, {StylusStep::kUp, 5, 5}}, 0, 0, 2, false},
      {"playing, dragged over",
       kPlaying,
       {{StylusStep::kDown, 5, 5}, {StylusStep::kMove, 5, 30}, {StylusStep::kUp, 5, 30}},
       0,
       0,
       2,
       false},
  };
  int row = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const int y = kY + 20 * row++;
    SpeakerButton* button = Make(kX, y);
    if (c.setup == kDisabled) EnableSpeakerButton(button, 0);
    if (c.setup == kPlaying) StartSpeakerPlaying(button, -1);
    Settle();
    g_presses = 0;
    g_releases = 0;
    // The newest speaker button, found by its class; the steps are in its own coordinates.
    screen_kit::ScreenKit kit;
    pf::Window* speaker = kit.All(kSpeakerButtonClass).back();
    ASSERT_EQ(speaker, button->window);
    for (const StylusStep& step : c.steps) {
      const pf::Point at{step.dx, step.dy};
      if (step.kind == StylusStep::kDown) kit.Press(speaker, at);
      if (step.kind == StylusStep::kMove) kit.Drag(speaker, at);
      if (step.kind == StylusStep::kUp) kit.Release(speaker, at);
    }
    EXPECT_EQ(g_presses, c.presses);
    EXPECT_EQ(g_releases, c.releases);
    EXPECT_EQ(button->SpeakerFace, c.face);
    EXPECT_EQ(pf::GetCapture() == button->window, c.captured);
    EXPECT_TRUE(ShowsFace(button, c.face));
    if (c.captured) Up(kX + 5, y + 5);
    if (pf::GetCapture() != nullptr) pf::ReleaseCapture();
  }
}

TEST_F(SpeakerButtonTest, PlayingLastsTheRecordingsLengthThenTheButtonTakesTapsAgain) {
  SpeakerButton* button = Make();
  const std::string wav = SilentWav(11025);  // half a second at 22050 Hz
  const int ms = PlayWordSound(wav.data(), int(wav.size()));
  ASSERT_EQ(ms, 500);
  StartSpeakerPlaying(button, ms);
  Settle();
  EXPECT_EQ(IsSpeakerPlaying(button), 1);
  EXPECT_EQ(button->SpeakerFace, kSpeakerFacePressed);
  EXPECT_TRUE(ShowsFace(button, 2));

  Tap(kX + 5, kY + 5);  // ignored: the recording cannot be restarted while it plays
  EXPECT_EQ(g_releases, 0);
  pf::headless::AdvanceTime(ms - 1);
  EXPECT_EQ(IsSpeakerPlaying(button), 1);
  pf::headless::AdvanceTime(1);
  EXPECT_EQ(IsSpeakerPlaying(button), 0);
  EXPECT_EQ(button->enabled, 1);
  EXPECT_EQ(button->SpeakerFace, kSpeakerFaceUp);
  EXPECT_TRUE(ShowsFace(button, 1));

  // The timer ran once: nothing changes later.
  EnableSpeakerButton(button, 0);
  pf::headless::AdvanceTime(5 * ms);
  EXPECT_EQ(button->enabled, 0);
  EXPECT_EQ(button->SpeakerFace, kSpeakerFaceResting);
  EnableSpeakerButton(button, 1);
  Tap(kX + 5, kY + 5);
  EXPECT_EQ(g_releases, 1);
}

TEST_F(SpeakerButtonTest, EnableAndStartPlayingSetTheFacesAndFlagsOfTheirTable) {
  struct Case {
    const char* what;
    void (*call)(SpeakerButton*);
    int face, playing, enabled;
  };
  const Case cases[] = {
      {"enable", [](SpeakerButton* b) { EnableSpeakerButton(b, 1); }, 0, 0, 1},
      // Shown as face 0, and the out-of-range face is put back to 0 when drawn.
      {"disable", [](SpeakerButton* b) { EnableSpeakerButton(b, 0); }, 0, 0, 0},
      {"play for a time", [](SpeakerButton* b) { StartSpeakerPlaying(b, 300); }, 2, 1, 1},
      {"play until told", [](SpeakerButton* b) { StartSpeakerPlaying(b, -1); }, 2, 1, 1},
      {"length 0", [](SpeakerButton* b) { StartSpeakerPlaying(b, 0); }, 0, 0, 1},
      {"length 0 on a disabled button enables it",
       [](SpeakerButton* b) {
         EnableSpeakerButton(b, 0);
         StartSpeakerPlaying(b, 0);
       },
       0, 0, 1},
      {"stopped before its time",
       [](SpeakerButton* b) {
         StartSpeakerPlaying(b, 300);
         StartSpeakerPlaying(b, 0);
       },
       0, 0, 1},
  };
  int row = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SpeakerButton* button = Make(kX, kY + 20 * row++);
    c.call(button);
    Settle();
    EXPECT_EQ(button->SpeakerFace, c.face);
    EXPECT_EQ(IsSpeakerPlaying(button), c.playing);
    EXPECT_EQ(button->enabled, c.enabled);
    EXPECT_TRUE(ShowsFace(button, c.face));
  }
}

TEST_F(SpeakerButtonTest, APlayUntilToldOutlastsAnEarlierTimerAndAStopOutlastsItToo) {
  SpeakerButton* endless = Make(kX, kY);
  StartSpeakerPlaying(endless, 200);
  StartSpeakerPlaying(endless, -1);
  pf::headless::AdvanceTime(1000);
  EXPECT_EQ(IsSpeakerPlaying(endless), 1);
  EXPECT_EQ(endless->SpeakerFace, kSpeakerFacePressed);

  // Stopped, then disabled: the old timer must not enable it again.
  SpeakerButton* stopped = Make(kX, kY + 20);
  StartSpeakerPlaying(stopped, 200);
  StartSpeakerPlaying(stopped, 0);
  EnableSpeakerButton(stopped, 0);
  pf::headless::AdvanceTime(1000);
  EXPECT_EQ(stopped->enabled, 0);
  EXPECT_EQ(stopped->SpeakerFace, kSpeakerFaceResting);
}

TEST_F(SpeakerButtonTest, FacesOutsideTheFourAreDrawnAsFaceZero) {
  SpeakerButton* button = Make();
  for (int face : {-1, 4, 99}) {
    button->SpeakerFace = face;
    pf::InvalidateRect(button->window, nullptr, false);
    Settle();
    EXPECT_EQ(button->SpeakerFace, 0) << face;
    EXPECT_TRUE(ShowsFace(button, 0)) << face;
  }
}

// A press action that starts the playing state (or disables the button) must not leave
// the stylus captured: the lift is ignored, but every later tap would come here.
TEST_F(SpeakerButtonTest, ALiftIgnoredWhilePlayingStillFreesTheStylus) {
  static SpeakerButton* held = nullptr;
  SpeakerButton* button = Make(kX, kY, [] {
    StartSpeakerPlaying(held, -1);
    return 0;
  });
  held = button;
  Down(kX + 5, kY + 5);
  EXPECT_EQ(pf::GetCapture(), button->window);
  Up(kX + 5, kY + 5);
  EXPECT_EQ(pf::GetCapture(), nullptr);
  EXPECT_EQ(g_releases, 0);
  const int ups = parent_seen.stylus_ups;
  Tap(150, 200);
  EXPECT_EQ(parent_seen.stylus_ups, ups + 1);
}

TEST_F(SpeakerButtonTest, DestroyedWhilePlayingNoTimerFiresAfterwards) {
  auto* button = new SpeakerButton;
  CreateSpeakerButton(button, parent, kX, kY, nullptr, CountRelease);
  StartSpeakerPlaying(button, 300);
  pf::Window* window = button->window;
  DestroySpeakerButton(button);
  EXPECT_EQ(button->window, nullptr);
  EXPECT_EQ(button->image, nullptr);
  EXPECT_FALSE(pf::IsWindow(window));
  delete button;  // a late timer would now touch freed memory (ASan)
  pf::headless::AdvanceTime(1000);
  EXPECT_TRUE(pf::FindWindowsByClass(kSpeakerButtonClass).empty());
}

// The exercise window may go first and take the button's window with it.
TEST_F(SpeakerButtonTest, DestroyedAfterItsParentWhilePlaying) {
  SpeakerButton button;
  CreateSpeakerButton(&button, parent, kX, kY, nullptr, CountRelease);
  StartSpeakerPlaying(&button, 300);
  pf::DestroyWindow(parent);
  parent = nullptr;
  pf::headless::AdvanceTime(1000);
  DestroySpeakerButton(&button);
  EXPECT_EQ(button.window, nullptr);
  EXPECT_EQ(IsSpeakerPlaying(&button), 0);
}

TEST_F(SpeakerButtonTest, AButtonWithoutAWindowIgnoresEverything) {
  SpeakerButton button;
  CreateSpeakerButton(&button, nullptr, kX, kY, CountPress, CountRelease);
  // Its creation failed (no parent for a child): nothing may crash or run.
  if (button.window == nullptr) {
    StartSpeakerPlaying(&button, 100);
    EnableSpeakerButton(&button, 1);
    pf::headless::AdvanceTime(200);
    EXPECT_EQ(g_presses + g_releases, 0);
  }
  DestroySpeakerButton(&button);
}

TEST_F(SpeakerButtonTest, Screenshot) {
  // The four faces side by side on the parent, at 1:1.
  for (int face = 0; face < 4; ++face) {
    SpeakerButton* button = Make(20 + 30 * face, 21);
    button->SpeakerFace = face;
    pf::InvalidateRect(button->window, nullptr, false);
  }
  Settle();
  SaveSurface(pf::ComposeScreen(), "speaker_buttons.png");
}

}  // namespace
}  // namespace controls_test
