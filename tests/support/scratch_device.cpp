/*
 * Picks a writable host parent, makes a uniquely named folder there, registers its removal at
 * exit, and only then points the platform layer at it and creates the device's folders.
 */
#include "support/scratch_device.h"

#include <stdlib.h>
#include <unistd.h>

#include <filesystem>

#include "context/program_context.h"
#include "platform/files.h"
#include "platform/runtime.h"

std::string SetUpScratchDevice(ScratchPlace place) {
  const bool in_memory = place == ScratchPlace::kMemory && access("/dev/shm", W_OK) == 0;
  // The build folder rather than /tmp for a disk: /tmp is a memory file system on many hosts.
  std::string parent = in_memory ? "/dev/shm" : VERBARIUM_BINARY_DIR;
  if (!in_memory && access(parent.c_str(), W_OK) != 0) parent = "/tmp";
  std::string folder = parent + "/verbarium-scratch-XXXXXX";
  if (mkdtemp(folder.data()) == nullptr) abort();
  // Static because atexit takes a plain function pointer: the lambda can capture nothing, and it
  // runs after this call has returned.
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
