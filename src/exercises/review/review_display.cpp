// The word panel of Review Words.
#include "exercises/review/review_display.h"

#include "controls/drawing.h"
#include "platform/gfx/font.h"

namespace {

// Draws a word and its meaning into an off-screen canvas, which the panel's window copies when it
// paints. CreateReviewDisplay makes both and stores the ReviewDisplay's address in the window,
// RenderReviewDisplay redraws the canvas and repaints, and DestroyReviewDisplay breaks the link
// before it frees anything. The record belongs to the caller and must stay at its address while
// the window exists.
constexpr int kHeadingHeight = 11;
constexpr int kWordBoxTop = 18;
constexpr int kWordBoxHeight = 40;
constexpr int kMeaningBoxTop = 78;
constexpr int kMeaningBoxHeight = 92;
constexpr int kMeaningHeight = 14;

// Used for measuring and for drawing alike, so a height that fitted when measured also fits when
// drawn.
pf::Font* WordFont(int height) {
  return pf::CreateFont(u"Arial", height, pf::kWeightNormal);
}

void DrawWord(pf::Canvas* dc, int width, const char16_t* word) {
  // Zero means that even the smallest height is too wide for one line; the word is then wrapped at
  // that height. With a panel width of 220 the line may take 205.
  const int height = FitReviewWordHeight(word, width - 15);
  pf::Font* font = WordFont(height != 0 ? height : kReviewWordSmallest);
  pf::Font* previous = pf::SelectFont(dc, font);
  pf::SetTextColor(dc, kReviewWordColour);
  pf::SetBackgroundMode(dc, pf::BackgroundMode::kTransparent);
  if (height != 0) {
    // Moves smaller text down to keep it centred: height 34 gives y 14, and height 15 gives y 23,
    // as 25 / 2 rounds down to 12.
    pf::DrawText(dc, 5, 11 + (kWordBoxHeight - height) / 2, word);
  } else {
    const pf::Rect box{5, kWordBoxTop, width + 5, kWordBoxTop + kWordBoxHeight};
    pf::DrawTextInRect(dc, box, word, -1, pf::kTextWordWrap | pf::kTextClip);
  }
  pf::SelectFont(dc, previous);
  pf::DeleteFont(font);
}

void DrawMeaning(pf::Canvas* dc, int width, const char16_t* meaning) {
  pf::Font* font = pf::CreateFont(u"Arial", kMeaningHeight, pf::kWeightNormal);
  pf::Font* previous = pf::SelectFont(dc, font);
  pf::SetTextColor(dc, kReviewMeaningColour);
  pf::SetBackgroundMode(dc, pf::BackgroundMode::kTransparent);
  // The bottom of 1000 lies far below the panel's 172, so in effect the rectangle sets only the
  // wrapping width; with a width of 220, lines run from x 7 to 205.
  pf::DrawTextInRect(dc, pf::Rect{7, 83, width - 15, 1000}, meaning, -1, pf::kTextWordWrap);
  pf::SelectFont(dc, previous);
  pf::DeleteFont(font);
}

intptr_t ReviewDisplayProc(pf::Window* window, uint32_t message, uintptr_t wparam,
                           intptr_t lparam) {
  if (message == pf::kMsgPaint) {
    auto* display = static_cast<ReviewDisplay*>(pf::GetWindowData(window));
    pf::Canvas* dc = pf::BeginPaint(window, nullptr);
    if (dc == nullptr) return 0;
    // The record is null for a paint that arrives before CreateReviewDisplay has stored it or
    // after DestroyReviewDisplay has cleared it.
    if (display != nullptr && display->image != nullptr) {
      pf::CopyBlock(dc, 0, 0, display->width, kReviewDisplayHeight, display->image->target, 0, 0);
    }
    pf::EndPaint(window, dc);
    return 0;
  }
  return pf::DefaultWindowProc(window, message, wparam, lparam);
}

}  // namespace

// Tries each height from the largest down, so the first that fits is the largest possible: if 34
// to 21 are too wide and 20 fits, the result is 20. Each try creates and deletes a font, up to 20
// per word.
int FitReviewWordHeight(const char16_t* word, int max_width) {
  for (int height = kReviewWordLargest; height >= kReviewWordSmallest; --height) {
    pf::Font* font = WordFont(height);
    const int width = pf::MeasureTextInFont(font, word).width;
    pf::DeleteFont(font);
    if (width <= max_width) return height;
  }
  return 0;
}

void DrawReviewDisplay(pf::Canvas* dc, int width, const ReviewDisplayTexts& texts) {
  // The width is the display's, W - 20; the word's line may take W - 35, this width - 15.
  PaintLinedBackground(dc, 0, 0, width, kReviewDisplayHeight, 1);
  DrawLabel(dc, 2, 4, u"Spanish Word:", kHeadingHeight);
  DrawRoundedBox(dc, 0, kWordBoxTop, width, kWordBoxHeight);
  // Drawn after its box, whose fill would otherwise cover the text.
  if (texts.word != nullptr) DrawWord(dc, width, texts.word);
  DrawLabel(dc, 2, 64, u"Meaning:", kHeadingHeight);
  DrawRoundedBox(dc, 0, kMeaningBoxTop, width, kMeaningBoxHeight);
  if (texts.meaning != nullptr) DrawMeaning(dc, width, texts.meaning);
}

// Overwrites the record without releasing what it held, so a display in use must be destroyed
// first. The window is created without kStyleVisible, which leaves showing it to the caller.
bool CreateReviewDisplay(ReviewDisplay* display, pf::Window* parent, int x, int y, int width) {
  pf::WindowClass window_class;
  window_class.name = kReviewDisplayClass;
  window_class.style = pf::kClassRedrawOnResize;
  window_class.procedure = ReviewDisplayProc;
  pf::RegisterWindowClass(window_class);
  *display = ReviewDisplay{};
  display->width = width;
  display->image = pf::CreateMemoryCanvas(width, kReviewDisplayHeight);
  display->window =
      pf::CreateWindow(kReviewDisplayClass, nullptr, pf::kStyleChild | pf::kStyleClipSiblings, x, y,
                       width, kReviewDisplayHeight, parent);
  // On failure the image stays in the record, and DestroyReviewDisplay still frees it.
  if (display->window == nullptr) return false;
  pf::SetWindowData(display->window, display);
  return true;
}

void RenderReviewDisplay(ReviewDisplay* display, const ReviewDisplayTexts& texts) {
  if (display == nullptr || display->image == nullptr) return;
  DrawReviewDisplay(display->image, display->width, texts);
  // The image is up to date even without a window; only the repaint is skipped.
  if (display->window == nullptr) return;
  pf::InvalidateRect(display->window, nullptr, false);
  pf::UpdateWindow(display->window);
}

void DestroyReviewDisplay(ReviewDisplay* display) {
  if (display == nullptr) return;
  if (display->window != nullptr && pf::IsWindow(display->window)) {
    // Cleared first, so a message handled during destruction finds null and not a record being
    // taken apart.
    pf::SetWindowData(display->window, nullptr);
    pf::DestroyWindow(display->window);
  }
  display->window = nullptr;
  // Freed after the window, whose paint handler reads it.
  pf::DeleteCanvas(display->image);
  display->image = nullptr;
}
