/*
 * Mixes sounds held as float samples into one 16-bit mono stream, and answers whether a voice is
 * still playing. A single static Mixer holds the channels and the interface and beep voices, with
 * one mutex over its state. The play calls put data into a voice through StartVoice, and MixInto
 * pulls it out slice by slice until the samples run out and the voice lets go of its data. While
 * the mixer is clock driven, playing is judged by elapsed time instead. Settings are fixed by the
 * first successful ConfigureMixer, while volumes set earlier carry over.
 */
#include "platform/audio/mixer.h"

#include <algorithm>
#include <cmath>
#include <mutex>

#include "platform/audio/output_control.h"
#include "platform/audio/sound_library.h"
#include "platform/runtime.h"

namespace pf::audio {
namespace {

constexpr int kMinRate = 8000;
constexpr int kMaxRate = 96000;
constexpr int kMaxChannels = 64;

// Null data marks an idle voice; volume belongs to the slot and outlives the sounds played in it.
struct Voice {
  SoundData data;
  size_t position = 0;
  int volume = 255;
  uint32_t start_tick = 0;
  uint64_t start_order = 0;  // which of two voices started first
  uint64_t sound = 0;        // its number in the logs, 0 for none
};

struct Mixer {
  std::mutex mutex;
  bool configured = false;
  bool clock_driven = true;
  int rate = kDefaultMixRate;
  // Never empty: the default count or a configured count of at least 1, so indexing element 0 or
  // size() - 1 is valid.
  std::vector<Voice> channels = std::vector<Voice>(kDefaultChannelCount);
  Voice interface_voice;
  Voice beep_voice;
  uint64_t next_order = 1;
};

Mixer& GetMixer() {
  static Mixer mixer;
  return mixer;
}

// Called with the mutex held.
bool VoicePlaying(const Mixer& mixer, const Voice& voice) {
  if (!voice.data || voice.position >= voice.data->size()) return false;
  if (!mixer.clock_driven) return true;
  // For example, 11025 samples at rate 22050 last 500 ms.
  uint64_t length_ms = uint64_t(voice.data->size()) * 1000 / uint64_t(mixer.rate);
  // The unsigned difference stays right when the tick counter wraps past its 32-bit limit.
  return uint64_t(GetTickCount() - voice.start_tick) < length_ms;
}

// A voice that still holds its data goes now; the log tells whether its length had passed.
void EndVoice(Voice* voice) {
  // A voice mixed to its end has already dropped its data, so it is not reported as cut although
  // its number is still set.
  if (voice->data && voice->sound != 0) NoteSoundCut(voice->sound);
  voice->data.reset();
  voice->sound = 0;
}

// The old sound must be ended first, while its number is still in the voice to be reported.
void StartVoice(Mixer& mixer, Voice* voice, SoundData data, uint64_t sound) {
  EndVoice(voice);
  voice->sound = sound;
  voice->data = std::move(data);
  voice->position = 0;
  voice->start_tick = GetTickCount();
  voice->start_order = mixer.next_order++;
}

void MixVoice(Voice* voice, float* accumulator, int frames) {
  if (!voice->data) return;
  const std::vector<float>& samples = *voice->data;
  const float gain = float(voice->volume) / 255.0f;
  // The smaller of the frames asked for and the samples left: with 1500 samples and position 1024,
  // a request for 1024 gives 476.
  int n = int(
      std::min<size_t>(size_t(frames), samples.size() - std::min(voice->position, samples.size())));
  for (int i = 0; i < n; ++i)
    accumulator[i] += samples[voice->position + size_t(i)] * gain;
  voice->position += size_t(n);
  if (voice->position >= samples.size()) voice->data.reset();
}

}  // namespace

bool ConfigureMixer(int rate, int channel_count) {
  Mixer& mixer = GetMixer();
  std::lock_guard<std::mutex> lock(mixer.mutex);
  // Tested before the arguments, so once configured even an unusable rate returns true.
  if (mixer.configured) return true;
  if (rate < kMinRate || rate > kMaxRate || channel_count < 1 || channel_count > kMaxChannels) {
    return false;
  }
  // An interface sound or beep started before the configuration goes on, unless it was
  // made for another rate.
  if (rate != mixer.rate) {
    // Samples are stored at the mixing rate and never converted here, so at another rate they
    // would play at the wrong speed and pitch.
    EndVoice(&mixer.interface_voice);
    EndVoice(&mixer.beep_voice);
  }
  mixer.rate = rate;
  // Volumes set before the configuration are kept (the library's callers set the volume
  // first); channels beyond the old count take the last channel's volume.
  std::vector<Voice> channels(static_cast<size_t>(channel_count));
  // Going from 12 channels to 16, channels 12 to 15 take the volume of channel 11.
  for (size_t i = 0; i < channels.size(); ++i) {
    channels[i].volume = mixer.channels[std::min(i, mixer.channels.size() - 1)].volume;
  }
  for (Voice& voice : mixer.channels)
    EndVoice(&voice);
  mixer.channels = std::move(channels);
  mixer.configured = true;
  return true;
}

bool MixerConfigured() {
  Mixer& mixer = GetMixer();
  std::lock_guard<std::mutex> lock(mixer.mutex);
  return mixer.configured;
}

int MixerRate() {
  Mixer& mixer = GetMixer();
  std::lock_guard<std::mutex> lock(mixer.mutex);
  return mixer.rate;
}

int MixerChannelCount() {
  Mixer& mixer = GetMixer();
  std::lock_guard<std::mutex> lock(mixer.mutex);
  return int(mixer.channels.size());
}

void SetMixerClockDriven(bool clock_driven) {
  Mixer& mixer = GetMixer();
  std::lock_guard<std::mutex> lock(mixer.mutex);
  mixer.clock_driven = clock_driven;
}

int MixerPlay(int channel, SoundData data, uint64_t sound) {
  if (!data || data->empty()) return -1;
  Mixer& mixer = GetMixer();
  {
    std::lock_guard<std::mutex> lock(mixer.mutex);
    const int count = int(mixer.channels.size());
    if (channel == kSoundFreeChannel) {
      // The lowest idle channel wins; oldest matters when all are playing. It compares start_order
      // because two voices can share a tick.
      int oldest = 0;
      channel = -1;
      for (int i = 0; i < count; ++i) {
        const Voice& voice = mixer.channels[size_t(i)];
        if (!VoicePlaying(mixer, voice)) {
          channel = i;
          break;
        }
        if (voice.start_order < mixer.channels[size_t(oldest)].start_order) oldest = i;
      }
      if (channel < 0) channel = oldest;
    } else if (channel < 0 || channel >= count) {
      return -1;
    }
    StartVoice(mixer, &mixer.channels[size_t(channel)], std::move(data), sound);
  }
  // Called after the lock's scope has closed, because the mutex is not recursive and the output
  // may need the mixer.
  NoteVoiceStarted();
  return channel;
}

void MixerSetVolume(int channel, int volume) {
  volume = std::clamp(volume, 0, 255);
  Mixer& mixer = GetMixer();
  std::lock_guard<std::mutex> lock(mixer.mutex);
  // The interface and beep voices are not channels and keep their full volume.
  if (channel == kSoundAllChannels) {
    for (Voice& voice : mixer.channels)
      voice.volume = volume;
  } else if (channel >= 0 && channel < int(mixer.channels.size())) {
    mixer.channels[size_t(channel)].volume = volume;
  }
}

int MixerGetVolume(int channel) {
  Mixer& mixer = GetMixer();
  std::lock_guard<std::mutex> lock(mixer.mutex);
  if (channel < 0 || channel >= int(mixer.channels.size())) return -1;
  return mixer.channels[size_t(channel)].volume;
}

bool MixerChannelPlaying(int channel) {
  Mixer& mixer = GetMixer();
  std::lock_guard<std::mutex> lock(mixer.mutex);
  if (channel < 0 || channel >= int(mixer.channels.size())) return false;
  return VoicePlaying(mixer, mixer.channels[size_t(channel)]);
}

void MixerPlayInterface(SoundData data, uint64_t sound) {
  if (!data || data->empty()) return;
  Mixer& mixer = GetMixer();
  {
    std::lock_guard<std::mutex> lock(mixer.mutex);
    StartVoice(mixer, &mixer.interface_voice, std::move(data), sound);
  }
  NoteVoiceStarted();
}

void MixerPlayBeep(SoundData data, uint64_t sound) {
  if (!data || data->empty()) return;
  Mixer& mixer = GetMixer();
  {
    std::lock_guard<std::mutex> lock(mixer.mutex);
    StartVoice(mixer, &mixer.beep_voice, std::move(data), sound);
  }
  NoteVoiceStarted();
}

bool MixerInterfacePlaying() {
  Mixer& mixer = GetMixer();
  std::lock_guard<std::mutex> lock(mixer.mutex);
  return VoicePlaying(mixer, mixer.interface_voice);
}

void MixerStopAll() {
  Mixer& mixer = GetMixer();
  std::lock_guard<std::mutex> lock(mixer.mutex);
  for (Voice& voice : mixer.channels)
    EndVoice(&voice);
  EndVoice(&mixer.interface_voice);
  EndVoice(&mixer.beep_voice);
}

// Looks at held data, not the clock: a clock-driven voice whose time has passed still counts until
// it is replaced, stopped or mixed to its end.
bool MixerHoldsSound() {
  Mixer& mixer = GetMixer();
  std::lock_guard<std::mutex> lock(mixer.mutex);
  for (const Voice& voice : mixer.channels) {
    if (voice.data) return true;
  }
  return mixer.interface_voice.data || mixer.beep_voice.data;
}

void MixInto(int16_t* out, int frames) {
  if (frames <= 0) return;
  // Mixed in slices so that the accumulator stays on the stack.
  constexpr int kSlice = 1024;
  float accumulator[kSlice];
  Mixer& mixer = GetMixer();
  std::lock_guard<std::mutex> lock(mixer.mutex);
  // A request for 2500 frames is mixed as 1024, 1024 and 452.
  for (int done = 0; done < frames; done += kSlice) {
    const int n = std::min(kSlice, frames - done);
    std::fill(accumulator, accumulator + n, 0.0f);
    for (Voice& voice : mixer.channels)
      MixVoice(&voice, accumulator, n);
    MixVoice(&mixer.interface_voice, accumulator, n);
    MixVoice(&mixer.beep_voice, accumulator, n);
    for (int i = 0; i < n; ++i) {
      // Voices are summed before clamping, so 0.8 and 0.7 together give 1.5, limited to 1.0 and
      // written as 32767 rather than overflowing.
      float value = std::clamp(accumulator[i], -1.0f, 1.0f) * 32767.0f;
      out[done + i] = int16_t(std::lrint(value));
    }
  }
}

}  // namespace pf::audio
