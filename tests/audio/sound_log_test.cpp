// The sound log file on the virtual clock: a start and an end or a cut for every sound, in
// time order, each sound under its number and label; what the close writes; bad paths.
#include <gtest/gtest.h>

#include "platform/audio/audio_output.h"
#include "platform/audio/mixer.h"
#include "platform/audio/sound_library.h"
#include "platform/files.h"
#include "sound_fixtures.h"
#include "support/temp_folder.h"

namespace {

constexpr char kHeader[] = "# verbarium sound log 1: TIME EVENT SOUND LENGTH WHAT\n";

class SoundLogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fixtures::UseVirtualClock(1000);
    ASSERT_TRUE(pf::SetDeviceRoot(device_.path()));
    pf::SetAudioOutput(pf::AudioOutputKind::kRecorder);
    ASSERT_TRUE(pf::SoundInit(22050, 12));
    ASSERT_TRUE(WriteHostFile(device_.Make("a.wav"), Wav(2205)));   // 100 ms
    ASSERT_TRUE(WriteHostFile(device_.Make("b.wav"), Wav(11025)));  // 500 ms
    ASSERT_TRUE(pf::OpenSoundLog(log_path_));
  }
  void TearDown() override {
    pf::CloseSoundLog();
    pf::audio::MixerStopAll();
  }

  static std::string Wav(size_t frames) {
    std::vector<uint8_t> bytes = fixtures::MakeWav16(22050, 1, std::vector<int16_t>(frames, 900));
    return std::string(bytes.begin(), bytes.end());
  }
  // A word sample of the given length, labelled.
  static pf::SoundSample* Sample(size_t frames, const char16_t* label) {
    const std::string image = Wav(frames);
    pf::SoundSample* sample = pf::SoundLoadFromMemory(image.data(), image.size());
    pf::SoundSetLabel(sample, label);
    return sample;
  }
  std::string Closed() {
    pf::CloseSoundLog();
    return ReadHostFile(log_path_);
  }

  TempFolder device_;
  TempFolder host_;
  std::string log_path_ = host_.path() + "/sounds.txt";
};

TEST_F(SoundLogTest, EachSoundStartsAndEndsOrIsCutInTimeOrder) {
  pf::SoundSample* word = Sample(22050, u"word 3 gato");  // 1000 ms
  pf::PlaySoundFile(u"\\a.wav", u"interface 2");          // 1000: 100 ms
  fixtures::SetVirtualTime(1050);
  pf::PlaySoundFile(u"\\b.wav", u"interface 7");  // replaces the first half-way
  pf::SoundPlay(pf::kSoundFreeChannel, word);     // beside it
  fixtures::SetVirtualTime(1700);
  pf::PlaySystemBeep();  // 150 ms; by now the second interface sound has ended
  fixtures::SetVirtualTime(1800);
  pf::PlaySoundFile(u"\\a.wav", nullptr);  // the beep's voice is another: it goes on
  fixtures::SetVirtualTime(1900);
  EXPECT_EQ(Closed(), std::string(kHeader) +
                          "1000 start 1 100 interface 2\n"
                          "1050 cut 1 100 interface 2\n"
                          "1050 start 2 500 interface 7\n"
                          "1050 start 3 1000 word 3 gato\n"
                          "1550 end 2 500 interface 7\n"
                          "1700 start 4 150 beep\n"
                          "1800 start 5 100 file \\a.wav\n"
                          "1850 end 4 150 beep\n"
                          "1900 end 5 100 file \\a.wav\n"
                          "1900 cut 3 1000 word 3 gato\n")
      << "the close ends what has run its length and cuts the rest";
  pf::SoundFreeSample(word);
}

TEST_F(SoundLogTest, AStopCutsWhatPlaysAndASoundAtItsEndIsNotCut) {
  pf::SoundSample* word = Sample(2205, u"sample\tone\nline");  // 100 ms
  pf::SoundPlay(pf::kSoundFreeChannel, word);
  fixtures::SetVirtualTime(1100);
  pf::PlaySoundFile(u"\\b.wav", u"interface 0");  // the word ends at this very moment
  fixtures::SetVirtualTime(1200);
  pf::SetAudioOutput(pf::AudioOutputKind::kRecorder);  // stops every voice
  fixtures::SetVirtualTime(5000);
  EXPECT_EQ(Closed(), std::string(kHeader) +
                          "1000 start 1 100 sample one line\n"
                          "1100 end 1 100 sample one line\n"
                          "1100 start 2 500 interface 0\n"
                          "1200 cut 2 500 interface 0\n");
  pf::SoundFreeSample(word);
}

TEST_F(SoundLogTest, OnlyAnOpenLogIsWrittenAndOpeningAgainStartsItAfresh) {
  pf::PlaySoundFile(u"\\a.wav", u"interface 2");
  pf::CloseSoundLog();
  pf::PlaySoundFile(u"\\b.wav", u"interface 7");  // no log open: nothing written, no crash
  EXPECT_EQ(ReadHostFile(log_path_), std::string(kHeader) + "1000 start 1 100 interface 2\n" +
                                         "1000 cut 1 100 interface 2\n");
  ASSERT_TRUE(pf::OpenSoundLog(log_path_));
  EXPECT_EQ(ReadHostFile(log_path_), kHeader) << "truncated, and nothing of before carried";
  EXPECT_FALSE(pf::OpenSoundLog(host_.path() + "/no/such/folder/sounds.txt"));
  EXPECT_FALSE(pf::OpenSoundLog(host_.path()));   // a folder
  pf::PlaySoundFile(u"\\a.wav", u"interface 2");  // no log open after a failed open
  pf::CloseSoundLog();
  EXPECT_EQ(ReadHostFile(log_path_), kHeader);
}

}  // namespace
