// The program's icon for the desktop's icon theme: the word card and sound waves of the
// program's own icon, on a rounded tile inside a transparent margin. 16, 24 and 32 pixels
// are drawn pixel by pixel for their size; from 48 up one layout is drawn with its edges on
// whole pixels; the scalable icon is that layout as an SVG document.
#pragma once

#include <string>
#include <vector>

#include "paint.h"

namespace picgen {

inline constexpr int kDesktopIconSizes[] = {16, 24, 32, 48, 64, 128, 256};

// Colour and opacity (0 to 1) of every pixel.
struct DesktopIcon {
  Picture colour;
  std::vector<float> alpha;
};

DesktopIcon DrawDesktopIcon(int size);

// The web app's icons, which the system shapes itself (a circle, a rounded square): the
// tile's colour to every edge, no transparency, and the mark shrunk about the middle so
// that it stays inside the middle circle of 80 % of the width that every shape keeps.
inline constexpr float kFullBleedMarkScale = 0.8f;
inline constexpr int kWebIconSizes[] = {192, 512};  // each both ways: the tile, full bleed
inline constexpr int kTouchIconSize = 180;          // the home screen of iOS: full bleed
DesktopIcon DrawFullBleedIcon(int size);
std::string DesktopIconSvg();

// Every size enlarged and at its own size, over a light and a dark background.
Picture MakeIconSheet(const std::vector<DesktopIcon>& icons);

}  // namespace picgen
