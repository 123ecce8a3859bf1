// Review Words: the flash-card browser. One word of the chosen set at a time, its meaning and
// its recording, moved through with the buttons or the direction keys, revealed step by
// step when the options ask for it. From the Learning List the current word can be dropped
// (it then counts as completed); from the other sets it can be put on the list again.
#pragma once

#include "exercises/review/review_reveal.h"
#include "exercises/review/review_words.h"
#include "platform/ui/window.h"
#include "worddata/word_file.h"

constexpr const char* kReviewWindowClass = "ReviewWindow";

// Opens the Review of the mode over the owner (the main window); 1 when it is open
// afterwards, 0 when it opened nothing (one open already, or an empty set).
int OpenReviewWindow(pf::Window* owner, int mode);
// Bound to "Close" (and Escape).
void CloseReviewWindow();

// For tests and benchmarks: what the open Review holds, or null when none is open.
struct ReviewView {
  int mode = 0;
  const ReviewWords* words = nullptr;
  int position = 0;
  int current_word = -1;  // the word index whose texts are shown (kept when the set empties)
  const WordTexts* texts = nullptr;
  int has_recording = 0;
  int duration = 0;
  RevealState reveal;
  pf::Window* window = nullptr;
  pf::Window* display = nullptr;
};
const ReviewView* GetReviewView();
