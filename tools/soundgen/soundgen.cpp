// soundgen: synthesises the interface sounds into OUTPUT_DIR/<number>.wav, 16-bit mono
// PCM at 22050 Hz.
//
//   soundgen OUTPUT_DIR
//
// Every sound is a few notes, each a sum of sine partials under an envelope: a short
// raised-cosine attack, an exponential decay, and a raised-cosine release that reaches
// exactly zero at the note's end, so that no sound starts or stops with a click.

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/files.h"

namespace {

constexpr int kRate = 22050;
constexpr double kPi = 3.14159265358979323846;

struct Partial {
  double ratio;      // frequency relative to the note's
  double amplitude;  // relative to the note's
};

struct Note {
  double start_ms;
  double length_ms;
  double frequency;
  double amplitude;  // peak, 1.0 = full scale
  double decay_ms;   // time constant of the exponential decay; 0 for none
  double attack_ms;
  double release_ms;
  double glide;  // frequency at the end relative to the start (1 = steady)
  const Partial* partials;
  int partial_count;
};

struct Sound {
  int number;
  const char* what;
  double length_ms;
  const Note* notes;
  int note_count;
};

// A bell-like tone: the fundamental, a soft octave and a faint inharmonic shimmer.
constexpr Partial kBell[] = {{1.0, 1.0}, {2.0, 0.28}, {3.01, 0.07}, {4.2, 0.03}};
// A warm, rounder tone for the "wrong" sound: odd harmonics like a soft reed.
constexpr Partial kWarm[] = {{1.0, 1.0}, {2.0, 0.18}, {3.0, 0.22}, {5.0, 0.05}};
// Clicks: a short tone with a body an octave below.
constexpr Partial kClick[] = {{1.0, 1.0}, {0.5, 0.45}, {2.7, 0.12}};
constexpr Partial kTick[] = {{1.0, 1.0}, {1.5, 0.25}};

template <typename T, int N>
constexpr int CountOf(const T (&)[N]) {
  return N;
}

// 0: a message box opens, or an answer is wrong: two low notes falling a minor third.
constexpr Note kWrong[] = {
    {0, 150, 392.0, 0.30, 140, 6, 40, 0.99, kWarm, CountOf(kWarm)},
    {135, 165, 329.6, 0.30, 150, 6, 60, 0.98, kWarm, CountOf(kWarm)},
};
// 1: the exercise is complete: a rising C major arpeggio whose last note rings on.
constexpr Note kComplete[] = {
    {0, 200, 523.25, 0.30, 120, 3, 60, 1.0, kBell, CountOf(kBell)},
    {120, 200, 659.25, 0.30, 120, 3, 60, 1.0, kBell, CountOf(kBell)},
    {240, 260, 783.99, 0.34, 170, 3, 90, 1.0, kBell, CountOf(kBell)},
};
// 2: a button or key is pressed: a soft, short click.
constexpr Note kPress[] = {
    {0, 34, 1750.0, 0.22, 7, 0.8, 10, 0.85, kClick, CountOf(kClick)},
};
// 6: a pressed button is released: a lighter, higher tick.
constexpr Note kRelease[] = {
    {0, 28, 2500.0, 0.12, 5, 0.8, 10, 0.9, kTick, CountOf(kTick)},
};
// 7: a right answer with more to come: two notes rising a fourth.
constexpr Note kRight[] = {
    {0, 150, 659.25, 0.30, 110, 3, 50, 1.0, kBell, CountOf(kBell)},
    {95, 155, 880.0, 0.32, 120, 3, 70, 1.0, kBell, CountOf(kBell)},
};

constexpr Sound kSounds[] = {
    {0, "wrong answer / message box", 300, kWrong, CountOf(kWrong)},
    {1, "exercise complete", 500, kComplete, CountOf(kComplete)},
    {2, "button or key pressed", 34, kPress, CountOf(kPress)},
    {6, "button released", 28, kRelease, CountOf(kRelease)},
    {7, "right answer", 250, kRight, CountOf(kRight)},
};

double RaisedCosine(double t) {
  return 0.5 - 0.5 * std::cos(kPi * t);
}  // 0..1 for t 0..1

void AddNote(const Note& note, std::vector<double>* mix) {
  const int first = int(std::lround(note.start_ms * kRate / 1000.0));
  const int count = int(std::lround(note.length_ms * kRate / 1000.0));
  const double attack = note.attack_ms * kRate / 1000.0;
  const double release = note.release_ms * kRate / 1000.0;
  std::vector<double> phase(size_t(note.partial_count), 0.0);
  for (int i = 0; i < count && first + i < int(mix->size()); ++i) {
    double envelope = 1.0;
    if (i < attack) envelope *= RaisedCosine(i / attack);
    if (note.decay_ms > 0) envelope *= std::exp(-(i / double(kRate)) * 1000.0 / note.decay_ms);
    const int left = count - 1 - i;
    if (left < release) envelope *= RaisedCosine(left / release);
    const double progress = double(i) / count;
    const double frequency = note.frequency * std::pow(note.glide, progress);
    double value = 0;
    for (int p = 0; p < note.partial_count; ++p) {
      phase[size_t(p)] += 2 * kPi * frequency * note.partials[p].ratio / kRate;
      value += note.partials[p].amplitude * std::sin(phase[size_t(p)]);
    }
    (*mix)[size_t(first + i)] += note.amplitude * envelope * value;
  }
}

std::vector<int16_t> Render(const Sound& sound) {
  std::vector<double> mix(size_t(std::lround(sound.length_ms * kRate / 1000.0)), 0.0);
  for (int i = 0; i < sound.note_count; ++i)
    AddNote(sound.notes[i], &mix);
  std::vector<int16_t> samples(mix.size());
  for (size_t i = 0; i < mix.size(); ++i) {
    const double clipped = std::fmax(-1.0, std::fmin(1.0, mix[i]));
    samples[i] = int16_t(std::lround(clipped * 32767.0));
  }
  return samples;
}

void AppendU32(std::string* out, uint32_t v) {
  for (int s = 0; s < 32; s += 8)
    out->push_back(char(v >> s));
}
void AppendU16(std::string* out, uint16_t v) {
  out->push_back(char(v));
  out->push_back(char(v >> 8));
}

std::string WavFile(const std::vector<int16_t>& samples) {
  const uint32_t data_bytes = uint32_t(samples.size() * 2);
  std::string out = "RIFF";
  AppendU32(&out, 36 + data_bytes);
  out += "WAVEfmt ";
  AppendU32(&out, 16);
  AppendU16(&out, 1);  // PCM
  AppendU16(&out, 1);  // mono
  AppendU32(&out, kRate);
  AppendU32(&out, kRate * 2);  // bytes per second
  AppendU16(&out, 2);          // bytes per frame
  AppendU16(&out, 16);         // bits per sample
  out += "data";
  AppendU32(&out, data_bytes);
  for (int16_t s : samples)
    AppendU16(&out, uint16_t(s));
  return out;
}

// Through a flushed temporary file and a rename, so that a reader never sees half a file.
bool WriteAtomically(const std::string& path, const std::string& bytes) {
  return pf::ReplaceHostFile(path, bytes.data(), bytes.size()) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: soundgen OUTPUT_DIR\n");
    return 2;
  }
  for (const Sound& sound : kSounds) {
    const std::string path = std::string(argv[1]) + "/" + std::to_string(sound.number) + ".wav";
    if (!WriteAtomically(path, WavFile(Render(sound)))) {
      std::fprintf(stderr, "soundgen: cannot write %s\n", path.c_str());
      return 1;
    }
  }
  return 0;
}
