// The drawing library's costs on the device's workloads: a button label, a whole page
// repaint, and the calls every paint makes (fonts created per call, measuring, wrapping,
// copying images, saving a screenshot).
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/gfx/canvas.h"
#include "platform/gfx/font.h"
#include "platform/gfx/surface.h"

namespace {

using namespace pf;

constexpr char16_t kLabel[] = u"Review Completed Words: ñáéíó";  // 30 characters

void LinedBackground(Canvas* c, int width, int height) {
  FillRect(c, Rect{0, 0, width, height}, kWhiteBrush);
  SelectPen(c, SolidPen(Rgb(220, 220, 220)));
  for (int row = 0; row <= height; row += 2) {
    MoveTo(c, 0, row);
    LineTo(c, width, row);
  }
}

void RoundedBox(Canvas* c, int x, int y, int width, int height, int corner) {
  SelectPen(c, SolidPen(Rgb(194, 194, 194)));
  SelectBrush(c, kWhiteBrush);
  DrawRoundRect(c, x, y, x + width, y + height, corner, corner);
}

// Tahoma 11 bold, as every push button draws its label.
void BM_LabelGlyphs(benchmark::State& state) {
  Font* font = CreateFont(u"Tahoma", 11, kWeightBold);
  Canvas* c = CreateMemoryCanvas(240, 22);
  SelectFont(c, font);
  SetBackgroundMode(c, BackgroundMode::kTransparent);
  SetTextColor(c, Rgb(0, 0, 128));
  for (auto _ : state) {
    DrawText(c, 14, 3, kLabel);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * 30);
  DeleteCanvas(c);
  DeleteFont(font);
}
BENCHMARK(BM_LabelGlyphs);

// The main window's 240 x 294 page: the lined background, the panels and boxes, and a
// dozen lines of text in the program's fonts.
void BM_FullRepaint(benchmark::State& state) {
  Canvas* c = CreateMemoryCanvas(240, 294);
  Font* heading = CreateFont(u"Tahoma", 11, kWeightBold);
  Font* details = CreateFont(u"Arial", 11, kWeightNormal);
  Font* labels = CreateFont(u"Arial", 11, kWeightBold);
  Font* todo = CreateFont(u"Tahoma", 12, kWeightBold);
  SetBackgroundMode(c, BackgroundMode::kTransparent);
  for (auto _ : state) {
    LinedBackground(c, 240, 294);
    RoundedBox(c, 8, 60, 175, 65, 20);
    RoundedBox(c, 10, 140, 110, 120, 20);
    RoundedBox(c, 128, 166, 70, 90, 14);
    RoundedBox(c, 8, 20, 175, 19, 6);
    SelectFont(c, heading);
    SetTextColor(c, Rgb(192, 192, 192));
    DrawText(c, 12, 7, u"Spanish Word Files:");
    SetTextColor(c, Rgb(0, 0, 128));
    DrawText(c, 10, 5, u"Spanish Word Files:");
    SelectFont(c, labels);
    SetTextColor(c, Rgb(0, 0, 192));
    const char16_t* names[] = {u"Learning List:", u"Total:", u"Completed:", u"Incomplete:"};
    for (int i = 0; i < 4; ++i)
      DrawText(c, 18, 65 + 14 * i, names[i]);
    SelectFont(c, details);
    SetTextColor(c, Rgb(128, 128, 128));
    const char16_t* counts[] = {u"10 words", u"25 words", u"3 words", u"22 words"};
    for (int i = 0; i < 4; ++i)
      DrawText(c, 103, 65 + 14 * i, counts[i]);
    SelectFont(c, todo);
    for (int i = 0; i < 4; ++i)
      DrawText(c, 128, 168 + 24 * i, u"7 to do");
    benchmark::ClobberMemory();
  }
  SelectFont(c, nullptr);
  for (Font* f : {heading, details, labels, todo})
    DeleteFont(f);
  DeleteCanvas(c);
}
BENCHMARK(BM_FullRepaint);

// A heading creates and deletes its font on every call.
void BM_CreateFont(benchmark::State& state) {
  for (auto _ : state) {
    Font* font = CreateFont(u"Tahoma", 11, kWeightBold);
    benchmark::DoNotOptimize(font);
    DeleteFont(font);
  }
}
BENCHMARK(BM_CreateFont);

void BM_MeasurePrefixes(benchmark::State& state) {
  Canvas* c = CreateMemoryCanvas(1, 1);
  std::vector<int> widths(30);
  for (auto _ : state) {
    benchmark::DoNotOptimize(MeasurePrefixes(c, kLabel, 30, widths.data()));
  }
  DeleteCanvas(c);
}
BENCHMARK(BM_MeasurePrefixes);

// The message box measures its text wrapped into 120 pixels, then draws it.
void BM_WrappedText(benchmark::State& state) {
  Font* font = CreateFont(u"Tahoma", 11, kWeightBold);
  Canvas* c = CreateMemoryCanvas(210, 120);
  SelectFont(c, font);
  SetBackgroundMode(c, BackgroundMode::kTransparent);
  const char16_t* text =
      u"This Word File has already been loaded. Can't load duplicate files\n\nDo you want "
      u"to reset the scores of this Word File?";
  for (auto _ : state) {
    int height = DrawTextInRect(c, Rect{0, 0, 120, 1000}, text, -1, kTextWordWrap | kTextCalcOnly);
    benchmark::DoNotOptimize(DrawTextInRect(c, Rect{54, 26, 190, 1000}, text, -1, kTextWordWrap) +
                             height);
  }
  DeleteCanvas(c);
  DeleteFont(font);
}
BENCHMARK(BM_WrappedText);

// A window's image copied whole to the screen on a paint request.
void BM_CopyWindowImage(benchmark::State& state) {
  Canvas* screen = CreateMemoryCanvas(240, 320);
  Surface* image = CreateSurface(240, 294, Rgb(1, 2, 3));
  for (auto _ : state) {
    CopyBlock(screen, 0, 26, 240, 294, image, 0, 0);
    benchmark::ClobberMemory();
  }
  DeleteSurface(image);
  DeleteCanvas(screen);
}
BENCHMARK(BM_CopyWindowImage);

// A push button's face: the middle slice of the skin stretched over the label's width.
void BM_StretchButtonFace(benchmark::State& state) {
  Canvas* face = CreateMemoryCanvas(120, 22);
  Surface* skin = CreateSurface(120, 22, Rgb(200, 210, 230));
  for (auto _ : state) {
    CopyBlock(face, 0, 0, 10, 22, skin, 30, 0);
    StretchBlock(face, 10, 0, 100, 22, skin, 40, 0, 10, 22);
    CopyBlock(face, 110, 0, 10, 22, skin, 50, 0);
    benchmark::ClobberMemory();
  }
  DeleteSurface(skin);
  DeleteCanvas(face);
}
BENCHMARK(BM_StretchButtonFace);

void BM_EncodeScreenshot(benchmark::State& state) {
  Canvas* c = CreateMemoryCanvas(240, 320);
  LinedBackground(c, 240, 320);
  DrawText(c, 10, 10, kLabel);
  std::vector<uint8_t> png;
  for (auto _ : state) {
    EncodePng(c->target, &png);
    benchmark::DoNotOptimize(png.data());
  }
  state.counters["bytes"] = double(png.size());
  DeleteCanvas(c);
}
BENCHMARK(BM_EncodeScreenshot);

}  // namespace

BENCHMARK_MAIN();
