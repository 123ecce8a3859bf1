// The program's entry on the desktop and in the page: the platform's launcher runs WinMain,
// with the program's own checks, backup and restore as its hooks, or writes the learner's
// history for `--history FILE.csv`.
#include <cstdio>
#include <string>

#include "context/program_context.h"
#include "device_data/launcher_hooks.h"
#include "platform/files.h"
#include "platform/launcher.h"
#include "resources/verbarium_resources.h"
#include "shell/win_main.h"
#include "worddata/journal.h"

namespace {

int WriteHistory(const std::string& csv_host_path) {
  SetProgramFolderFromPath(pf::GetProgramFilePath());
  int rows = 0;
  if (WriteJournalCsv(csv_host_path, &rows) != 0) {
    std::fprintf(stderr, "verbarium: cannot write '%s'\n", csv_host_path.c_str());
    return 1;
  }
  std::printf("%d records written to %s\n", rows, csv_host_path.c_str());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  pf::SetProgramHooks(DeviceDataHooks());
  pf::SetHistoryWriter(WriteHistory);
  return pf::RunLauncher(argc, argv, GetVerbariumResources(), WinMain);
}
