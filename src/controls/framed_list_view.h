// A two-column list without headers inside a white rounded frame: the frame is a child
// window of the class "LVCW2", the list inside it the platform's report list. The rows'
// texts live here and are handed to the list on demand; a tap on a row reports the row and
// its first text to the owner.
#pragma once

#include "controls/list_containers.h"
#include "platform/gfx/font.h"
#include "platform/resources/library.h"
#include "platform/ui/window.h"

constexpr const char* kFramedListViewClass = "LVCW2";

// Row index and its first text; (-1, null) for a tap below the last row.
using FramedListViewCallback = void (*)(int row, const char16_t* first_text);

struct FramedListView {
  pf::Window* frame_window = nullptr;
  int x = 0, y = 0, width = 0, height = 0;
  TextList row_texts;     // row r: first text at 2r, second text at 2r + 1
  ValueList row_colours;  // one palette index per row
  ValueList palette;      // one entry: RGB (0, 0, 128) at index 0
  FramedListViewCallback callback = nullptr;
  pf::Window* list_view = nullptr;
  pf::Font* list_font = nullptr;
  int selection = -1;  // the row last tapped
};

// Once, while the main window is created: registers the class, makes the two row fonts.
void RegisterFramedListViewClass(pf::Window* window, pf::Library* image_library);
FramedListView* CreateFramedListView(FramedListView* record, pf::Window* parent, int x, int y,
                                     int width, int height, FramedListViewCallback callback);
void AddFramedListViewRow(FramedListView* record, const char16_t* first_text,
                          const char16_t* second_text, int colour_index);
void DeleteFramedListViewRow(FramedListView* record, int row);
int GetFramedListViewSelection(const FramedListView* record);
// Moves the highlight one row down (step > 0) or up and reports the row it stands on as a
// tap on that row; the row, or -1 for an empty list.
int MoveFramedListViewSelection(FramedListView* record, int step);
// The same for any key the list moves on: the arrows, page up and down, home and end
// (pf::kKeyHome, ...); -1 for another key.
int MoveFramedListViewSelectionByKey(FramedListView* record, int key);
void DestroyFramedListView(FramedListView* record);
