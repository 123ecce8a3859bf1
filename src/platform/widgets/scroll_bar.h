// The vertical scroll bar of the platform's list controls, as a value the control owns:
// an arrow at each end, a track to page in and a thumb to drag. Positions are in rows.
// Internal to the platform.
#pragma once

#include "platform/gfx/canvas.h"

namespace pf::widgets {

enum class ScrollPart { kNone, kUpArrow, kDownArrow, kPageUp, kPageDown, kThumb };

struct ScrollBar {
  Rect bounds;    // in the control's client coordinates; empty: not shown
  int total = 0;  // rows in the list
  int page = 1;   // rows that fit wholly
  int top = 0;    // first row shown
  // While the stylus holds a part of the bar:
  ScrollPart pressed = ScrollPart::kNone;
  int grab_offset = 0;  // stylus y minus the thumb's top, while dragging
  int stylus_y = 0;     // last stylus y, for paging until the thumb reaches it
};

// How long a held arrow or track waits before it repeats, and then between repeats.
constexpr int kScrollRepeatDelayMs = 350;
constexpr int kScrollRepeatIntervalMs = 80;

int MaxTop(const ScrollBar& bar);  // total - page, at least 0
bool CanScroll(const ScrollBar& bar);
bool IsShown(const ScrollBar& bar);
// Moves top into 0..MaxTop; true when it changed.
bool ClampTop(ScrollBar* bar);
bool SetTop(ScrollBar* bar, int top);

Rect UpArrowRect(const ScrollBar& bar);
Rect DownArrowRect(const ScrollBar& bar);
Rect ThumbRect(const ScrollBar& bar);  // empty when nothing can scroll
ScrollPart HitTest(const ScrollBar& bar, int x, int y);

// Stylus on the bar. Press and Repeat act on the part pressed (one row for an arrow, a
// page for the track, a drag for the thumb); each returns true when top changed.
bool PressScrollBar(ScrollBar* bar, int x, int y);
bool DragScrollBar(ScrollBar* bar, int y);
bool RepeatScrollBar(ScrollBar* bar);
bool IsRepeatingPart(ScrollPart part);  // arrows and track repeat while held
void ReleaseScrollBar(ScrollBar* bar);

// The desktop's mouse wheel moves the rows as the arrows do, three rows a notch (fewer on
// a short list, so that a notch never passes a row unseen); notches away from the user
// go up. True when top changed.
constexpr int kWheelRowsPerNotch = 3;
bool WheelScrollBar(ScrollBar* bar, int notches);

// The row a list key (up, down, page up, page down, home, end) moves the selection to in a
// list of `count` rows whose page shows `page`: from no selection (-1) down moves start
// above the first row and up moves below the last. -1 for another key or an empty list.
int RowForKey(int key, int selection, int count, int page);

void DrawScrollBar(Canvas* c, const ScrollBar& bar);

}  // namespace pf::widgets
