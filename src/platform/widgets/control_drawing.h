// Drawing helpers and colours shared by the platform's own controls and chrome (list box,
// report list, menu bar, title bar, open-file dialog). Internal to the platform.
#pragma once

#include "platform/gfx/canvas.h"
#include "platform/gfx/font.h"

namespace pf::widgets {

// The platform's selection colours: a selected row is white on navy.
constexpr Color kHighlightBackground = Rgb(0, 0, 128);
constexpr Color kHighlightText = kWhite;
constexpr Color kGreyedText = Rgb(160, 160, 160);

// Narrows a canvas's clip to a rectangle (canvas coordinates) for its lifetime.
class ClipScope {
 public:
  ClipScope(Canvas* canvas, const Rect& rect);
  ~ClipScope();
  ClipScope(const ClipScope&) = delete;
  ClipScope& operator=(const ClipScope&) = delete;

 private:
  Canvas* canvas_;
  Rect saved_;
};

// How many units of text fit into max_width pixels with the canvas's font, and whether
// the text had to be cut (then ".." follows the kept units).
struct FittedText {
  int length = 0;
  bool cut = false;
};
FittedText FitText(Canvas* c, const char16_t* text, int max_width);
// Draws text at (x, y), cut with a trailing ".." when wider than max_width.
void DrawFittedText(Canvas* c, int x, int y, int max_width, const char16_t* text);

// Fills a rectangle row by row from `top` to `bottom` colour.
void FillVerticalGradient(Canvas* c, const Rect& rect, Color top, Color bottom);

// Draws a 1-pixel frame just inside the rectangle.
void DrawFrame(Canvas* c, const Rect& rect, Color color);

// Text height of a font (its line height); the system font when null.
int LineHeight(Font* font);

}  // namespace pf::widgets
