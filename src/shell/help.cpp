#include "shell/help.h"

#include "platform/files.h"
#include "platform/shell/shell_open.h"
#include "shell/program_context.h"

void ShowHelp(pf::Window* /*owner*/) {
  char16_t path[pf::kMaxPath];
  MakeProgramPath(path, pf::kMaxPath, u"help/help.htm");
  pf::ShellOpen(path, pf::ShellWait::kNoWait);
}
