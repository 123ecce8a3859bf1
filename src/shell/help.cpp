/*
 * Builds the help page's path in a stack buffer and passes it on without waiting.
 */
#include "shell/help.h"

#include "context/program_context.h"
#include "platform/files.h"
#include "platform/shell/shell_open.h"

void ShowHelp(pf::Window* /*owner*/) {
  char16_t path[pf::kMaxPath];
  MakeProgramPath(path, pf::kMaxPath, u"help/help.htm");
  pf::ShellOpen(path, pf::ShellWait::kNoWait);
}
