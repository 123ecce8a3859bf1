#include "platform/gfx/surface.h"

#include <algorithm>

#include "platform/gfx/raster.h"

namespace pf {
namespace {

// A surface bigger than this is never wanted on a 240 x 320 device; refusing it keeps a
// bad picture size from exhausting memory.
void ClampSize(int* width, int* height) {
  *width = std::clamp(*width, 0, kMaxSurfaceSide);
  *height = std::clamp(*height, 0, kMaxSurfaceSide);
  if (int64_t(*width) * *height > kMaxSurfacePixels) *width = *height = 0;
}

}  // namespace

Surface* CreateSurface(int width, int height, Color fill) {
  ClampSize(&width, &height);
  Surface* surface = new Surface;
  surface->width = width;
  surface->height = height;
  surface->pixels.assign(size_t(width) * size_t(height), fill & 0xFFFFFF);
  return surface;
}

void DeleteSurface(Surface* surface) {
  delete surface;
}

void ResizeSurface(Surface* surface, int width, int height, Color fill) {
  if (surface == nullptr) return;
  ClampSize(&width, &height);
  if (width == surface->width && height == surface->height) return;
  // The pixels that stay inside keep their place; the new area gets the fill.
  std::vector<Color> pixels(size_t(width) * size_t(height), fill & 0xFFFFFF);
  int keep_width = std::min(width, surface->width);
  int keep_height = std::min(height, surface->height);
  for (int y = 0; y < keep_height; ++y) {
    const Color* from = surface->pixels.data() + size_t(y) * size_t(surface->width);
    std::copy(from, from + keep_width, pixels.data() + size_t(y) * size_t(width));
  }
  surface->width = width;
  surface->height = height;
  surface->pixels.swap(pixels);
}

Color GetPixel(const Surface* surface, int x, int y) {
  if (surface == nullptr || x < 0 || y < 0 || x >= surface->width || y >= surface->height) {
    return kBlack;
  }
  return surface->pixels[size_t(y) * size_t(surface->width) + size_t(x)];
}

void SetPixel(Surface* surface, int x, int y, Color color) {
  if (surface == nullptr || x < 0 || y < 0 || x >= surface->width || y >= surface->height) {
    return;
  }
  surface->pixels[size_t(y) * size_t(surface->width) + size_t(x)] = color & 0xFFFFFF;
}

}  // namespace pf
