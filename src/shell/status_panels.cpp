/*
 * Keeps and draws the two status areas of the main screen. The details panel is painted from
 * stored counts: ShowWordFileDetails chooses the numbers, SetDetailsCounts stores them and asks
 * for a repaint, and PaintWordFileDetails draws whatever is stored. The to-do lines are instead
 * drawn ahead into a memory image, which the window's paint message merely copies. Updates may
 * arrive before the controls exist: the counts are then kept for the first paint, while a to-do
 * redraw does nothing and has to be asked for again after creation.
 */
#include "shell/status_panels.h"

#include "controls/content_panel.h"
#include "controls/drawing.h"
#include "platform/gfx/font.h"
#include "platform/text.h"
#include "shell/main_window.h"
#include "worddata/scores.h"
#include "worddata/word_file.h"

namespace {

constexpr pf::Color kFigureColour = pf::Rgb(128, 128, 128);
constexpr pf::Color kDetailsLabelColour = pf::Rgb(0, 0, 192);
constexpr pf::Color kToDoColour = pf::Rgb(128, 128, 128);
constexpr int kDetailsFontHeight = 11;
constexpr int kToDoFontHeight = 12;
constexpr int kFigureX = 95;
constexpr int kLabelX = 10;
constexpr int kToDoTop = 2;
// A line's y is kToDoTop + kToDoStep * slot: slot 0 gives 2 and slot 3 gives 74, where a 12-pixel
// font still fits the window's height of 90. The step equals the distance between the exercise
// buttons, so the two must change together.
constexpr int kToDoStep = 24;

struct DetailsLine {
  int y;
  const char16_t* label;
};
constexpr DetailsLine kDetailsLines[] = {
    {5, u"Learning List:"},
    {19, u"Total:"},
    {33, u"Completed:"},
    {47, u"Incomplete:"},
};

// What the panel shows next. The total alone decides between figures and blank, so the default of
// -1 keeps the panel blank until real counts are stored.
struct DetailsCounts {
  int list_count = 0;
  int total = -1;  // -1: no Word File shown
  int completed = 0;
};

DetailsCounts g_counts;
ContentPanel g_details_panel;
bool g_details_created = false;

pf::Window* g_to_do_window = nullptr;
pf::Canvas* g_to_do_image = nullptr;

void DrawFigures(pf::Canvas* dc) {
  // In the order of kDetailsLines, since one index picks both figure and row. Incomplete words are
  // derived rather than stored: 120 in total with 45 completed gives 75.
  const int figures[] = {g_counts.list_count, g_counts.total, g_counts.completed,
                         g_counts.total - g_counts.completed};
  for (int i = 0; i < 4; ++i) {
    char16_t text[32];
    pf::TextFormat(text, 32, "%d words", figures[i]);
    pf::DrawText(dc, kFigureX, kDetailsLines[i].y, text);
  }
}

intptr_t ExercisesToDoProc(pf::Window* window, uint32_t message, uintptr_t wparam,
                           intptr_t lparam) {
  switch (message) {
    case pf::kMsgPaint: {
      pf::Canvas* dc = pf::BeginPaint(window, nullptr);
      if (dc == nullptr) return 0;
      // Without an image nothing is copied, yet BeginPaint and EndPaint still run, so the paint
      // request counts as handled.
      if (g_to_do_image != nullptr) {
        pf::CopyBlock(dc, 0, 0, kExercisesToDoWidth, kExercisesToDoHeight, g_to_do_image->target, 0,
                      0);
      }
      pf::EndPaint(window, dc);
      return 0;
    }
    case pf::kMsgDestroy:
      // Forgets the window so that a later RedrawExercisesToDo does not invalidate one that is
      // gone.
      if (window == g_to_do_window) g_to_do_window = nullptr;
      return 0;
    default:
      return pf::DefaultWindowProc(window, message, wparam, lparam);
  }
}

}  // namespace

// ---- details panel ----

void CreateDetailsPanel(pf::Window* main_window, int x, int y, int width, int height) {
  CreateContentPanel(&g_details_panel, main_window, x, y, width, height, PaintWordFileDetails);
  g_details_created = true;
}

void SetDetailsCounts(int list_count, int total, int completed) {
  g_counts = DetailsCounts{list_count, total, completed};
  if (g_details_created) RedrawContentPanel(&g_details_panel, 1);
}

void ShowWordFileDetails() {
  if (!IsSelectedWordFileOpen()) {
    SetDetailsCounts(-1, -1, -1);
    return;
  }
  // The early return above guarantees an open Word File here, which reading the header's word
  // count relies on.
  SetDetailsCounts(GetLearningListCount(), int(GetWordFileHeader()->WordCount),
                   GetCompletedCount());
}

void PaintWordFileDetails(pf::Canvas* dc) {
  // The figures, or a blank area when no Word File is shown.
  pf::Font* figure_font = pf::CreateFont(u"Arial", kDetailsFontHeight, pf::kWeightNormal);
  pf::Font* previous = pf::SelectFont(dc, figure_font);
  pf::SetTextColor(dc, kFigureColour);
  pf::SetBackgroundMode(dc, pf::BackgroundMode::kTransparent);
  // The blank area starts at x = 10, just where the labels do, so it must be filled before they
  // are drawn or it would wipe them out.
  if (g_counts.total == -1) {
    pf::FillRect(dc, pf::MakeRect(10, 10, g_details_panel.width - 20, g_details_panel.height - 20),
                 pf::kWhiteBrush);
  } else {
    DrawFigures(dc);
  }
  // The labels, bold in their own colour.
  pf::Font* label_font = pf::CreateFont(u"Arial", kDetailsFontHeight, pf::kWeightBold);
  pf::SelectFont(dc, label_font);
  pf::SetTextColor(dc, kDetailsLabelColour);
  for (const DetailsLine& line : kDetailsLines)
    pf::DrawText(dc, kLabelX, line.y, line.label);
  // Back to the font the panel had.
  pf::SelectFont(dc, previous);
  pf::DeleteFont(label_font);
  pf::DeleteFont(figure_font);
}

void GetDetailsCounts(int* list_count, int* total, int* completed) {
  if (list_count != nullptr) *list_count = g_counts.list_count;
  if (total != nullptr) *total = g_counts.total;
  if (completed != nullptr) *completed = g_counts.completed;
}

// ---- to-do window ----

void CreateExercisesToDo(pf::Window* main_window) {
  pf::WindowClass window_class;
  window_class.name = kExercisesToDoClass;
  window_class.style = pf::kClassRedrawOnResize;
  window_class.procedure = ExercisesToDoProc;
  pf::RegisterWindowClass(window_class);
  g_to_do_image = pf::CreateMemoryCanvas(kExercisesToDoWidth, kExercisesToDoHeight);
  if (g_to_do_image != nullptr) {
    // The font stays selected in the image, and colour and background mode are set once too, so
    // each redraw can write its text without preparing the canvas again.
    pf::SelectFont(g_to_do_image, pf::CreateFont(u"Tahoma", kToDoFontHeight, pf::kWeightBold));
    pf::SetTextColor(g_to_do_image, kToDoColour);
    pf::SetBackgroundMode(g_to_do_image, pf::BackgroundMode::kTransparent);
  }
  g_to_do_window = pf::CreateWindow(
      kExercisesToDoClass, nullptr, pf::kStyleChild | pf::kStyleVisible, kExercisesToDoX,
      kExercisesToDoY, kExercisesToDoWidth, kExercisesToDoHeight, main_window);
}

void RedrawExercisesToDo() {
  if (g_to_do_image == nullptr) return;
  // Wipes the previous lines first: text is drawn with a transparent background, so new figures
  // would otherwise land on top of the old ones.
  PaintLinedBackground(g_to_do_image, 0, 0, kExercisesToDoWidth, kExercisesToDoHeight, 1);
  // The counts only mean something for a Word File that is open and listed.
  const bool counted = IsSelectedWordFileOpen();
  for (int slot = kWordMcSlot; slot < kExerciseSlotCount; ++slot) {
    char16_t text[32];
    if (counted) {
      pf::TextFormat(text, 32, "%d to do", CountWordsToDo(slot));
    } else {
      pf::TextCopy(text, 32, u"- to do");
    }
    pf::DrawText(g_to_do_image, 0, kToDoTop + kToDoStep * slot, text);
  }
  // No erasing is requested, because the paint copies the full image over the window; erasing
  // first could only add flicker.
  if (g_to_do_window != nullptr) pf::InvalidateRect(g_to_do_window, nullptr, false);
}

pf::Window* GetExercisesToDoWindow() {
  return g_to_do_window;
}
