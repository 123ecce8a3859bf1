// The choice list: five rows of choices drawn into one image, and the stylus on them.
//
// Stylus on the list (x, y in the list; the state above 0 means the question is finished):
//
//   event | where                         | action
//   ------+-------------------------------+-------------------------------------------------
//   down  | question finished             | nothing
//   down  | an info icon (a finger: or     | icon held (no capture)
//         | within its reach)             |
//   down  | right of the text column      | nothing
//   down  | a blank row                   | nothing
//   down  | a row                         | capture, row pressed (a popup of another row goes)
//   move  | not pressing, or finished     | nothing
//   move  | an info icon                  | icon held
//   move  | above or below the list       | press cancelled, capture released
//   move  | a row                         | that row pressed (a popup of another row goes)
//   up    | after a tap closed the popup  | swallowed
//   up    | an icon held                  | popup for its row; a press under way ends
//   up    | right of the text column      | a press under way ends, nothing judged
//   up    | no row pressed                | nothing judged, no sound
//   up    | a row pressed                 | judged; the row keeps its pressed look until the
//         |                               | next redraw
#include "controls/control_record.h"
#include "controls/drawing.h"
#include "exercises/multiple_choice/exercise_engine.h"
#include "exercises/multiple_choice/exercise_windows.h"
#include "platform/gfx/font.h"
#include "platform/text.h"
#include "platform/ui/input.h"

namespace {

constexpr int kShortestCut = 5;  // texts of this many units or fewer stay whole
constexpr int kTextX = 22;
constexpr int kIconX = 192, kIconTop = 7, kIconWidth = 9, kIconHeight = 8;
constexpr int kIconNormalCell = 2, kIconHeldCell = 3;
// A finger covers more than the icon's 9 x 8 pixels: its press counts as the icon this far
// around them (left and right, up, down), within the icon's row. The pixels stay as drawn.
constexpr int kFingerReachSide = 6, kFingerReachUp = 5, kFingerReachDown = 3;
constexpr int kBulletWidth = 17, kBulletHeight = 16, kBulletTop = 2;
constexpr int kBulletNoRowPressed = 0, kBulletOtherRowPressed = 17, kBulletThisRowPressed = 34,
              kBulletFinished = 51;
constexpr pf::Color kPressedColour = pf::Rgb(0, 0, 255);
constexpr pf::Color kChoiceColour = pf::Rgb(0, 0, 128);
constexpr pf::Color kFadedColour = pf::Rgb(220, 220, 220);

MultipleChoiceExercise& Exercise() {
  return TheExercise();
}

int RowAt(int y) {
  return y / kChoiceRowHeight;  // truncating toward zero
}

// The first row whose icon hit area holds the point (a finger's press: or lands within its
// reach), or kNoRow.
int IconRowAt(int x, int y) {
  const bool finger = pf::StylusPressByFinger();
  for (int r = 0; r < kChoiceRows; ++r) {
    pf::Rect area = Exercise().icon_hit_areas[r];
    if (area.IsEmpty()) continue;
    if (finger) {
      area = pf::Rect{area.left - kFingerReachSide, area.top - kFingerReachUp,
                      area.right + kFingerReachSide, area.bottom + kFingerReachDown};
    }
    if (area.Contains(x, y)) return r;
  }
  return kNoRow;
}

void Redraw() {
  RenderChoices();
  RepaintChoiceList();
}

void ClosePopupOfAnotherRow(int row) {
  const ExerciseWindows& windows = TheWindows();
  if (windows.popup != nullptr && windows.PopupRow != row) CloseFullMeaningPopup();
}

void ReleaseOurCapture(pf::Window* list) {
  if (pf::GetCapture() == list) pf::ReleaseCapture();
}

// A press under way ends without a judgement.
void EndPress(pf::Window* list) {
  MultipleChoiceExercise& exercise = Exercise();
  exercise.Pressing = false;
  exercise.PressedRow = kNoRow;
  Redraw();
  ReleaseOurCapture(list);
}

void PressRow(int row) {
  MultipleChoiceExercise& exercise = Exercise();
  ClosePopupOfAnotherRow(row);
  exercise.Pressing = true;
  if (row != exercise.PressedRow) {
    exercise.PressedRow = row;
    Redraw();
  }
}

// Judges the pressed row; it stays drawn pressed until the next redraw.
void JudgePressedRow() {
  MultipleChoiceExercise& exercise = Exercise();
  EvaluateChoice(exercise.PressedRow);
  exercise.Pressing = false;
  Redraw();
  exercise.PressedRow = kNoRow;
}

// ---- message handlers ----

void OnPaint(pf::Window* list) {
  pf::Canvas* dc = pf::BeginPaint(list, nullptr);
  if (dc == nullptr) return;
  if (TheWindows().choice_image != nullptr) {
    pf::CopyBlock(dc, 0, 0, kChoiceListWidth, kChoiceListHeight, TheWindows().choice_image->target,
                  0, 0);
  }
  pf::EndPaint(list, dc);
}

void OnStylusDown(pf::Window* list, int x, int y) {
  MultipleChoiceExercise& exercise = Exercise();
  if (QuestionFinished(exercise)) return;
  const int icon_row = IconRowAt(x, y);
  if (icon_row != kNoRow) {
    exercise.IconPress = icon_row + 1;
    Redraw();
    return;
  }
  // An icon held by a press that was lifted elsewhere must not turn this tap into a popup.
  if (exercise.IconPress >= 1 && exercise.IconPress <= kChoiceRows) {
    exercise.IconPress = kIconNone;
    Redraw();
  }
  if (x > kChoiceTextColumnEnd) return;
  const int row = RowAt(y);
  if (RowWord(exercise, row) == kNoWord) return;  // a blank row takes no taps
  pf::SetCapture(list);
  PressRow(row);
}

void OnStylusMove(pf::Window* list, int x, int y) {
  MultipleChoiceExercise& exercise = Exercise();
  if (QuestionFinished(exercise) || !exercise.Pressing) return;
  const int icon_row = IconRowAt(x, y);
  if (icon_row != kNoRow) {
    exercise.IconPress = icon_row + 1;
    Redraw();
    return;
  }
  if (x > kChoiceTextColumnEnd) return;
  const int row = RowAt(y);  // a little above the list is still the top row
  if (row < 0 || row >= kChoiceRows) {
    EndPress(list);  // dragged off the top or bottom: cancelled
    return;
  }
  if (RowWord(exercise, row) == kNoWord) return;  // a blank row is passed over
  PressRow(row);
}

void OnStylusUp(pf::Window* list, int x) {
  MultipleChoiceExercise& exercise = Exercise();
  if (exercise.IconPress == kIconPopupClosedByTap) {
    exercise.IconPress = kIconNone;  // the release of the tap that closed the popup
    return;
  }
  if (exercise.IconPress >= 1 && exercise.IconPress <= kChoiceRows) {
    // A press dragged onto the icon must not keep the stylus, or the popup could not be
    // tapped away.
    if (exercise.Pressing) {
      exercise.Pressing = false;
      exercise.PressedRow = kNoRow;
      ReleaseOurCapture(list);
    }
    OpenFullMeaningPopup(exercise.IconPress - 1);
    return;
  }
  if (x > kChoiceTextColumnEnd) {
    if (exercise.Pressing) EndPress(list);
    return;
  }
  if (!exercise.Pressing || exercise.PressedRow == kNoRow) {
    ReleaseOurCapture(list);  // no row pressed: a cancelled drag costs nothing
    return;
  }
  JudgePressedRow();
  ReleaseOurCapture(list);
}

struct ChoiceListRecord {};
ChoiceListRecord g_list_record;

bool OnChoiceListMessage(ChoiceListRecord*, ControlMessage& m) {
  const int x = pf::PointParamX(m.lparam);
  const int y = pf::PointParamY(m.lparam);
  switch (m.message) {
    case pf::kMsgPaint:
      OnPaint(m.window);
      return true;
    case pf::kMsgStylusDown:
      OnStylusDown(m.window, x, y);
      return true;
    case pf::kMsgStylusMove:
      OnStylusMove(m.window, x, y);
      return true;
    case pf::kMsgStylusUp:
      OnStylusUp(m.window, x);
      return true;
    default:
      return false;
  }
}

// ---- drawing ----

pf::Color RowColour(const MultipleChoiceExercise& exercise, int row) {
  if (QuestionFinished(exercise)) {
    return row == exercise.CorrectRow ? kPressedColour : kFadedColour;
  }
  return row == exercise.PressedRow ? kPressedColour : kChoiceColour;
}

int BulletFace(const MultipleChoiceExercise& exercise, int row) {
  if (QuestionFinished(exercise)) return kBulletFinished;
  if (row == exercise.PressedRow) return kBulletThisRowPressed;
  if (exercise.PressedRow == kNoRow) return kBulletNoRowPressed;
  return kBulletOtherRowPressed;
}

void DrawRow(pf::Canvas* image, MultipleChoiceExercise& exercise, int row) {
  const int y = kChoiceRowHeight * row;
  const bool sunk = row == exercise.PressedRow && exercise.Pressing && !QuestionFinished(exercise);
  const int d = sunk ? 1 : 0;
  char16_t text[kWordTextUnits];
  exercise.Shortened[row] = FitChoiceText(image, text, RowText(exercise, row));
  pf::SetTextColor(image, RowColour(exercise, row));
  pf::DrawText(image, kTextX + d, y + d, text);
  if (!exercise.Shortened[row]) return;
  exercise.icon_hit_areas[row] =
      pf::Rect{kIconX, y + kIconTop, kIconX + kIconWidth, y + kIconTop + kIconHeight};
  const int cell = exercise.IconPress == row + 1 ? kIconHeldCell : kIconNormalCell;
  if (TheWindows().icon_strip != nullptr) {
    pf::CopyBlock(image, kIconX, y + kIconTop, kIconWidth, kIconHeight, TheWindows().icon_strip,
                  cell * kIconWidth, 0);
  }
}

}  // namespace

void RegisterChoiceListClass(ChoiceVariant variant) {
  pf::WindowClass window_class;
  window_class.name = LookOf(variant).choice_list_class;
  window_class.procedure = ControlProcedure<ChoiceListRecord, OnChoiceListMessage>;
  pf::RegisterWindowClass(window_class);
}

pf::Window* CreateChoiceList(pf::Window* panel_window, ChoiceVariant variant) {
  return pf::CreateWindow(LookOf(variant).choice_list_class, nullptr,
                          pf::kStyleChild | pf::kStyleVisible, kChoiceListX, kChoiceListY,
                          kChoiceListWidth, kChoiceListHeight, panel_window, &g_list_record);
}

bool FitChoiceText(pf::Canvas* dc, char16_t* destination, const char16_t* text) {
  pf::TextCopy(destination, kWordTextUnits, text != nullptr ? text : u"");
  if (pf::TextLength(destination) <= size_t(kShortestCut)) return false;
  return FitTextWithEllipsis(dc, kChoiceTextWidth, destination) != 0;
}

void RenderChoices() {
  pf::Canvas* image = TheWindows().choice_image;
  if (image == nullptr) return;
  MultipleChoiceExercise& exercise = Exercise();
  pf::FillRect(image, pf::MakeRect(0, 0, kChoiceListWidth, kChoiceListHeight), pf::kWhiteBrush);
  for (int row = 0; row < kChoiceRows; ++row) {
    if (RowWord(exercise, row) == kNoWord) continue;  // a slot the Word File left empty
    DrawRow(image, exercise, row);
  }
  if (TheWindows().bullet_strip == nullptr) return;
  for (int row = 0; row < kChoiceRows; ++row) {
    if (RowWord(exercise, row) == kNoWord) continue;
    pf::CopyBlock(image, 0, kBulletTop + kChoiceRowHeight * row, kBulletWidth, kBulletHeight,
                  TheWindows().bullet_strip, BulletFace(exercise, row), 0);
  }
}

void RepaintChoiceList() {
  pf::Window* list = TheWindows().choice_list;
  if (list == nullptr) return;
  pf::InvalidateRect(list, nullptr, false);
  pf::UpdateWindow(list);
}

void ChooseRow(int row) {
  MultipleChoiceExercise& exercise = Exercise();
  if (QuestionFinished(exercise) || RowWord(exercise, row) == kNoWord) return;
  PressRow(row);
  JudgePressedRow();
}
