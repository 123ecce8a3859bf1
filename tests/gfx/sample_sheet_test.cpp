// A screen-like sheet: the lined page, rounded boxes, a heading with its shadow, sample
// texts in both faces at the program's sizes and weights with Spanish letters, and a
// wrapped paragraph. Saved as gfx_sample_sheet.png in the build folder for looking at;
// the test checks that every sample left ink on its own rows.
#include <gtest/gtest.h>

#include <string>

#include "gfx_test_support.h"
#include "platform/gfx/font.h"

namespace pf {
namespace {

constexpr Color kNavy = Rgb(0, 0, 128);
constexpr Color kGrey = Rgb(128, 128, 128);

void LinedPage(Canvas* c, int width, int height) {
  FillRect(c, Rect{0, 0, width, height}, kWhiteBrush);
  SelectPen(c, SolidPen(Rgb(220, 220, 220)));
  for (int row = 0; row <= height; row += 2) {
    MoveTo(c, 0, row);
    LineTo(c, width, row);
  }
}

bool InkOnRows(const Surface* s, int top, int bottom, Color page_a, Color page_b) {
  for (int y = top; y < bottom; ++y) {
    for (int x = 0; x < s->width; ++x) {
      Color p = GetPixel(s, x, y);
      if (p != page_a && p != page_b) return true;
    }
  }
  return false;
}

TEST(SampleSheet, EverySampleDrawsAndTheSheetIsSaved) {
  Canvas* c = CreateMemoryCanvas(240, 320, kWhite);
  LinedPage(c, 240, 320);
  SetBackgroundMode(c, BackgroundMode::kTransparent);

  // A heading as the program draws its headings: a grey shadow, then navy.
  Font* heading = CreateFont(u"Tahoma", 11, kWeightBold);
  SelectFont(c, heading);
  SetTextColor(c, Rgb(192, 192, 192));
  DrawText(c, 8 + 4, 3 + 2, u"Spanish Word Files:");
  SetTextColor(c, kNavy);
  DrawText(c, 8 + 2, 3, u"Spanish Word Files:");
  SelectFont(c, nullptr);
  DeleteFont(heading);

  // A white panel with its grey rounded outline.
  SelectPen(c, SolidPen(Rgb(194, 194, 194)));
  SelectBrush(c, kWhiteBrush);
  DrawRoundRect(c, 4, 20, 236, 247, 20, 20);

  struct Sample {
    const char16_t* face;
    int height;
    int weight;
    int top, bottom;
  };
  std::vector<Sample> samples;
  int y = 25;
  for (const char16_t* face : {u"Tahoma", u"Arial"}) {
    for (int height : {10, 11, 12, 14}) {
      for (int weight : {kWeightNormal, kWeightBold}) {
        Font* font = CreateFont(face, height, weight);
        SelectFont(c, font);
        SetTextColor(c, weight == kWeightBold ? Rgb(0, 0, 192) : kNavy);
        DrawText(c, 10, y, u"¿Qué tal? ¡Añádelo! ÁÉÍÓÚ Ññ ü");
        int line = GetFontMetrics(font).height;
        samples.push_back({face, height, weight, y, y + line});
        y += line;
        SelectFont(c, nullptr);
        DeleteFont(font);
      }
    }
  }

  // A box of wrapped text, as the message box and the popups draw theirs.
  SelectPen(c, SolidPen(Rgb(0, 0, 192)));
  SelectBrush(c, SolidBrush(Rgb(255, 255, 255)));
  DrawRoundRect(c, 4, 250, 236, 303, 14, 14);
  Font* body = CreateFont(u"Arial", 11, kWeightNormal);
  SelectFont(c, body);
  SetTextColor(c, Rgb(0, 0, 168));
  int wrapped = DrawTextInRect(c, Rect{12, 253, 228, 301},
                               u"Esta palabra ya está en la lista de aprendizaje.\n\nSí, "
                               u"añádela otra vez al final.",
                               -1, kTextWordWrap | kTextClip);
  EXPECT_GT(wrapped, 3 * GetFontMetrics(body).height);
  SelectFont(c, nullptr);
  DeleteFont(body);

  // Small shapes: a dashed ring on a grey disc and a plain ellipse.
  SelectPen(c, Pen{PenStyle::kDash, 2, Rgb(220, 0, 0)});
  SelectBrush(c, SolidBrush(Rgb(220, 220, 220)));
  DrawEllipse(c, 12, 306, 22, 316);
  SelectPen(c, SolidPen(kGrey));
  SelectBrush(c, kNullBrush);
  DrawEllipse(c, 30, 304, 70, 319);
  Font* counter = CreateFont(u"Tahoma", 12, kWeightBold);
  SelectFont(c, counter);
  SetTextColor(c, kGrey);
  DrawText(c, 80, 305, u"3 to do");
  SelectFont(c, nullptr);
  DeleteFont(counter);

  for (const Sample& s : samples) {
    EXPECT_TRUE(InkOnRows(c->target, s.top, s.bottom, kWhite, Rgb(220, 220, 220)))
        << s.height << " " << s.weight;
  }
  std::string path = std::string(VERBARIUM_BINARY_DIR) + "/gfx_sample_sheet.png";
  EXPECT_TRUE(SavePng(c->target, path));
  DeleteCanvas(c);
}

}  // namespace
}  // namespace pf
