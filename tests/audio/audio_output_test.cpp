// Where sounds go: the play log of every output kind, a backend's sound device that takes
// its time to open, and no device at all. (The SDL device itself: tests/ui.)
#include "platform/audio/audio_output.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "platform/audio/mixer.h"
#include "platform/audio/sound_library.h"
#include "platform/backend/backend.h"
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

// A sound device that opens when the test says so, like a slow driver on its own thread.
class SlowDevice : public pf::Backend {
 public:
  void Present(const pf::Surface&) override {}
  uint32_t Now() override { return 0; }
  void WaitForInput(uint32_t) override {}
  void Sleep(int) override {}
  void OpenAudio(int rate, pf::AudioPull pull, pf::AudioReady ready) override {
    ++opened;
    this->rate = rate;
    this->pull = pull;
    this->ready = ready;
  }
  void CloseAudio() override { ++closed; }
  void SoundStarting() override { ++starts; }

  int opened = 0, closed = 0, rate = 0, starts = 0;
  pf::AudioPull pull = nullptr;
  pf::AudioReady ready = nullptr;
};

// Sounds started while the device opens are neither lost nor played from their middle:
// they wait and begin with the device; the caller never waits for the opening.
TEST(AudioOutputTest, SoundsStartedWhileTheDeviceOpensBeginWithIt) {
  fixtures::UseVirtualClock(0);
  SlowDevice device;
  pf::SetAudioOutput(AudioOutputKind::kDevice, &device);
  ASSERT_EQ(device.opened, 1);
  EXPECT_EQ(device.rate, pf::audio::MixerRate());
  pf::SoundSample* sample = LoadWav(pf::audio::MixerRate(), 2205, 8000);  // 100 ms
  ASSERT_EQ(pf::SoundPlay(pf::kSoundFreeChannel, sample), 0);
  fixtures::AdvanceVirtualTime(1000);
  EXPECT_TRUE(pf::audio::MixerChannelPlaying(0)) << "waits for the device";
  device.ready(true);
  std::vector<int16_t> out(2205);
  device.pull(out.data(), int(out.size()));
  EXPECT_NEAR(out[0], 8000, 2) << "from its first sample";
  EXPECT_NEAR(out[2204], 8000, 2);
  EXPECT_FALSE(pf::audio::MixerChannelPlaying(0));
  pf::SetAudioOutput(AudioOutputKind::kRecorder);
  EXPECT_EQ(device.closed, 1);
  pf::SoundFreeSample(sample);
}

// A device that rests through silence hears of every sound that starts (a word, the beep)
// and can tell from the mixer when no sound is left to pull; one started while it rested
// still begins with its first sample.
TEST(AudioOutputTest, EverySoundStartWakesTheDeviceTheMixerSaysWhenNothingIsLeft) {
  fixtures::UseVirtualClock(0);
  SlowDevice device;
  pf::SetAudioOutput(AudioOutputKind::kDevice, &device);
  device.ready(true);
  EXPECT_FALSE(pf::audio::MixerHoldsSound());
  pf::SoundSample* sample = LoadWav(pf::audio::MixerRate(), 1000, 8000);
  ASSERT_EQ(pf::SoundPlay(pf::kSoundFreeChannel, sample), 0);
  EXPECT_EQ(device.starts, 1);
  EXPECT_TRUE(pf::audio::MixerHoldsSound());
  fixtures::AdvanceVirtualTime(5000);  // a resting device pulls nothing meanwhile
  std::vector<int16_t> out(600);
  device.pull(out.data(), int(out.size()));
  EXPECT_NEAR(out[0], 8000, 2) << "from its first sample";
  EXPECT_TRUE(pf::audio::MixerHoldsSound()) << "400 samples left";
  device.pull(out.data(), int(out.size()));
  EXPECT_FALSE(pf::audio::MixerHoldsSound());
  pf::PlaySystemBeep();
  EXPECT_EQ(device.starts, 2);
  EXPECT_TRUE(pf::audio::MixerHoldsSound());
  pf::audio::MixerStopAll();
  EXPECT_FALSE(pf::audio::MixerHoldsSound());
  pf::SetAudioOutput(AudioOutputKind::kRecorder);
  pf::SoundFreeSample(sample);
}

// No device (none opens, or no backend has one): one line says so, once however often
// the output is set up again, and sounds last their length on the clock. A child process
// has the untouched state.
TEST(AudioOutputDeathTest, NoDeviceSaysSoOnceAndSoundsAreSilent) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        fixtures::UseVirtualClock(0);
        testing::internal::CaptureStderr();
        SlowDevice device;
        pf::SetAudioOutput(AudioOutputKind::kDevice, &device);
        device.ready(false);
        pf::SetAudioOutput(AudioOutputKind::kDevice, &device);  // a new mixing rate
        pf::SetAudioOutput(AudioOutputKind::kDevice, nullptr);
        const bool asked_once = device.opened == 1;
        pf::SoundSample* sample = LoadWav(22050, 22050);
        bool started = pf::SoundPlay(pf::kSoundFreeChannel, sample) == 0;
        bool busy = pf::audio::MixerChannelPlaying(0);
        fixtures::AdvanceVirtualTime(1000);
        bool done = !pf::audio::MixerChannelPlaying(0);
        const std::string said = testing::internal::GetCapturedStderr();
        std::fputs(said.c_str(), stderr);
        std::exit(asked_once && started && busy && done &&
                          said == "verbarium: no audio device, sounds are silent\n"
                      ? 0
                      : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
