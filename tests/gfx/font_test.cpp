// Fonts: faces found at their known place or through fontconfig (the bold files too), cell
// metrics, measuring, and drawing with a transparent or opaque background.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <mutex>
#include <string>

#include "gfx_test_support.h"
#include "platform/gfx/font.h"
#include "platform/gfx/font_faces.h"
#include "support/temp_folder.h"

namespace pf {
namespace {

constexpr Color kInk = Rgb(0, 0, 128);
constexpr Color kPage = Rgb(240, 240, 240);

std::string FileOf(const char16_t* face, int weight) {
  char path[1024];
  if (!FindFontFile(face, weight, path, sizeof path)) return "";
  std::string full = path;
  return full.substr(full.rfind('/') + 1);
}

// A canvas with the font selected; the font is the caller's.
struct TextCanvas {
  TextCanvas(Font* f, int width = 200, int height = 40) : font(f) {
    canvas = CreateMemoryCanvas(width, height, kPage);
    SelectFont(canvas, font);
    SetTextColor(canvas, kInk);
  }
  ~TextCanvas() {
    DeleteCanvas(canvas);
    DeleteFont(font);
  }
  int Width(const char16_t* text, int length = -1) const {
    return MeasureText(canvas, text, length).width;
  }
  Font* font;
  Canvas* canvas;
};

TEST(Fonts, FacesAreFoundWithTheirBoldFiles) {
  struct Case {
    const char16_t* face;
    int weight;
    const char* file;
  };
  const Case cases[] = {
      {u"Tahoma", kWeightNormal, "tahoma.ttf"},
      {u"Tahoma", kWeightBold, "tahomabd.ttf"},
      {u"TAHOMA", kWeightBold, "tahomabd.ttf"},
      {u"Arial", kWeightNormal, "LiberationSans-Regular.ttf"},
      {u"Arial", kWeightBold, "LiberationSans-Bold.ttf"},
      {u"arial", kWeightNormal, "LiberationSans-Regular.ttf"},
  };
  for (const Case& test : cases) {
    EXPECT_EQ(FileOf(test.face, test.weight), test.file) << test.file;
  }
  // Too small a buffer for the path is a failure, never an overrun.
  char small[4] = {'x', 'x', 'x', 'x'};
  EXPECT_FALSE(FindFontFile(u"Tahoma", kWeightNormal, small, sizeof small));
  EXPECT_EQ(small[0], 0);
}

bool FontconfigWasStarted() {
  std::lock_guard<std::mutex> hold(FontLock());
  return FontconfigStarted();
}

// The font library's state is the process's: each case below starts from none in a
// process of its own.
class FreshFontLibrary : public ::testing::Test {
 protected:
  void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

TEST_F(FreshFontLibrary, TheProgramsFacesOpenWithoutFontconfigWhereDebianInstallsThem) {
  for (const char* file : {"/usr/share/wine/fonts/tahoma.ttf", "/usr/share/wine/fonts/tahomabd.ttf",
                           "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf",
                           "/usr/share/fonts/truetype/liberation2/LiberationSans-Bold.ttf"}) {
    if (access(file, R_OK) != 0) GTEST_SKIP() << file << " is not installed";
  }
  EXPECT_EXIT(
      {
        bool right = FileOf(u"Tahoma", kWeightNormal) == "tahoma.ttf" &&
                     FileOf(u"tahoma", kWeightBold) == "tahomabd.ttf" &&
                     FileOf(u"Arial", kWeightNormal) == "LiberationSans-Regular.ttf" &&
                     FileOf(u"ARIAL", kWeightBold) == "LiberationSans-Bold.ttf";
        Font* font = CreateFont(u"Arial", 12, kWeightBold);
        right = right && MeasureTextInFont(font, u"Hola").width > 10;
        DeleteFont(font);
        std::exit(!right ? 1 : FontconfigWasStarted() ? 2 : 0);
      },
      ::testing::ExitedWithCode(0), "");
  // Another weight, or another face, is fontconfig's to find.
  EXPECT_EXIT(
      {
        bool found = !FileOf(u"Tahoma", 600).empty();
        std::exit(found && FontconfigWasStarted() ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

// A known file that is not there, or is no font, leaves the face to fontconfig, which
// still finds the right one.
TEST_F(FreshFontLibrary, AKnownFileMissingOrBrokenFallsBackToFontconfig) {
  TempFolder folder;
  ASSERT_TRUE(WriteHostFile(folder.Make("tahoma.ttf"), "not a font at all"));
  EXPECT_EXIT(
      {
        SetKnownFontFolderForTests(folder.path());
        bool right = FileOf(u"Tahoma", kWeightNormal) == "tahoma.ttf" &&
                     FileOf(u"Arial", kWeightNormal) == "LiberationSans-Regular.ttf";
        Font* font = CreateFont(u"Tahoma", 11, kWeightNormal);
        right = right && MeasureTextInFont(font, u"Hola").width > 10;
        DeleteFont(font);
        std::exit(!right ? 1 : FontconfigWasStarted() ? 0 : 2);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST(Fonts, AnUnknownFaceFallsBackToASansFace) {
  for (const char16_t* face : {u"No Such Face", u"", static_cast<const char16_t*>(nullptr)}) {
    EXPECT_FALSE(FileOf(face, kWeightNormal).empty());
    TextCanvas t(CreateFont(face, 12, kWeightNormal));
    EXPECT_GT(t.Width(u"Hola"), 10);
    EXPECT_GT(GetFontMetrics(t.font).height, 10);
    DrawText(t.canvas, 0, 0, u"Hola");
    EXPECT_FALSE(test::InkBounds(t.canvas->target, kPage).IsEmpty());
  }
}

TEST(Fonts, CellMetricsComeFromTheWindowsAscentAndDescent) {
  // The faces' OS/2 winAscent / winDescent over 2048 units per em, scaled and rounded:
  // Tahoma 2049 / 423, Liberation Sans 1854 / 434.
  struct Case {
    const char16_t* face;
    int height, ascent, descent;
  };
  const Case cases[] = {
      {u"Tahoma", 10, 10, 2}, {u"Tahoma", 11, 11, 2}, {u"Tahoma", 12, 12, 2},
      {u"Tahoma", 14, 14, 3}, {u"Tahoma", 40, 40, 8}, {u"Arial", 11, 10, 2},
      {u"Arial", 12, 11, 3},  {u"Arial", 17, 15, 4},  {u"Arial", 40, 36, 8},
  };
  for (const Case& test : cases) {
    for (int weight : {kWeightNormal, kWeightBold}) {
      Font* font = CreateFont(test.face, test.height, weight);
      FontMetrics m = GetFontMetrics(font);
      EXPECT_EQ(m.ascent, test.ascent) << test.height;
      EXPECT_EQ(m.descent, test.descent) << test.height;
      EXPECT_EQ(m.height, test.ascent + test.descent) << test.height;
      DeleteFont(font);
    }
  }
  // A height given negative, as the handheld's callers do, is the same character height.
  Font* negative = CreateFont(u"Tahoma", -11, kWeightNormal);
  EXPECT_EQ(GetFontMetrics(negative).height, 13);
  DeleteFont(negative);
}

TEST(Fonts, TheSystemFontIsTahomaElevenNormal) {
  Font* tahoma = CreateFont(u"Tahoma", 11, kWeightNormal);
  Canvas* c = CreateMemoryCanvas(10, 10);
  Size by_default = MeasureText(c, u"Spanish Word Files:");
  SelectFont(c, tahoma);
  Size by_tahoma = MeasureText(c, u"Spanish Word Files:");
  EXPECT_EQ(by_default.width, by_tahoma.width);
  EXPECT_EQ(by_default.height, by_tahoma.height);
  EXPECT_EQ(GetFontMetrics(nullptr).height, GetFontMetrics(tahoma).height);
  EXPECT_EQ(GetSystemFont(), GetSystemFont());
  DeleteFont(GetSystemFont());  // never deleted
  EXPECT_EQ(MeasureText(nullptr, u"Spanish Word Files:").width, by_tahoma.width);
  DeleteFont(tahoma);
  DeleteFont(nullptr);
  DeleteCanvas(c);
}

TEST(Measuring, WidthsAddUpWithoutKerning) {
  for (const char16_t* face : {u"Tahoma", u"Arial"}) {
    TextCanvas t(CreateFont(face, 11, kWeightNormal));
    EXPECT_EQ(t.Width(u""), 0);
    EXPECT_EQ(MeasureText(t.canvas, u"").height, GetFontMetrics(t.font).height);
    EXPECT_EQ(t.Width(nullptr), 0);
    // Pairs a kerning engine would pull together are just the sum of their letters.
    for (const char16_t* pair : {u"AV", u"To", u"Yo", u"LT"}) {
      EXPECT_EQ(t.Width(pair), t.Width(pair, 1) + t.Width(pair + 1, 1));
    }
    // Length -1 runs to the terminator; a length stops earlier.
    EXPECT_EQ(t.Width(u"abc", 2), t.Width(u"ab"));
    EXPECT_GT(t.Width(u"Learning List:"), t.Width(u"Learning List"));
  }
  TextCanvas normal(CreateFont(u"Tahoma", 11, kWeightNormal));
  TextCanvas bold(CreateFont(u"Tahoma", 11, kWeightBold));
  EXPECT_GT(bold.Width(u"Word MC"), normal.Width(u"Word MC"));
}

TEST(Measuring, PrefixWidthsGrowWithEachCharacter) {
  TextCanvas t(CreateFont(u"Arial", 12, kWeightNormal));
  const char16_t* text = u"¿Cómo está usted? Añádelo";
  int length = 25;
  std::vector<int> widths(size_t(length), -1);
  EXPECT_EQ(MeasurePrefixes(t.canvas, text, length, widths.data()), length);
  for (int i = 0; i < length; ++i) {
    EXPECT_EQ(widths[size_t(i)], t.Width(text, i + 1)) << i;
    if (i > 0) {
      EXPECT_GT(widths[size_t(i)], widths[size_t(i - 1)]) << i;
    }
  }
  EXPECT_EQ(MeasurePrefixes(t.canvas, u"abc", -1, widths.data()), 3);
  EXPECT_EQ(MeasurePrefixes(t.canvas, u"", 0, widths.data()), 0);
  EXPECT_EQ(MeasurePrefixes(t.canvas, u"abc", 3, nullptr), 3);
}

TEST(Measuring, OddUnitsTakeNoRoomOrShowAsABox) {
  TextCanvas t(CreateFont(u"Tahoma", 11, kWeightNormal));
  // Line breaks and other control characters take no room.
  EXPECT_EQ(t.Width(u"ab\r\ncd"), t.Width(u"abcd"));
  EXPECT_EQ(t.Width(u"a\tb"), t.Width(u"ab"));
  // A surrogate pair is one character: both units end at the same width.
  const char16_t pair[] = {u'a', 0xD83D, 0xDE00, u'b', 0};
  int widths[4];
  MeasurePrefixes(t.canvas, pair, 4, widths);
  EXPECT_EQ(widths[1], widths[2]);
  EXPECT_GT(widths[2], widths[0]);
  // Lone halves of a pair show as boxes and break nothing.
  const char16_t lone[] = {0xDC00, u'x', 0xD800, 0};
  EXPECT_GT(t.Width(lone), t.Width(u"x"));
  DrawText(t.canvas, 0, 0, lone);
  DrawText(t.canvas, 0, 0, pair, 2);  // cut inside the pair
  EXPECT_FALSE(test::InkBounds(t.canvas->target, kPage).IsEmpty());
}

TEST(Drawing, SpanishLettersHaveRealGlyphs) {
  // Each letter draws differently from the box shown for a character the face lacks.
  const char16_t box[] = {0xD800, 0};
  for (const char16_t* face : {u"Tahoma", u"Arial"}) {
    for (int weight : {kWeightNormal, kWeightBold}) {
      TextCanvas missing(CreateFont(face, 12, weight), 20, 20);
      DrawText(missing.canvas, 2, 2, box);
      for (char16_t letter : std::u16string(u"áéíóúñüÁÉÍÓÚÑÜ¿¡")) {
        TextCanvas t(CreateFont(face, 12, weight), 20, 20);
        const char16_t text[] = {letter, 0};
        DrawText(t.canvas, 2, 2, text);
        EXPECT_GT(t.Width(text), 0);
        EXPECT_FALSE(test::SamePixels(t.canvas->target, missing.canvas->target)) << int(letter);
      }
    }
  }
}

TEST(Drawing, TextSitsInItsCellBelowTheGivenPoint) {
  for (const char16_t* face : {u"Tahoma", u"Arial"}) {
    for (int height : {10, 11, 12, 14, 17}) {
      TextCanvas t(CreateFont(face, height, kWeightNormal), 200, 60);
      SetBackgroundMode(t.canvas, BackgroundMode::kTransparent);
      FontMetrics m = GetFontMetrics(t.font);
      DrawText(t.canvas, 10, 20, u"H");
      // A capital stands on the baseline, y + ascent.
      Rect ink = test::InkBounds(t.canvas->target, kPage);
      EXPECT_EQ(ink.bottom, 20 + m.ascent) << height;
      EXPECT_GE(ink.top, 20) << height;
      EXPECT_GE(ink.left, 10) << height;
      EXPECT_LE(ink.right, 10 + t.Width(u"H")) << height;
      // Descenders reach into the descent; the rounded descent may leave the deepest one
      // a pixel below the cell, as on the handheld, where glyphs were never cut to it.
      TextCanvas g(CreateFont(face, height, kWeightNormal), 200, 60);
      DrawText(g.canvas, 10, 20, u"gjpqy");
      ink = test::InkBounds(g.canvas->target, kPage);
      EXPECT_GT(ink.bottom, 20 + m.ascent) << height;
      EXPECT_LE(ink.bottom, 20 + m.height + 1) << height;
    }
  }
}

TEST(Drawing, FullCoverageTakesTheTextColour) {
  TextCanvas t(CreateFont(u"Tahoma", 14, kWeightBold), 100, 30);
  SetBackgroundMode(t.canvas, BackgroundMode::kTransparent);
  DrawText(t.canvas, 2, 2, u"HIMNl");
  EXPECT_GT(test::CountPixels(t.canvas->target, kInk), 20);
  // Every pixel lies between the page and the ink, channel by channel.
  for (Color p : t.canvas->target->pixels) {
    EXPECT_LE(RedOf(p), RedOf(kPage));
    EXPECT_LE(GreenOf(p), GreenOf(kPage));
    EXPECT_GE(BlueOf(p), BlueOf(kInk));
  }
}

TEST(Drawing, OpaqueFillsTheCellTransparentLeavesThePage) {
  constexpr Color kBack = Rgb(255, 255, 200);
  for (BackgroundMode mode : {BackgroundMode::kOpaque, BackgroundMode::kTransparent}) {
    TextCanvas t(CreateFont(u"Arial", 11, kWeightNormal), 120, 30);
    SetBackgroundMode(t.canvas, mode);
    SetBackgroundColor(t.canvas, kBack);
    DrawText(t.canvas, 5, 4, u"Total: 25");
    Rect cell = MakeRect(5, 4, t.Width(u"Total: 25"), GetFontMetrics(t.font).height);
    int background = 0, page_inside = 0, touched_outside = 0;
    for (int y = 0; y < 30; ++y) {
      for (int x = 0; x < 120; ++x) {
        Color p = GetPixel(t.canvas->target, x, y);
        if (!cell.Contains(x, y)) {
          touched_outside += p != kPage;
        } else {
          background += p == kBack;
          page_inside += p == kPage;
        }
      }
    }
    EXPECT_EQ(touched_outside, 0);
    if (mode == BackgroundMode::kOpaque) {
      EXPECT_EQ(page_inside, 0);
      EXPECT_GT(background, cell.Width() * cell.Height() / 2);
      // The corners of the cell are background.
      EXPECT_EQ(GetPixel(t.canvas->target, cell.left, cell.top), kBack);
      EXPECT_EQ(GetPixel(t.canvas->target, cell.right - 1, cell.bottom - 1), kBack);
    } else {
      EXPECT_EQ(background, 0);
      EXPECT_GT(page_inside, cell.Width() * cell.Height() / 2);
    }
  }
}

TEST(Drawing, TextIsClippedAndFollowsTheOrigin) {
  TextCanvas whole(CreateFont(u"Tahoma", 12, kWeightBold), 100, 30);
  TextCanvas cut(CreateFont(u"Tahoma", 12, kWeightBold), 100, 30);
  DrawText(whole.canvas, 3, 4, u"Añadir palabra");
  cut.canvas->origin = Point{-7, 2};
  const Rect clip{20, 8, 60, 14};
  cut.canvas->clip = clip;
  DrawText(cut.canvas, 10, 2, u"Añadir palabra");
  for (int y = 0; y < 30; ++y) {
    for (int x = 0; x < 100; ++x) {
      Color expected = clip.Contains(x, y) ? GetPixel(whole.canvas->target, x, y) : kPage;
      ASSERT_EQ(GetPixel(cut.canvas->target, x, y), expected) << x << "," << y;
    }
  }
  // Far away or huge coordinates draw nothing and break nothing.
  DrawText(cut.canvas, INT32_MAX - 5, INT32_MIN + 5, u"x");
  DrawText(cut.canvas, -1000000, 5, u"x");
}

}  // namespace
}  // namespace pf
