#include "output.h"

#include <algorithm>
#include <cmath>

#include "platform/gfx/surface.h"

namespace picgen {

bool SavePicture(const Picture& picture, const std::string& host_path) {
  pf::Surface surface;
  surface.width = picture.width;
  surface.height = picture.height;
  surface.pixels.resize(picture.pixels.size());
  auto channel = [](float v) { return int(std::lround(std::clamp(v, 0.0f, 255.0f))); };
  for (size_t i = 0; i < picture.pixels.size(); ++i) {
    const Rgb& p = picture.pixels[i];
    surface.pixels[i] = pf::Rgb(channel(p.r), channel(p.g), channel(p.b));
  }
  return pf::SavePng(&surface, host_path);
}

}  // namespace picgen
