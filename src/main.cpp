// The program's entry on the desktop: the platform's launcher runs WinMain, or writes the
// learner's history for `--history FILE.csv`.
#include <cstdio>
#include <string>

#include "context/program_context.h"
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
  pf::SetHistoryWriter(WriteHistory);
  return pf::RunLauncher(argc, argv, GetVerbariumResources(), WinMain);
}
