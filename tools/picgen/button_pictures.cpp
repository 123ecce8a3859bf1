// Pictures of the pressable controls: the push button skin, the keyboard's key faces, the
// speaker button's faces and the drop-down box's arrows.
#include <cmath>

#include "pictures.h"

namespace picgen {
namespace {

// ---- push button skin (4): 120 x 22, faces of 30 x 22 at x 0 Idle, 30 Up, 60 Down,
// 90 Disabled. A button copies the face's left 10 columns, stretches its middle 10 over
// its width and copies the right 10, so the middle columns are all alike. Buttons stand on
// odd rows of the lined windows, so the face's own odd rows carry the ruling where the
// rounded corners leave the background showing.

struct ButtonLook {
  Rgb border;
  Rgb fill_top;
  Rgb fill_bottom;
  float shadow;   // opacity of the soft shadow under the bottom edge
  Rgb inner_top;  // the first row inside the border
};

constexpr ButtonLook kIdleLook{Colour(150, 161, 208), Colour(255, 255, 255), Colour(231, 235, 247),
                               0.20f, Colour(255, 255, 255)};
constexpr ButtonLook kUpLook{Colour(124, 138, 198), Colour(255, 255, 255), Colour(222, 228, 245),
                             0.28f, Colour(255, 255, 255)};
constexpr ButtonLook kDownLook{Colour(52, 70, 172), Colour(190, 202, 240), Colour(216, 224, 249),
                               0.10f, Colour(168, 182, 230)};
constexpr ButtonLook kDisabledLook{Colour(214, 216, 224), Colour(251, 251, 252),
                                   Colour(246, 247, 249), 0.0f, Colour(251, 251, 252)};

void DrawButtonFace(Picture* skin, int x0, const ButtonLook& look) {
  const Area face{x0, 0, x0 + 30, 22};
  PaintLined(skin, face, 1);
  const float l = float(x0), r = float(x0 + 30);
  if (look.shadow > 0) {
    Fill(skin, face, RoundBox(l + 0.5f, 1.0f, r - 0.5f, 22.0f, 5.0f), Solid(Colour(96, 106, 150)),
         look.shadow);
  }
  Fill(skin, face, RoundBox(l, 0, r, 21, 5), Solid(look.border));
  Fill(skin, face, RoundBox(l + 1, 1, r - 1, 20, 4),
       VerticalGradient(2, look.fill_top, 20, look.fill_bottom));
  Fill(skin, face, Intersect(RoundBox(l + 1, 1, r - 1, 20, 4), RoundBox(l, 1, r, 2, 0)),
       Solid(look.inner_top));
}

// ---- key faces (300 up, 301 down): 22 x 31. A key copies columns 0-8 to its left edge,
// stretches column 12 over its middle and copies columns 13-21 to its right edge, all
// squeezed from 31 rows to the key's 18. The face is designed at the key's height (18 rows)
// and sampled at the picture's 31, so that any nearest-row squeeze gives back the design;
// the bottom edge spans two rows so that no squeeze can drop it.

constexpr float kKeyHeight = 18.0f;
constexpr float kFaceHeight = 31.0f;

Picture DrawKeyFace(bool down) {
  Picture face(22, 31);
  const float squeeze = kKeyHeight / kFaceHeight;
  auto at_key_height = [squeeze](Sdf shape) {
    return Sdf([shape, squeeze](float x, float y) { return shape(x, y * squeeze); });
  };
  const Rgb border = down ? Colour(58, 78, 176) : Colour(160, 171, 212);
  const Rgb bottom = down ? Colour(40, 56, 150) : Colour(128, 140, 190);
  const Rgb top = down ? Colour(184, 198, 240) : Colour(255, 255, 255);
  const Rgb low = down ? Colour(212, 221, 249) : Colour(226, 231, 245);
  // The top edge is exactly the picture's first row, which every squeeze keeps; the bottom
  // edge is the last 1.3 rows of the key, the picture's last two rows.
  const float top_edge = squeeze;
  const float bottom_edge = kKeyHeight - 1.3f;
  const Sdf outer = RoundBox(0, 0, 22, kKeyHeight, 4.0f);
  const Sdf inner = RoundBox(1, top_edge, 21, bottom_edge, 3.0f);
  Fill(&face, at_key_height(outer), Solid(border));
  Fill(&face, at_key_height(Intersect(outer, RoundBox(-1, bottom_edge, 23, 20, 0))), Solid(bottom));
  Fill(&face, at_key_height(inner),
       VerticalGradient(top_edge / squeeze, top, bottom_edge / squeeze, low));
  return face;
}

// ---- speaker faces (501-504): 19 x 14, drawn where the ruling falls on the face's odd
// rows (the buttons stand on odd rows). 0 and 1 are the resting looks (alike, 1 a little
// crisper), 2 pressed and playing, 3 a greyed look.

struct SpeakerLook {
  Rgb border;
  Rgb fill_top;
  Rgb fill_bottom;
  Rgb icon;
  float shadow;
};

Sdf SpeakerIcon() {
  const Sdf body = RoundBox(3.6f, 5.0f, 6.8f, 9.0f, 0.7f);
  const Sdf cone = Union(Triangle(6.2f, 5.0f, 9.6f, 2.2f, 9.6f, 11.8f),
                         Triangle(6.2f, 5.0f, 9.6f, 11.8f, 6.2f, 9.0f));
  auto wave = [](float radius) {
    const Sdf ring = Outline(Circle(9.4f, 7.0f, radius), 1.15f);
    const Sdf wedge = [](float x, float y) {
      return (std::fabs(y - 7.0f) - (x - 9.4f) * 1.05f) * 0.69f;
    };
    return Intersect(ring, wedge);
  };
  return Union(Union(body, cone), Union(wave(3.1f), wave(5.6f)));
}

Picture DrawSpeakerFace(const SpeakerLook& look) {
  Picture face(19, 14);
  PaintLined(&face, Area{0, 0, 19, 14}, 1);
  if (look.shadow > 0) {
    Fill(&face, RoundBox(0.5f, 1.0f, 18.5f, 14.0f, 4.0f), Solid(Colour(96, 106, 150)), look.shadow);
  }
  Fill(&face, RoundBox(0, 0, 19, 13, 4), Solid(look.border));
  Fill(&face, RoundBox(1, 1, 18, 12, 3), VerticalGradient(1, look.fill_top, 12, look.fill_bottom));
  Fill(&face, Offset(SpeakerIcon(), 0, -0.5f), Solid(look.icon));
  return face;
}

}  // namespace

Picture DrawPushButtonSkin() {
  Picture skin(120, 22);
  DrawButtonFace(&skin, 0, kIdleLook);
  DrawButtonFace(&skin, 30, kUpLook);
  DrawButtonFace(&skin, 60, kDownLook);
  DrawButtonFace(&skin, 90, kDisabledLook);
  return skin;
}

Picture DrawKeyUpFace() {
  return DrawKeyFace(false);
}
Picture DrawKeyDownFace() {
  return DrawKeyFace(true);
}

Picture DrawSpeakerFace0() {
  return DrawSpeakerFace({Colour(164, 174, 216), Colour(255, 255, 255), Colour(234, 238, 249),
                          Colour(0, 0, 128), 0.16f});
}
Picture DrawSpeakerFace1() {
  return DrawSpeakerFace({Colour(128, 142, 200), Colour(255, 255, 255), Colour(224, 230, 246),
                          Colour(0, 0, 128), 0.24f});
}
Picture DrawSpeakerFace2() {
  return DrawSpeakerFace(
      {Colour(0, 0, 112), Colour(52, 78, 214), Colour(0, 0, 168), Colour(255, 255, 255), 0.10f});
}
Picture DrawSpeakerFace3() {
  return DrawSpeakerFace({Colour(212, 215, 224), Colour(251, 251, 252), Colour(246, 247, 249),
                          Colour(186, 190, 204), 0.0f});
}

// ---- drop-down arrows (7200): 32 x 15, faces of 16 x 15 at x 0 (closed) and 16 (open),
// copied to the box's right end, 2 rows below its top, on its white inside.
Picture DrawDropDownArrows() {
  Picture arrows(32, 15);
  for (int face = 0; face < 2; ++face) {
    const float x0 = face * 16.0f;
    const bool open = face == 1;
    if (open) {
      Fill(&arrows, RoundBox(x0 + 1, 0, x0 + 16, 15, 3), Solid(Colour(150, 164, 214)));
      Fill(&arrows, RoundBox(x0 + 2, 1, x0 + 15, 14, 2),
           VerticalGradient(1, Colour(200, 211, 243), 14, Colour(224, 231, 250)));
    } else {
      // A hairline divides the arrow from the text.
      Fill(&arrows, RoundBox(x0 + 1, 1, x0 + 2, 14, 0), Solid(Colour(222, 226, 236)));
    }
    const float dy = open ? 1.0f : 0.0f;
    const float cx = x0 + 9.0f;
    Fill(&arrows, Polyline({cx - 3.6f, 5.6f + dy, cx, 9.2f + dy, cx + 3.6f, 5.6f + dy}, 0.85f),
         Solid(open ? kBlue : Colour(26, 36, 140)));
  }
  return arrows;
}

}  // namespace picgen
