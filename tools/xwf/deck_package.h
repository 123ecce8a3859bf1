// A shared flash-card deck package (.apkg): a zip holding a collection database, a map
// from the package's numbered media entries to the media's names, and the media files.
// Three layouts are in circulation:
//   - the oldest: "collection.anki2", a JSON "media" map, plain media entries;
//   - "collection.anki21" beside a placeholder "collection.anki2";
//   - a "meta" message (version 3), a zstd-compressed "collection.anki21b", a
//     zstd-compressed protobuf "media" list, zstd-compressed media entries, and a
//     placeholder "collection.anki2" that holds one note asking to update.
// The collection is chosen as the deck's own program chooses it: meta version 3 gives
// "anki21b", else "anki21" when present, else "anki2". Every entry is read with a bound on
// what it expands to, so a zip or zstd bomb stops with a message and takes no memory.
#pragma once

#include <zip.h>

#include <cstdint>
#include <map>
#include <string>

constexpr uint64_t kMaxCollectionBytes = 1ull << 30;  // the expanded database
constexpr uint64_t kMaxMediaMapBytes = 64u << 20;
constexpr uint64_t kMaxMetaBytes = 1u << 16;

// Where a media file's bytes are in the package.
struct DeckMediaEntry {
  std::string entry;  // the zip entry's name ("0", "1", ...)
};

class DeckPackage {
 public:
  DeckPackage() = default;
  DeckPackage(const DeckPackage&) = delete;
  DeckPackage& operator=(const DeckPackage&) = delete;
  ~DeckPackage();

  // Opens the package, chooses the collection and reads the media map. False with *error,
  // a whole message naming the file.
  bool Open(const std::string& path, std::string* error);
  // Writes the chosen collection's database (expanded) to a host file.
  bool ExtractCollection(const std::string& host_path, std::string* error);
  // Writes a media file's bytes (expanded) to a host file; false with *problem ("larger
  // than 64 MiB", "damaged: ...") when it cannot.
  bool ExtractMedia(const DeckMediaEntry& media, const std::string& host_path, uint64_t limit,
                    std::string* problem);

  const std::string& collection_name() const { return collection_; }
  // Media by the name notes use in "[sound:NAME]".
  const std::map<std::string, DeckMediaEntry>& media() const { return media_; }

 private:
  bool HasEntry(const char* name) const;
  bool ReadMediaMap(std::string* error);

  std::string path_;
  zip_t* zip_ = nullptr;
  std::string collection_;
  std::map<std::string, DeckMediaEntry> media_;
};

// The parts of the package's small protobuf messages that the reader needs; exposed for
// the fuzz target and tests. False when the bytes are no such message.
bool ReadPackageVersion(const std::string& meta, uint64_t* version);
// A varint field's last value in a message (0 when absent).
bool ReadProtoVarint(const std::string& message, uint64_t number, uint64_t* value);
bool ReadMediaList(const std::string& message, std::map<std::string, DeckMediaEntry>* media);
// The oldest layouts' JSON map {"0": "name.mp3", ...}.
bool ReadMediaJson(const std::string& json, std::map<std::string, DeckMediaEntry>* media);
