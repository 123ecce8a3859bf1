// The reveal of one word, step by step, for each sound play order, with and without a
// recording: what is shown after loading and after each step, when the recording plays,
// and when the sequence moves on to the next word.
#include "exercises/review/review_reveal.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "exercises/review/review_options.h"

namespace {

// What one moment of the sequence shows: "" nothing, "W" the word, "WM" word and meaning;
// a "+" when the recording plays with it; "next" when the sequence moves on.
std::string Shown(const RevealState& state, int play) {
  std::string shown;
  if (RevealShowsWord(state)) shown += "W";
  if (RevealShowsMeaning(state)) shown += "M";
  if (play != 0) shown += "+";
  return shown;
}

// The load, then every step up to the one that moves on.
std::vector<std::string> Sequence(int order, int has_recording) {
  RevealState state;
  state.progressive = 1;
  state.SoundPosition = order;
  std::vector<std::string> seen{Shown(state, StartWordReveal(&state))};
  for (int step = 0; step < 6; ++step) {
    RevealStep result = AdvanceReveal(&state, has_recording);
    if (result.next_word != 0) {
      seen.push_back(result.play != 0 ? "next+" : "next");
      break;
    }
    seen.push_back(Shown(state, result.play));
  }
  return seen;
}

TEST(ReviewRevealTest, TheFiveSoundOrdersWithAndWithoutARecording) {
  struct Case {
    int order;
    std::vector<std::string> with_recording;
    std::vector<std::string> without_recording;
  };
  const Case cases[] = {
      {kSoundFirst, {"+", "W", "WM", "next"}, {"+", "W", "WM", "next"}},
      {kSoundWithWord, {"W+", "WM", "next"}, {"W+", "WM", "next"}},
      {kSoundAfterWord, {"W", "W+", "WM", "next"}, {"W", "WM", "next"}},
      {kSoundWithMeaning, {"W", "WM+", "next"}, {"W", "WM", "next"}},
      {kSoundAfterMeaning, {"W", "WM", "WM+", "next"}, {"W", "WM", "next"}},
  };
  // On load the recording plays for orders 0 and 1 whether the word has one or not: it is
  // ReadWord's play flag, which plays nothing for a word without a recording.
  for (const Case& c : cases) {
    SCOPED_TRACE("order " + std::to_string(c.order));
    EXPECT_EQ(Sequence(c.order, 1), c.with_recording);
    EXPECT_EQ(Sequence(c.order, 0), c.without_recording);
  }
}

TEST(ReviewRevealTest, WithProgressiveOffEverythingIsShownAndTheRecordingPlaysOnLoad) {
  RevealState state;
  state.progressive = 0;
  state.SoundPosition = 1;
  EXPECT_EQ(StartWordReveal(&state), 1);
  EXPECT_TRUE(RevealShowsWord(state));
  EXPECT_TRUE(RevealShowsMeaning(state));
}

TEST(ReviewRevealTest, StepsAfterTheEndKeepAskingForTheNextWordAndNeverPlay) {
  // On the last word there is no next word: the owner stays, and later steps must neither
  // play nor show anything new.
  for (int order = kSoundFirst; order <= kSoundAfterMeaning; ++order) {
    SCOPED_TRACE(order);
    RevealState state;
    state.progressive = 1;
    state.SoundPosition = order;
    StartWordReveal(&state);
    while (AdvanceReveal(&state, 1).next_word == 0) {
    }
    for (int extra = 0; extra < 5; ++extra) {
      RevealStep step = AdvanceReveal(&state, 1);
      EXPECT_EQ(step.next_word, 1);
      EXPECT_EQ(step.play, 0);
      EXPECT_TRUE(RevealShowsMeaning(state));
    }
  }
}

TEST(ReviewRevealTest, ALoadStartsTheSequenceAfresh) {
  RevealState state;
  state.progressive = 1;
  state.SoundPosition = kSoundAfterMeaning;
  StartWordReveal(&state);
  AdvanceReveal(&state, 1);
  ASSERT_TRUE(RevealShowsMeaning(state));
  EXPECT_EQ(StartWordReveal(&state), 0);
  EXPECT_EQ(state.StepCounter, 1);
  EXPECT_EQ(state.RevealLevel, 1);
  EXPECT_FALSE(RevealShowsMeaning(state));
}

}  // namespace
