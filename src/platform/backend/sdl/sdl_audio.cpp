#include "platform/backend/sdl/sdl_audio.h"

#include <SDL.h>

#include <fstream>
#include <string>

namespace pf::sdl {

namespace {

constexpr int kDeviceBufferFrames = 512;  // about 23 ms at 22050 Hz: taps must sound at once

void SDLCALL FillDeviceBuffer(void* user, Uint8* stream, int length) {
  AudioPull pull = *static_cast<AudioPull*>(user);
  pull(reinterpret_cast<int16_t*>(stream), length / int(sizeof(int16_t)));
}

// The kernel's list of sound cards; without one the drivers that open cards directly
// (ALSA, and sndio, which goes through ALSA here) have nothing to open and only fill the
// terminal with the sound-card library's complaints.
bool MachineHasSoundCard() {
  std::ifstream cards("/proc/asound/cards");
  std::string line;
  if (!std::getline(cards, line)) return false;
  return line.find("no soundcards") == std::string::npos;
}

// Drivers SDL only uses when asked for by name: a file, or nothing.
bool OnlyByName(const char* driver) {
  return SDL_strcmp(driver, "disk") == 0 || SDL_strcmp(driver, "dummy") == 0;
}

}  // namespace

void SdlAudio::Open(int rate, AudioPull pull, AudioReady ready, uint32_t wake_event) {
  Close();
  pull_ = pull;
  opener_ = std::thread(&SdlAudio::Opening, this, rate, ready, wake_event);
}

void SdlAudio::Opening(SdlAudio* self, int rate, AudioReady ready, uint32_t wake_event) {
  const bool playing = self->OpenWithSomeDriver(rate);
  self->missing_ = !playing;
  ready(playing);
  SDL_Event event;
  SDL_zero(event);
  event.type = wake_event;
  SDL_PushEvent(&event);
  SDL_TLSCleanup();  // SDL keeps an error message per thread, freed only so for ours
}

// SDL_AUDIODRIVER, when set, names the driver (tests use the disk driver); otherwise the
// drivers are tried in SDL's order, those that open cards directly only where there is one.
bool SdlAudio::OpenWithSomeDriver(int rate) {
  const char* asked = SDL_getenv("SDL_AUDIODRIVER");
  if (asked != nullptr && asked[0] != '\0') {
    if (SDL_AudioInit(nullptr) != 0) return false;
    driver_started_ = true;
    return OpenDevice(rate);
  }
  const bool has_card = MachineHasSoundCard();
  for (int i = 0; i < SDL_GetNumAudioDrivers(); ++i) {
    const char* driver = SDL_GetAudioDriver(i);
    if (driver == nullptr || OnlyByName(driver)) continue;
    if (!has_card && (SDL_strcmp(driver, "alsa") == 0 || SDL_strcmp(driver, "sndio") == 0)) {
      continue;
    }
    if (SDL_AudioInit(driver) != 0) continue;
    driver_started_ = true;
    if (OpenDevice(rate)) return true;
    SDL_AudioQuit();
    driver_started_ = false;
  }
  return false;
}

// 16-bit mono at the mixer's rate; SDL converts to whatever the hardware wants.
bool SdlAudio::OpenDevice(int rate) {
  SDL_AudioSpec wanted;
  SDL_zero(wanted);
  wanted.freq = rate;
  wanted.format = AUDIO_S16SYS;
  wanted.channels = 1;
  wanted.samples = kDeviceBufferFrames;
  wanted.callback = FillDeviceBuffer;
  wanted.userdata = &pull_;
  SDL_AudioSpec obtained;
  device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
  if (device_ == 0) return false;
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

void SdlAudio::Close() {
  if (opener_.joinable()) opener_.join();
  if (device_ != 0) SDL_CloseAudioDevice(device_);
  device_ = 0;
  if (driver_started_) SDL_AudioQuit();
  driver_started_ = false;
}

}  // namespace pf::sdl
