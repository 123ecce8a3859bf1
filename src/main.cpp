// The program's entry on the desktop and in the page: the platform's launcher runs WinMain,
// with the program's own checks, backup and restore as its hooks.
#include "device_data/launcher_hooks.h"
#include "platform/launcher.h"
#include "resources/verbarium_resources.h"
#include "shell/win_main.h"

int main(int argc, char** argv) {
  pf::SetProgramHooks(DeviceDataHooks());
  return pf::RunLauncher(argc, argv, GetVerbariumResources(), WinMain);
}
