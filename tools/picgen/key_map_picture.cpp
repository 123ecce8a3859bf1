// The key map (900): what the four direction keys do in Review Words, drawn as a direction
// pad with a label beside each arm. 193 x 154 are shown, at an odd row of the lined Review
// Word Options window, so the ruling falls on the picture's odd rows. The options window's
// "Close" button covers the bottom right corner, which is left empty.
#include "pictures.h"
#include "text.h"

namespace picgen {
namespace {

constexpr float kCx = 96.5f, kCy = 70.0f;  // the pad's centre
constexpr float kArm = 14.0f;              // half the width of an arm
constexpr float kReach = 36.0f;            // from the centre to an arm's end

constexpr Rgb kPadBorder = Colour(124, 138, 198);
constexpr Rgb kArrow = kNavy;
constexpr Rgb kLabel = kNavy;
constexpr Rgb kNote = Grey(128);

const TextStyle kLabelStyle{u"Tahoma", 11, 700};
const TextStyle kNoteStyle{u"Tahoma", 10, 400};

Sdf Pad() {
  const Sdf vertical = RoundBox(kCx - kArm, kCy - kReach, kCx + kArm, kCy + kReach, 5);
  const Sdf horizontal = RoundBox(kCx - kReach, kCy - kArm, kCx + kReach, kCy + kArm, 5);
  return Union(vertical, horizontal);
}

// A small solid arrow head pointing along (dx, dy), centred at (x, y).
Sdf ArrowHead(float x, float y, float dx, float dy) {
  const float len = 4.6f, half = 5.6f;
  const float tip_x = x + dx * len, tip_y = y + dy * len;
  const float base_x = x - dx * len, base_y = y - dy * len;
  const float px = -dy * half, py = dx * half;  // across the arrow
  return Inset(Triangle(tip_x, tip_y, base_x + px, base_y + py, base_x - px, base_y - py), 0.6f);
}

void DrawCentred(Picture* p, float cx, int y, const TextStyle& style, const char16_t* text,
                 Rgb colour) {
  DrawTextLine(p, int(cx - TextWidth(style, text) / 2.0f + 0.5f), y, style, text, colour);
}

}  // namespace

Picture DrawKeyMap() {
  Picture map(193, 154);
  PaintLined(&map, Area{0, 0, 193, 154}, 1);

  // The pad: a soft shadow, a border, a light body, a hub and four arrows.
  const Sdf pad = Pad();
  Fill(&map, Offset(pad, 1.0f, 1.5f), Solid(Colour(96, 106, 150)), 0.22f);
  Fill(&map, pad, Solid(kPadBorder));
  Fill(&map, Inset(pad, 1.0f),
       VerticalGradient(kCy - kReach, Colour(255, 255, 255), kCy + kReach, Colour(220, 226, 244)));
  Fill(&map, Circle(kCx, kCy, 8.5f), Solid(Colour(186, 194, 226)));
  Fill(&map, Circle(kCx, kCy, 7.5f),
       VerticalGradient(kCy - 8, Colour(226, 231, 246), kCy + 8, Colour(246, 248, 253)));
  const float to_arrow = kReach - 12.0f;
  Fill(&map, ArrowHead(kCx, kCy - to_arrow, 0, -1), Solid(kArrow));
  Fill(&map, ArrowHead(kCx, kCy + to_arrow, 0, 1), Solid(kArrow));
  Fill(&map, ArrowHead(kCx - to_arrow, kCy, -1, 0), Solid(kArrow));
  Fill(&map, ArrowHead(kCx + to_arrow, kCy, 1, 0), Solid(kArrow));

  // The labels: above, below and on either side of the pad.
  const int line = LineHeight(kLabelStyle);
  DrawCentred(&map, kCx, int(kCy - kReach) - line - 5, kLabelStyle, u"Play again", kLabel);
  DrawCentred(&map, kCx, int(kCy + kReach) + 5, kLabelStyle, u"Next step", kLabel);
  DrawCentred(&map, kCx, int(kCy + kReach) + 5 + line, kNoteStyle, u"or next word", kNote);
  const int left_edge = int(kCx - kReach) - 7;
  const int top = int(kCy) - line;
  DrawTextLine(&map, left_edge - TextWidth(kLabelStyle, u"Previous"), top, kLabelStyle, u"Previous",
               kLabel);
  DrawTextLine(&map, left_edge - TextWidth(kLabelStyle, u"word"), top + line, kLabelStyle, u"word",
               kLabel);
  const int right_edge = int(kCx + kReach) + 8;
  DrawTextLine(&map, right_edge, top, kLabelStyle, u"Next", kLabel);
  DrawTextLine(&map, right_edge, top + line, kLabelStyle, u"word", kLabel);
  return map;
}

}  // namespace picgen
