// Start-up: for now an empty main window over the chrome and the message loop.
#include "shell/win_main.h"

#include "platform/ui/input.h"
#include "platform/ui/window.h"
#include "resources/verbarium_resources.h"
#include "shell/program_context.h"

namespace {

constexpr const char* kMainWindowClass = "VerbariumMainWindow";

intptr_t MainWndProc(pf::Window* window, uint32_t message, uintptr_t wparam, intptr_t lparam) {
  switch (message) {
    case pf::kMsgDestroy:
      pf::PostQuitMessage(0);
      return 0;
    default:
      return pf::DefaultWindowProc(window, message, wparam, lparam);
  }
}

}  // namespace

int WinMain(pf::Instance* instance, int show_mode) {
  SetAppInstance(instance);
  pf::WindowClass window_class;
  window_class.name = kMainWindowClass;
  window_class.style = pf::kClassRedrawOnResize;
  window_class.procedure = MainWndProc;
  window_class.has_background = true;
  pf::RegisterWindowClass(window_class);
  pf::Window* main_window = pf::CreateWindow(kMainWindowClass, u"Verbarium", pf::kStyleVisible,
                                             pf::kUseDefault, 0, 0, 0, nullptr);
  if (main_window == nullptr) return 0;
  SetMainWindow(main_window);
  pf::ShowWindow(main_window, show_mode != 0);
  pf::UpdateWindow(main_window);
  pf::Message message;
  while (pf::GetMessage(&message)) {
    pf::TranslateMessage(&message);
    pf::DispatchMessage(&message);
  }
  return int(message.wparam);
}

int RunVerbarium() { return WinMain(pf::CreateInstance(GetVerbariumResources()), 1); }
