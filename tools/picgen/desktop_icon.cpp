/*
 * Builds the icon in three forms: pixels with a separate opacity for each, SVG text, and a preview
 * sheet of finished icons. The tile's gradient is painted over the whole square, the card, rules
 * and waves are blended into that colour, and the tile's rounded shape lives only in the opacity.
 * Sizes 16, 24 and 32 take their marks from character tables; other sizes and the SVG read the
 * same layout constants, so a change to those constants moves both but leaves the shapes in the
 * tables as they were. Wave opacities are shared by all of them.
 */
#include "desktop_icon.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace picgen {
namespace {

constexpr float kPi = 3.14159265f;

// ---- the layout, on a 64-unit grid ----

constexpr float kGrid = 64;
constexpr float kMargin = 4, kTileRadius = 9;
constexpr Rgb kTileTop = Colour(70, 110, 230), kTileBottom = Colour(0, 0, 140);
constexpr Rgb kShadow = Colour(0, 0, 70);
constexpr float kShadowOpacity = 0.35f;

struct Box {
  float left, top, right, bottom;
};
// In grid units, so the pixel position depends on the size: at 48 pixels a unit is 0.75, and the
// left edge 9 becomes 6.75, rounded to 7, while the top 14.5 becomes 10.875, rounded to 11.
constexpr Box kCard = {9, 14.5f, 36, 48};
constexpr float kCardRadius = 3, kShadowDx = 2, kShadowDy = 2.5f;
// Three rules of text and a short light one under them.
constexpr float kRuleLeft = 13.5f, kRuleRight = 31.5f, kFirstRule = 21.5f, kRuleStep = 6.5f;
constexpr float kRuleHeight = 2.2f;
constexpr Box kShortRule = {13.5f, 41, 24, 42.2f};
// The spoken word: three waves growing to the right, fading as they go.
constexpr float kWaveX = 35, kWaveY = 31, kWaveAngle = 48, kWaveWidth = 3;
// With a stroke 3 wide the bands cover radii 5.5 to 8.5, 11.5 to 14.5 and 17.5 to 20.5. The
// outermost reaches x = 35 + 20.5 = 55.5, inside the tile's right edge at 60.
constexpr float kWaveRadius[3] = {7, 13, 19};
constexpr float kWaveOpacity[3] = {1, 0.78f, 0.56f};

// ---- the small sizes, pixel by pixel ----
// '.' is the tile (or the margin: the tile's own shape decides), W the card, N a rule, g
// the light rule, S the card's shadow, A, B and C the waves.

struct Ink {
  char key;
  Rgb colour;
  float opacity;
};
// A character without an entry here, such as '.', leaves the tile's colour untouched. Keys must
// stay distinct, since every matching entry is blended.
constexpr Ink kInks[] = {{'W', kWhite, 1},
                         {'N', kNavy, 1},
                         {'g', kRuling, 1},
                         {'S', kShadow, kShadowOpacity},
                         {'A', kWhite, kWaveOpacity[0]},
                         {'B', kWhite, kWaveOpacity[1]},
                         {'C', kWhite, kWaveOpacity[2]}};

// This size has room for neither the shadow nor the short light rule, and it keeps two waves of
// the three.
constexpr const char* kPixels16[16] = {
    "................",  //
    "................",  //
    "................",  //
    "..WWWWWWW.......",  //
    "..WWWWWWW...B...",  //
    "..WNNNNNW....B..",  //
    "..WWWWWWW.A..B..",  //
    "..WNNNNNW..A.B..",  //
    "..WWWWWWW..A.B..",  //
    "..WNNNNNW.A..B..",  //
    "..WWWWWWW....B..",  //
    "..WWWWWWW...B...",  //
    "..WWWWWWW.......",  //
    "................",  //
    "................",  //
    "................",  //
};

constexpr const char* kPixels24[24] = {
    "........................",  //
    "........................",  //
    "........................",  //
    "........................",  //
    "........................",  //
    "...WWWWWWWWWW...........",  //
    "...WWWWWWWWWWS....B.....",  //
    "...WWWWWWWWWWS.....B....",  //
    "...WWNNNNNNWWS......B...",  //
    "...WWWWWWWWWWS.A....B...",  //
    "...WWWWWWWWWWS..A...B...",  //
    "...WWNNNNNNWWS..A...B...",  //
    "...WWWWWWWWWWS..A...B...",  //
    "...WWWWWWWWWWS..A...B...",  //
    "...WWNNNNNNWWS.A....B...",  //
    "...WWWWWWWWWWS......B...",  //
    "...WWgggWWWWWS.....B....",  //
    "...WWWWWWWWWWS....B.....",  //
    "...WWWWWWWWWWS..........",  //
    "....SSSSSSSSSS..........",  //
    "........................",  //
    "........................",  //
    "........................",  //
    "........................",  //
};

constexpr const char* kPixels32[32] = {
    "................................",  //
    "................................",  //
    "................................",  //
    "................................",  //
    "................................",  //
    "................................",  //
    "................................",  //
    ".....WWWWWWWWWWWW...............",  //
    ".....WWWWWWWWWWWWS.....C........",  //
    ".....WWWWWWWWWWWWS......C.......",  //
    ".....WWWWWWWWWWWWS.......C......",  //
    ".....WWNNNNNNNNWWS...B...C......",  //
    ".....WWWWWWWWWWWWS....B...C.....",  //
    ".....WWWWWWWWWWWWS.A...B..C.....",  //
    ".....WWNNNNNNNNWWS..A..B..C.....",  //
    ".....WWWWWWWWWWWWS..A..B..C.....",  //
    ".....WWWWWWWWWWWWS..A..B..C.....",  //
    ".....WWNNNNNNNNWWS..A..B..C.....",  //
    ".....WWWWWWWWWWWWS.A...B..C.....",  //
    ".....WWWWWWWWWWWWS....B...C.....",  //
    ".....WWggggWWWWWWS...B...C......",  //
    ".....WWWWWWWWWWWWS.......C......",  //
    ".....WWWWWWWWWWWWS......C.......",  //
    ".....WWWWWWWWWWWWS.....C........",  //
    ".....WWWWWWWWWWWWS..............",  //
    "......SSSSSSSSSSSS..............",  //
    "................................",  //
    "................................",  //
    "................................",  //
    "................................",  //
    "................................",  //
    "................................",  //
};

// Every row as long as the picture is wide: a short one would be read past its end.
template <int N>
constexpr bool IsSquare(const char* const (&rows)[N]) {
  // The row count is fixed by N, so only the lengths need counting. A table with too few rows
  // would be filled up with null pointers, and reading one here stops the compile-time check from
  // compiling.
  for (const char* row : rows) {
    int length = 0;
    while (row[length] != 0)
      ++length;
    if (length != N) return false;
  }
  return true;
}
static_assert(IsSquare(kPixels16) && IsSquare(kPixels24) && IsSquare(kPixels32));

// A stroked arc around (cx, cy) from -angle to +angle (degrees, 0 pointing right), flat
// ends.
Sdf Wave(float cx, float cy, float radius, float angle, float width) {
  const float limit = angle * kPi / 180;
  return [=](float x, float y) {
    // Signed distance to the band, negative inside: with radius 7 and width 3, a point 8 to the
    // right of the centre gives |8 - 7| - 1.5 = -0.5.
    const float ring = std::fabs(std::hypot(x - cx, y - cy) - radius) - width / 2;
    // The angle beyond the limit is multiplied by the radius to turn radians into a length along
    // the arc, so that both distances are in the same unit. Taking the absolute angle makes the
    // upper and lower ends mirror each other.
    const float outside = (std::fabs(std::atan2(y - cy, x - cx)) - limit) * radius;
    // The larger of two signed distances is their intersection: a point must be within the band
    // and within the angle.
    return std::max(ring, outside);
  };
}

// The tile's colour everywhere, so that its soft edge is drawn by the opacity alone.
Picture TileColour(int size, float top, float bottom) {
  Picture picture(size, size);
  const Paint paint = VerticalGradient(top, kTileTop, bottom, kTileBottom);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x)
      picture.At(x, y) = paint(x + 0.5f, y + 0.5f);
  }
  return picture;
}

// The result is row by row, pixel (x, y) at y * size + x, the order in which the icon sheet reads
// it back.
std::vector<float> TileOpacity(int size, float margin, float radius) {
  const Sdf tile = RoundBox(margin, margin, size - margin, size - margin, radius);
  std::vector<float> alpha(size_t(size) * size_t(size));
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x)
      alpha[size_t(y) * size_t(size) + size_t(x)] = Coverage(tile, x, y);
  }
  return alpha;
}

// N is deduced from the table, so picture size and table cannot disagree. The marks change colour
// only; the opacity stays that of the bare tile, so a mark drawn in the margin would not show.
template <int N>
DesktopIcon DrawPixelByPixel(const char* const (&rows)[N], float margin, float radius) {
  const int size = N;
  DesktopIcon icon{TileColour(size, margin, size - margin), TileOpacity(size, margin, radius)};
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      for (const Ink& ink : kInks) {
        if (rows[y][x] == ink.key) icon.colour.Blend(x, y, ink.colour, ink.opacity);
      }
    }
  }
  return icon;
}

// The card, its rules and the waves of the layout, each grid unit `s` pixels, shifted by
// `shift` pixels both ways: boxes and rules on whole pixels, so that the card's edges and
// the rules stay sharp; the waves are curves and are drawn as they fall.
void DrawMark(Picture* p, float s, float shift) {
  // Positions include the shift before rounding, lengths do not: a length rounded with the shift
  // in it would change with where the mark is placed.
  auto snap = [s, shift](float v) { return std::round(v * s + shift); };
  auto length = [s](float v) { return std::round(v * s); };
  const Sdf card = RoundBox(snap(kCard.left), snap(kCard.top), snap(kCard.right),
                            snap(kCard.bottom), std::max(1.0f, kCardRadius * s));
  // Drawn before the card, which then covers all but a strip on the right and at the bottom. The
  // minimum of one pixel each way keeps that strip from vanishing at small scales.
  Fill(p, Offset(card, std::max(1.0f, length(kShadowDx)), std::max(1.0f, length(kShadowDy))),
       Solid(kShadow), kShadowOpacity);
  Fill(p, card, Solid(kWhite));
  const float rule_height = std::max(1.0f, length(kRuleHeight));
  // At least one row of card stays between two rules. At 48 pixels the height 1.65 rounds to 2 and
  // the step 4.875 to 5, so the rules start at rows 16, 21 and 26. The step is rounded once and
  // then multiplied, which keeps the gaps equal.
  const float rule_step = std::max(rule_height + 1, length(kRuleStep));
  // A rule one or two pixels high stays square, as rounded ends would only blur it; at 128 pixels
  // the height is 4 and the ends get radius 2.
  const float rule_radius = rule_height >= 3 ? rule_height / 2 : 0;
  for (int i = 0; i < 3; ++i) {
    const float top = snap(kFirstRule) + rule_step * float(i);
    Fill(p, RoundBox(snap(kRuleLeft), top, snap(kRuleRight), top + rule_height, rule_radius),
         Solid(kNavy));
  }
  const float short_top = snap(kShortRule.top);
  // The height 1.2 is 0.9 pixels at a size of 48 and rounds to 1; the lower limit keeps the rule
  // visible at smaller scales.
  const float short_height = std::max(1.0f, length(kShortRule.bottom - kShortRule.top));
  Fill(p,
       RoundBox(snap(kShortRule.left), short_top, snap(kShortRule.right), short_top + short_height,
                0),
       Solid(kRuling));
  for (int i = 0; i < 3; ++i) {
    Fill(p,
         Wave(kWaveX * s + shift, kWaveY * s + shift, kWaveRadius[i] * s, kWaveAngle,
              kWaveWidth * s),
         Solid(kWhite), kWaveOpacity[i]);
  }
}

// The layout at a size of 48 or more: the tile inside its transparent margin.
DesktopIcon DrawLaidOut(int size) {
  // The grid includes the margin, so the mark needs no shift. At 48 pixels s is 0.75, the margin
  // 3, and the tile runs from 3 to 45.
  const float s = float(size) / kGrid;
  const float margin = std::round(kMargin * s);
  DesktopIcon icon{TileColour(size, margin, size - margin),
                   TileOpacity(size, margin, kTileRadius * s)};
  DrawMark(&icon.colour, s, 0);
  return icon;
}

std::string Hex(Rgb c) {
  // Room for '#', six digits and the terminator, which holds only while each component is between
  // 0 and 255.
  char text[8];
  std::snprintf(text, sizeof text, "#%02x%02x%02x", int(c.r), int(c.g), int(c.b));
  return text;
}

std::string Number(float v) {
  char text[32];
  // Trailing zeros are dropped, so 36 is written as "36" and 14.5 as "14.5".
  std::snprintf(text, sizeof text, "%g", double(v));
  return text;
}

// Corners become a position and a size: the card gives x 9, y 14.5, width 27, height 33.5. The
// fill text goes between the quotes unescaped, and the shadow's call relies on that to add a
// further attribute.
std::string SvgRect(const Box& box, float radius, const std::string& fill) {
  return "  <rect x=\"" + Number(box.left) + "\" y=\"" + Number(box.top) + "\" width=\"" +
         Number(box.right - box.left) + "\" height=\"" + Number(box.bottom - box.top) + "\" rx=\"" +
         Number(radius) + "\" fill=\"" + fill + "\"/>\n";
}

}  // namespace

// Margin and corner radius are given in pixels for the tables: at 32 the tile runs from 2 to 30
// with corners of radius 4.
DesktopIcon DrawDesktopIcon(int size) {
  if (size == 16) return DrawPixelByPixel(kPixels16, 1, 2);
  if (size == 24) return DrawPixelByPixel(kPixels24, 1, 3);
  if (size == 32) return DrawPixelByPixel(kPixels32, 2, 4);
  return DrawLaidOut(size);
}

DesktopIcon DrawFullBleedIcon(int size) {
  DesktopIcon icon{TileColour(size, 0, float(size)),
                   std::vector<float>(size_t(size) * size_t(size), 1.0f)};
  const float s = float(size) / kGrid * kFullBleedMarkScale;
  // Half of the width left over by the shrinking goes on each side. At 512 the unit is 6.4 pixels
  // and the shift 51.2, so the grid's middle, 32, lands at 204.8 + 51.2 = 256.
  DrawMark(&icon.colour, s, float(size) * (1 - kFullBleedMarkScale) / 2);
  return icon;
}

// One SVG unit is one grid unit, and the layout's values are written without rounding to pixels,
// since the final size is not known here.
std::string DesktopIconSvg() {
  const float tile_end = kGrid - kMargin;
  std::string svg =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"64\" height=\"64\" "
      "viewBox=\"0 0 64 64\">\n"
      "  <defs>\n"
      "    <linearGradient id=\"tile\" x1=\"0\" y1=\"" +
      Number(kMargin) + "\" x2=\"0\" y2=\"" + Number(tile_end) +
      "\" gradientUnits=\"userSpaceOnUse\">\n"
      "      <stop offset=\"0\" stop-color=\"" +
      Hex(kTileTop) + "\"/>\n      <stop offset=\"1\" stop-color=\"" + Hex(kTileBottom) +
      "\"/>\n    </linearGradient>\n  </defs>\n";
  svg += SvgRect({kMargin, kMargin, tile_end, tile_end}, kTileRadius, "url(#tile)");
  const Box shadow = {kCard.left + kShadowDx, kCard.top + kShadowDy, kCard.right + kShadowDx,
                      kCard.bottom + kShadowDy};
  // The fill text closes its own quote and opens fill-opacity, whose closing quote comes from
  // SvgRect: fill="#000046" fill-opacity="0.35".
  svg += SvgRect(shadow, kCardRadius, Hex(kShadow) + "\" fill-opacity=\"" + Number(kShadowOpacity));
  svg += SvgRect(kCard, kCardRadius, Hex(kWhite));
  for (int i = 0; i < 3; ++i) {
    const float top = kFirstRule + kRuleStep * float(i);
    svg += SvgRect({kRuleLeft, top, kRuleRight, top + kRuleHeight}, kRuleHeight / 2, Hex(kNavy));
  }
  svg += SvgRect(kShortRule, (kShortRule.bottom - kShortRule.top) / 2, Hex(kRuling));
  const float angle = kWaveAngle * kPi / 180;
  for (int i = 0; i < 3; ++i) {
    const float r = kWaveRadius[i];
    // Both ends share one x, above and below the centre line; for radius 7 they are about (39.68,
    // 25.80) and (39.68, 36.20). The path runs from the upper to the lower end with sweep flag 1,
    // so it bulges to the right, and its 96 degrees need the small arc, flag 0.
    const float dx = r * std::cos(angle), dy = r * std::sin(angle);
    svg += "  <path d=\"M " + Number(kWaveX + dx) + " " + Number(kWaveY - dy) + " A " + Number(r) +
           " " + Number(r) + " 0 0 1 " + Number(kWaveX + dx) + " " + Number(kWaveY + dy) +
           "\" fill=\"none\" stroke=\"" + Hex(kWhite) + "\" stroke-width=\"" + Number(kWaveWidth) +
           "\" stroke-opacity=\"" + Number(kWaveOpacity[i]) + "\"/>\n";
  }
  return svg + "</svg>\n";
}

Picture MakeIconSheet(const std::vector<DesktopIcon>& icons) {
  constexpr int kGap = 12, kLargest = 128;
  // Whole factors only: 16 is enlarged 8 times, 24 is enlarged 5 times to 120, and 128 or more
  // stays at 1. An icon's width must not be zero.
  auto zoom_of = [](const DesktopIcon& icon) { return std::max(1, kLargest / icon.colour.width); };
  int width = kGap, row = 0;
  for (const DesktopIcon& icon : icons) {
    const int size = icon.colour.width, zoom = zoom_of(icon);
    // This sum must match the steps of `left` below, or icons would be written past the sheet's
    // edge. A 16-pixel icon takes 128 + 6 + 16 + 12 = 162. An icon that is not enlarged has no
    // second copy and takes no room for one.
    width += size * zoom + (zoom > 1 ? kGap / 2 + size : 0) + kGap;
    row = std::max(row, size * zoom);
  }
  Picture sheet(width, 3 * kGap + 2 * row, Grey(150));
  const Rgb backgrounds[2][2] = {{Grey(255), Grey(225)}, {Grey(40), Grey(64)}};
  for (int b = 0; b < 2; ++b) {
    const int top = kGap + b * (row + kGap);
    int left = kGap;
    for (const DesktopIcon& icon : icons) {
      const int size = icon.colour.width, zoom = zoom_of(icon);
      // Enlarged over a checkerboard, then (when enlarged) at its own size beside it.
      auto put = [&](int x0, int factor, bool checkered) {
        for (int y = 0; y < size * factor; ++y) {
          for (int x = 0; x < size * factor; ++x) {
            // Integer division repeats each icon pixel factor times both ways, which keeps the
            // enlarged pixels hard-edged.
            const int sx = x / factor, sy = y / factor;
            // The squares are 8 sheet pixels wide whatever the zoom, counted from the icon's own
            // corner; the plain copy uses the first colour of the pair.
            const Rgb under = backgrounds[b][checkered ? (x / 8 + y / 8) % 2 : 0];
            sheet.At(x0 + x, top + y) =
                Mix(under, icon.colour.At(sx, sy), icon.alpha[size_t(sy) * size + sx]);
          }
        }
      };
      put(left, zoom, true);
      left += size * zoom;
      if (zoom > 1) {
        put(left + kGap / 2, 1, false);
        left += kGap / 2 + size;
      }
      left += kGap;
    }
  }
  return sheet;
}

}  // namespace picgen
