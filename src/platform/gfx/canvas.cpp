// Canvases: creation and selection, single pixels, rectangles of one colour and lines.
#include "platform/gfx/canvas.h"

#include <algorithm>
#include <cstdlib>

#include "platform/gfx/raster.h"

namespace pf {
namespace {

// The limit is applied when a line is drawn; the selected pen keeps the width it was given. A
// width of zero or less draws as 1.
int PenWidth(const Pen& pen) {
  return std::clamp(pen.width, 1, kMaxPenWidth);
}

// The square a wide pen covers around a point: for an even width the extra pixel lies
// to the left and above.
void StampPen(Surface* s, const Rect& area, int x, int y, int width, Color color) {
  // At x = 10 a width of 4 covers columns 8 to 11, a width of 3 columns 9 to 11.
  int x0 = x - width / 2;
  int y0 = y - width / 2;
  for (int row = y0; row < y0 + width; ++row)
    FillSpan(s, area, x0, x0 + width, row, color);
}

// A run like a line from a0 to a1, in target coordinates: a0 drawn, a1 not, whichever way
// it runs.
void OrderRun(int a0, int a1, int origin, int* from, int* to) {
  int64_t start = int64_t(a0) + origin;
  int64_t end = int64_t(a1) + origin;
  // A run from 10 to 5 becomes the half-open range 6 to 11: pixel 10 is drawn and pixel 5 is not.
  // Equal ends give an empty run.
  if (end < start) {
    int64_t first = end + 1;
    end = start + 1;
    start = first;
  }
  *from = ClampCoordinate(start);
  *to = ClampCoordinate(end);
}

}  // namespace

// Callers add the origin in 64 bits and narrow only here, so a sum past the int range lands on the
// limit instead of wrapping.
int ClampCoordinate(int64_t v) {
  return int(std::clamp<int64_t>(v, -kCoordinateLimit, kCoordinateLimit));
}

// A canvas that is null or has no target gives an empty area. Drawing calls test for that before
// they touch the target's rows.
Rect DrawableArea(const Canvas* c) {
  if (c == nullptr || c->target == nullptr) return Rect{};
  return IntersectRects(c->clip, Rect{0, 0, c->target->width, c->target->height});
}

// Clips to the area only, so the area must itself lie within the surface, as DrawableArea's result
// does. x1 is excluded.
void FillSpan(Surface* s, const Rect& area, int x0, int x1, int y, Color color) {
  if (y < area.top || y >= area.bottom) return;
  x0 = std::max(x0, area.left);
  x1 = std::min(x1, area.right);
  if (x0 >= x1) return;
  Color* row = RowOf(s, y);
  std::fill(row + x0, row + x1, color & 0xFFFFFF);
}

// Does no clipping: the rectangle must already lie within the surface. FillRect and DrawText
// intersect theirs with the drawable area first.
void FillArea(Surface* s, const Rect& rect, Color color) {
  for (int y = rect.top; y < rect.bottom; ++y) {
    Color* row = RowOf(s, y);
    std::fill(row + rect.left, row + rect.right, color & 0xFFFFFF);
  }
}

// ---- creation and selection ----

Canvas* CreateMemoryCanvas(int width, int height, Color fill) {
  Canvas* c = CreateSurfaceCanvas(CreateSurface(width, height, fill));
  // CreateSurfaceCanvas leaves the surface unowned; without this flag DeleteCanvas would not
  // release it.
  c->owns_target = true;
  return c;
}

Canvas* CreateSurfaceCanvas(Surface* target) {
  Canvas* c = new Canvas;
  c->target = target;
  // The clip starts as the whole surface. With a null target it stays at its default, and
  // DrawableArea reports nothing to draw on.
  if (target != nullptr) c->clip = Rect{0, 0, target->width, target->height};
  return c;
}

void DeleteCanvas(Canvas* canvas) {
  if (canvas == nullptr) return;
  // The surface goes first, while the canvas still holds the pointer to it. A borrowed surface and
  // the selected font are left to their owners.
  if (canvas->owns_target) DeleteSurface(canvas->target);
  delete canvas;
}

// The returned pen lets a caller restore the earlier selection. On a null canvas the argument
// itself comes back.
Pen SelectPen(Canvas* c, const Pen& pen) {
  if (c == nullptr) return pen;
  Pen old = c->pen;
  c->pen = pen;
  return old;
}

Brush SelectBrush(Canvas* c, const Brush& brush) {
  if (c == nullptr) return brush;
  Brush old = c->brush;
  c->brush = brush;
  return old;
}

// The canvas keeps only the pointer, so the font must outlive its selection. A null result can
// also mean that the system font was in use.
Font* SelectFont(Canvas* c, Font* font) {
  if (c == nullptr) return nullptr;
  Font* old = c->font;
  c->font = font;
  return old;
}

Color SetTextColor(Canvas* c, Color color) {
  if (c == nullptr) return color;
  Color old = c->text_color;
  c->text_color = color;
  return old;
}

Color SetBackgroundColor(Canvas* c, Color color) {
  if (c == nullptr) return color;
  Color old = c->background_color;
  c->background_color = color;
  return old;
}

BackgroundMode SetBackgroundMode(Canvas* c, BackgroundMode mode) {
  if (c == nullptr) return mode;
  BackgroundMode old = c->background_mode;
  c->background_mode = mode;
  return old;
}

// ---- pixels ----

void PutPixel(Canvas* c, int x, int y, Color color) {
  Rect area = DrawableArea(c);
  int tx = ClampCoordinate(int64_t(x) + c->origin.x);
  int ty = ClampCoordinate(int64_t(y) + c->origin.y);
  if (area.Contains(tx, ty)) RowOf(c->target, ty)[tx] = color & 0xFFFFFF;
}

// Reads pass by the clip: only the origin is applied before GetPixel.
Color PeekPixel(const Canvas* c, int x, int y) {
  if (c == nullptr) return kBlack;
  return GetPixel(c->target, ClampCoordinate(int64_t(x) + c->origin.x),
                  ClampCoordinate(int64_t(y) + c->origin.y));
}

// ---- rectangles of one colour ----

void FillRect(Canvas* c, const Rect& r, const Brush& brush) {
  if (brush.style == BrushStyle::kNull) return;
  Rect area = DrawableArea(c);
  if (area.IsEmpty() || r.IsEmpty()) return;
  Rect target{ClampCoordinate(int64_t(r.left) + c->origin.x),
              ClampCoordinate(int64_t(r.top) + c->origin.y),
              ClampCoordinate(int64_t(r.right) + c->origin.x),
              ClampCoordinate(int64_t(r.bottom) + c->origin.y)};
  Rect inside = IntersectRects(target, area);
  if (!inside.IsEmpty()) FillArea(c->target, inside, brush.color);
}

// ---- lines ----

void MoveTo(Canvas* c, int x, int y) {
  if (c != nullptr) c->position = Point{x, y};
}

void LineTo(Canvas* c, int x, int y) {
  if (c == nullptr) return;
  Point from = c->position;
  // The position moves before the early returns below, so a null pen or an empty clip still leaves
  // the next LineTo starting at the right point. It is kept in canvas coordinates, without the
  // origin.
  c->position = Point{x, y};
  if (c->pen.style == PenStyle::kNull) return;
  Rect area = DrawableArea(c);
  if (area.IsEmpty()) return;

  int x0 = ClampCoordinate(int64_t(from.x) + c->origin.x);
  int y0 = ClampCoordinate(int64_t(from.y) + c->origin.y);
  int x1 = ClampCoordinate(int64_t(x) + c->origin.x);
  int y1 = ClampCoordinate(int64_t(y) + c->origin.y);
  int64_t dx = int64_t(x1) - x0;
  int64_t dy = int64_t(y1) - y0;
  // The line steps one pixel at a time along its longer axis, so it has no holes; a tie goes to x.
  bool x_major = std::llabs(dx) >= std::llabs(dy);
  int64_t major = x_major ? std::llabs(dx) : std::llabs(dy);  // number of points drawn
  int64_t minor = x_major ? std::llabs(dy) : std::llabs(dx);
  if (major == 0) return;  // the end point is never drawn
  int major_step = (x_major ? dx : dy) > 0 ? 1 : -1;
  int minor_step = (x_major ? dy : dx) > 0 ? 1 : -1;
  int major_start = x_major ? x0 : y0;
  int minor_start = x_major ? y0 : x0;

  // Only the steps whose major coordinate can reach the area are walked.
  int width = PenWidth(c->pen);
  // The margin of one pen width keeps points just outside the area whose square still reaches into
  // it.
  int64_t low = (x_major ? area.left : area.top) - width;
  int64_t high = (x_major ? area.right : area.bottom) + width;
  int64_t first = 0;
  int64_t last = major;  // exclusive
  if (major_step > 0) {
    first = std::max<int64_t>(first, low - major_start);
    last = std::min<int64_t>(last, high - major_start);
  } else {
    // Running left or up, the coordinate falls as the step grows, so the high edge sets the first
    // step. From 50 with an area of 0 to 20 and width 1, steps 29 to 50 are walked, which are
    // coordinates 21 down to 0.
    first = std::max<int64_t>(first, major_start - high);
    last = std::min<int64_t>(last, major_start - low);
  }

  bool dashed = c->pen.style == PenStyle::kDash;
  if (first >= last) return;
  Color ink = c->pen.color & 0xFFFFFF;
  if (!dashed && width == 1 && minor == 0) {
    // Straight along an axis: one run.
    int a0 = int(major_start + major_step * first);
    // The last drawn point is step last - 1. Both ends are therefore drawn pixels, and the + 1
    // below makes the range half-open in either direction.
    int a1 = int(major_start + major_step * (last - 1));
    int lo = std::min(a0, a1), hi = std::max(a0, a1) + 1;
    if (x_major) {
      FillSpan(c->target, area, lo, hi, y0, ink);
    } else if (x0 >= area.left && x0 < area.right) {
      for (int py = std::max(lo, area.top); py < std::min(hi, area.bottom); ++py) {
        RowOf(c->target, py)[x0] = ink;
      }
    }
    return;
  }

  // The gaps between dashes take the background colour when it is opaque.
  bool fill_gaps = dashed && c->background_mode == BackgroundMode::kOpaque;
  Color gap_color = c->background_color & 0xFFFFFF;
  // The minor coordinate is rounded to the nearest pixel, as the classic stepping does:
  // offset = (2 k minor + major) / (2 major), kept up step by step.
  int64_t denominator = 2 * major;
  // Computed for the first walked step rather than stepped up from zero, so clipping does not
  // shift the line. From (0, 0) to (5, 2) the numerators 5, 9, 13, 17 and 21 over 10 give rows 0,
  // 0, 1, 1 and 2.
  int64_t numerator = 2 * first * minor + major;
  int64_t offset = numerator / denominator;
  int64_t remainder = numerator % denominator;
  // The dash pattern also counts from the line's own start, so a clipped line keeps its dashes in
  // place. Each LineTo begins a new dash.
  int dash_place = int(first % (kDashOn + kDashOff));
  for (int64_t k = first; k < last; ++k) {
    bool gap = dashed && dash_place >= kDashOn;
    if (!gap || fill_gaps) {
      Color color = gap ? gap_color : ink;
      int a = int(major_start + major_step * k);
      int b = int(minor_start + minor_step * offset);
      int px = x_major ? a : b;
      int py = x_major ? b : a;
      if (width == 1) {
        if (area.Contains(px, py)) RowOf(c->target, py)[px] = color;
      } else {
        StampPen(c->target, area, px, py, width, color);
      }
    }
    // This runs for skipped gaps too, or the line would bend after them. The minor length never
    // exceeds the major one, so a single subtraction is enough.
    remainder += 2 * minor;
    if (remainder >= denominator) {
      remainder -= denominator;
      ++offset;
    }
    if (++dash_place == kDashOn + kDashOff) dash_place = 0;
  }
}

// Takes its colour from the argument; the pen and the current position play no part.
void DrawHorizontalLine(Canvas* c, int x0, int x1, int y, Color color) {
  Rect area = DrawableArea(c);
  if (area.IsEmpty()) return;
  int from = 0, to = 0;
  OrderRun(x0, x1, c->origin.x, &from, &to);
  FillSpan(c->target, area, from, to, ClampCoordinate(int64_t(y) + c->origin.y), color);
}

void DrawVerticalLine(Canvas* c, int x, int y0, int y1, Color color) {
  Rect area = DrawableArea(c);
  if (area.IsEmpty()) return;
  int tx = ClampCoordinate(int64_t(x) + c->origin.x);
  // The column is tested once here, so the loop has only rows to clip.
  if (tx < area.left || tx >= area.right) return;
  int from = 0, to = 0;
  OrderRun(y0, y1, c->origin.y, &from, &to);
  for (int ty = std::max(from, area.top); ty < std::min(to, area.bottom); ++ty) {
    RowOf(c->target, ty)[tx] = color & 0xFFFFFF;
  }
}

}  // namespace pf
