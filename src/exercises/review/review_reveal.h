// The step-by-step reveal of one word in Review Words: how far the word's sequence has got
// (StepCounter), what is shown (RevealLevel) and at which step the recording plays
// (SoundPosition, the sound play order).
//
//   sound order           | on load                 | step 1          | step 2       | step 3
//   ----------------------+-------------------------+-----------------+--------------+---------
//   0 first               | recording, nothing shown| word            | meaning      | next word
//   1 with the word       | word, recording         | meaning         | next word    |
//   2 after the word      | word                    | recording       | meaning      | next word
//   3 with the meaning    | word                    | meaning, record.| next word    |
//   4 after the meaning   | word                    | meaning         | recording    | next word
//
// A word without a recording skips its recording step (order 2: step 1 shows the meaning;
// order 4: step 2 goes to the next word).
#pragma once

struct RevealState {
  int progressive = 0;    // 0: every word shown whole at once
  int SoundPosition = 1;  // the sound order when progressive, else 1
  int StepCounter = 0;
  int RevealLevel = 0;  // 0 nothing, 1 the word, 2 or more the word and its meaning
};

// Starts a word's sequence afresh; 1 when its recording plays as it loads.
int StartWordReveal(RevealState* state);

struct RevealStep {
  int play = 0;       // the recording plays with this step
  int next_word = 0;  // the sequence is over: on to the next word, if there is one
};
// One step of a progressive sequence.
RevealStep AdvanceReveal(RevealState* state, int has_recording);

int RevealShowsWord(const RevealState& state);
int RevealShowsMeaning(const RevealState& state);
