// Band-limited sample-rate conversion of a whole mono recording: windowed-sinc
// interpolation (Kaiser window) whose cut-off follows the lower of the two rates, so that
// going down does not fold high frequencies back into the speech band.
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
