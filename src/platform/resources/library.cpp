// Resource libraries: the whole file is read and its directory checked at load; a picture is
// decoded from the bytes in memory each time it is asked for.
#include "platform/resources/library.h"

#include <cstdint>
#include <vector>

#include "platform/files.h"
#include "platform/resources/resource_format.h"

namespace pf {

struct Library {
  std::vector<uint8_t> bytes;
  std::vector<ResourceEntry> entries;
};

namespace {

// The whole file, or false when it cannot be read or is larger than any library may be.
bool ReadWholeFile(const char16_t* device_path, std::vector<uint8_t>* bytes) {
  File* file = OpenFileForReading(device_path);
  if (file == nullptr) return false;
  const int64_t size = GetFileSize(file);
  bool ok = size >= 0 && uint64_t(size) <= kMaxResourceFileSize;
  if (ok) {
    bytes->resize(size_t(size));
    size_t done = 0;
    while (done < bytes->size()) {
      const int got = ReadFile(file, bytes->data() + done, int(bytes->size() - done));
      if (got <= 0) break;
      done += size_t(got);
    }
    ok = done == bytes->size();
  }
  CloseFile(file);
  return ok;
}

}  // namespace

Library* LoadLibrary(const char16_t* device_path) {
  if (device_path == nullptr) return nullptr;
  Library* library = new Library;
  if (!ReadWholeFile(device_path, &library->bytes) ||
      !ParseResourceDirectory(library->bytes.data(), library->bytes.size(), &library->entries)) {
    delete library;
    return nullptr;
  }
  return library;
}

void FreeLibrary(Library* library) {
  delete library;
}

Surface* LoadBitmap(const Library* library, int number) {
  if (library == nullptr || number < 0) return nullptr;
  const ResourceEntry* entry = FindResourceEntry(library->entries, uint32_t(number));
  if (entry == nullptr || !entry->usable) return nullptr;
  return DecodePng(library->bytes.data() + entry->offset, entry->size);
}

}  // namespace pf
