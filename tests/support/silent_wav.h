// Silent recordings for fixtures: a 16-bit mono PCM WAV at 22050 Hz, written by hand so
// that its length is exact.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

inline std::string SilentWav(int samples) {
  auto u32 = [](uint32_t v) {
    return std::string{char(v & 255), char((v >> 8) & 255), char((v >> 16) & 255),
                       char((v >> 24) & 255)};
  };
  auto u16 = [](uint16_t v) { return std::string{char(v & 255), char((v >> 8) & 255)}; };
  const uint32_t data_size = uint32_t(samples) * 2;
  std::string wav = "RIFF" + u32(36 + data_size) + "WAVE" + "fmt " + u32(16) + u16(1) + u16(1) +
                    u32(22050) + u32(22050 * 2) + u16(2) + u16(16) + "data" + u32(data_size);
  wav.append(data_size, '\0');
  return wav;
}

// The same, `ms` milliseconds long, as the bytes of a Word File's sound.
inline std::vector<uint8_t> SilentRecording(int ms) {
  const std::string wav = SilentWav(ms * 22050 / 1000);
  return std::vector<uint8_t>(wav.begin(), wav.end());
}
