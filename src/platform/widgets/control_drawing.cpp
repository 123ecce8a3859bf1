/*
 * Narrows canvas clipping, shortens text and paints gradients and frames with the canvas's
 * measuring and line calls. Text takes two steps: FitText decides from prefix widths how many
 * units stay, then DrawFittedText draws those and, after a cut, the dots. A ClipScope changes the
 * canvas's own clip until it is destroyed, so nested scopes must end in reverse order.
 */
#include "platform/widgets/control_drawing.h"

#include <vector>

#include "platform/text.h"

namespace pf::widgets {

ClipScope::ClipScope(Canvas* canvas, const Rect& rect) : canvas_(canvas), saved_(canvas->clip) {
  Rect target = OffsetRect(rect, canvas->origin.x, canvas->origin.y);
  canvas->clip = IntersectRects(saved_, target);
}

ClipScope::~ClipScope() {
  canvas_->clip = saved_;
}

FittedText FitText(Canvas* c, const char16_t* text, int max_width) {
  FittedText fitted;
  if (text == nullptr || max_width <= 0) return fitted;
  int length = int(TextLength(text));
  if (length == 0) return fitted;
  // widths[i] is the width of the first i + 1 units, so the last entry measures the whole text.
  std::vector<int> widths(size_t(length), 0);
  MeasurePrefixes(c, text, length, widths.data());
  if (widths[size_t(length) - 1] <= max_width) {
    fitted.length = length;
    return fitted;
  }
  // Keep as many units as leave room for the "..".
  int dots = MeasureText(c, u"..", 2).width;
  // With prefix widths 6, 12, 18, 24, dots 4 wide and max_width 17, two units stay: 12 + 4 fits,
  // 18 + 4 does not.
  int kept = 0;
  while (kept < length && widths[size_t(kept)] + dots <= max_width)
    ++kept;
  // Do not split a surrogate pair.
  if (kept > 0 && text[kept - 1] >= 0xD800 && text[kept - 1] <= 0xDBFF) --kept;
  fitted.length = kept;
  fitted.cut = true;
  return fitted;
}

void DrawFittedText(Canvas* c, int x, int y, int max_width, const char16_t* text) {
  FittedText fitted = FitText(c, text, max_width);
  if (fitted.length > 0) DrawText(c, x, y, text, fitted.length);
  if (fitted.cut) {
    int width = fitted.length > 0 ? MeasureText(c, text, fitted.length).width : 0;
    DrawText(c, x + width, y, u"..", 2);
  }
}

void FillVerticalGradient(Canvas* c, const Rect& rect, Color top, Color bottom) {
  int height = rect.Height();
  for (int row = 0; row < height; ++row) {
    // The last row gets exactly the bottom colour; a single row divides by 1 instead of 0.
    int span = height > 1 ? height - 1 : 1;
    auto mix = [&](int a, int b) { return a + (b - a) * row / span; };
    Color color = Rgb(mix(RedOf(top), RedOf(bottom)), mix(GreenOf(top), GreenOf(bottom)),
                      mix(BlueOf(top), BlueOf(bottom)));
    DrawHorizontalLine(c, rect.left, rect.right, rect.top + row, color);
  }
}

void DrawFrame(Canvas* c, const Rect& rect, Color color) {
  if (rect.IsEmpty()) return;
  DrawHorizontalLine(c, rect.left, rect.right, rect.top, color);
  DrawHorizontalLine(c, rect.left, rect.right, rect.bottom - 1, color);
  DrawVerticalLine(c, rect.left, rect.top, rect.bottom, color);
  DrawVerticalLine(c, rect.right - 1, rect.top, rect.bottom, color);
}

int LineHeight(Font* font) {
  int height = GetFontMetrics(font != nullptr ? font : GetSystemFont()).height;
  // At least 1, because the lists divide by heights derived from it.
  return height > 0 ? height : 1;
}

}  // namespace pf::widgets
