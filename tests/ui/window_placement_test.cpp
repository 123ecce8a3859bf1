// Where the desktop window starts: the factor that fits the display's usable area and the
// place inside it, for displays from a small laptop's to a second monitor's.
#include <gtest/gtest.h>

#include "platform/backend/sdl/window_placement.h"

namespace {

using pf::Rect;
using pf::sdl::PlaceWindow;
using pf::sdl::WindowFrame;

TEST(WindowPlacement, TheLargestWholeFactorThatFitsInsideTheUsableArea) {
  const WindowFrame usual{4, 32, 4, 4};
  const WindowFrame none{};
  struct Case {
    const char* what;
    Rect usable;
    WindowFrame frame;
    int screen_width, screen_height, asked;
    int factor;
    Rect outer;
  };
  const Case cases[] = {
      // 3 would be 960 high: the title bar and the menu bar went off a 768-high screen.
      {"1024x768, zoom 3", {0, 0, 1024, 768}, usual, 240, 320, 3, 2, {268, 46, 756, 722}},
      {"under a top panel", {0, 27, 1024, 768}, usual, 240, 320, 3, 2, {268, 59, 756, 735}},
      {"no frame", {0, 0, 1024, 768}, none, 240, 320, 3, 2, {272, 64, 752, 704}},
      {"1920x1080, zoom 3", {0, 0, 1920, 1080}, usual, 240, 320, 3, 3, {596, 42, 1324, 1038}},
      {"1920x1080, zoom 8", {0, 0, 1920, 1080}, usual, 240, 320, 8, 3, {596, 42, 1324, 1038}},
      {"3840x2160, zoom 8", {0, 0, 3840, 2160}, usual, 240, 320, 8, 6, {1196, 102, 2644, 2058}},
      {"800x600, zoom 2", {0, 0, 800, 600}, usual, 240, 320, 2, 1, {276, 122, 524, 478}},
      {"a second monitor", {1920, 0, 3200, 1024}, usual, 240, 320, 3, 3, {2196, 14, 2924, 1010}},
      {"a landscape screen", {0, 0, 1024, 768}, usual, 320, 240, 3, 3, {28, 6, 996, 762}},
      {"zoom 0 is 1", {0, 0, 1920, 1080}, usual, 240, 320, 0, 1, {836, 362, 1084, 718}},
      {"zoom -4 is 1", {0, 0, 1920, 1080}, usual, 240, 320, -4, 1, {836, 362, 1084, 718}},
      // Too large even at 1: from the area's top-left, the title bar on the screen.
      {"too small a display", {0, 0, 240, 320}, usual, 240, 320, 2, 1, {0, 0, 248, 356}},
      {"one at the right", {1024, 100, 1324, 400}, usual, 240, 320, 1, 1, {1050, 100, 1298, 456}},
      {"nothing known", {0, 0, 0, 0}, usual, 240, 320, 2, 1, {0, 0, 248, 356}},
      {"the largest screen", {0, 0, 1920, 1080}, usual, 4096, 4096, 16, 1, {0, 0, 4104, 4132}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const pf::sdl::WindowPlacement placement =
        PlaceWindow(c.usable, c.frame, c.screen_width, c.screen_height, c.asked);
    EXPECT_EQ(placement.factor, c.factor);
    EXPECT_EQ(placement.outer.left, c.outer.left);
    EXPECT_EQ(placement.outer.top, c.outer.top);
    EXPECT_EQ(placement.outer.right, c.outer.right);
    EXPECT_EQ(placement.outer.bottom, c.outer.bottom);
    EXPECT_EQ(placement.inside.x, c.outer.left + c.frame.left);
    EXPECT_EQ(placement.inside.y, c.outer.top + c.frame.top);
  }
}

}  // namespace
