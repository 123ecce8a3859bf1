// Index files and Word Files for the library and main-screen tests: the index as stored
// (a count and 520-byte path records), read back and written by hand, and small Word Files.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/text.h"
#include "support/temp_folder.h"
#include "word_file_writer.h"

namespace index_files {

constexpr const char* kIndexHostPath = "Program Files/Verbarium/wfi.vrb";
constexpr int kRecordBytes = 520;

inline std::string Utf8(const std::u16string& text) {
  return pf::Utf16ToUtf8(text.c_str());
}

// The bytes of an index holding the paths, each zero-padded to its record.
inline std::string IndexBytes(const std::vector<std::u16string>& paths) {
  std::string bytes;
  const uint32_t count = uint32_t(paths.size());
  for (int i = 0; i < 4; ++i)
    bytes.push_back(char((count >> (8 * i)) & 0xFF));
  for (const std::u16string& path : paths) {
    std::string record(kRecordBytes, '\0');
    for (size_t i = 0; i < path.size() && 2 * i + 1 < size_t(kRecordBytes); ++i) {
      record[2 * i] = char(path[i] & 0xFF);
      record[2 * i + 1] = char(path[i] >> 8);
    }
    bytes += record;
  }
  return bytes;
}

struct StoredIndex {
  bool present = false;
  int32_t count = 0;
  std::vector<std::u16string> paths;  // the count's records, as far as the file holds them
  bool padded_with_zeros = true;      // every unit after a path's terminator is zero
  size_t size = 0;
};

inline StoredIndex ParseIndex(const std::string& bytes, bool present = true) {
  StoredIndex index;
  index.present = present;
  index.size = bytes.size();
  if (bytes.size() < 4) return index;
  uint32_t count = 0;
  for (int i = 3; i >= 0; --i)
    count = count << 8 | uint8_t(bytes[size_t(i)]);
  index.count = int32_t(count);
  for (int32_t r = 0; r < index.count; ++r) {
    const size_t at = 4 + size_t(r) * kRecordBytes;
    if (at + kRecordBytes > bytes.size()) break;
    std::u16string path;
    bool ended = false;
    for (size_t i = 0; i < size_t(kRecordBytes) / 2; ++i) {
      const char16_t unit =
          char16_t(uint8_t(bytes[at + 2 * i]) | uint8_t(bytes[at + 2 * i + 1]) << 8);
      if (ended) {
        index.padded_with_zeros &= unit == 0;
      } else if (unit == 0) {
        ended = true;
      } else {
        path.push_back(unit);
      }
    }
    index.paths.push_back(path);
  }
  return index;
}

// root + "/" + relative, with the folders on the way created.
inline std::string HostPath(const std::string& root, const std::string& relative) {
  const std::string path = root + "/" + relative;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  return path;
}

inline StoredIndex ReadIndex(const std::string& root) {
  const std::string host = root + "/" + kIndexHostPath;
  FILE* file = std::fopen(host.c_str(), "rb");
  if (file == nullptr) return StoredIndex{};
  std::fclose(file);
  return ParseIndex(ReadHostFile(host));
}

inline void WriteIndex(const std::string& root, const std::vector<std::u16string>& paths) {
  ASSERT_TRUE(WriteHostFile(HostPath(root, kIndexHostPath), IndexBytes(paths)));
}

// The host path below the root of a device path: "\My Documents\A.xwf" is "My Documents/A.xwf".
inline std::string HostRelative(const std::u16string& device_path) {
  std::string relative = Utf8(device_path.substr(1));
  for (char& c : relative) {
    if (c == '\\') c = '/';
  }
  return relative;
}

// A Word File of `words` words without sounds at a device path ("\My Documents\VRBS\A.xwf").
inline void MakeWordFile(const std::string& root, const std::u16string& device_path, int words) {
  std::vector<WordFileEntry> entries;
  for (int i = 0; i < words; ++i) {
    WordFileEntry entry;
    entry.word = pf::Utf8ToUtf16("palabra " + std::to_string(i));
    entry.alt_word = pf::Utf8ToUtf16("la palabra " + std::to_string(i));
    entry.meaning = pf::Utf8ToUtf16("word " + std::to_string(i));
    entries.push_back(entry);
  }
  const std::string relative = HostRelative(device_path);
  std::string error;
  ASSERT_TRUE(WriteWordFileToHost(HostPath(root, relative), entries, &error)) << error;
}

}  // namespace index_files
