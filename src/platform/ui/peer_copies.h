// Other running copies of the program on the same device folder. The window system keeps
// a list of this copy's top-level windows that any thread may read, takes requests to
// raise one of them (or to run a task on the UI thread) from any thread, and reaches other
// copies through hooks that the launcher installs (platform/launcher/single_copy.h).
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace pf {

struct TopLevelInfo {
  std::string class_name;
  std::u16string title;
};

// Any thread: this copy's top-level windows, oldest first.
std::vector<TopLevelInfo> SnapshotTopLevelWindows();
// Any thread: asks the UI thread to bring the first top-level window of that class and
// title to the front, activate it and raise the desktop window. Handled the next time
// the UI thread looks for messages.
void RequestRaise(const TopLevelInfo& window);
// Any thread: asks the UI thread to bring the program to the front because another copy of
// it was started: its first top-level window that can be active (the main window) comes
// to the front and is activated, and the desktop window is raised.
void RequestComeToFront();
// Any thread: runs the task on the UI thread the next time it looks for messages (files
// another copy handed over, or that were made ready on a worker thread), in the order asked.
void RunOnUiThread(std::function<void()> task);

struct PeerCopyHooks {
  // Finds a top-level window of another copy by class (null: any) and title (null: any).
  bool (*find)(const char* class_name, const char16_t* title, TopLevelInfo* found) = nullptr;
  // Asks the other copy to bring that window to the front.
  bool (*raise)(const TopLevelInfo& window) = nullptr;
};
void SetPeerCopyHooks(const PeerCopyHooks& hooks);

}  // namespace pf
