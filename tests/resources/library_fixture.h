// Shared helpers of the resource tests: small PNG pictures, containers built from them, and
// a device folder to put library files in.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/gfx/surface.h"
#include "platform/resources/library.h"
#include "platform/resources/resource_format.h"
#include "support/temp_folder.h"

namespace resources_test {

// A PNG of the size whose pixel (x, y) is RGB(x, y, seed), so that a mix-up shows.
inline std::vector<uint8_t> MakePng(int width, int height, int seed) {
  pf::Surface* surface = pf::CreateSurface(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x)
      pf::SetPixel(surface, x, y, pf::Rgb(x, y, seed));
  }
  std::vector<uint8_t> png;
  EXPECT_TRUE(pf::EncodePng(surface, &png));
  pf::DeleteSurface(surface);
  return png;
}

inline uint32_t ReadU32(const std::vector<uint8_t>& bytes, size_t at) {
  return uint32_t(bytes[at]) | uint32_t(bytes[at + 1]) << 8 | uint32_t(bytes[at + 2]) << 16 |
         uint32_t(bytes[at + 3]) << 24;
}
inline void WriteU32(std::vector<uint8_t>* bytes, size_t at, uint32_t value) {
  for (int i = 0; i < 4; ++i)
    (*bytes)[at + size_t(i)] = uint8_t(value >> (8 * i));
}
// Byte offsets of the fields of directory entry i.
inline size_t NumberField(int i) {
  return pf::kResourceHeaderSize + 12 * size_t(i);
}
inline size_t OffsetField(int i) {
  return NumberField(i) + 4;
}
inline size_t SizeField(int i) {
  return NumberField(i) + 8;
}

// A device folder holding library files; the device root while the test runs.
class LibraryFolder : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(pf::SetDeviceRoot(device_.path())); }

  // Writes the bytes as \<name> and returns its device path.
  std::u16string Put(const std::string& name, const std::vector<uint8_t>& bytes) {
    EXPECT_TRUE(WriteHostFile(device_.Make(name), std::string(bytes.begin(), bytes.end())));
    return u"\\" + std::u16string(name.begin(), name.end());
  }
  std::u16string Put(const std::string& name, const std::string& bytes) {
    return Put(name, std::vector<uint8_t>(bytes.begin(), bytes.end()));
  }

  TempFolder device_;
};

}  // namespace resources_test
