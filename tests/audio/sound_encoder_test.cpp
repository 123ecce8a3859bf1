// The Opus encoder of the Word File tools: what it writes the program's decoder reads back
// at the recording's length and pitch, small, and the same bytes every time.
#include "platform/audio/sound_encoder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "platform/audio/sound_decoder.h"
#include "sound_fixtures.h"

namespace {

using pf::audio::DecodedSound;
using pf::audio::DecodeSoundImage;
using pf::audio::DescribeSoundImage;
using pf::audio::EncodeOpusImage;

// eSpeak's rate and other common ones; Opus itself takes only a few, the rest is resampled.
TEST(SoundEncoderTest, OpusComesBackAtItsLengthAndPitch) {
  for (int rate : {22050, 16000, 24000, 44100}) {
    SCOPED_TRACE(rate);
    const std::vector<float> tone = fixtures::Tone(440, rate, size_t(rate) * 3 / 2, 0.4);
    std::vector<uint8_t> image;
    ASSERT_TRUE(EncodeOpusImage(tone, rate, &image));
    EXPECT_STREQ(DescribeSoundImage(image.data(), image.size()), "Ogg Opus");
    DecodedSound sound;
    ASSERT_TRUE(DecodeSoundImage(image.data(), image.size(), &sound));
    const double seconds = double(sound.samples.size()) / sound.rate;
    EXPECT_NEAR(seconds, 1.5, 0.002);
    EXPECT_NEAR(fixtures::ZeroCrossingHz(sound.samples, sound.rate), 440, 5);
    EXPECT_NEAR(fixtures::Rms(sound.samples.data(), sound.samples.size()), 0.4 / std::sqrt(2.0),
                0.05);
    // 16 kbit/s for 1.5 s is 3 kB; a tone takes a little more (the bitrate varies).
    EXPECT_LT(image.size(), 4000u);
  }
}

// A Word File must be a function of its list: no serial number drawn from the clock.
TEST(SoundEncoderTest, TheSameSamplesGiveTheSameBytes) {
  const std::vector<float> tone = fixtures::Tone(300, 22050, 11025, 0.3);
  std::vector<uint8_t> first, second;
  ASSERT_TRUE(EncodeOpusImage(tone, 22050, &first));
  ASSERT_TRUE(EncodeOpusImage(tone, 22050, &second));
  EXPECT_EQ(first, second);
}

// The shortest pronunciation still decodes; silence is a recording too; no rate is refused.
TEST(SoundEncoderTest, EdgeCases) {
  std::vector<uint8_t> image;
  ASSERT_TRUE(EncodeOpusImage(fixtures::Tone(500, 22050, 441), 22050, &image));
  DecodedSound sound;
  ASSERT_TRUE(DecodeSoundImage(image.data(), image.size(), &sound));
  EXPECT_EQ(sound.samples.size(), 480u);  // 20 ms at 24 kHz
  // Headers and one packet: no half kB of comment padding.
  EXPECT_LT(image.size(), 450u);
  ASSERT_TRUE(EncodeOpusImage(fixtures::Constant(0, 22050), 22050, &image));
  ASSERT_TRUE(DecodeSoundImage(image.data(), image.size(), &sound));
  EXPECT_LT(fixtures::Rms(sound.samples.data(), sound.samples.size()), 1e-3);
  EXPECT_FALSE(EncodeOpusImage(fixtures::Tone(500, 22050, 441), 0, &image));
}

}  // namespace
