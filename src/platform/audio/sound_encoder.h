// Encoding of a mono recording into a complete Ogg Opus file image at a speech bitrate, for
// the tools that write Word Files: a pronunciation of a second or two takes two or three kB
// instead of a WAV's forty or more, and the decoder reads it back like any recording.
#pragma once

#include <cstdint>
#include <vector>

namespace pf::audio {

constexpr int kOpusSpeechBitrate = 16000;  // bits per second: clear speech, mono

// The samples (-1..1, at `rate`, any rate) as Ogg Opus at kOpusSpeechBitrate. The same
// samples always give the same bytes (the stream's serial number is fixed), so that a Word
// File is a function of its list. False when the encoder refuses.
bool EncodeOpusImage(const std::vector<float>& samples, int rate, std::vector<uint8_t>* image);

}  // namespace pf::audio
