// The program's entry on the desktop: the platform's launcher runs WinMain.
#include "platform/launcher.h"
#include "resources/verbarium_resources.h"
#include "shell/win_main.h"

int main(int argc, char** argv) {
  return pf::RunLauncher(argc, argv, GetVerbariumResources(), WinMain);
}
