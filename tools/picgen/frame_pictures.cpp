// Pictures of frames: the rounded frame's corners, the group frame's pieces and the
// message box's caption bar with its close box and icon.
//
// The corner and edge pieces are cut from one frame drawn whole at a convenient size, so
// that they join each other and the lines drawn between them without a seam.
#include <algorithm>
#include <cmath>

#include "pictures.h"

namespace picgen {
namespace {

constexpr float kPi = 3.14159265f;

float SmoothStep(float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  return t * t * (3 - 2 * t);
}

// Supersampled colour of a pixel whose colour at a point is given.
Rgb SamplePixel(const std::function<Rgb(float, float)>& colour_at, int x, int y) {
  constexpr int kSamples = 5;
  Rgb sum{0, 0, 0};
  for (int j = 0; j < kSamples; ++j) {
    for (int i = 0; i < kSamples; ++i) {
      const Rgb c = colour_at(x + (i + 0.5f) / kSamples, y + (j + 0.5f) / kSamples);
      sum.r += c.r;
      sum.g += c.g;
      sum.b += c.b;
    }
  }
  constexpr float n = kSamples * kSamples;
  return Rgb{sum.r / n, sum.g / n, sum.b / n};
}

// ---- rounded frame corners (620) ----
// The frame is two 1-pixel rectangles, each edge in its own grey (a sunken look: dark top
// and left, light bottom and right). The corners round both lines off with a radius of 5
// and blend the two edges' greys along the curve; outside the curve they are white.

struct EdgeGreys {
  float top, right, bottom, left;
};
constexpr EdgeGreys kOuterGreys{153, 228, 249, 143};
constexpr EdgeGreys kInnerGreys{180, 225, 242, 198};
constexpr float kCornerRadius = 5.0f;

// The grey of a line at a point near the frame's edge: pure on the straight runs, blended
// by angle around the corners.
float EdgeGrey(const EdgeGreys& g, float x, float y, float w, float h) {
  const float r = kCornerRadius;
  auto blend = [](float a, float b, float dx, float dy) {
    // dx, dy: from the corner's centre; 0 = along a's edge, 1 = along b's.
    const float angle = std::atan2(std::fabs(dy), std::fabs(dx)) / (kPi / 2);
    return a + (b - a) * SmoothStep(angle);
  };
  if (x < r && y < r) return blend(g.left, g.top, x - r, y - r);
  if (x > w - r && y < r) return blend(g.right, g.top, x - (w - r), y - r);
  if (x > w - r && y > h - r) return blend(g.right, g.bottom, x - (w - r), y - (h - r));
  if (x < r && y > h - r) return blend(g.left, g.bottom, x - r, y - (h - r));
  const float to_left = x, to_right = w - x, to_top = y, to_bottom = h - y;
  const float nearest = std::min({to_left, to_right, to_top, to_bottom});
  if (nearest == to_top) return g.top;
  if (nearest == to_bottom) return g.bottom;
  if (nearest == to_left) return g.left;
  return g.right;
}

Picture DrawRoundedFrameWhole(int w, int h) {
  Picture frame(w, h);
  const Sdf edge = RoundBox(0, 0, float(w), float(h), kCornerRadius);
  auto colour_at = [&](float x, float y) {
    const float depth = -edge(x, y);
    if (depth < 0) return kWhite;
    if (depth < 1) return Grey(int(std::lround(EdgeGrey(kOuterGreys, x, y, w, h))));
    if (depth < 2) return Grey(int(std::lround(EdgeGrey(kInnerGreys, x, y, w, h))));
    return kWhite;
  };
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x)
      frame.At(x, y) = SamplePixel(colour_at, x, y);
  }
  return frame;
}

// ---- group frame (7000) ----
// A thin line 1.5 pixels in from the window's edge, with a faint halo, on the lined
// background whose ruled rows are the frame's even rows. The frames are an odd number of
// rows high, so the bottom pieces fall on the same ruling as the top ones.

struct GroupFrameLook {
  Rgb line;
  Rgb ruling;
};
constexpr GroupFrameLook kActiveGroupFrame{Colour(112, 128, 204), kRuling};
constexpr GroupFrameLook kInactiveGroupFrame{Colour(200, 203, 214), kRulingOff};
constexpr float kGroupFrameRadius = 6.5f;  // of the line's centre

Picture DrawGroupFrameWhole(int w, int h, const GroupFrameLook& look) {
  Picture frame(w, h);
  PaintLined(&frame, Area{0, 0, w, h}, 0, look.ruling);
  const Sdf centre_line = RoundBox(1.5f, 1.5f, w - 1.5f, h - 1.5f, kGroupFrameRadius);
  Fill(&frame, Outline(centre_line, 3.0f), Solid(look.line), 0.12f);
  Fill(&frame, Outline(centre_line, 1.0f), Solid(look.line));
  return frame;
}

// Cuts the 13 x 13 corners and the two edge pieces of one whole frame into column x0.
void CutGroupFramePieces(const Picture& whole, int x0, Picture* pieces) {
  const int w = whole.width, h = whole.height;
  CopyArea(whole, Area{0, 0, 13, 13}, pieces, x0, 0);             // top left
  CopyArea(whole, Area{w - 13, 0, w, 13}, pieces, x0, 14);        // top right
  CopyArea(whole, Area{0, h - 13, 13, h}, pieces, x0, 28);        // bottom left
  CopyArea(whole, Area{w - 13, h - 13, w, h}, pieces, x0, 42);    // bottom right
  CopyArea(whole, Area{w / 2, 0, w / 2 + 1, 3}, pieces, x0, 56);  // horizontal edge
  CopyArea(whole, Area{0, 13, 3, 15}, pieces, x0 + 3, 56);        // vertical edge
}

// ---- caption bar (810, 820, 850) ----

void DrawCloseFace(Picture* p, float x0, int state) {
  const Sdf box = RoundBox(x0 + 1, 0.5f, x0 + 18, 13.5f, 3.0f);
  const Sdf inside = RoundBox(x0 + 2, 1.5f, x0 + 17, 12.5f, 2.0f);
  const float cx = x0 + 9.5f, cy = 7.0f, arm = 2.9f;
  const Sdf cross = Union(Capsule(cx - arm, cy - arm, cx + arm, cy + arm, 0.85f),
                          Capsule(cx + arm, cy - arm, cx - arm, cy + arm, 0.85f));
  switch (state) {
    case 0:  // resting: a quiet outline
      Fill(p, box, Solid(Colour(184, 192, 222)));
      Fill(p, inside, VerticalGradient(1.5f, Colour(252, 253, 255), 12.5f, Colour(232, 236, 248)));
      Fill(p, cross, Solid(Colour(92, 102, 156)));
      break;
    case 1:  // the stylus over it
      Fill(p, box, Solid(kBlue));
      Fill(p, inside, VerticalGradient(1.5f, Colour(240, 244, 255), 12.5f, Colour(210, 220, 250)));
      Fill(p, cross, Solid(kBlue));
      break;
    default:  // pressed
      Fill(p, box, Solid(Colour(0, 0, 112)));
      Fill(p, inside, VerticalGradient(1.5f, Colour(40, 64, 210), 12.5f, Colour(0, 0, 160)));
      Fill(p, cross, Solid(kWhite));
      break;
  }
}

}  // namespace

// The frame corners: top left (0, 0, 7 x 7), top right (8, 0, 7 x 6), bottom right
// (16, 0, 6 x 6) and bottom left (23, 0, 6 x 6), copied to the frame's own corners.
Picture DrawFrameCorners() {
  const int w = 40, h = 40;
  const Picture whole = DrawRoundedFrameWhole(w, h);
  Picture corners(29, 7);
  CopyArea(whole, Area{0, 0, 7, 7}, &corners, 0, 0);
  CopyArea(whole, Area{w - 7, 0, w, 6}, &corners, 8, 0);
  CopyArea(whole, Area{w - 6, h - 6, w, h}, &corners, 16, 0);
  CopyArea(whole, Area{0, h - 6, 6, h}, &corners, 23, 0);
  return corners;
}

// The group frame pieces: in column x 0 the active look, in column x 14 a greyed one.
Picture DrawGroupFrame() {
  Picture pieces(27, 59);
  CutGroupFramePieces(DrawGroupFrameWhole(40, 41, kActiveGroupFrame), 0, &pieces);
  CutGroupFramePieces(DrawGroupFrameWhole(40, 41, kInactiveGroupFrame), 14, &pieces);
  return pieces;
}

// The caption bar's colour: a soft blue-grey band, lighter at the top, with a slightly
// darker last row above the box's lined body.
Rgb CaptionBarColour(float y) {
  if (y >= 19) return Colour(204, 212, 236);
  return Mix(Colour(250, 251, 255), Colour(222, 228, 245), std::clamp((y - 2) / 16, 0.0f, 1.0f));
}

// 8 x 20; every column alike, since the bar is made of columns 2-6 with column 5 stretched.
Picture DrawCaptionBar() {
  Picture bar(8, 20);
  for (int y = 0; y < 20; ++y) {
    for (int x = 0; x < 8; ++x)
      bar.At(x, y) = CaptionBarColour(y + 0.5f);
  }
  return bar;
}

// 57 x 14: faces of 19 x 14 at x 0 (normal), 19 (stylus over), 38 (pressed), drawn over the
// bar's colours of rows 4 to 17, where they are copied.
Picture DrawCloseBox() {
  Picture close(57, 14);
  for (int y = 0; y < 14; ++y) {
    for (int x = 0; x < 57; ++x)
      close.At(x, y) = CaptionBarColour(y + 4.5f);
  }
  for (int state = 0; state < 3; ++state)
    DrawCloseFace(&close, state * 19.0f, state);
  return close;
}

// 24 x 12: faces of 12 x 12 at x 0 (title state 0) and 12 (stylus over or pressed), drawn
// over the bar's rows 5 to 16.
Picture DrawCaptionIcon() {
  Picture icon(24, 12);
  for (int y = 0; y < 12; ++y) {
    for (int x = 0; x < 24; ++x)
      icon.At(x, y) = CaptionBarColour(y + 5.5f);
  }
  for (int face = 0; face < 2; ++face) {
    const float x0 = face * 12.0f;
    const Sdf disc = Circle(x0 + 6, 6, 5.6f);
    if (face == 0) {
      Fill(&icon, disc,
           VerticalGradient(0.5f, Colour(176, 184, 212), 11.5f, Colour(128, 138, 178)));
    } else {
      Fill(&icon, disc, VerticalGradient(0.5f, Colour(56, 84, 226), 11.5f, Colour(0, 0, 168)));
    }
    Fill(&icon, Polyline({x0 + 3.3f, 3.4f, x0 + 6.0f, 8.9f, x0 + 8.7f, 3.4f}, 0.8f), Solid(kWhite));
  }
  return icon;
}

}  // namespace picgen
