// "Open with the shell": a help page goes to the host's browser, an installation package
// to the installer command the launcher was given. Paths travel as separate arguments.
#pragma once

#include <string>

namespace pf {

enum class ShellWait { kNoWait, kWaitForExit };

// 0 when it was handed over (and, with kWaitForExit, the process has ended); -1 when it
// cannot be opened (no handler, no installer command, the file missing).
int ShellOpen(const char16_t* device_path, ShellWait wait);

void SetInstallerCommand(const std::string& command);  // empty: packages cannot be opened
void SetBrowserCommand(const std::string& command);    // default "xdg-open"

}  // namespace pf
