// "Drop Word" and "Add to List" on the real program: the message before the drop, the word
// shown next after dropping the first, a middle or the only word, the empty state, the main
// screen's panels refreshed, the second drop refused while the first waits; adding a
// completed word without a question and a listed one with it.
#include <gtest/gtest.h>

#include "review_fixture.h"

namespace review_test {
namespace {

using app_test::Answer;
using app_test::AnswerBox;
using app_test::LookAtMainScreen;
using app_test::OpenBoxes;
using app_test::TakeShown;

constexpr char kDropMessage[] =
    "The selected word has been marked as completed and dropped from the Learning List.\n\nTo "
    "add it back to the Learning List use the 'Review Completed Words' task.";
constexpr char kAlreadyListed[] =
    "This Word is already in the Learning List.\n\nWould you like to reset all exercise scores?";

const std::vector<FixtureWord> kWords = {
    {"gato", "cat", 400}, {"perro", "dog", 600},   {"casa", "house", 800},
    {"libro", "book", 0}, {"mesa", "table", 1000}, {"silla", "chair", 1200},
};

// A point where the control itself shows on the screen (a message box may cover some of it).
pf::Point VisiblePointOf(Driver& driver, pf::Window* control) {
  pf::Point found{-1, -1};
  driver.Call([&] {
    const pf::Rect r = pf::GetWindowRect(control);
    for (int y = r.top; y < r.bottom && found.x < 0; ++y) {
      for (int x = r.left; x < r.right; ++x) {
        if (pf::WindowFromPoint(x, y) == control) {
          found = pf::Point{x - r.left, y - r.top};
          break;
        }
      }
    }
  });
  return found;
}

// Taps whatever part of the control shows; false when none does.
bool TapWhereItShows(Driver& driver, pf::Window* control) {
  const pf::Point at = VisiblePointOf(driver, control);
  if (at.x < 0) return false;
  screen_kit::ScreenKit(&driver).Tap(control, at);
  return true;
}

using DropAddTest = ReviewTest;

TEST_F(DropAddTest, DroppingShowsTheMessageFirstThenDropsAndShowsTheNeighbour) {
  MakeWords(kWords);
  struct Case {
    const char* what;
    std::vector<int> list;
    int moves;  // Right presses before the drop
    std::vector<int> words_after;
    int position_after;
    bool previous_after, next_after;
  };
  const Case cases[] = {
      {"the first word: the one after it", {2, 4, 5}, 0, {4, 5}, 0, false, true},
      {"a middle word: the one before it", {2, 4, 5}, 1, {2, 5}, 0, false, true},
      {"the last word: the one before it", {2, 4, 5}, 2, {2, 4}, 1, true, false},
      {"the first of two: the other, without Next", {2, 4}, 0, {4}, 0, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteScores(6, {}, c.list);
    Run([&](Driver& driver) {
      TapButton(driver, u"Review Words");
      for (int i = 0; i < c.moves; ++i)
        driver.Key(pf::kKeyRight);
      const int dropped = c.list[size_t(c.moves)];
      TakeShown(driver);
      const size_t sounds = driver.Sounds().size();
      TapButton(driver, u"Drop Word");
      // The message is up; nothing is dropped yet.
      ASSERT_EQ(OpenBoxes(driver), 1);
      std::vector<app_test::Shown> shown = TakeShown(driver);
      ASSERT_EQ(shown.size(), 1u);
      EXPECT_EQ(shown[0].text, kDropMessage);
      EXPECT_EQ(shown[0].style, kMessageBoxOk);
      EXPECT_EQ(Scores().list, c.list);
      AnswerBox(driver, Answer::kYes);
      // Dropped: off the list, completed, every score 1, saved.
      const StoredScores stored = Scores();
      std::vector<int> list_after = c.list;
      list_after.erase(list_after.begin() + c.moves);
      EXPECT_EQ(stored.list, list_after);
      EXPECT_EQ(stored.completed, 1);
      EXPECT_EQ(stored.words[size_t(dropped)].complete, 1);
      for (int slot = 0; slot < 4; ++slot)
        EXPECT_EQ(stored.words[size_t(dropped)].scores[slot], 1);
      // The Review goes on with the neighbour, whole, its recording at once.
      const ReviewSeen seen = LookAtReview(driver);
      EXPECT_EQ(seen.words, c.words_after);
      EXPECT_EQ(seen.position, c.position_after);
      const int now = c.words_after[size_t(c.position_after)];
      const FixtureWord& word = kWords[size_t(now)];
      EXPECT_TRUE(PanelShows(driver, word.word.c_str(), word.meaning.c_str()));
      std::vector<int> recordings = RecordingsPlayed(driver, sounds);
      EXPECT_EQ(recordings, std::vector<int>{word.recording_ms});
      EXPECT_EQ(seen.counter_total, int(c.words_after.size()));
      EXPECT_EQ(seen.counter_current, c.position_after + 1);
      EXPECT_EQ(ButtonEnabled(driver, u"Previous"), c.previous_after);
      EXPECT_EQ(ButtonEnabled(driver, u"Next"), c.next_after);
      EXPECT_TRUE(ButtonEnabled(driver, u"Drop Word"));
      // The main screen's details follow.
      const app_test::MainScreen main = LookAtMainScreen(driver);
      EXPECT_EQ(main.list_count, int(list_after.size()));
      EXPECT_EQ(main.completed, 1);
      // The keys still reach the Review.
      driver.Key(pf::kKeyLeft);
      EXPECT_EQ(LookAtReview(driver).position, c.position_after > 0 ? c.position_after - 1 : 0);
    });
  }
}

TEST_F(DropAddTest, DroppingTheOnlyWordLeavesTheEmptyStateWithCloseAlone) {
  MakeWords(kWords);
  WriteScores(6, {}, {2});
  Run([this](Driver& driver) {
    TapButton(driver, u"Review Words");
    TapButton(driver, u"Drop Word");
    AnswerBox(driver, Answer::kYes);
    const ReviewSeen seen = LookAtReview(driver);
    ASSERT_TRUE(seen.open);
    EXPECT_TRUE(seen.words.empty());
    EXPECT_TRUE(PanelShows(driver, nullptr, nullptr)) << "both boxes empty";
    EXPECT_TRUE(seen.word.empty());
    EXPECT_EQ(seen.counter_total, 0);
    EXPECT_EQ(seen.counter_current, 0);
    EXPECT_FALSE(ButtonEnabled(driver, u"Next"));
    EXPECT_FALSE(ButtonEnabled(driver, u"Previous"));
    EXPECT_FALSE(ButtonEnabled(driver, u"Drop Word"));
    EXPECT_TRUE(ButtonEnabled(driver, u"Close"));
    EXPECT_TRUE(Scores().list.empty());
    // The speaker and Up still replay the last word shown; the other keys change nothing.
    driver.Wait(1000);
    size_t sounds = driver.Sounds().size();
    driver.Key(pf::kKeyUp);
    EXPECT_EQ(RecordingsPlayed(driver, sounds), std::vector<int>{800});
    driver.Wait(1000);
    sounds = driver.Sounds().size();
    screen_kit::ScreenKit(&driver).Tap(kSpeakerButtonClass, u"");
    EXPECT_EQ(RecordingsPlayed(driver, sounds), std::vector<int>{800});
    for (int key : {pf::kKeyLeft, pf::kKeyRight})
      driver.Key(key);
    EXPECT_TRUE(LookAtReview(driver).words.empty());
    TapButton(driver, u"Close");
    EXPECT_FALSE(LookAtReview(driver).open);
    EXPECT_EQ(LookAtMainScreen(driver).menu_state, kMenuStateIdle);
  });
}

TEST_F(DropAddTest, WhileTheDropMessageIsShownNoOtherReviewButtonActs) {
  MakeWords(kWords);
  WriteScores(6, {}, {2, 4, 5});
  Run([this](Driver& driver) {
    TapButton(driver, u"Review Words");
    screen_kit::ScreenKit kit(&driver);
    pf::Window* drop = kit.Find(kPushButtonClass, u"Drop Word");
    kit.Tap(drop);
    ASSERT_EQ(OpenBoxes(driver), 1);
    TakeShown(driver);
    const size_t sounds = driver.Sounds().size();
    // Every Review control that shows beside the box: none starts anything.
    int tapped = 0;
    for (const char16_t* label : {u"Drop Word", u"Next", u"Close", u"Previous"}) {
      SCOPED_TRACE(app_test::Utf8(label));
      if (TapWhereItShows(driver, kit.Find(kPushButtonClass, label))) ++tapped;
    }
    EXPECT_GE(tapped, 3) << "Next, Close and Previous lie below the box";
    ASSERT_TRUE(TapWhereItShows(driver, kit.Find(kSpeakerButtonClass)));
    EXPECT_TRUE(TakeShown(driver).empty()) << "no second message";
    driver.Call([] {
      std::vector<pf::Window*> boxes = pf::FindWindowsByClass(kMessageBoxClass);
      ASSERT_EQ(boxes.size(), 1u);
      const pf::Rect r = pf::GetWindowRect(boxes[0]);
      EXPECT_EQ(pf::GetTopLevel(pf::WindowFromPoint(r.left + 100, r.top + 30)), boxes[0])
          << "the box stays on top of the Review";
    });
    EXPECT_EQ(OpenBoxes(driver), 1);
    EXPECT_TRUE(RecordingsPlayed(driver, sounds).empty());
    const ReviewSeen waiting = LookAtReview(driver);
    ASSERT_TRUE(waiting.open) << "Close did not close under the message";
    EXPECT_EQ(waiting.position, 0);
    EXPECT_EQ(waiting.words, (std::vector<int>{2, 4, 5}));
    AnswerBox(driver, Answer::kYes);
    // One drop, of the word shown when it began.
    EXPECT_EQ(Scores().list, (std::vector<int>{4, 5}));
    EXPECT_EQ(Scores().completed, 1);
    EXPECT_EQ(LookAtReview(driver).words, (std::vector<int>{4, 5}));
    EXPECT_EQ(OpenBoxes(driver), 0);
    // And the Review works as before.
    TapButton(driver, u"Next");
    EXPECT_EQ(LookAtReview(driver).position, 1);
  });
}

// The program asked to end (the window's close box; SIGINT and SIGTERM come the same way)
// while the drop's notice is up: the notice is answered as by its close box and the drop
// it announced is made before the program ends; the question of an add is answered as No.
TEST_F(DropAddTest, EndingTheProgramUnderTheDropNoticeStillDrops) {
  MakeWords(kWords);
  WriteScores(6, {}, {2, 4, 5});
  Run([this](Driver& driver) {
    TapButton(driver, u"Review Words");
    TapButton(driver, u"Drop Word");
    ASSERT_EQ(OpenBoxes(driver), 1);
    EXPECT_EQ(Scores().list, (std::vector<int>{2, 4, 5})) << "not yet";
    driver.Close();
    EXPECT_TRUE(driver.ProgramEnded());
    EXPECT_EQ(driver.ExitCode(), 0);
    const StoredScores stored = Scores();
    EXPECT_EQ(stored.list, (std::vector<int>{4, 5}));
    EXPECT_EQ(stored.completed, 1);
    EXPECT_EQ(stored.words[2].complete, 1);
  });

  WriteScores(6, {1}, {0, 1});
  const std::string before = ReadHostFile(ProgramHostPath("data/Review.sf"));
  Run([&](Driver& driver) {
    app_test::PostCommand(driver, kCommandReviewAllWords);
    driver.Key(pf::kKeyRight);  // word 1, listed: the add asks
    TapButton(driver, u"Add to List");
    ASSERT_EQ(OpenBoxes(driver), 1);
    driver.Close();
    EXPECT_TRUE(driver.ProgramEnded());
    EXPECT_EQ(driver.ExitCode(), 0);
  });
  EXPECT_EQ(ReadHostFile(ProgramHostPath("data/Review.sf")), before) << "nothing reset";
}

TEST_F(DropAddTest, AddingACompletedWordPutsItOnTheListWithoutAsking) {
  MakeWords(kWords);
  WriteScores(6, {1, 3}, {0, 2});
  Run([this](Driver& driver) {
    app_test::PostCommand(driver, kCommandReviewCompletedWords);
    driver.Key(pf::kKeyRight);  // word 3
    TakeShown(driver);
    TapButton(driver, u"Add to List");
    EXPECT_TRUE(TakeShown(driver).empty());
    const StoredScores stored = Scores();
    EXPECT_EQ(stored.list, (std::vector<int>{0, 2, 3}));
    EXPECT_EQ(stored.words[3].complete, 0);
    for (int slot = 0; slot < 4; ++slot)
      EXPECT_EQ(stored.words[3].scores[slot], 0);
    EXPECT_EQ(stored.completed, 1);
    EXPECT_EQ(LookAtMainScreen(driver).list_count, 3);
    EXPECT_EQ(LookAtMainScreen(driver).completed, 1);
    // The reviewed set stays as it was.
    EXPECT_EQ(LookAtReview(driver).words, (std::vector<int>{1, 3}));
    EXPECT_EQ(LookAtReview(driver).position, 1);
  });
}

TEST_F(DropAddTest, AddingAListedWordAsksFirstAndResetsOnlyOnYes) {
  MakeWords(kWords);
  for (Answer answer : {Answer::kYes, Answer::kNo, Answer::kCloseBox}) {
    SCOPED_TRACE(int(answer));
    // Word 1 is on the list and holds all four scores.
    WriteScores(6, {1}, {0, 1});
    const std::string before = ReadHostFile(ProgramHostPath("data/Review.sf"));
    Run([&](Driver& driver) {
      app_test::PostCommand(driver, kCommandReviewAllWords);
      driver.Key(pf::kKeyRight);  // word 1
      TakeShown(driver);
      TapButton(driver, u"Add to List");
      std::vector<app_test::Shown> shown = TakeShown(driver);
      ASSERT_EQ(shown.size(), 1u);
      EXPECT_EQ(shown[0].text, kAlreadyListed);
      EXPECT_EQ(shown[0].style, kMessageBoxYesNo);
      AnswerBox(driver, answer);
      const StoredScores stored = Scores();
      EXPECT_EQ(stored.list, (std::vector<int>{0, 1})) << "never listed twice";
      if (answer == Answer::kYes) {
        EXPECT_EQ(stored.words[1].complete, 0);
        for (int slot = 0; slot < 4; ++slot)
          EXPECT_EQ(stored.words[1].scores[slot], 0);
        EXPECT_EQ(stored.completed, 0);
      } else {
        EXPECT_EQ(ReadHostFile(ProgramHostPath("data/Review.sf")), before);
      }
      // The keys come back to the Review.
      driver.Key(pf::kKeyRight);
      EXPECT_EQ(LookAtReview(driver).position, 2);
    });
  }
}

}  // namespace
}  // namespace review_test
