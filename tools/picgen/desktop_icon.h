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
std::string DesktopIconSvg();

// Every size enlarged and at its own size, over a light and a dark background.
Picture MakeIconSheet(const std::vector<DesktopIcon>& icons);

}  // namespace picgen
