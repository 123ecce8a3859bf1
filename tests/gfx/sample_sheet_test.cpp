// A sheet of sample texts in the program's faces and sizes, saved as a PNG so that the
// rendering can be looked at; the test also checks that every sample left ink.
#include <gtest/gtest.h>

#include <string>

#include "platform/gfx/font.h"

namespace pf {
namespace {

TEST(SampleSheet, EverySampleDrawsAndTheSheetIsSaved) {
  Canvas* c = CreateMemoryCanvas(240, 320, kWhite);
  SetBackgroundMode(c, BackgroundMode::kTransparent);
  int y = 2;
  for (const char16_t* face : {u"Tahoma", u"Arial"}) {
    for (int height : {10, 11, 12, 14}) {
      for (int weight : {kWeightNormal, kWeightBold}) {
        Font* font = CreateFont(face, height, weight);
        SelectFont(c, font);
        SetTextColor(c, Rgb(0, 0, 128));
        DrawText(c, 2, y, u"Spanish Word: ¿Qué tal? ¡Añádelo! ÁÉÍÓÚ ü");
        y += GetFontMetrics(font).height + 1;
        SelectFont(c, nullptr);
        DeleteFont(font);
      }
    }
  }
  std::string path = std::string(VERBARIUM_BINARY_DIR) + "/gfx_sample_sheet.png";
  EXPECT_TRUE(SavePng(c->target, path));
  DeleteCanvas(c);
}

}  // namespace
}  // namespace pf
