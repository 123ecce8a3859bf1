// Text in the pictures, drawn with the platform's fonts ("Tahoma", "Arial") and blended in
// by the glyphs' antialiased coverage.
#pragma once

#include "paint.h"

namespace picgen {

struct TextStyle {
  const char16_t* face = u"Tahoma";
  int height = 11;  // character height in pixels
  int weight = 400;
};

int TextWidth(const TextStyle& style, const char16_t* text);
int LineHeight(const TextStyle& style);
// Draws one line with its cell's top-left at (x, y).
void DrawTextLine(Picture* picture, int x, int y, const TextStyle& style, const char16_t* text,
                  Rgb colour);

}  // namespace picgen
