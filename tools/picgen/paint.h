// Per-pixel painting for the picture generator: pictures of float RGB pixels, shapes given as
// signed distance functions (negative inside, in pixels), filled with supersampled coverage
// so that edges stay smooth at very small sizes.
//
// Coordinates: pixel (x, y) covers the square [x, x + 1) x [y, y + 1); its centre is
// (x + 0.5, y + 0.5). So a box from 0 to 10 covers pixels 0 to 9 exactly.
#pragma once

#include <functional>
#include <vector>

namespace picgen {

struct Rgb {
  float r = 255, g = 255, b = 255;
};
constexpr Rgb Colour(int r, int g, int b) {
  return Rgb{float(r), float(g), float(b)};
}
constexpr Rgb Grey(int v) {
  return Rgb{float(v), float(v), float(v)};
}
Rgb Mix(Rgb a, Rgb b, float t);  // a at t = 0, b at t = 1

constexpr Rgb kWhite = Grey(255);
constexpr Rgb kRuling = Grey(220);     // the ruling of an enabled lined background
constexpr Rgb kRulingOff = Grey(240);  // of a disabled one
constexpr Rgb kNavy = Colour(0, 0, 128);
constexpr Rgb kBlue = Colour(0, 0, 192);
constexpr Rgb kBrightBlue = Colour(0, 0, 255);

struct Picture {
  int width = 0;
  int height = 0;
  std::vector<Rgb> pixels;

  Picture() = default;
  Picture(int w, int h, Rgb fill = kWhite);
  Rgb& At(int x, int y) { return pixels[size_t(y) * size_t(width) + size_t(x)]; }
  const Rgb& At(int x, int y) const { return pixels[size_t(y) * size_t(width) + size_t(x)]; }
  bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
  void Blend(int x, int y, Rgb colour, float alpha);
};

// A rectangle of pixels: left and top included, right and bottom excluded.
struct Area {
  int left = 0, top = 0, right = 0, bottom = 0;
};

using Sdf = std::function<float(float x, float y)>;
using Paint = std::function<Rgb(float x, float y)>;

// ---- shapes ----
Sdf Circle(float cx, float cy, float radius);
Sdf Ellipse(float cx, float cy, float rx, float ry);  // approximate distance, fine for AA
Sdf RoundBox(float left, float top, float right, float bottom, float radius);
Sdf Capsule(float ax, float ay, float bx, float by, float radius);  // a thick segment
Sdf Polyline(const std::vector<float>& xy, float radius);           // joined capsules
Sdf Triangle(float ax, float ay, float bx, float by, float cx, float cy);
Sdf Union(Sdf a, Sdf b);
Sdf Intersect(Sdf a, Sdf b);
Sdf Subtract(Sdf a, Sdf b);           // a without b
Sdf Outline(Sdf shape, float width);  // a band of the width centred on the edge
Sdf Inset(Sdf shape, float amount);   // grown inwards (negative: outwards)
Sdf Offset(Sdf shape, float dx, float dy);

// ---- paints ----
Paint Solid(Rgb colour);
Paint VerticalGradient(float y0, Rgb top, float y1, Rgb bottom);  // clamped outside y0..y1

// ---- filling ----
// Coverage of the shape over one pixel, 0..1 (5 x 5 samples).
float Coverage(const Sdf& shape, int x, int y);
// Blends the paint over every pixel of the area by the shape's coverage times opacity.
void Fill(Picture* picture, const Sdf& shape, const Paint& paint, float opacity = 1.0f);
void Fill(Picture* picture, const Area& area, const Sdf& shape, const Paint& paint,
          float opacity = 1.0f);
void FillRect(Picture* picture, const Area& area, Rgb colour);

// The lined background of the program's windows: white with a 1-pixel ruling on every second
// row; first_ruled_row is 0 or 1, the parity of the ruled rows in this picture.
void PaintLined(Picture* picture, const Area& area, int first_ruled_row, Rgb ruling = kRuling);

// Copies pixels of one picture into another.
void CopyArea(const Picture& from, const Area& area, Picture* to, int x, int y);

}  // namespace picgen
