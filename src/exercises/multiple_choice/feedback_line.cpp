// The feedback line under the prompt: one image per answer state, and the autoprogress
// timer that a right answer with more to come sets on it.
#include "controls/control_record.h"
#include "controls/drawing.h"
#include "exercises/multiple_choice/exercise_engine.h"
#include "exercises/multiple_choice/exercise_windows.h"
#include "platform/gfx/font.h"
#include "platform/ui/input.h"

namespace {

// Keeps the feedback line as an off-screen image and a window that only copies it. RenderFeedback
// draws the texts for the current ChoiceState into the image, and the paint handler puts the image
// on screen, so a new state needs a render first and a repaint after it. Rendering AnsweredRight
// also sets a timer on the window. When that fires, the handler stops it and calls NextQuestion,
// unless KillAutoprogress came first.
constexpr int kFeedbackFontHeight = 12;

struct FeedbackText {
  const char16_t* text;
  pf::Color colour;
  int x;
};
// Both texts share one line, so the second carries an x that clears the first: after "Correct!" at
// 0, the follow-up starts at 58 or 62.
struct FeedbackLook {
  FeedbackText first;
  FeedbackText second;  // text null: none
};

// The looks are static, so the returned reference stays valid after the call. A state without a
// case of its own gets the waiting text.
const FeedbackLook& LookOfState(int state) {
  static const FeedbackLook kAwaiting{
      {u"Select the matching meaning...", pf::Rgb(192, 192, 192), 0}, {nullptr, 0, 0}};
  static const FeedbackLook kWrong{{u"Incorrect... try again.", pf::Rgb(192, 0, 0), 0},
                                   {nullptr, 0, 0}};
  static const FeedbackLook kRight{{u"Correct!", pf::Rgb(0, 0, 255), 0},
                                   {u"Autoprogressing...", pf::Rgb(0, 0, 192), 58}};
  static const FeedbackLook kRightLast{{u"Correct!", pf::Rgb(0, 0, 255), 0},
                                       {u"Exercise Complete.", pf::Rgb(0, 0, 192), 62}};
  static const FeedbackLook kShown{{u"Click 'Close' to proceed.", pf::Rgb(0, 0, 192), 0},
                                   {nullptr, 0, 0}};
  static const FeedbackLook kShownLast{{u"All words have been completed.", pf::Rgb(0, 0, 192), 0},
                                       {nullptr, 0, 0}};
  switch (state) {
    case AnsweredWrong:
      return kWrong;
    case AnsweredRight:
      return kRight;
    case AnsweredRightLast:
      return kRightLast;
    case AnswerShown:
      return kShown;
    case AnswerShownLast:
      return kShownLast;
    default:
      return kAwaiting;
  }
}

void DrawFeedbackText(pf::Canvas* image, const FeedbackText& text) {
  if (text.text == nullptr) return;
  pf::SetTextColor(image, text.colour);
  pf::DrawText(image, text.x, 0, text.text);
}

void OnPaint(pf::Window* line) {
  pf::Canvas* dc = pf::BeginPaint(line, nullptr);
  if (dc == nullptr) return;
  // Without an image nothing is copied, but EndPaint below still runs to match the BeginPaint that
  // succeeded.
  if (TheWindows().feedback_image != nullptr) {
    pf::CopyBlock(dc, 0, 0, kFeedbackWidth, kFeedbackHeight, TheWindows().feedback_image->target, 0,
                  0);
  }
  pf::EndPaint(line, dc);
}

void OnTimer(pf::Window* line, uintptr_t id) {
  if (id != kAutoprogressTimer) return;
  // Stopped before NextQuestion runs, so this kill cannot hit a timer set under the same id during
  // that call.
  pf::KillTimer(line, id);  // one shot
  NextQuestion();
}

// Empty because the handlers take their state from TheWindows and TheExercise; it only gives
// ControlProcedure a record type and CreateWindow a pointer to pass.
struct FeedbackRecord {};
FeedbackRecord g_feedback_record;

bool OnFeedbackMessage(FeedbackRecord*, ControlMessage& m) {
  switch (m.message) {
    case pf::kMsgPaint:
      OnPaint(m.window);
      return true;
    case pf::kMsgStylusUp:
      return true;  // swallowed
    case pf::kMsgTimer:
      OnTimer(m.window, m.wparam);
      return true;
    default:
      return false;
  }
}

}  // namespace

pf::Window* CreateFeedbackLine(pf::Window* parent, ChoiceVariant variant) {
  pf::WindowClass window_class;
  window_class.name = LookOf(variant).feedback_class;
  window_class.procedure = ControlProcedure<FeedbackRecord, OnFeedbackMessage>;
  pf::RegisterWindowClass(window_class);
  return pf::CreateWindow(window_class.name, nullptr, pf::kStyleChild | pf::kStyleVisible,
                          kFeedbackX, kFeedbackY, kFeedbackWidth, kFeedbackHeight, parent,
                          &g_feedback_record);
}

void RenderFeedback() {
  pf::Canvas* image = TheWindows().feedback_image;
  if (image == nullptr) return;
  // Read once, so the texts drawn and the timer decision below rest on the same state.
  const int state = TheExercise().ChoiceState;
  PaintLinedBackground(image, 0, 0, kFeedbackWidth, kFeedbackHeight, 1);
  pf::Font* font = pf::CreateFont(u"Tahoma", kFeedbackFontHeight, pf::kWeightBold);
  pf::Font* previous = pf::SelectFont(image, font);
  pf::SetBackgroundMode(image, pf::BackgroundMode::kTransparent);
  const FeedbackLook& look = LookOfState(state);
  DrawFeedbackText(image, look.first);
  DrawFeedbackText(image, look.second);
  // The old font goes back first, so the canvas is not left holding a deleted one.
  pf::SelectFont(image, previous);
  pf::DeleteFont(font);
  // AnsweredRightLast is left out because no question follows it. Rendering has this side effect
  // each time: drawing AnsweredRight again sets the timer again.
  if (state == AnsweredRight && TheWindows().feedback_line != nullptr) {
    pf::SetTimer(TheWindows().feedback_line, kAutoprogressTimer, kAutoprogressDelay);
  }
}

// Shows what RenderFeedback last drew and does not look at the state itself.
void RepaintFeedbackLine() {
  pf::Window* line = TheWindows().feedback_line;
  if (line == nullptr) return;
  pf::InvalidateRect(line, nullptr, false);
  pf::UpdateWindow(line);
}

// The IsWindow test covers a line whose window is already destroyed while the pointer is still
// set.
void KillAutoprogress() {
  if (TheWindows().feedback_line != nullptr && pf::IsWindow(TheWindows().feedback_line)) {
    pf::KillTimer(TheWindows().feedback_line, kAutoprogressTimer);
  }
}
