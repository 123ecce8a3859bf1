// Band-limited sample-rate conversion of a whole mono recording, by libsoxr at its
// high-quality setting: going down does not fold high frequencies back into the speech
// band, and the output is aligned with the input (no filter delay).
#pragma once

#include <cstddef>
#include <vector>

namespace pf::audio {

// Number of output samples for `frames` input samples: frames * to_rate / from_rate,
// remainder dropped, so a recording's duration is kept whatever its rate.
size_t ResampledLength(size_t frames, int from_rate, int to_rate);

// The input at to_rate; ResampledLength(input.size(), ...) samples long.
std::vector<float> Resample(const std::vector<float>& input, int from_rate, int to_rate);

}  // namespace pf::audio
