// What the platform's launcher is given of the program's own code (platform/launcher/
// program_hooks.h): the Word File check for files brought in, and backup and restore.
#pragma once

#include "platform/launcher/program_hooks.h"

pf::ProgramHooks DeviceDataHooks();
