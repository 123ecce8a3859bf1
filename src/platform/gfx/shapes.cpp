// Rectangles, rounded rectangles and ellipses, aliased like the handheld's shapes.
//
// Every shape is a rounded rectangle: a plain rectangle has no corner ellipse, an ellipse
// has one as large as the shape. A pixel belongs to the shape when its centre lies inside
// it, tested in doubled coordinates so that the test is exact and mirror-symmetric. The
// outline is the shape's outer ring (the pixels less than the pen width away from the
// outside, counted in 4-neighbour steps), so a 1-pixel outline is a thin 8-connected
// curve and the fill is exactly what the ring leaves inside.
#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "platform/gfx/canvas.h"
#include "platform/gfx/raster.h"

namespace pf {
namespace {

constexpr int kMaxDashedShapeRows = 4096;

__extension__ typedef __int128 Wide;

struct Span {
  int left = 0;
  int right = 0;  // exclusive; empty when right <= left
};

struct RoundedShape {
  int left, top, right, bottom;  // target coordinates, right and bottom excluded
  int ellipse_width, ellipse_height;

  // The row's run of pixels inside the shape.
  Span Row(int y) const {
    if (y < top || y >= bottom || left >= right) return Span{};
    int64_t y2 = 2 * int64_t(y) + 1;
    int64_t top_centre = 2 * int64_t(top) + ellipse_height;
    int64_t bottom_centre = 2 * int64_t(bottom) - ellipse_height;
    int64_t dy = y2 < top_centre ? top_centre - y2 : (y2 > bottom_centre ? y2 - bottom_centre : 0);
    if (dy == 0 || ellipse_width == 0) return Span{left, right};
    int64_t left_centre = 2 * int64_t(left) + ellipse_width;
    Wide ew2 = Wide(ellipse_width) * ellipse_width;
    Wide eh2 = Wide(ellipse_height) * ellipse_height;
    auto inside = [&](int x) {
      int64_t x2 = 2 * int64_t(x) + 1;
      int64_t dx = x2 < left_centre ? left_centre - x2 : 0;
      return Wide(dx) * dx * eh2 + Wide(dy) * dy * ew2 <= ew2 * eh2;
    };
    // The left half is searched; the right end mirrors the left one.
    int middle = int((int64_t(left) + right - 1) / 2);
    if (!inside(middle)) return Span{};
    int lo = left, hi = middle;
    while (lo < hi) {
      int mid = lo + (hi - lo) / 2;
      if (inside(mid)) {
        hi = mid;
      } else {
        lo = mid + 1;
      }
    }
    return Span{lo, int(int64_t(left) + right - lo)};
  }
};

RoundedShape MakeShape(const Canvas* c, int left, int top, int right, int bottom, int ellipse_width,
                       int ellipse_height) {
  if (right < left) std::swap(left, right);
  if (bottom < top) std::swap(top, bottom);
  RoundedShape s;
  s.left = ClampCoordinate(int64_t(left) + c->origin.x);
  s.top = ClampCoordinate(int64_t(top) + c->origin.y);
  s.right = ClampCoordinate(int64_t(right) + c->origin.x);
  s.bottom = ClampCoordinate(int64_t(bottom) + c->origin.y);
  s.ellipse_width = std::clamp(std::abs(ellipse_width), 0, s.right - s.left);
  s.ellipse_height = std::clamp(std::abs(ellipse_height), 0, s.bottom - s.top);
  if (s.ellipse_width == 0 || s.ellipse_height == 0) s.ellipse_width = s.ellipse_height = 0;
  return s;
}

// The rows [first, first + spans.size()) of a shape, eroded `steps` times: each step
// keeps a pixel only when its four neighbours are inside too. Rows beyond the computed
// range are taken as unbounded, so only the outermost `steps` rows may be off; callers
// compute that many rows more than they draw.
std::vector<Span> Erode(std::vector<Span> spans, int first, const RoundedShape& shape, int steps) {
  for (int step = 0; step < steps; ++step) {
    std::vector<Span> next(spans.size());
    for (size_t i = 0; i < spans.size(); ++i) {
      Span s = spans[i];
      Span inner{s.left + 1, s.right - 1};
      for (int d : {-1, 1}) {
        int64_t row = int64_t(first) + int64_t(i) + d;
        Span n;
        if (row < shape.top || row >= shape.bottom) {
          n = Span{};
        } else if (int64_t(i) + d < 0 || size_t(int64_t(i) + d) >= spans.size()) {
          continue;
        } else {
          n = spans[size_t(int64_t(i) + d)];
        }
        inner.left = std::max(inner.left, n.left);
        inner.right = std::min(inner.right, n.right);
      }
      next[i] = inner.right > inner.left ? inner : Span{};
    }
    spans.swap(next);
  }
  return spans;
}

// Where dashes fall on a closed outline: each pixel of the 1-pixel outer ring is given its
// place in order around the centre, and any ring pixel takes the place of its angle.
class DashPlaces {
 public:
  explicit DashPlaces(const RoundedShape& shape) : shape_(shape) {
    int rows = shape.bottom - shape.top;
    if (rows <= 0 || rows > kMaxDashedShapeRows || shape.right - shape.left > kMaxSurfaceSide) {
      return;
    }
    std::vector<Span> full(static_cast<size_t>(rows));
    for (int i = 0; i < rows; ++i)
      full[size_t(i)] = shape.Row(shape.top + i);
    std::vector<Span> inner = Erode(full, shape.top, shape, 1);
    for (int i = 0; i < rows; ++i) {
      ForRing(full[size_t(i)], inner[size_t(i)],
              [&](int x) { angles_.push_back(Angle(x, shape.top + i)); });
    }
    std::sort(angles_.begin(), angles_.end());
  }

  bool IsOn(int x, int y) const {
    if (angles_.empty()) return true;
    size_t place =
        size_t(std::lower_bound(angles_.begin(), angles_.end(), Angle(x, y)) - angles_.begin());
    return place % (kDashOn + kDashOff) < kDashOn;
  }

  template <typename F>
  static void ForRing(const Span& outer, const Span& inner, F f) {
    if (inner.right <= inner.left) {
      for (int x = outer.left; x < outer.right; ++x)
        f(x);
      return;
    }
    for (int x = outer.left; x < inner.left; ++x)
      f(x);
    for (int x = inner.right; x < outer.right; ++x)
      f(x);
  }

 private:
  double Angle(int x, int y) const {
    double cx = (double(2 * int64_t(x) + 1) - double(int64_t(shape_.left) + shape_.right)) /
                std::max(1, shape_.right - shape_.left);
    double cy = (double(2 * int64_t(y) + 1) - double(int64_t(shape_.top) + shape_.bottom)) /
                std::max(1, shape_.bottom - shape_.top);
    return std::atan2(cy, cx);
  }

  RoundedShape shape_;
  std::vector<double> angles_;
};

void DrawShape(Canvas* c, const RoundedShape& shape) {
  Rect area = DrawableArea(c);
  if (area.IsEmpty() || shape.right <= shape.left || shape.bottom <= shape.top) return;
  bool has_pen = c->pen.style != PenStyle::kNull;
  bool has_brush = c->brush.style != BrushStyle::kNull;
  if (!has_pen && !has_brush) return;
  int pen_width = has_pen ? std::clamp(c->pen.width, 1, kMaxPenWidth) : 0;

  // The rows that can show, with a margin for the erosion.
  int first = std::max(shape.top, area.top - pen_width - 1);
  int last = std::min(shape.bottom, area.bottom + pen_width + 1);
  if (first >= last) return;
  std::vector<Span> spans(size_t(last - first));
  for (int y = first; y < last; ++y)
    spans[size_t(y - first)] = shape.Row(y);
  std::vector<Span> inner = has_pen ? Erode(spans, first, shape, pen_width) : spans;

  std::optional<DashPlaces> dashes;
  if (has_pen && c->pen.style == PenStyle::kDash) dashes.emplace(shape);

  int draw_first = std::max(first, area.top);
  int draw_last = std::min(last, area.bottom);
  for (int y = draw_first; y < draw_last; ++y) {
    const Span& outer = spans[size_t(y - first)];
    const Span& fill = inner[size_t(y - first)];
    if (has_brush && fill.right > fill.left) {
      FillSpan(c->target, area, fill.left, fill.right, y, c->brush.color);
    }
    if (!has_pen) continue;
    if (!dashes) {
      if (fill.right <= fill.left) {
        FillSpan(c->target, area, outer.left, outer.right, y, c->pen.color);
      } else {
        FillSpan(c->target, area, outer.left, fill.left, y, c->pen.color);
        FillSpan(c->target, area, fill.right, outer.right, y, c->pen.color);
      }
      continue;
    }
    // The gaps between dashes take the background colour when it is opaque.
    Color* row = RowOf(c->target, y);
    bool opaque = c->background_mode == BackgroundMode::kOpaque;
    DashPlaces::ForRing(outer, fill, [&](int x) {
      if (x < area.left || x >= area.right) return;
      if (dashes->IsOn(x, y)) {
        row[x] = c->pen.color & 0xFFFFFF;
      } else if (opaque) {
        row[x] = c->background_color & 0xFFFFFF;
      }
    });
  }
}

}  // namespace

void DrawRectangle(Canvas* c, int left, int top, int right, int bottom) {
  if (c == nullptr) return;
  DrawShape(c, MakeShape(c, left, top, right, bottom, 0, 0));
}

void DrawRoundRect(Canvas* c, int left, int top, int right, int bottom, int ellipse_width,
                   int ellipse_height) {
  if (c == nullptr) return;
  DrawShape(c, MakeShape(c, left, top, right, bottom, ellipse_width, ellipse_height));
}

void DrawEllipse(Canvas* c, int left, int top, int right, int bottom) {
  if (c == nullptr) return;
  int64_t width = std::llabs(int64_t(right) - left);
  int64_t height = std::llabs(int64_t(bottom) - top);
  DrawShape(c, MakeShape(c, left, top, right, bottom, int(std::min<int64_t>(width, INT32_MAX)),
                         int(std::min<int64_t>(height, INT32_MAX))));
}

}  // namespace pf
