// The window system's hot paths: a message's round trip through the queue, and composing
// a screen of about twenty windows (the main screen with its controls and a popup).
#include <benchmark/benchmark.h>

#include "platform/backend/headless/driver.h"
#include "platform/ui/window.h"

namespace {

intptr_t CountingProc(pf::Window* window, uint32_t message, uintptr_t wparam, intptr_t lparam) {
  if (message == pf::kMsgUser) {
    ++*static_cast<int64_t*>(pf::GetWindowData(window));
    return 0;
  }
  return pf::DefaultWindowProc(window, message, wparam, lparam);
}

void RegisterBenchClass() {
  pf::WindowClass window_class;
  window_class.name = "BenchWindow";
  window_class.procedure = CountingProc;
  window_class.has_background = true;
  window_class.background_color = pf::Rgb(240, 240, 240);
  pf::RegisterWindowClass(window_class);
}

void BM_MessageRoundTrip(benchmark::State& state) {
  pf::headless::InitForUnitTests();
  RegisterBenchClass();
  pf::Window* window =
      pf::CreateWindow("BenchWindow", u"", pf::kStyleVisible, 0, 26, 240, 268, nullptr);
  int64_t handled = 0;
  pf::SetWindowData(window, &handled);
  pf::headless::RunUntilIdle();
  pf::Message message;
  for (auto _ : state) {
    pf::PostMessage(window, pf::kMsgUser);
    pf::GetMessage(&message);
    pf::DispatchMessage(&message);
  }
  if (handled != int64_t(state.iterations())) state.SkipWithError("messages were lost");
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_MessageRoundTrip);

// A title bar, a main window with a dozen children (one a panel with labels), a menu bar and a
// popup with its caption, icon and buttons: twenty-one windows.
pf::Window* BuildScreen() {
  pf::headless::InitForUnitTests();
  RegisterBenchClass();
  auto child = [](pf::Window* parent, int x, int y, int w, int h) {
    return pf::CreateWindow("BenchWindow", u"", pf::kStyleChild | pf::kStyleVisible, x, y, w, h,
                            parent);
  };
  pf::CreateWindow("BenchWindow", u"", pf::kStyleVisible | pf::kStyleTopmost, 0, 0, 240, 26,
                   nullptr);
  pf::Window* main_window =
      pf::CreateWindow("BenchWindow", u"", pf::kStyleVisible, 0, 26, 240, 268, nullptr);
  child(main_window, 8, 20, 175, 19);
  child(main_window, 186, 19, 46, 22);
  child(main_window, 8, 60, 175, 65);
  child(main_window, 128, 166, 70, 90);
  for (int i = 0; i < 5; ++i)
    child(main_window, 8, 135 + 26 * i, 110, 22);
  pf::CreateWindow("BenchWindow", u"", pf::kStyleVisible | pf::kStyleTopmost, 0, 294, 240, 26,
                   nullptr);
  pf::Window* popup = pf::CreateWindow("BenchWindow", u"", pf::kStyleVisible | pf::kStylePopup, 15,
                                       120, 210, 80, main_window);
  child(popup, 45, 49, 46, 22);
  child(popup, 115, 49, 40, 22);
  child(popup, 2, 0, 206, 20);
  child(popup, 12, 30, 32, 32);
  pf::Window* panel = child(main_window, 8, 60, 175, 65);
  child(panel, 4, 4, 60, 12);
  child(panel, 4, 20, 60, 12);
  child(panel, 4, 36, 60, 12);
  pf::headless::RunUntilIdle();
  return main_window;
}

void BM_ComposeScreen(benchmark::State& state) {
  BuildScreen();
  int64_t windows = int64_t(pf::FindWindowsByClass(nullptr).size());
  for (auto _ : state)
    benchmark::DoNotOptimize(pf::ComposeScreen());
  state.counters["windows"] = double(windows);
}
BENCHMARK(BM_ComposeScreen);

// The same after a window moved: the pixel map is rebuilt (and uncovered parts found).
void BM_ComposeAfterMove(benchmark::State& state) {
  pf::Window* main_window = BuildScreen();
  pf::Window* moving = pf::GetChildWindows(main_window)[1];
  int x = 186;
  for (auto _ : state) {
    x = x == 186 ? 180 : 186;
    pf::MoveWindow(moving, x, 19, 46, 22, false);
    benchmark::DoNotOptimize(pf::ComposeScreen());
  }
}
BENCHMARK(BM_ComposeAfterMove);

}  // namespace

BENCHMARK_MAIN();
