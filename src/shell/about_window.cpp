// The About window.
#include "shell/about_window.h"

#include "context/program_context.h"
#include "controls/drawing.h"
#include "platform/gfx/font.h"
#include "platform/resources/program_resources.h"
#include "platform/text.h"
#include "platform/ui/input.h"
#include "shell/menu_state.h"
#include "verbarium_version.h"

namespace {

constexpr int kFrameX = 10;
constexpr int kFrameY = 6;
constexpr int kFrameWidth = 220;
constexpr int kFrameHeightLess = 37;  // than the main window's
constexpr int kCloseX = 170;
constexpr int kCloseFromBottom = 25;
constexpr int kButtonFontHeight = 11;

constexpr int kTextLeft = 22;
constexpr int kTextTop = 28;
constexpr int kTextRightMargin = 24;
constexpr int kTextBottom = 500;
constexpr int kTextHeight = 11;
constexpr pf::Color kTextColour = pf::Rgb(0, 0, 168);
constexpr int kBuildHeight = 10;
constexpr int kBuildFromBottom = 27;
constexpr pf::Color kBuildColour = pf::Rgb(128, 128, 128);

// The one About window's record; a null window in it means closed, and the painting, key and close
// code all read it.
AboutWindow g_about;

bool IsOpen() {
  return g_about.window != nullptr;
}

// The text after the byte-order mark; none when the resource is missing.
void LoadAboutText() {
  const void* data = nullptr;
  size_t size = 0;
  g_about.text = nullptr;
  g_about.text_length = 0;
  if (!pf::FindDataResource(GetAppInstance(), kAboutTextResource, "TEXT", &data, &size)) return;
  // Bytes to UTF-16 units, dropping an odd last byte. A resource of the mark alone gives 1 unit
  // and so a text length of 0.
  const int units = int(size / 2);
  if (data == nullptr || units < 1) return;
  // Points into the resource itself, so closing the window has nothing to free.
  g_about.text = static_cast<const char16_t*>(data) + 1;
  g_about.text_length = units - 1;
}

void OnPaint(pf::Window* window) {
  pf::Rect invalid{};
  pf::Canvas* dc = pf::BeginPaint(window, &invalid);
  if (dc == nullptr) return;
  const pf::Rect client = pf::GetClientRect(window);
  PaintLinedArea(dc, invalid, 1);
  // The About text.
  pf::Font* text_font = pf::CreateFont(u"Arial", kTextHeight, pf::kWeightNormal);
  // The font that was selected first is kept, to be put back before the two fonts made here are
  // deleted.
  pf::Font* previous = pf::SelectFont(dc, text_font);
  pf::SetTextColor(dc, kTextColour);
  // Lets the lined background show between the letters.
  pf::SetBackgroundMode(dc, pf::BackgroundMode::kTransparent);
  if (g_about.text != nullptr && g_about.text_length > 0) {
    // Only the right edge follows the window: a client 240 wide ends the box at 216, leaving 194
    // pixels to wrap in.
    const pf::Rect box{kTextLeft, kTextTop, client.Width() - kTextRightMargin, kTextBottom};
    pf::DrawTextInRect(dc, box, g_about.text, g_about.text_length, pf::kTextWordWrap);
  }
  // The build line.
  pf::Font* build_font = pf::CreateFont(u"Arial", kBuildHeight, pf::kWeightNormal);
  pf::SelectFont(dc, build_font);
  pf::SetTextColor(dc, kBuildColour);
  char16_t build[32];
  pf::TextFormat(build, 32, "Build: %d.%d.%d", kVersionMajor, kVersionMinor, kVersionPatch);
  pf::DrawText(dc, kTextLeft, client.Height() - kBuildFromBottom, build);
  pf::SelectFont(dc, previous);
  pf::DeleteFont(build_font);
  pf::DeleteFont(text_font);
  pf::EndPaint(window, dc);
}

void OnKey(int key) {
  // Desktop keys: Escape or Enter close the window, as its "Close" button would.
  if (key != pf::kKeyEscape && key != pf::kKeyReturn) return;
  if (g_about.close_button.window != nullptr) {
    // The button's action is CloseAboutWindow, so the window may be gone when this returns;
    // nothing is read after it.
    pf::SendMessage(g_about.close_button.window, pf::kMsgKeyDown, uintptr_t(pf::kKeyReturn), 0);
  }
}

intptr_t AboutWindowProc(pf::Window* window, uint32_t message, uintptr_t wparam, intptr_t lparam) {
  switch (message) {
    case pf::kMsgPaint:
      OnPaint(window);
      return 0;
    case pf::kMsgKeyDown:
      // Keys count only while the record holds this window, which is not so during creation or
      // once closing has cleared it.
      if (window == g_about.window) OnKey(int(wparam));
      return 0;
    default:
      return pf::DefaultWindowProc(window, message, wparam, lparam);
  }
}

void RegisterAboutClass() {
  pf::WindowClass window_class;
  window_class.name = kAboutWindowClass;
  window_class.style = pf::kClassRedrawOnResize;
  window_class.procedure = AboutWindowProc;
  pf::RegisterWindowClass(window_class);
}

}  // namespace

// Gives 1 when the window is open already or has just been built, and 0 when there is no main
// window or creation fails; the record is untouched on failure.
int ShowAboutWindow() {
  if (IsOpen()) return 1;
  pf::Window* main_window = GetMainWindow();
  if (main_window == nullptr) return 0;
  RegisterAboutClass();
  const pf::Rect m = pf::GetWindowRect(main_window);
  pf::Window* window = pf::CreateWindow(kAboutWindowClass, nullptr, pf::kStylePopup, m.left, m.top,
                                        m.Width(), m.Height(), main_window);
  if (window == nullptr) return 0;
  // The record is reset before the text and controls are stored in it; a later reset would lose
  // them.
  g_about = AboutWindow{};
  g_about.window = window;
  LoadAboutText();
  // The frame and button are placed from the main window's height, which the popup shares: 268
  // gives a frame 231 high and the button at y 243.
  CreateGroupFrame(&g_about.frame, window, kFrameX, kFrameY, kFrameWidth,
                   m.Height() - kFrameHeightLess, u"About Verbarium");
  CreatePushButton(&g_about.close_button, window, kCloseX, m.Height() - kCloseFromBottom, u"Close",
                   kButtonFontHeight, CloseAboutWindow);
  pf::UpdateWindow(window);
  pf::ShowWindow(window, true);
  return 1;
}

// Also the button's callback, hence the int result, which is 0 on both paths. A second call finds
// the window closed and does nothing.
int CloseAboutWindow() {
  if (!IsOpen()) return 0;
  DestroyGroupFrame(&g_about.frame);
  DestroyPushButton(&g_about.close_button);
  pf::Window* window = g_about.window;
  // The handle is copied out and the record cleared before the window is destroyed, so messages
  // sent during destruction already find it closed.
  g_about = AboutWindow{};
  pf::DestroyWindow(window);
  RestoreMenuState();
  return 0;
}

const AboutWindow* GetAboutWindow() {
  return IsOpen() ? &g_about : nullptr;
}
