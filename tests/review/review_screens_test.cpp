// Screenshots of Review Words in each reveal state, the empty state after the last word was
// dropped, and Review Word Options with the box ticked and unticked.
#include <gtest/gtest.h>

#include <filesystem>

#include "review_fixture.h"

namespace review_test {
namespace {

// Drives the running program through Review Words and its options and saves a picture at each stop
// under screens/review in the build folder. The tests assert that each Screenshot call succeeds,
// not what the picture looks like. Words and options are written before Run, and the steps inside
// it then lead from one picture to the next. The folder is created on demand, so any of the tests
// can run alone.
std::string ScreenPath(const std::string& name) {
  const std::string folder = std::string(VERBARIUM_BINARY_DIR) + "/screens/review";
  std::filesystem::create_directories(folder);
  return folder + "/" + name;
}

using ReviewScreensTest = ReviewTest;

TEST_F(ReviewScreensTest, ReviewInEachRevealState) {
  MakeWords({{"el murciélago", "bat (the animal that flies at night)", 600},
             {"la mariposa", "butterfly", 0}});
  // Progressive display with the sound first gives the longest way in: loading shows nothing, the
  // first Down key brings the word and the second its meaning.
  WriteOptions(1, kSoundFirst);
  Run([](Driver& driver) {
    app_test::PostCommand(driver, kCommandReviewAllWords);
    EXPECT_TRUE(driver.Screenshot(ScreenPath("review_nothing_shown.png")));
    driver.Key(pf::kKeyDown);
    EXPECT_TRUE(driver.Screenshot(ScreenPath("review_word_shown.png")));
    driver.Key(pf::kKeyDown);
    EXPECT_TRUE(driver.Screenshot(ScreenPath("review_word_and_meaning.png")));
  });
}

TEST_F(ReviewScreensTest, ReviewEmptiedByDroppingTheLastWord) {
  MakeWords({{"gato", "cat", 400}});
  Run([](Driver& driver) {
    TapButton(driver, u"Review Words");
    EXPECT_TRUE(driver.Screenshot(ScreenPath("review_one_word.png")));
    // The tap raises a question, so the next picture shows the box still open; answering Yes then
    // empties the one-word set.
    TapButton(driver, u"Drop Word");
    EXPECT_TRUE(driver.Screenshot(ScreenPath("review_drop_message.png")));
    app_test::AnswerBox(driver, app_test::Answer::kYes);
    EXPECT_TRUE(driver.Screenshot(ScreenPath("review_empty.png")));
  });
}

TEST_F(ReviewScreensTest, OptionsTickedAndUnticked) {
  MakeWords({{"gato", "cat", 400}});
  Run([](Driver& driver) {
    app_test::PostCommand(driver, kCommandReviewWordOptions);
    EXPECT_TRUE(driver.Screenshot(ScreenPath("options_unticked.png")));
    screen_kit::ScreenKit(&driver).Tap(kCheckBoxClass, u"Display word bits progressively");
    EXPECT_TRUE(driver.Screenshot(ScreenPath("options_ticked.png")));
    // The open list is a window of its own, so its pointer is fetched first and tapped directly,
    // not looked up by class and label.
    pf::Window* list = nullptr;
    driver.Call([&list] { list = GetReviewOptionsDropDown()->box_window; });
    screen_kit::ScreenKit(&driver).Tap(list);
    EXPECT_TRUE(driver.Screenshot(ScreenPath("options_list_open.png")));
  });
}

}  // namespace
}  // namespace review_test
