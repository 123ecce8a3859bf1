/*
 * Turns float pictures into 8-bit PNG files and writes text files, reporting failure through a
 * bool result. Opaque pictures pass through a platform surface, while pictures with opacity are
 * encoded in memory by libpng and then handed over as one block of bytes.
 */
#include "output.h"

#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/files.h"
#include "platform/gfx/surface.h"

namespace picgen {
namespace {

// Paints and blends work in floats, so rounding happens once, here: 254.6 becomes 255, and 260 is
// held at 255 instead of wrapping round in a byte.
int Channel(float v) {
  return int(std::lround(std::clamp(v, 0.0f, 255.0f)));
}

}  // namespace

bool SavePicture(const Picture& picture, const std::string& host_path) {
  pf::Surface surface;
  surface.width = picture.width;
  surface.height = picture.height;
  surface.pixels.resize(picture.pixels.size());
  for (size_t i = 0; i < picture.pixels.size(); ++i) {
    const Rgb& p = picture.pixels[i];
    surface.pixels[i] = pf::Rgb(Channel(p.r), Channel(p.g), Channel(p.b));
  }
  return pf::SavePng(&surface, host_path);
}

bool SavePicture(const Picture& picture, const std::vector<float>& alpha,
                 const std::string& host_path) {
  // The loop below indexes both arrays alike, so their sizes must match.
  if (alpha.size() != picture.pixels.size() || picture.pixels.empty()) return false;
  std::vector<png_byte> rgba(picture.pixels.size() * 4);
  for (size_t i = 0; i < picture.pixels.size(); ++i) {
    const Rgb& p = picture.pixels[i];
    // An opacity under about 0.002 rounds to 0 and loses its colour too.
    const int a = Channel(alpha[i] * 255);
    // A pixel nobody sees keeps no colour, so that the file stays small.
    rgba[4 * i + 0] = png_byte(a > 0 ? Channel(p.r) : 0);
    rgba[4 * i + 1] = png_byte(a > 0 ? Channel(p.g) : 0);
    rgba[4 * i + 2] = png_byte(a > 0 ? Channel(p.b) : 0);
    rgba[4 * i + 3] = png_byte(a);
  }
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = png_uint_32(picture.width);
  image.height = png_uint_32(picture.height);
  image.format = PNG_FORMAT_RGBA;
  png_alloc_size_t size = 0;
  // With no buffer given, this call only works out the size needed; the second one encodes.
  if (!png_image_write_to_memory(&image, nullptr, &size, 0, rgba.data(), 0, nullptr)) {
    return false;
  }
  std::vector<png_byte> png(size);
  if (!png_image_write_to_memory(&image, png.data(), &size, 0, rgba.data(), 0, nullptr)) {
    return false;
  }
  return pf::ReplaceHostFile(host_path, png.data(), size) == 0;
}

bool SaveText(const std::string& text, const std::string& host_path) {
  return pf::ReplaceHostFile(host_path, text.data(), text.size()) == 0;
}

}  // namespace picgen
