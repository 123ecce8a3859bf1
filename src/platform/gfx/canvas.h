// Drawing contexts. A Canvas draws onto a surface through an origin and a clip rectangle,
// with a selected pen, brush and font, like the handheld's device contexts:
// - a line runs from its start point up to one pixel short of its end point, and the next
//   LineTo continues from there;
// - shape calls (rectangle, round rectangle, ellipse) fill the inside with the brush and
//   outline it with the pen, the right and bottom edges excluded as for every rectangle;
//   a wide pen's outline lies inside the shape;
// - a wide pen draws lines with a square brush; the gaps of a dashed pen take the
//   background colour when the background mode is opaque.
#pragma once

#include "platform/gfx/geometry.h"
#include "platform/gfx/surface.h"

namespace pf {

struct Font;

enum class PenStyle { kSolid, kDash, kNull };
struct Pen {
  PenStyle style = PenStyle::kSolid;
  int width = 1;
  Color color = kBlack;
};
constexpr Pen kBlackPen{PenStyle::kSolid, 1, kBlack};
constexpr Pen kWhitePen{PenStyle::kSolid, 1, kWhite};
constexpr Pen kNullPen{PenStyle::kNull, 1, kBlack};

enum class BrushStyle { kSolid, kNull };
struct Brush {
  BrushStyle style = BrushStyle::kSolid;
  Color color = kWhite;
};
constexpr Brush kWhiteBrush{BrushStyle::kSolid, kWhite};
constexpr Brush kNullBrush{BrushStyle::kNull, kWhite};
inline Brush SolidBrush(Color c) {
  return Brush{BrushStyle::kSolid, c};
}
inline Pen SolidPen(Color c, int width = 1) {
  return Pen{PenStyle::kSolid, width, c};
}

enum class BackgroundMode { kTransparent, kOpaque };

struct Canvas {
  Surface* target = nullptr;
  bool owns_target = false;  // a memory canvas owns its surface
  Point origin;              // where the canvas's (0, 0) lies on the target
  Rect clip;                 // in target coordinates
  Pen pen = kBlackPen;
  Brush brush = kWhiteBrush;
  Font* font = nullptr;  // null: the system font
  Color text_color = kBlack;
  Color background_color = kWhite;
  BackgroundMode background_mode = BackgroundMode::kOpaque;
  Point position;  // current position for LineTo
};

// A memory canvas with its own surface of the size (an "off-screen image").
Canvas* CreateMemoryCanvas(int width, int height, Color fill = kWhite);
// A canvas drawing onto an existing surface (not owned).
Canvas* CreateSurfaceCanvas(Surface* target);
void DeleteCanvas(Canvas* canvas);  // deletes the surface too when owned

// Selection; each returns what was selected before.
Pen SelectPen(Canvas* c, const Pen& pen);
Brush SelectBrush(Canvas* c, const Brush& brush);
Font* SelectFont(Canvas* c, Font* font);
Color SetTextColor(Canvas* c, Color color);
Color SetBackgroundColor(Canvas* c, Color color);
BackgroundMode SetBackgroundMode(Canvas* c, BackgroundMode mode);

// Lines.
void MoveTo(Canvas* c, int x, int y);
void LineTo(Canvas* c, int x, int y);
void DrawHorizontalLine(Canvas* c, int x0, int x1, int y, Color color);  // x1 excluded
void DrawVerticalLine(Canvas* c, int x, int y0, int y1, Color color);    // y1 excluded

// Shapes in canvas coordinates.
void FillRect(Canvas* c, const Rect& r, const Brush& brush);
void DrawRectangle(Canvas* c, int left, int top, int right, int bottom);
void DrawRoundRect(Canvas* c, int left, int top, int right, int bottom, int ellipse_width,
                   int ellipse_height);
void DrawEllipse(Canvas* c, int left, int top, int right, int bottom);

// Block transfers from a source surface (source coordinates are the surface's own).
void CopyBlock(Canvas* dst, int x, int y, int width, int height, const Surface* src, int sx,
               int sy);
void AndBlock(Canvas* dst, int x, int y, int width, int height, const Surface* src, int sx,
              int sy);  // destination = destination AND source, per colour bit
void StretchBlock(Canvas* dst, int x, int y, int width, int height, const Surface* src, int sx,
                  int sy, int src_width, int src_height);  // nearest pixel

// Direct pixels in canvas coordinates (clipped).
void PutPixel(Canvas* c, int x, int y, Color color);
Color PeekPixel(const Canvas* c, int x, int y);

}  // namespace pf
