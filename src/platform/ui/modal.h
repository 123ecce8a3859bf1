// The one modal wait of the platform. Every wait inside a call runs here: a message box
// until it is answered, the open-file dialog, the close of an exercise (pending messages
// dispatched so that the screen below repaints) and a pressed look held on the screen.
//
// Ending the program during a wait: when the program is asked to end from outside (the
// desktop window's close box, SIGINT, SIGTERM) or its quit message comes while a modal
// wait runs, that wait returns kEnding and so does every later one at once. Each box is
// then answered as its own close box answers it, and the code that waited runs to its end
// as it would after that answer. Once the last wait has returned, the program's own loop
// gets the close of its main window, and the program ends as after any close (exit code 0).
#pragma once

#include "platform/ui/messages.h"

namespace pf {

enum class ModalEnd {
  kDone,        // *done became true (or, pumping, nothing was left to do)
  kWindowGone,  // the modal's window was destroyed under it
  kEnding,      // the program is asked to end: answer as the close box would
};

// Dispatches the program's messages, waiting for input and timers when there are none,
// until *done is true or `window` (when given) is gone. With done null it only dispatches
// what is pending and returns when nothing is left to do.
ModalEnd RunModal(const bool* done, const Window* window = nullptr);

// Paints every window that is invalid, shows the screen and keeps it so for `milliseconds`
// (a control's pressed look); input waits until the hold is over.
void HoldOnScreen(int milliseconds);

// True from an end request until the program's loop has closed its main window.
bool IsProgramEnding();

}  // namespace pf
