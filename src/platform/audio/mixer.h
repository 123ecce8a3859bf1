// The software mixer: a fixed number of channels for the library's samples plus one voice
// for interface sounds and one for the system beep, mixed into 16-bit mono at the mixing
// rate. The output (the backend's sound device, on its own thread) pulls with MixInto; every
// other call comes from the UI thread. One mutex guards the voices.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace pf::audio {

using SoundData = std::shared_ptr<const std::vector<float>>;  // mono at the mixing rate

constexpr int kDefaultMixRate = 22050;
constexpr int kDefaultChannelCount = 12;

// The first call fixes the rate and channel count; later calls change nothing. Before any
// call the defaults apply. False for an unusable rate or count.
bool ConfigureMixer(int rate, int channel_count);
bool MixerConfigured();
int MixerRate();
int MixerChannelCount();

// Without a device nothing pulls samples; a voice then counts as playing until its length
// has passed on the platform clock.
void SetMixerClockDriven(bool clock_driven);

// Starts data on the channel (or on a free one for kSoundFreeChannel; with none free the
// longest-playing one is taken). Returns the channel, or -1 for bad arguments. `sound` is
// the sound's number for the logs (0: none); a voice it replaces is reported cut
// (output_control.h), as are the voices a stop or a new configuration ends.
int MixerPlay(int channel, SoundData data, uint64_t sound = 0);
void MixerSetVolume(int channel, int volume);  // kSoundAllChannels: every channel
int MixerGetVolume(int channel);
bool MixerChannelPlaying(int channel);
// Interface sound and beep: each replaces what its own voice plays.
void MixerPlayInterface(SoundData data, uint64_t sound = 0);
void MixerPlayBeep(SoundData data, uint64_t sound = 0);
bool MixerInterfacePlaying();
void MixerStopAll();
// True while a voice has samples left to mix (whether or not the output has pulled them).
bool MixerHoldsSound();

// Mixes `frames` samples into out and advances every voice.
void MixInto(int16_t* out, int frames);

}  // namespace pf::audio
