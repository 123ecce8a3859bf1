/*
 * Decodes sound images from memory or a file, resamples them to the mixing rate and hands them to
 * the mixer. A play takes a new sound number, gives the samples to the mixer under it, then notes
 * the play under the same number with its length in milliseconds. Loaded samples belong to the
 * caller until SoundFreeSample and stay tied to the rate they were made for, so they must be
 * loaded again after a rate change. File sounds are decoded afresh on each call, while the beep is
 * kept until the rate changes.
 */
#include "platform/audio/sound_library.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/audio/mixer.h"
#include "platform/audio/output_control.h"
#include "platform/audio/resampler.h"
#include "platform/audio/sound_decoder.h"
#include "platform/files.h"

namespace pf {

struct SoundSample {
  audio::SoundData data;  // shared with a channel that still plays it
  int rate = 0;           // the mixing rate it was made for
  std::u16string label = u"sample";
};

namespace {

// Interface sounds are short WAV files; anything far larger is not one.
constexpr int64_t kMaxSoundFileBytes = 16 << 20;
constexpr int kBeepMs = 150;
constexpr double kBeepHz = 880.0;

int LengthMs(size_t samples, int rate) {
  // Widened to 64 bits so the product cannot overflow a 32-bit size_t. The result rounds down: 100
  // samples at 22050 Hz give 4 ms. The rate must not be zero.
  return int(uint64_t(samples) * 1000 / uint64_t(rate));
}

// Decodes and resamples to the mixing rate; null when the image cannot be decoded.
audio::SoundData DecodeForMixer(const void* image, size_t size) {
  audio::DecodedSound decoded;
  if (!audio::DecodeSoundImage(image, size, &decoded)) return nullptr;
  auto samples = std::make_shared<std::vector<float>>(
      audio::Resample(decoded.samples, decoded.rate, audio::MixerRate()));
  // An empty result counts as a failure, so a SoundSample made from it holds at least one value.
  if (samples->empty()) return nullptr;
  return samples;
}

bool ReadWholeFile(const char16_t* device_path, std::vector<uint8_t>* bytes) {
  File* file = OpenFileForReading(device_path);
  if (file == nullptr) return false;
  int64_t size = GetFileSize(file);
  bool ok = size > 0 && size <= kMaxSoundFileBytes;
  if (ok) {
    bytes->resize(size_t(size));
    int64_t done = 0;
    // A read may return fewer bytes than asked, so it repeats until the size is reached. An early
    // end or error keeps what has arrived, and only a read of nothing at all fails. The size cap
    // keeps the int cast in range.
    while (done < size) {
      int got = ReadFile(file, bytes->data() + done, int(size - done));
      if (got <= 0) break;
      done += got;
    }
    bytes->resize(size_t(done));
    ok = done > 0;
  }
  CloseFile(file);
  return ok;
}

// A short sine with a soft attack and decay, made once per mixing rate.
audio::SoundData BeepSound() {
  static audio::SoundData beep;
  static int beep_rate = 0;
  const int rate = audio::MixerRate();
  // A new rate gets a new buffer instead of overwriting the old one, which lives on while anything
  // else still shares it.
  if (beep && beep_rate == rate) return beep;
  // Rounded up, so that the beep lasts its full kBeepMs.
  auto samples = std::make_shared<std::vector<float>>((size_t(rate) * kBeepMs + 999) / 1000);
  const double attack = 0.008 * rate;
  for (size_t i = 0; i < samples->size(); ++i) {
    double t = double(i) / rate;
    // The gain climbs linearly from zero over 8 ms, which avoids a click at the start, while the
    // exponential falls to about 0.07 by 150 ms (exp(-2.7)).
    double envelope = std::min(1.0, double(i) / attack) * std::exp(-t * 18.0);
    (*samples)[i] = float(0.35 * envelope * std::sin(2.0 * M_PI * kBeepHz * t));
  }
  beep = samples;
  beep_rate = rate;
  return beep;
}

}  // namespace

bool SoundInit(int mix_rate, int channel_count) {
  // Read before ConfigureMixer, which may change it; the comparison then uses the rate the mixer
  // reports, not the one asked for.
  const int old_rate = audio::MixerRate();
  if (!audio::ConfigureMixer(mix_rate, channel_count)) return false;
  if (audio::MixerRate() != old_rate) audio::OnMixRateChanged();
  return true;
}

void SoundSetVolume(int channel, int volume) {
  audio::MixerSetVolume(channel, volume);
}

SoundSample* SoundLoadFromMemory(const void* image, size_t size) {
  // Resampling needs a mixing rate, so a load before SoundInit sets the mixer up with the
  // defaults.
  if (!audio::MixerConfigured()) SoundInit(audio::kDefaultMixRate, audio::kDefaultChannelCount);
  audio::SoundData data = DecodeForMixer(image, size);
  if (!data) return nullptr;
  return new SoundSample{std::move(data), audio::MixerRate()};
}

void SoundFreeSample(SoundSample* sample) {
  delete sample;
}

int SoundGetLength(const SoundSample* sample) {
  return sample != nullptr ? int(sample->data->size()) : 0;
}

int SoundGetOutputRate() {
  return audio::MixerRate();
}

int SoundPlay(int channel, SoundSample* sample) {
  // Samples are not resampled again here: ones made for 22050 Hz would run at double speed and an
  // octave high at 44100 Hz.
  if (sample == nullptr || sample->rate != audio::MixerRate()) return -1;
  const uint64_t sound = audio::NewSoundNumber();
  int used = audio::MixerPlay(channel, sample->data, sound);
  if (used >= 0) {
    audio::NotePlayedSound(SoundKind::kWord, u"", LengthMs(sample->data->size(), sample->rate),
                           sound, sample->label);
  }
  return used;
}

void SoundSetLabel(SoundSample* sample, const char16_t* label) {
  if (sample != nullptr) sample->label = label != nullptr ? label : u"sample";
}

const char* SoundFormatName(const void* image, size_t size) {
  return audio::DescribeSoundImage(image, size);
}

void PlaySoundFile(const char16_t* device_path, const char16_t* label) {
  if (device_path == nullptr) return;
  std::vector<uint8_t> bytes;
  if (!ReadWholeFile(device_path, &bytes)) return;
  audio::SoundData data = DecodeForMixer(bytes.data(), bytes.size());
  if (!data) return;
  // Taken before the data is moved into the mixer call, after which the pointer is empty.
  const int length_ms = LengthMs(data->size(), audio::MixerRate());
  const uint64_t sound = audio::NewSoundNumber();
  audio::MixerPlayInterface(std::move(data), sound);
  audio::NotePlayedSound(SoundKind::kInterface, device_path, length_ms, sound,
                         label != nullptr ? label : u"file " + std::u16string(device_path));
}

void PlaySystemBeep() {
  audio::SoundData beep = BeepSound();
  const int length_ms = LengthMs(beep->size(), audio::MixerRate());
  const uint64_t sound = audio::NewSoundNumber();
  audio::MixerPlayBeep(std::move(beep), sound);
  audio::NotePlayedSound(SoundKind::kBeep, u"", length_ms, sound, u"beep");
}

}  // namespace pf
