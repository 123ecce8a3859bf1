// Any bytes as a Word File: opening it and reading its words, and a few indexes outside
// it, the damage check and a new version's reading of its words, must neither crash nor
// read outside what the file holds.
#include <stdlib.h>
#include <unistd.h>

#include <climits>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "context/program_context.h"
#include "platform/files.h"
#include "platform/runtime.h"
#include "support/scratch_device.h"
#include "worddata/word_file.h"
#include "worddata/word_file_check.h"
#include "worddata/word_file_versions.h"

namespace {

constexpr int kReadBound = 64;

// A device of its own, in memory when the host has a memory file system (score files are
// synced to disk at every save).
bool SetUpDevice() {
  SetUpScratchDevice(ScratchPlace::kMemory);
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = SetUpDevice();
  (void)ready;
  if (size > size_t(INT_MAX)) return 0;
  const char16_t* path = u"\\My Documents\\Fuzz.xwf";
  pf::File* file = pf::CreateFileForWriting(path);
  if (file == nullptr) abort();
  pf::WriteFile(file, data, int(size));
  pf::CloseFile(file);
  // Each input starts without the score file an earlier one left.
  pf::DeleteDeviceFile(u"\\Program Files\\Verbarium\\data\\Fuzz.sf");
  pf::DeleteDeviceFile(u"\\Program Files\\Verbarium\\data\\Fuzz.sf.bak");

  // The damage check and a new version's reading of the words by text: any file.
  WordFileDamage damage;
  FindWordFileDamage(path, &damage);
  if (damage.unreadable < 0 || damage.unreadable > damage.words) abort();
  VersionChanges changes;
  CarryProgressToNewVersion(path, path, &changes);
  if (changes.added != changes.removed) abort();  // against itself: only unreadable words differ
  TakeReplacedWordFile(path);

  if (OpenWordFile(path) == nullptr) {
    if (ReadWord(0, 0, nullptr) != nullptr) abort();  // nothing is open
    return 0;
  }
  const int count = GetWordCount();
  for (int i = 0; i < count && i < kReadBound; ++i) {
    const WordTexts* texts = ReadWord(i, 0, nullptr);
    if (texts == nullptr || texts->Word[kWordTextUnits - 1] != 0 ||
        texts->AltWord[kWordTextUnits - 1] != 0 || texts->Meaning[kWordTextUnits - 1] != 0) {
      abort();
    }
  }
  for (int index : {-1, count, count + 1, INT_MAX, INT_MIN}) {
    const WordTexts* texts = ReadWord(index, 0, nullptr);
    if (texts == nullptr || texts->Word[0] != 0 || WordHasSound() != 0) abort();
  }
  return 0;
}
