// Where mixed sound goes: the backend's sound device, a recorder (tests), or nowhere (no
// device). Every start of a sound is also noted in the play log that tests read.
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

class Backend;

enum class AudioOutputKind { kDevice, kRecorder, kSilent };
// kDevice plays through the backend's sound device (backend.h), which opens without
// holding up the caller: sounds started meanwhile wait in the mixer and begin once it
// plays. Without a device (none opens, or no backend) one line says so and sounds are
// silent: they last their length on the clock.
void SetAudioOutput(AudioOutputKind kind, Backend* device_backend = nullptr);
std::vector<PlayedSound> GetPlayedSounds();
void ClearPlayedSounds();

}  // namespace pf
