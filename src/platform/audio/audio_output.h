// Where mixed sound goes: the backend's sound device, a recorder (tests), or nowhere (no
// device). Every start of a sound is also noted in the play log that tests read, and, when
// one is open, in the sound log file.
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
  std::u16string label;   // what it is, as the sound log names it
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

// The sound log: a text file with one line per sound started and per sound stopped,
//   TIME EVENT SOUND LENGTH WHAT
// TIME the platform clock in ms; EVENT "start", "end" (it played its whole length: TIME is
// its start plus its length) or "cut" (replaced, stopped, or the run ended first); SOUND
// its number in this log, 1, 2, ...; LENGTH its length in ms; WHAT its label (the sound
// library's, or "beep"), line breaks and tabs written as blanks. The first line is a
// comment starting with '#'. Lines are in time order: an end is written once a later moment
// is seen (the next sound, a cut, or the log's close). Opening truncates the file; false
// when it cannot be written.
bool OpenSoundLog(const std::string& host_path);
// Writes what is still pending (ends reached; the rest cut now) and closes the file.
void CloseSoundLog();

}  // namespace pf
