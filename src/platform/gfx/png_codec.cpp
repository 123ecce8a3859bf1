// PNG files and PNG images in memory. Reading uses libpng's own interface, whose errors
// jump back to the setjmp in ReadImage: everything that must outlive such a jump is set up
// before it, and the callbacks it may jump through hold nothing that needs destroying.
// Writing uses libpng's simplified interface, which keeps its jumps to itself.
#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <memory>

#include "platform/files.h"
#include "platform/gfx/raster.h"
#include "platform/gfx/surface.h"

namespace pf {
namespace {

constexpr size_t kMaxPngFileSize = size_t(64) << 20;

struct Source {
  const png_byte* data = nullptr;
  size_t size = 0;
  size_t at = 0;
};

void ReadBytes(png_structp png, png_bytep out, size_t count) {
  Source* source = static_cast<Source*>(png_get_io_ptr(png));
  if (count > source->size - source->at) png_error(png, "cut short");
  std::memcpy(out, source->data + source->at, count);
  source->at += count;
}

[[noreturn]] void OnError(png_structp png, png_const_charp) {
  png_longjmp(png, 1);
}
void OnWarning(png_structp, png_const_charp) {}

// What a read builds; on the heap, so that it is in a defined state after a jump.
struct ReadState {
  Source source;
  png_structp png = nullptr;
  png_infop info = nullptr;
  png_uint_32 width = 0;
  png_uint_32 height = 0;
  std::vector<png_byte> rgba;
  std::vector<png_bytep> rows;
  ~ReadState() { png_destroy_read_struct(&png, info != nullptr ? &info : nullptr, nullptr); }
};

// Decodes into state->rgba as 8-bit RGBA rows. false for a bad image.
bool ReadImage(ReadState* const state) {
  state->png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, OnError, OnWarning);
  if (state->png == nullptr) return false;
  state->info = png_create_info_struct(state->png);
  if (state->info == nullptr) return false;
  if (setjmp(png_jmpbuf(state->png)) != 0) return false;

  png_structp png = state->png;
  png_infop info = state->info;
  png_set_read_fn(png, &state->source, ReadBytes);
  png_set_user_limits(png, kMaxSurfaceSide, kMaxSurfaceSide);
  png_read_info(png, info);
  int bit_depth = 0, color_type = 0;
  png_get_IHDR(png, info, &state->width, &state->height, &bit_depth, &color_type, nullptr, nullptr,
               nullptr);
  if (int64_t(state->width) * state->height > kMaxSurfacePixels) png_error(png, "too big");

  // Whatever the file holds becomes 8-bit RGBA.
  if (bit_depth == 16) png_set_strip_16(png);
  if (color_type == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
  if (color_type == PNG_COLOR_TYPE_GRAY && bit_depth < 8) png_set_expand_gray_1_2_4_to_8(png);
  if (png_get_valid(png, info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(png);
  if (color_type == PNG_COLOR_TYPE_GRAY || color_type == PNG_COLOR_TYPE_GRAY_ALPHA) {
    png_set_gray_to_rgb(png);
  }
  png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
  png_set_interlace_handling(png);
  png_read_update_info(png, info);
  size_t stride = size_t(state->width) * 4;
  if (png_get_rowbytes(png, info) != stride) png_error(png, "unexpected layout");

  state->rgba.resize(stride * state->height);
  state->rows.resize(state->height);
  for (png_uint_32 y = 0; y < state->height; ++y)
    state->rows[y] = &state->rgba[y * stride];
  png_read_image(png, state->rows.data());
  png_read_end(png, nullptr);
  return true;
}

// Transparent pixels are laid over white: surfaces have no alpha, and the pictures sit on
// the program's white pages.
Surface* ToSurface(const ReadState& state) {
  Surface* surface = CreateSurface(int(state.width), int(state.height), kWhite);
  const png_byte* p = state.rgba.data();
  for (int y = 0; y < surface->height; ++y) {
    Color* row = RowOf(surface, y);
    for (int x = 0; x < surface->width; ++x, p += 4) {
      int a = p[3];
      auto over_white = [a](int c) { return (c * a + 255 * (255 - a) + 127) / 255; };
      row[x] = Rgb(over_white(p[0]), over_white(p[1]), over_white(p[2]));
    }
  }
  return surface;
}

// The surface as packed 8-bit RGB rows.
std::unique_ptr<png_byte[]> PackRgb(const Surface* surface) {
  size_t stride = size_t(surface->width) * 3;
  std::unique_ptr<png_byte[]> rgb(new png_byte[stride * size_t(surface->height)]);
  for (int y = 0; y < surface->height; ++y) {
    const Color* from = RowOf(surface, y);
    png_byte* to = rgb.get() + size_t(y) * stride;
    for (int x = 0; x < surface->width; ++x, to += 3) {
      to[0] = png_byte(RedOf(from[x]));
      to[1] = png_byte(GreenOf(from[x]));
      to[2] = png_byte(BlueOf(from[x]));
    }
  }
  return rgb;
}

bool CanWrite(const Surface* surface) {
  return surface != nullptr && surface->width > 0 && surface->height > 0 &&
         surface->pixels.size() == size_t(surface->width) * size_t(surface->height);
}

}  // namespace

Surface* DecodePng(const void* data, size_t size) {
  if (data == nullptr || size < 8 || png_sig_cmp(static_cast<png_const_bytep>(data), 0, 8) != 0) {
    return nullptr;
  }
  auto state = std::make_unique<ReadState>();
  state->source = Source{static_cast<const png_byte*>(data), size, 0};
  if (!ReadImage(state.get())) return nullptr;
  return ToSurface(*state);
}

Surface* LoadPng(const std::string& host_path) {
  FILE* file = std::fopen(host_path.c_str(), "rb");
  if (file == nullptr) return nullptr;
  std::vector<uint8_t> bytes;
  uint8_t buffer[65536];
  size_t n = 0;
  while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0) {
    if (bytes.size() + n > kMaxPngFileSize) {
      bytes.clear();
      break;
    }
    bytes.insert(bytes.end(), buffer, buffer + n);
  }
  bool failed = std::ferror(file) != 0;
  std::fclose(file);
  if (failed) return nullptr;
  return DecodePng(bytes.data(), bytes.size());
}

bool EncodePng(const Surface* surface, std::vector<uint8_t>* png) {
  if (png == nullptr) return false;
  png->clear();
  if (!CanWrite(surface)) return false;
  std::unique_ptr<png_byte[]> rgb = PackRgb(surface);
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = png_uint_32(surface->width);
  image.height = png_uint_32(surface->height);
  image.format = PNG_FORMAT_RGB;
  png_alloc_size_t size = 0;
  // The first call measures, the second writes.
  if (!png_image_write_to_memory(&image, nullptr, &size, 0, rgb.get(), 0, nullptr)) {
    return false;
  }
  png->resize(size);
  if (!png_image_write_to_memory(&image, png->data(), &size, 0, rgb.get(), 0, nullptr)) {
    png->clear();
    return false;
  }
  png->resize(size);
  return true;
}

bool SavePng(const Surface* surface, const std::string& host_path) {
  std::vector<uint8_t> png;
  if (!EncodePng(surface, &png)) return false;
  // Written beside the target and renamed over it: a failed save never leaves a torn picture.
  return ReplaceHostFile(host_path, png.data(), png.size()) == 0;
}

}  // namespace pf
