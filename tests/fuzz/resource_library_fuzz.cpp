// Fuzzes the resource library reader: the directory checks, then the decoding of every
// picture the directory lets through.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/gfx/surface.h"
#include "platform/resources/resource_format.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<pf::ResourceEntry> entries;
  if (!pf::ParseResourceDirectory(data, size, &entries)) return 0;
  for (const pf::ResourceEntry& entry : entries) {
    if (!entry.usable) continue;
    if (pf::FindResourceEntry(entries, entry.number) != &entry) __builtin_trap();
    pf::DeleteSurface(pf::DecodePng(data + entry.offset, entry.size));
  }
  return 0;
}
