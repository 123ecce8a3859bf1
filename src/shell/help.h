// Help: the program's HTML help page, ProgramFolder + "help/help.htm", opened with the
// shell in the platform's browser.
#pragma once

#include "platform/ui/window.h"

// Hands the page to the shell and returns at once; a missing page or browser is not
// reported.
void ShowHelp(pf::Window* owner);
