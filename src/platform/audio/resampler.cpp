#include "platform/audio/resampler.h"

#include <soxr.h>

#include <cstdint>

namespace pf::audio {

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
  if (out_length == 0) return output;
  const soxr_io_spec_t io = soxr_io_spec(SOXR_FLOAT32_I, SOXR_FLOAT32_I);
  const soxr_quality_spec_t quality = soxr_quality_spec(SOXR_HQ, 0);
  size_t used = 0, made = 0;
  soxr_error_t error =
      soxr_oneshot(double(from_rate), double(to_rate), 1, input.data(), input.size(), &used,
                   output.data(), out_length, &made, &io, &quality, nullptr);
  if (error != nullptr) output.assign(out_length, 0.0f);
  return output;
}

}  // namespace pf::audio
