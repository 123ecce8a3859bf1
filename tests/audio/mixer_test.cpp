// The mixer: free channels, volume, mixing and clipping, the end of a sound, the interface
// voice, and the audio thread pulling while the UI thread starts sounds.
#include "platform/audio/mixer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "platform/audio/audio_output.h"
#include "platform/audio/sound_library.h"
#include "sound_fixtures.h"

namespace {

using pf::audio::MixInto;

class MixerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fixtures::UseVirtualClock(0);
    pf::SetAudioOutput(pf::AudioOutputKind::kRecorder);
    ASSERT_TRUE(pf::SoundInit(22050, 12));
    pf::audio::MixerStopAll();
    pf::SoundSetVolume(pf::kSoundAllChannels, 255);
    pf::ClearPlayedSounds();
  }
  void TearDown() override {
    for (pf::SoundSample* sample : samples_)
      pf::SoundFreeSample(sample);
    pf::audio::MixerStopAll();
  }

  // A sample of `frames` samples of a constant level (at 22050 Hz: no resampling).
  pf::SoundSample* Level(int16_t level, size_t frames) {
    std::vector<uint8_t> image = fixtures::MakeWav16(22050, 1, std::vector<int16_t>(frames, level));
    pf::SoundSample* sample = pf::SoundLoadFromMemory(image.data(), image.size());
    EXPECT_NE(sample, nullptr);
    samples_.push_back(sample);
    return sample;
  }

  static std::vector<int16_t> Mix(int frames) {
    std::vector<int16_t> out(size_t(frames), -1);
    MixInto(out.data(), frames);
    return out;
  }

  std::vector<pf::SoundSample*> samples_;
};

TEST_F(MixerTest, FreeChannelsAreTakenInTurnAndTheOldestWhenAllPlay) {
  pf::SoundSample* second = Level(1000, 22050);
  for (int i = 0; i < 12; ++i)
    EXPECT_EQ(pf::SoundPlay(pf::kSoundFreeChannel, second), i);
  // All twelve play: the one that started first gives way.
  EXPECT_EQ(pf::SoundPlay(pf::kSoundFreeChannel, second), 0);
  EXPECT_EQ(pf::SoundPlay(pf::kSoundFreeChannel, second), 1);
  // A given channel is used as it is; a channel that does not exist is refused.
  EXPECT_EQ(pf::SoundPlay(5, second), 5);
  EXPECT_EQ(pf::SoundPlay(12, second), -1);
  EXPECT_EQ(pf::SoundPlay(-7, second), -1);
  EXPECT_EQ(pf::SoundPlay(pf::kSoundFreeChannel, nullptr), -1);
}

// Without a device nothing pulls samples: a channel is busy for the sound's length on the
// platform clock, then free again.
TEST_F(MixerTest, WithoutADeviceChannelsFreeUpWhenTheirTimeHasPassed) {
  pf::SoundSample* half_second = Level(1000, 11025);
  EXPECT_EQ(pf::SoundPlay(pf::kSoundFreeChannel, half_second), 0);
  EXPECT_TRUE(pf::audio::MixerChannelPlaying(0));
  fixtures::AdvanceVirtualTime(499);
  EXPECT_TRUE(pf::audio::MixerChannelPlaying(0));
  EXPECT_EQ(pf::SoundPlay(pf::kSoundFreeChannel, half_second), 1);
  fixtures::AdvanceVirtualTime(1);
  EXPECT_FALSE(pf::audio::MixerChannelPlaying(0));
  EXPECT_EQ(pf::SoundPlay(pf::kSoundFreeChannel, half_second), 0);
}

TEST_F(MixerTest, VolumeScalesAndVoicesAddUpToFullScale) {
  struct Case {
    int volume;
    int16_t level;
    int16_t voices;
    int expected;
  };
  const Case cases[] = {
      {255, 10000, 1, 10000},   {128, 10000, 1, 5020},
      {0, 10000, 1, 0},         {300, 10000, 1, 10000},  // clamped to 255
      {-5, 10000, 1, 0},                                 // clamped to 0
      {255, 10000, 3, 30000},   {255, 20000, 2, 32767},  // clipped, not wrapped
      {255, -20000, 2, -32767},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("volume " + std::to_string(c.volume) + ", " + std::to_string(c.voices) +
                 " voices of " + std::to_string(c.level));
    pf::audio::MixerStopAll();
    pf::SoundSetVolume(pf::kSoundAllChannels, c.volume);
    pf::SoundSample* sample = Level(c.level, 2000);
    for (int v = 0; v < c.voices; ++v)
      pf::SoundPlay(pf::kSoundFreeChannel, sample);
    std::vector<int16_t> out = Mix(100);
    EXPECT_NEAR(out[50], c.expected, 3);
  }
  // One channel's volume leaves the others alone.
  pf::audio::MixerStopAll();
  pf::SoundSetVolume(pf::kSoundAllChannels, 255);
  pf::SoundSetVolume(3, 0);
  EXPECT_EQ(pf::audio::MixerGetVolume(3), 0);
  EXPECT_EQ(pf::audio::MixerGetVolume(4), 255);
  pf::SoundPlay(3, Level(10000, 100));
  pf::SoundPlay(4, Level(1000, 100));
  EXPECT_NEAR(Mix(10)[5], 1000, 2);
}

TEST_F(MixerTest, ASoundEndsAfterItsLastSample) {
  pf::SetAudioOutput(pf::AudioOutputKind::kRecorder);
  pf::SoundPlay(pf::kSoundFreeChannel, Level(8000, 300));
  std::vector<int16_t> out = Mix(1000);
  EXPECT_NEAR(out[0], 8000, 2);
  EXPECT_NEAR(out[299], 8000, 2);
  EXPECT_EQ(out[300], 0);
  EXPECT_EQ(out[999], 0);
  EXPECT_EQ(Mix(10)[0], 0);
}

TEST_F(MixerTest, AStartReplacesWhatItsChannelPlayed) {
  pf::SoundPlay(2, Level(8000, 1000));
  Mix(100);
  pf::SoundPlay(2, Level(2000, 1000));
  EXPECT_NEAR(Mix(10)[0], 2000, 2);
}

// A sample played again comes out as it did the first time, from its first sample to its
// last, however the pulls fall around the replay: after the end (in the device's blocks, in
// the page's smaller ones, with the end on a block's edge), on its channel while it still
// plays, or started twice before the next pull.
TEST_F(MixerTest, AReplayIsTheWholeSampleWhereverThePullsFall) {
  std::vector<int16_t> ramp(700);
  for (size_t i = 0; i < ramp.size(); ++i)
    ramp[i] = int16_t((i % 500 + 1) * 20);  // a shift by any number of samples shows
  std::vector<uint8_t> image = fixtures::MakeWav16(22050, 1, ramp);
  pf::SoundSample* sample = pf::SoundLoadFromMemory(image.data(), image.size());
  ASSERT_NE(sample, nullptr);
  samples_.push_back(sample);
  pf::SoundPlay(pf::kSoundFreeChannel, sample);
  const std::vector<int16_t> single = Mix(1024);
  for (size_t i = 0; i < ramp.size(); ++i)
    ASSERT_NEAR(single[i], ramp[i], 1) << i;
  ASSERT_EQ(single[ramp.size()], 0);

  auto mix_in = [](int block) {
    std::vector<int16_t> out;
    while (out.size() < 1024) {
      std::vector<int16_t> part = Mix(block);
      out.insert(out.end(), part.begin(), part.end());
    }
    out.resize(1024);
    return out;
  };
  struct Case {
    const char* how;
    int first_channel;  // where the first play goes (and the replay too)
    int mixed_before;   // samples pulled between the first play and the replay
    int block;          // the pulls after the replay
  };
  const Case cases[] = {
      {"after the end, in the device's blocks", pf::kSoundFreeChannel, 1024, 512},
      {"after the end, in the page's blocks", pf::kSoundFreeChannel, 1024, 256},
      {"after an end on a block's edge", pf::kSoundFreeChannel, 700, 700},
      {"on its channel while it plays", 0, 300, 512},
      {"twice before a pull", 0, 0, 512},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    pf::audio::MixerStopAll();
    pf::SoundPlay(c.first_channel, sample);
    if (c.mixed_before > 0) Mix(c.mixed_before);
    pf::SoundPlay(c.first_channel, sample);
    EXPECT_EQ(mix_in(c.block), single);
  }
}

// The device's callback thread mixes while the UI thread starts and frees samples.
TEST_F(MixerTest, MixingOnAnotherThreadWhileSoundsStart) {
  std::atomic<bool> stop{false};
  std::thread audio([&stop] {
    std::vector<int16_t> buffer(512);
    while (!stop.load())
      MixInto(buffer.data(), int(buffer.size()));
  });
  std::vector<uint8_t> image = fixtures::MakeWav16(22050, 1, std::vector<int16_t>(700, 4000));
  for (int i = 0; i < 2000; ++i) {
    pf::SoundSample* sample = pf::SoundLoadFromMemory(image.data(), image.size());
    pf::SoundPlay(pf::kSoundFreeChannel, sample);
    pf::SoundFreeSample(sample);  // the channel keeps what it plays
    if (i % 50 == 0) pf::SoundSetVolume(pf::kSoundAllChannels, i % 256);
  }
  stop.store(true);
  audio.join();
}

}  // namespace
