// A complete WAV file image (RIFF, PCM, 16-bit, mono) around samples held in memory.
#pragma once

#include <cstdint>
#include <vector>

std::vector<uint8_t> MakeWavImage(const std::vector<int16_t>& samples, int rate);
