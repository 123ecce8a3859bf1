// The small framed panel at the bottom of every exercise window: how many words the
// exercise holds and which of them is shown, two lines of a grey label and a navy number
// (drawn smaller when it is too wide for the panel). It does not react to the stylus.
#pragma once

#include "controls/group_frame.h"
#include "platform/gfx/canvas.h"
#include "platform/ui/window.h"

constexpr const char* kExerciseCounterClass = "ExerciseCounterClassWndClass";

struct ExerciseCounter {
  pf::Window* window = nullptr;         // the panel window
  pf::Canvas* image = nullptr;          // the rendered panel
  pf::Surface* image_bitmap = nullptr;  // behind image, the full width x height given
  int total = 0;                        // first line
  int current = 1;                      // second line
  int long_labels = 0;                  // 1: "Number of Words in List:" / "Current Word Number:"
  int panel_width = 0;                  // width - 12
  int panel_height = 0;                 // height - 16
  GroupFrame* frame = nullptr;          // owned: encloses the panel
};

// Once, while the main window is created.
void RegisterExerciseCounterClass();
// The frame covers (x, y, width, height); the panel sits 6 in and 8 down inside it.
ExerciseCounter* CreateExerciseCounter(ExerciseCounter* record, pf::Window* parent, int x, int y,
                                       int width, int height, int total, int long_labels);
void SetExerciseCounterCurrent(ExerciseCounter* record, int value);
void SetExerciseCounterTotal(ExerciseCounter* record, int value);
void DestroyExerciseCounter(ExerciseCounter* record);
