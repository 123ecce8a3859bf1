// Files brought in from outside the program: the page's "Add Word File", files named on
// the desktop's command line or dropped on its window, a later copy's files. Each reaches
// the program through its own "open a file" command (ProgramResources::open_file_command)
// with the open-file dialog answered at once with that file, as if the user had chosen it
// there: the program adds, selects and opens it as it always does, its notices included.
// A file waits while the program is busy elsewhere (a modal wait, a window over the main
// window that greys the command) and goes in once the command is enabled again, in the
// order offered. A file that follows in the background (BringIn::kList) goes through the
// program's "list a file" command instead, listed without being opened. What could not be brought
// in is told in a notice of the platform's own (platform/shell/notice_box.h), shown in its turn in
// the same way.
#pragma once

#include <functional>
#include <string>

#include "platform/backend/backend.h"

namespace pf {

// By the launcher, from the program's resources (list_command 0: listed files are opened).
void SetFileArrivalCommands(int open_command, int list_command);
// On the UI thread: queues a file for the program that is put into the device only when
// its turn comes: `place` runs then and gives the device path the program takes (empty:
// nothing goes in).
void QueueFileForProgram(std::function<std::u16string()> place, BringIn how = BringIn::kOpen);
// On the UI thread: queues a notice ("OK" only) about files that could not come in.
void QueueNoticeForProgram(const std::u16string& heading, const std::u16string& text);
bool HasQueuedFiles();

// For the open-file dialog: the file chosen for it in advance, taken (false: none).
bool TakeFileChosenInAdvance(std::u16string* device_path);

}  // namespace pf
