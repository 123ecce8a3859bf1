// A box that lets the user pick one text from a short list: the closed box ("DropDownBoxClass")
// shows the selected text and an arrow; a tap opens a popup ("DropDownBoxDropDownClass")
// just below it holding a platform list box with every item. A choice closes the popup and
// is reported through the callback.
#pragma once

#include "controls/list_containers.h"
#include "platform/gfx/canvas.h"
#include "platform/gfx/font.h"
#include "platform/resources/library.h"
#include "platform/ui/window.h"

constexpr const char* kDropDownBoxClass = "DropDownBoxClass";
constexpr const char* kDropDownPopupClass = "DropDownBoxDropDownClass";
constexpr int kDropDownArrowBitmap = 7200;  // faces 16 x 15: 0 closed, 16 open

using DropDownCallback = void (*)(int selected_index, int tag);

struct DropDownBox {
  pf::Window* parent = nullptr;
  pf::Window* box_window = nullptr;
  pf::Canvas* image = nullptr;          // the face, item font selected
  pf::Surface* image_bitmap = nullptr;  // the surface behind image
  int width = 0, height = 0;
  int x = 0, y = 0;
  int look = 1;  // 1 normal, 0 disabled
  int enabled = 1;
  int arrow_face = 0;  // 0 closed, 1 open
  int tag = 0;
  DropDownCallback callback = nullptr;
  TextList items;
  pf::Window* list_box = nullptr;  // while open
  pf::Font* list_font = nullptr;   // while open
  pf::Window* popup = nullptr;     // null when closed
  int popup_width = 0, popup_height = 0;
  int selection = -1;
};

// Once, while the main window is created: registers both classes, loads the arrows.
void RegisterDropDownBoxClasses(pf::Window* window, pf::Library* image_library);
DropDownBox* CreateDropDownBox(DropDownBox* record, pf::Window* parent, int x, int y, int width,
                               int height, DropDownCallback callback, int initial_selection,
                               int tag);
int AddDropDownItem(DropDownBox* record, const char16_t* text);  // the new item count
void RemoveDropDownItem(DropDownBox* record, int index);         // selection: 0, or -1 when empty
// -1 or an item index other than the selection selects it and repaints; nothing else does.
void SelectDropDownItem(DropDownBox* record, int index);
int GetDropDownSelection(const DropDownBox* record);
const char16_t* GetDropDownSelectedText(const DropDownBox* record);  // null without one
int GetDropDownItemCount(const DropDownBox* record);
void EnableDropDownBox(DropDownBox* record, int enable);  // leaves an open list open
void CloseDropDownList(DropDownBox* record);
void DestroyDropDownBox(DropDownBox* record);
