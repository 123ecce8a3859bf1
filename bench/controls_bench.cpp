// A full repaint of a 240 x 294 window built like the program's pages: the lined
// background, framed boxes, headings and plain text; once through the window system (paint
// request to the window's own image) and once into an off-screen image alone.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "controls/drawing.h"
#include "platform/backend/headless/driver.h"
#include "platform/files.h"
#include "platform/gfx/font.h"
#include "platform/launcher.h"
#include "platform/resources/library.h"
#include "platform/ui/window.h"

namespace {

// The page size serves both benchmarks, as the window's size and as the memory canvas's, so their
// timings cover the same pixels.
constexpr int kWidth = 240;
constexpr int kHeight = 294;

// Null until SetUpOnce has run. DrawPage selects it, so each benchmark calls SetUpOnce before it
// draws.
pf::Font* g_text_font = nullptr;

// The page: what a main screen or an exercise window draws on a whole repaint.
void DrawPage(pf::Canvas* dc) {
  PaintLinedBackground(dc, 0, 0, kWidth, kHeight, 1);
  DrawLabel(dc, 8, 5, u"Spanish Word Files:", 11);
  DrawRoundedBox(dc, 8, 20, 175, 19);
  DrawLabel(dc, 8, 45, u"Word File Details:", 11);
  DrawRoundedBox(dc, 8, 60, 175, 65);
  DrawLabel(dc, 8, 130, u"Exercises To Do:", 11);
  DrawRoundedBox(dc, 8, 145, 224, 80);
  DrawRoundedBox(dc, 8, 235, 224, 50);
  // The canvas in BM_OffScreenPage is reused for every iteration, so the font selected here is
  // swapped back at the end; the background mode and text colour stay set.
  pf::Font* previous = pf::SelectFont(dc, g_text_font);
  pf::SetBackgroundMode(dc, pf::BackgroundMode::kTransparent);
  pf::SetTextColor(dc, pf::Rgb(128, 128, 128));
  const char16_t* lines[] = {u"Words: 120",
                             u"Learning List: 10 words",
                             u"Completed: 35 words",
                             u"Word MC: 4 to do",
                             u"Meaning MC: 7 to do",
                             u"Listening MC: 10 to do",
                             u"Typing Exercise: 2 to do"};
  int y = 66;
  for (const char16_t* line : lines) {
    pf::DrawText(dc, 14, y, line);
    y += 14;
    // Moves the text from the second box to the third. Four lines go at 66, 80, 94 and 108; the
    // next y, 122, becomes 150, and the last three lines go at 150, 164 and 178.
    if (y > 118 && y < 150) y = 150;
  }
  pf::SelectFont(dc, previous);
}

intptr_t PageProc(pf::Window* window, uint32_t message, uintptr_t wparam, intptr_t lparam) {
  if (message != pf::kMsgPaint) return pf::DefaultWindowProc(window, message, wparam, lparam);
  pf::Canvas* dc = pf::BeginPaint(window, nullptr);
  // EndPaint is paired only with a BeginPaint that gave a canvas; with null the message still
  // counts as handled.
  if (dc != nullptr) {
    DrawPage(dc);
    pf::EndPaint(window, dc);
  }
  return 0;
}

// The corner pictures, when the build has made the image library.
void SetUpOnce() {
  // The benchmark library may call a benchmark function several times while it settles the
  // iteration count, and both benchmarks come here, so only the first call does the work.
  static bool done = false;
  if (done) return;
  done = true;
  std::string root = (std::filesystem::temp_directory_path() / "verbarium-controls-bench").string();
  std::filesystem::create_directories(root);
  // The order matters: the device root is set first, the program's files are installed under it,
  // and the image library is then loaded from them.
  pf::SetDeviceRoot(root);
  pf::InstallFromImage(VERBARIUM_IMAGE_DIR);
  pf::Library* images = pf::LoadLibrary(u"\\Program Files\\Verbarium\\ag.dll");
  LoadFrameCorners(nullptr, images);
  g_text_font = pf::CreateFont(u"Arial", 11, pf::kWeightNormal);
}

void BM_WindowFullRepaint(benchmark::State& state) {
  SetUpOnce();
  pf::headless::InitForUnitTests();
  pf::WindowClass page_class;
  page_class.name = "BenchPage";
  page_class.procedure = PageProc;
  pf::RegisterWindowClass(page_class);
  pf::Window* window =
      pf::CreateWindow("BenchPage", u"Verbarium", pf::kStylePopup | pf::kStyleVisible, 0, 26,
                       kWidth, kHeight, nullptr);
  // Handles what the window's creation left in the queue, so that the first timed iteration
  // doesn't pay for it.
  pf::headless::RunUntilIdle();
  for (auto _ : state) {
    // A null rectangle marks the whole window for repainting; UpdateWindow then has PageProc draw
    // it within the timed loop.
    pf::InvalidateRect(window, nullptr, false);
    pf::UpdateWindow(window);
    benchmark::DoNotOptimize(pf::GetWindowImage(window));
  }
  pf::DestroyWindow(window);
  pf::headless::RunUntilIdle();
}
BENCHMARK(BM_WindowFullRepaint)->Unit(benchmark::kMicrosecond);

// DrawPage runs with no window or message, so the gap between this time and BM_WindowFullRepaint's
// is roughly the window system's share.
void BM_OffScreenPage(benchmark::State& state) {
  SetUpOnce();
  pf::Canvas* image = pf::CreateMemoryCanvas(kWidth, kHeight);
  for (auto _ : state) {
    DrawPage(image);
    benchmark::DoNotOptimize(image->target->pixels.data());
  }
  pf::DeleteCanvas(image);
}
BENCHMARK(BM_OffScreenPage)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
