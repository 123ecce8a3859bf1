#include "platform/audio/resampler.h"

#include <soxr.h>

#ifdef VERBARIUM_SOXR_ON_FIRST_USE
#include <dlfcn.h>
#endif

#include <cstdint>
#include <cstdio>

namespace pf::audio {

namespace {

struct Soxr {
  decltype(&soxr_io_spec) io_spec = nullptr;
  decltype(&soxr_quality_spec) quality_spec = nullptr;
  decltype(&soxr_oneshot) oneshot = nullptr;
};

// The desktop loads libsoxr, and the OpenMP runtime it brings, when the first recording
// needs another rate rather than at start: the first screen plays nothing. nullptr when it
// cannot be loaded (said once on the terminal); the web build links it in.
const Soxr* LoadSoxr() {
  static const Soxr soxr = [] {
    Soxr loaded;
#ifdef VERBARIUM_SOXR_ON_FIRST_USE
    constexpr const char* kLibrary = "libsoxr.so.0";
    void* library = dlopen(kLibrary, RTLD_NOW | RTLD_LOCAL);  // kept to the end
    if (library != nullptr) {
      loaded.io_spec = reinterpret_cast<decltype(&soxr_io_spec)>(dlsym(library, "soxr_io_spec"));
      loaded.quality_spec =
          reinterpret_cast<decltype(&soxr_quality_spec)>(dlsym(library, "soxr_quality_spec"));
      loaded.oneshot = reinterpret_cast<decltype(&soxr_oneshot)>(dlsym(library, "soxr_oneshot"));
    }
    if (loaded.io_spec == nullptr || loaded.quality_spec == nullptr || loaded.oneshot == nullptr) {
      loaded = Soxr{};
      std::fprintf(stderr, "verbarium: cannot load %s: sounds of another rate are silent\n",
                   kLibrary);
    }
#else
    loaded.io_spec = &soxr_io_spec;
    loaded.quality_spec = &soxr_quality_spec;
    loaded.oneshot = &soxr_oneshot;
#endif
    return loaded;
  }();
  return soxr.oneshot != nullptr ? &soxr : nullptr;
}

}  // namespace

size_t ResampledLength(size_t frames, int from_rate, int to_rate) {
  if (from_rate <= 0 || to_rate <= 0) return 0;
  return size_t(uint64_t(frames) * uint64_t(to_rate) / uint64_t(from_rate));
}

std::vector<float> Resample(const std::vector<float>& input, int from_rate, int to_rate) {
  const size_t out_length = ResampledLength(input.size(), from_rate, to_rate);
  if (from_rate == to_rate) return input;
  // Whatever the library leaves unwritten (the last fraction of a sample, or all of it
  // when it fails) stays silent, so that the length rule holds.
  std::vector<float> output(out_length, 0.0f);
  const Soxr* soxr = out_length > 0 ? LoadSoxr() : nullptr;
  if (soxr == nullptr) return output;
  const soxr_io_spec_t io = soxr->io_spec(SOXR_FLOAT32_I, SOXR_FLOAT32_I);
  const soxr_quality_spec_t quality = soxr->quality_spec(SOXR_HQ, 0);
  size_t used = 0, made = 0;
  soxr_error_t error =
      soxr->oneshot(double(from_rate), double(to_rate), 1, input.data(), input.size(), &used,
                    output.data(), out_length, &made, &io, &quality, nullptr);
  if (error != nullptr) output.assign(out_length, 0.0f);
  return output;
}

}  // namespace pf::audio
