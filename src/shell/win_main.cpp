// Start-up and the message loop.
#include "shell/win_main.h"

#include "context/program_context.h"
#include "platform/files.h"
#include "platform/ui/input.h"
#include "platform/ui/window.h"
#include "resources/verbarium_resources.h"
#include "shell/main_window.h"
#include "shell/menu_state.h"
#include "worddata/journal.h"
#include "worddata/options.h"
#include "worddata/word_library.h"

namespace {

constexpr int kTitleString = 1;
constexpr int kAcceleratorTable = 3;

void RegisterMainWindowClass() {
  pf::WindowClass window_class;
  window_class.name = kMainWindowClass;
  window_class.style = pf::kClassRedrawOnResize;
  window_class.procedure = MainWndProc;
  window_class.has_background = true;
  window_class.background_color = pf::kWhite;
  pf::RegisterWindowClass(window_class);
}

// The main window loses the menu bar's height at its bottom.
void FitAboveMenuBar(pf::Window* main_window) {
  pf::Window* menu_bar = GetMenuBarWindow();
  if (menu_bar == nullptr) return;  // then it keeps its full height
  const pf::Rect window = pf::GetWindowRect(main_window);
  const pf::Rect bar = pf::GetWindowRect(menu_bar);
  const int bottom = window.bottom + bar.top - bar.bottom;
  pf::MoveWindow(main_window, window.left, window.top, window.Width(), bottom - window.top, false);
}

}  // namespace

int InitInstance(pf::Instance* instance, int show_mode) {
  SetAppInstance(instance);
  char16_t title[64] = u"";
  pf::LoadString(instance, kTitleString, title, 64);

  // A second copy only brings the first one to the front.
  if (pf::Window* running = pf::FindWindow(kMainWindowClass, title)) {
    pf::SetForegroundWindow(running);
    return 0;
  }

  SetProgramFolderFromPath(pf::GetProgramFilePath());
  LoadOptions();
  MergeRestoredJournal();  // what the page's Restore left
  InstallPackages();

  RegisterMainWindowClass();
  InstallMainScreenInterface();
  pf::Window* main_window = pf::CreateWindow(kMainWindowClass, title, pf::kStyleVisible,
                                             pf::kUseDefault, 0, 0, 0, nullptr);
  if (main_window == nullptr) return 0;
  SetMainWindow(main_window);

  FitAboveMenuBar(main_window);
  RestoreMenuState();
  pf::ShowWindow(main_window, show_mode != 0);
  pf::UpdateWindow(main_window);
  return 1;
}

int WinMain(pf::Instance* instance, int show_mode) {
  if (InitInstance(instance, show_mode) == 0) return 0;
  const pf::AcceleratorTable* accelerators = pf::LoadAccelerators(instance, kAcceleratorTable);
  pf::Message message;
  while (pf::GetMessage(&message)) {
    // Offered to the message's own window: Ctrl+A reaches the main window only while its
    // keys go to it.
    if (accelerators != nullptr &&
        pf::TranslateAccelerator(message.window, accelerators, &message)) {
      continue;
    }
    pf::TranslateMessage(&message);
    pf::DispatchMessage(&message);
  }
  return int(message.wparam);
}

int RunVerbarium() {
  return WinMain(pf::CreateInstance(GetVerbariumResources()), 1);
}
