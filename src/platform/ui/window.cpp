// Window classes, the window tree and its z-order, window properties.
//
// [classes]     RegisterWindowClass and the case-insensitive class table
// [tree]        CreateWindow, DestroyWindow, IsWindow, parents, owners, children
// [z-order]     top-level stacking (owners below their popups, topmost bands), raising
// [state]       show, enable, move, shapes, titles, data, ids
// [reset]       a clean window system for unit tests
#include <algorithm>
#include <cctype>
#include <climits>
#include <functional>

#include "platform/runtime.h"
#include "platform/ui/window_system.h"

namespace pf {

namespace {

// Used as the top edge in CreateWindow's default rectangle and as a floor for its bottom edge.
constexpr int kDefaultTop = 26;     // a default top-level window starts below the title bar
constexpr int kLargestSide = 4096;  // a window's image is allocated whole: keep it sane

constexpr int kFarthest = 1 << 20;  // positions beyond any screen, and sums that cannot overflow

// Also absorbs odd sizes from callers: -5 becomes 0 and 5000 becomes 4096, so FillSurface is never
// asked for a negative size through this path.
int Side(int length) {
  return std::clamp(length, 0, kLargestSide);
}
// Coordinates are clamped rather than refused, so a window may lie far off the screen and still be
// valid.
int Position(int coordinate) {
  return std::clamp(coordinate, -kFarthest, kFarthest);
}

// Builds the key of the class table; registration and lookup must both go through it or names
// would stop matching. The name must not be null, which callers check first.
std::string LowerName(const char* name) {
  std::string lower(name);
  // The cast matters: std::tolower is undefined for negative values, which a plain char above 127
  // can be.
  for (char& c : lower)
    c = char(std::tolower(static_cast<unsigned char>(c)));
  return lower;
}

// Returns null for a null name or an unregistered class. The pointer belongs to the class table
// and stays good until ResetWindowSystem drops the table.
const ClassEntry* FindClass(const char* name) {
  if (name == nullptr) return nullptr;
  auto& classes = TheWindowSystem().classes;
  auto it = classes.find(LowerName(name));
  return it == classes.end() ? nullptr : it->second.get();
}

// Neither side may be negative, because the conversion to size_t would turn it into a huge count.
// A zero side gives an empty pixel vector.
void FillSurface(Surface* surface, int width, int height, Color fill) {
  surface->width = width;
  surface->height = height;
  surface->pixels.assign(size_t(width) * size_t(height), fill);
}

Color BackgroundOf(const Window* window) {
  return window->window_class->has_background ? window->window_class->background_color : kWhite;
}

// Keeps the pixels that still fit; the new area gets the class background.
void ResizeImage(Window* window, int width, int height) {
  Surface resized;
  FillSurface(&resized, width, height, BackgroundOf(window));
  const Surface& old = window->image;
  // Only the overlap of both sizes is copied. Going from 3x2 to 5x1 copies one row of three
  // pixels, and the last two pixels of that row keep the background.
  int rows = std::min(height, old.height);
  int columns = std::min(width, old.width);
  for (int y = 0; y < rows; ++y) {
    // The two images have different row lengths, so each row needs its own offset on either side;
    // one block copy would skew the picture.
    std::copy_n(old.pixels.begin() + ptrdiff_t(y) * old.width, columns,
                resized.pixels.begin() + ptrdiff_t(y) * width);
  }
  window->image = std::move(resized);
}

// Follows owners over any number of steps. A window does not count as owned by itself, so callers
// that mean both compare for equality too.
bool IsOwnedBy(const Window* window, const Window* owner) {
  for (const Window* o = window->owner; o != nullptr; o = o->owner) {
    if (o == owner) return true;
  }
  return false;
}

// A popup inherits the topmost band from its owners, so an owner marked topmost lifts its whole
// group and no popup sinks below it.
bool EffectivelyTopmost(const Window* window) {
  for (const Window* w = window; w != nullptr; w = w->owner) {
    if (w->style & kStyleTopmost) return true;
  }
  return false;
}

// Bottom-first order of the children: creation (or raise) order, topmost ones last.
std::vector<Window*> StackedChildren(const Window* window) {
  // Works on a copy, since the stored list must keep its raise order. The stable partition
  // preserves that order within each band.
  std::vector<Window*> order = window->children;
  std::stable_partition(order.begin(), order.end(),
                        [](const Window* w) { return (w->style & kStyleTopmost) == 0; });
  return order;
}

void RaiseTopLevel(Window* window) {
  // The owner chain comes up with it, so the popup ends above its owner and the owner
  // above unrelated windows.
  std::vector<Window*> chain;
  for (Window* w = window; w != nullptr; w = w->owner)
    chain.push_back(w);
  auto& ws = TheWindowSystem();
  // Walks from the outermost owner down to the window, so stamps rise along the chain. With
  // next_raise at 9, an owner gets 9 and its popup 10. Stamping only the popup would not lift it
  // over other owners' groups, as ComputeZOrder emits popups right after their owner.
  for (auto it = chain.rbegin(); it != chain.rend(); ++it)
    (*it)->raise_stamp = ws.next_raise++;
  MarkMapDirty();
}

void DestroyTree(Window* window);

}  // namespace

WindowSystem& TheWindowSystem() {
  static WindowSystem* system = new WindowSystem();  // never destroyed: used until exit
  return *system;
}

// ---- [classes] ----

bool RegisterWindowClass(const WindowClass& window_class) {
  if (window_class.name == nullptr || window_class.name[0] == '\0' ||
      window_class.procedure == nullptr) {
    return false;
  }
  auto& classes = TheWindowSystem().classes;
  std::string key = LowerName(window_class.name);
  if (classes.count(key) != 0) return true;
  // The entry is allocated on its own because each Window holds a raw pointer to it, which must
  // survive growth of the table.
  auto entry = std::make_unique<ClassEntry>();
  // The name is copied into a string, so the caller's buffer need not outlive the call.
  entry->name = window_class.name;
  entry->style = window_class.style;
  entry->procedure = window_class.procedure;
  entry->has_background = window_class.has_background;
  entry->background_color = window_class.background_color;
  classes.emplace(std::move(key), std::move(entry));
  return true;
}

// ---- [tree] ----

bool IsLive(const Window* window) {
  // The pointer serves only as a lookup key and is not dereferenced, so a stale pointer can be
  // asked about.
  return window != nullptr && TheWindowSystem().live.count(window) != 0;
}

// Guards code that has just sent a message: the handler may have destroyed the window, and a new
// one may have been allocated at the same address. The liveness test must come first, since
// reading the serial touches the window.
bool IsLiveSerial(const Window* window, uint64_t serial) {
  return IsLive(window) && window->serial == serial;
}

bool IsWindow(const Window* window) {
  return IsLive(window);
}

// Links the window into the system, sends kMsgCreate and kMsgSize, and shows it last. Returns null
// for an unknown class, a dead parent, a child without a parent, a kMsgCreate answer of -1, or a
// window that died in one of its own handlers.
Window* CreateWindow(const char* class_name, const char16_t* title, uint32_t style, int x, int y,
                     int width, int height, Window* parent, void* create_param) {
  auto& ws = TheWindowSystem();
  const ClassEntry* entry = FindClass(class_name);
  if (entry == nullptr) return nullptr;
  bool child = (style & kStyleChild) != 0;
  if (parent != nullptr && !IsLive(parent)) return nullptr;
  if (child && parent == nullptr) return nullptr;

  auto* window = new Window();
  window->serial = ws.next_serial++;
  window->window_class = entry;
  if (title != nullptr) window->title = title;
  window->style = style & ~uint32_t(kStyleVisible);  // shown once the creation succeeded
  // The default x decides for the whole rectangle, and y is then ignored. A child goes to (0, 0),
  // with each default side becoming 0.
  if (x == kUseDefault) {
    if (child) {
      window->rect = MakeRect(0, 0, width == kUseDefault ? 0 : Side(width),
                              height == kUseDefault ? 0 : Side(height));
    } else {
      // On a 240 by 320 screen this gives 240 by 294 pixels. The maximum keeps the height at 0
      // rather than negative when the screen is shorter than the title bar.
      window->rect = Rect{0, kDefaultTop, ws.screen_width, std::max(ws.screen_height, kDefaultTop)};
    }
  } else {
    window->rect = MakeRect(Position(x), Position(y), Side(width), Side(height));
  }
  FillSurface(&window->image, window->rect.Width(), window->rect.Height(), BackgroundOf(window));
  // A new window starts wholly invalid with an erase due, so its first paint covers everything.
  window->invalid = Rect{0, 0, window->rect.Width(), window->rect.Height()};
  window->erase = true;

  // All linking happens before the first message, because the handler may already call functions
  // that check IsLive or look through the parent's children.
  ws.live.insert(window);
  ws.windows.push_back(window);
  if (child) {
    window->parent = parent;
    parent->children.push_back(window);
  } else {
    window->owner = parent;
    window->raise_stamp = ws.next_raise++;
    ws.top_levels.push_back(window);
    NoteTopLevelsChanged();
  }

  uint64_t serial = window->serial;
  CreateInfo info;
  info.create_param = create_param;
  // The handler sees the style as requested, including kStyleVisible, although the window's own
  // style does not have that bit yet.
  info.style = style;
  info.x = window->rect.left;
  info.y = window->rect.top;
  info.width = window->rect.Width();
  info.height = window->rect.Height();
  info.parent = parent;
  intptr_t answer = SendMessage(window, kMsgCreate, 0, reinterpret_cast<intptr_t>(&info));
  if (!IsLiveSerial(window, serial)) return nullptr;  // it destroyed itself while created
  if (answer == -1) {
    DestroyWindow(window);
    return nullptr;
  }
  // Width goes in the low 16 bits and height in the high 16: 240 by 294 is sent as 0x012600F0.
  // Side's limit of 4096 keeps both halves within range.
  SendMessage(window, kMsgSize, 0,
              intptr_t(uint32_t(window->rect.Width() & 0xFFFF) |
                       (uint32_t(window->rect.Height() & 0xFFFF) << 16)));
  if (!IsLiveSerial(window, serial)) return nullptr;
  if (style & kStyleVisible) ShowWindow(window, true);
  return IsLiveSerial(window, serial) ? window : nullptr;
}

namespace {

// Removes the references that the lists, the queue and the input state hold, without freeing the
// window. The window must still be intact here, as its parent decides which list it leaves.
void Unlink(Window* window) {
  auto& ws = TheWindowSystem();
  if (window->parent != nullptr) {
    auto& siblings = window->parent->children;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), window), siblings.end());
  } else {
    ws.top_levels.erase(std::remove(ws.top_levels.begin(), ws.top_levels.end(), window),
                        ws.top_levels.end());
  }
  ws.windows.erase(std::remove(ws.windows.begin(), ws.windows.end(), window), ws.windows.end());
  // Messages still queued for the window go with it; delivering one later would use a freed
  // pointer.
  ws.posted.erase(std::remove_if(ws.posted.begin(), ws.posted.end(),
                                 [window](const Message& m) { return m.window == window; }),
                  ws.posted.end());
  if (ws.has_peeked && ws.peeked.window == window) ws.has_peeked = false;
  if (ws.focus == window) ws.focus = nullptr;
  if (ws.capture == window) ws.capture = nullptr;
  if (ws.active == window) ws.active = nullptr;
  ws.live.erase(window);
}

// kMsgDestroy to the window, then its children are destroyed, then its owned popups.
void DestroyTree(Window* window) {
  // Copied before the first message, so that later checks need not read a window that may be gone.
  uint64_t serial = window->serial;
  // Children arrive here directly and not through DestroyWindow, so the flag is set here as well;
  // it stops a handler from starting a second destruction of the same window.
  window->destroying = true;
  SendMessage(window, kMsgDestroy, 0, 0);
  if (!IsLiveSerial(window, serial)) return;
  // A copy, because each destroyed child erases itself from the parent's list, and handlers may
  // destroy siblings. The IsLive test in the loop covers those already gone.
  std::vector<Window*> children = window->children;
  for (Window* child : children) {
    if (IsLive(child) && !child->destroying) DestroyTree(child);
  }
  // Collected first, since DestroyWindow erases from top_levels and would disturb a loop over it.
  std::vector<Window*> owned;
  for (Window* top : TheWindowSystem().top_levels) {
    if (top->owner == window) owned.push_back(top);
  }
  for (Window* popup : owned)
    DestroyWindow(popup);
  if (!IsLiveSerial(window, serial)) return;

  // Timers, caret and canvases are detached while the window still exists; the delete at the end
  // must come after everything that reads it.
  KillWindowTimers(window);
  ForgetCaretOf(window);
  DetachCanvases(window);
  bool top_level = window->parent == nullptr;
  Unlink(window);
  // Comes after Unlink, so the list no longer contains the window when the change is noted.
  if (top_level) NoteTopLevelsChanged();
  if (window->shape != nullptr) DeleteRegion(window->shape);
  delete window;
}

}  // namespace

// Does the steps needed once for the window as a whole, then leaves the recursion to DestroyTree.
// A null, dead or already dying window is ignored, so repeated calls from handlers do nothing.
void DestroyWindow(Window* window) {
  if (!IsLive(window) || window->destroying) return;
  auto& ws = TheWindowSystem();
  uint64_t serial = window->serial;
  window->destroying = true;  // no longer a candidate for activation, focus or lookups
  // Hidden first, so that what it covered gets repainted and the activation moves on.
  if (window->style & kStyleVisible) {
    window->style &= ~uint32_t(kStyleVisible);
    MarkMapDirty();
  }
  ForgetFocusAndCapture(window);
  if (!IsLiveSerial(window, serial)) return;
  // An active popup owned by this window is about to go too, so the activation has to leave the
  // whole owned group.
  if (ws.active != nullptr && (ws.active == window || IsOwnedBy(ws.active, window))) {
    ActivateAnotherThan(window);
    if (!IsLiveSerial(window, serial)) return;
  }
  DestroyTree(window);
}

Window* GetParent(const Window* window) {
  return IsLive(window) ? window->parent : nullptr;
}

Window* GetOwner(const Window* window) {
  return IsLive(window) ? window->owner : nullptr;
}

Window* GetTopLevel(Window* window) {
  if (!IsLive(window)) return nullptr;
  while (window->parent != nullptr)
    window = window->parent;
  return window;
}

// Reads the parent links without a liveness check, so the window must be live or null. Owners are
// not followed: a popup is not within its owner.
bool IsWithin(const Window* window, const Window* ancestor) {
  for (const Window* w = window; w != nullptr; w = w->parent) {
    if (w == ancestor) return true;
  }
  return false;
}

std::vector<Window*> GetChildWindows(const Window* window) {
  if (!IsLive(window)) return {};
  return StackedChildren(window);
}

std::vector<Window*> FindWindowsByClass(const char* class_name) {
  std::vector<Window*> found;
  std::string key = class_name != nullptr ? LowerName(class_name) : std::string();
  for (Window* window : TheWindowSystem().windows) {
    // Windows on their way out are skipped, although they remain in the list until Unlink.
    if (window->destroying) continue;
    if (class_name == nullptr || LowerName(window->window_class->name.c_str()) == key) {
      found.push_back(window);
    }
  }
  return found;
}

Window* ProgramMainWindow() {
  // top_levels is in creation order, so the first match is the oldest. Visibility plays no part,
  // so a hidden main window is still found.
  for (Window* top : TheWindowSystem().top_levels) {
    if (!top->destroying && top->owner == nullptr && (top->style & kStyleNoActivate) == 0) {
      return top;
    }
  }
  return nullptr;
}

// ---- [z-order] ----

std::vector<Window*> ComputeZOrder() {
  // Orders each group as owner first, then its popups with their own popups, sorted by stamp. With
  // A at stamp 1, B at 2 and A's popup P at 3, the result is A, P, B.
  auto& ws = TheWindowSystem();
  auto by_stamp = [](const Window* a, const Window* b) { return a->raise_stamp < b->raise_stamp; };
  std::vector<Window*> order;
  order.reserve(ws.top_levels.size());
  std::function<void(Window*)> emit = [&](Window* window) {
    order.push_back(window);
    std::vector<Window*> owned;
    for (Window* top : ws.top_levels) {
      if (top->owner == window) owned.push_back(top);
    }
    // Stamps come from one increasing counter, so no two top-level windows tie and the plain sort
    // gives a definite order.
    std::sort(owned.begin(), owned.end(), by_stamp);
    for (Window* popup : owned)
      emit(popup);
  };
  std::vector<Window*> roots;
  for (Window* top : ws.top_levels) {
    if (top->owner == nullptr || !IsLive(top->owner)) roots.push_back(top);
  }
  std::sort(roots.begin(), roots.end(), by_stamp);
  for (Window* root : roots)
    emit(root);
  // Splits off the topmost band last, keeping the order inside each part. In the example above, a
  // topmost P would move to the end: A, B, P.
  std::stable_partition(order.begin(), order.end(),
                        [](const Window* w) { return !EffectivelyTopmost(w); });
  return order;
}

void BringWindowToTop(Window* window) {
  if (!IsLive(window)) return;
  if (window->parent != nullptr) {
    auto& siblings = window->parent->children;
    // The end of the list is the top among siblings. Topmost siblings still stack above, because
    // StackedChildren partitions the list when it is read.
    siblings.erase(std::remove(siblings.begin(), siblings.end(), window), siblings.end());
    siblings.push_back(window);
    MarkMapDirty();
    return;
  }
  RaiseTopLevel(window);
  if (IsActivatable(window)) ActivateWindow(window);
}

bool IsActivatable(const Window* window) {
  return IsLive(window) && window->parent == nullptr && !window->destroying &&
         (window->style & kStyleVisible) && !(window->style & kStyleDisabled) &&
         !(window->style & kStyleNoActivate);
}

// One disabled ancestor blocks input to everything inside it, whereas IsWindowEnabled looks at the
// window's own flag alone.
bool IsInputEnabled(const Window* window) {
  for (const Window* w = window; w != nullptr; w = w->parent) {
    if (w->style & kStyleDisabled) return false;
  }
  return true;
}

Window* GetActiveWindow() {
  return IsLive(TheWindowSystem().active) ? TheWindowSystem().active : nullptr;
}

// ---- [state] ----

void ShowWindow(Window* window, bool show) {
  if (!IsLive(window) || window->destroying) return;
  bool shown = (window->style & kStyleVisible) != 0;
  if (shown == show) return;
  uint64_t serial = window->serial;
  if (show) {
    window->style |= kStyleVisible;
    window->shown_since_map = true;
    MarkMapDirty();
    InvalidateRect(window, nullptr, true);
    SendMessage(window, kMsgShowWindow, 1, 0);
    if (!IsLiveSerial(window, serial)) return;
    if (window->parent == nullptr) {
      // Showing a top-level window also raises it with its owners, even when its style keeps it
      // from being activated.
      RaiseTopLevel(window);
      if (IsActivatable(window)) ActivateWindow(window);
    }
  } else {
    window->style &= ~uint32_t(kStyleVisible);
    MarkMapDirty();
    SendMessage(window, kMsgShowWindow, 0, 0);
    if (!IsLiveSerial(window, serial)) return;
    ForgetFocusAndCapture(window);
    if (window->parent == nullptr && TheWindowSystem().active == window)
      ActivateAnotherThan(window);
  }
}

// Looks at style bits only: a window fully covered by others, or off the screen, still counts as
// visible.
bool IsWindowVisible(const Window* window) {
  if (!IsLive(window)) return false;
  for (const Window* w = window; w != nullptr; w = w->parent) {
    if (!(w->style & kStyleVisible)) return false;
  }
  return true;
}

void EnableWindow(Window* window, bool enable) {
  if (!IsLive(window)) return;
  if (enable) {
    window->style &= ~uint32_t(kStyleDisabled);
  } else if (!(window->style & kStyleDisabled)) {
    // Focus and capture are given up only on the change from enabled to disabled; disabling again
    // has no effect.
    window->style |= kStyleDisabled;
    ForgetFocusAndCapture(window);
  }
}

bool IsWindowEnabled(const Window* window) {
  return IsLive(window) && !(window->style & kStyleDisabled);
}

// Clamps the request, applies it, and sends kMsgSize only if the size changed. A pure move keeps
// the image and sends no message from here.
void MoveWindow(Window* window, int x, int y, int width, int height, bool repaint) {
  if (!IsLive(window)) return;
  Rect target = MakeRect(Position(x), Position(y), Side(width), Side(height));
  Rect old = window->rect;
  bool resized = target.Width() != old.Width() || target.Height() != old.Height();
  bool moved = target.left != old.left || target.top != old.top;
  if (moved || resized) {
    window->rect = target;
    MarkMapDirty();
  }
  if (resized) {
    ResizeImage(window, target.Width(), target.Height());
    Rect client{0, 0, target.Width(), target.Height()};
    // After shrinking, the old invalid area could reach past the new image, so it is cut to the
    // new client area.
    window->invalid = IntersectRects(window->invalid, client);
  }
  if (repaint || (resized && (window->window_class->style & kClassRedrawOnResize))) {
    InvalidateRect(window, nullptr, true);
  }
  // Sent last, when rectangle and image already agree; the handler may destroy the window, and
  // nothing touches it afterwards.
  if (resized) {
    SendMessage(
        window, kMsgSize, 0,
        intptr_t(uint32_t(target.Width() & 0xFFFF) | (uint32_t(target.Height() & 0xFFFF) << 16)));
  }
}

Rect GetWindowRect(const Window* window) {
  if (!IsLive(window)) return Rect{};
  Rect r = window->rect;
  // Child rectangles are relative to the parent, so each ancestor's corner is added. A child at
  // (10, 20) in a top-level window at (0, 26) lands at (10, 46).
  for (const Window* p = window->parent; p != nullptr; p = p->parent) {
    r = OffsetRect(r, p->rect.left, p->rect.top);
  }
  return r;
}

Rect GetClientRect(const Window* window) {
  if (!IsLive(window)) return Rect{};
  return Rect{0, 0, window->rect.Width(), window->rect.Height()};
}

Point ClientToScreen(const Window* window, Point p) {
  Rect r = GetWindowRect(window);
  return Point{p.x + r.left, p.y + r.top};
}

Point ScreenToClient(const Window* window, Point p) {
  Rect r = GetWindowRect(window);
  return Point{p.x - r.left, p.y - r.top};
}

const char* GetWindowClassName(const Window* window) {
  return IsLive(window) ? window->window_class->name.c_str() : nullptr;
}

void SetWindowTitle(Window* window, const char16_t* title) {
  if (!IsLive(window)) return;
  window->title = title != nullptr ? title : u"";
  if (window->parent == nullptr) {
    NoteTopLevelsChanged();
    auto& ws = TheWindowSystem();
    // Runs for a title change of any top-level window, and passes the active window, which may be
    // another one or null.
    if (ws.activation_observer != nullptr) ws.activation_observer(GetActiveWindow());
  }
}

const char16_t* GetWindowTitle(const Window* window) {
  return IsLive(window) ? window->title.c_str() : nullptr;
}

void SetWindowData(Window* window, void* data) {
  if (IsLive(window)) window->user_data = data;
}

void* GetWindowData(const Window* window) {
  return IsLive(window) ? window->user_data : nullptr;
}

uint32_t GetWindowStyle(const Window* window) {
  return IsLive(window) ? window->style : 0;
}

int GetWindowId(const Window* window) {
  return IsLive(window) ? window->id : 0;
}

void SetWindowId(Window* window, int id) {
  if (IsLive(window)) window->id = id;
}

void SetWindowShape(Window* window, Region* shape) {
  if (!IsLive(window)) {
    // The region is taken over even when the window is dead, so the caller must not delete it
    // after the call in either case.
    if (shape != nullptr) DeleteRegion(shape);
    return;
  }
  // Without this test, setting the same region again would delete it and then keep the freed
  // pointer.
  if (window->shape == shape) return;
  if (window->shape != nullptr) DeleteRegion(window->shape);
  window->shape = shape;
  MarkMapDirty();
}

void SetActivationObserver(void (*observer)(Window* active)) {
  TheWindowSystem().activation_observer = observer;
}

// ---- [reset] ----

void ResetWindowSystem(int screen_width, int screen_height) {
  auto& ws = TheWindowSystem();
  // The list holds children as well as top-level windows, so one flat pass frees each once, with
  // no recursion.
  for (Window* window : ws.windows) {
    if (window->shape != nullptr) DeleteRegion(window->shape);
    delete window;
  }
  for (auto& [canvas, use] : ws.canvases)
    delete canvas;
  WindowSystem fresh;
  // After the swap, fresh holds the old state and frees its tables when the function ends. The
  // class entries therefore outlive the windows that point to them.
  std::swap(ws, fresh);
  // Reads the old counter, which is in fresh after the swap. Restarting at 1 could let a
  // remembered pointer and serial match a new window at the same address.
  ws.next_serial = fresh.next_serial;  // never reuse a serial
  SetScreenSize(screen_width, screen_height);
  NoteTopLevelsChanged();
}

}  // namespace pf
