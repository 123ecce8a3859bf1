#include "platform/audio/audio_output.h"

#include <atomic>
#include <cstdio>
#include <mutex>

#include "platform/audio/mixer.h"
#include "platform/audio/output_control.h"
#include "platform/backend/backend.h"
#include "platform/runtime.h"

namespace pf {
namespace {

// The log is for tests and checks of a session; a long interactive run keeps its tail.
constexpr size_t kMaxLogEntries = 10000;

struct Output {
  std::mutex log_mutex;  // tests read the log from another thread
  std::vector<PlayedSound> log;
  AudioOutputKind kind = AudioOutputKind::kSilent;
  Backend* backend = nullptr;  // whose device plays while kind is kDevice
  // Set once a device was found missing: a later reopening (a new mixing rate) would only
  // probe the machine again and repeat the line.
  std::atomic<bool> device_missing{false};
};

Output& GetOutput() {
  static Output output;
  return output;
}

void FillDeviceBuffer(int16_t* samples, int frames) {
  audio::MixInto(samples, frames);
}

// From the device's opening, on any thread.
void OnDeviceReady(bool playing) {
  if (!playing && !GetOutput().device_missing.exchange(true)) {
    std::fprintf(stderr, "verbarium: no audio device, sounds are silent\n");
  }
  audio::SetMixerClockDriven(!playing);
}

void CloseDevice(Output& output) {
  if (output.backend != nullptr) output.backend->CloseAudio();
  output.backend = nullptr;
}

// Until the device says it plays, nothing pulls: sounds started meanwhile keep their first
// sample and start when it does.
void OpenDevice(Output& output, Backend* backend) {
  if (backend == nullptr || output.device_missing) {
    OnDeviceReady(false);
    return;
  }
  output.backend = backend;
  audio::SetMixerClockDriven(false);
  backend->OpenAudio(audio::MixerRate(), &FillDeviceBuffer, &OnDeviceReady);
}

}  // namespace

void SetAudioOutput(AudioOutputKind kind, Backend* device_backend) {
  Output& output = GetOutput();
  CloseDevice(output);
  audio::MixerStopAll();
  output.kind = kind;
  if (kind == AudioOutputKind::kDevice) {
    OpenDevice(output, device_backend);
  } else {
    audio::SetMixerClockDriven(true);
  }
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

uint64_t NewSoundNumber() {
  static std::atomic<uint64_t> last{0};
  return ++last;
}

void NotePlayedSound(SoundKind kind, const std::u16string& path, int length_ms, uint64_t sound,
                     const std::u16string& label) {
  PlayedSound played;
  played.kind = kind;
  played.path = path;
  played.start_ms = GetTickCount();
  played.length_ms = length_ms;
  played.label = label;
  LogSoundStart(sound, played.start_ms, length_ms, label);
  Output& output = GetOutput();
  std::lock_guard<std::mutex> lock(output.log_mutex);
  if (output.log.size() >= kMaxLogEntries) {
    output.log.erase(output.log.begin(), output.log.begin() + kMaxLogEntries / 2);
  }
  output.log.push_back(std::move(played));
}

void NoteVoiceStarted() {
  Output& output = GetOutput();
  if (output.backend != nullptr) output.backend->SoundStarting();
}

void OnMixRateChanged() {
  Output& output = GetOutput();
  if (output.backend == nullptr) return;
  Backend* backend = output.backend;
  SetAudioOutput(output.kind, backend);
}

}  // namespace audio
}  // namespace pf
