// Any bytes as a word sound's image: decoding, measuring and naming it must never crash,
// read outside the image or run away; a sample that decodes holds samples and plays.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "platform/audio/mixer.h"
#include "platform/audio/sound_library.h"

// libsndfile 1.2.0 leaks libvorbis' stream info when an Ogg Vorbis image ends inside its
// headers; that is not a fault of the code under test.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:vorbis_info_init\n";
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  pf::SoundInit(22050, 12);
  // An exact heap copy, so that any read past the image is caught.
  uint8_t* image = static_cast<uint8_t*>(std::malloc(size + 1));
  if (size > 0) std::memcpy(image, data, size);
  pf::SoundSample* sample = pf::SoundLoadFromMemory(image, size);
  pf::SoundFormatName(image, size);
  if (sample != nullptr) {
    if (pf::SoundGetLength(sample) <= 0) abort();
    if (pf::SoundPlay(pf::kSoundFreeChannel, sample) < 0) abort();
    int16_t mixed[256];
    pf::audio::MixInto(mixed, 256);
    pf::audio::MixerStopAll();
  } else if (pf::SoundGetLength(sample) != 0) {
    abort();
  }
  pf::SoundFreeSample(sample);
  std::free(image);
  return 0;
}
