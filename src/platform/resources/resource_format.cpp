/*
 * Turns numbered byte blocks into one container and reads such a container's directory back.
 * Parsing checks the header and the number order first, judges each entry's range alone, then
 * compares the ranges with each other, so one bad entry does not cost the rest. Lookup is a binary
 * search that relies on the ascending order both parsing and building enforce. Picture bytes are
 * neither decoded nor copied when parsing.
 */
#include "platform/resources/resource_format.h"

#include <algorithm>
#include <cstring>

namespace pf {
namespace {

// Built byte by byte, so neither the host's byte order nor the alignment of p matters: 10 02 00 00
// (hex) gives 0x210, or 528.
uint32_t ReadU32(const uint8_t* p) {
  return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

void AppendU32(std::vector<uint8_t>* out, uint32_t value) {
  for (int shift = 0; shift < 32; shift += 8)
    out->push_back(uint8_t(value >> shift));
}

// Marks every usable entry whose bytes share a byte with another usable entry. After
// sorting by offset, an entry overlaps an earlier one exactly when it starts before the
// furthest end seen so far, and a later one exactly when it ends after the next start.
void MarkOverlaps(std::vector<ResourceEntry>* entries) {
  std::vector<ResourceEntry*> by_offset;
  for (ResourceEntry& entry : *entries) {
    if (entry.usable) by_offset.push_back(&entry);
  }
  std::sort(by_offset.begin(), by_offset.end(),
            [](const ResourceEntry* a, const ResourceEntry* b) { return a->offset < b->offset; });
  std::vector<bool> overlapping(by_offset.size(), false);
  uint64_t furthest_end = 0;
  for (size_t i = 0; i < by_offset.size(); ++i) {
    const uint64_t start = by_offset[i]->offset;
    const uint64_t end = start + by_offset[i]->size;
    // The previous entry alone is not enough: with ranges 100-200, 120-130 and 150-160, the third
    // clears the second but lies inside the first, which only the furthest end of 200 reveals.
    if (i > 0 && start < furthest_end) overlapping[i] = true;
    // The next entry has the smallest start still to come, so if this one ends by then it touches
    // no later one. Ends are exclusive: ending at 136 where the next starts is no overlap.
    if (i + 1 < by_offset.size() && end > by_offset[i + 1]->offset) overlapping[i] = true;
    furthest_end = std::max(furthest_end, end);
  }
  for (size_t i = 0; i < by_offset.size(); ++i) {
    if (overlapping[i]) by_offset[i]->usable = false;
  }
}

}  // namespace

bool ParseResourceDirectory(const uint8_t* data, size_t size, std::vector<ResourceEntry>* entries) {
  entries->clear();
  if (data == nullptr || size < kResourceHeaderSize || size > kMaxResourceFileSize) return false;
  if (std::memcmp(data, kResourceMagic, sizeof(kResourceMagic)) != 0) return false;
  const uint64_t count = ReadU32(data + 8);
  // Computed in 64 bits: a count near the 32-bit maximum times 12 would wrap in 32 bits and could
  // pass the size check.
  const uint64_t directory_end = kResourceHeaderSize + count * kResourceEntrySize;
  if (directory_end > size) return false;

  // The check above bounds count by the file size, so a damaged count cannot ask for a huge
  // allocation.
  entries->reserve(size_t(count));
  for (uint64_t i = 0; i < count; ++i) {
    const uint8_t* p = data + kResourceHeaderSize + i * kResourceEntrySize;
    ResourceEntry entry;
    entry.number = ReadU32(p);
    entry.offset = ReadU32(p + 4);
    entry.size = ReadU32(p + 8);
    if (!entries->empty() && entry.number <= entries->back().number) {
      entries->clear();
      return false;
    }
    const uint64_t end = uint64_t(entry.offset) + entry.size;
    // With two entries the directory ends at 36, so an entry at 36 with 100 bytes needs a file of
    // at least 136.
    entry.usable = entry.size > 0 && entry.offset >= directory_end && end <= size;
    entries->push_back(entry);
  }
  MarkOverlaps(entries);
  return true;
}

const ResourceEntry* FindResourceEntry(const std::vector<ResourceEntry>& entries, uint32_t number) {
  auto it = std::lower_bound(
      entries.begin(), entries.end(), number,
      [](const ResourceEntry& entry, uint32_t wanted) { return entry.number < wanted; });
  // lower_bound stops at the first number not below the wanted one, which may be a larger one. An
  // unusable entry is returned too, so callers check usable.
  if (it == entries.end() || it->number != number) return nullptr;
  return &*it;
}

bool BuildResourceContainer(std::vector<ResourceItem> items, std::vector<uint8_t>* container) {
  container->clear();
  std::sort(items.begin(), items.end(),
            [](const ResourceItem& a, const ResourceItem& b) { return a.number < b.number; });
  uint64_t total = kResourceHeaderSize + uint64_t(items.size()) * kResourceEntrySize;
  for (size_t i = 0; i < items.size(); ++i) {
    if (items[i].bytes.empty()) return false;
    if (i > 0 && items[i].number == items[i - 1].number) return false;
    total += items[i].bytes.size();
  }
  // All checks come before the first write, so a refusal leaves the container empty. Within this
  // limit every offset and size below fits in 32 bits.
  if (total > kMaxResourceFileSize) return false;

  container->reserve(size_t(total));
  container->insert(container->end(), kResourceMagic, kResourceMagic + sizeof(kResourceMagic));
  AppendU32(container, uint32_t(items.size()));
  // Offsets are worked out before the bytes are written: items of 10 and 5 bytes get offsets 36
  // and 46, in a file of 51.
  uint32_t offset = uint32_t(kResourceHeaderSize + items.size() * kResourceEntrySize);
  for (const ResourceItem& item : items) {
    AppendU32(container, item.number);
    AppendU32(container, offset);
    AppendU32(container, uint32_t(item.bytes.size()));
    offset += uint32_t(item.bytes.size());
  }
  for (const ResourceItem& item : items) {
    container->insert(container->end(), item.bytes.begin(), item.bytes.end());
  }
  return true;
}

}  // namespace pf
