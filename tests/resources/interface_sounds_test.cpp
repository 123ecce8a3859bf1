// The interface sounds of the device image: there, decodable, of sensible lengths and levels,
// and starting and ending at silence so that no click is heard.
#include <gtest/gtest.h>
#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

struct Decoded {
  int rate = 0;
  int channels = 0;
  std::vector<float> samples;
  double Milliseconds() const { return samples.size() * 1000.0 / rate; }
  float Peak() const {
    float peak = 0;
    for (float s : samples)
      peak = std::max(peak, std::fabs(s));
    return peak;
  }
  float Rms() const {
    double sum = 0;
    for (float s : samples)
      sum += double(s) * s;
    return float(std::sqrt(sum / std::max<size_t>(samples.size(), 1)));
  }
};

bool Decode(int number, Decoded* out) {
  const std::string path = std::string(VERBARIUM_IMAGE_DIR) + "/Program Files/Verbarium/res/" +
                           std::to_string(number) + ".wav";
  SF_INFO info{};
  SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
  if (file == nullptr) return false;
  out->rate = info.samplerate;
  out->channels = info.channels;
  out->samples.resize(size_t(info.frames) * size_t(info.channels));
  const sf_count_t got = sf_readf_float(file, out->samples.data(), info.frames);
  sf_close(file);
  return got == info.frames && (info.format & SF_FORMAT_TYPEMASK) == SF_FORMAT_WAV;
}

struct Expected {
  int number;
  const char* plays_when;
  double min_ms, max_ms;
};
const Expected kSounds[] = {
    {0, "a message box opens, or an answer is wrong", 200, 450},
    {1, "the exercise is complete", 350, 700},
    {2, "a button or key is pressed", 15, 60},
    {6, "a pressed button is released", 15, 60},
    {7, "a right answer with more to come", 150, 400},
};

TEST(InterfaceSounds, EachIsAShortCleanMonoWav) {
  for (const Expected& sound : kSounds) {
    SCOPED_TRACE(std::to_string(sound.number) + ": " + sound.plays_when);
    Decoded decoded;
    ASSERT_TRUE(Decode(sound.number, &decoded));
    EXPECT_EQ(decoded.channels, 1);
    EXPECT_EQ(decoded.rate, 22050);
    EXPECT_GE(decoded.Milliseconds(), sound.min_ms);
    EXPECT_LE(decoded.Milliseconds(), sound.max_ms);
    // Audible, with headroom: no sample at full scale.
    EXPECT_GT(decoded.Peak(), 0.08f);
    EXPECT_LT(decoded.Peak(), 0.9f);
    // Starts and ends at rest and fades in and out (a jump at either end is a click): the
    // first and last samples are silent and the first and last 0.2 ms stay quiet.
    const std::vector<float>& s = decoded.samples;
    EXPECT_LT(std::fabs(s.front()), 0.002f);
    EXPECT_LT(std::fabs(s.back()), 0.002f);
    for (size_t i = 0; i < 4; ++i) {
      EXPECT_LT(std::fabs(s[i]), 0.05f) << "sample " << i;
      EXPECT_LT(std::fabs(s[s.size() - 1 - i]), 0.05f) << "sample from the end " << i;
    }
  }
}

TEST(InterfaceSounds, TheReleaseTickIsSofterThanThePressClick) {
  Decoded press, release;
  ASSERT_TRUE(Decode(2, &press));
  ASSERT_TRUE(Decode(6, &release));
  EXPECT_LT(release.Rms(), press.Rms());
  EXPECT_LT(release.Milliseconds(), press.Milliseconds() + 1);
}

TEST(InterfaceSounds, NoTwoSoundsAreTheSame) {
  std::vector<Decoded> all(std::size(kSounds));
  for (size_t i = 0; i < all.size(); ++i)
    ASSERT_TRUE(Decode(kSounds[i].number, &all[i]));
  for (size_t i = 0; i < all.size(); ++i) {
    for (size_t j = i + 1; j < all.size(); ++j) {
      EXPECT_NE(all[i].samples, all[j].samples)
          << kSounds[i].number << " and " << kSounds[j].number;
    }
  }
  // No sound is kept for the numbers the program never plays.
  for (int unused : {3, 4, 5, 8}) {
    Decoded decoded;
    EXPECT_FALSE(Decode(unused, &decoded)) << unused;
  }
}

}  // namespace
