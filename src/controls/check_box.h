// The check box ("CBCW"): a small square with a check mark and a label of one or two lines,
// drawn over a copy of what lies behind it so that it blends into the lined backgrounds.
// Each tap toggles it and tells the owner the new state through the callback.
#pragma once

#include "platform/gfx/canvas.h"
#include "platform/gfx/geometry.h"
#include "platform/resources/library.h"
#include "platform/ui/window.h"

constexpr const char* kCheckBoxClass = "CBCW";
constexpr int kCheckMarkBitmap = 400;  // its 12 x 12 face at (0, 0)
constexpr int kCheckBoxNoWrap = -1;
constexpr int kCheckBoxOneLineHeight = 16;
constexpr int kCheckBoxTwoLineHeight = 30;
constexpr int kCheckBoxBareSize = 14;  // without a label: 14 x 14

enum CheckBoxState : int {
  kCheckBoxUnchecked = 0,
  kCheckBoxUncheckedPressed = 1,
  kCheckBoxChecked = 2,
  kCheckBoxCheckedPressed = 3,
};

using CheckBoxCallback = void (*)(int tag, int checked);  // checked: 1 ticked, 0 not

struct CheckBox {
  pf::Window* parent = nullptr;
  pf::Window* window = nullptr;
  char16_t* label = nullptr;                 // owned copy, or none
  pf::Canvas* background = nullptr;          // what lies behind box and label, width x height
  pf::Surface* background_bitmap = nullptr;  // the surface behind background
  int state = kCheckBoxUnchecked;
  pf::Rect frame;  // in the parent: (x, y, x + width, y + height)
  int width = 0;
  int line_offset = 0;  // first ruled row of a drawn background
  int wrap_width = kCheckBoxNoWrap;
  int wrap_position = 0;  // index of the space where the second line begins; 0: one line
  int height = 0;         // 16 one line, 30 two lines, 14 without a label
  CheckBoxCallback callback = nullptr;
  int tag = 0;
};

// Once, while the main window is created: registers the class and loads the check mark.
void RegisterCheckBoxClass(pf::Window* window, pf::Library* image_library);
// background_source: the owner's picture to copy from at (x, y), or null for a lined
// background whose rows start at line_offset. wrap_width -1: never wrap.
CheckBox* CreateCheckBox(CheckBox* record, pf::Window* parent, const pf::Surface* background_source,
                         const char16_t* label, int x, int y, int wrap_width, int line_offset,
                         int checked, CheckBoxCallback callback, int tag);
void DestroyCheckBox(CheckBox* record);
