// The handheld shell's chrome: the title bar at the top of the screen (the active
// top-level window's title and a clock) and the soft-key menu bar at the bottom.
#pragma once

#include "platform/resources/program_resources.h"
#include "platform/ui/window.h"

namespace pf {

constexpr int kTitleBarHeight = 26;
constexpr int kMenuBarHeight = 26;

// The chrome's window classes (for tests and tools that look for them).
constexpr const char* kTitleBarClass = "ShellTitleBar";
constexpr const char* kMenuBarClass = "ShellMenuBar";
constexpr const char* kMenuPopupClass = "ShellMenuPopup";

// Where the title bar's clock takes its time from: the host's local time (the desktop), or
// a fixed start plus the platform clock, so that headless runs and their screenshots repeat.
// kAuto: the fixed start under the headless backend, else the host's local time.
enum class TitleBarClock { kAuto, kHostLocalTime, kFixedStart };

// Creates the title bar window; the launcher calls it once before the program starts.
// A second call gives the same window.
Window* CreateTitleBar(TitleBarClock clock = TitleBarClock::kAuto);

// A menu bar for the owner from a menu-bar resource: one button per popup along the
// bottom of the screen, each opening its popup menu upward. Choosing an item posts
// kMsgCommand (the item's command) to the owner. Null when the resource is missing.
Window* CreateMenuBar(Window* owner, const Instance* instance, int menu_bar_id);
// Greys or enables an item by command in whichever popup holds it; false: no such item.
bool EnableMenuCommand(Window* menu_bar, int command, bool enable);
bool IsMenuCommandEnabled(Window* menu_bar, int command);
// Closes an open popup menu of the menu bar, if any.
void CloseMenuPopup(Window* menu_bar);

// The shell's handling of activation and setting changes for a top-level window.
struct ShellActivationInfo {
  uint32_t size = 12;
  uint32_t reserved[2] = {0, 0};
};
void ShellHandleActivate(Window* window, uintptr_t wparam, intptr_t lparam,
                         ShellActivationInfo* info);
void ShellHandleSettingChange(Window* window, uintptr_t wparam, intptr_t lparam,
                              ShellActivationInfo* info);

}  // namespace pf
