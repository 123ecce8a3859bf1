// A caption bar drawn into a window of its user's (the message box): a background from
// bitmap 810, an icon (850) and a title that light up under the stylus, and a close box
// (820) that answers when the stylus is lifted on it.
#pragma once

#include "platform/gfx/canvas.h"
#include "platform/gfx/geometry.h"
#include "platform/resources/library.h"
#include "platform/ui/window.h"

constexpr int kCaptionBackgroundBitmap = 810;
constexpr int kCaptionCloseBoxBitmap = 820;
constexpr int kCaptionIconBitmap = 850;

// Title and close states: 0 normal, 1 stylus over it, 2 stylus pressed on it.
struct CaptionBar {
  int width = 0;   // of the window it is drawn on
  int height = 0;  // of the bar
  char16_t title[256] = {};
  int title_state = 0;
  int close_state = 0;
  pf::Rect close_box;  // (width - 25, 4, width - 6, 18)
  pf::Window* window = nullptr;
};

// Once, while the main window is created: loads the three shared pictures.
void LoadCaptionBarImages(pf::Window* window, pf::Library* image_library);
void CreateCaptionBar(CaptionBar* record, pf::Window* window, int width, int height,
                      const char16_t* title);
void DestroyCaptionBar(CaptionBar* record);
// The whole bar; with dc null on the window's own image.
void DrawCaptionBar(CaptionBar* record, pf::Canvas* dc);
// Stylus points in the window's client coordinates. MouseUp: true when lifted on the close box.
void CaptionBarMouseMove(CaptionBar* record, pf::Point point);
void CaptionBarMouseDown(CaptionBar* record, pf::Point point);
bool CaptionBarMouseUp(CaptionBar* record, pf::Point point);
