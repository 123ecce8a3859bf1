// Review Word Options on the real program: the check box and the drop-down as the stored
// settings give them, ticking enabling the list at once, a choice kept in memory and
// written (slots 4 and 5) only on "Close", the next Review using it, the key map, the
// layout, the menu state, and stored values out of range.
#include <gtest/gtest.h>

#include "review_fixture.h"

namespace review_test {
namespace {

using app_test::LookAtMainScreen;
using app_test::PostCommand;

constexpr char16_t kProgressiveLabel[] = u"Display word bits progressively";
const std::vector<FixtureWord> kWords = {{"gato", "cat", 400}, {"perro", "dog", 0}};

struct OptionsSeen {
  bool open = false;
  int checked = -1;       // the check box's state is 2 or 3
  int list_enabled = -1;  // the drop-down's enabled flag
  int selection = -1;     // the drop-down's selection
  std::vector<std::string> items;
  int progressive = -1, sound_order = -1;  // the working copies
};

OptionsSeen LookAtOptions(Driver& driver) {
  OptionsSeen seen;
  driver.Call([&seen] {
    seen.progressive = GetReviewProgressive();
    seen.sound_order = GetReviewSoundOrder();
    CheckBox* box = GetReviewOptionsCheckBox();
    DropDownBox* list = GetReviewOptionsDropDown();
    if (GetReviewOptionsWindow() == nullptr || box == nullptr || list == nullptr) return;
    seen.open = true;
    seen.checked = box->state >= kCheckBoxChecked ? 1 : 0;
    seen.list_enabled = list->enabled;
    seen.selection = GetDropDownSelection(list);
    for (int i = 0; i < GetDropDownItemCount(list); ++i)
      seen.items.push_back(Utf8(TextListAt(&list->items, i)));
  });
  return seen;
}

// The options' drop-down (the main screen's Word File list is one too, under the window).
pf::Window* SoundOrderList(Driver& driver) {
  pf::Window* window = nullptr;
  driver.Call([&window] {
    if (DropDownBox* list = GetReviewOptionsDropDown()) window = list->box_window;
  });
  return window;
}

// Opens the drop-down list and taps the row of the item.
void ChooseSoundOrder(Driver& driver, int row) {
  screen_kit::ScreenKit kit(&driver);
  kit.Tap(SoundOrderList(driver));
  std::vector<pf::Window*> popups = driver.Windows(kDropDownPopupClass);
  ASSERT_EQ(popups.size(), 1u) << "the list is open";
  int line_height = 0;
  driver.Call([&line_height] {
    pf::Font* font = pf::CreateFont(u"Arial", 12, pf::kWeightNormal);
    line_height = pf::MeasureTextInFont(font, u"Tej").height;
    pf::DeleteFont(font);
  });
  kit.Tap(popups[0], pf::Point{40, 1 + row * line_height + line_height / 2});
  EXPECT_TRUE(driver.Windows(kDropDownPopupClass).empty()) << "a choice closes the list";
}

void TapCheckBox(Driver& driver) {
  screen_kit::ScreenKit(&driver).Tap(kCheckBoxClass, kProgressiveLabel);
}

using OptionsTest = ReviewTest;

TEST_F(OptionsTest, AFreshOptionsFileGivesProgressiveOffAndWithWord) {
  MakeWords(kWords);
  Run([](Driver& driver) {
    PostCommand(driver, kCommandReviewWordOptions);
    const OptionsSeen seen = LookAtOptions(driver);
    ASSERT_TRUE(seen.open);
    EXPECT_EQ(seen.checked, 0);
    EXPECT_EQ(seen.list_enabled, 0);
    EXPECT_EQ(seen.selection, kSoundWithWord);
    EXPECT_EQ(seen.items,
              (std::vector<std::string>{"First (before Word is displayed)", "With Word",
                                        "After Word", "With Meaning", "After Meaning (Last)"}));
    EXPECT_EQ(LookAtMainScreen(driver).menu_state, kMenuStateTool);
    TapButton(driver, u"Close");
    EXPECT_FALSE(LookAtOptions(driver).open);
    EXPECT_EQ(LookAtMainScreen(driver).menu_state, kMenuStateIdle);
  });
}

TEST_F(OptionsTest, WithProgressiveOffTheListIsDisabledButShowsTheStoredOrderTickingEnablesIt) {
  MakeWords(kWords);
  WriteOptions(0, kSoundWithMeaning);
  Run([](Driver& driver) {
    PostCommand(driver, kCommandReviewWordOptions);
    OptionsSeen seen = LookAtOptions(driver);
    EXPECT_EQ(seen.checked, 0);
    EXPECT_EQ(seen.list_enabled, 0);
    EXPECT_EQ(seen.selection, kSoundWithMeaning);
    // A tap on the disabled list opens nothing.
    screen_kit::ScreenKit(&driver).Tap(SoundOrderList(driver));
    EXPECT_TRUE(driver.Windows(kDropDownPopupClass).empty());
    TapCheckBox(driver);
    seen = LookAtOptions(driver);
    EXPECT_EQ(seen.checked, 1);
    EXPECT_EQ(seen.list_enabled, 1) << "at once";
    EXPECT_EQ(seen.progressive, 1) << "in memory at once";
    TapCheckBox(driver);
    seen = LookAtOptions(driver);
    EXPECT_EQ(seen.list_enabled, 0);
    EXPECT_EQ(seen.progressive, 0);
    EXPECT_EQ(seen.selection, kSoundWithMeaning);
  });
}

TEST_F(OptionsTest, TheSettingsReachTheFileOnlyOnCloseAndTheNextReviewUsesThem) {
  MakeWords(kWords);
  WriteOptions(0, kSoundWithWord);
  Run([this](Driver& driver) {
    const std::string before = ReadHostFile(ProgramHostPath("dvrb.opt"));
    PostCommand(driver, kCommandReviewWordOptions);
    TapCheckBox(driver);
    ChooseSoundOrder(driver, kSoundAfterMeaning);
    const OptionsSeen seen = LookAtOptions(driver);
    EXPECT_EQ(seen.selection, kSoundAfterMeaning);
    EXPECT_EQ(seen.sound_order, kSoundAfterMeaning);
    EXPECT_EQ(ReadHostFile(ProgramHostPath("dvrb.opt")), before) << "nothing written yet";
    TapButton(driver, u"Close");
    EXPECT_EQ(ReadHostFile(ProgramHostPath("dvrb.opt")),
              Int32Bytes({1, 0, 0, 0, 1, kSoundAfterMeaning}));
    // Reopened: the new values.
    PostCommand(driver, kCommandReviewWordOptions);
    const OptionsSeen again = LookAtOptions(driver);
    EXPECT_EQ(again.checked, 1);
    EXPECT_EQ(again.list_enabled, 1);
    EXPECT_EQ(again.selection, kSoundAfterMeaning);
    TapButton(driver, u"Close");
    // A new Review presents step by step, the recording after the meaning.
    const size_t sounds = driver.Sounds().size();
    TapButton(driver, u"Review Words");
    const ReviewSeen review = LookAtReview(driver);
    EXPECT_EQ(review.reveal.progressive, 1);
    EXPECT_EQ(review.reveal.SoundPosition, kSoundAfterMeaning);
    EXPECT_TRUE(PanelShows(driver, "gato", nullptr));
    EXPECT_TRUE(RecordingsPlayed(driver, sounds).empty());
  });
}

TEST_F(OptionsTest, ClosingWithoutAChangeWritesTheSameValues) {
  MakeWords(kWords);
  WriteOptions(1, kSoundAfterWord);
  Run([this](Driver& driver) {
    PostCommand(driver, kCommandReviewWordOptions);
    TapButton(driver, u"Close");
    EXPECT_EQ(ReadHostFile(ProgramHostPath("dvrb.opt")),
              Int32Bytes({1, 0, 0, 0, 1, kSoundAfterWord}));
  });
}

TEST_F(OptionsTest, StoredValuesOutOfRangeCountAsTheDefaults) {
  MakeWords(kWords);
  WriteOptions(5, 9);
  Run([this](Driver& driver) {
    PostCommand(driver, kCommandReviewWordOptions);
    const OptionsSeen seen = LookAtOptions(driver);
    EXPECT_EQ(seen.progressive, 1);
    EXPECT_EQ(seen.checked, 1);
    EXPECT_EQ(seen.sound_order, kSoundWithWord);
    EXPECT_EQ(seen.selection, kSoundWithWord) << "the list shows what Review Words will use";
    TapButton(driver, u"Close");
    EXPECT_EQ(ReadHostFile(ProgramHostPath("dvrb.opt")),
              Int32Bytes({1, 0, 0, 0, 1, kSoundWithWord}));
  });
}

TEST_F(OptionsTest, NotOpenedOverAnOpenReview) {
  MakeWords(kWords);
  Run([](Driver& driver) {
    TapButton(driver, u"Review Words");
    ASSERT_EQ(LookAtMainScreen(driver).menu_state, kMenuStateExercise);
    PostCommand(driver, kCommandReviewWordOptions);  // the item stays enabled in state 2
    EXPECT_TRUE(driver.Windows(kReviewOptionsClass).empty());
    EXPECT_EQ(LookAtMainScreen(driver).menu_state, kMenuStateExercise);
    // A second command while the window is open opens no second one.
    TapButton(driver, u"Close");
    PostCommand(driver, kCommandReviewWordOptions);
    PostCommand(driver, kCommandReviewWordOptions);
    EXPECT_EQ(driver.Windows(kReviewOptionsClass).size(), 1u);
    EXPECT_EQ(LookAtMainScreen(driver).menu_state, kMenuStateTool);
  });
}

TEST_F(OptionsTest, TheLayoutAndTheKeyMap) {
  MakeWords(kWords);
  Run([](Driver& driver) {
    PostCommand(driver, kCommandReviewWordOptions);
    screen_kit::ScreenKit kit(&driver);
    std::vector<pf::Window*> windows = driver.Windows(kReviewOptionsClass);
    ASSERT_EQ(windows.size(), 1u);
    const pf::Rect window = kit.ScreenRect(windows[0]);
    EXPECT_EQ(window.left, 0);
    EXPECT_EQ(window.top, 26);
    EXPECT_EQ(window.right, 240);
    EXPECT_EQ(window.bottom, 294);
    auto place = [&](pf::Window* control) {
      const pf::Rect r = kit.ScreenRect(control);
      return pf::Rect{r.left - window.left, r.top - window.top, r.right - window.left,
                      r.bottom - window.top};
    };
    const pf::Rect box = place(kit.Find(kCheckBoxClass, kProgressiveLabel));
    EXPECT_EQ(box.left, 10);
    EXPECT_EQ(box.top, 24);
    EXPECT_EQ(box.Height(), 16);
    const pf::Rect list = place(SoundOrderList(driver));
    EXPECT_EQ(list.left, 10);
    EXPECT_EQ(list.top, 62);
    EXPECT_EQ(list.Width(), 240 - 20);
    EXPECT_EQ(list.Height(), 19);
    const pf::Rect close = place(kit.Find(kPushButtonClass, u"Close"));
    EXPECT_EQ(close.left, 240 - 65);
    EXPECT_EQ(close.top, 268 - 25);
    // The key map: 193 x 154 of picture 900 at (15, 107).
    driver.Call([&windows] {
      pf::Surface* picture = pf::LoadBitmap(GetImageLibrary(), kKeyMapPicture);
      ASSERT_NE(picture, nullptr);
      const pf::Surface* image = pf::GetWindowImage(windows[0]);
      bool same = true;
      // Its top rows lie under the "Key Function Map:" heading, drawn after it.
      for (int y = 8; y < kKeyMapHeight && same; ++y) {
        for (int x = 0; x < kKeyMapWidth; ++x) {
          if (pf::GetPixel(image, 15 + x, 107 + y) != pf::GetPixel(picture, x, y)) {
            same = false;
            break;
          }
        }
      }
      EXPECT_TRUE(same);
      // Right of it and below the list, the ruled background continues on even rows.
      EXPECT_EQ(pf::GetPixel(image, 230, 100), pf::Rgb(220, 220, 220));
      EXPECT_EQ(pf::GetPixel(image, 230, 101), pf::Rgb(255, 255, 255));
      pf::DeleteSurface(picture);
    });
  });
}

}  // namespace
}  // namespace review_test
