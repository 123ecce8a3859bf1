/*
 * Takes a deck package apart: opens the zip, picks the collection database, reads the map from
 * media names to zip entries, and writes the database or a recording to a host file. Open must
 * succeed before either Extract call, since it sets the zip handle and the collection's name they
 * rely on. Entry contents are read through StreamEntry alone, which tells zstd by an entry's first
 * bytes, holds the expanded size against a limit and hands the bytes to a sink that fills a string
 * or a file. The two media list readers, protobuf and JSON, work on bytes already in memory and
 * fill the same map.
 */
#include "deck_package.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>
#include <zstd.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

namespace {

constexpr unsigned char kZstdMagic[4] = {0x28, 0xB5, 0x2F, 0xFD};
constexpr size_t kChunk = 64 * 1024;

std::string MiB(uint64_t bytes) {
  return std::to_string(bytes >> 20) + " MiB";
}

// Hands the entry's bytes to `sink` as they come, expanded when they are a zstd frame,
// and stops once more than `limit` bytes came out. False with *problem.
bool StreamEntry(zip_t* zip, const std::string& name, uint64_t limit,
                 const std::function<bool(const char*, size_t)>& sink, std::string* problem) {
  zip_file_t* file = zip_fopen(zip, name.c_str(), 0);
  if (file == nullptr) {
    *problem = std::string("cannot be read: ") + zip_strerror(zip);
    return false;
  }
  // These owners close the entry and free the decoder on every return below. A null decoder also
  // marks an entry that is passed on as stored.
  std::unique_ptr<zip_file_t, int (*)(zip_file_t*)> closer(file, zip_fclose);
  std::unique_ptr<ZSTD_DStream, size_t (*)(ZSTD_DStream*)> zstd(nullptr, ZSTD_freeDStream);
  std::vector<char> in(kChunk);
  std::vector<char> out(ZSTD_DStreamOutSize());
  uint64_t total = 0;
  bool first = true;
  bool frame_open = false;
  for (;;) {
    const zip_int64_t got = zip_fread(file, in.data(), in.size());
    if (got < 0) {
      *problem = std::string("damaged: ") + zip_file_strerror(file);
      return false;
    }
    if (got == 0) break;
    if (first) {
      first = false;
      if (got >= 4 && std::memcmp(in.data(), kZstdMagic, 4) == 0) {
        zstd.reset(ZSTD_createDStream());
        if (!zstd) {
          *problem = "out of memory";
          return false;
        }
        // The window a frame may ask for is bounded too: a frame that wants more memory
        // than a recording needs is refused instead of allocated.
        ZSTD_DCtx_setParameter(zstd.get(), ZSTD_d_windowLogMax, 27);
      }
    }
    if (!zstd) {
      total += uint64_t(got);
      // Tested before the sink gets the chunk, here and in the zstd branch, so a sink never
      // receives more than limit bytes in all; exactly limit bytes still pass.
      if (total > limit) {
        *problem = "larger than " + MiB(limit);
        return false;
      }
      if (!sink(in.data(), size_t(got))) {
        *problem = "cannot be written out";
        return false;
      }
      continue;
    }
    ZSTD_inBuffer input = {in.data(), size_t(got), 0};
    // One chunk can expand to many output buffers, so the limit is tested after each of them.
    while (input.pos < input.size) {
      ZSTD_outBuffer output = {out.data(), out.size(), 0};
      const size_t result = ZSTD_decompressStream(zstd.get(), &output, &input);
      if (ZSTD_isError(result)) {
        *problem = std::string("damaged: ") + ZSTD_getErrorName(result);
        return false;
      }
      // ZSTD_decompressStream returns 0 once a frame is fully decoded and flushed; any other value
      // still standing when the entry ends means the frame never finished.
      frame_open = result != 0;
      total += output.pos;
      if (total > limit) {
        *problem = "expands to more than " + MiB(limit);
        return false;
      }
      if (output.pos > 0 && !sink(out.data(), output.pos)) {
        *problem = "cannot be written out";
        return false;
      }
    }
  }
  if (zstd && frame_open) {
    *problem = "damaged: its compressed data is cut short";
    return false;
  }
  return true;
}

// Gathers the entry in memory, so limit bounds the string too. After a failure *bytes may hold the
// part that came before it.
bool EntryToString(zip_t* zip, const std::string& name, uint64_t limit, std::string* bytes,
                   std::string* problem) {
  bytes->clear();
  return StreamEntry(
      zip, name, limit,
      [bytes](const char* data, size_t size) {
        bytes->append(data, size);
        return true;
      },
      problem);
}

bool EntryToFile(zip_t* zip, const std::string& name, uint64_t limit, const std::string& path,
                 std::string* problem) {
  // O_EXCL makes an existing path an error, so nothing is overwritten and the unlink below removes
  // only a file this call created.
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) {
    *problem = std::string("cannot be written out: ") + std::strerror(errno);
    return false;
  }
  const bool ok = StreamEntry(
      zip, name, limit,
      [fd](const char* data, size_t size) {
        while (size > 0) {
          // write may take fewer bytes than asked, so the rest is offered again until none is
          // left.
          const ssize_t put = write(fd, data, size);
          if (put < 0 && errno == EINTR) continue;
          if (put <= 0) return false;
          data += put;
          size -= size_t(put);
        }
        return true;
      },
      problem);
  close(fd);
  if (!ok) unlink(path.c_str());
  return ok;
}

// ---- protobuf, as much as the two messages need ----
struct ProtoReader {
  // The unread bytes are [at, end). The reader owns nothing: the string it was made from must
  // outlive it unchanged.
  const unsigned char* at;
  const unsigned char* end;

  bool Varint(uint64_t* value) {
    *value = 0;
    // Seven bits a byte, lowest group first, the high bit set while more follow: 0xAC 0x02 gives
    // 44 + (2 << 7) = 300. Shifts 0 to 63 allow ten bytes; a number still unfinished then, or at
    // the end of the data, is refused.
    for (int shift = 0; shift < 64 && at < end; shift += 7) {
      const unsigned char byte = *at++;
      *value |= uint64_t(byte & 0x7F) << shift;
      if ((byte & 0x80) == 0) return true;
    }
    return false;
  }
  // One field: its number and wire type; a length-delimited field's bytes in *data.
  bool Field(uint64_t* number, int* type, uint64_t* value, std::string* data) {
    uint64_t key;
    // The key packs both numbers: 0x0A is 10, so the field is 10 >> 3 = 1 and the type 10 & 7 = 2.
    if (!Varint(&key)) return false;
    *number = key >> 3;
    *type = int(key & 7);
    // *value is set only for type 0 and *data only for type 2. Fixed-size fields are stepped over,
    // and other types, groups among them, count as damage.
    switch (*type) {
      case 0:
        return Varint(value);
      case 1:
      case 5: {
        const size_t size = *type == 1 ? 8 : 4;
        if (size_t(end - at) < size) return false;
        at += size;
        return true;
      }
      case 2: {
        uint64_t size;
        // The size is the message's own claim, so it is held against the bytes left before the
        // reader moves on; at never passes end.
        if (!Varint(&size) || size > uint64_t(end - at)) return false;
        data->assign(reinterpret_cast<const char*>(at), size_t(size));
        at += size;
        return true;
      }
      default:
        return false;
    }
  }
};

ProtoReader ReaderOf(const std::string& bytes) {
  const auto* start = reinterpret_cast<const unsigned char*>(bytes.data());
  return ProtoReader{start, start + bytes.size()};
}

}  // namespace

bool ReadProtoVarint(const std::string& message, uint64_t number, uint64_t* value) {
  ProtoReader reader = ReaderOf(message);
  *value = 0;
  // The walk goes on past a match: a later one replaces it, and damage after it still makes the
  // result false.
  while (reader.at < reader.end) {
    uint64_t field, field_value = 0;
    int type;
    std::string data;
    if (!reader.Field(&field, &type, &field_value, &data)) return false;
    if (field == number && type == 0) *value = field_value;
  }
  return true;
}

bool ReadPackageVersion(const std::string& meta, uint64_t* version) {
  return ReadProtoVarint(meta, 1, version);
}

bool ReadMediaList(const std::string& message, std::map<std::string, DeckMediaEntry>* media) {
  ProtoReader list = ReaderOf(message);
  uint64_t index = 0;
  while (list.at < list.end) {
    uint64_t number, value;
    int type;
    std::string entry;
    if (!list.Field(&number, &type, &value, &entry)) return false;
    if (number != 1 || type != 2) continue;
    ProtoReader fields = ReaderOf(entry);
    std::string name;
    // Without a field 255 the place in the list names the zip entry: the third gives "2". Nameless
    // entries are counted too, so that those after them keep their numbers.
    std::string zip_name = std::to_string(index++);
    while (fields.at < fields.end) {
      uint64_t field, number_value = 0;
      int field_type;
      std::string data;
      if (!fields.Field(&field, &field_type, &number_value, &data)) return false;
      if (field == 1 && field_type == 2) name = data;
      if (field == 255 && field_type == 0) zip_name = std::to_string(number_value);
    }
    // A name listed twice keeps the later entry.
    if (!name.empty()) (*media)[name] = DeckMediaEntry{zip_name};
  }
  return true;
}

bool ReadMediaJson(const std::string& json, std::map<std::string, DeckMediaEntry>* media) {
  // SQLite's JSON functions parse the map: no hand-written JSON reader.
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_MEMORY, nullptr) !=
      SQLITE_OK) {
    sqlite3_close(db);
    return false;
  }
  // Each row is a zip entry's name and a media name, turned round for the map: {"0": "a.mp3"}
  // gives media["a.mp3"] the entry "0". Values that are not strings are left out; valid JSON that
  // is no object gives no rows and still true.
  sqlite3_stmt* query = nullptr;
  // Malformed JSON makes json_type fail, and so the statement.
  bool ok = sqlite3_prepare_v2(db,
                               "SELECT key, value FROM json_each(?1) "
                               "WHERE json_type(?1) = 'object' AND type = 'text'",
                               -1, &query, nullptr) == SQLITE_OK;
  if (ok) {
    // SQLITE_STATIC makes no copy, so json has to stay in place until the statement is finalized.
    sqlite3_bind_text(query, 1, json.data(), int(json.size()), SQLITE_STATIC);
    int step;
    while ((step = sqlite3_step(query)) == SQLITE_ROW) {
      const char* key = reinterpret_cast<const char*>(sqlite3_column_text(query, 0));
      const char* name = reinterpret_cast<const char*>(sqlite3_column_text(query, 1));
      if (key != nullptr && name != nullptr && *name != '\0') (*media)[name] = DeckMediaEntry{key};
    }
    // The loop also ends on an error, malformed JSON included; only SQLITE_DONE means that the
    // rows were read to the end.
    ok = step == SQLITE_DONE;
  }
  sqlite3_finalize(query);
  sqlite3_close(db);
  return ok;
}

DeckPackage::~DeckPackage() {
  // zip_discard closes the archive without writing to it.
  if (zip_ != nullptr) zip_discard(zip_);
}

bool DeckPackage::HasEntry(const char* name) const {
  return zip_name_locate(zip_, name, 0) >= 0;
}

bool DeckPackage::Open(const std::string& path, std::string* error) {
  path_ = path;
  int code = 0;
  zip_ = zip_open(path.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
  if (zip_ == nullptr) {
    zip_error_t reason;
    zip_error_init_with_code(&reason, code);
    *error = path + ": not a deck package (" + zip_error_strerror(&reason) + ")";
    zip_error_fini(&reason);
    return false;
  }
  std::string problem;
  // Stays 0 when there is no meta entry, which leads to the older collection names below.
  uint64_t version = 0;
  if (HasEntry("meta")) {
    std::string meta;
    // problem is filled only when the entry cannot be read; a message that does not parse leaves
    // it empty, and the error then gives no reason in brackets.
    if (!EntryToString(zip_, "meta", kMaxMetaBytes, &meta, &problem) ||
        !ReadPackageVersion(meta, &version)) {
      *error = path + ": its meta entry is damaged" + (problem.empty() ? "" : " (" + problem + ")");
      return false;
    }
    if (version > 3) {
      *error = path + ": made by a newer version of the deck program (package version " +
               std::to_string(version) + "); xwf reads versions 1 to 3";
      return false;
    }
  }
  // Version 3 names its collection without looking for it: the test below then refuses a package
  // that lacks it, rather than falling back to the placeholder.
  collection_ = version == 3                    ? "collection.anki21b"
                : HasEntry("collection.anki21") ? "collection.anki21"
                : HasEntry("collection.anki2")  ? "collection.anki2"
                                                : "";
  if (collection_.empty() || !HasEntry(collection_.c_str())) {
    *error = path + ": not a deck package (it holds no collection" +
             (collection_.empty() ? std::string() : " " + collection_) + ")";
    return false;
  }
  return ReadMediaMap(error);
}

bool DeckPackage::ReadMediaMap(std::string* error) {
  if (!HasEntry("media")) return true;  // a deck without media
  std::string bytes;
  std::string problem;
  if (!EntryToString(zip_, "media", kMaxMediaMapBytes, &bytes, &problem)) {
    *error = path_ + ": its media list " + problem;
    return false;
  }
  // The newest layout's list is a protobuf message; the older ones' a JSON object.
  const size_t first = bytes.find_first_not_of(" \t\r\n");
  // An empty list counts as a deck without media, not as damage.
  if (first == std::string::npos) return true;
  const bool json = bytes[first] == '{';
  if (!(json ? ReadMediaJson(bytes, &media_) : ReadMediaList(bytes, &media_))) {
    *error = path_ + ": its media list is damaged";
    return false;
  }
  return true;
}

bool DeckPackage::ExtractCollection(const std::string& host_path, std::string* error) {
  std::string problem;
  if (!EntryToFile(zip_, collection_, kMaxCollectionBytes, host_path, &problem)) {
    *error = path_ + ": " + collection_ + " " + problem;
    return false;
  }
  return true;
}

// host_path alone decides where the bytes go; the media name plays no part. *problem does not name
// the recording, so the caller has to.
bool DeckPackage::ExtractMedia(const DeckMediaEntry& media, const std::string& host_path,
                               uint64_t limit, std::string* problem) {
  if (!HasEntry(media.entry.c_str())) {
    *problem = "not in the package";
    return false;
  }
  return EntryToFile(zip_, media.entry, limit, host_path, problem);
}
