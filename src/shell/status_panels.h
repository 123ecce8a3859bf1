// The main screen's status: the Word File details panel (Learning List size, total,
// completed and incomplete words of the open Word File) and the to-do window beside the
// exercise buttons (how many Learning List words still need each scored exercise).
#pragma once

#include "platform/gfx/canvas.h"
#include "platform/ui/window.h"

constexpr const char* kExercisesToDoClass = "ExercisesToDo";
constexpr int kExercisesToDoX = 128;  // in the main window
constexpr int kExercisesToDoY = 166;
constexpr int kExercisesToDoWidth = 70;
constexpr int kExercisesToDoHeight = 90;

// ---- details panel ----
void CreateDetailsPanel(pf::Window* main_window, int x, int y, int width, int height);
// Stores the numbers and repaints the panel; a total of -1 blanks it.
void SetDetailsCounts(int list_count, int total, int completed);
// UpdateWordFileDetails of the main-screen interface: the counts of the open Word File, or
// a blank panel when none is open.
void ShowWordFileDetails();
void PaintWordFileDetails(pf::Canvas* dc);  // the panel's paint callback
// The same four counts and labels as the details panel, for another panel: "%d words" at
// x = 95 and the bold labels at x = 10, on rows 5, 19, 33 and 47.
void DrawLearningListCounts(pf::Canvas* dc, int list_count, int total, int completed);

// ---- to-do window ----
void CreateExercisesToDo(pf::Window* main_window);
// UpdateExercisesToDo of the main-screen interface: redraws the four lines ("%d to do", or
// "- to do" without an open Word File).
void RedrawExercisesToDo();

// For tests: the stored numbers and the to-do window.
void GetDetailsCounts(int* list_count, int* total, int* completed);
pf::Window* GetExercisesToDoWindow();
