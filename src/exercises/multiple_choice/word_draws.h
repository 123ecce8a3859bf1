// The random draws of a multiple-choice run, on the runtime's rand (never seeded, so a run
// repeats from one start to the next). Their order is part of the behaviour: the same taps
// give the same questions with the same choices in the same rows.
#pragma once

#include <cstdint>

#include "exercises/multiple_choice/multiple_choice.h"

// The exercise slot of the variant's score.
int ExerciseSlotOf(ChoiceVariant variant);

// The Learning List words whose score at the slot is 0, in list order, into words (room for
// the Learning List count); the number stored.
int SelectExerciseWords(int slot, int32_t* words);

// 3 x n swaps of two entries drawn a = rand() mod n, then b = rand() mod n.
void ShuffleExerciseWords(int32_t* words, int n);

// Fills the four distractor slots for current_word. Phase 1 seeks up to two among the
// exercise's own words with a shared try budget (5 to stop after a success, 10 to give up);
// phase 2 draws the rest from the whole Word File. A candidate must differ from the current
// word and from the chosen ones, and have a non-empty meaning. Phase 2 always ends: after
// 1,000 rejected draws for a slot it walks the Word File from a drawn index to the first
// acceptable word, and a slot for which the file has none left stays kNoWord (so do the
// slots after it). Returns the number of slots filled in phase 1.
int DrawDistractors(int32_t distractors[4], int current_word, const int32_t* words, int n,
                    int learning_list_count);
constexpr int kPhaseTwoDrawLimit = 1000;

// 12 swaps of two entries drawn a = rand() mod 4, then b = rand() mod 4.
void ShuffleDistractors(int32_t distractors[4]);

// rand() mod 5.
int DrawCorrectRow();
