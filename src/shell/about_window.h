// The About window: a short text about the program and its build number over the main
// screen, in a group frame titled "About Verbarium". Window class "About Window".
#pragma once

#include "controls/group_frame.h"
#include "controls/push_button.h"
#include "platform/ui/window.h"

constexpr const char* kAboutWindowClass = "About Window";
constexpr int kAboutTextResource = 51000;  // a TEXT resource of the program

struct AboutWindow {
  pf::Window* window = nullptr;    // null while closed
  const char16_t* text = nullptr;  // the About text after its byte-order mark, or null
  int text_length = 0;             // in UTF-16 units
  GroupFrame frame;
  PushButton close_button;
};

// Builds and shows the window over the main window; nothing when it is open already.
// Non-zero when it is open afterwards.
int ShowAboutWindow();
int CloseAboutWindow();  // the "Close" button's action

// For tests: the open window's record, or null.
const AboutWindow* GetAboutWindow();
