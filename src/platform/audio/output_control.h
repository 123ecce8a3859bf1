// What the audio folder's units tell the output (audio_output.cpp, sound_log.cpp): a sound
// started, a sound was cut off, and the mixing rate changed.
#pragma once

#include <cstdint>
#include <string>

#include "platform/audio/audio_output.h"

namespace pf::audio {

// A number for a sound about to start (1, 2, ...): the mixer keeps it with its voice.
uint64_t NewSoundNumber();
// Appends to the play log and the sound log (start time from the platform clock).
void NotePlayedSound(SoundKind kind, const std::u16string& path, int length_ms, uint64_t sound,
                     const std::u16string& label);
// From the mixer, with its lock held: the voice of that sound was replaced or stopped now
// (whether or not its length had passed).
void NoteSoundCut(uint64_t sound);
// From the mixer, without its lock: a voice started (an output that rests wakes up).
void NoteVoiceStarted();
// The sound log's line for a start (sound_log.cpp; NotePlayedSound calls it).
void LogSoundStart(uint64_t sound, uint32_t now, int length_ms, const std::u16string& what);

// An open device is reopened at the mixer's new rate.
void OnMixRateChanged();

}  // namespace pf::audio
