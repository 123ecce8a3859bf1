// The built libraries ag.dll and picmain.dll of the device image: every picture the controls
// ask for is there, at its size, with faces laid out so that the controls' copies, stretches
// and ANDs join up. In order: sizes; the button skin's stretchable middles; the key faces
// squeezed; the ANDed check mark; the frame corners against the frame lines; the group
// frame's tiling; backgrounds the pictures are copied onto; state faces; the key map.
#include <algorithm>
#include <cstdlib>

#include "library_fixture.h"
#include "platform/gfx/canvas.h"

namespace resources_test {
namespace {

constexpr const char16_t* kControlLibrary = u"\\Program Files\\Verbarium\\ag.dll";
constexpr const char16_t* kPictureLibrary = u"\\Program Files\\Verbarium\\picmain.dll";

int Luminance(pf::Color c) {
  return (pf::RedOf(c) + pf::GreenOf(c) + pf::BlueOf(c)) / 3;
}
pf::Color Grey(int v) {
  return pf::Rgb(v, v, v);
}

class BuiltPicturesTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    ASSERT_TRUE(pf::SetDeviceRoot(VERBARIUM_IMAGE_DIR));
    controls_ = pf::LoadLibrary(kControlLibrary);
    pictures_ = pf::LoadLibrary(kPictureLibrary);
  }
  static void TearDownTestSuite() {
    pf::FreeLibrary(controls_);
    pf::FreeLibrary(pictures_);
    controls_ = pictures_ = nullptr;
  }
  void SetUp() override {
    ASSERT_NE(controls_, nullptr) << "ag.dll missing from the device image";
    ASSERT_NE(pictures_, nullptr) << "picmain.dll missing from the device image";
  }
  void TearDown() override {
    for (pf::Surface* s : loaded_)
      pf::DeleteSurface(s);
  }

  // A picture of ag.dll (or picmain.dll), deleted after the test; fails the test when missing.
  const pf::Surface& Control(int number) { return Load(controls_, number); }
  const pf::Surface& Pic(int number) { return Load(pictures_, number); }

  const pf::Surface& Load(pf::Library* library, int number) {
    pf::Surface* s = pf::LoadBitmap(library, number);
    if (s == nullptr) {
      ADD_FAILURE() << "picture " << number << " missing";
      s = pf::CreateSurface(1, 1);
    }
    loaded_.push_back(s);
    return *s;
  }

  static pf::Library* controls_;
  static pf::Library* pictures_;
  std::vector<pf::Surface*> loaded_;
};

pf::Library* BuiltPicturesTest::controls_ = nullptr;
pf::Library* BuiltPicturesTest::pictures_ = nullptr;

struct PictureSize {
  bool in_controls;
  int number;
  int width;
  int height;
  bool exact;  // else at least this size
};

TEST_F(BuiltPicturesTest, EveryPictureIsThereAtItsSize) {
  const PictureSize sizes[] = {
      {true, 4, 120, 22, true},     {true, 300, 22, 31, false},   {true, 301, 22, 31, false},
      {true, 400, 12, 12, false},   {true, 501, 19, 14, false},   {true, 502, 19, 14, false},
      {true, 503, 19, 14, false},   {true, 504, 19, 14, false},   {true, 620, 29, 7, false},
      {true, 810, 8, 20, false},    {true, 820, 57, 14, true},    {true, 850, 24, 12, true},
      {true, 900, 193, 154, false}, {true, 7000, 13, 59, false},  {true, 7101, 36, 8, false},
      {true, 7200, 32, 15, true},   {false, 13465, 32, 32, true}, {false, 13466, 32, 32, true},
      {false, 16000, 68, 16, true}, {false, 100, 64, 64, true},
  };
  for (const PictureSize& size : sizes) {
    SCOPED_TRACE(size.number);
    const pf::Surface& s = size.in_controls ? Control(size.number) : Pic(size.number);
    if (size.exact) {
      EXPECT_EQ(s.width, size.width);
      EXPECT_EQ(s.height, size.height);
    } else {
      EXPECT_GE(s.width, size.width);
      EXPECT_GE(s.height, size.height);
    }
  }
  // Each library holds only its own pictures.
  EXPECT_EQ(pf::LoadBitmap(controls_, 16000), nullptr);
  EXPECT_EQ(pf::LoadBitmap(pictures_, 4), nullptr);
}

// The push button stretches the middle slice of a face over its width: every column of
// it must be alike, or a wide button shows stripes.
TEST_F(BuiltPicturesTest, ButtonSkinMiddleSlicesStretchEvenly) {
  const pf::Surface& skin = Control(4);
  for (int face : {0, 30, 60, 90}) {
    for (int x = face + 11; x < face + 20; ++x) {
      for (int y = 0; y < 22; ++y) {
        ASSERT_EQ(pf::GetPixel(&skin, x, y), pf::GetPixel(&skin, face + 10, y))
            << "face " << face << " column " << x << " row " << y;
      }
    }
  }
  // The label is written at (14, 3), 11 pixels high, in navy: the face behind it is light.
  for (int face : {0, 30, 60, 90}) {
    for (int y = 3; y < 17; ++y) {
      EXPECT_GT(Luminance(pf::GetPixel(&skin, face + 15, y)), 185) << face << ", " << y;
    }
  }
  // Down looks different from Up; Disabled from both.
  EXPECT_NE(pf::GetPixel(&skin, 45, 10), pf::GetPixel(&skin, 75, 10));
  EXPECT_NE(pf::GetPixel(&skin, 105, 0), pf::GetPixel(&skin, 45, 0));
}

// The keyboard squeezes a key face from 31 rows to 18 and stretches column 12 over the
// key's middle: after the squeeze the key still has its top and bottom edges.
TEST_F(BuiltPicturesTest, KeyFacesKeepTheirEdgesWhenSqueezed) {
  for (int number : {300, 301}) {
    SCOPED_TRACE(number);
    const pf::Surface& face = Control(number);
    pf::Canvas* key = pf::CreateMemoryCanvas(40, 18);
    pf::StretchBlock(key, 0, 0, 9, 18, &face, 0, 0, 9, 31);
    pf::StretchBlock(key, 9, 0, 23, 18, &face, 12, 0, 1, 31);
    pf::StretchBlock(key, 31, 0, 9, 18, &face, 13, 0, 9, 31);
    const int middle = Luminance(pf::PeekPixel(key, 20, 9));
    EXPECT_LT(Luminance(pf::PeekPixel(key, 20, 0)), middle - 20) << "top edge";
    EXPECT_LT(Luminance(pf::PeekPixel(key, 20, 17)), middle - 20) << "bottom edge";
    EXPECT_LT(Luminance(pf::PeekPixel(key, 0, 9)), middle - 20) << "left edge";
    EXPECT_LT(Luminance(pf::PeekPixel(key, 39, 9)), middle - 20) << "right edge";
    // The rounded corners leave the keyboard's white showing.
    EXPECT_EQ(pf::PeekPixel(key, 0, 0), pf::kWhite);
    EXPECT_EQ(pf::PeekPixel(key, 39, 17), pf::kWhite);
    // The middle column joins the ends without a step.
    for (int y = 0; y < 31; ++y) {
      EXPECT_EQ(pf::GetPixel(&face, 12, y), pf::GetPixel(&face, 8, y)) << y;
      EXPECT_EQ(pf::GetPixel(&face, 12, y), pf::GetPixel(&face, 13, y)) << y;
    }
    pf::DeleteCanvas(key);
  }
}

// The check mark is ANDed onto the box: white where there is no mark, dark where there is.
TEST_F(BuiltPicturesTest, CheckMarkIsDarkOnWhite) {
  const pf::Surface& mark = Control(400);
  int dark = 0;
  for (int y = 0; y < 12; ++y) {
    for (int x = 0; x < 12; ++x)
      dark += Luminance(pf::GetPixel(&mark, x, y)) < 96 ? 1 : 0;
  }
  EXPECT_GE(dark, 12);
  for (auto [x, y] : {std::pair{0, 0}, {11, 11}, {0, 11}, {11, 8}, {6, 0}}) {
    EXPECT_EQ(pf::GetPixel(&mark, x, y), pf::kWhite) << x << ", " << y;
  }
}

// The rounded frame draws its eight lines in their greys and copies the corners over them:
// where a corner meets a line, the corner has the line's grey.
TEST_F(BuiltPicturesTest, FrameCornersMeetTheFrameLines) {
  const pf::Surface& corners = Control(620);
  struct Join {
    const char* where;
    int x, y, grey;
  };
  const Join joins[] = {
      {"top left, outer top", 6, 0, 153},
      {"top left, inner top", 6, 1, 180},
      {"top left, outer left", 0, 6, 143},
      {"top left, inner left", 1, 6, 198},
      {"top left, inside", 6, 6, 255},
      {"top right, outer top", 8, 0, 153},
      {"top right, inner top", 8, 1, 180},
      {"top right, outer right", 14, 5, 228},
      {"top right, inner right", 13, 5, 225},
      {"bottom right, outer right", 21, 0, 228},
      {"bottom right, inner right", 20, 0, 225},
      {"bottom right, outer bottom", 16, 5, 249},
      {"bottom right, inner bottom", 16, 4, 242},
      {"bottom left, outer left", 23, 0, 143},
      {"bottom left, inner left", 24, 0, 198},
      {"bottom left, outer bottom", 28, 5, 249},
      {"bottom left, inner bottom", 28, 4, 242},
      {"top left, outside the curve", 0, 0, 255},
      {"bottom right, outside the curve", 21, 5, 255},
  };
  for (const Join& join : joins) {
    EXPECT_EQ(pf::GetPixel(&corners, join.x, join.y), Grey(join.grey)) << join.where;
  }
}

// The group frame tiles its pieces: corners, a vertical piece every second row and a
// horizontal piece stretched along the top and bottom. Each piece must continue the next.
TEST_F(BuiltPicturesTest, GroupFramePiecesTileWithoutSeams) {
  const pf::Surface& f = Control(7000);
  auto px = [&](int x, int y) { return pf::GetPixel(&f, x, y); };
  const int top_left = 0, top_right = 14, bottom_left = 28, bottom_right = 42, edges = 56;
  for (int x = 0; x < 3; ++x) {
    // The vertical piece (3 x 2 at x 3) follows the top corners' last rows (it starts one
    // row below them, on an odd row) and leads into the bottom corners' first rows.
    EXPECT_EQ(px(3 + x, edges), px(x, top_left + 11)) << x;
    EXPECT_EQ(px(3 + x, edges + 1), px(x, top_left + 12)) << x;
    EXPECT_EQ(px(3 + x, edges), px(10 + x, top_right + 11)) << x;
    EXPECT_EQ(px(3 + x, edges + 1), px(x, bottom_left)) << x;
    EXPECT_EQ(px(3 + x, edges), px(x, bottom_left + 1)) << x;
    EXPECT_EQ(px(3 + x, edges + 1), px(10 + x, bottom_right)) << x;
  }
  for (int y = 0; y < 3; ++y) {
    // The horizontal piece continues the corners' inner columns, top and bottom.
    EXPECT_EQ(px(0, edges + y), px(12, top_left + y)) << y;
    EXPECT_EQ(px(0, edges + y), px(0, top_right + y)) << y;
    EXPECT_EQ(px(0, edges + y), px(12, bottom_left + 10 + y)) << y;
    EXPECT_EQ(px(0, edges + y), px(0, bottom_right + 10 + y)) << y;
  }
  // One vertical piece serves both sides and one horizontal piece top and bottom.
  EXPECT_EQ(px(3, edges), px(5, edges));
  EXPECT_EQ(px(3, edges + 1), px(5, edges + 1));
  EXPECT_EQ(px(0, edges), px(0, edges + 2));
  EXPECT_NE(px(4, edges), px(3, edges)) << "the edge has a line";
}

// Pictures that the controls copy as a band or onto backgrounds they must match.
TEST_F(BuiltPicturesTest, PicturesMatchWhatTheyAreCopiedOnto) {
  // The caption bar is cut into columns 2-6 with column 5 stretched: its columns are alike.
  const pf::Surface& bar = Control(810);
  for (int x = 2; x <= 6; ++x) {
    for (int y = 0; y < 20; ++y)
      ASSERT_EQ(pf::GetPixel(&bar, x, y), pf::GetPixel(&bar, 5, y));
  }
  // The close box (at row 4 of the bar) and the caption icon (at row 5) sit on the bar's own
  // colours at their edges.
  const pf::Surface& close = Control(820);
  const pf::Surface& icon = Control(850);
  EXPECT_EQ(pf::GetPixel(&close, 0, 0), pf::GetPixel(&bar, 5, 4));
  EXPECT_EQ(pf::GetPixel(&close, 56, 13), pf::GetPixel(&bar, 5, 17));
  EXPECT_EQ(pf::GetPixel(&icon, 0, 0), pf::GetPixel(&bar, 5, 5));
  EXPECT_EQ(pf::GetPixel(&icon, 23, 11), pf::GetPixel(&bar, 5, 16));
  // The choice list, the drop-down box and the info icons are white behind the pictures.
  const pf::Surface& bullets = Pic(16000);
  for (int cell = 0; cell < 4; ++cell) {
    EXPECT_EQ(pf::GetPixel(&bullets, cell * 17, 0), pf::kWhite) << cell;
    EXPECT_EQ(pf::GetPixel(&bullets, cell * 17 + 16, 15), pf::kWhite) << cell;
  }
  const pf::Surface& info = Control(7101);
  EXPECT_EQ(pf::GetPixel(&info, 18, 0), pf::kWhite);
  EXPECT_EQ(pf::GetPixel(&info, 35, 7), pf::kWhite);
  EXPECT_EQ(pf::GetPixel(&Control(7200), 0, 0), pf::kWhite);
  // The message box icons land on even (ruled) rows of the box, the key map on an odd row
  // of its window: their corners carry the ruling accordingly.
  for (int number : {13465, 13466}) {
    EXPECT_EQ(pf::GetPixel(&Pic(number), 0, 0), Grey(220)) << number;
    EXPECT_EQ(pf::GetPixel(&Pic(number), 0, 1), pf::kWhite) << number;
  }
  const pf::Surface& map = Control(900);
  EXPECT_EQ(pf::GetPixel(&map, 0, 0), pf::kWhite);
  EXPECT_EQ(pf::GetPixel(&map, 0, 1), Grey(220));
}

// Faces that stand for different states look different.
TEST_F(BuiltPicturesTest, StateFacesDiffer) {
  struct Faces {
    bool in_controls;
    int number;
    int width, height;
    std::vector<int> offsets;
  };
  const Faces strips[] = {
      {true, 820, 19, 14, {0, 19, 38}},
      {true, 850, 12, 12, {0, 12}},
      {true, 7101, 9, 8, {18, 27}},
      {true, 7200, 16, 15, {0, 16}},
      {false, 16000, 17, 16, {0, 17, 34, 51}},
  };
  auto same = [](const pf::Surface& s, int a, int b, int w, int h) {
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        if (pf::GetPixel(&s, a + x, y) != pf::GetPixel(&s, b + x, y)) return false;
      }
    }
    return true;
  };
  for (const Faces& strip : strips) {
    const pf::Surface& s = strip.in_controls ? Control(strip.number) : Pic(strip.number);
    for (size_t i = 0; i < strip.offsets.size(); ++i) {
      for (size_t j = i + 1; j < strip.offsets.size(); ++j) {
        EXPECT_FALSE(same(s, strip.offsets[i], strip.offsets[j], strip.width, strip.height))
            << strip.number << ": faces at " << strip.offsets[i] << " and " << strip.offsets[j];
      }
    }
  }
  const pf::Surface& resting = Control(502);
  const pf::Surface& playing = Control(503);
  EXPECT_NE(pf::GetPixel(&resting, 9, 7), pf::GetPixel(&playing, 9, 7));
  EXPECT_NE(pf::GetPixel(&Pic(13465), 20, 12), pf::GetPixel(&Pic(13466), 20, 12));
}

// The Review Word Options window's "Close" button covers the key map's bottom right
// corner; nothing of the map is drawn there.
TEST_F(BuiltPicturesTest, KeyMapLeavesTheCloseButtonsCornerEmpty) {
  const pf::Surface& map = Control(900);
  for (int y = 136; y < 154; ++y) {
    const pf::Color ruling = y % 2 == 1 ? Grey(220) : pf::kWhite;
    for (int x = 160; x < 193; ++x)
      ASSERT_EQ(pf::GetPixel(&map, x, y), ruling) << x << ", " << y;
  }
  // ...and it does show something: dark labels and arrows.
  int dark = 0;
  for (int y = 0; y < 154; ++y) {
    for (int x = 0; x < 193; ++x)
      dark += Luminance(pf::GetPixel(&map, x, y)) < 100 ? 1 : 0;
  }
  EXPECT_GT(dark, 300);
}

}  // namespace
}  // namespace resources_test
