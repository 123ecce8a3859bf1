// The program's entry and start-up.
#pragma once

#include "platform/resources/program_resources.h"

// Runs the program: start-up, then the message loop. Returns the exit code.
int WinMain(pf::Instance* instance, int show_mode);
// For headless scenarios: WinMain with an instance made from the program's resources.
int RunVerbarium();
