// Off-screen images: 32-bit pixels, 0x00RRGGBB, rows top to bottom.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/gfx/geometry.h"

namespace pf {

struct Surface {
  int width = 0;
  int height = 0;
  std::vector<Color> pixels;  // width * height
};

// Sizes are clamped to 0..16384 a side; an area above 32 M pixels makes an empty (0 x 0)
// surface, so that a bad size never exhausts memory.
Surface* CreateSurface(int width, int height, Color fill = kWhite);
void DeleteSurface(Surface* surface);
void ResizeSurface(Surface* surface, int width, int height, Color fill = kWhite);

// Out of range reads give black, writes are ignored.
Color GetPixel(const Surface* surface, int x, int y);
void SetPixel(Surface* surface, int x, int y, Color color);

// PNG files (host paths) and PNG images in memory.
bool SavePng(const Surface* surface, const std::string& host_path);
Surface* LoadPng(const std::string& host_path);     // null on failure
Surface* DecodePng(const void* data, size_t size);  // null on failure
bool EncodePng(const Surface* surface, std::vector<uint8_t>* png);

}  // namespace pf
