// respack: packs numbered PNG pictures into a resource library (format: resource_format.h).
//
//   respack OUTPUT INPUT...
//
// Each INPUT is a folder, of which every file named <number>.png is packed, or a file named
// <number>.png. The number is the picture's number in the library. The library is written
// to a temporary file beside OUTPUT, flushed to disk and renamed over OUTPUT, so a reader
// never sees half a library.

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/resources/resource_format.h"

namespace fs = std::filesystem;

namespace {

constexpr uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// The number of a file named <digits>.png (case of ".png" ignored), or false.
bool PictureNumber(const fs::path& path, uint32_t* number) {
  std::string extension = path.extension().string();
  for (char& c : extension)
    c = char(c >= 'A' && c <= 'Z' ? c + 32 : c);
  const std::string stem = path.stem().string();
  if (extension != ".png" || stem.empty() || stem.size() > 10) return false;
  uint64_t value = 0;
  for (char c : stem) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + uint64_t(c - '0');
  }
  if (value > UINT32_MAX) return false;
  *number = uint32_t(value);
  return true;
}

bool ReadPicture(const fs::path& path, uint32_t number, std::vector<pf::ResourceItem>* items) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "respack: cannot read %s\n", path.c_str());
    return false;
  }
  pf::ResourceItem item;
  item.number = number;
  item.bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  if (item.bytes.size() < sizeof(kPngSignature) ||
      std::memcmp(item.bytes.data(), kPngSignature, sizeof(kPngSignature)) != 0) {
    std::fprintf(stderr, "respack: %s is not a PNG file\n", path.c_str());
    return false;
  }
  items->push_back(std::move(item));
  return true;
}

bool CollectInput(const fs::path& input, std::vector<pf::ResourceItem>* items) {
  std::error_code error;
  uint32_t number = 0;
  if (fs::is_directory(input, error)) {
    std::vector<fs::path> files;
    for (const fs::directory_entry& entry : fs::directory_iterator(input, error)) {
      if (entry.is_regular_file(error) && PictureNumber(entry.path(), &number)) {
        files.push_back(entry.path());
      }
    }
    if (error) {
      std::fprintf(stderr, "respack: cannot list %s\n", input.c_str());
      return false;
    }
    for (const fs::path& file : files) {
      PictureNumber(file, &number);
      if (!ReadPicture(file, number, items)) return false;
    }
    return true;
  }
  if (!PictureNumber(input, &number)) {
    std::fprintf(stderr, "respack: %s is neither a folder nor a <number>.png file\n",
                 input.c_str());
    return false;
  }
  return ReadPicture(input, number, items);
}

// Writes the bytes to OUTPUT through a flushed temporary file and a rename.
bool WriteAtomically(const fs::path& output, const std::vector<uint8_t>& bytes) {
  return pf::ReplaceHostFile(output.string(), bytes.data(), bytes.size()) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: respack OUTPUT INPUT...\n");
    return 2;
  }
  std::vector<pf::ResourceItem> items;
  for (int i = 2; i < argc; ++i) {
    if (!CollectInput(argv[i], &items)) return 1;
  }
  std::vector<uint8_t> container;
  if (!pf::BuildResourceContainer(std::move(items), &container)) {
    std::fprintf(stderr, "respack: two pictures share a number, or the library is too large\n");
    return 1;
  }
  if (!WriteAtomically(argv[1], container)) {
    std::fprintf(stderr, "respack: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
