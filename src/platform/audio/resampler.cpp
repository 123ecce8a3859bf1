#include "platform/audio/resampler.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <numeric>

namespace pf::audio {
namespace {

// Half-width of the interpolation kernel in zero crossings, and its tabulation step.
constexpr int kZeroCrossings = 16;
constexpr int kTableSteps = 512;  // per zero crossing
constexpr double kKaiserBeta = 8.0;
// The pass band ends a little below the lower Nyquist frequency; the window's transition
// band sits around it.
constexpr double kRolloff = 0.92;
// Rate pairs whose output positions repeat within this many phases get a table of weights
// per phase; others compute the weights for every output sample.
constexpr uint64_t kMaxPhases = 4096;
constexpr size_t kMaxPhaseTable = size_t(1) << 21;  // floats

double BesselI0(double x) {
  double sum = 1.0;
  double term = 1.0;
  for (int k = 1; k < 40; ++k) {
    term *= (x / (2.0 * k)) * (x / (2.0 * k));
    sum += term;
    if (term < sum * 1e-12) break;
  }
  return sum;
}

// sinc(u) * kaiser(u / kZeroCrossings) for u = i / kTableSteps, i = 0 .. the last crossing,
// with one extra zero entry so that interpolation can read i + 1.
using KernelTable = std::array<float, kZeroCrossings * kTableSteps + 2>;

const KernelTable& Kernel() {
  static const KernelTable table = [] {
    KernelTable t{};
    const double norm = BesselI0(kKaiserBeta);
    const int last = kZeroCrossings * kTableSteps;
    for (int i = 0; i <= last; ++i) {
      double u = double(i) / kTableSteps;
      double sinc = i == 0 ? 1.0 : std::sin(M_PI * u) / (M_PI * u);
      double r = u / kZeroCrossings;
      double window = BesselI0(kKaiserBeta * std::sqrt(std::max(0.0, 1.0 - r * r))) / norm;
      t[size_t(i)] = float(sinc * window);
    }
    t[size_t(last) + 1] = 0.0f;
    return t;
  }();
  return table;
}

float KernelAt(const KernelTable& table, double u) {
  u = std::fabs(u) * kTableSteps;
  if (u >= double(kZeroCrossings * kTableSteps)) return 0.0f;
  size_t i = size_t(u);
  float frac = float(u - double(i));
  return table[i] + (table[i + 1] - table[i]) * frac;
}

// The weights of one output position: input samples whole - reach .. whole + reach, for
// the fraction `fraction` of the way to the next input sample; normalised so that their
// sum is 1 and a constant signal stays constant.
void Weights(const KernelTable& table, double fraction, double cutoff, int reach, float* out) {
  double sum = 0.0;
  for (int k = -reach; k <= reach; ++k) {
    float w = KernelAt(table, (fraction - double(k)) * cutoff);
    out[k + reach] = w;
    sum += w;
  }
  const float scale = sum > 0.0 ? float(1.0 / sum) : 0.0f;
  for (int k = 0; k <= 2 * reach; ++k)
    out[k] *= scale;
}

}  // namespace

size_t ResampledLength(size_t frames, int from_rate, int to_rate) {
  if (from_rate <= 0 || to_rate <= 0) return 0;
  return size_t(uint64_t(frames) * uint64_t(to_rate) / uint64_t(from_rate));
}

std::vector<float> Resample(const std::vector<float>& input, int from_rate, int to_rate) {
  const size_t out_length = ResampledLength(input.size(), from_rate, to_rate);
  if (from_rate == to_rate) return input;
  std::vector<float> output(out_length);
  if (out_length == 0) return output;
  const KernelTable& table = Kernel();
  // Cut-off as a fraction of the input's Nyquist frequency; the kernel reaches this many
  // input samples to either side.
  const double cutoff = kRolloff * std::min(1.0, double(to_rate) / double(from_rate));
  const int reach = int(std::ceil(kZeroCrossings / cutoff));
  const int taps = 2 * reach + 1;

  // Output sample n sits at input position n * from / to: its fraction repeats every
  // to / gcd samples.
  const uint64_t from = uint64_t(from_rate), to = uint64_t(to_rate);
  const uint64_t phases = to / std::gcd(from, to);
  std::vector<float> phase_table;
  if (phases <= kMaxPhases && phases * size_t(taps) <= kMaxPhaseTable) {
    phase_table.resize(size_t(phases) * size_t(taps));
    for (uint64_t p = 0; p < phases; ++p) {
      double fraction = double((p * from) % to) / double(to);
      Weights(table, fraction, cutoff, reach, &phase_table[size_t(p) * size_t(taps)]);
    }
  }
  std::vector<float> weights(static_cast<size_t>(taps));
  const int64_t length = int64_t(input.size());
  for (size_t n = 0; n < out_length; ++n) {
    const uint64_t numerator = uint64_t(n) * from;
    const int64_t whole = int64_t(numerator / to);
    const float* w;
    if (!phase_table.empty()) {
      w = &phase_table[size_t(n % phases) * size_t(taps)];
    } else {
      Weights(table, double(numerator % to) / double(to), cutoff, reach, weights.data());
      w = weights.data();
    }
    // Samples outside the recording count as silence.
    const int64_t first = whole - reach;
    const int64_t k_begin = std::max<int64_t>(0, -first);
    const int64_t k_end = std::min<int64_t>(taps, length - first);
    float sum = 0.0f;
    for (int64_t k = k_begin; k < k_end; ++k)
      sum += w[k] * input[size_t(first + k)];
    output[n] = sum;
  }
  return output;
}

}  // namespace pf::audio
