// The word panel of Review Words ("ReviewDisplayWindow"): "Spanish Word:" with the word as
// large as it fits, "Meaning:" with the meaning word-wrapped, each in its white box. It is
// rendered off screen and copied whole on every paint.
#pragma once

#include "platform/gfx/canvas.h"
#include "platform/ui/window.h"

constexpr const char* kReviewDisplayClass = "ReviewDisplayWindow";
constexpr int kReviewDisplayHeight = 172;
constexpr int kReviewWordLargest = 34;  // character heights tried for the word, largest first
constexpr int kReviewWordSmallest = 15;
constexpr pf::Color kReviewWordColour = pf::Rgb(0, 0, 198);
constexpr pf::Color kReviewMeaningColour = pf::Rgb(0, 0, 128);

struct ReviewDisplay {
  pf::Window* window = nullptr;
  pf::Canvas* image = nullptr;  // width x 172
  int width = 0;
};

// The texts shown, or null for an empty box.
struct ReviewDisplayTexts {
  const char16_t* word = nullptr;
  const char16_t* meaning = nullptr;
};

// The character height at which the word fits one line of max_width, or 0 when even the
// smallest does not (the word is then wrapped at the smallest).
int FitReviewWordHeight(const char16_t* word, int max_width);
// DrawReviewDisplay: the whole panel onto a canvas of width x 172.
void DrawReviewDisplay(pf::Canvas* dc, int width, const ReviewDisplayTexts& texts);

// The child window at (x, y) of the parent, width x 172, with its off-screen image.
bool CreateReviewDisplay(ReviewDisplay* display, pf::Window* parent, int x, int y, int width);
// Renders the texts into the image and repaints the window.
void RenderReviewDisplay(ReviewDisplay* display, const ReviewDisplayTexts& texts);
void DestroyReviewDisplay(ReviewDisplay* display);
