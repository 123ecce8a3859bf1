// A white rounded panel on the lined background (window class "FWClass") whose content its
// owner draws through a callback into the panel's off-screen image.
#pragma once

#include "platform/gfx/canvas.h"
#include "platform/ui/window.h"

constexpr const char* kContentPanelClass = "FWClass";

using ContentPanelPaint = void (*)(pf::Canvas* dc);

struct ContentPanel {
  int width = 0, height = 0;
  pf::Canvas* image = nullptr;                 // the panel's picture, width x height
  pf::Surface* image_bitmap = nullptr;         // the surface behind image
  ContentPanelPaint paint_callback = nullptr;  // or null
  int active = 1;                              // non-zero: darker border and the enabled ruling
  pf::Window* window = nullptr;
};

ContentPanel* CreateContentPanel(ContentPanel* record, pf::Window* parent, int x, int y, int width,
                                 int height, ContentPanelPaint paint_callback);
// Stores the flag and asks for a repaint without erasing, so the new content shows at once
// and without a flash of the background.
void RedrawContentPanel(ContentPanel* record, int active);
void DestroyContentPanel(ContentPanel* record);
