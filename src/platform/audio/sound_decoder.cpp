/*
 * Turns a sound file held in memory into mono float samples by giving libsndfile callbacks that
 * read from the image. SoundReader checks the first bytes, opens the decoder and then checks the
 * format the library found; if any step fails its file() is null, which both public functions test
 * before using info(). Decoding reads block by block, averages the channels and hands over the
 * result only when the whole recording has been read. The caller's bytes are not copied, so they
 * must stay valid until the call returns.
 */
#include "platform/audio/sound_decoder.h"

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace pf::audio {
namespace {

constexpr int kMinRate = 1000;
constexpr int kMaxRate = 384000;
constexpr int kMaxChannels = 64;
// Frames, not samples: one frame holds a sample for each channel, so a stereo block is 8192
// floats.
constexpr sf_count_t kBlockFrames = 4096;

// libsndfile's virtual I/O over a read-only image.
struct MemoryImage {
  const uint8_t* data = nullptr;
  sf_count_t size = 0;
  // Stays within 0 to size, which ImageRead relies on when it works out what is left.
  sf_count_t position = 0;
};

sf_count_t ImageLength(void* user) {
  return static_cast<MemoryImage*>(user)->size;
}

sf_count_t ImageSeek(sf_count_t offset, int whence, void* user) {
  auto* image = static_cast<MemoryImage*>(user);
  sf_count_t base = 0;
  if (whence == SEEK_CUR) base = image->position;
  if (whence == SEEK_END) base = image->size;
  // Decoders probe past the end while guessing formats; keep the position inside the image.
  sf_count_t target = base + offset;
  if (offset > 0 && target < base) target = image->size;  // overflow
  // In a 100-byte image, seeking 20 past the end lands on 100, and that real position is what the
  // library is told.
  image->position = std::clamp<sf_count_t>(target, 0, image->size);
  return image->position;
}

sf_count_t ImageRead(void* buffer, sf_count_t count, void* user) {
  auto* image = static_cast<MemoryImage*>(user);
  if (count <= 0) return 0;
  sf_count_t left = image->size - image->position;
  // Near the end a read comes back short: at position 90 of 100, a request for 64 bytes yields 10,
  // and the next one 0.
  sf_count_t n = std::min(count, left);
  if (n <= 0) return 0;
  std::memcpy(buffer, image->data + image->position, size_t(n));
  image->position += n;
  return n;
}

sf_count_t ImageWrite(const void*, sf_count_t, void*) {
  return 0;
}
sf_count_t ImageTell(void* user) {
  return static_cast<MemoryImage*>(user)->position;
}

// Only the formats that word recordings come in reach libsndfile, recognised by their
// first bytes: its parsers of other containers need not face images from Word Files.
bool LooksLikeSupportedFormat(const uint8_t* bytes, size_t size) {
  // Also makes the direct look at bytes[0] and bytes[1] below valid.
  if (size < 4) return false;
  auto starts = [bytes, size](const char* magic, size_t at = 0) {
    // The length test covers the offset too, so "WAVE" at 8 needs at least 12 bytes.
    size_t n = std::strlen(magic);
    return size >= at + n && std::memcmp(bytes + at, magic, n) == 0;
  };
  if (starts("RIFF") && starts("WAVE", 8)) return true;
  if (starts("fLaC") || starts("OggS") || starts("ID3")) return true;
  // Eleven set bits mark the frame start: FF FB passes, FF 1B does not.
  return bytes[0] == 0xFF && (bytes[1] & 0xE0) == 0xE0;  // an MPEG audio frame
}

bool IsSupportedMajorFormat(int format) {
  switch (format & SF_FORMAT_TYPEMASK) {
    case SF_FORMAT_WAV:
    case SF_FORMAT_WAVEX:
    case SF_FORMAT_FLAC:
    case SF_FORMAT_OGG:
    case SF_FORMAT_MPEG:
      return true;
    default:
      return false;
  }
}

// An open decoder over an image; closed on destruction.
class SoundReader {
 public:
  SoundReader(const void* image, size_t size) {
    // The size must fit the signed 64-bit sf_count_t used by the callbacks.
    if (image == nullptr || size == 0 || size > size_t(INT64_MAX)) return;
    if (!LooksLikeSupportedFormat(static_cast<const uint8_t*>(image), size)) return;
    image_.data = static_cast<const uint8_t*>(image);
    image_.size = sf_count_t(size);
    SF_VIRTUAL_IO io = {ImageLength, ImageSeek, ImageRead, ImageWrite, ImageTell};
    // libsndfile expects the format field to be zero when a file is opened for reading.
    std::memset(&info_, 0, sizeof info_);
    file_ = sf_open_virtual(&io, SFM_READ, &info_, &image_);
    // The first bytes are only a hint, so the format the library settled on is checked as well.
    if (file_ != nullptr && !IsSupportedMajorFormat(info_.format)) {
      sf_close(file_);
      file_ = nullptr;
    }
  }
  ~SoundReader() {
    if (file_ != nullptr) sf_close(file_);
  }
  // A copy would close the same handle twice, and the callbacks would still point at the first
  // object's image_.
  SoundReader(const SoundReader&) = delete;
  SoundReader& operator=(const SoundReader&) = delete;

  SNDFILE* file() const { return file_; }
  const SF_INFO& info() const { return info_; }

 private:
  MemoryImage image_;
  // Not filled when the constructor returns early, so it is meaningful only while file() is not
  // null.
  SF_INFO info_;
  SNDFILE* file_ = nullptr;
};

// A single NaN or infinity would spoil the channel sum, so it counts as silence.
float CleanSample(float value) {
  if (!std::isfinite(value)) return 0.0f;
  return std::clamp(value, -1.0f, 1.0f);
}

}  // namespace

bool DecodeSoundImage(const void* image, size_t size, DecodedSound* sound) {
  // Cleared first, so that every failing return leaves the result empty.
  sound->samples.clear();
  sound->rate = 0;
  SoundReader reader(image, size);
  if (reader.file() == nullptr) return false;
  const int channels = reader.info().channels;
  const int rate = reader.info().samplerate;
  if (channels < 1 || channels > kMaxChannels || rate < kMinRate || rate > kMaxRate) {
    return false;
  }
  // The header's frame count may be wrong or absent (streams, damaged files): read to the end.
  const size_t max_frames = size_t(rate) * kMaxDecodedSeconds;
  // Sized from the channel count, which is why the range check comes before it.
  std::vector<float> block(size_t(kBlockFrames) * size_t(channels));
  std::vector<float> mono;
  if (reader.info().frames > 0) {
    // The header's count only sets the reservation, capped at the duration limit so that a false
    // claim cannot demand more memory.
    mono.reserve(size_t(std::min<sf_count_t>(reader.info().frames, sf_count_t(max_frames))));
  }
  for (;;) {
    sf_count_t got = sf_readf_float(reader.file(), block.data(), kBlockFrames);
    // An error ends the loop just as the end of the data does; samples decoded before it are kept.
    if (got <= 0) break;
    // An overlong recording is refused whole, not shortened; at 44100 Hz the limit is 5292000
    // frames, and exactly that many still pass.
    if (mono.size() + size_t(got) > max_frames) return false;
    for (sf_count_t f = 0; f < got; ++f) {
      // Channels are interleaved: in stereo, frame 2 starts at block[4].
      const float* frame = &block[size_t(f) * size_t(channels)];
      float sum = 0.0f;
      for (int c = 0; c < channels; ++c)
        sum += CleanSample(frame[c]);
      // Averaging keeps the result within -1 to 1: 0.5 and -0.25 give 0.125.
      mono.push_back(sum / float(channels));
    }
  }
  if (mono.empty()) return false;
  sound->samples = std::move(mono);
  sound->rate = rate;
  return true;
}

const char* DescribeSoundImage(const void* image, size_t size) {
  SoundReader reader(image, size);
  if (reader.file() == nullptr) return "unknown";
  const int major = reader.info().format & SF_FORMAT_TYPEMASK;
  const int subtype = reader.info().format & SF_FORMAT_SUBMASK;
  switch (major) {
    case SF_FORMAT_WAV:
    case SF_FORMAT_WAVEX:
      if (subtype == SF_FORMAT_IMA_ADPCM) return "WAV IMA ADPCM";
      if (subtype == SF_FORMAT_MS_ADPCM) return "WAV MS ADPCM";
      // Any other WAV encoding, plain PCM included, gets the general name.
      return "WAV";
    case SF_FORMAT_FLAC:
      return "FLAC";
    case SF_FORMAT_OGG:
      if (subtype == SF_FORMAT_OPUS) return "Ogg Opus";
      if (subtype == SF_FORMAT_VORBIS) return "Ogg Vorbis";
      return "Ogg";
    case SF_FORMAT_MPEG:
      if (subtype == SF_FORMAT_MPEG_LAYER_III) return "MP3";
      return "MPEG audio";
    default:
      break;
  }
  return "unknown";
}

}  // namespace pf::audio
