// What a word sound costs before it plays: decoding and resampling a one-second recording
// to the 22050 Hz output (ReadWord pays this on every play or duration query), and mixing
// all twelve channels for one device buffer.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/audio/mixer.h"
#include "platform/audio/sound_library.h"

namespace {

void PutU16(std::vector<uint8_t>* out, uint32_t v) {
  out->push_back(uint8_t(v));
  out->push_back(uint8_t(v >> 8));
}
void PutU32(std::vector<uint8_t>* out, uint32_t v) {
  PutU16(out, v & 0xFFFF);
  PutU16(out, v >> 16);
}
void PutTag(std::vector<uint8_t>* out, const char* tag) {
  for (int i = 0; i < 4; ++i)
    out->push_back(uint8_t(tag[i]));
}

// One second of a 440 Hz tone as a 16-bit mono WAV image.
std::vector<uint8_t> OneSecondWav(int rate) {
  std::vector<uint8_t> out;
  const uint32_t data = uint32_t(rate) * 2;
  PutTag(&out, "RIFF");
  PutU32(&out, 36 + data);
  PutTag(&out, "WAVE");
  PutTag(&out, "fmt ");
  PutU32(&out, 16);
  PutU16(&out, 1);
  PutU16(&out, 1);
  PutU32(&out, uint32_t(rate));
  PutU32(&out, uint32_t(rate) * 2);
  PutU16(&out, 2);
  PutU16(&out, 16);
  PutTag(&out, "data");
  PutU32(&out, data);
  for (int i = 0; i < rate; ++i) {
    PutU16(&out, uint16_t(int16_t(12000 * std::sin(2 * M_PI * 440 * i / rate))));
  }
  return out;
}

void BM_LoadOneSecondWordSound(benchmark::State& state) {
  pf::SoundInit(22050, 12);
  const std::vector<uint8_t> image = OneSecondWav(int(state.range(0)));
  for (auto _ : state) {
    pf::SoundSample* sample = pf::SoundLoadFromMemory(image.data(), image.size());
    benchmark::DoNotOptimize(sample);
    pf::SoundFreeSample(sample);
  }
  state.SetLabel(std::to_string(state.range(0)) + " Hz recording");
}
BENCHMARK(BM_LoadOneSecondWordSound)
    ->Arg(8000)
    ->Arg(16000)
    ->Arg(22050)
    ->Arg(44100)
    ->Arg(48000)
    ->Unit(benchmark::kMillisecond);

void BM_MixTwelveChannels(benchmark::State& state) {
  pf::SoundInit(22050, 12);
  const std::vector<uint8_t> image = OneSecondWav(22050);
  pf::SoundSample* sample = pf::SoundLoadFromMemory(image.data(), image.size());
  std::vector<int16_t> buffer(512);  // the device's buffer
  for (auto _ : state) {
    state.PauseTiming();
    for (int c = 0; c < 12; ++c)
      pf::SoundPlay(c, sample);
    state.ResumeTiming();
    pf::audio::MixInto(buffer.data(), int(buffer.size()));
    benchmark::DoNotOptimize(buffer.data());
  }
  pf::audio::MixerStopAll();
  pf::SoundFreeSample(sample);
}
BENCHMARK(BM_MixTwelveChannels);

}  // namespace

BENCHMARK_MAIN();
