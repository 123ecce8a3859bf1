// The program's own resources: string table, menu and menu bar 102, accelerator table 3
// and the About text (TEXT 51000).
#pragma once

#include "platform/resources/program_resources.h"

const pf::ProgramResources* GetVerbariumResources();
