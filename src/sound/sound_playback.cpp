#include "sound/sound_playback.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iterator>

#include "context/program_context.h"
#include "platform/audio/sound_library.h"
#include "platform/files.h"
#include "platform/text.h"

namespace {

constexpr int kMixRate = 22050;
constexpr int kSoftwareChannels = 12;
constexpr int kFullVolume = 255;

// The copy of the last word sound handed to the library, and the sample made from it.
// Both live until the next word sound replaces them; a channel still playing the old
// sample keeps its own reference to the decoded data.
void* g_sound_image = nullptr;
pf::SoundSample* g_sample = nullptr;
// "word INDEX " and a word's text of at most 255 units.
char16_t g_next_name[300] = u"";

int LoadWordSoundAndMaybePlay(const void* image, int size, bool play) {
  std::free(g_sound_image);
  g_sound_image = nullptr;
  pf::SoundFreeSample(g_sample);
  g_sample = nullptr;

  pf::SoundSetVolume(pf::kSoundAllChannels, kFullVolume);
  if (image != nullptr && size > 0) {
    g_sound_image = std::malloc(size_t(size));
    if (g_sound_image != nullptr) std::memcpy(g_sound_image, image, size_t(size));
  }
  pf::SoundInit(kMixRate, kSoftwareChannels);
  if (g_sound_image != nullptr) g_sample = pf::SoundLoadFromMemory(g_sound_image, size_t(size));
  pf::SoundSetLabel(g_sample, g_next_name[0] != 0 ? g_next_name : u"word");
  g_next_name[0] = 0;

  const int64_t length = pf::SoundGetLength(g_sample);
  const int64_t rate = pf::SoundGetOutputRate();
  if (play) pf::SoundPlay(pf::kSoundFreeChannel, g_sample);
  // 64-bit: a long recording's length times 1000 does not fit an int.
  return rate > 0 ? int(length * 1000 / rate) : 0;
}

}  // namespace

void NameNextWordSound(int index, const char16_t* text) {
  pf::TextFormat(g_next_name, std::size(g_next_name), "word %d ", index);
  pf::TextAppend(g_next_name, std::size(g_next_name), text != nullptr ? text : u"");
}

int LoadWordSound(const void* image, int size) {
  return LoadWordSoundAndMaybePlay(image, size, false);
}

int PlayWordSound(const void* image, int size) {
  return LoadWordSoundAndMaybePlay(image, size, true);
}

void PlayInterfaceSound(int number) {
  char16_t relative[32];
  pf::TextFormat(relative, 32, "res/%d.wav", number);
  char16_t path[pf::kMaxPath];
  MakeProgramPath(path, pf::kMaxPath, relative);
  char16_t label[32];
  pf::TextFormat(label, 32, "interface %d", number);
  pf::PlaySoundFile(path, label);
}
