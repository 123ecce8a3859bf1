// The Word File check: the header, the word count against the file's size, the word table,
// then (when asked) every record's texts and sound inside the file. Reads go through a
// small block cache: records usually follow one another, and a file of 100,000 words is
// then read in a few hundred reads rather than half a million.
#include "worddata/word_file_check.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/files.h"

namespace {

constexpr int kWordCountOffset = kWordFileHeaderContentSize;
// Above this a score file's size no longer fits its 32-bit counts.
constexpr int64_t kMaxWordCount = (INT32_MAX - 12) / 16;
constexpr int64_t kBlockSize = 64 * 1024;
constexpr int64_t kTableEntriesPerRead = 16 * 1024;

uint32_t LittleEndian(const uint8_t* bytes, int size) {
  uint32_t value = 0;
  for (int i = size - 1; i >= 0; --i)
    value = value << 8 | bytes[i];
  return value;
}

// Reads a few bytes anywhere in the file through one cached block.
class BlockReader {
 public:
  BlockReader(pf::File* file, int64_t size) : file_(file), size_(size) {}
  // false when the bytes are not all inside the file (or cannot be read).
  bool Read(int64_t at, uint8_t* out, int count) {
    if (at < 0 || at + count > size_) return false;
    for (int done = 0; done < count;) {
      const int64_t where = at + done;
      if (where < start_ || where >= start_ + int64_t(block_.size())) {
        start_ = where - where % kBlockSize;
        const int64_t length = std::min(kBlockSize, size_ - start_);
        block_.resize(size_t(length));
        if (pf::SeekFile(file_, start_, pf::SeekFrom::kBegin) < 0 ||
            pf::ReadFile(file_, block_.data(), int(length)) != int(length)) {
          block_.clear();
          return false;
        }
      }
      const int64_t offset = where - start_;
      const int take = int(std::min<int64_t>(count - done, int64_t(block_.size()) - offset));
      std::memcpy(out + done, block_.data() + offset, size_t(take));
      done += take;
    }
    return true;
  }

 private:
  pf::File* file_;
  int64_t size_;
  int64_t start_ = 0;
  std::vector<uint8_t> block_;
};

// True when the record at `at` (its reserved field, four texts, its sound) lies in the file.
bool RecordIsWhole(BlockReader* reader, int64_t at, int64_t file_size) {
  at += 2;  // the reserved field
  for (int part = 0; part < 5; ++part) {
    const int length_size = part < 4 ? 2 : 4;  // four texts, then the sound
    uint8_t length[4];
    if (!reader->Read(at, length, length_size)) return false;
    at += length_size + int64_t(LittleEndian(length, length_size));
  }
  return at <= file_size;
}

WordFileFault Fault(WordFileFault fault, char* text, int capacity, const char* format,
                    int64_t a = 0, int64_t b = 0, int64_t c = 0) {
  if (text != nullptr && capacity > 0) {
    std::snprintf(text, size_t(capacity), format, static_cast<long long>(a),
                  static_cast<long long>(b), static_cast<long long>(c));
  }
  return fault;
}

}  // namespace

WordFileFault CheckWordFile(pf::File* file, WordFileCheckDepth depth, WordFileHeader* header,
                            char* text, int capacity) {
  if (text != nullptr && capacity > 0) text[0] = 0;
  const int64_t size = pf::GetFileSize(file);
  uint8_t raw[kWordFileHeaderSize];
  const bool whole = size >= kWordFileHeaderSize &&
                     pf::SeekFile(file, 0, pf::SeekFrom::kBegin) == 0 &&
                     pf::ReadFile(file, raw, kWordFileHeaderSize) == kWordFileHeaderSize;
  if (!whole) {
    return Fault(kWordFileShortHeader, text, capacity,
                 "cut short or not a Word File: %lld bytes, shorter than the %lld-byte header",
                 size < 0 ? 0 : size, kWordFileHeaderSize);
  }
  const uint32_t word_count = LittleEndian(raw + kWordCountOffset, 4);
  if (header != nullptr) {
    std::memcpy(header->content, raw, kWordFileHeaderContentSize);
    header->WordCount = word_count;
  }
  const int64_t table_end = int64_t(kWordFileHeaderSize) + 4 * int64_t(word_count);
  if (table_end > size) {
    return Fault(kWordFileShortTable, text, capacity,
                 "cut short or not a Word File: its %lld words need a word table up to byte "
                 "%lld, but the file has %lld bytes",
                 word_count, table_end, size);
  }
  // Every word has a record of its own after the table: a count the size cannot hold is
  // refused before any record is looked at.
  const int64_t smallest = table_end + kSmallestWordRecord * int64_t(word_count);
  if (smallest > size) {
    return Fault(kWordFileShortTable, text, capacity,
                 "cut short or not a Word File: its %lld words need at least %lld bytes, but "
                 "the file has %lld",
                 word_count, smallest, size);
  }
  if (int64_t(word_count) > kMaxWordCount) {
    return Fault(kWordFileTooManyWords, text, capacity,
                 "not a Word File the program can keep scores for: %lld words (at most %lld)",
                 word_count, kMaxWordCount);
  }
  if (depth == WordFileCheckDepth::kHeaderAndTable) return kWordFileOpened;

  BlockReader records(file, size);
  std::vector<uint8_t> table;
  for (int64_t first = 0; first < int64_t(word_count); first += kTableEntriesPerRead) {
    const int64_t count = std::min<int64_t>(kTableEntriesPerRead, int64_t(word_count) - first);
    table.resize(size_t(4 * count));
    if (pf::SeekFile(file, kWordFileHeaderSize + 4 * first, pf::SeekFrom::kBegin) < 0 ||
        pf::ReadFile(file, table.data(), int(table.size())) != int(table.size())) {
      return Fault(kWordFileUnreadable, text, capacity, "its word table cannot be read");
    }
    for (int64_t i = 0; i < count; ++i) {
      const int64_t at = LittleEndian(table.data() + 4 * i, 4);
      if (!RecordIsWhole(&records, at, size)) {
        return Fault(kWordFileRecordCut, text, capacity,
                     "cut short or not a Word File: word %lld runs past the end of the "
                     "%lld-byte file",
                     first + i + 1, size);
      }
    }
  }
  return kWordFileOpened;
}

WordFileFault CheckWordFileAt(const char16_t* device_path, WordFileCheckDepth depth, char* text,
                              int capacity) {
  pf::File* file = pf::OpenFileForReading(device_path);
  if (file == nullptr) {
    if (!pf::PathExists(device_path)) return Fault(kWordFileNotFound, text, capacity, "not found");
    return Fault(kWordFileUnreadable, text, capacity, "cannot be opened for reading");
  }
  const WordFileFault fault = CheckWordFile(file, depth, nullptr, text, capacity);
  pf::CloseFile(file);
  return fault;
}

bool FindWordFileDamage(const char16_t* path, WordFileDamage* damage) {
  *damage = WordFileDamage{};
  pf::File* file = pf::OpenFileForReading(path);
  if (file == nullptr) return false;
  const int64_t size = pf::GetFileSize(file);
  uint8_t header[kWordFileHeaderSize];
  bool ok = size >= kWordFileHeaderSize && pf::SeekFile(file, 0, pf::SeekFrom::kBegin) == 0 &&
            pf::ReadFile(file, header, kWordFileHeaderSize) == kWordFileHeaderSize;
  const uint32_t count = ok ? LittleEndian(header + kWordCountOffset, 4) : 0;
  ok = ok && kWordFileHeaderSize + 4 * int64_t(count) <= size;
  if (ok) {
    damage->words = int(count);
    BlockReader reader(file, size);
    uint8_t entry[4];
    for (uint32_t i = 0; i < count; ++i) {
      const bool listed = reader.Read(kWordFileHeaderSize + 4 * int64_t(i), entry, 4);
      if (!listed || !RecordIsWhole(&reader, LittleEndian(entry, 4), size)) ++damage->unreadable;
    }
  }
  pf::CloseFile(file);
  return ok && damage->unreadable > 0;
}
