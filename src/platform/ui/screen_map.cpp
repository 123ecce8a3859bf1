// The screen: a per-pixel map of which window shows where, rebuilt when the tree,
// positions, visibility or shapes change, and the composition of the window images
// through it. Clipping, shapes and hit-testing are all one lookup in the map.
#include <algorithm>
#include <cstring>
#include <unordered_map>

#include "platform/ui/window_system.h"

namespace pf {

namespace {

constexpr Color kDesktopColor = kBlack;  // where no window shows

struct ShapeClip {
  const Region* shape;
  Point origin;  // the shaped window's client origin on the screen
};

bool InsideShapes(const std::vector<ShapeClip>& shapes, int x, int y) {
  for (const ShapeClip& clip : shapes) {
    if (!RegionContains(clip.shape, x - clip.origin.x, y - clip.origin.y)) return false;
  }
  return true;
}

// Marks the window's pixels inside clip (and inside its ancestors' shapes), then its
// visible children above it.
void MapWindow(Window* window, Point origin, const Rect& clip, std::vector<ShapeClip>* shapes) {
  auto& ws = TheWindowSystem();
  window->screen_origin = origin;
  Rect area = IntersectRects(
      MakeRect(origin.x, origin.y, window->rect.Width(), window->rect.Height()), clip);
  if (area.IsEmpty()) return;
  if (window->shape != nullptr) shapes->push_back(ShapeClip{window->shape, origin});
  for (int y = area.top; y < area.bottom; ++y) {
    Window** row = ws.pixel_map.data() + ptrdiff_t(y) * ws.screen_width;
    if (shapes->empty()) {
      std::fill(row + area.left, row + area.right, window);
      continue;
    }
    for (int x = area.left; x < area.right; ++x) {
      if (InsideShapes(*shapes, x, y)) row[x] = window;
    }
  }
  std::vector<Window*> children = window->children;
  std::stable_partition(children.begin(), children.end(),
                        [](const Window* w) { return (w->style & kStyleTopmost) == 0; });
  for (Window* child : children) {
    if (!(child->style & kStyleVisible)) continue;
    MapWindow(child, Point{origin.x + child->rect.left, origin.y + child->rect.top}, area, shapes);
  }
  if (window->shape != nullptr) shapes->pop_back();
}

}  // namespace

void MarkMapDirty() {
  auto& ws = TheWindowSystem();
  ws.map_dirty = true;
  ws.screen_dirty = true;
}

void EnsureMapCurrent() {
  auto& ws = TheWindowSystem();
  if (!ws.map_dirty) return;
  ws.map_dirty = false;
  ws.screen_dirty = true;
  size_t pixels = size_t(ws.screen_width) * size_t(ws.screen_height);
  std::swap(ws.previous_map, ws.pixel_map);
  std::vector<Window*>& old = ws.previous_map;
  if (old.size() != pixels) old.assign(pixels, nullptr);
  ws.pixel_map.assign(pixels, nullptr);
  Rect screen{0, 0, ws.screen_width, ws.screen_height};
  std::vector<ShapeClip> shapes;
  for (Window* top : ComputeZOrder()) {
    if (!(top->style & kStyleVisible)) continue;
    MapWindow(top, Point{top->rect.left, top->rect.top}, screen, &shapes);
  }

  // Whatever a window newly shows (uncovered, shown, moved into view) it is asked to
  // repaint, as the handheld did; its image kept the pixels anyway. The old map is only
  // compared by address, never followed.
  std::unordered_map<Window*, Rect> exposed;
  const size_t row_bytes = size_t(ws.screen_width) * sizeof(Window*);
  for (int y = 0; y < ws.screen_height; ++y) {
    size_t row = size_t(y) * size_t(ws.screen_width);
    if (std::memcmp(&ws.pixel_map[row], &old[row], row_bytes) == 0) continue;
    for (int x = 0; x < ws.screen_width; ++x) {
      Window* now = ws.pixel_map[row + size_t(x)];
      if (now == nullptr || now == old[row + size_t(x)] || now->shown_since_map) continue;
      Rect pixel{x, y, x + 1, y + 1};
      auto [it, added] = exposed.emplace(now, pixel);
      if (!added) it->second = UnionRects(it->second, pixel);
    }
  }
  for (Window* window : ws.windows)
    window->shown_since_map = false;
  for (auto& [window, area] : exposed) {
    Rect client = OffsetRect(area, -window->screen_origin.x, -window->screen_origin.y);
    InvalidateRect(window, &client, true);
  }
}

Size GetScreenSize() {
  return Size{TheWindowSystem().screen_width, TheWindowSystem().screen_height};
}

void SetScreenSize(int width, int height) {
  auto& ws = TheWindowSystem();
  ws.screen_width = std::clamp(width, 1, 8192);
  ws.screen_height = std::clamp(height, 1, 8192);
  ws.screen.width = ws.screen_width;
  ws.screen.height = ws.screen_height;
  ws.screen.pixels.assign(size_t(ws.screen_width) * size_t(ws.screen_height), kDesktopColor);
  ws.pixel_map.clear();
  ws.previous_map.clear();
  MarkMapDirty();
}

Window* WindowFromPoint(int screen_x, int screen_y) {
  auto& ws = TheWindowSystem();
  EnsureMapCurrent();
  if (screen_x < 0 || screen_y < 0 || screen_x >= ws.screen_width || screen_y >= ws.screen_height) {
    return nullptr;
  }
  return ws.pixel_map[size_t(screen_y) * size_t(ws.screen_width) + size_t(screen_x)];
}

const Surface* ComposeScreen() {
  auto& ws = TheWindowSystem();
  EnsureMapCurrent();
  const int width = ws.screen_width;
  for (int y = 0; y < ws.screen_height; ++y) {
    Window* const* map_row = ws.pixel_map.data() + ptrdiff_t(y) * width;
    Color* out = ws.screen.pixels.data() + ptrdiff_t(y) * width;
    int x = 0;
    while (x < width) {
      Window* window = map_row[x];
      int end = x + 1;
      while (end < width && map_row[end] == window)
        ++end;
      if (window == nullptr) {
        std::fill(out + x, out + end, kDesktopColor);
      } else {
        // The map only holds pixels inside the window's rectangle, and its image is the
        // rectangle's size, so the run is inside the image.
        const Surface& image = window->image;
        int image_x = x - window->screen_origin.x;
        int image_y = y - window->screen_origin.y;
        const Color* in = image.pixels.data() + ptrdiff_t(image_y) * image.width + image_x;
        std::copy(in, in + (end - x), out + x);
      }
      x = end;
    }
  }
  DrawCaret(&ws.screen);
  return &ws.screen;
}

void PresentIfDirty() {
  auto& ws = TheWindowSystem();
  Backend* backend = GetBackend();
  if (backend == nullptr) return;
  if (!ws.screen_dirty && ws.outstanding_canvases == 0 && !ws.caret.shown) return;
  const Surface* screen = ComposeScreen();
  ws.screen_dirty = false;
  backend->Present(*screen);
}

}  // namespace pf
