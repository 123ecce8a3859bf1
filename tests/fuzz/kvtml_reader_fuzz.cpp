// Any bytes as a KVTML lesson: parsing it, looking up its translations and turning its
// sound links into paths must neither crash nor hang, and a refusal always says why.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "kvtml_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  KvtmlLesson lesson;
  std::string error;
  if (!ParseKvtml(bytes, &lesson, &error)) {
    if (error.empty()) abort();
    return 0;
  }
  if (lesson.identifiers.empty()) abort();
  for (const KvtmlEntry& entry : lesson.entries) {
    for (const KvtmlIdentifier& identifier : lesson.identifiers) {
      const KvtmlTranslation* translation = lesson.For(entry, identifier.id);
      if (translation == nullptr) continue;
      std::string path;
      if (KvtmlSoundPath(std::string(lesson.Text(translation->sound)), "/nonexistent-lesson-folder",
                         &path) &&
          path.empty()) {
        abort();
      }
    }
  }
  return 0;
}
