// Decoding of a whole sound-file image held in memory into mono samples at the recording's
// own rate. The format is recognised from the content; only WAV, FLAC, Ogg (Vorbis, Opus)
// and MPEG audio images are decoded, other containers are refused unread.
#pragma once

#include <cstddef>
#include <vector>

namespace pf::audio {

// Recordings longer than this are refused rather than decoded (a tiny compressed file can
// claim hours of silence).
constexpr int kMaxDecodedSeconds = 120;

struct DecodedSound {
  std::vector<float> samples;  // mono, -1..1
  int rate = 0;                // the recording's own rate, Hz
};

// False (and *sound left empty) when the image cannot be decoded, holds no samples, has an
// unusable rate or channel count, or is longer than kMaxDecodedSeconds.
bool DecodeSoundImage(const void* image, size_t size, DecodedSound* sound);

// The format's name ("WAV", "WAV IMA ADPCM", "WAV MS ADPCM", "FLAC", "Ogg Vorbis",
// "Ogg Opus", "MP3"), or "unknown" when the image is not one of them.
const char* DescribeSoundImage(const void* image, size_t size);

}  // namespace pf::audio
