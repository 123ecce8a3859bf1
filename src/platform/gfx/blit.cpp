// Block transfers: plain copy, AND, and nearest-pixel stretch, clipped to the canvas clip,
// the destination surface and the source surface.
#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/gfx/canvas.h"
#include "platform/gfx/raster.h"

namespace pf {
namespace {

// The part of a same-size transfer that lands: destination rectangle in target
// coordinates and the source offset that goes with it.
struct Transfer {
  Rect dst;
  int src_x = 0;
  int src_y = 0;
};

bool ClipTransfer(const Canvas* c, int x, int y, int width, int height, const Surface* src, int sx,
                  int sy, Transfer* t) {
  if (src == nullptr || width <= 0 || height <= 0) return false;
  Rect area = DrawableArea(c);
  if (area.IsEmpty()) return false;
  int tx = ClampCoordinate(int64_t(x) + c->origin.x);
  int ty = ClampCoordinate(int64_t(y) + c->origin.y);
  sx = ClampCoordinate(sx);
  sy = ClampCoordinate(sy);
  width = ClampCoordinate(width);
  height = ClampCoordinate(height);
  // The source rectangle, moved onto the destination, limits the transfer as well.
  Rect dst = IntersectRects(Rect{tx, ty, tx + width, ty + height}, area);
  Rect src_on_dst{tx - sx, ty - sy, tx - sx + src->width, ty - sy + src->height};
  dst = IntersectRects(dst, src_on_dst);
  if (dst.IsEmpty()) return false;
  t->dst = dst;
  t->src_x = sx + (dst.left - tx);
  t->src_y = sy + (dst.top - ty);
  return true;
}

}  // namespace

void CopyBlock(Canvas* dst, int x, int y, int width, int height, const Surface* src, int sx,
               int sy) {
  Transfer t;
  if (!ClipTransfer(dst, x, y, width, height, src, sx, sy, &t)) return;
  size_t bytes = size_t(t.dst.Width()) * sizeof(Color);
  int rows = t.dst.Height();
  // A copy within one surface may overlap: walk the rows away from the overlap.
  bool upward = src == dst->target && t.src_y < t.dst.top;
  for (int i = 0; i < rows; ++i) {
    int row = upward ? rows - 1 - i : i;
    const Color* from = RowOf(src, t.src_y + row) + t.src_x;
    Color* to = RowOf(dst->target, t.dst.top + row) + t.dst.left;
    std::memmove(to, from, bytes);
  }
}

void AndBlock(Canvas* dst, int x, int y, int width, int height, const Surface* src, int sx,
              int sy) {
  Transfer t;
  if (!ClipTransfer(dst, x, y, width, height, src, sx, sy, &t)) return;
  int rows = t.dst.Height();
  int cols = t.dst.Width();
  bool upward = src == dst->target && t.src_y < t.dst.top;
  bool leftward = src == dst->target && t.src_y == t.dst.top && t.src_x < t.dst.left;
  for (int i = 0; i < rows; ++i) {
    int row = upward ? rows - 1 - i : i;
    const Color* from = RowOf(src, t.src_y + row) + t.src_x;
    Color* to = RowOf(dst->target, t.dst.top + row) + t.dst.left;
    for (int j = 0; j < cols; ++j) {
      int col = leftward ? cols - 1 - j : j;
      to[col] &= from[col];
    }
  }
}

void StretchBlock(Canvas* dst, int x, int y, int width, int height, const Surface* src, int sx,
                  int sy, int src_width, int src_height) {
  if (dst == nullptr || src == nullptr || width <= 0 || height <= 0 || src_width <= 0 ||
      src_height <= 0) {
    return;
  }
  if (width == src_width && height == src_height) {
    CopyBlock(dst, x, y, width, height, src, sx, sy);
    return;
  }
  Rect area = DrawableArea(dst);
  int tx = ClampCoordinate(int64_t(x) + dst->origin.x);
  int ty = ClampCoordinate(int64_t(y) + dst->origin.y);
  Rect out = IntersectRects(
      Rect{tx, ty, ClampCoordinate(int64_t(tx) + width), ClampCoordinate(int64_t(ty) + height)},
      area);
  if (out.IsEmpty()) return;
  // A copy of the source rows keeps a stretch within one surface from reading its output.
  const Surface* source = src;
  Surface copy;
  if (src == dst->target) {
    copy = *src;
    source = &copy;
  }
  // Destination pixel i takes the source pixel under its centre.
  auto pick = [](int i, int out_size, int in_size) {
    return int((int64_t(2 * i + 1) * in_size) / (int64_t(2) * out_size));
  };
  // The source column of every destination column, worked out once.
  std::vector<int> columns(size_t(out.Width()));
  for (int px = out.left; px < out.right; ++px) {
    int64_t col = int64_t(sx) + pick(px - tx, width, src_width);
    columns[size_t(px - out.left)] = col >= 0 && col < source->width ? int(col) : -1;
  }
  for (int py = out.top; py < out.bottom; ++py) {
    int64_t row = int64_t(sy) + pick(py - ty, height, src_height);
    if (row < 0 || row >= source->height) continue;
    const Color* from = RowOf(source, int(row));
    Color* to = RowOf(dst->target, py) + out.left;
    for (size_t i = 0; i < columns.size(); ++i) {
      if (columns[i] >= 0) to[i] = from[columns[i]];
    }
  }
}

}  // namespace pf
