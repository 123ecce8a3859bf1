// The sound library: decodes a whole sound-file image held in memory (WAV PCM and ADPCM,
// FLAC, Ogg Vorbis, Opus, MP3), resamples it to the output rate and plays it on a free
// channel of a software mixer at the set volume. Lengths are in samples at the output rate,
// so a one-second recording reports the output rate whatever its own rate.
#pragma once

#include <cstddef>

namespace pf {

constexpr int kSoundAllChannels = -3;
constexpr int kSoundFreeChannel = -1;

struct SoundSample;

bool SoundInit(int mix_rate, int channel_count);  // again: harmless
void SoundSetVolume(int channel, int volume);     // 0..255; kSoundAllChannels for all
// A decoded copy of the image; null when it cannot be decoded (length 0, plays nothing).
SoundSample* SoundLoadFromMemory(const void* image, size_t size);
void SoundFreeSample(SoundSample* sample);
int SoundGetLength(const SoundSample* sample);  // samples at the output rate; 0 for null
int SoundGetOutputRate();
int SoundPlay(int channel, SoundSample* sample);  // the channel used, -1 when none
// What the sample's plays are called in the play log and the sound log (audio_output.h);
// "sample" until named.
void SoundSetLabel(SoundSample* sample, const char16_t* label);
// For tools: the decoded format's name ("WAV", "FLAC", ...) of an image, or "unknown".
const char* SoundFormatName(const void* image, size_t size);

// Interface sounds: plays the WAV file at the device path asynchronously, replacing the
// interface sound that plays; a missing file plays nothing. The label names it in the logs
// (null: "file" and the path).
void PlaySoundFile(const char16_t* device_path, const char16_t* label = nullptr);

// The system's short warning beep (synthesised), noted in the play log as a beep.
void PlaySystemBeep();

}  // namespace pf
