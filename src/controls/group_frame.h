// A passive frame drawn from the pieces of bitmap 7000, with an optional title set into its
// top edge (window class "BFC"). Its window is shaped to the border alone, so whatever lies
// inside the frame shows through.
#pragma once

#include "platform/gfx/region.h"
#include "platform/resources/library.h"
#include "platform/resources/program_resources.h"
#include "platform/ui/window.h"

constexpr const char* kGroupFrameClass = "BFC";
constexpr int kGroupFrameBitmap = 7000;

struct GroupFrame {
  int x = 0, y = 0;
  int width = 0;
  int drawing_height = 0;  // window height + title offset
  pf::Window* window = nullptr;
  pf::Region* shape = nullptr;  // handed to the window, which owns it from then on
  char16_t* title = nullptr;    // or null
  int title_width = 0;          // measured width + 8; 0 without a title
  int title_offset = 0;         // 6 with a title, 0 without
  int active = 1;
};

// Once, while the main window is created: registers the class, loads the frame pieces.
void RegisterGroupFrameClass(pf::Instance* instance, pf::Window* window,
                             pf::Library* image_library);
GroupFrame* CreateGroupFrame(GroupFrame* record, pf::Window* parent, int x, int y, int width,
                             int height, const char16_t* title);
void DestroyGroupFrame(GroupFrame* record);
