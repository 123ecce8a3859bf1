// Decoding of word-sound images: every supported format, lengths at the output rate, and
// images that are damaged or not sounds at all.
#include "platform/audio/sound_library.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <random>

#include "platform/audio/audio_output.h"
#include "platform/audio/mixer.h"
#include "sound_fixtures.h"

namespace {

using fixtures::SoundFormat;

class SoundLibraryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fixtures::UseVirtualClock(1000);
    pf::SetAudioOutput(pf::AudioOutputKind::kRecorder);
    ASSERT_TRUE(pf::SoundInit(22050, 12));
    pf::SoundSetVolume(pf::kSoundAllChannels, 255);
    pf::ClearPlayedSounds();
  }

  // Length in samples at the output rate of the image, or -1 when it does not decode.
  static int LengthOf(const std::vector<uint8_t>& image) {
    pf::SoundSample* sample = pf::SoundLoadFromMemory(image.data(), image.size());
    int length = sample != nullptr ? pf::SoundGetLength(sample) : -1;
    pf::SoundFreeSample(sample);
    return length;
  }

  // Plays the image and mixes the first `frames` output samples.
  static std::vector<int16_t> MixedOutput(const std::vector<uint8_t>& image, int frames) {
    pf::SoundSample* sample = pf::SoundLoadFromMemory(image.data(), image.size());
    EXPECT_NE(sample, nullptr);
    std::vector<int16_t> out(static_cast<size_t>(frames));
    if (sample == nullptr) return out;
    EXPECT_GE(pf::SoundPlay(pf::kSoundFreeChannel, sample), 0);
    pf::audio::MixInto(out.data(), frames);
    pf::SoundFreeSample(sample);
    pf::audio::MixerStopAll();
    return out;
  }
};

TEST_F(SoundLibraryTest, OutputRateIsTheMixingRate) {
  EXPECT_EQ(pf::SoundGetOutputRate(), 22050);
  EXPECT_TRUE(pf::SoundInit(22050, 12));  // again: harmless
  EXPECT_TRUE(pf::SoundInit(44100, 4));   // the first configuration stays
  EXPECT_EQ(pf::SoundGetOutputRate(), 22050);
  EXPECT_EQ(pf::audio::MixerChannelCount(), 12);
}

// Each format decodes to the right length and sounds like what was encoded: a 660 Hz tone
// at its level. Lossy coders add a little delay or padding, hence the tolerance.
TEST_F(SoundLibraryTest, DecodesEveryFormatAtTheOutputRate) {
  struct Case {
    SoundFormat format;
    int rate;
    int channels;
    const char* name;
    int tolerance;  // samples at 22050 Hz
  };
  const Case cases[] = {
      {SoundFormat::kWav16, 44100, 1, "WAV", 0},
      {SoundFormat::kWav16, 48000, 2, "WAV", 0},
      {SoundFormat::kWav16, 11025, 1, "WAV", 0},
      {SoundFormat::kWavU8, 8000, 1, "WAV", 0},
      {SoundFormat::kWav24, 96000, 1, "WAV", 0},
      {SoundFormat::kWavFloat, 22050, 1, "WAV", 0},
      {SoundFormat::kWavIma, 22050, 1, "WAV IMA ADPCM", 1100},
      {SoundFormat::kWavMs, 44100, 2, "WAV MS ADPCM", 1100},
      {SoundFormat::kFlac, 16000, 1, "FLAC", 0},
      {SoundFormat::kFlac, 44100, 2, "FLAC", 0},
      {SoundFormat::kVorbis, 44100, 1, "Ogg Vorbis", 1100},
      {SoundFormat::kOpus, 48000, 1, "Ogg Opus", 1100},
      {SoundFormat::kMp3, 44100, 1, "MP3", 1700},
      {SoundFormat::kMp3, 22050, 2, "MP3", 1700},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(c.rate) + " Hz, " +
                 std::to_string(c.channels) + " channels");
    std::vector<float> mono = fixtures::Tone(660, c.rate, size_t(c.rate), 0.5);
    std::vector<float> interleaved;
    for (float v : mono)
      interleaved.insert(interleaved.end(), size_t(c.channels), v);
    std::vector<uint8_t> image = fixtures::EncodeSound(c.format, c.rate, c.channels, interleaved);
    ASSERT_FALSE(image.empty());
    EXPECT_STREQ(pf::SoundFormatName(image.data(), image.size()), c.name);
    EXPECT_NEAR(LengthOf(image), 22050, c.tolerance);
    std::vector<int16_t> out = MixedOutput(image, 16000);
    std::vector<int16_t> middle(out.begin() + 4000, out.end());
    EXPECT_NEAR(fixtures::ZeroCrossingHz(middle, 22050), 660, 5);
    EXPECT_NEAR(fixtures::Rms(middle.data(), middle.size()), 0.5 / std::sqrt(2.0), 0.03);
  }
}

// The duration that callers compute, length * 1000 / rate, for recordings at any rate.
TEST_F(SoundLibraryTest, LengthGivesTrueDurations) {
  struct Case {
    int rate;
    size_t frames;
    int expected_length;
    int expected_ms;
  };
  const Case cases[] = {
      {44100, 44100, 22050, 1000}, {22050, 22049, 22049, 999}, {22050, 11025, 11025, 500},
      {8000, 8000, 22050, 1000},   {48000, 24000, 11025, 500}, {11025, 1, 2, 0},
  };
  for (const Case& c : cases) {
    std::vector<int16_t> samples(c.frames, 1000);
    std::vector<uint8_t> image = fixtures::MakeWav16(c.rate, 1, samples);
    int length = LengthOf(image);
    EXPECT_EQ(length, c.expected_length) << c.rate << " Hz, " << c.frames << " frames";
    EXPECT_EQ(int64_t(length) * 1000 / pf::SoundGetOutputRate(), c.expected_ms);
  }
}

std::vector<uint8_t> Bytes(const char* text) {
  return std::vector<uint8_t>(text, text + std::strlen(text));
}

void PutU32(std::vector<uint8_t>* image, size_t at, uint32_t value) {
  ASSERT_LE(at + 4, image->size());
  for (size_t i = 0; i < 4; ++i)
    image->at(at + i) = uint8_t(value >> (8 * i));
}

// Images that are not sounds, or damaged ones: never a crash, never a read outside the
// image; what cannot be decoded has length 0 and plays nothing.
TEST_F(SoundLibraryTest, DamagedImagesDecodeToWhatTheyHold) {
  std::vector<int16_t> second(22050, 3000);
  const std::vector<uint8_t> wav = fixtures::MakeWav16(22050, 1, second);
  std::vector<float> tone = fixtures::Tone(440, 44100, 44100);
  const std::vector<uint8_t> flac = fixtures::EncodeSound(SoundFormat::kFlac, 44100, 1, tone);
  const std::vector<uint8_t> ogg = fixtures::EncodeSound(SoundFormat::kVorbis, 44100, 1, tone);
  std::mt19937 random(7);
  std::vector<uint8_t> noise(4096);
  for (uint8_t& b : noise)
    b = uint8_t(random());

  struct Case {
    const char* what;
    std::vector<uint8_t> image;
    int min_length, max_length;  // -1: not decoded
  };
  std::vector<Case> cases;
  cases.push_back({"empty", {}, -1, -1});
  cases.push_back({"text", Bytes("this is not a recording, only some words of text"), -1, -1});
  cases.push_back({"random bytes", noise, -1, -1});
  cases.push_back(
      {"RIFF header alone", std::vector<uint8_t>(wav.begin(), wav.begin() + 12), -1, -1});
  cases.push_back(
      {"WAV header without data", std::vector<uint8_t>(wav.begin(), wav.begin() + 44), -1, -1});
  // Half the data is there: the half that is there plays.
  cases.push_back({"WAV cut in its data",
                   std::vector<uint8_t>(wav.begin(), wav.begin() + 44 + 22050), 11025, 11025});
  {
    // Sizes claiming 4 GiB where the image holds one second.
    std::vector<uint8_t> huge = wav;
    PutU32(&huge, 4, 0xFFFFFFF0u);
    PutU32(&huge, 40, 0xFFFFFFF0u);
    cases.push_back({"WAV claiming a huge size", huge, 22050, 22050});
  }
  {
    std::vector<uint8_t> no_channels = wav;
    no_channels[22] = 0;
    no_channels[23] = 0;
    cases.push_back({"WAV with 0 channels", no_channels, -1, -1});
  }
  {
    std::vector<uint8_t> no_rate = wav;
    PutU32(&no_rate, 24, 0);
    cases.push_back({"WAV with rate 0", no_rate, -1, -1});
  }
  {
    std::vector<uint8_t> absurd_rate = wav;
    PutU32(&absurd_rate, 24, 2000000000u);
    cases.push_back({"WAV at 2 GHz", absurd_rate, -1, -1});
  }
  cases.push_back(
      {"FLAC cut after 100 bytes", std::vector<uint8_t>(flac.begin(), flac.begin() + 100), -1, -1});
  cases.push_back({"FLAC cut in half",
                   std::vector<uint8_t>(flac.begin(), flac.begin() + flac.size() / 2), 2000,
                   22050});
  cases.push_back(
      {"Ogg cut after its headers", std::vector<uint8_t>(ogg.begin(), ogg.begin() + 200), -1, -1});
  {
    std::vector<uint8_t> scrambled = flac;
    for (size_t i = 200; i < scrambled.size(); i += 7)
      scrambled[i] ^= 0x5A;
    cases.push_back({"FLAC with scrambled frames", scrambled, -1, 22050});
  }

  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A copy on the heap of exactly the image's size, so that ASan sees any read past it.
    uint8_t* exact = static_cast<uint8_t*>(std::malloc(c.image.size() + 1));
    if (!c.image.empty()) std::memcpy(exact, c.image.data(), c.image.size());
    pf::SoundSample* sample = pf::SoundLoadFromMemory(exact, c.image.size());
    int length = sample != nullptr ? pf::SoundGetLength(sample) : -1;
    EXPECT_GE(length, c.min_length);
    EXPECT_LE(length, c.max_length);
    EXPECT_NE(length, 0);  // a sample that exists holds something
    if (sample == nullptr) {
      EXPECT_EQ(pf::SoundGetLength(sample), 0);
      EXPECT_EQ(pf::SoundPlay(pf::kSoundFreeChannel, sample), -1);
    }
    pf::SoundFormatName(exact, c.image.size());
    pf::SoundFreeSample(sample);
    std::free(exact);
  }
  EXPECT_TRUE(pf::GetPlayedSounds().empty());
  EXPECT_EQ(pf::SoundLoadFromMemory(nullptr, 100), nullptr);
  // Containers that libsndfile could read but that word recordings never come in are
  // refused before any parser sees them.
  std::vector<uint8_t> aiff = fixtures::EncodeSound(SoundFormat::kAiff, 22050, 1, tone);
  ASSERT_FALSE(aiff.empty());
  EXPECT_EQ(LengthOf(aiff), -1);
  EXPECT_STREQ(pf::SoundFormatName(aiff.data(), aiff.size()), "unknown");
  EXPECT_STREQ(pf::SoundFormatName(nullptr, 0), "unknown");
  EXPECT_STREQ(pf::SoundFormatName(noise.data(), noise.size()), "unknown");
}

// A small compressed file may unpack to hours; such recordings are refused, not decoded.
TEST_F(SoundLibraryTest, RecordingsOverTwoMinutesAreRefused) {
  std::vector<int16_t> long_silence(size_t(8000) * 121, 0);
  EXPECT_EQ(LengthOf(fixtures::MakeWav16(8000, 1, long_silence)), -1);
  std::vector<int16_t> just_in(size_t(8000) * 119, 0);
  EXPECT_EQ(LengthOf(fixtures::MakeWav16(8000, 1, just_in)), 22050 * 119);
}

}  // namespace
