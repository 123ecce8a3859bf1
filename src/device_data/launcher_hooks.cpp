/*
 * Fills the launcher's table of hooks with this program's functions; only the Word File check
 * needs an adapter, which turns its result code and text buffer into a string, empty when the file
 * opens.
 */
#include "device_data/launcher_hooks.h"

#include "device_data/backup.h"
#include "device_data/restore.h"
#include "worddata/word_file_check.h"

namespace {

std::string WordFileFaultOf(const char16_t* device_path) {
  char text[200] = "";
  if (CheckWordFileAt(device_path, WordFileCheckDepth::kEveryRecord, text, sizeof text) ==
      kWordFileOpened) {
    return "";
  }
  return text;
}

}  // namespace

pf::ProgramHooks DeviceDataHooks() {
  pf::ProgramHooks hooks;
  hooks.word_file_fault = &WordFileFaultOf;
  hooks.back_up = &BackUpDevice;
  hooks.restore = &RestoreBackup;
  hooks.finish_interrupted_restore = &FinishInterruptedRestore;
  return hooks;
}
