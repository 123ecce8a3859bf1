/*
 * Maps a Word File image by following each offset table entry to its record and walking that with
 * a RecordReader. A record is a two-byte field, four texts with their lengths in front and a sound
 * with its size in front. Texts are copied out, but a sound is kept as an offset and size, so the
 * caller needs the image to get at it. The first fault stops the walk, leaving the words already
 * parsed in *words.
 */
#include "word_file_layout.h"

namespace {

uint32_t GetU32(const std::vector<uint8_t>& image, size_t at) {
  return uint32_t(image[at]) | uint32_t(image[at + 1]) << 8 | uint32_t(image[at + 2]) << 16 |
         uint32_t(image[at + 3]) << 24;
}

uint16_t GetU16(const std::vector<uint8_t>& image, size_t at) {
  return uint16_t(image[at] | image[at + 1] << 8);
}

// Walks one record from its offset; `at` moves along.
class RecordReader {
 public:
  RecordReader(const std::vector<uint8_t>& image, size_t at, uint32_t word)
      : image_(image), at_(at), word_(word) {}

  // Subtracts instead of adding so that a huge size cannot wrap; the first test keeps the
  // subtraction valid. In a 100-byte file, 4 bytes at 98 fail because 98 > 96. On failure at_
  // stays put, so Where names the start of the piece.
  bool Take(size_t bytes, const char* what, std::string* error) {
    if (bytes > image_.size() || at_ > image_.size() - bytes) {
      *error = Where() + what + " (" + std::to_string(bytes) + " bytes) runs past the end of the " +
               std::to_string(image_.size()) + "-byte file";
      return false;
    }
    at_ += bytes;
    return true;
  }
  size_t at() const { return at_; }
  std::string Where() const {
    return "offset " + std::to_string(at_) + ": word " + std::to_string(word_) + ": ";
  }

 private:
  const std::vector<uint8_t>& image_;
  size_t at_;
  uint32_t word_;
};

}  // namespace

bool ParseWordFileLayout(const std::vector<uint8_t>& image, std::vector<WordRecordLayout>* words,
                         std::string* error) {
  words->clear();
  if (image.size() < kWordFileHeaderBytes) {
    *error = "offset 0: truncated: " + std::to_string(image.size()) +
             " bytes, the header alone is " + std::to_string(kWordFileHeaderBytes);
    return false;
  }
  const uint32_t count = GetU32(image, kWordCountOffset);
  // Computed in 64 bits, as a count of 0x40000000 times 4 would wrap to 0 in 32.
  const uint64_t table_end = kWordFileHeaderBytes + uint64_t(count) * 4;
  if (table_end > image.size()) {
    *error = "offset " + std::to_string(kWordCountOffset) + ": word count " +
             std::to_string(count) + " needs an offset table up to byte " +
             std::to_string(table_end) + ", but the file has " + std::to_string(image.size()) +
             " bytes";
    return false;
  }
  // The table check has bounded count by a quarter of the file size, so a damaged count cannot ask
  // for more.
  words->reserve(count);
  for (uint32_t w = 0; w < count; ++w) {
    const size_t table_at = kWordFileHeaderBytes + size_t(w) * 4;
    WordRecordLayout record;
    record.offset = GetU32(image, table_at);
    if (record.offset >= image.size()) {
      *error = "offset " + std::to_string(table_at) + ": word " + std::to_string(w) +
               "'s record offset " + std::to_string(record.offset) + " lies past the end of the " +
               std::to_string(image.size()) + "-byte file";
      return false;
    }
    RecordReader reader(image, record.offset, w);
    if (!reader.Take(2, "the reserved field", error)) return false;
    for (int t = 0; t < 4; ++t) {
      // Noted before Take moves the reader past the field.
      const size_t length_at = reader.at();
      if (!reader.Take(2, "a text length", error)) return false;
      const size_t bytes = GetU16(image, length_at);
      const size_t text_at = reader.at();
      if (!reader.Take(bytes, kWordFieldNames[t], error)) return false;
      // The length is in bytes: 6 give three units. An odd last byte is stepped over but not
      // stored, so 5 give two.
      for (size_t i = 0; i + 1 < bytes; i += 2)
        record.texts[t].push_back(char16_t(GetU16(image, text_at + i)));
    }
    const size_t size_at = reader.at();
    if (!reader.Take(4, "the sound size", error)) return false;
    record.sound_size = GetU32(image, size_at);
    record.sound_offset = uint32_t(reader.at());
    // A size of 0 passes even when the record ends exactly at the end of the file.
    if (!reader.Take(record.sound_size, "the sound", error)) return false;
    words->push_back(std::move(record));
  }
  return true;
}
