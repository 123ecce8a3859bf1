// The full-meaning popup: a card over the choice list with the whole text of a shortened
// row, until it is tapped, another row is pressed or the question changes.
#include "controls/content_panel.h"
#include "controls/control_record.h"
#include "exercises/multiple_choice/exercise_engine.h"
#include "exercises/multiple_choice/exercise_windows.h"
#include "platform/gfx/font.h"

namespace {

// Shows one row's text in a child window of the choice list. OpenFullMeaningPopup closes any
// earlier popup, stores the row in PopupRow and creates the window; painting then looks the text
// up through PopupRow. CloseFullMeaningPopup destroys the window, resets the row and repaints the
// list. A tap takes the same closing path, after marking IconPress so that the rest of the
// exercise can tell how the popup went.
constexpr int kPopupX = 19, kPopupY = 1, kPopupWidth = 189, kPopupHeight = 90;
constexpr pf::Color kCardOutline = pf::Rgb(128, 128, 128);
constexpr pf::Color kCardFill = pf::Rgb(255, 255, 215);
// Left, top, right, bottom: 165 wide and 52 high, between the heading at y 5 and the hint at y 75.
const pf::Rect kFullTextRect{7, 18, 172, 70};

// Leaves the background mode alone, so the caller sets it to transparent first; otherwise the text
// could be drawn on a block of background colour.
void DrawTextLine(pf::Canvas* dc, int x, int y, const char16_t* text, int height, int weight,
                  pf::Color colour) {
  pf::Font* font = pf::CreateFont(u"Tahoma", height, weight);
  pf::Font* previous = pf::SelectFont(dc, font);
  pf::SetTextColor(dc, colour);
  pf::DrawText(dc, x, y, text);
  pf::SelectFont(dc, previous);
  pf::DeleteFont(font);
}

void PaintFullMeaningPopup(pf::Canvas* dc) {
  // 1. - 2. the card
  pf::FillRect(dc, pf::MakeRect(0, 0, kPopupWidth, kPopupHeight), pf::kWhiteBrush);
  const pf::Pen pen = pf::SelectPen(dc, pf::SolidPen(kCardOutline));
  const pf::Brush brush = pf::SelectBrush(dc, pf::SolidBrush(kCardFill));
  // The card stops short of the window's edges and has round corners, so the white fill before it
  // supplies the pixels it leaves.
  pf::DrawRoundRect(dc, 1, 1, 184, 88, 14, 14);
  pf::SelectPen(dc, pen);
  pf::SelectBrush(dc, brush);
  // 3. the texts
  pf::SetBackgroundMode(dc, pf::BackgroundMode::kTransparent);
  DrawTextLine(dc, 7, 5, u"Full meaning of selected choice:", 10, pf::kWeightNormal,
               pf::Rgb(164, 164, 164));
  pf::Font* font = pf::CreateFont(u"Tahoma", 12, pf::kWeightBold);
  pf::Font* previous = pf::SelectFont(dc, font);
  pf::SetTextColor(dc, pf::Rgb(0, 0, 255));
  // The row's text is fetched on each paint, so PopupRow must be valid as long as the window can
  // paint. Clipping keeps a long text out of the hint below.
  pf::DrawTextInRect(dc, kFullTextRect, RowText(TheExercise(), TheWindows().PopupRow), -1,
                     pf::kTextWordWrap | pf::kTextClip);
  pf::SelectFont(dc, previous);
  pf::DeleteFont(font);
  DrawTextLine(dc, 7, 75, u"Click here to return to multichoice", 9, pf::kWeightNormal,
               pf::Rgb(192, 192, 192));
}

// A tap on the card closes it; the release that follows reaches the choice list, which
// swallows it, so closing never judges a row.
void OnTapped() {
  ExerciseWindows& windows = TheWindows();
  RedrawContentPanel(&windows.panel, 1);
  TheExercise().IconPress = kIconPopupClosedByTap;
  RenderChoices();
  // Closing comes last because it ends by repainting the choice list, which should happen after
  // RenderChoices has run with the new IconPress.
  CloseFullMeaningPopup();
}

struct PopupRecord {};
PopupRecord g_popup_record;

bool OnPopupMessage(PopupRecord*, ControlMessage& m) {
  switch (m.message) {
    case pf::kMsgPaint: {
      pf::Canvas* dc = pf::BeginPaint(m.window, nullptr);
      if (dc != nullptr) {
        PaintFullMeaningPopup(dc);
        pf::EndPaint(m.window, dc);
      }
      return true;
    }
    case pf::kMsgStylusDown:
      // The popup's window is destroyed inside this call, so nothing after it may use m.window.
      OnTapped();
      return true;
    default:
      return false;
  }
}

}  // namespace

void OpenFullMeaningPopup(int row) {
  ExerciseWindows& windows = TheWindows();
  // Checked before anything changes: a row outside 0 to kChoiceRows - 1 leaves an open popup as it
  // is.
  if (windows.choice_list == nullptr || row < 0 || row >= kChoiceRows) return;
  // Must come before the row is stored, since closing resets PopupRow to kNoRow.
  CloseFullMeaningPopup();
  TheExercise().IconPress = kIconPopupOpen;
  pf::WindowClass window_class;
  window_class.name = LookOf(TheExercise().variant).popup_class;
  window_class.style = pf::kClassRedrawOnResize;
  window_class.procedure = ControlProcedure<PopupRecord, OnPopupMessage>;
  pf::RegisterWindowClass(window_class);
  // Set before the window exists, because the window is created visible and its paint reads this
  // row.
  windows.PopupRow = row;
  windows.popup =
      pf::CreateWindow(window_class.name, nullptr, pf::kStyleChild | pf::kStyleVisible, kPopupX,
                       kPopupY, kPopupWidth, kPopupHeight, windows.choice_list, &g_popup_record);
  if (windows.popup == nullptr) return;
  pf::UpdateWindow(windows.popup);
  pf::ShowWindow(windows.popup, true);
}

// Also works with no popup open; it then just resets the fields and repaints. IsWindow guards
// against a popup that is already gone, for instance destroyed along with its parent list.
void CloseFullMeaningPopup() {
  ExerciseWindows& windows = TheWindows();
  if (windows.popup != nullptr && pf::IsWindow(windows.popup)) pf::DestroyWindow(windows.popup);
  windows.popup = nullptr;
  windows.PopupRow = kNoRow;
  RepaintChoiceList();  // the uncovered rows come back from the choice image
}
