// The windows of the running multiple-choice exercise: what differs between the variants,
// the windows and images the exercise owns from start to close, and the calls by which its
// parts reach each other.
#pragma once

#include "controls/content_panel.h"
#include "controls/push_button.h"
#include "exercises/multiple_choice/exercise_state.h"
#include "platform/gfx/canvas.h"
#include "platform/ui/window.h"

// ---- the variants ----
struct VariantLook {
  const char* window_class;
  const char* choice_list_class;
  const char* feedback_class;
  const char* popup_class;
  bool has_label;  // "Multiple Choice Word:" and a QuestionDisplay with a speaker button
  int size_base;   // of the QuestionDisplay
  const char16_t* choice_face;
};
const VariantLook& LookOf(ChoiceVariant variant);

// ---- layout (pixels, in the window named) ----
constexpr int kChoiceListX = 8, kChoiceListY = 3;  // in the content panel
constexpr int kChoiceListWidth = 208, kChoiceListHeight = 90;
constexpr int kChoiceRowHeight = 18;
constexpr int kChoiceTextColumnEnd = 192;  // taps right of it judge nothing
constexpr int kChoiceTextWidth = 168;
constexpr int kChoiceTextHeight = 14;
constexpr int kFeedbackX = 13, kFeedbackY = 66, kFeedbackWidth = 205, kFeedbackHeight = 14;
constexpr int kPanelX = 10, kPanelY = 84, kPanelWidth = 220, kPanelHeight = 97;
constexpr int kButtonY = 239;
constexpr int kInfoIconPicture = 7101;       // image library: 9 x 8 cells
constexpr int kChoiceBulletPicture = 16000;  // picture library: 17 x 16 cells
constexpr uintptr_t kAutoprogressTimer = 1;

struct ExerciseWindows {
  pf::Window* window = nullptr;  // the ExerciseWindow
  ContentPanel panel;
  pf::Window* choice_list = nullptr;
  pf::Canvas* choice_image = nullptr;  // 208 x 90, the choice font selected
  pf::Window* feedback_line = nullptr;
  pf::Canvas* feedback_image = nullptr;  // 205 x 14
  pf::Window* popup = nullptr;           // the FullMeaningPopup, or null
  int PopupRow = kNoRow;
  pf::Surface* icon_strip = nullptr;
  pf::Surface* bullet_strip = nullptr;
  PushButton next_button, answer_button, close_button, play_sound_button;
  bool has_play_sound = false;
};
ExerciseWindows& TheWindows();

// ---- the choice list (choice_list.cpp) ----
void RegisterChoiceListClass(ChoiceVariant variant);
pf::Window* CreateChoiceList(pf::Window* panel_window, ChoiceVariant variant);
// Redraws the choice image from the exercise's state; the caller repaints where needed.
void RenderChoices();
// Copies the text into destination (256 units) and shortens it to the text column in the
// dc's font; true when it was cut. Five units or fewer are never cut.
bool FitChoiceText(pf::Canvas* dc, char16_t* destination, const char16_t* text);
void RepaintChoiceList();
// A tap released on a row, as the keys 1 to 5 give it.
void ChooseRow(int row);

// ---- the feedback line (feedback_line.cpp) ----
pf::Window* CreateFeedbackLine(pf::Window* parent, ChoiceVariant variant);
// Redraws the feedback image for the answer state; in AnsweredRight it sets the
// autoprogress timer.
void RenderFeedback();
void RepaintFeedbackLine();
void KillAutoprogress();

// ---- the full-meaning popup (full_meaning_popup.cpp) ----
void OpenFullMeaningPopup(int row);
void CloseFullMeaningPopup();
