// Any bytes as the Word File index: reading it must neither crash nor keep an entry that is
// no listed Word File of the device, and the index written back must read as the library.
#include <stdlib.h>
#include <unistd.h>

#include <climits>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "context/program_context.h"
#include "platform/files.h"
#include "platform/runtime.h"
#include "platform/text.h"
#include "support/scratch_device.h"
#include "worddata/word_library.h"

namespace {

const char16_t* kIndexPath = u"\\Program Files\\Verbarium\\wfi.vrb";
const char16_t* kWordFiles[] = {u"\\My Documents\\VRBS\\Alpha.xwf",
                                u"\\My Documents\\VRBS\\Beta.xwf", u"\\Storage\\Gamma.xwf"};

int g_listed = 0;
void CountListed(const char16_t* /*name*/, int /*select*/) {
  ++g_listed;
}

bool SetUpDevice() {
  SetUpScratchDevice(ScratchPlace::kMemory);
  pf::CreateFolder(u"\\Storage");
  for (const char16_t* path : kWordFiles) {
    if (pf::ReplaceFile(path, "xwf", 3) != 0) abort();  // only their existence matters here
  }
  MainScreenInterface screen;
  screen.add_word_file_to_list = CountListed;
  SetMainScreenInterface(screen);
  return true;
}

std::vector<uint8_t> ReadWholeFile(const char16_t* path) {
  std::vector<uint8_t> bytes;
  pf::File* file = pf::OpenFileForReading(path);
  if (file == nullptr) return bytes;
  bytes.resize(size_t(pf::GetFileSize(file)));
  if (pf::ReadFile(file, bytes.data(), int(bytes.size())) != int(bytes.size())) abort();
  pf::CloseFile(file);
  return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = SetUpDevice();
  (void)ready;
  if (size > size_t(INT_MAX)) return 0;
  if (pf::ReplaceFile(kIndexPath, data, size) != 0) abort();
  ResetWordLibraryForTests();
  g_listed = 0;

  if (LoadWordFileIndex() != 0) abort();
  const int count = GetWordFileCount();
  if (count != g_listed || int64_t(count) * 520 + 4 > int64_t(size) + 4) abort();
  for (int i = 0; i < count; ++i) {
    const char16_t* path = GetWordFilePath(i);
    if (path == nullptr || IsWordFilePath(path) == 0 || FileExists(path) == 0) abort();
  }
  if (GetWordFilePath(count) != nullptr || GetWordFilePath(-1) != nullptr) abort();

  // The index on disk now reads as the library: the same count and paths.
  const std::vector<uint8_t> stored = ReadWholeFile(kIndexPath);
  if (stored.size() < 4) abort();
  const int32_t stored_count = int32_t(uint32_t(stored[0]) | uint32_t(stored[1]) << 8 |
                                       uint32_t(stored[2]) << 16 | uint32_t(stored[3]) << 24);
  if (stored_count != count || stored.size() < 4 + size_t(count) * 520) abort();
  for (int i = 0; i < count; ++i) {
    const uint8_t* record = stored.data() + 4 + size_t(i) * 520;
    const char16_t* path = GetWordFilePath(i);
    for (size_t unit = 0;; ++unit) {
      const char16_t stored_unit = char16_t(record[2 * unit] | record[2 * unit + 1] << 8);
      if (stored_unit != path[unit]) abort();
      if (stored_unit == 0) break;
    }
  }
  return 0;
}
