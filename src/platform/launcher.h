// The platform's launcher: reads the command line, sets up the device (the program
// folder's files installed from the build's device image when missing or older, the demo
// Word Files while the device has no Word File folder; user data never touched), picks the
// screen backend and runs the program's entry.
//
//   verbarium [--device DIR] [--zoom N] [--screen WxH] [--installer CMD]
//             [--headless --script FILE] [--sound-log FILE] [--help] [--version]
//   verbarium [--device DIR] --history FILE.csv
#pragma once

#include <string>

#include "platform/resources/program_resources.h"

namespace pf {

using ProgramEntry = int (*)(Instance* instance, int show_mode);

int RunLauncher(int argc, char** argv, const ProgramResources* resources, ProgramEntry entry);

// What `--history FILE.csv` runs, with the device root set, instead of the program: it
// writes the learner's history to the host file and gives the exit code (0 written, 1 not).
using HistoryWriter = int (*)(const std::string& csv_host_path);
void SetHistoryWriter(HistoryWriter writer);

// Installs the program folder's files from the device image (a host folder laid out like
// the device root) into the current device root, and the image's "\My Documents\VRBS"
// Word Files whenever the device has no such folder (the whole folder in one rename).
// Returns 0 or -1.
int InstallFromImage(const std::string& image_folder);
// Removes what saves killed before their rename left in the folders the program writes:
// the program folder, its "data" and its "journal". Only by the one running copy, before the
// program.
void RemoveLeftoverTemporaryFiles();
// The device image beside the running executable ("<its folder>/image").
std::string DefaultImageFolder();
// The default device root: $XDG_DATA_HOME/verbarium/device, else
// ~/.local/share/verbarium/device.
std::string DefaultDeviceRoot();

}  // namespace pf
