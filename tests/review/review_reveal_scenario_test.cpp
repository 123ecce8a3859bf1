// The step-by-step reveal on the real program, driven by the Down key and "Next": each of
// the five sound orders on a word with and one without a recording (what the panel shows,
// when the recording plays), Previous after a partial reveal, the last word's final step,
// the keys' table, and the beep.
#include <gtest/gtest.h>

#include "review_fixture.h"

namespace review_test {
namespace {

// Word 0 has a recording of 400 ms, word 1 none, word 2 one of 800 ms.
const std::vector<FixtureWord> kWords = {
    {"gato", "cat", 400},
    {"perro", "dog", 0},
    {"casa", "house", 800},
};

// One moment of a word's sequence: what the panel shows and the recordings played with it.
struct Moment {
  bool word;
  bool meaning;
  std::vector<int> recordings;
  int position;  // the Review's position afterwards
};

using RevealScenarioTest = ReviewTest;

TEST_F(RevealScenarioTest, EachSoundOrderOnAWordWithAndWithoutARecording) {
  MakeWords(kWords);
  struct Case {
    int order;
    std::vector<Moment> with_recording;     // word 0: on load, then each Down
    std::vector<Moment> without_recording;  // word 1: on load (by Right), then each Down
  };
  const std::vector<int> none;
  const std::vector<int> gato{400};
  const Case cases[] = {
      {kSoundFirst,
       {{false, false, gato, 0},
        {true, false, none, 0},
        {true, true, none, 0},
        {false, false, none, 1}},
       {{false, false, none, 1},
        {true, false, none, 1},
        {true, true, none, 1},
        {false, false, {800}, 2}}},
      {kSoundWithWord,
       {{true, false, gato, 0}, {true, true, none, 0}, {true, false, none, 1}},
       {{true, false, none, 1}, {true, true, none, 1}, {true, false, {800}, 2}}},
      {kSoundAfterWord,
       {{true, false, none, 0},
        {true, false, gato, 0},
        {true, true, none, 0},
        {true, false, none, 1}},
       {{true, false, none, 1}, {true, true, none, 1}, {true, false, none, 2}}},
      {kSoundWithMeaning,
       {{true, false, none, 0}, {true, true, gato, 0}, {true, false, none, 1}},
       {{true, false, none, 1}, {true, true, none, 1}, {true, false, none, 2}}},
      {kSoundAfterMeaning,
       {{true, false, none, 0},
        {true, true, none, 0},
        {true, true, gato, 0},
        {true, false, none, 1}},
       {{true, false, none, 1}, {true, true, none, 1}, {true, false, none, 2}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("sound order " + std::to_string(c.order));
    WriteOptions(1, c.order);
    Run([&c](Driver& driver) {
      auto check = [&driver](const Moment& moment, size_t sounds, const char* when) {
        SCOPED_TRACE(when);
        const ReviewSeen seen = LookAtReview(driver);
        ASSERT_TRUE(seen.open);
        EXPECT_EQ(seen.position, moment.position);
        const FixtureWord& word = kWords[size_t(seen.position)];
        EXPECT_TRUE(PanelShows(driver, moment.word ? word.word.c_str() : nullptr,
                               moment.meaning ? word.meaning.c_str() : nullptr));
        EXPECT_EQ(RecordingsPlayed(driver, sounds), moment.recordings);
      };
      size_t sounds = driver.Sounds().size();
      app_test::PostCommand(driver, kCommandReviewAllWords);
      check(c.with_recording[0], sounds, "word 0 on load");
      for (size_t step = 1; step < c.with_recording.size(); ++step) {
        sounds = driver.Sounds().size();
        driver.Key(pf::kKeyDown);
        check(c.with_recording[step], sounds, ("word 0, step " + std::to_string(step)).c_str());
      }
      // Word 1 from its own start: back to word 0, then Right.
      driver.Key(pf::kKeyLeft);
      sounds = driver.Sounds().size();
      driver.Key(pf::kKeyRight);
      check(c.without_recording[0], sounds, "word 1 on load");
      for (size_t step = 1; step < c.without_recording.size(); ++step) {
        sounds = driver.Sounds().size();
        driver.Key(pf::kKeyDown);
        check(c.without_recording[step], sounds, ("word 1, step " + std::to_string(step)).c_str());
      }
      EXPECT_EQ(BeepsPlayed(driver, 0), 0);
    });
  }
}

TEST_F(RevealScenarioTest, TheNextButtonStepsLikeTheDownKey) {
  MakeWords(kWords);
  WriteOptions(1, kSoundAfterWord);
  Run([](Driver& driver) {
    app_test::PostCommand(driver, kCommandReviewAllWords);
    const size_t sounds = driver.Sounds().size();
    TapButton(driver, u"Next");
    EXPECT_EQ(RecordingsPlayed(driver, sounds), std::vector<int>{400});
    EXPECT_TRUE(LookAtReview(driver).speaker_playing) << "the speaker shows the recording";
    TapButton(driver, u"Next");
    EXPECT_TRUE(PanelShows(driver, "gato", "cat"));
    TapButton(driver, u"Next");
    EXPECT_EQ(LookAtReview(driver).position, 1);
  });
}

TEST_F(RevealScenarioTest, PreviousAfterAPartialRevealShowsThePrecedingWordFromItsStart) {
  MakeWords(kWords);
  WriteOptions(1, kSoundAfterMeaning);
  Run([](Driver& driver) {
    app_test::PostCommand(driver, kCommandReviewAllWords);
    driver.Key(pf::kKeyRight);
    driver.Key(pf::kKeyDown);  // word 1: its meaning shown
    ASSERT_TRUE(PanelShows(driver, "perro", "dog"));
    TapButton(driver, u"Previous");
    const ReviewSeen seen = LookAtReview(driver);
    EXPECT_EQ(seen.position, 0);
    EXPECT_EQ(seen.reveal.StepCounter, 1);
    EXPECT_EQ(seen.reveal.RevealLevel, 1);
    EXPECT_TRUE(PanelShows(driver, "gato", nullptr));
    EXPECT_FALSE(PanelShows(driver, "gato", "cat"));
    EXPECT_FALSE(PanelShows(driver, nullptr, nullptr));
    EXPECT_FALSE(ButtonEnabled(driver, u"Previous"));
    EXPECT_TRUE(ButtonEnabled(driver, u"Next"));
    EXPECT_EQ(seen.counter_current, 1);
  });
}

TEST_F(RevealScenarioTest, TheLastWordsFinalStepDoesNothing) {
  MakeWords(kWords);
  WriteOptions(1, kSoundAfterMeaning);
  Run([](Driver& driver) {
    app_test::PostCommand(driver, kCommandReviewAllWords);
    driver.Key(pf::kKeyRight);
    driver.Key(pf::kKeyRight);
    EXPECT_FALSE(ButtonEnabled(driver, u"Next"));
    driver.Key(pf::kKeyDown);
    driver.Key(pf::kKeyDown);  // the recording
    ASSERT_TRUE(PanelShows(driver, "casa", "house"));
    const size_t sounds = driver.Sounds().size();
    for (int extra = 0; extra < 3; ++extra)
      driver.Key(pf::kKeyDown);
    EXPECT_EQ(LookAtReview(driver).position, 2);
    EXPECT_TRUE(PanelShows(driver, "casa", "house"));
    EXPECT_TRUE(driver.Sounds().size() == sounds) << "no recording, no beep";
  });
}

TEST_F(RevealScenarioTest, TheKeysOnTheirKeyUp) {
  MakeWords(kWords);
  WriteOptions(0, kSoundWithWord);
  Run([](Driver& driver) {
    app_test::PostCommand(driver, kCommandReviewAllWords);
    // A key-down alone does nothing.
    driver.KeyDown(pf::kKeyRight);
    EXPECT_EQ(LookAtReview(driver).position, 0);
    driver.KeyUp(pf::kKeyRight);
    EXPECT_EQ(LookAtReview(driver).position, 1);
    // Left back; Left on the first word does nothing.
    driver.Key(pf::kKeyLeft);
    driver.Key(pf::kKeyLeft);
    EXPECT_EQ(LookAtReview(driver).position, 0);
    // Up replays a recording, but not while it is still playing.
    driver.Wait(1000);
    size_t sounds = driver.Sounds().size();
    driver.Key(pf::kKeyUp);
    EXPECT_EQ(RecordingsPlayed(driver, sounds), std::vector<int>{400});
    EXPECT_TRUE(LookAtReview(driver).speaker_playing);
    driver.Key(pf::kKeyUp);
    EXPECT_EQ(RecordingsPlayed(driver, sounds), std::vector<int>{400});
    driver.Wait(450);
    EXPECT_FALSE(LookAtReview(driver).speaker_playing);
    driver.Key(pf::kKeyUp);
    EXPECT_EQ(RecordingsPlayed(driver, sounds), (std::vector<int>{400, 400}));
    // Up on a word without a recording is refused.
    driver.Key(pf::kKeyRight);
    driver.Wait(1000);
    sounds = driver.Sounds().size();
    driver.Key(pf::kKeyUp);
    EXPECT_TRUE(driver.Sounds().size() == sounds);
    // Right on the last word: nothing, never a beep.
    driver.Key(pf::kKeyRight);
    sounds = driver.Sounds().size();
    driver.Key(pf::kKeyRight);
    EXPECT_EQ(LookAtReview(driver).position, 2);
    EXPECT_EQ(BeepsPlayed(driver, sounds), 0);
  });
}

TEST_F(RevealScenarioTest, DownOnTheLastWordBeepsWithProgressiveOffAndOnlyThen) {
  MakeWords(kWords);
  for (int progressive : {0, 1}) {
    SCOPED_TRACE(progressive);
    WriteOptions(progressive, kSoundWithWord);
    Run([progressive](Driver& driver) {
      app_test::PostCommand(driver, kCommandReviewAllWords);
      driver.Key(pf::kKeyRight);
      driver.Key(pf::kKeyRight);
      driver.Key(pf::kKeyDown);  // progressive: the meaning
      const size_t sounds = driver.Sounds().size();
      driver.Key(pf::kKeyDown);
      driver.Key(pf::kKeyReturn);  // the desktop's "Next"
      EXPECT_EQ(BeepsPlayed(driver, sounds), progressive == 0 ? 2 : 0);
      EXPECT_TRUE(RecordingsPlayed(driver, sounds).empty());
      EXPECT_EQ(LookAtReview(driver).position, 2);
    });
  }
}

}  // namespace
}  // namespace review_test
