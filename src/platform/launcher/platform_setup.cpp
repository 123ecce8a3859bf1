#include "platform/launcher/platform_setup.h"

#include "platform/backend/backend.h"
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
  RegisterListBoxClass();
  CreateTitleBar();
}

}  // namespace pf
