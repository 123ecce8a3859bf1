// The word panel drawn off screen: the word's height shrinking from 34 down to 15 until it
// fits W - 35, then wrapped inside its box at 15; the meaning wrapped in its box; the
// headings, boxes and colours.
#include "exercises/review/review_display.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "controls/drawing.h"
#include "platform/gfx/font.h"
#include "platform/text.h"

namespace {

constexpr int kPanelWidth = 220;      // W - 20 on the 240-pixel screen
constexpr int kLineWidth = 240 - 35;  // what the word's line may take
constexpr pf::Rect kWordBox{0, 18, kPanelWidth, 58};
constexpr pf::Rect kMeaningBox{0, 78, kPanelWidth, 170};

int WidthAt(const std::u16string& text, int height) {
  pf::Font* font = pf::CreateFont(u"Arial", height, pf::kWeightNormal);
  const int width = pf::MeasureTextInFont(font, text.c_str()).width;
  pf::DeleteFont(font);
  return width;
}

// Bounding box of the pixels of a colour family (blue, no red or green) inside an area.
pf::Rect BlueInk(const pf::Surface* image, const pf::Rect& area) {
  pf::Rect box{area.right, area.bottom, area.left, area.top};
  for (int y = area.top; y < area.bottom; ++y) {
    for (int x = area.left; x < area.right; ++x) {
      const pf::Color c = pf::GetPixel(image, x, y);
      if (pf::BlueOf(c) < 100 || pf::RedOf(c) > 60 || pf::GreenOf(c) > 60) continue;
      box.left = std::min(box.left, x);
      box.top = std::min(box.top, y);
      box.right = std::max(box.right, x + 1);
      box.bottom = std::max(box.bottom, y + 1);
    }
  }
  return box;
}

class ReviewDisplayTest : public ::testing::Test {
 protected:
  void SetUp() override { canvas = pf::CreateMemoryCanvas(kPanelWidth, kReviewDisplayHeight); }
  void TearDown() override { pf::DeleteCanvas(canvas); }
  const pf::Surface* Draw(const char16_t* word, const char16_t* meaning) {
    ReviewDisplayTexts texts;
    texts.word = word;
    texts.meaning = meaning;
    DrawReviewDisplay(canvas, kPanelWidth, texts);
    return canvas->target;
  }
  pf::Canvas* canvas = nullptr;
};

TEST_F(ReviewDisplayTest, TheWordTakesTheLargestHeightThatFitsItsLine) {
  const std::u16string words[] = {u"sol",
                                  u"la mariposa",
                                  u"el murciélago",
                                  u"la ornitorrinca azul",
                                  u"el desoxirribonucleico del laboratorio",
                                  u"una frase bastante larga que no cabe nunca"};
  for (const std::u16string& word : words) {
    SCOPED_TRACE(pf::Utf16ToUtf8(word.c_str()));
    // Independently: the first height from 34 down whose width fits.
    int expected = 0;
    for (int h = 34; h >= 15; --h) {
      if (WidthAt(word, h) <= kLineWidth) {
        expected = h;
        break;
      }
    }
    EXPECT_EQ(FitReviewWordHeight(word.c_str(), kLineWidth), expected);
    const pf::Surface* image = Draw(word.c_str(), nullptr);
    const pf::Rect ink = BlueInk(image, pf::Rect{2, 19, kPanelWidth - 2, 57});
    ASSERT_FALSE(ink.IsEmpty());
    EXPECT_GE(ink.left, 5);
    EXPECT_LE(ink.right, expected != 0 ? 5 + kLineWidth : kPanelWidth + 5);
    if (expected != 0) {
      // One line: its ink lies within the cell that starts at y = 11 + (40 - h) / 2.
      pf::Font* font = pf::CreateFont(u"Arial", expected, pf::kWeightNormal);
      const int top = 11 + (40 - expected) / 2;
      EXPECT_GE(ink.top, top);
      EXPECT_LE(ink.bottom, top + pf::GetFontMetrics(font).height);
      pf::DeleteFont(font);
    }
  }
}

TEST_F(ReviewDisplayTest, AWordTooLongEvenAt15IsWrappedInsideItsBox) {
  const char16_t* word = u"una frase bastante larga que no cabe nunca en una sola línea";
  ASSERT_EQ(FitReviewWordHeight(word, kLineWidth), 0);
  const pf::Surface* image = Draw(word, nullptr);
  const pf::Rect ink = BlueInk(image, pf::Rect{1, 19, kPanelWidth - 1, 57});
  ASSERT_FALSE(ink.IsEmpty());
  pf::Font* font = pf::CreateFont(u"Arial", 15, pf::kWeightNormal);
  EXPECT_GT(ink.Height(), pf::GetFontMetrics(font).height) << "more than one line";
  pf::DeleteFont(font);
  // Nothing of it outside the box: between the box and the "Meaning:" heading, only ruling.
  EXPECT_TRUE(BlueInk(image, pf::Rect{0, 58, kPanelWidth, 64}).IsEmpty());
}

TEST_F(ReviewDisplayTest, TheMeaningIsWrappedInItsBox) {
  const pf::Surface* image =
      Draw(nullptr, u"a small flying mammal that hangs upside down in caves during the day");
  EXPECT_TRUE(BlueInk(image, pf::Rect{2, 19, kPanelWidth - 2, 57}).IsEmpty()) << "no word";
  const pf::Rect ink = BlueInk(image, pf::Rect{1, 79, kPanelWidth - 1, 169});
  ASSERT_FALSE(ink.IsEmpty());
  EXPECT_GE(ink.left, 7);
  EXPECT_LE(ink.right, 240 - 35);
  pf::Font* font = pf::CreateFont(u"Arial", 14, pf::kWeightNormal);
  EXPECT_GT(ink.Height(), 2 * pf::GetFontMetrics(font).height) << "three lines or more";
  pf::DeleteFont(font);
}

TEST_F(ReviewDisplayTest, TheColoursOfWordAndMeaning) {
  const pf::Surface* image = Draw(u"HHHH", u"HHHHHHHH");
  // The strongest ink of each box: the text colour itself, the rest is antialiasing.
  auto darkest = [image](const pf::Rect& area) {
    pf::Color found = pf::kWhite;
    for (int y = area.top; y < area.bottom; ++y) {
      for (int x = area.left; x < area.right; ++x) {
        const pf::Color c = pf::GetPixel(image, x, y);
        if (pf::RedOf(c) + pf::GreenOf(c) + pf::BlueOf(c) <
            pf::RedOf(found) + pf::GreenOf(found) + pf::BlueOf(found)) {
          found = c;
        }
      }
    }
    return found;
  };
  auto near = [](pf::Color a, pf::Color b) {
    return std::abs(pf::RedOf(a) - pf::RedOf(b)) <= 8 &&
           std::abs(pf::GreenOf(a) - pf::GreenOf(b)) <= 8 &&
           std::abs(pf::BlueOf(a) - pf::BlueOf(b)) <= 8;
  };
  EXPECT_TRUE(near(darkest(pf::Rect{3, 20, kPanelWidth - 3, 56}), kReviewWordColour));
  EXPECT_TRUE(near(darkest(pf::Rect{3, 80, kPanelWidth - 3, 168}), kReviewMeaningColour));
}

TEST_F(ReviewDisplayTest, AnEmptyPanelIsTheHeadingsAndTwoWhiteBoxes) {
  const pf::Surface* image = Draw(nullptr, nullptr);
  pf::Canvas* expected = pf::CreateMemoryCanvas(kPanelWidth, kReviewDisplayHeight);
  PaintLinedBackground(expected, 0, 0, kPanelWidth, kReviewDisplayHeight, 1);
  DrawLabel(expected, 2, 4, u"Spanish Word:", 11);
  DrawRoundedBox(expected, 0, 18, kPanelWidth, 40);
  DrawLabel(expected, 2, 64, u"Meaning:", 11);
  DrawRoundedBox(expected, 0, 78, kPanelWidth, 92);
  EXPECT_EQ(image->pixels, expected->target->pixels);
  pf::DeleteCanvas(expected);
  // Below the meaning box the ruling goes on.
  EXPECT_EQ(pf::GetPixel(image, 100, 170), pf::Rgb(220, 220, 220));
  EXPECT_EQ(pf::GetPixel(image, 100, 171), pf::Rgb(255, 255, 255));
}

}  // namespace
