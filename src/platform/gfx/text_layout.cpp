// Text laid out in a rectangle: one line per line break and, with word wrap, lines broken
// at spaces to fit the width.
#include <algorithm>
#include <vector>

#include "platform/gfx/font.h"
#include "platform/gfx/raster.h"

namespace pf {
namespace {

struct Line {
  int start = 0;
  int end = 0;  // exclusive
};

bool IsSpace(char16_t ch) {
  return ch == u' ';
}
bool IsLowSurrogate(char16_t ch) {
  return ch >= 0xDC00 && ch <= 0xDFFF;
}

// Breaks one paragraph (no line breaks inside) into lines of at most `width` pixels.
// prefix[i] is the width of the paragraph's first i + 1 units.
void WrapParagraph(const char16_t* text, int start, int end, const std::vector<int>& prefix,
                   int width, std::vector<Line>* lines) {
  auto width_of = [&](int from, int to) {  // units [from, to) of the whole text
    if (to <= from) return 0;
    return prefix[size_t(to - 1)] - (from > 0 ? prefix[size_t(from - 1)] : 0);
  };
  int line_start = start;
  bool first = true;
  while (first || line_start < end) {
    if (!first) {
      // A wrapped line does not begin with the spaces it was broken at.
      while (line_start < end && IsSpace(text[line_start]))
        ++line_start;
      if (line_start >= end) break;
    }
    first = false;
    // The most units that fit.
    int fit = line_start;
    while (fit < end && width_of(line_start, fit + 1) <= width)
      ++fit;
    if (fit >= end) {
      lines->push_back(Line{line_start, end});
      return;
    }
    int line_end = -1;
    if (IsSpace(text[fit])) {
      line_end = fit;  // the next word starts after the spaces
    } else {
      // Back to the last space that follows a word on this line.
      for (int k = fit - 1; k > line_start; --k) {
        if (IsSpace(text[k]) && !IsSpace(text[k - 1])) {
          line_end = k;
          break;
        }
      }
    }
    if (line_end < 0) {
      // One word wider than the line: broken at the unit that overflows, keeping at least
      // one character and never splitting a surrogate pair.
      line_end = std::max(fit, line_start + 1);
      if (line_end < end && IsLowSurrogate(text[line_end]) && line_end - 1 > line_start) {
        --line_end;
      } else if (line_end < end && IsLowSurrogate(text[line_end])) {
        ++line_end;
      }
    }
    // Trailing spaces take no room on the line.
    int visible_end = line_end;
    while (visible_end > line_start && IsSpace(text[visible_end - 1]))
      --visible_end;
    lines->push_back(Line{line_start, visible_end});
    line_start = line_end;
  }
}

std::vector<Line> LayOut(Canvas* c, const char16_t* text, int length, int width, bool wrap) {
  std::vector<Line> lines;
  if (length <= 0) return lines;
  std::vector<int> prefix;
  if (wrap) {
    prefix.resize(size_t(length));
    MeasurePrefixes(c, text, length, prefix.data());
  }
  int start = 0;
  while (start <= length) {
    int end = start;
    while (end < length && text[end] != u'\n' && text[end] != u'\r')
      ++end;
    if (wrap) {
      WrapParagraph(text, start, end, prefix, width, &lines);
    } else {
      lines.push_back(Line{start, end});
    }
    if (end >= length) break;
    // "\r\n" is one line break.
    int next = end + 1;
    if (text[end] == u'\r' && next < length && text[next] == u'\n') ++next;
    // A break at the very end starts no further line.
    if (next >= length) break;
    start = next;
  }
  return lines;
}

}  // namespace

int DrawTextInRect(Canvas* c, const Rect& rect, const char16_t* text, int length, unsigned flags) {
  if (text == nullptr) return 0;
  if (length < 0) {
    length = 0;
    while (text[length] != 0)
      ++length;
  }
  std::vector<Line> lines = LayOut(c, text, length, rect.Width(), (flags & kTextWordWrap) != 0);
  int line_height = GetFontMetrics(c != nullptr ? c->font : nullptr).height;
  int height = int(std::min<int64_t>(int64_t(lines.size()) * line_height, INT32_MAX));
  if ((flags & kTextCalcOnly) != 0 || c == nullptr || c->target == nullptr) return height;

  Rect saved_clip = c->clip;
  if ((flags & kTextClip) != 0) {
    c->clip = IntersectRects(c->clip, OffsetRect(rect, c->origin.x, c->origin.y));
  }
  Rect area = DrawableArea(c);
  for (size_t i = 0; i < lines.size(); ++i) {
    int64_t y = int64_t(rect.top) + int64_t(i) * line_height;
    // Lines entirely above or below what can show are skipped.
    if (y + c->origin.y >= area.bottom) break;
    if (y + line_height + c->origin.y <= area.top) continue;
    const Line& line = lines[i];
    if (line.end > line.start) {
      DrawText(c, rect.left, int(y), text + line.start, line.end - line.start);
    }
  }
  c->clip = saved_clip;
  return height;
}

namespace {

// A 1 x 1 canvas holding the font for the time of one measurement.
template <typename Measure>
auto WithMeasuringCanvas(Font* font, Measure measure) -> decltype(measure(nullptr)) {
  Canvas* c = CreateMemoryCanvas(1, 1);
  if (c == nullptr) return {};
  SelectFont(c, font);
  auto result = measure(c);
  SelectFont(c, nullptr);
  DeleteCanvas(c);
  return result;
}

}  // namespace

Size MeasureTextInFont(Font* font, const char16_t* text, int length) {
  return WithMeasuringCanvas(font, [&](Canvas* c) { return MeasureText(c, text, length); });
}

int MeasureWrappedHeight(Font* font, int width, const char16_t* text, int length) {
  return WithMeasuringCanvas(font, [&](Canvas* c) {
    return DrawTextInRect(c, Rect{0, 0, width, 0x7FFF}, text, length,
                          kTextWordWrap | kTextCalcOnly);
  });
}

}  // namespace pf
