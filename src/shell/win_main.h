// The program's entry and start-up.
#pragma once

#include "platform/resources/program_resources.h"

// Runs the program: start-up, then the message loop. Returns the exit code.
int WinMain(pf::Instance* instance, int show_mode);
// Start-up: 1 when the main window is up, 0 when this copy ends at once (another copy
// runs already, or the main window could not be made).
int InitInstance(pf::Instance* instance, int show_mode);
// For headless scenarios: WinMain with an instance made from the program's resources.
int RunVerbarium();
