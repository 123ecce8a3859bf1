// The step-by-step reveal of a word.
#include "exercises/review/review_reveal.h"

namespace {

constexpr int kLastStep = 4;  // beyond it the word's sequence is over

}  // namespace

int StartWordReveal(RevealState* state) {
  state->StepCounter = 0;
  const int play = state->progressive == 0 || state->SoundPosition <= 1 ? 1 : 0;
  if (state->SoundPosition > 0) {
    state->RevealLevel = 1;
    state->StepCounter = 1;
  } else {
    state->RevealLevel = 0;
  }
  return play;
}

RevealStep AdvanceReveal(RevealState* state, int has_recording) {
  RevealStep step;
  state->StepCounter += 1;
  if (state->StepCounter == state->SoundPosition) {
    // The recording's own step; without a recording it falls away and the next step is
    // taken at once (which can no longer be a recording step).
    if (has_recording == 0) return AdvanceReveal(state, has_recording);
    step.play = 1;
  } else {
    state->RevealLevel += 1;
    state->StepCounter += 1;
    // The recording sounds together with the part just revealed.
    if (state->StepCounter == state->SoundPosition && has_recording != 0) step.play = 1;
  }
  step.next_word = state->StepCounter > kLastStep ? 1 : 0;
  return step;
}

int RevealShowsWord(const RevealState& state) {
  return state.progressive == 0 || state.RevealLevel >= 1 ? 1 : 0;
}

int RevealShowsMeaning(const RevealState& state) {
  return state.progressive == 0 || state.RevealLevel >= 2 ? 1 : 0;
}
