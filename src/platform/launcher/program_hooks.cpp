/*
 * Holds the process's one set of hooks, all null until set.
 */
#include "platform/launcher/program_hooks.h"

namespace pf {

namespace {
ProgramHooks g_hooks;
}

void SetProgramHooks(const ProgramHooks& hooks) {
  g_hooks = hooks;
}

const ProgramHooks& GetProgramHooks() {
  return g_hooks;
}

}  // namespace pf
