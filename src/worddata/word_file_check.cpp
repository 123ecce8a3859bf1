#include "worddata/word_file_check.h"

#include <cstdint>
#include <vector>

#include "platform/files.h"
#include "worddata/word_file.h"

namespace {

uint32_t LittleEndian(const uint8_t* bytes, int size) {
  uint32_t value = 0;
  for (int i = size - 1; i >= 0; --i)
    value = value << 8 | bytes[i];
  return value;
}

// The end of the record at `at`, or -1 when it runs past `size`.
int64_t RecordEnd(pf::File* file, int64_t at, int64_t size) {
  at += 2;                                // the reserved field
  for (int part = 0; part < 5; ++part) {  // four texts, then the sound
    const int length_size = part < 4 ? 2 : 4;
    uint8_t length[4];
    if (at + length_size > size || pf::SeekFile(file, at, pf::SeekFrom::kBegin) < 0 ||
        pf::ReadFile(file, length, length_size) != length_size) {
      return -1;
    }
    at += length_size + int64_t(LittleEndian(length, length_size));
    if (at > size) return -1;
  }
  return at;
}

}  // namespace

bool FindWordFileDamage(const char16_t* path, WordFileDamage* damage) {
  *damage = WordFileDamage{};
  pf::File* file = pf::OpenFileForReading(path);
  if (file == nullptr) return false;
  const int64_t size = pf::GetFileSize(file);
  uint8_t header[kWordFileHeaderSize];
  bool ok = pf::ReadFile(file, header, kWordFileHeaderSize) == kWordFileHeaderSize;
  const uint32_t count = ok ? LittleEndian(header + kWordFileHeaderContentSize, 4) : 0;
  ok = ok && kWordFileHeaderSize + 4 * int64_t(count) <= size;
  std::vector<uint8_t> table(ok ? size_t(count) * 4 : 0);
  ok = ok &&
       (table.empty() || pf::ReadFile(file, table.data(), int(table.size())) == int(table.size()));
  if (ok) {
    damage->words = int(count);
    for (uint32_t i = 0; i < count; ++i) {
      if (RecordEnd(file, LittleEndian(&table[size_t(i) * 4], 4), size) < 0) ++damage->unreadable;
    }
  }
  pf::CloseFile(file);
  return ok && damage->unreadable > 0;
}
