/*
 * Converts row numbers to pixels and stylus positions back to rows, for a bar whose whole state
 * lives in the caller's ScrollBar. No geometry is stored: rectangles are worked out afresh from
 * bounds, total, page and top, so drawing and hit testing agree. A press picks the part and acts
 * on it once, repeats and drags work on that remembered part, and a release forgets it. Changes of
 * top go through SetTop, which keeps it in range and reports whether it moved.
 */
#include "platform/widgets/scroll_bar.h"

#include <algorithm>
#include <cstdint>

#include "platform/ui/input.h"
#include "platform/widgets/control_drawing.h"

namespace pf::widgets {
namespace {

constexpr int kMinThumb = 10;

constexpr Color kTrack = Rgb(232, 234, 240);
constexpr Color kEdge = Rgb(150, 156, 172);
constexpr Color kButtonFace = Rgb(212, 216, 228);
constexpr Color kButtonPressed = Rgb(150, 162, 196);
constexpr Color kGlyph = Rgb(30, 40, 90);
constexpr Color kGlyphDisabled = Rgb(172, 176, 186);
constexpr Color kThumbFace = Rgb(176, 186, 212);
constexpr Color kThumbDragged = Rgb(128, 142, 186);
constexpr Color kThumbEdge = Rgb(104, 114, 150);

// An arrow is as high as the bar is wide until two no longer fit, then each takes half the height:
// 13 by 100 gives 13, 13 by 20 gives 10.
int ArrowLength(const ScrollBar& bar) {
  int width = bar.bounds.Width();
  return std::min(width, bar.bounds.Height() / 2);
}

// The track between the arrows.
Rect TrackRect(const ScrollBar& bar) {
  int arrow = ArrowLength(bar);
  return Rect{bar.bounds.left, bar.bounds.top + arrow, bar.bounds.right, bar.bounds.bottom - arrow};
}

int ThumbLength(const ScrollBar& bar) {
  int track = TrackRect(bar).Height();
  if (bar.total <= 0) return track;
  // The thumb's share of the track is page over total: track 80, page 10, total 40 gives 20. With
  // 100 rows the 8 pixels are raised to 10. A track under 10 lowers that minimum too, as clamp
  // needs its low bound no higher than its high one.
  int length = int(int64_t(track) * bar.page / bar.total);
  return std::clamp(length, std::min(kMinThumb, track), track);
}

int ThumbTopFor(const ScrollBar& bar, int top) {
  Rect track = TrackRect(bar);
  int room = track.Height() - ThumbLength(bar);
  int max_top = MaxTop(bar);
  if (max_top <= 0 || room <= 0) return track.top;
  // Adding half the divisor rounds to the nearest pixel: room 50, max_top 30 and top 7 give 365 /
  // 30 = 12.
  return track.top + int((int64_t(room) * top + max_top / 2) / max_top);
}

bool Step(ScrollBar* bar, ScrollPart part) {
  switch (part) {
    case ScrollPart::kUpArrow:
      return SetTop(bar, bar->top - 1);
    case ScrollPart::kDownArrow:
      return SetTop(bar, bar->top + 1);
    case ScrollPart::kPageUp:
      // Paging stops once the thumb has reached the stylus.
      if (bar->stylus_y >= ThumbRect(*bar).top) return false;
      // A page of 0 still moves one row.
      return SetTop(bar, bar->top - std::max(1, bar->page));
    case ScrollPart::kPageDown:
      if (bar->stylus_y < ThumbRect(*bar).bottom) return false;
      return SetTop(bar, bar->top + std::max(1, bar->page));
    default:
      return false;
  }
}

void DrawArrow(Canvas* c, const Rect& r, bool up, bool pressed, bool enabled) {
  FillRect(c, r, SolidBrush(pressed ? kButtonPressed : kButtonFace));
  DrawFrame(c, r, kEdge);
  // A small triangle of four rows, 7 pixels at its base.
  int cx = r.left + r.Width() / 2;
  int cy = r.top + r.Height() / 2;
  Color glyph = enabled ? kGlyph : kGlyphDisabled;
  for (int i = 0; i < 4; ++i) {
    // Both directions fill rows cy - 2 to cy + 1; the tip is at i = 0, on the top row for up and
    // the bottom row for down.
    int y = up ? cy - 2 + i : cy + 1 - i;
    DrawHorizontalLine(c, cx - i, cx + i + 1, y, glyph);
  }
}

}  // namespace

int MaxTop(const ScrollBar& bar) {
  // A page below 1 counts as 1, so 5 rows with page 0 can scroll to top 4, the last row.
  return std::max(0, bar.total - std::max(1, bar.page));
}
bool CanScroll(const ScrollBar& bar) {
  return MaxTop(bar) > 0;
}
bool IsShown(const ScrollBar& bar) {
  return !bar.bounds.IsEmpty();
}

// For use after total or page has changed, when the old top may lie past the new end.
bool ClampTop(ScrollBar* bar) {
  return SetTop(bar, bar->top);
}

bool SetTop(ScrollBar* bar, int top) {
  int clamped = std::clamp(top, 0, MaxTop(*bar));
  bool changed = clamped != bar->top;
  bar->top = clamped;
  return changed;
}

Rect UpArrowRect(const ScrollBar& bar) {
  return Rect{bar.bounds.left, bar.bounds.top, bar.bounds.right, bar.bounds.top + ArrowLength(bar)};
}

Rect DownArrowRect(const ScrollBar& bar) {
  return Rect{bar.bounds.left, bar.bounds.bottom - ArrowLength(bar), bar.bounds.right,
              bar.bounds.bottom};
}

Rect ThumbRect(const ScrollBar& bar) {
  if (!IsShown(bar) || !CanScroll(bar)) return Rect{};
  int top = ThumbTopFor(bar, bar.top);
  return Rect{bar.bounds.left, top, bar.bounds.right, top + ThumbLength(bar)};
}

// The arrows are tested before the thumb, so they are hit even when nothing can scroll; the track
// then gives kNone.
ScrollPart HitTest(const ScrollBar& bar, int x, int y) {
  if (!IsShown(bar) || !bar.bounds.Contains(x, y)) return ScrollPart::kNone;
  if (UpArrowRect(bar).Contains(x, y)) return ScrollPart::kUpArrow;
  if (DownArrowRect(bar).Contains(x, y)) return ScrollPart::kDownArrow;
  Rect thumb = ThumbRect(bar);
  if (thumb.IsEmpty()) return ScrollPart::kNone;
  if (y < thumb.top) return ScrollPart::kPageUp;
  if (y >= thumb.bottom) return ScrollPart::kPageDown;
  return ScrollPart::kThumb;
}

bool PressScrollBar(ScrollBar* bar, int x, int y) {
  bar->pressed = HitTest(*bar, x, y);
  // Must be set before Step, which compares it with the thumb to decide whether to page.
  bar->stylus_y = y;
  if (bar->pressed == ScrollPart::kThumb) {
    bar->grab_offset = y - ThumbRect(*bar).top;
    return false;
  }
  return Step(bar, bar->pressed);
}

bool DragScrollBar(ScrollBar* bar, int y) {
  // Recorded for the other parts too, so that a held track pages towards where the stylus is now.
  bar->stylus_y = y;
  if (bar->pressed != ScrollPart::kThumb) return false;
  Rect track = TrackRect(*bar);
  int room = track.Height() - ThumbLength(*bar);
  if (room <= 0) return false;
  int thumb_top = std::clamp(y - bar->grab_offset, track.top, track.top + room);
  int max_top = MaxTop(*bar);
  // The inverse of ThumbTopFor, also rounded: 12 pixels down a room of 50 with max_top 30 gives
  // 385 / 50 = 7.
  int top = int((int64_t(thumb_top - track.top) * max_top + room / 2) / room);
  return SetTop(bar, top);
}

bool RepeatScrollBar(ScrollBar* bar) {
  return Step(bar, bar->pressed);
}

bool IsRepeatingPart(ScrollPart part) {
  return part == ScrollPart::kUpArrow || part == ScrollPart::kDownArrow ||
         part == ScrollPart::kPageUp || part == ScrollPart::kPageDown;
}

void ReleaseScrollBar(ScrollBar* bar) {
  // A repeat that arrives after this finds no part in Step and changes nothing.
  bar->pressed = ScrollPart::kNone;
}

bool WheelScrollBar(ScrollBar* bar, int notches) {
  if (notches == 0 || !CanScroll(*bar)) return false;
  // One row of the old page stays in view where it can: page 10 moves 3 rows a notch, page 3 moves
  // 2, page 1 moves 1.
  const int64_t rows = std::clamp(bar->page - 1, 1, kWheelRowsPerNotch);
  // Limited to the list's length while still 64-bit, so a huge notch count cannot overflow the
  // conversion to int.
  const int64_t moved =
      std::clamp(int64_t(notches) * rows, -int64_t(bar->total), int64_t(bar->total));
  return SetTop(bar, bar->top - int(moved));
}

// With 20 rows, page 5 and no selection, page down gives row 4 and page up row 15; page down from
// row 18 stops at 19.
int RowForKey(int key, int selection, int count, int page) {
  if (count <= 0) return -1;
  page = std::max(1, page);
  int row = -1;
  switch (key) {
    case kKeyDown:
      row = (selection < 0 ? -1 : selection) + 1;
      break;
    case kKeyUp:
      row = (selection < 0 ? count : selection) - 1;
      break;
    case kKeyPageDown:
      row = (selection < 0 ? -1 : selection) + page;
      break;
    case kKeyPageUp:
      row = (selection < 0 ? count : selection) - page;
      break;
    case kKeyHome:
      row = 0;
      break;
    case kKeyEnd:
      row = count - 1;
      break;
    default:
      return -1;
  }
  return std::clamp(row, 0, count - 1);
}

void DrawScrollBar(Canvas* c, const ScrollBar& bar) {
  if (!IsShown(bar)) return;
  bool enabled = CanScroll(bar);
  Rect track = TrackRect(bar);
  // Painted from the back forwards: track, paged half, arrows, then the thumb.
  FillRect(c, track, SolidBrush(kTrack));
  DrawVerticalLine(c, track.left, track.top, track.bottom, kEdge);
  if (bar.pressed == ScrollPart::kPageUp || bar.pressed == ScrollPart::kPageDown) {
    // Darken the half of the track being paged.
    Rect thumb = ThumbRect(bar);
    Rect half = bar.pressed == ScrollPart::kPageUp
                    ? Rect{track.left + 1, track.top, track.right, thumb.top}
                    : Rect{track.left + 1, thumb.bottom, track.right, track.bottom};
    FillRect(c, half, SolidBrush(Rgb(206, 210, 224)));
  }
  DrawArrow(c, UpArrowRect(bar), true, bar.pressed == ScrollPart::kUpArrow, enabled);
  DrawArrow(c, DownArrowRect(bar), false, bar.pressed == ScrollPart::kDownArrow, enabled);
  Rect thumb = ThumbRect(bar);
  if (!thumb.IsEmpty()) {
    FillRect(c, thumb, SolidBrush(bar.pressed == ScrollPart::kThumb ? kThumbDragged : kThumbFace));
    DrawFrame(c, thumb, kThumbEdge);
    // Three grip lines in the middle of a thumb long enough for them.
    if (thumb.Height() >= 12) {
      int cy = thumb.top + thumb.Height() / 2;
      for (int dy = -2; dy <= 2; dy += 2)
        DrawHorizontalLine(c, thumb.left + 3, thumb.right - 3, cy + dy, kThumbEdge);
    }
  }
}

}  // namespace pf::widgets
