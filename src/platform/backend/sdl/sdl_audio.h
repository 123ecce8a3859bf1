// The machine's sound device through SDL's audio, opened on a thread of its own: finding
// a driver can take a good part of a second (and more when there is no device at all),
// which the first frame must not wait for.
#pragma once

#include <atomic>
#include <cstdint>
#include <thread>

#include "platform/backend/backend.h"

namespace pf::sdl {

class SdlAudio {
 public:
  SdlAudio() = default;
  ~SdlAudio() { Close(); }
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  // The backend's OpenAudio and CloseAudio (backend.h). UI thread. Once the opening has an
  // outcome, an SDL event of type wake_event wakes the UI thread.
  void Open(int rate, AudioPull pull, AudioReady ready, uint32_t wake_event);
  void Close();
  // Whether the last opening found no device (false before any). Any thread.
  bool Missing() const { return missing_; }

 private:
  static void Opening(SdlAudio* self, int rate, AudioReady ready, uint32_t wake_event);
  bool OpenWithSomeDriver(int rate);
  bool OpenDevice(int rate);

  std::thread opener_;
  AudioPull pull_ = nullptr;  // read by the device's thread, set before it starts
  bool driver_started_ = false;
  unsigned device_ = 0;
  std::atomic<bool> missing_{false};
};

}  // namespace pf::sdl
