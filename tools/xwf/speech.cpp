#include "speech.h"

#include <espeak-ng/speak_lib.h>

#include <algorithm>
#include <cstdlib>
#include <new>

#ifndef XWF_WAV_ONLY
#include "platform/audio/sound_encoder.h"
#endif
#include "wav_image.h"

namespace {

constexpr int kWordsPerMinute = 150;  // a little slower than eSpeak's default, for learners
constexpr int kSilenceLevel = 200;    // of 32767: below this counts as silence
constexpr int kMarginMs = 30;         // kept around the speech

int g_rate = 0;                // eSpeak's output rate, 0 while not started
bool g_out_of_memory = false;  // the callback could not keep the samples

// Called from eSpeak's C code: nothing may be thrown through it.
int CollectSamples(short* samples, int count, espeak_EVENT* events) {
  if (samples == nullptr || count <= 0) return 0;
  auto* out = static_cast<std::vector<int16_t>*>(events->user_data);
  try {
    out->insert(out->end(), samples, samples + count);
  } catch (const std::bad_alloc&) {
    g_out_of_memory = true;
    return 1;  // stop
  }
  return 0;  // go on
}

void TrimSilence(std::vector<int16_t>* samples) {
  auto loud = [](int16_t s) { return std::abs(int(s)) > kSilenceLevel; };
  auto first = std::find_if(samples->begin(), samples->end(), loud);
  if (first == samples->end()) return;  // nothing loud: leave it as it is
  // base() points one past the last loud sample, so it serves as an exclusive end.
  auto last = std::find_if(samples->rbegin(), samples->rend(), loud).base();
  // At 22050 Hz the margin is 661 samples.
  const long margin = long(g_rate) * kMarginMs / 1000;
  long begin = std::max(0L, long(first - samples->begin()) - margin);
  long end = std::min(long(samples->size()), long(last - samples->begin()) + margin);
  // The tail goes first; erasing the front would shift the position that end stands for.
  samples->erase(samples->begin() + end, samples->end());
  samples->erase(samples->begin(), samples->begin() + begin);
}

}  // namespace

bool StartSpeech(const std::string& voice, std::string* error) {
  // Later calls skip the start and just change the voice.
  if (g_rate == 0) {
    int rate = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, espeakINITIALIZE_DONT_EXIT);
    if (rate <= 0) {
      *error = "eSpeak NG cannot start (is espeak-ng-data installed?)";
      return false;
    }
    g_rate = rate;
    espeak_SetSynthCallback(CollectSamples);
  }
  if (espeak_SetVoiceByName(voice.c_str()) != EE_OK) {
    *error = "eSpeak NG has no voice \"" + voice + "\"";
    return false;
  }
  espeak_SetParameter(espeakRATE, kWordsPerMinute, 0);
  return true;
}

bool SynthesiseWord(const std::string& word_utf8, SpeechCodec codec, std::vector<uint8_t>* image,
                    std::string* error) {
  std::vector<int16_t> samples;
  espeak_ERROR result = espeak_Synth(word_utf8.c_str(), word_utf8.size() + 1, 0, POS_CHARACTER, 0,
                                     espeakCHARS_UTF8, nullptr, &samples);
  if (g_out_of_memory) {  // told as every other allocation failure is
    g_out_of_memory = false;
    throw std::bad_alloc();
  }
  if (result != EE_OK || samples.empty()) {
    *error = "eSpeak NG could not pronounce \"" + word_utf8 + "\"";
    return false;
  }
  TrimSilence(&samples);
  if (codec == SpeechCodec::kWav) {
    *image = MakeWavImage(samples, g_rate);
    return true;
  }
#ifdef XWF_WAV_ONLY
  // The page's build: its sound library decodes only.
  *error = "this build of xwf stores pronunciations as WAV only";
  return false;
#else
  std::vector<float> speech(samples.size());
  for (size_t i = 0; i < samples.size(); ++i)
    speech[i] = float(samples[i]) / 32768.0f;
  if (!pf::audio::EncodeOpusImage(speech, g_rate, image)) {
    *error = "the Opus encoder refused \"" + word_utf8 + "\"";
    return false;
  }
  return true;
#endif
}

void StopSpeech() {
  if (g_rate == 0) return;
  espeak_Terminate();
  g_rate = 0;
}
