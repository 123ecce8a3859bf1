/*
 * Lays out Word File bytes in memory and can write them to the host. BuildWordFileImage puts down
 * the header and an empty offset table, then appends each record and enters its offset.
 * RecordHeadBytes and PutRecordHead give the size and bytes of a record's head; the streaming
 * writer uses them too, so both ways produce the same layout.
 */
#include "word_file_writer.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <limits>

#include "platform/files.h"

namespace {

constexpr size_t kHeaderContentSize = 5648;
constexpr size_t kHeaderSize = 5652;
// That is 32767 units or 65534 bytes; one unit more would be 65536 and wrap to 0 in a u16.
constexpr size_t kMaxTextUnits = 0xFFFF / 2;  // a text's byte length is a u16

void PutU32(std::vector<uint8_t>* out, uint32_t value) {
  for (int shift = 0; shift < 32; shift += 8)
    out->push_back(uint8_t(value >> shift));
}

void SetU32(std::vector<uint8_t>* out, size_t at, uint32_t value) {
  for (int i = 0; i < 4; ++i)
    (*out)[at + size_t(i)] = uint8_t(value >> (8 * i));
}

size_t StoredUnits(const std::u16string& text) {
  return text.size() < kMaxTextUnits ? text.size() : kMaxTextUnits;
}

// A text longer than its u16 byte length can state is cut to fit. Written straight into
// room made once.
uint8_t* PutText(uint8_t* out, const std::u16string& text) {
  const size_t units = StoredUnits(text);
  out[0] = uint8_t(units * 2);
  out[1] = uint8_t(units * 2 >> 8);
  out += 2;
  for (size_t i = 0; i < units; ++i) {
    out[0] = uint8_t(text[i]);
    out[1] = uint8_t(text[i] >> 8);
    out += 2;
  }
  return out;
}

}  // namespace

size_t RecordHeadBytes(const WordFileEntry& word) {
  // The reserved field, four text lengths and the sound's size take 14 bytes even when the texts
  // are empty. This sum must match what PutRecordHead writes, since that writes through a bare
  // pointer into room of this size.
  return 2 + 4 * 2 + 4 +
         2 * (StoredUnits(word.word) + StoredUnits(word.alt_word) + StoredUnits(word.meaning) +
              StoredUnits(word.fourth_text));
}

void PutRecordHead(const WordFileEntry& word, uint32_t sound_size, std::vector<uint8_t>* out) {
  const size_t at = out->size();
  out->resize(at + RecordHeadBytes(word));
  // The pointer is taken after the resize, which may move the buffer.
  uint8_t* p = out->data() + at;
  *p++ = 0;  // reserved
  *p++ = 0;
  p = PutText(p, word.word);
  p = PutText(p, word.alt_word);
  p = PutText(p, word.meaning);
  p = PutText(p, word.fourth_text);
  for (int shift = 0; shift < 32; shift += 8)
    *p++ = uint8_t(sound_size >> shift);
}

std::vector<uint8_t> BuildWordFileImage(const std::vector<WordFileEntry>& words) {
  std::vector<uint8_t> image(kHeaderContentSize, 0);
  PutU32(&image, uint32_t(words.size()));
  image.resize(kHeaderSize + 4 * words.size(), 0);  // the offset table, filled below
  for (size_t i = 0; i < words.size(); ++i) {
    const WordFileEntry& word = words[i];
    const size_t record = image.size();
    if (record > std::numeric_limits<uint32_t>::max() ||
        word.sound.size() > std::numeric_limits<uint32_t>::max()) {
      // An empty result can stand for failure because even an image without words has its
      // 5652-byte header.
      return {};  // offsets are u32: such a file cannot be stated
    }
    SetU32(&image, kHeaderSize + 4 * i, uint32_t(record));
    PutRecordHead(word, uint32_t(word.sound.size()), &image);
    image.insert(image.end(), word.sound.begin(), word.sound.end());
  }
  return image;
}

bool WriteWordFileToHost(const std::string& host_path, const std::vector<WordFileEntry>& words,
                         std::string* error) {
  auto fail = [error](const std::string& what) {
    if (error != nullptr) *error = what;
    return false;
  };
  const std::vector<uint8_t> image = BuildWordFileImage(words);
  if (image.empty()) return fail("the words do not fit a Word File (over 4 GiB)");

  if (pf::ReplaceHostFile(host_path, image.data(), image.size()) != 0) {
    return fail("cannot write " + host_path + ": " + std::strerror(errno));
  }
  return true;
}
