// FindWindow and SetForegroundWindow across copies, the shared list of top-level windows
// and the raise requests that come from other threads.
#include "platform/ui/peer_copies.h"

#include <atomic>
#include <cctype>
#include <memory>
#include <mutex>

#include "platform/ui/window_system.h"

namespace pf {

namespace {

// State shared between the UI thread and the others. The mutex guards every field except the
// atomic flag, which can be read without it.
struct PeerState {
  std::mutex mutex;
  std::vector<TopLevelInfo> snapshot;
  std::vector<TopLevelInfo> raise_requests;
  std::vector<std::function<void()>> tasks;
  bool come_to_front = false;
  // Set under the mutex together with the queued work and cleared under it when the queues are
  // taken, so a request added after that raises the flag again.
  std::atomic<bool> has_request{false};
  PeerCopyHooks hooks;
};

PeerState& Peers() {
  static PeerState* state = new PeerState();  // reached by the listener thread until exit
  return *state;
}

// A window of another copy: stands for it in FindWindow's answer. Never live here, so
// every other call treats it as no window.
struct RemoteWindow {
  // Its class pointer refers to the ClassEntry beside it, so the record has to stay at one
  // address; holding it by unique_ptr keeps it there while the list grows.
  Window window;
  ClassEntry window_class;
  TopLevelInfo info;
};

std::vector<std::unique_ptr<RemoteWindow>>& RemoteWindows() {
  static auto* remote = new std::vector<std::unique_ptr<RemoteWindow>>();
  return *remote;
}

// Ignores case; a null name matches any class. Both strings must end together: "Edit" against
// "EditBox" stops at i = 4, where b[4] is 'B', and fails.
bool SameClass(const std::string& a, const char* b) {
  if (b == nullptr) return true;
  size_t i = 0;
  for (; i < a.size() && b[i] != '\0'; ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i]))) {
      return false;
    }
  }
  return i == a.size() && b[i] == '\0';
}

// A null title matches any; otherwise it must match exactly, case included. Windows being
// destroyed are passed over.
Window* FindLocalTopLevel(const char* class_name, const char16_t* title) {
  for (Window* top : TheWindowSystem().top_levels) {
    if (top->destroying) continue;
    if (!SameClass(top->window_class->name, class_name)) continue;
    if (title != nullptr && top->title != title) continue;
    return top;
  }
  return nullptr;
}

// Asking again for the same class and title gives the same handle, and records are kept, so a
// handle the program holds stays valid.
Window* RemoteHandle(const TopLevelInfo& info) {
  for (auto& remote : RemoteWindows()) {
    if (remote->info.class_name == info.class_name && remote->info.title == info.title) {
      return &remote->window;
    }
  }
  auto remote = std::make_unique<RemoteWindow>();
  remote->info = info;
  remote->window_class.name = info.class_name;
  remote->window.window_class = &remote->window_class;
  remote->window.title = info.title;
  RemoteWindows().push_back(std::move(remote));
  return &RemoteWindows().back()->window;
}

// Compares addresses only and never follows the pointer, so a null or stale handle simply finds
// nothing.
const RemoteWindow* AsRemote(const Window* window) {
  for (auto& remote : RemoteWindows()) {
    if (&remote->window == window) return remote.get();
  }
  return nullptr;
}

void BringToFront(Window* top) {
  BringWindowToTop(top);
  if (IsActivatable(top)) ActivateWindow(top);
  ActiveBackend().Raise();
}

}  // namespace

std::vector<TopLevelInfo> SnapshotTopLevelWindows() {
  auto& peers = Peers();
  std::lock_guard<std::mutex> lock(peers.mutex);
  return peers.snapshot;
}

// Reads the live window list, so it belongs on the UI thread. The copy is built before locking,
// and readers on other threads see either the old list or the new one.
void NoteTopLevelsChanged() {
  std::vector<TopLevelInfo> snapshot;
  for (Window* top : TheWindowSystem().top_levels) {
    if (!top->destroying) snapshot.push_back(TopLevelInfo{top->window_class->name, top->title});
  }
  auto& peers = Peers();
  std::lock_guard<std::mutex> lock(peers.mutex);
  peers.snapshot = std::move(snapshot);
}

void RequestRaise(const TopLevelInfo& window) {
  auto& peers = Peers();
  {
    std::lock_guard<std::mutex> lock(peers.mutex);
    peers.raise_requests.push_back(window);
    peers.has_request = true;
  }
  // Woken after the lock is released, so the UI thread does not run straight into a held mutex.
  // With no backend yet, the request stays queued.
  if (Backend* backend = GetBackend()) backend->Wake();
}

void RequestComeToFront() {
  auto& peers = Peers();
  {
    std::lock_guard<std::mutex> lock(peers.mutex);
    peers.come_to_front = true;
    peers.has_request = true;
  }
  if (Backend* backend = GetBackend()) backend->Wake();
}

void RunOnUiThread(std::function<void()> task) {
  // Calling an empty function would throw on the UI thread.
  if (!task) return;
  auto& peers = Peers();
  {
    std::lock_guard<std::mutex> lock(peers.mutex);
    peers.tasks.push_back(std::move(task));
    peers.has_request = true;
  }
  if (Backend* backend = GetBackend()) backend->Wake();
}

bool HasOtherThreadRequest() {
  return Peers().has_request.load();
}

// Takes everything queued in one go under the lock, then acts on it unlocked: come-to-front first,
// then raises, then tasks. Returns true if there was anything to take, even when no window
// matched.
bool HandleOtherThreadRequests() {
  auto& peers = Peers();
  if (!peers.has_request.load()) return false;
  std::vector<TopLevelInfo> requests;
  std::vector<std::function<void()>> tasks;
  bool come_to_front = false;
  {
    std::lock_guard<std::mutex> lock(peers.mutex);
    requests.swap(peers.raise_requests);
    tasks.swap(peers.tasks);
    // The local starts false, so the swap both reads the request and resets it.
    std::swap(come_to_front, peers.come_to_front);
    peers.has_request = false;
  }
  if (come_to_front) {
    // The program's main window: its first top-level window that can be active (a menu bar
    // cannot), as the program's own second copy used to bring it up.
    Window* first = nullptr;
    for (Window* top : TheWindowSystem().top_levels) {
      if (IsActivatable(top)) {
        first = top;
        break;
      }
    }
    if (first != nullptr)
      BringToFront(first);
    else
      ActiveBackend().Raise();
  }
  for (const TopLevelInfo& request : requests) {
    // Looked up only now, so a request for a window since closed or retitled is dropped.
    if (Window* top = FindLocalTopLevel(request.class_name.c_str(), request.title.c_str())) {
      BringToFront(top);
    }
  }
  // Run without the mutex, so a task may itself call RunOnUiThread; what it adds waits for the
  // next call.
  for (std::function<void()>& task : tasks)
    task();
  return come_to_front || !requests.empty() || !tasks.empty();
}

void SetPeerCopyHooks(const PeerCopyHooks& hooks) {
  auto& peers = Peers();
  std::lock_guard<std::mutex> lock(peers.mutex);
  peers.hooks = hooks;
}

// This copy's windows win over those of other copies. The hooks are copied out so that the lock is
// not held during a call that may reach another process.
Window* FindWindow(const char* class_name, const char16_t* title) {
  if (Window* local = FindLocalTopLevel(class_name, title)) return local;
  PeerCopyHooks hooks;
  {
    std::lock_guard<std::mutex> lock(Peers().mutex);
    hooks = Peers().hooks;
  }
  TopLevelInfo found;
  if (hooks.find != nullptr && hooks.find(class_name, title, &found)) return RemoteHandle(found);
  return nullptr;
}

bool SetForegroundWindow(Window* window) {
  // The program may mark the handle in its lowest bit (the handheld's way of asking to
  // restore the window); a window record is never at an odd address.
  window = reinterpret_cast<Window*>(reinterpret_cast<uintptr_t>(window) & ~uintptr_t(1));
  if (IsLive(window)) {
    // A child window brings up the top-level window it belongs to.
    BringToFront(GetTopLevel(window));
    return true;
  }
  const RemoteWindow* remote = AsRemote(window);
  if (remote == nullptr) return false;
  PeerCopyHooks hooks;
  {
    std::lock_guard<std::mutex> lock(Peers().mutex);
    hooks = Peers().hooks;
  }
  return hooks.raise != nullptr && hooks.raise(remote->info);
}

}  // namespace pf
