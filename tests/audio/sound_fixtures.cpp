/*
 * Makes sound images in memory for tests, measures the samples that come out, and gives the
 * platform a clock without real waiting. EncodeSound lets libsndfile write into a growing byte
 * vector through the callbacks below, while MakeWav16 lays out its header by hand. The clock is
 * one variable shared by the whole program: UseVirtualClock must install it before SetVirtualTime
 * or AdvanceVirtualTime can affect the platform, and its value carries over from test to test
 * until set again.
 */
#include "sound_fixtures.h"

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/runtime.h"

namespace fixtures {
namespace {

// The position may lie beyond the last byte after a seek; a later write fills the gap with zeros.
struct GrowingImage {
  std::vector<uint8_t> bytes;
  sf_count_t position = 0;
};

sf_count_t Length(void* user) {
  return sf_count_t(static_cast<GrowingImage*>(user)->bytes.size());
}
sf_count_t Seek(sf_count_t offset, int whence, void* user) {
  // A whence other than SEEK_CUR or SEEK_END counts from the start. A result below zero is held at
  // zero, but there is no upper limit.
  auto* image = static_cast<GrowingImage*>(user);
  sf_count_t base = whence == SEEK_CUR   ? image->position
                    : whence == SEEK_END ? sf_count_t(image->bytes.size())
                                         : 0;
  image->position = std::max<sf_count_t>(0, base + offset);
  return image->position;
}
sf_count_t Read(void* buffer, sf_count_t count, void* user) {
  auto* image = static_cast<GrowingImage*>(user);
  sf_count_t left = sf_count_t(image->bytes.size()) - image->position;
  // Past the end, left is negative; without the clamp the cast to size_t would turn it into a huge
  // count.
  sf_count_t n = std::max<sf_count_t>(0, std::min(count, left));
  std::memcpy(buffer, image->bytes.data() + image->position, size_t(n));
  image->position += n;
  return n;
}
sf_count_t Write(const void* data, sf_count_t count, void* user) {
  auto* image = static_cast<GrowingImage*>(user);
  size_t end = size_t(image->position + count);
  // Grows only past the end, since libsndfile seeks back to complete headers: with 10 bytes,
  // writing 4 at position 4 ends at 8 and must keep the last 2.
  if (image->bytes.size() < end) image->bytes.resize(end);
  std::memcpy(image->bytes.data() + image->position, data, size_t(count));
  image->position += count;
  return count;
}
sf_count_t Tell(void* user) {
  return static_cast<GrowingImage*>(user)->position;
}

int FormatCode(SoundFormat format) {
  switch (format) {
    case SoundFormat::kWav16:
      return SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    case SoundFormat::kWavU8:
      return SF_FORMAT_WAV | SF_FORMAT_PCM_U8;
    case SoundFormat::kWav24:
      return SF_FORMAT_WAV | SF_FORMAT_PCM_24;
    case SoundFormat::kWavFloat:
      return SF_FORMAT_WAV | SF_FORMAT_FLOAT;
    case SoundFormat::kWavIma:
      return SF_FORMAT_WAV | SF_FORMAT_IMA_ADPCM;
    case SoundFormat::kWavMs:
      return SF_FORMAT_WAV | SF_FORMAT_MS_ADPCM;
    case SoundFormat::kFlac:
      return SF_FORMAT_FLAC | SF_FORMAT_PCM_16;
    case SoundFormat::kVorbis:
      return SF_FORMAT_OGG | SF_FORMAT_VORBIS;
    case SoundFormat::kOpus:
      return SF_FORMAT_OGG | SF_FORMAT_OPUS;
    case SoundFormat::kMp3:
      return SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III;
    case SoundFormat::kAiff:
      return SF_FORMAT_AIFF | SF_FORMAT_PCM_16;
  }
  // Reached only by a value outside the cases; libsndfile refuses format 0, so EncodeSound then
  // returns an empty image.
  return 0;
}

uint32_t g_now = 0;
uint32_t VirtualNow() {
  return g_now;
}
// Returns at once and moves the time instead. A negative wait adds nothing; cast to unsigned, it
// would be a huge jump.
void VirtualSleep(int ms) {
  g_now += uint32_t(ms > 0 ? ms : 0);
}

// Low byte first, as RIFF wants, whatever the host's byte order.
void PutU16(std::vector<uint8_t>* out, uint16_t v) {
  out->push_back(uint8_t(v));
  out->push_back(uint8_t(v >> 8));
}
void PutU32(std::vector<uint8_t>* out, uint32_t v) {
  for (int s = 0; s < 32; s += 8)
    out->push_back(uint8_t(v >> s));
}
void PutTag(std::vector<uint8_t>* out, const char* tag) {
  for (int i = 0; i < 4; ++i)
    out->push_back(uint8_t(tag[i]));
}

template <typename Sample>
double ZeroCrossings(const std::vector<Sample>& samples, int rate) {
  // Rising crossings between the first and the last one, for a frequency without the
  // error of partial periods at the ends.
  long first = -1, last = -1, count = 0;
  // Rising crossings at 10, 60 and 110 are two periods in 100 samples: at 22050 Hz, 2 * 22050 /
  // 100 = 441 Hz.
  for (size_t i = 1; i < samples.size(); ++i) {
    if (samples[i - 1] < 0 && samples[i] >= 0) {
      if (first < 0) first = long(i);
      last = long(i);
      ++count;
    }
  }
  // A single crossing bounds no period, and last - first would be zero.
  if (count < 2) return 0.0;
  return double(count - 1) * rate / double(last - first);
}

}  // namespace

std::vector<uint8_t> EncodeSound(SoundFormat format, int rate, int channels,
                                 const std::vector<float>& samples) {
  GrowingImage image;
  SF_VIRTUAL_IO io = {Length, Seek, Read, Write, Tell};
  SF_INFO info;
  std::memset(&info, 0, sizeof info);
  info.samplerate = rate;
  info.channels = channels;
  info.format = FormatCode(format);
  SNDFILE* file = sf_open_virtual(&io, SFM_WRITE, &info, &image);
  if (file == nullptr) return {};
  sf_writef_float(file, samples.data(), sf_count_t(samples.size() / size_t(channels)));
  // Closing flushes the encoder and completes the header through the callbacks, so the bytes are
  // taken only afterwards.
  sf_close(file);
  return image.bytes;
}

std::vector<uint8_t> MakeWav16(int rate, int channels, const std::vector<int16_t>& samples) {
  const uint32_t data_bytes = uint32_t(samples.size() * 2);
  std::vector<uint8_t> out;
  PutTag(&out, "RIFF");
  // The size after this field: 4 for WAVE, 24 for the fmt chunk, 8 for the data chunk's header,
  // then the samples.
  PutU32(&out, 36 + data_bytes);
  PutTag(&out, "WAVE");
  PutTag(&out, "fmt ");
  PutU32(&out, 16);
  PutU16(&out, 1);
  PutU16(&out, uint16_t(channels));
  PutU32(&out, uint32_t(rate));
  PutU32(&out, uint32_t(rate * channels * 2));
  PutU16(&out, uint16_t(channels * 2));
  PutU16(&out, 16);
  PutTag(&out, "data");
  PutU32(&out, data_bytes);
  for (int16_t s : samples)
    PutU16(&out, uint16_t(s));
  return out;
}

std::vector<float> Tone(double hz, int rate, size_t frames, double amplitude) {
  std::vector<float> out(frames);
  for (size_t i = 0; i < frames; ++i) {
    // Phase is computed from the index, so rounding does not build up and tones made at different
    // rates start together.
    out[i] = float(amplitude * std::sin(2.0 * M_PI * hz * double(i) / rate));
  }
  return out;
}

std::vector<float> Constant(float value, size_t frames) {
  return std::vector<float>(frames, value);
}

double Rms(const float* samples, size_t count) {
  if (count == 0) return 0.0;
  double sum = 0.0;
  for (size_t i = 0; i < count; ++i)
    sum += double(samples[i]) * samples[i];
  return std::sqrt(sum / double(count));
}

double Rms(const int16_t* samples, size_t count) {
  if (count == 0) return 0.0;
  double sum = 0.0;
  for (size_t i = 0; i < count; ++i)
    sum += double(samples[i]) * samples[i];
  // Scaled so that full level is 1.0, comparable with the float version: a constant 8000 gives
  // about 0.244.
  return std::sqrt(sum / double(count)) / 32767.0;
}

double ZeroCrossingHz(const std::vector<float>& samples, int rate) {
  return ZeroCrossings(samples, rate);
}
double ZeroCrossingHz(const std::vector<int16_t>& samples, int rate) {
  return ZeroCrossings(samples, rate);
}

void UseVirtualClock(uint32_t start_ms) {
  g_now = start_ms;
  pf::SetClockSource({VirtualNow, VirtualSleep});
}
void SetVirtualTime(uint32_t ms) {
  g_now = ms;
}
void AdvanceVirtualTime(uint32_t ms) {
  g_now += ms;
}

}  // namespace fixtures

// libsndfile 1.2.0 leaks libvorbis' stream info when an Ogg Vorbis image ends inside its
// headers (the damaged-image tests make such images on purpose).
extern "C" const char* __lsan_default_suppressions() {
  // LeakSanitizer looks this function up by its unmangled name. The pattern hides every leak in
  // the program whose allocation stack contains that function.
  return "leak:vorbis_info_init\n";
}
