// What the audio folder's units tell the output (audio_output.cpp): a sound started, and
// the mixing rate changed.
#pragma once

#include <string>

#include "platform/audio/audio_output.h"

namespace pf::audio {

// Appends to the play log (start time from the platform clock).
void NotePlayedSound(SoundKind kind, const std::u16string& path, int length_ms);

// An open device is reopened at the mixer's new rate.
void OnMixRateChanged();

}  // namespace pf::audio
