#include "support/scratch_device.h"

#include <stdlib.h>
#include <unistd.h>

#include <filesystem>

#include "context/program_context.h"
#include "platform/files.h"
#include "platform/runtime.h"

std::string SetUpScratchDevice(ScratchPlace place) {
  const bool in_memory = place == ScratchPlace::kMemory && access("/dev/shm", W_OK) == 0;
  std::string folder = std::string(in_memory ? "/dev/shm" : "/tmp") + "/verbarium-scratch-XXXXXX";
  if (mkdtemp(folder.data()) == nullptr) abort();
  static std::string removed_at_exit;
  removed_at_exit = folder;
  atexit([] { std::filesystem::remove_all(removed_at_exit); });
  pf::SetDeviceRoot(folder);
  pf::SetDebugEcho(false);
  SetProgramFolderFromPath(pf::GetProgramFilePath());
  for (const char16_t* path :
       {u"\\Program Files", u"\\Program Files\\Verbarium", u"\\Program Files\\Verbarium\\data",
        u"\\My Documents", u"\\My Documents\\VRBS"}) {
    pf::CreateFolder(path);
  }
  return folder;
}
