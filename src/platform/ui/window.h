// Window classes and windows. Child windows sit in their parent's client area and are
// clipped to it; popups are top-level windows positioned on the screen, above their owner.
// Every window keeps an image of its own client area; the screen is composed from those
// images by z-order and shape, so a window that gets covered and uncovered keeps its
// pixels (it is still told to repaint what was uncovered, as on the handheld).
#pragma once

#include <cstdint>
#include <vector>

#include "platform/gfx/canvas.h"
#include "platform/gfx/region.h"
#include "platform/ui/messages.h"

namespace pf {

// ---- classes ----
enum ClassStyle : uint32_t {
  kClassRedrawOnResize = 1,  // horizontal and vertical redraw
  kClassDoubleClicks = 2,
};

struct WindowClass {
  const char* name = nullptr;
  uint32_t style = 0;
  WindowProc procedure = nullptr;
  bool has_background = false;  // erase invalid areas with background_color before paint
  Color background_color = kWhite;
};
// Registering a name again is harmless: the first registration stays. false: no name or
// no procedure.
bool RegisterWindowClass(const WindowClass& window_class);

// ---- windows ----
enum WindowStyle : uint32_t {
  kStyleChild = 1u << 0,
  kStylePopup = 1u << 1,
  kStyleVisible = 1u << 2,
  kStyleDisabled = 1u << 3,
  kStyleClipSiblings = 1u << 4,
  kStyleVerticalScroll = 1u << 5,
  kStyleTopmost = 1u << 6,     // above non-topmost siblings
  kStyleNoActivate = 1u << 7,  // a popup that never becomes the active window
  // bits 16 and up belong to the control classes (list box, report list)
};
constexpr int kUseDefault = INT32_MIN;  // x of CreateWindow: the default place and size

// parent: the parent of a child window, the owner of a popup (or null). A top-level window
// at the default place covers the screen below the title bar.
Window* CreateWindow(const char* class_name, const char16_t* title, uint32_t style, int x, int y,
                     int width, int height, Window* parent, void* create_param = nullptr);
void DestroyWindow(Window* window);   // children first get kMsgDestroy after the parent
bool IsWindow(const Window* window);  // still alive

void ShowWindow(Window* window, bool show);
bool IsWindowVisible(const Window* window);  // it and all its ancestors are shown
void EnableWindow(Window* window, bool enable);
bool IsWindowEnabled(const Window* window);  // its own flag
// Moves in parent coordinates (children) or screen coordinates (popups).
void MoveWindow(Window* window, int x, int y, int width, int height, bool repaint);
Rect GetWindowRect(const Window* window);  // screen coordinates
Rect GetClientRect(const Window* window);  // (0, 0, width, height)
Point ClientToScreen(const Window* window, Point p);
Point ScreenToClient(const Window* window, Point p);
void BringWindowToTop(Window* window);

Window* GetParent(const Window* window);  // null for top-level windows
Window* GetOwner(const Window* window);   // the owner of a popup
Window* GetTopLevel(Window* window);      // itself or its top-level ancestor
const char* GetWindowClassName(const Window* window);
void SetWindowTitle(Window* window, const char16_t* title);
const char16_t* GetWindowTitle(const Window* window);
void SetWindowData(Window* window, void* data);  // one pointer of user data
void* GetWindowData(const Window* window);
uint32_t GetWindowStyle(const Window* window);
int GetWindowId(const Window* window);  // a child's identifier, as given by SetWindowId
void SetWindowId(Window* window, int id);

// The window's shape: only the region's pixels belong to it (drawn and hit). Takes the
// region; null removes the shape.
void SetWindowShape(Window* window, Region* shape);

// All live windows of a class, oldest first; with null every live window.
std::vector<Window*> FindWindowsByClass(const char* class_name);
std::vector<Window*> GetChildWindows(const Window* window);  // direct children, bottom first
// A top-level window of this or another running copy on the same device folder.
Window* FindWindow(const char* class_name, const char16_t* title);
// Brings the window (of this or another copy) to the front and activates it.
bool SetForegroundWindow(Window* window);
Window* GetActiveWindow();
Window* WindowFromPoint(int screen_x, int screen_y);  // the window showing that pixel

// ---- painting ----
void InvalidateRect(Window* window, const Rect* rect, bool erase);  // rect null: all
void ValidateWindow(Window* window);
void UpdateWindow(Window* window);  // paints it now if anything is invalid
// Between BeginPaint and EndPaint the canvas draws onto the window's image, clipped to
// the invalid area (returned in *invalid); the area is erased first when asked for.
Canvas* BeginPaint(Window* window, Rect* invalid);
void EndPaint(Window* window, Canvas* canvas);
// A canvas onto the window's whole image, outside of painting.
Canvas* GetWindowCanvas(Window* window);
void ReleaseWindowCanvas(Window* window, Canvas* canvas);
const Surface* GetWindowImage(const Window* window);  // its client area as last drawn

// ---- screen ----
Size GetScreenSize();
void SetScreenSize(int width, int height);  // by the launcher, before any window exists
const Surface* ComposeScreen();             // the screen image as it stands now

// ---- for the platform's chrome ----
// Called whenever the active top-level window or a top-level window's title changes.
void SetActivationObserver(void (*observer)(Window* active));

}  // namespace pf
