// Sound-file images made in the test with libsndfile, tones to put in them, a virtual
// clock, and measures of mixed output.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace fixtures {

// libsndfile format codes, so that tests need not include its header.
enum class SoundFormat {
  kWav16,
  kWavU8,
  kWav24,
  kWavFloat,
  kWavIma,
  kWavMs,
  kFlac,
  kVorbis,
  kOpus,
  kMp3,
  kAiff
};

// A complete file image of the (interleaved) samples; empty when libsndfile refuses.
std::vector<uint8_t> EncodeSound(SoundFormat format, int rate, int channels,
                                 const std::vector<float>& samples);
// A 16-bit PCM WAV image, written by hand (no library): for exact lengths and bad headers.
std::vector<uint8_t> MakeWav16(int rate, int channels, const std::vector<int16_t>& samples);

std::vector<float> Tone(double hz, int rate, size_t frames, double amplitude = 0.5);
std::vector<float> Constant(float value, size_t frames);

double Rms(const float* samples, size_t count);
double Rms(const int16_t* samples, size_t count);  // full scale = 1
// Frequency estimated from the rising zero crossings of the samples.
double ZeroCrossingHz(const std::vector<float>& samples, int rate);
double ZeroCrossingHz(const std::vector<int16_t>& samples, int rate);

// A virtual platform clock the tests move by hand.
void UseVirtualClock(uint32_t start_ms = 0);
void SetVirtualTime(uint32_t ms);
void AdvanceVirtualTime(uint32_t ms);

}  // namespace fixtures
