// What the launcher sets up before the program's entry runs, the same for the desktop and
// for headless runs: the screen, the audio output, the installer command, where deleted
// documents go, the platform's own window classes and the title bar.
#pragma once

#include <string>

#include "platform/audio/audio_output.h"
#include "platform/resources/program_resources.h"

namespace pf {

struct PlatformSettings {
  int screen_width = 240;
  int screen_height = 320;
  AudioOutputKind audio = AudioOutputKind::kDevice;
  std::string installer_command;
  // A deleted Word File goes to the desktop's trash when the device is in the user's home
  // (the desktop launcher's runs; never the web's, nor tests unless they ask).
  bool trash_documents = false;
};

// On the UI thread, with the backend set already.
void SetUpPlatform(const PlatformSettings& settings);

// The window's title and icon from the program's resources; the icon's library is the one
// installed in the program folder.
void ShowProgramLook(Backend* backend, const ProgramResources* resources);

}  // namespace pf
