// Any bytes as a backup to restore: the check must neither crash nor write anything, and
// say why it refused (or what it would put back). The same bytes as a Word File go through
// the whole Word File check too.
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "device_data/restore.h"
#include "platform/files.h"
#include "support/scratch_device.h"
#include "worddata/word_file_check.h"

namespace {

std::string g_root;

bool SetUpDevice() {
  g_root = SetUpScratchDevice(ScratchPlace::kMemory);
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = SetUpDevice();
  (void)ready;
  if (size > size_t(INT_MAX)) return 0;
  const std::string zip = g_root + "/backup.zip";
  if (pf::ReplaceHostFile(zip, data, size) != 0) abort();
  std::string told;
  RestoreBackup(zip, false, &told);
  if (told.empty()) abort();
  if (std::filesystem::exists(g_root + "/Program Files/Verbarium/.restoring")) abort();

  if (pf::ReplaceFile(u"\\My Documents\\VRBS\\Fuzzed.xwf", data, size) != 0) abort();
  char text[200] = "";
  const WordFileFault fault = CheckWordFileAt(u"\\My Documents\\VRBS\\Fuzzed.xwf",
                                              WordFileCheckDepth::kEveryRecord, text, sizeof text);
  if ((fault == kWordFileOpened) != (text[0] == 0)) abort();  // a fault always says why
  return 0;
}
