/*
 * Readies the platform for one run, then gives the window its title and icon. SetUpPlatform resets
 * the window system first, ahead of registering the list box class and making the title bar, and
 * passes the current backend to the audio output.
 */
#include "platform/launcher/platform_setup.h"

#include "platform/backend/backend.h"
#include "platform/files.h"
#include "platform/resources/library.h"
#include "platform/shell/chrome.h"
#include "platform/shell/shell_open.h"
#include "platform/ui/window_system.h"
#include "platform/widgets/list_box.h"

namespace pf {

void SetUpPlatform(const PlatformSettings& settings) {
  ResetWindowSystem(settings.screen_width, settings.screen_height);
  SetAudioOutput(settings.audio, GetBackend());
  ClearPlayedSounds();
  SetInstallerCommand(settings.installer_command);
  SetTrashForDocuments(settings.trash_documents);
  RegisterListBoxClass();
  CreateTitleBar();
}

// The window's title and icon from the program's resources; the icon's library is the
// one installed in the program folder.
void ShowProgramLook(Backend* backend, const ProgramResources* resources) {
  // Stays empty when no string has the wanted id.
  std::u16string title;
  for (int i = 0; i < resources->string_count; ++i) {
    if (resources->strings[i].id == resources->window_title_string)
      title = resources->strings[i].text;
  }
  Surface* icon = nullptr;
  if (resources->icon_library != nullptr) {
    std::u16string folder = GetProgramFilePath();
    // Keeps the text up to and including the last backslash: "\Apps\a.exe" leaves "\Apps\", to
    // which the library's name is added.
    folder.erase(folder.rfind(u'\\') + 1);
    Library* library = LoadLibrary((folder + resources->icon_library).c_str());
    icon = LoadBitmap(library, resources->icon_picture);
    FreeLibrary(library);
  }
  backend->SetWindowLook(title, icon);
  if (icon != nullptr) DeleteSurface(icon);
}

}  // namespace pf
