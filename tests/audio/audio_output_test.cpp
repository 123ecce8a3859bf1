// Where sounds go: the play log of every output kind, the SDL device (SDL's disk driver
// stands in for a sound card), and no device at all.
#include "platform/audio/audio_output.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "platform/audio/mixer.h"
#include "platform/audio/sound_library.h"
#include "sound_fixtures.h"
#include "support/temp_folder.h"

namespace {

using pf::AudioOutputKind;
using pf::SoundKind;

pf::SoundSample* LoadWav(int rate, size_t frames, int16_t level = 4000) {
  std::vector<uint8_t> image = fixtures::MakeWav16(rate, 1, std::vector<int16_t>(frames, level));
  return pf::SoundLoadFromMemory(image.data(), image.size());
}

// Nothing has chosen an output yet: silent, yet every start is logged. A child process has
// the untouched state.
TEST(AudioOutputDeathTest, DefaultIsSilentAndStillLogs) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        pf::SoundSample* sample = LoadWav(22050, 11025);
        bool played = pf::SoundPlay(pf::kSoundFreeChannel, sample) >= 0;
        std::vector<pf::PlayedSound> log = pf::GetPlayedSounds();
        bool logged = log.size() == 1 && log[0].kind == SoundKind::kWord && log[0].length_ms == 500;
        pf::SoundFreeSample(sample);
        std::exit(played && logged ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST(AudioOutputTest, TheLogKeepsKindStartAndLength) {
  fixtures::UseVirtualClock(5000);
  for (AudioOutputKind kind : {AudioOutputKind::kRecorder, AudioOutputKind::kSilent}) {
    pf::SetAudioOutput(kind);
    pf::ClearPlayedSounds();
    pf::SoundSample* one_second = LoadWav(44100, 44100);
    pf::SoundSample* short_one = LoadWav(22050, 2205);
    fixtures::SetVirtualTime(5000);
    pf::SoundPlay(pf::kSoundFreeChannel, one_second);
    fixtures::SetVirtualTime(5250);
    pf::SoundPlay(pf::kSoundFreeChannel, short_one);
    fixtures::SetVirtualTime(6000);
    pf::PlaySystemBeep();
    std::vector<pf::PlayedSound> log = pf::GetPlayedSounds();
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[0].kind, SoundKind::kWord);
    EXPECT_EQ(log[0].start_ms, 5000u);
    EXPECT_EQ(log[0].length_ms, 1000);
    EXPECT_TRUE(log[0].path.empty());
    EXPECT_EQ(log[1].start_ms, 5250u);
    EXPECT_EQ(log[1].length_ms, 100);
    EXPECT_EQ(log[2].kind, SoundKind::kBeep);
    EXPECT_EQ(log[2].start_ms, 6000u);
    EXPECT_EQ(log[2].length_ms, 150);
    pf::ClearPlayedSounds();
    EXPECT_TRUE(pf::GetPlayedSounds().empty());
    pf::SoundFreeSample(one_second);
    pf::SoundFreeSample(short_one);
  }
}

TEST(AudioOutputTest, TheBeepIsAShortTone) {
  pf::SetAudioOutput(AudioOutputKind::kRecorder);
  pf::audio::MixerStopAll();
  pf::PlaySystemBeep();
  std::vector<int16_t> out(3308);  // 150 ms, rounded up
  pf::audio::MixInto(out.data(), int(out.size()));
  EXPECT_GT(fixtures::Rms(out.data(), 1000), 0.05);
  EXPECT_NEAR(fixtures::ZeroCrossingHz(out, 22050), 880, 10);
  std::vector<int16_t> after(100);
  pf::audio::MixInto(after.data(), 100);
  EXPECT_EQ(fixtures::Rms(after.data(), after.size()), 0.0);
}

// No usable audio driver (a server, CI): the device falls back to silence at once; sounds
// still start, are logged, and nothing waits.
TEST(AudioOutputTest, NoDeviceFallsBackToSilence) {
  fixtures::UseVirtualClock(0);
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  auto start = std::chrono::steady_clock::now();
  pf::SetAudioOutput(AudioOutputKind::kDevice);
  pf::ClearPlayedSounds();
  pf::SoundSample* sample = LoadWav(22050, 22050);
  EXPECT_EQ(pf::SoundPlay(pf::kSoundFreeChannel, sample), 0);
  pf::PlaySystemBeep();
  EXPECT_EQ(pf::GetPlayedSounds().size(), 2u);
  // Silent: the channel is busy for the sound's time on the clock only.
  EXPECT_TRUE(pf::audio::MixerChannelPlaying(0));
  fixtures::AdvanceVirtualTime(1000);
  EXPECT_FALSE(pf::audio::MixerChannelPlaying(0));
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
  pf::SetAudioOutput(AudioOutputKind::kRecorder);
  unsetenv("SDL_AUDIODRIVER");
  pf::SoundFreeSample(sample);
}

// Through a real SDL device: SDL's disk driver writes what the callback mixed to a file,
// at the pace of a sound card.
TEST(AudioOutputTest, TheDevicePlaysWhatWasStarted) {
  TempFolder folder;
  const std::string raw = folder.Make("device.raw");
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", raw.c_str(), 1);
  pf::SetAudioOutput(AudioOutputKind::kDevice);
  std::vector<float> tone = fixtures::Tone(440, 44100, 44100 / 4, 0.5);  // 250 ms
  std::vector<uint8_t> image = fixtures::EncodeSound(fixtures::SoundFormat::kWav16, 44100, 1, tone);
  pf::SoundSample* sample = pf::SoundLoadFromMemory(image.data(), image.size());
  ASSERT_EQ(pf::SoundPlay(pf::kSoundFreeChannel, sample), 0);
  // The device pulls the samples: the channel becomes free once they are played.
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (pf::audio::MixerChannelPlaying(0) && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_FALSE(pf::audio::MixerChannelPlaying(0));
  pf::SetAudioOutput(AudioOutputKind::kRecorder);  // closes the device and its file
  unsetenv("SDL_AUDIODRIVER");
  unsetenv("SDL_DISKAUDIOFILE");
  pf::SoundFreeSample(sample);

  std::string bytes = ReadHostFile(raw);
  std::vector<int16_t> written(bytes.size() / 2);
  std::memcpy(written.data(), bytes.data(), written.size() * 2);
  // The tone sits at the start (after at most a buffer or two of silence), at its level.
  size_t first = 0;
  while (first < written.size() && std::abs(written[first]) < 100)
    ++first;
  ASSERT_LT(first, 2048u);
  ASSERT_GE(written.size(), first + 5000);
  std::vector<int16_t> heard(written.begin() + long(first), written.begin() + long(first) + 5000);
  EXPECT_NEAR(fixtures::ZeroCrossingHz(heard, 22050), 440, 3);
  EXPECT_NEAR(fixtures::Rms(heard.data(), heard.size()), 0.5 / std::sqrt(2.0), 0.02);
}

}  // namespace
