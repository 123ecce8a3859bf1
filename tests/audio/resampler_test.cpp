// The resampler keeps durations, levels and pitch, and does not fold frequencies above the
// new Nyquist limit back into the audible band.
#include "platform/audio/resampler.h"

#include <gtest/gtest.h>

#include <cmath>

#include "sound_fixtures.h"

namespace {

using pf::audio::Resample;
using pf::audio::ResampledLength;

TEST(ResamplerTest, LengthKeepsTheDurationAndDropsTheRemainder) {
  struct Case {
    size_t frames;
    int from, to;
    size_t expected;
  };
  const Case cases[] = {
      {44100, 44100, 22050, 22050},  // one second stays one second
      {44099, 44100, 22050, 22049},  // remainder dropped
      {48000, 48000, 22050, 22050},
      {8000, 8000, 22050, 22050},
      {1, 8000, 22050, 2},
      {1, 44100, 22050, 0},
      {0, 44100, 22050, 0},
      {22049, 22050, 22050, 22049},
      // 10 minutes at 384 kHz: the product does not overflow
      {230400000, 384000, 22050, 13230000},
      {100, 0, 22050, 0},  // no rate: nothing
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ResampledLength(c.frames, c.from, c.to), c.expected)
        << c.frames << " frames " << c.from << " -> " << c.to;
  }
}

TEST(ResamplerTest, SameRateIsACopy) {
  std::vector<float> input = fixtures::Tone(440, 22050, 1000);
  EXPECT_EQ(Resample(input, 22050, 22050), input);
}

// A tone inside the pass band comes out with its level and pitch, from every common rate.
TEST(ResamplerTest, ToneKeepsLevelAndPitch) {
  const int rates[] = {8000, 11025, 16000, 32000, 44100, 48000, 96000};
  for (int rate : rates) {
    for (double hz : {300.0, 1000.0, 3000.0}) {
      std::vector<float> input = fixtures::Tone(hz, rate, size_t(rate));  // one second
      std::vector<float> output = Resample(input, rate, 22050);
      ASSERT_EQ(output.size(), 22050u) << rate;
      // The middle, away from the ends where the kernel meets silence.
      const size_t edge = 1000;
      double rms = fixtures::Rms(output.data() + edge, output.size() - 2 * edge);
      EXPECT_NEAR(rms, 0.5 / std::sqrt(2.0), 0.01) << rate << " Hz, tone " << hz;
      EXPECT_NEAR(fixtures::ZeroCrossingHz(output, 22050), hz, 1.0) << rate << " Hz";
    }
  }
}

// Matches the ideal signal sample by sample, not only in level: an interpolator that
// smears or shifts the waveform fails here.
TEST(ResamplerTest, OutputFollowsTheIdealWaveform) {
  for (int rate : {8000, 16000, 44100, 48000}) {
    std::vector<float> output = Resample(fixtures::Tone(2000, rate, size_t(rate)), rate, 22050);
    std::vector<float> ideal = fixtures::Tone(2000, 22050, 22050);
    double error = 0.0;
    size_t n = 0;
    for (size_t i = 1000; i + 1000 < output.size(); ++i, ++n) {
      error += (output[i] - ideal[i]) * (output[i] - ideal[i]);
    }
    EXPECT_LT(std::sqrt(error / double(n)), 0.005) << rate;
  }
}

// Going down from 44.1 or 48 kHz, tones above 11025 Hz must vanish instead of coming back
// as false tones (linear interpolation would keep much of their level).
TEST(ResamplerTest, FrequenciesAboveTheNewLimitAreRemoved) {
  for (int rate : {44100, 48000}) {
    for (double hz : {12500.0, 15000.0, 19000.0}) {
      std::vector<float> output = Resample(fixtures::Tone(hz, rate, size_t(rate)), rate, 22050);
      double rms = fixtures::Rms(output.data() + 1000, output.size() - 2000);
      EXPECT_LT(rms, 0.5 / std::sqrt(2.0) * 0.01) << rate << " Hz, tone " << hz;
    }
  }
}

TEST(ResamplerTest, ConstantStaysConstantInside) {
  std::vector<float> output = Resample(fixtures::Constant(0.25f, 16000), 16000, 22050);
  for (size_t i = 200; i + 200 < output.size(); ++i)
    ASSERT_NEAR(output[i], 0.25f, 1e-3) << i;
}

TEST(ResamplerTest, EmptyAndTinyInputs) {
  EXPECT_TRUE(Resample({}, 44100, 22050).empty());
  EXPECT_TRUE(Resample({0.5f}, 44100, 22050).empty());
  std::vector<float> two = Resample({0.5f}, 11025, 22050);
  ASSERT_EQ(two.size(), 2u);
  for (float v : two)
    EXPECT_TRUE(std::isfinite(v));
}

}  // namespace
