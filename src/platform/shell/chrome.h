// The handheld shell's chrome: the title bar at the top of the screen (the active
// top-level window's title and a clock) and the soft-key menu bar at the bottom.
#pragma once

#include "platform/resources/program_resources.h"
#include "platform/ui/window.h"

namespace pf {

constexpr int kTitleBarHeight = 26;
constexpr int kMenuBarHeight = 26;

// Creates the title bar window; the launcher calls it once before the program starts.
Window* CreateTitleBar();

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
