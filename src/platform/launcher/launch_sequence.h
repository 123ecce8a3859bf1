// The one start sequence of the desktop and the page (launcher.cpp, backend/web/
// web_launcher.cpp): each platform reads its own command line and makes its own backend,
// then both prepare the device and run the program through here. What differs is given as
// settings.
#pragma once

#include <string>
#include <vector>

#include "platform/backend/backend.h"
#include "platform/launcher.h"
#include "platform/launcher/platform_setup.h"
#include "platform/launcher/script.h"

namespace pf {

// Where the launcher's own lines go: the desktop's terminal, the page's bar.
using TellFunction = void (*)(const std::string& line);

// The device root is set. By the one running copy, before the program: removes what
// killed runs left, installs the program's files from the image, and puts back the backup
// a page left for its next start (RestorePendingBackup).
void PrepareDevice(const std::string& image_folder, TellFunction tell);

// Where a page leaves a backup (one zip file under its own name) to restore at the next
// start, before the program runs (the program would save its state over it meanwhile):
// "<program folder>/.restore/".
std::string PendingRestoreFolder();
// Restores the pending backup, if there is one, and removes it; tells what was done.
void RestorePendingBackup(TellFunction tell);

struct ProgramRun {
  PlatformSettings platform;
  std::vector<std::string> arriving_files;  // host paths, staged while the program starts
  // After the program's end in ExitProcess has silenced the sound (the process ends after
  // it; the page's never returns).
  void (*on_exit)(int code) = nullptr;
};

// Runs the program's entry on the backend: sets the platform up, shows the program's look,
// wires the files arriving, runs the entry; at its end the sound is silenced and the
// backend let go. The entry's code.
int RunProgram(Backend* backend, const ProgramRun& run, const ProgramResources* resources,
               ProgramEntry entry);

// Reads and checks a script file; false with a line saying why in *error.
bool LoadScriptFile(const std::string& path, std::vector<ScriptCommand>* commands,
                    std::string* error);

}  // namespace pf
