#include "platform/audio/audio_output.h"

#include <SDL.h>

#include <cstdio>
#include <mutex>

#include "platform/audio/mixer.h"
#include "platform/audio/output_control.h"
#include "platform/runtime.h"

namespace pf {
namespace {

// The log is for tests and checks of a session; a long interactive run keeps its tail.
constexpr size_t kMaxLogEntries = 10000;

struct Output {
  std::mutex log_mutex;  // tests read the log from another thread
  std::vector<PlayedSound> log;
  AudioOutputKind kind = AudioOutputKind::kSilent;
  SDL_AudioDeviceID device = 0;  // open while kind is kDevice and a device was found
};

Output& GetOutput() {
  static Output output;
  return output;
}

void SDLCALL FillDeviceBuffer(void*, Uint8* stream, int length) {
  audio::MixInto(reinterpret_cast<int16_t*>(stream), length / int(sizeof(int16_t)));
}

// Opens the default device at the mixer's rate, 16-bit mono; SDL converts to whatever the
// hardware wants. False (and the subsystem released) when there is no device.
bool OpenDevice(Output& output) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  SDL_AudioSpec wanted;
  SDL_zero(wanted);
  wanted.freq = audio::MixerRate();
  wanted.format = AUDIO_S16SYS;
  wanted.channels = 1;
  wanted.samples = 512;  // about 23 ms at 22050 Hz: taps must sound at once
  wanted.callback = FillDeviceBuffer;
  SDL_AudioSpec obtained;
  output.device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
  if (output.device == 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  SDL_PauseAudioDevice(output.device, 0);
  return true;
}

void CloseDevice(Output& output) {
  if (output.device == 0) return;
  SDL_CloseAudioDevice(output.device);
  output.device = 0;
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

}  // namespace

void SetAudioOutput(AudioOutputKind kind) {
  Output& output = GetOutput();
  CloseDevice(output);
  audio::MixerStopAll();
  output.kind = kind;
  bool device_open = kind == AudioOutputKind::kDevice && OpenDevice(output);
  if (kind == AudioOutputKind::kDevice && !device_open) {
    std::fprintf(stderr, "verbarium: no audio device, sounds are silent\n");
  }
  audio::SetMixerClockDriven(!device_open);
}

std::vector<PlayedSound> GetPlayedSounds() {
  Output& output = GetOutput();
  std::lock_guard<std::mutex> lock(output.log_mutex);
  return output.log;
}

void ClearPlayedSounds() {
  Output& output = GetOutput();
  std::lock_guard<std::mutex> lock(output.log_mutex);
  output.log.clear();
}

namespace audio {

void NotePlayedSound(SoundKind kind, const std::u16string& path, int length_ms) {
  PlayedSound played;
  played.kind = kind;
  played.path = path;
  played.start_ms = GetTickCount();
  played.length_ms = length_ms;
  Output& output = GetOutput();
  std::lock_guard<std::mutex> lock(output.log_mutex);
  if (output.log.size() >= kMaxLogEntries) {
    output.log.erase(output.log.begin(), output.log.begin() + kMaxLogEntries / 2);
  }
  output.log.push_back(std::move(played));
}

void OnMixRateChanged() {
  Output& output = GetOutput();
  if (output.device == 0) return;
  SetAudioOutput(output.kind);
}

}  // namespace audio
}  // namespace pf
