// The push button under the headless stylus and keys: sounds, faces, capture, slide-off,
// the disabled state, the Enter path, focus, sizes and the label's place.
#include "controls/push_button.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls_fixture.h"
#include "platform/gfx/font.h"
#include "platform/runtime.h"

namespace controls_test {
namespace {

// Drives push buttons as a user would, with stylus steps and keys, and then checks sounds, state,
// capture, focus, geometry and pixels. Buttons come from the fixture's Make, which settles the
// screen and clears the played sounds, so a later sound list holds what the test's own steps
// caused. The fixture keeps the buttons until TearDown, while a shared counter, reset in SetUp,
// records how often an action ran. Face checks compare the window image with the skin bitmap, and
// label checks use a plain white face instead.
constexpr int kX = 40;
constexpr int kY = 60;

// The action takes no argument and so cannot tell which button ran it: every button in a test that
// uses CountAction adds to this one count.
int g_actions = 0;
int CountAction() {
  ++g_actions;
  return 0;
}

class PushButtonTest : public ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    RegisterPushButtonClass(parent, image_library);
    g_actions = 0;
  }
  void TearDown() override {
    for (PushButton* button : made) {
      // The width test has already destroyed its buttons by now, so this can be the second call
      // for the same button. The struct itself is freed only here.
      DestroyPushButton(button);
      delete button;
    }
    ControlsTest::TearDown();
  }

  PushButton* Make(const char16_t* label, PushButtonAction action = CountAction, int x = kX,
                   int y = kY) {
    auto* button = new PushButton;
    // Recorded before creation is checked, so that TearDown frees the button even when the
    // expectation below fails. That check is an EXPECT because an ASSERT cannot be used in a
    // function that returns a value.
    made.push_back(button);
    EXPECT_EQ(CreatePushButton(button, parent, x, y, label, 11, action), button);
    Settle();
    pf::ClearPlayedSounds();
    return button;
  }

  // The skin's face at an offset, compared with the button's left end on screen.
  bool ShowsFace(PushButton* button, int offset) {
    pf::Surface* skin = pf::LoadBitmap(image_library, kPushButtonSkinBitmap);
    // Only the two 10-pixel ends are compared, because the middle holds the label and varies in
    // width. For offset 60 the left end must match the skin from column 60 and the right end from
    // column 80.
    bool same = SameBlock(pf::GetWindowImage(button->window), 0, 0, 10, 22, skin, offset, 0) &&
                SameBlock(pf::GetWindowImage(button->window), button->width - 10, 0, 10, 22, skin,
                          offset + 20, 0);
    pf::DeleteSurface(skin);
    return same;
  }

  std::vector<PushButton*> made;
};

// Stylus sequences on one button, in screen coordinates relative to the button's left top.
struct StylusStep {
  enum Kind { kDown, kMove, kUp } kind;
  // Offsets may lie outside the button: -1 is just past its left edge, and 40 is below its
  // 22-pixel height.
  int dx, dy;
};

TEST_F(PushButtonTest, StylusSequencesPlayTheirSoundsAndRunTheActionOnlyOnALiftOverIt) {
  struct Case {
    const char* what;
    bool enabled;
    bool with_action;
    std::vector<StylusStep> steps;
    // In playing order: 2 comes with an accepted press and 6 with an accepted lift, so a press
    // that slides off leaves 2 alone.
    std::vector<int> sounds;
    int actions;
    int state;
    bool captured;  // afterwards
  };
  const Case cases[] = {
      {"tap",
       true,
       true,
       {{StylusStep::kDown, 5, 5}, {StylusStep::kUp, 5, 5}},
       {2, 6},
       1,
       kButtonUp,
       false},
      {"press and hold", true, true, {{StylusStep::kDown, 5, 5}}, {2}, 0, kButtonDown, true},
      {"slide within and lift",
       true,
       true,
       {{StylusStep::kDown, 5, 5}, {StylusStep::kMove, 20, 15}, {StylusStep::kUp, 20, 15}},
       {2, 6},
       1,
       kButtonUp,
       false},
      {"slide off and lift outside",
       true,
       true,
       {{StylusStep::kDown, 5, 5}, {StylusStep::kMove, 5, 40}, {StylusStep::kUp, 5, 40}},
       {2},
       0,
       kButtonUp,
       false},
      {"slide off to the left",
       true,
       true,
       {{StylusStep::kDown, 5, 5}, {StylusStep::kMove, -1, 5}, {StylusStep::kUp, -1, 5}},
       {2},
       0,
       kButtonUp,
       false},
      {"disabled tap",
       false,
       true,
       {{StylusStep::kDown, 5, 5}, {StylusStep::kUp, 5, 5}},
       {},
       0,
       kButtonDisabled,
       false},
      {"no action",
       true,
       false,
       {{StylusStep::kDown, 5, 5}, {StylusStep::kUp, 5, 5}},
       {2, 6},
       0,
       kButtonUp,
       false},
      // The lift does not ask where the press began.
      {"press elsewhere, lift on it",
       true,
       true,
       {{StylusStep::kDown, 150, 5}, {StylusStep::kUp, 5, 5}},
       {6},
       1,
       kButtonUp,
       false},
  };
  int row = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Earlier buttons stay on screen until TearDown, so each case gets its own row: 60, 90, 120
    // and so on, with 8 pixels between buttons. A slide to dy 40 falls in the next row, whose
    // button does not exist yet, so it still counts as outside.
    int y = kY + 30 * row++;
    PushButton* button = Make(u"Next", c.with_action ? CountAction : nullptr, kX, y);
    if (!c.enabled) EnablePushButton(button, 0);
    Settle();
    // Make cleared the sounds already, but disabling comes after it. Clearing again makes sure
    // that only the steps are judged.
    pf::ClearPlayedSounds();
    g_actions = 0;
    for (const StylusStep& step : c.steps) {
      int sx = kX + step.dx, sy = y + step.dy;
      if (step.kind == StylusStep::kDown) Down(sx, sy);
      if (step.kind == StylusStep::kMove) Move(sx, sy);
      if (step.kind == StylusStep::kUp) Up(sx, sy);
    }
    EXPECT_EQ(PlayedInterfaceSounds(), c.sounds);
    EXPECT_EQ(g_actions, c.actions);
    EXPECT_EQ(button->state, c.state);
    EXPECT_EQ(pf::GetCapture() == button->window, c.captured);
    // The held case ends with the stylus down. This lift comes after the expectations, so its
    // sound and action are not judged, and the next row starts from cleared values.
    if (c.captured) Up(kX + 5, y + 5);
    // A failed case could still hold the capture and draw the next row's stylus events to the
    // wrong button.
    if (pf::GetCapture() != nullptr) pf::ReleaseCapture();
  }
}

TEST_F(PushButtonTest, SlidingOffReleasesTheCaptureSoTheLiftReachesTheWindowBelow) {
  PushButton* button = Make(u"Close");
  Down(kX + 5, kY + 5);
  EXPECT_EQ(pf::GetCapture(), button->window);
  Move(kX + 5, kY + 80);
  EXPECT_EQ(pf::GetCapture(), nullptr);
  EXPECT_EQ(button->state, kButtonUp);
  // Only the change in the parent's count matters, so whatever it saw earlier does not disturb the
  // check.
  int ups = parent_seen.stylus_ups;
  Up(kX + 5, kY + 80);
  EXPECT_EQ(parent_seen.stylus_ups, ups + 1);
  EXPECT_EQ(g_actions, 0);
}

TEST_F(PushButtonTest, WidthIsTheLabelWidthPlus28AndTheFrameFollows) {
  // Must match what the button draws with, including the height of 11 that Make passes, or the
  // measured widths would differ. The 1 by 1 canvas serves for measuring only.
  pf::Font* font = pf::CreateFont(u"Tahoma", 11, pf::kWeightBold);
  pf::Canvas* dc = pf::CreateMemoryCanvas(1, 1);
  pf::SelectFont(dc, font);
  for (const char16_t* label : {u"", u" OK ", u"Typing Exercise"}) {
    PushButton* button = Make(label);
    int expected = pf::MeasureText(dc, label).width + 28;
    // An empty label measures 0, so this pins the padding to a literal 28 without relying on the
    // measuring call.
    if (label[0] == 0) {
      EXPECT_EQ(button->width, 28);
    }
    EXPECT_EQ(button->width, expected);
    EXPECT_EQ(button->height, 22);
    EXPECT_EQ(button->frame.left, kX);
    EXPECT_EQ(button->frame.right, kX + expected);
    EXPECT_EQ(button->frame.bottom, kY + 22);
    pf::Rect on_screen = pf::GetWindowRect(button->window);
    EXPECT_EQ(on_screen.Width(), expected);
    EXPECT_EQ(on_screen.Height(), 22);
    EXPECT_EQ(on_screen.left, kX);
    EXPECT_TRUE(pf::IsWindowVisible(button->window));
    EXPECT_EQ(std::string(pf::GetWindowClassName(button->window)), "ButtonClassWndClass");
    // All three labels use the same position, so each window goes before the next is made. The
    // struct stays in the list for TearDown.
    DestroyPushButton(button);
  }
  // The font is deselected first, so that the canvas does not refer to a font that is being
  // deleted.
  pf::SelectFont(dc, nullptr);
  pf::DeleteCanvas(dc);
  pf::DeleteFont(font);
}

TEST_F(PushButtonTest, FacesFollowTheStateAndAReenabledButtonShowsIdle) {
  if (!HavePictures()) GTEST_SKIP() << "the image library is not built";
  PushButton* button = Make(u"Answer");
  // The faces lie 30 pixels apart in the skin: idle at 0, up at 30, down at 60 and disabled at 90.
  EXPECT_TRUE(ShowsFace(button, 30)) << "Up after creation";
  Down(kX + 5, kY + 5);
  EXPECT_TRUE(ShowsFace(button, 60)) << "Down while pressed";
  Up(kX + 5, kY + 5);
  EXPECT_TRUE(ShowsFace(button, 30)) << "Up after the lift";
  EnablePushButton(button, 0);
  Settle();
  EXPECT_TRUE(ShowsFace(button, 90)) << "Disabled";
  EnablePushButton(button, 1);
  Settle();
  // Enabling leads to idle, not back to up; it takes a press and a lift to show the up face again.
  EXPECT_EQ(button->state, kButtonIdle);
  EXPECT_TRUE(ShowsFace(button, 0)) << "Idle once enabled again";
  Tap(kX + 5, kY + 5);
  EXPECT_TRUE(ShowsFace(button, 30)) << "Up after the next press";
}

TEST_F(PushButtonTest, LabelSinksOneRightAndTwoDownWhilePressedInItsColours) {
  RegisterPushButtonClass(parent, nullptr);  // a plain white face shows the label alone
  PushButton* button = Make(u"Play Sound");
  const pf::Rect face{0, 0, button->width, 22};
  const pf::Surface* image = pf::GetWindowImage(button->window);
  pf::Rect up = InkBox(image, face, pf::kWhite);
  Down(kX + 5, kY + 5);
  pf::Rect down = InkBox(pf::GetWindowImage(button->window), face, pf::kWhite);
  EXPECT_EQ(down.left, up.left + 1);
  EXPECT_EQ(down.top, up.top + 2);
  // The 28 pixels beyond the label's width leave 14 on the left. The first inked column may lie
  // further right, as a glyph can begin with blank columns, hence a lower bound.
  EXPECT_GE(up.left, 14);
  EXPECT_GE(up.top, 3);
  // Smoothed glyph edges blend towards the white face, so the pixel with the least red plus green
  // is the nearest to the pure label colour. Blue is left out of the sum because the pressed and
  // up labels are themselves blue: Rgb(0, 0, 192) sums to 0, white to 510. An empty box yields
  // white.
  auto darkest = [](const pf::Surface* s, const pf::Rect& r) {
    pf::Color best = pf::kWhite;
    for (int y = r.top; y < r.bottom; ++y)
      for (int x = r.left; x < r.right; ++x)
        if (pf::RedOf(pf::GetPixel(s, x, y)) + pf::GreenOf(pf::GetPixel(s, x, y)) <
            pf::RedOf(best) + pf::GreenOf(best))
          best = pf::GetPixel(s, x, y);
    return best;
  };
  EXPECT_TRUE(Near(darkest(pf::GetWindowImage(button->window), down), pf::Rgb(0, 0, 192), 30));
  Up(kX + 5, kY + 5);
  EXPECT_TRUE(Near(darkest(pf::GetWindowImage(button->window), up), pf::Rgb(0, 0, 128), 30));
  EnablePushButton(button, 0);
  Settle();
  pf::Rect greyed = InkBox(pf::GetWindowImage(button->window), face, pf::kWhite);
  EXPECT_EQ(greyed.left, up.left);
  // This grey is just 30 per channel away from white, so the tolerance of 30 used above would
  // hardly tell the two apart.
  EXPECT_TRUE(
      Near(darkest(pf::GetWindowImage(button->window), greyed), pf::Rgb(225, 225, 225), 12));
}

TEST_F(PushButtonTest, EnterRunsTheActionAfterA150MsWaitWithoutSound) {
  PushButton* button = Make(u"Continue");
  FocusPushButton(button);
  Settle();
  ASSERT_EQ(pf::GetFocus(), button->window);
  EXPECT_EQ(button->focused, 1);
  // Taken right before the key, so the difference below covers the wait, which ends before Key
  // returns.
  uint32_t before = pf::GetTickCount();
  Key(pf::kKeyReturn);
  EXPECT_EQ(g_actions, 1);
  EXPECT_GE(pf::GetTickCount() - before, 150u);
  // Enter leaves the button idle, unlike a stylus lift, which leaves it up.
  EXPECT_EQ(button->state, kButtonIdle);
  EXPECT_TRUE(PlayedInterfaceSounds().empty());
  // Other keys do nothing.
  Key(pf::kKeyDown);
  EXPECT_EQ(g_actions, 1);
}

TEST_F(PushButtonTest, EnterDoesNothingWhileTheButtonIsDownOrDisabled) {
  PushButton* button = Make(u"Next");
  FocusPushButton(button);
  Down(kX + 5, kY + 5);
  ASSERT_EQ(button->state, kButtonDown);
  Key(pf::kKeyReturn);
  EXPECT_EQ(g_actions, 0);
  EXPECT_EQ(button->state, kButtonDown);
  Up(kX + 5, kY + 5);
  EXPECT_EQ(g_actions, 1);
  // Disabled while it still has the focus: Enter must not run the action either.
  FocusPushButton(button);
  Settle();
  EnablePushButton(button, 0);
  Settle();
  // The lift above has already run the action once, so the count starts again for the disabled
  // check.
  g_actions = 0;
  Key(pf::kKeyReturn);
  EXPECT_EQ(g_actions, 0);
  EXPECT_EQ(button->state, kButtonDisabled);
}

TEST_F(PushButtonTest, ADisabledButtonDoesNotKeepTheFocus) {
  PushButton* enabled = Make(u"Yes");
  PushButton* disabled = Make(u"No", CountAction, kX, kY + 40);
  EnablePushButton(disabled, 0);
  FocusPushButton(enabled);
  Settle();
  EXPECT_EQ(enabled->focused, 1);
  FocusPushButton(disabled);
  Settle();
  // Where the focus goes instead is left open; the test only requires that it is not here.
  EXPECT_NE(pf::GetFocus(), disabled->window);
  EXPECT_EQ(disabled->focused, 0);
  EXPECT_EQ(enabled->focused, 0);  // it lost the focus all the same
}

TEST_F(PushButtonTest, TapAndHoldGivesTheButtonTheFocus) {
  PushButton* button = Make(u"Previous");
  ASSERT_NE(pf::GetFocus(), button->window);
  // Sent straight to the window, so the point is relative to the button, unlike the screen
  // coordinates that Down and Tap take.
  pf::SendMessage(button->window, pf::kMsgRightUp, 0, pf::MakePointParam(5, 5));
  Settle();
  EXPECT_EQ(pf::GetFocus(), button->window);
  EXPECT_EQ(button->focused, 1);
  EXPECT_EQ(g_actions, 0);
}

// Disabled by its owner while the stylus holds it (a timer, say): the lift must not leave the
// stylus captured, or the next tap elsewhere would be lost.
TEST_F(PushButtonTest, ButtonDisabledWhileHeldLetsGoOfTheStylusOnTheLift) {
  PushButton* held = Make(u"Answer");
  PushButton* other = Make(u"Close", CountAction, kX, kY + 60);
  Down(kX + 5, kY + 5);
  EnablePushButton(held, 0);
  Settle();
  Up(kX + 5, kY + 5);
  EXPECT_EQ(pf::GetCapture(), nullptr);
  EXPECT_EQ(g_actions, 0);
  // Checked before the next tap, which would add its own sounds. Only the press was heard: the
  // lift reached a disabled button.
  EXPECT_EQ(PlayedInterfaceSounds(), std::vector<int>{2});
  // 5 pixels into the second button, which stands 60 lower. Had the first one kept the capture,
  // this tap would not run the action.
  Tap(kX + 5, kY + 65);
  EXPECT_EQ(g_actions, 1);
  EXPECT_EQ(other->state, kButtonUp);
}

TEST_F(PushButtonTest, ScreenOfButtonsIdlePressedAndDisabled) {
  PushButton* up = Make(u"Review Words", CountAction, 10, 20);
  PushButton* idle = Make(u"Word MC", CountAction, 10, 50);
  PushButton* pressed = Make(u"Meaning MC", CountAction, 10, 80);
  PushButton* disabled = Make(u"Typing Exercise", CountAction, 10, 110);
  Make(u" OK ", CountAction, 10, 140);
  Make(u"", CountAction, 10, 170);
  // A new button is up, so enabling it is what brings it to idle for the picture.
  EnablePushButton(idle, 1);
  EnablePushButton(disabled, 0);
  Settle();
  Down(20, 85);
  EXPECT_EQ(pressed->state, kButtonDown);
  EXPECT_EQ(up->state, kButtonUp);
  SaveSurface(pf::ComposeScreen(), "push_buttons.png");
  // Lifted only after the picture is saved, so that it shows the pressed face, and before
  // TearDown, so that no button is destroyed while held.
  Up(20, 85);
}

}  // namespace
}  // namespace controls_test
