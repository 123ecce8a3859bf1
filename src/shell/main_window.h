// The main window: its creation (libraries, control classes, the screen-size question, the
// menu bar, the Word File list filled from the library, the status panels and the exercise
// buttons), its messages, and the main-screen operations that keep the Word File list and
// the open Word File in step.
#pragma once

#include <cstdint>

#include "controls/drop_down_box.h"
#include "platform/ui/window.h"

constexpr const char* kMainWindowClass = "VerbariumMainWindow";

intptr_t MainWndProc(pf::Window* window, uint32_t message, uintptr_t wparam, intptr_t lparam);

// Hands the main screen's operations to the program context (and the message box to the
// code below the controls). Until the main window's controls exist they change nothing.
void InstallMainScreenInterface();

// The Word File list's selection callback: opens the Word File at the position (or blanks
// the details panel for -1) and shows its counts.
void SelectWordFile(int position);

// True when the Word File selected in the list is the one open: it could be opened and it
// is still listed. Exercises and score commands act only then.
bool IsSelectedWordFileOpen();

DropDownBox* GetWordFileList();  // null until the main window has created it
void CloseWordFileList();        // closes its open drop-down, if any
