/*
 * Builds a 44-byte header and appends the samples, writing each number low byte first so that the
 * host's byte order does not matter.
 */
#include "wav_image.h"

#include <cstring>

namespace {

void PutU16(std::vector<uint8_t>* out, uint16_t value) {
  out->push_back(uint8_t(value));
  out->push_back(uint8_t(value >> 8));
}

void PutU32(std::vector<uint8_t>* out, uint32_t value) {
  for (int shift = 0; shift < 32; shift += 8)
    out->push_back(uint8_t(value >> shift));
}

void PutTag(std::vector<uint8_t>* out, const char* tag) {
  for (int i = 0; i < 4; ++i)
    out->push_back(uint8_t(tag[i]));
}

}  // namespace

std::vector<uint8_t> MakeWavImage(const std::vector<int16_t>& samples, int rate) {
  const uint32_t data_bytes = uint32_t(samples.size() * 2);
  std::vector<uint8_t> out;
  out.reserve(44 + data_bytes);
  PutTag(&out, "RIFF");
  // Counts the bytes after this field: 44 - 8 = 36 plus the samples, so 100 samples give 236.
  PutU32(&out, 36 + data_bytes);
  PutTag(&out, "WAVE");
  PutTag(&out, "fmt ");
  // Length of the format fields that follow, up to the "data" tag: 2 + 2 + 4 + 4 + 2 + 2.
  PutU32(&out, 16);
  PutU16(&out, 1);  // PCM
  PutU16(&out, 1);  // mono
  PutU32(&out, uint32_t(rate));
  PutU32(&out, uint32_t(rate) * 2);  // bytes per second
  PutU16(&out, 2);                   // bytes per frame
  PutU16(&out, 16);                  // bits per sample
  PutTag(&out, "data");
  PutU32(&out, data_bytes);
  for (int16_t sample : samples)
    PutU16(&out, uint16_t(sample));
  return out;
}
