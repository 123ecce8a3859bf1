// The container of a resource library ("ag.dll", "picmain.dll"): numbered PNG pictures in
// one file. All integers are unsigned 32-bit little-endian.
//
//   offset 0    magic "VRBRES1\0" (8 bytes)
//   offset 8    count: the number of directory entries
//   offset 12   the directory: count entries of 12 bytes each,
//                 +0 number   the picture's number (bitmap 4, 620, 16000, ...)
//                 +4 offset   where its bytes start, from the start of the file
//                 +8 size     how many bytes it has
//               sorted by number, strictly ascending (no number twice)
//   then        the pictures' bytes, each a whole PNG file, at the offsets given
//
// Rules a reader applies, so that a damaged file is harmless:
// - the whole file is refused when the magic is wrong, the file is larger than
//   kMaxResourceFileSize, the directory does not fit in the file, or the numbers are not
//   strictly ascending;
// - an entry is unusable (its picture is missing, the others stay) when its bytes are empty,
//   lie partly outside the file or inside the header and directory, or overlap the bytes of
//   another entry.
// The packer (tools/respack) writes the pictures in number order, back to back, right
// after the directory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace pf {

constexpr char kResourceMagic[8] = {'V', 'R', 'B', 'R', 'E', 'S', '1', '\0'};
constexpr size_t kResourceHeaderSize = 12;  // magic and count
constexpr size_t kResourceEntrySize = 12;   // number, offset, size
constexpr size_t kMaxResourceFileSize = size_t(16) << 20;

struct ResourceEntry {
  uint32_t number = 0;
  uint32_t offset = 0;
  uint32_t size = 0;
  bool usable = false;  // the bytes passed the checks above
};

// Reads the directory of a whole container. False when the file is refused; otherwise the
// entries in directory (number) order, each marked usable or not.
bool ParseResourceDirectory(const uint8_t* data, size_t size, std::vector<ResourceEntry>* entries);

// The entry of a number in a parsed directory, or null.
const ResourceEntry* FindResourceEntry(const std::vector<ResourceEntry>& entries, uint32_t number);

struct ResourceItem {
  uint32_t number = 0;
  std::vector<uint8_t> bytes;
};

// A whole container holding the items (in any order). False when two items share a number,
// an item is empty, or the file would exceed kMaxResourceFileSize.
bool BuildResourceContainer(std::vector<ResourceItem> items, std::vector<uint8_t>* container);

}  // namespace pf
