// The Typing Exercise's three panes: the feedback line, the typing area with its caret, and
// the details box with the meaning. Each renders into its own image; paint copies it.
#include "controls/drawing.h"
#include "exercises/typing/typing_state.h"
#include "platform/gfx/font.h"
#include "platform/text.h"
#include "platform/ui/input.h"

namespace {

// Positions are in the exercise window's coordinates. The size serves both the pane's window and
// its off-screen image, so painting copies one onto the other pixel for pixel.
struct PanePlace {
  const char* class_name;
  int x, y, width, height;
};
constexpr PanePlace kFeedbackPlace{kTypingFeedbackClass, 13, 94, 220, 14};
constexpr PanePlace kTypingAreaPlace{kTypingAreaClass, 13, 110, 216, 30};
constexpr PanePlace kDetailsPlace{kTypingDetailsClass, 13, 146, 216, 40};

constexpr int kCaretHeight = 24;
constexpr int kCaretY = 3;
constexpr int kTextLeft = 5;
constexpr int kLargeTextHeight = 22;
constexpr int kSmallTextHeight = 11;
// Text starts at x 5, so the widest large text, 195, ends at x 200 of the 216-wide area and leaves
// room for the caret behind it.
constexpr int kLargeTextWidthLimit = 196;  // from this width on, the small height
constexpr pf::Color kPromptColour = pf::Rgb(192, 192, 192);
constexpr pf::Color kTypedColour = pf::Rgb(0, 0, 192);
constexpr pf::Color kShownAnswerColour = pf::Rgb(0, 0, 128);
constexpr pf::Color kMeaningColour = pf::Rgb(0, 0, 165);
constexpr pf::Color kMeaningLabelColour = pf::Rgb(165, 165, 165);
constexpr int kMeaningOneLineWidth = 200;

// ---- the feedback line: one or two texts per TypingState ----
struct FeedbackText {
  // Null means that this part is not drawn; x counts from the pane's left edge.
  const char16_t* text;
  pf::Color colour;
  int x;
};
struct Feedback {
  FeedbackText first, second;
};
constexpr pf::Color kGrey = pf::Rgb(192, 192, 192);
constexpr pf::Color kRed = pf::Rgb(192, 0, 0);
constexpr pf::Color kBlue = pf::Rgb(0, 0, 255);
constexpr pf::Color kNavy = pf::Rgb(0, 0, 192);
// Indexed by TypingState + 1.
constexpr Feedback kFeedback[] = {
    {{u"Type the word using characters above..", kGrey, 0}, {nullptr, kGrey, 0}},
    {{u"Incorrect.. try again.", kRed, 0}, {u"All scores reset.", kNavy, 125}},
    {{u"Correct!", kBlue, 0}, {u"Autoprogressing...", kNavy, 62}},
    {{u"Correct!", kBlue, 0}, {u"Exercise Complete.", kNavy, 62}},
    {{u"Click 'Next' to proceed.", kBlue, 0}, {nullptr, kGrey, 0}},
    {{u"All words have been completed.", kNavy, 0}, {nullptr, kGrey, 0}},
};

// State -1 gives entry 0 and state 4 gives entry 5, so the table must keep the order of
// TypingStateValue. A state outside -1..4 falls back to the opening prompt instead of reading past
// the table.
const Feedback& FeedbackOf(int state) {
  if (state < kTypingAwaitingAnswer || state > kTypingAnswerShownLast) return kFeedback[0];
  return kFeedback[state + 1];
}

// The font lives only for this call. The canvas gets its previous font back before the new one is
// deleted, so it is never left holding a deleted font. The text colour is not restored, so whoever
// draws next has to set its own.
void DrawTextIn(pf::Canvas* image, int x, int y, const char16_t* text, int length,
                const char16_t* face, int height, int weight, pf::Color colour) {
  pf::Font* font = pf::CreateFont(face, height, weight);
  pf::Font* previous = pf::SelectFont(image, font);
  pf::SetTextColor(image, colour);
  pf::DrawText(image, x, y, text, length);
  pf::SelectFont(image, previous);
  pf::DeleteFont(font);
}

// Stops at the terminator, or at kWordTextUnits - 1 if there is none, so the scan stays inside the
// array.
int ExpectedLength(const WordTexts& texts) {
  int length = 0;
  while (length < kWordTextUnits - 1 && texts.Word[length] != 0)
    ++length;
  return length;
}

// ---- window procedures ----

void PaintPane(pf::Window* window, const TypingPane& pane) {
  pf::Canvas* dc = pf::BeginPaint(window, nullptr);
  if (dc == nullptr) return;
  // With no image there is nothing to copy, but EndPaint must still follow the successful
  // BeginPaint.
  if (pane.image != nullptr)
    pf::CopyBlock(dc, 0, 0, pane.width, pane.height, pane.image->target, 0, 0);
  pf::EndPaint(window, dc);
}

// Finds the pane by comparing window pointers. CreatePane stores the pointer only after
// CreateWindow returns, so a message that arrives during creation finds no pane and gets the
// default handling.
TypingPane* PaneOf(pf::Window* window) {
  TypingExercise& t = Typing();
  if (window == t.feedback.window) return &t.feedback;
  if (window == t.typing_area.window) return &t.typing_area;
  if (window == t.details.window) return &t.details;
  return nullptr;
}

intptr_t PaneProc(pf::Window* window, uint32_t message, uintptr_t wparam, intptr_t lparam) {
  TypingPane* pane = PaneOf(window);
  if (pane == nullptr) return pf::DefaultWindowProc(window, message, wparam, lparam);
  switch (message) {
    case pf::kMsgPaint:
      PaintPane(window, *pane);
      return 0;
    case pf::kMsgTimer:
      if (pane == &Typing().feedback && wparam == kAutoprogressTimer) {
        // Stopped before moving on, so one right answer advances by one word; the next right
        // answer starts the timer afresh.
        pf::KillTimer(window, kAutoprogressTimer);
        TypingNext();
      }
      return 0;
    case pf::kMsgStylusDown:
      // A tap here works like the Enter key in TypingKey. The area is rendered after the check
      // because a right answer clears the typing, and CheckTypedAnswer itself refreshes only the
      // feedback line.
      if (pane == &Typing().typing_area) {
        CheckTypedAnswer();
        RenderTypingArea();
        RepaintPane(&Typing().typing_area);
      }
      return 0;
    default:
      return pf::DefaultWindowProc(window, message, wparam, lparam);
  }
}

void CreatePane(TypingPane* pane, pf::Window* parent, const PanePlace& place) {
  *pane = TypingPane{};
  pane->width = place.width;
  pane->height = place.height;
  pane->image = pf::CreateMemoryCanvas(place.width, place.height);
  // Text is drawn without a filled box behind it, so the lines or the rounded box painted first
  // stay visible around the letters.
  if (pane->image != nullptr) pf::SetBackgroundMode(pane->image, pf::BackgroundMode::kTransparent);
  pane->window = pf::CreateWindow(place.class_name, nullptr, pf::kStyleChild | pf::kStyleVisible,
                                  place.x, place.y, place.width, place.height, parent);
}

// The window goes before the image it paints from. Both pointers are cleared, so later render and
// repaint calls return early.
void DestroyPane(TypingPane* pane) {
  if (pane->window != nullptr && pf::IsWindow(pane->window)) pf::DestroyWindow(pane->window);
  pane->window = nullptr;
  pf::DeleteCanvas(pane->image);
  pane->image = nullptr;
}

}  // namespace

// All three classes share PaneProc, which tells the panes apart by their window and not by class.
void RegisterTypingPaneClasses() {
  for (const char* name : {kTypingFeedbackClass, kTypingAreaClass, kTypingDetailsClass}) {
    pf::WindowClass window_class;
    window_class.name = name;
    window_class.style = pf::kClassRedrawOnResize;
    window_class.procedure = PaneProc;
    pf::RegisterWindowClass(window_class);
  }
}

// The details box is created without being rendered, since no word has been read yet;
// StartTypingExercise renders it after ShowTypingWord has filled in the texts.
void CreateTypingPanes(pf::Window* window) {
  TypingExercise& t = Typing();
  // the feedback line
  CreatePane(&t.feedback, window, kFeedbackPlace);
  RenderFeedbackLine();
  // the typing area and its caret
  CreatePane(&t.typing_area, window, kTypingAreaPlace);
  RenderTypingArea();
  if (t.typing_area.window != nullptr) {
    pf::CreateCaret(t.typing_area.window, 0, kCaretHeight);
    pf::SetCaretPosition(kTextLeft, kCaretY);
    pf::ShowCaret();
  }
  // the details box
  CreatePane(&t.details, window, kDetailsPlace);
}

void DestroyTypingPanes() {
  TypingExercise& t = Typing();
  // The timer and the caret belong to pane windows, so they are released while those windows still
  // exist.
  if (t.feedback.window != nullptr) pf::KillTimer(t.feedback.window, kAutoprogressTimer);
  pf::DestroyCaret();
  DestroyPane(&t.feedback);
  DestroyPane(&t.typing_area);
  DestroyPane(&t.details);
}

// Paints at once instead of waiting for the message loop. It only copies the image, so the
// matching Render function has to run first. No erase is asked for because the copy covers the
// whole pane.
void RepaintPane(TypingPane* pane) {
  if (pane->window == nullptr) return;
  pf::InvalidateRect(pane->window, nullptr, false);
  pf::UpdateWindow(pane->window);
}

void RenderFeedbackLine() {
  TypingExercise& t = Typing();
  pf::Canvas* image = t.feedback.image;
  if (image == nullptr) return;
  PaintLinedBackground(image, 0, 0, t.feedback.width, t.feedback.height, 1);
  const Feedback& feedback = FeedbackOf(t.TypingState);
  for (const FeedbackText* part : {&feedback.first, &feedback.second}) {
    if (part->text == nullptr) continue;
    DrawTextIn(image, part->x, 0, part->text, -1, u"Tahoma", 11, pf::kWeightBold, part->colour);
  }
  // Rendering the right-answer state is also what starts the autoprogress, so an extra call in
  // that state would set the timer again.
  if (t.TypingState == kTypingRight && t.feedback.window != nullptr) {
    pf::SetTimer(t.feedback.window, kAutoprogressTimer, kAutoprogressMs);
  }
}

void RenderTypingArea() {
  TypingExercise& t = Typing();
  pf::Canvas* image = t.typing_area.image;
  if (image == nullptr) return;
  DrawRoundedBox(image, 0, 0, t.typing_area.width, t.typing_area.height);
  // Nothing typed yet: the grey prompt.
  if (t.typed.count == 0 && t.TypingState <= kTypingRightLast) {
    DrawTextIn(image, 10, 3, u"Tap 'Enter' to check your answer.", -1, u"Tahoma", 11,
               pf::kWeightNormal, kPromptColour);
    pf::SetCaretPosition(kTextLeft, kCaretY);
    return;
  }
  // The typed answer, or once the answer is shown, the expected word.
  const bool shown = t.TypingState >= kTypingAnswerShown;
  const char16_t* text = shown ? t.texts.Word : t.typed.units;
  const int length = shown ? ExpectedLength(t.texts) : t.typed.count;
  int height = kLargeTextHeight;
  pf::Font* font = pf::CreateFont(u"Arial", height, pf::kWeightNormal);
  int width = pf::MeasureTextInFont(font, text, length).width;
  if (width >= kLargeTextWidthLimit) {
    pf::DeleteFont(font);
    height = kSmallTextHeight;
    font = pf::CreateFont(u"Arial", height, pf::kWeightNormal);
    // Measured again because the caret is placed after the text as finally drawn: a width of 60
    // puts it at x 65.
    width = pf::MeasureTextInFont(font, text, length).width;
  }
  // Keeps either size near the middle of the 30-pixel area: the large text spans 2 to 24, the
  // small one 9 to 20.
  const int y = height == kLargeTextHeight ? 2 : 9;
  if (!shown) {
    pf::SetCaretPosition(width + kTextLeft, kCaretY);
    pf::SetTextColor(image, kTypedColour);
  } else {
    // A shown answer can't be edited, so the caret is hidden and also parked left of the pane.
    // ShowTypingWord brings it back for the next word.
    pf::HideCaret();
    pf::SetCaretPosition(-10, kCaretY);
    pf::SetTextColor(image, kShownAnswerColour);
  }
  pf::Font* previous = pf::SelectFont(image, font);
  pf::DrawText(image, kTextLeft, y, text, length);
  pf::SelectFont(image, previous);
  pf::DeleteFont(font);
}

// Draws whatever g_typing.texts holds, so it must run after ShowTypingWord has read the word, as
// both StartTypingExercise and TypingNext do.
void RenderDetailsBox() {
  TypingExercise& t = Typing();
  pf::Canvas* image = t.details.image;
  if (image == nullptr) return;
  DrawRoundedBox(image, 0, 0, t.details.width, t.details.height);
  const char16_t* meaning = t.texts.Meaning;
  pf::Font* font = pf::CreateFont(u"Tahoma", 16, pf::kWeightNormal);
  pf::Font* previous = pf::SelectFont(image, font);
  pf::SetTextColor(image, kMeaningColour);
  // A meaning up to 200 wide starts at x 8 and ends by 208 of 216. At 201 it changes to the small
  // font, wrapped and clipped to the rectangle below.
  if (pf::MeasureText(image, meaning).width <= kMeaningOneLineWidth) {
    pf::DrawText(image, 8, 16, meaning);
  } else {
    pf::Font* small = pf::CreateFont(u"Tahoma", 11, pf::kWeightNormal);
    // The small font is selected before the large one is deleted, so the canvas never holds a
    // deleted font. Reassigning font lets the single delete at the end serve both branches.
    pf::SelectFont(image, small);
    pf::DeleteFont(font);
    font = small;
    pf::DrawTextInRect(image, pf::Rect{4, 13, 208, 36}, meaning, -1,
                       pf::kTextWordWrap | pf::kTextClip);
  }
  pf::SelectFont(image, previous);
  pf::DeleteFont(font);
  DrawTextIn(image, 7, 3, u"Meaning:", -1, u"Tahoma", 11, pf::kWeightNormal, kMeaningLabelColour);
}
