// Where mixed sound goes: an SDL audio device, a recorder (tests), or nowhere (no device).
// Every start of a sound is also noted in the play log that tests read.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace pf {

enum class SoundKind { kWord, kInterface, kBeep };

struct PlayedSound {
  SoundKind kind = SoundKind::kWord;
  std::u16string path;    // interface sounds: the device path asked for
  uint32_t start_ms = 0;  // platform clock when it started
  int length_ms = 0;      // its length
};

enum class AudioOutputKind { kDevice, kRecorder, kSilent };
// The device falls back to silent when no audio device can be opened.
void SetAudioOutput(AudioOutputKind kind);
std::vector<PlayedSound> GetPlayedSounds();
void ClearPlayedSounds();

}  // namespace pf
