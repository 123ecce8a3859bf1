/*
 * Measures and draws text through temporary platform fonts and canvases, which each call creates
 * and deletes itself. Drawing renders black on white in a scratch canvas, then reads the pixels
 * back as coverage and blends the wanted colour into the picture.
 */
#include "text.h"

#include <algorithm>

#include "platform/gfx/canvas.h"
#include "platform/gfx/font.h"

namespace picgen {

int TextWidth(const TextStyle& style, const char16_t* text) {
  pf::Font* font = pf::CreateFont(style.face, style.height, style.weight);
  // Measuring needs a canvas with the font selected but draws nothing, so one pixel is enough.
  pf::Canvas* canvas = pf::CreateMemoryCanvas(1, 1);
  pf::SelectFont(canvas, font);
  const int width = pf::MeasureText(canvas, text).width;
  pf::DeleteCanvas(canvas);
  pf::DeleteFont(font);
  return width;
}

int LineHeight(const TextStyle& style) {
  pf::Font* font = pf::CreateFont(style.face, style.height, style.weight);
  const int height = pf::GetFontMetrics(font).height;
  pf::DeleteFont(font);
  return height;
}

void DrawTextLine(Picture* picture, int x, int y, const TextStyle& style, const char16_t* text,
                  Rgb colour) {
  // Black on white on a scratch canvas the size of the picture; the darkness of each pixel
  // is the glyphs' coverage there.
  pf::Font* font = pf::CreateFont(style.face, style.height, style.weight);
  // Equal sizes let x, y and the pixel loop use the picture's coordinates unchanged.
  pf::Canvas* canvas = pf::CreateMemoryCanvas(picture->width, picture->height, pf::kWhite);
  pf::SelectFont(canvas, font);
  pf::SetTextColor(canvas, pf::kBlack);
  pf::SetBackgroundMode(canvas, pf::BackgroundMode::kTransparent);
  pf::DrawText(canvas, x, y, text);
  for (int py = 0; py < picture->height; ++py) {
    for (int px = 0; px < picture->width; ++px) {
      const pf::Color c = pf::PeekPixel(canvas, px, py);
      // White gives 0 and black 3 * 255 = 765, full coverage; grey 128 gives 381 / 765, about
      // half.
      const int darkness = 765 - pf::RedOf(c) - pf::GreenOf(c) - pf::BlueOf(c);
      if (darkness > 0) picture->Blend(px, py, colour, std::min(1.0f, darkness / 765.0f));
    }
  }
  pf::DeleteCanvas(canvas);
  pf::DeleteFont(font);
}

}  // namespace picgen
