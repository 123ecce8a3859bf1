// Word sounds and interface sounds as the program asks for them.
#include "sound/sound_playback.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "context/program_context.h"
#include "platform/audio/audio_output.h"
#include "platform/audio/mixer.h"
#include "platform/audio/sound_library.h"
#include "platform/files.h"
#include "sound_fixtures.h"
#include "support/temp_folder.h"

namespace {

using pf::SoundKind;

class SoundPlaybackTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fixtures::UseVirtualClock(100);
    ASSERT_TRUE(pf::SetDeviceRoot(device_.path()));
    SetProgramFolderFromPath(pf::GetProgramFilePath());
    pf::SetAudioOutput(pf::AudioOutputKind::kRecorder);
    pf::audio::MixerStopAll();
    pf::ClearPlayedSounds();
  }
  void TearDown() override { pf::audio::MixerStopAll(); }

  // Writes an interface sound file into the device's program folder.
  void PutInterfaceSound(const std::string& name, const std::vector<uint8_t>& bytes) {
    ASSERT_TRUE(WriteHostFile(device_.Make("Program Files/Verbarium/res/" + name),
                              std::string(bytes.begin(), bytes.end())));
  }

  static std::vector<uint8_t> Wav(int rate, size_t frames, int16_t level = 4000) {
    return fixtures::MakeWav16(rate, 1, std::vector<int16_t>(frames, level));
  }

  static int16_t MixOne() {
    int16_t out[8] = {};
    pf::audio::MixInto(out, 8);
    return out[4];
  }

  TempFolder device_;
};

TEST_F(SoundPlaybackTest, DurationIsLengthTimesThousandOverTheOutputRate) {
  struct Case {
    int rate;
    size_t frames;
    int expected_ms;
  };
  const Case cases[] = {
      {44100, 44100, 1000},  // 22050 samples at the output rate
      {22050, 22049, 999},   // one sample short: the remainder is dropped
      {22050, 11025, 500},   // half the output rate
      {8000, 4000, 500},    {48000, 1, 0},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> image = Wav(c.rate, c.frames);
    EXPECT_EQ(LoadWordSound(image.data(), int(image.size())), c.expected_ms)
        << c.rate << " Hz, " << c.frames << " frames";
    EXPECT_EQ(PlayWordSound(image.data(), int(image.size())), c.expected_ms);
  }
}

// 100 s at the output rate is 2205000 samples; times 1000 that overflows 32 bits.
TEST_F(SoundPlaybackTest, LongRecordingsKeepTheirDuration) {
  std::vector<uint8_t> image = Wav(8000, 800000);
  EXPECT_EQ(LoadWordSound(image.data(), int(image.size())), 100000);
}

TEST_F(SoundPlaybackTest, LoadMakesNoSoundAndPlayStartsOne) {
  std::vector<uint8_t> image = Wav(22050, 11025, 6000);
  LoadWordSound(image.data(), int(image.size()));
  EXPECT_TRUE(pf::GetPlayedSounds().empty());
  EXPECT_EQ(MixOne(), 0);

  fixtures::SetVirtualTime(777);
  EXPECT_EQ(PlayWordSound(image.data(), int(image.size())), 500);
  std::vector<pf::PlayedSound> log = pf::GetPlayedSounds();
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0].kind, SoundKind::kWord);
  EXPECT_EQ(log[0].start_ms, 777u);
  EXPECT_EQ(log[0].length_ms, 500);
  EXPECT_NEAR(MixOne(), 6000, 2);
}

// The next word sound frees the previous one, but what already plays goes on to its end;
// the caller's image may go away at once.
TEST_F(SoundPlaybackTest, APlayingSoundOutlivesItsImageAndTheNextLoad) {
  std::vector<uint8_t> first = Wav(22050, 5000, 6000);
  PlayWordSound(first.data(), int(first.size()));
  first.assign(first.size(), 0xEE);
  std::vector<uint8_t> second = Wav(22050, 5000, 1000);
  LoadWordSound(second.data(), int(second.size()));
  EXPECT_NEAR(MixOne(), 6000, 2);
}

// A prompt's recording replayed (Listening MC's Space: the recording loaded again and
// played) comes out as the first play did, its leading silence included, sample for sample.
// The first play of an exercise shares its start with the interface sound of the tap that
// opened it; only there do the two plays differ, which made a replay look cut at its start.
TEST_F(SoundPlaybackTest, AReplayIsTheWholeRecordingAsItsFirstPlayWas) {
  constexpr size_t kLeadingSilence = 308;
  std::vector<int16_t> recording(kLeadingSilence, 0);
  for (size_t i = 0; i < 4000; ++i)
    recording.push_back(int16_t(8000 * std::sin(2.0 * M_PI * 440.0 * double(i) / 22050.0)));
  recording.insert(recording.end(), 200, 0);
  const std::vector<uint8_t> image = fixtures::MakeWav16(22050, 1, recording);
  constexpr size_t kClickLength = 617;
  PutInterfaceSound("6.wav",
                    fixtures::MakeWav16(22050, 1, std::vector<int16_t>(kClickLength, 3000)));
  // What the device pulls, in its blocks, over the recording's length and a little more.
  auto pulled = [&recording] {
    std::vector<int16_t> out(recording.size() + 1024);
    for (size_t done = 0; done < out.size(); done += 512)
      pf::audio::MixInto(out.data() + done, int(std::min<size_t>(512, out.size() - done)));
    return out;
  };
  auto play_as_the_exercise_does = [&image] {
    LoadWordSound(image.data(), int(image.size()));  // the prompt's duration
    PlayWordSound(image.data(), int(image.size()));
  };

  play_as_the_exercise_does();
  const std::vector<int16_t> single = pulled();
  ASSERT_EQ(single.size(), recording.size() + 1024);
  for (size_t i = 0; i < single.size(); ++i)
    ASSERT_NEAR(single[i], i < recording.size() ? recording[i] : 0, 1) << i;
  for (int replay = 1; replay <= 2; ++replay) {
    PlayWordSound(image.data(), int(image.size()));
    EXPECT_EQ(pulled(), single) << "replay " << replay;
  }

  // The tap's release sound and the first play together: the replay differs from that
  // only while the interface sound lasts.
  PlayInterfaceSound(6);
  play_as_the_exercise_does();
  const std::vector<int16_t> with_click = pulled();
  PlayWordSound(image.data(), int(image.size()));
  const std::vector<int16_t> replayed = pulled();
  EXPECT_EQ(replayed, single);
  EXPECT_NEAR(with_click[0], 3000, 1) << "the click fills the recording's leading silence";
  EXPECT_EQ(replayed[0], 0);
  EXPECT_EQ(std::vector<int16_t>(with_click.begin() + kClickLength, with_click.end()),
            std::vector<int16_t>(replayed.begin() + kClickLength, replayed.end()));
}

TEST_F(SoundPlaybackTest, ImagesThatAreNotSoundsGiveZeroAndPlayNothing) {
  const uint8_t garbage[] = {'n', 'o', 't', ' ', 'a', ' ', 's', 'o', 'u', 'n', 'd'};
  EXPECT_EQ(PlayWordSound(garbage, int(sizeof garbage)), 0);
  EXPECT_EQ(PlayWordSound(nullptr, 100), 0);
  EXPECT_EQ(PlayWordSound(garbage, 0), 0);
  EXPECT_EQ(PlayWordSound(garbage, -4), 0);
  EXPECT_EQ(LoadWordSound(garbage, int(sizeof garbage)), 0);
  EXPECT_TRUE(pf::GetPlayedSounds().empty());
  EXPECT_EQ(MixOne(), 0);
}

TEST_F(SoundPlaybackTest, InterfaceSoundsComeFromTheProgramFolder) {
  PutInterfaceSound("2.wav", Wav(22050, 2205));
  fixtures::SetVirtualTime(4321);
  PlayInterfaceSound(2);
  std::vector<pf::PlayedSound> log = pf::GetPlayedSounds();
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0].kind, SoundKind::kInterface);
  EXPECT_EQ(log[0].path, u"\\Program Files\\Verbarium\\res/2.wav");
  EXPECT_EQ(log[0].start_ms, 4321u);
  EXPECT_EQ(log[0].length_ms, 100);
  EXPECT_EQ(log[0].label, u"interface 2");
}

// The Word File reader names each word sound it hands over; a name serves one sound only.
TEST_F(SoundPlaybackTest, AWordSoundCarriesTheNameGivenBeforeItsLoad) {
  std::vector<uint8_t> image = Wav(22050, 2205);
  NameNextWordSound(3, u"gato negro");
  PlayWordSound(image.data(), int(image.size()));
  PlayWordSound(image.data(), int(image.size()));
  NameNextWordSound(12, u"perro");
  LoadWordSound(image.data(), int(image.size()));  // loaded, not played: the name goes too
  PlayWordSound(image.data(), int(image.size()));
  std::vector<pf::PlayedSound> log = pf::GetPlayedSounds();
  ASSERT_EQ(log.size(), 3u);
  EXPECT_EQ(log[0].label, u"word 3 gato negro");
  EXPECT_EQ(log[1].label, u"word");
  EXPECT_EQ(log[2].label, u"word");
}

TEST_F(SoundPlaybackTest, MissingOrUndecodableInterfaceSoundsPlayNothing) {
  PutInterfaceSound("3.wav", {'R', 'I', 'F', 'F', 0, 0});
  PutInterfaceSound("4.wav", {});
  PlayInterfaceSound(5);   // no such file
  PlayInterfaceSound(3);   // garbage
  PlayInterfaceSound(4);   // empty
  PlayInterfaceSound(-1);  // "res/-1.wav"
  EXPECT_TRUE(pf::GetPlayedSounds().empty());
  EXPECT_EQ(MixOne(), 0);
}

TEST_F(SoundPlaybackTest, ANewInterfaceSoundReplacesTheOnePlaying) {
  PutInterfaceSound("0.wav", Wav(22050, 5000, 7000));
  PutInterfaceSound("7.wav", Wav(22050, 5000, 2000));
  PlayInterfaceSound(0);
  EXPECT_NEAR(MixOne(), 7000, 2);
  PlayInterfaceSound(7);
  EXPECT_NEAR(MixOne(), 2000, 2);
  // A word sound plays beside it.
  std::vector<uint8_t> word = Wav(22050, 5000, 500);
  PlayWordSound(word.data(), int(word.size()));
  EXPECT_NEAR(MixOne(), 2500, 3);
  ASSERT_EQ(pf::GetPlayedSounds().size(), 3u);
  EXPECT_EQ(pf::GetPlayedSounds()[1].path, u"\\Program Files\\Verbarium\\res/7.wav");
}

}  // namespace
