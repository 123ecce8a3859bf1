// Review Words on the real program: the three sets and their order, the empty set, the
// window's geometry, the counter, the buttons' first states, the menu state while open, the
// desktop keys, and closing.
#include <gtest/gtest.h>

#include "review_fixture.h"

namespace review_test {
namespace {

using app_test::LookAtMainScreen;
using app_test::MenuCommandEnabled;
using app_test::PostCommand;

// Opens Review Words by button and by menu command over small Word Files and compares what the
// window holds with the set that should be reviewed. The tests write words, scores and options
// first, then act inside Run and read the result back through LookAtReview and the window list.
// Words are named by their zero-based place in this list, both in the score files and in the
// expected sets. The last number of an entry is 0 for a word without a recording; otherwise it is
// the value RecordingsPlayed reports when the word is heard.
const std::vector<FixtureWord> kFiveWords = {
    {"gato", "cat", 400}, {"perro", "dog", 0},     {"casa", "house", 800},
    {"libro", "book", 0}, {"mesa", "table", 1200},
};

using ReviewWordsTest = ReviewTest;

TEST_F(ReviewWordsTest, EachModeReviewsItsSetInItsOrder) {
  MakeWords(kFiveWords);
  // Words 1 and 3 are completed, and the Learning List is 4, 0, 2. That list is out of Word File
  // order on purpose: a review that sorted it would show 0, 2, 4 and fail.
  WriteScores(5, {1, 3}, {4, 0, 2});
  Run([](Driver& driver) {
    struct Case {
      const char* what;
      int command;  // 0: the "Review Words" button
      std::vector<int> words;
      const char16_t* drop_or_add;
    };
    const Case cases[] = {
        {"the button: the Learning List in list order", 0, {4, 0, 2}, u"Drop Word"},
        {"Review Learning List", kCommandReviewLearningList, {4, 0, 2}, u"Drop Word"},
        {"Review Completed Words: Word File order",
         kCommandReviewCompletedWords,
         {1, 3},
         u"Add to List"},
        {"Review All Words", kCommandReviewAllWords, {0, 1, 2, 3, 4}, u"Add to List"},
    };
    // The cases share one run of the program, so each must close its window and bring the menu
    // back to idle before the next command can open another set.
    for (const Case& c : cases) {
      SCOPED_TRACE(c.what);
      if (c.command == 0) {
        TapButton(driver, u"Review Words");
      } else {
        PostCommand(driver, c.command);
      }
      ReviewSeen seen = LookAtReview(driver);
      ASSERT_TRUE(seen.open);
      EXPECT_EQ(seen.words, c.words);
      EXPECT_EQ(seen.position, 0);
      EXPECT_EQ(seen.counter_total, int(c.words.size()));
      EXPECT_EQ(seen.counter_current, 1);
      // The label tells which set is open: words on the Learning List can be dropped from it,
      // while the completed and all-words reviews offer to add.
      EXPECT_TRUE(screen_kit::ScreenKit(&driver).Exists(kPushButtonClass, c.drop_or_add));
      EXPECT_EQ(LookAtMainScreen(driver).menu_state, kMenuStateExercise);
      EXPECT_FALSE(MenuCommandEnabled(driver, kCommandReviewAllWords));
      TapButton(driver, u"Close");
      EXPECT_FALSE(LookAtReview(driver).open);
      // Checked apart from LookAtReview, so that a window left behind by the closed review is
      // noticed too.
      EXPECT_TRUE(driver.Windows(kReviewWindowClass).empty());
      EXPECT_EQ(LookAtMainScreen(driver).menu_state, kMenuStateIdle);
    }
  });
}

TEST_F(ReviewWordsTest, AnEmptySetOpensNothingAndLeavesTheMenuAsItWas) {
  MakeWords(kFiveWords);
  // Both sets are empty while the Word File still has five words, so it is the set and not the
  // file that decides whether a window opens.
  WriteScores(5, {}, {});
  Run([](Driver& driver) {
    for (int command : {kCommandReviewCompletedWords, kCommandReviewLearningList}) {
      SCOPED_TRACE(command);
      // Sounds pile up over the whole run; remembering the count here limits the later check to
      // what this command played.
      const size_t sounds = driver.Sounds().size();
      PostCommand(driver, command);
      EXPECT_TRUE(driver.Windows(kReviewWindowClass).empty());
      EXPECT_EQ(LookAtMainScreen(driver).menu_state, kMenuStateIdle);
      EXPECT_TRUE(MenuCommandEnabled(driver, kCommandReviewAllWords));
      EXPECT_TRUE(RecordingsPlayed(driver, sounds).empty());
    }
    // The button reviews the Learning List as well, so it must refuse the empty set just as the
    // menu command does.
    TapButton(driver, u"Review Words");
    EXPECT_TRUE(driver.Windows(kReviewWindowClass).empty());
  });
}

TEST_F(ReviewWordsTest, CompletedWordsAreTheWordsWithAllFourScoresNeverMoreThanThere) {
  MakeWords(kFiveWords);
  // The file says three words are completed, but only word 3 holds all four scores.
  std::string bytes = ScoreFileBytes(5, {3}, {0, 1});
  // The completed count follows 4 leading bytes and 16 bytes for each of the five words: 4 + 16 *
  // 5 = 84. Replacing the four bytes there changes the count to 3 and leaves the scores as they
  // were.
  const size_t completed_at = 4 + 16 * 5;
  bytes.replace(completed_at, 4, Int32Bytes({3}));
  ASSERT_TRUE(WriteHostFile(ProgramHostPath("data/Review.sf"), bytes));
  Run([](Driver& driver) {
    PostCommand(driver, kCommandReviewCompletedWords);
    const ReviewSeen seen = LookAtReview(driver);
    ASSERT_TRUE(seen.open);
    // The scores decide, not the stored count. Trusting the 3 would put two more words into the
    // set, or make the counter promise words that are not there.
    EXPECT_EQ(seen.words, std::vector<int>{3});
    EXPECT_EQ(seen.counter_total, 1);
    EXPECT_FALSE(ButtonEnabled(driver, u"Next"));
  });
}

TEST_F(ReviewWordsTest, WithProgressiveOffTheFirstWordIsShownWholeAndItsRecordingPlays) {
  MakeWords(kFiveWords);
  WriteOptions(0, kSoundAfterMeaning);  // the order does not matter while progressive is off
  Run([](Driver& driver) {
    const size_t sounds = driver.Sounds().size();
    TapButton(driver, u"Review Words");
    EXPECT_TRUE(PanelShows(driver, "gato", "cat"));
    // Playing starts with the load, before any key or button. The 400 is the value given to "gato"
    // in the word list.
    EXPECT_EQ(RecordingsPlayed(driver, sounds), std::vector<int>{400});
    EXPECT_FALSE(ButtonEnabled(driver, u"Previous"));
    EXPECT_TRUE(ButtonEnabled(driver, u"Next"));
    EXPECT_TRUE(ButtonEnabled(driver, u"Drop Word"));
    EXPECT_TRUE(ButtonEnabled(driver, u"Close"));
    EXPECT_TRUE(LookAtReview(driver).speaker_enabled);
    // Next: the next word, whole, its (missing) recording; Previous comes alive.
    const size_t before_next = driver.Sounds().size();
    // The sound count was taken again just before this tap; otherwise the recording of "gato"
    // would be counted against "perro", which has none.
    TapButton(driver, u"Next");
    EXPECT_TRUE(PanelShows(driver, "perro", "dog"));
    EXPECT_TRUE(RecordingsPlayed(driver, before_next).empty());
    EXPECT_TRUE(ButtonEnabled(driver, u"Previous"));
    EXPECT_EQ(LookAtReview(driver).counter_current, 2);
  });
}

TEST_F(ReviewWordsTest, ASetOfOneWordHasNoNext) {
  MakeWords(kFiveWords);
  // The set holds word 2 alone, which is both its first and its last, so neither direction has
  // anywhere to go.
  WriteScores(5, {}, {2});
  Run([](Driver& driver) {
    TapButton(driver, u"Review Words");
    EXPECT_FALSE(ButtonEnabled(driver, u"Next"));
    EXPECT_FALSE(ButtonEnabled(driver, u"Previous"));
    EXPECT_TRUE(PanelShows(driver, "casa", "house"));
  });
}

TEST_F(ReviewWordsTest, TheSpeakerIsEnabledFromTheFirstWordAlone) {
  MakeWords(kFiveWords);
  WriteScores(5, {}, {1, 0});  // the first without a recording, the second with one
  Run([](Driver& driver) {
    TapButton(driver, u"Review Words");
    // "perro" comes first and has no recording, which disables the speaker. It stays disabled on
    // "gato", although that word has one, because stepping does not set the state again.
    EXPECT_FALSE(LookAtReview(driver).speaker_enabled);
    TapButton(driver, u"Next");
    EXPECT_FALSE(LookAtReview(driver).speaker_enabled) << "set only at opening";
  });
}

TEST_F(ReviewWordsTest, TheWindowCoversTheMainWindowAndTheControlsStandWhereTheyBelong) {
  MakeWords(kFiveWords);
  // On an odd width the bottom row of buttons moves down one: Y = M.bottom - 53 +
  // ((M.right - 50) mod 2).
  for (int screen_width : {240, 241}) {
    SCOPED_TRACE(screen_width);
    pf::headless::Options options;
    options.screen_width = screen_width;
    Run(
        [screen_width](Driver& driver) {
          // On the 241-wide screen a box comes up at the start and is answered first; until then
          // the button behind it is not the thing to tap.
          if (screen_width != 240) app_test::AnswerBox(driver, app_test::Answer::kYes);
          TapButton(driver, u"Review Words");
          screen_kit::ScreenKit kit(&driver);
          pf::Rect m{};
          driver.Call([&m] { m = pf::GetWindowRect(GetMainWindow()); });
          EXPECT_EQ(m.right, screen_width);
          std::vector<pf::Window*> reviews = driver.Windows(kReviewWindowClass);
          ASSERT_EQ(reviews.size(), 1u);
          const pf::Rect window = kit.ScreenRect(reviews[0]);
          EXPECT_EQ(window.left, m.left);
          EXPECT_EQ(window.top, m.top);
          EXPECT_EQ(window.right, m.right);
          EXPECT_EQ(window.bottom, m.bottom);
          const int w = m.Width();
          // Both screens have a main window bottom of 294. Width 240 gives 190 mod 2 = 0 and Y =
          // 241; width 241 gives 191 mod 2 = 1 and Y = 242.
          const int y = m.bottom - 53 + ((m.right - 50) % 2);
          EXPECT_EQ(y, screen_width == 240 ? 241 : 242);
          // Turns screen coordinates into offsets from the review window, which is what the
          // expected positions are measured in.
          auto at = [&](const char16_t* label) {
            pf::Rect r = kit.ScreenRect(kit.Find(kPushButtonClass, label));
            return pf::Point{r.left - window.left, r.top - window.top};
          };
          // Tied to the right edge, so it moves with the width: 138 on the 240 screen and 139 on
          // the 241 one. Previous and Next below keep fixed X values.
          EXPECT_EQ(at(u"Drop Word").x, w - 102);
          EXPECT_EQ(at(u"Drop Word").y, 205);
          EXPECT_EQ(at(u"Close").x, m.right - 70);
          EXPECT_EQ(at(u"Close").y, y);
          EXPECT_EQ(at(u"Previous").x, 8);
          EXPECT_EQ(at(u"Previous").y, y);
          EXPECT_EQ(at(u"Next").x, 93);
          EXPECT_EQ(at(u"Next").y, y);
          std::vector<pf::Window*> displays = driver.Windows(kReviewDisplayClass);
          ASSERT_EQ(displays.size(), 1u);
          const pf::Rect display = kit.ScreenRect(displays[0]);
          EXPECT_EQ(display.left - window.left, 10);
          EXPECT_EQ(display.top - window.top, 4);
          EXPECT_EQ(display.Width(), w - 20);
          EXPECT_EQ(display.Height(), 172);
          pf::Rect speaker = kit.ScreenRect(kit.Find(kSpeakerButtonClass));
          // Measured from the display and not from the window: at width 240 the speaker starts 199
          // into a display 220 wide.
          EXPECT_EQ(speaker.left - display.left, w - 41);
          EXPECT_EQ(speaker.top - display.top, 1);
          pf::Rect counter = kit.ScreenRect(kit.Find(kExerciseCounterClass));
          EXPECT_EQ(counter.left - window.left, 10 + 6);
          EXPECT_EQ(counter.top - window.top, 182 + 8);
          // At width 240 this is 108: the row's width less 120, then 6 taken off at either side.
          EXPECT_EQ(counter.Width(), w - 120 - 12);
        },
        options);
  }
}

TEST_F(ReviewWordsTest, TheDesktopKeysEnterAndSpaceStepAndEscapeCloses) {
  MakeWords(kFiveWords);
  Run([](Driver& driver) {
    TapButton(driver, u"Review Words");
    // One key moves a whole word here. With progressive display on, the first key would reveal
    // more of word 0 and the position would stay at 0.
    driver.Key(pf::kKeyReturn);
    EXPECT_EQ(LookAtReview(driver).position, 1);
    driver.Key(' ');
    EXPECT_EQ(LookAtReview(driver).position, 2);
    driver.Key(0x1B);
    EXPECT_FALSE(LookAtReview(driver).open);
    EXPECT_EQ(LookAtMainScreen(driver).menu_state, kMenuStateIdle);
    // Open again: a fresh Review.
    TapButton(driver, u"Review Words");
    // The closed review had reached position 2; starting at 0 shows that nothing of it is carried
    // over.
    EXPECT_EQ(LookAtReview(driver).position, 0);
  });
}

TEST_F(ReviewWordsTest, NotOpenedOverTheOptionsWindow) {
  MakeWords(kFiveWords);
  Run([](Driver& driver) {
    PostCommand(driver, kCommandReviewWordOptions);
    ASSERT_EQ(LookAtMainScreen(driver).menu_state, kMenuStateTool);
    // The item is greyed; a command that comes anyway opens nothing.
    EXPECT_FALSE(MenuCommandEnabled(driver, kCommandReviewAllWords));
    // PostCommand sends the command past the greyed item, so this tests the refusal in the
    // command's own handling. The menu state must stay with the options window, which is still
    // open.
    PostCommand(driver, kCommandReviewAllWords);
    EXPECT_TRUE(driver.Windows(kReviewWindowClass).empty());
    EXPECT_EQ(LookAtMainScreen(driver).menu_state, kMenuStateTool);
  });
}

}  // namespace
}  // namespace review_test
