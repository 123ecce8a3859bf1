// Any bytes as a deck package's parts: the zip listing and its entries (opened as a
// package, the collection and every media file taken out with their bounds), the meta and
// media-list protobuf messages and the JSON media map must neither crash nor hang, and a
// refusal always says why.
#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "deck_package.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  uint64_t version;
  ReadPackageVersion(bytes, &version);
  std::map<std::string, DeckMediaEntry> media;
  ReadMediaList(bytes, &media);
  media.clear();
  ReadMediaJson(bytes, &media);

  char folder[] = "/tmp/deck_fuzz_XXXXXX";
  if (mkdtemp(folder) == nullptr) return 0;
  const std::string package_path = std::string(folder) + "/d.apkg";
  FILE* file = std::fopen(package_path.c_str(), "wb");
  if (file != nullptr) {
    std::fwrite(data, 1, size, file);
    std::fclose(file);
    DeckPackage package;
    std::string error;
    if (!package.Open(package_path, &error)) {
      if (error.empty()) abort();
    } else {
      const std::string db = std::string(folder) + "/c.db";
      if (!package.ExtractCollection(db, &error) && error.empty()) abort();
      unlink(db.c_str());
      int n = 0;
      for (const auto& [name, entry] : package.media()) {
        const std::string out = std::string(folder) + "/m" + std::to_string(n++);
        std::string problem;
        if (!package.ExtractMedia(entry, out, 1 << 20, &problem) && problem.empty()) abort();
        unlink(out.c_str());
        if (n > 16) break;
      }
    }
    unlink(package_path.c_str());
  }
  rmdir(folder);
  return 0;
}
