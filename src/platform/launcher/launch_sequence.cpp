/*
 * Takes a launch from preparing the device to the program's return. PrepareDevice cleans up after
 * earlier runs, installs the image and restores a waiting backup, all of which has to be over
 * before RunProgram starts the program. RunProgram then sets the backend and platform, starts
 * staging the given files and stays in the entry function until it returns. An exit by ExitProcess
 * goes through OnExitProcess instead, which reaches the run's own callback through g_on_exit.
 */
#include "platform/launcher/launch_sequence.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/audio/audio_output.h"
#include "platform/files.h"
#include "platform/launcher/file_import.h"
#include "platform/launcher/program_hooks.h"
#include "platform/runtime.h"

namespace pf {

namespace {

void (*g_on_exit)(int code) = nullptr;

// ExitProcess: the sound stops with the program, on every platform.
void OnExitProcess(int code) {
  SetAudioOutput(AudioOutputKind::kSilent);
  CloseSoundLog();
  // Last, so that the sound log is already closed if the callback ends the process.
  if (g_on_exit != nullptr) g_on_exit(code);
}

}  // namespace

std::string PendingRestoreFolder() {
  std::string host;
  if (!DevicePathToHostForCreate(u"\\Program Files\\Verbarium\\.restore", &host)) return "";
  return host;
}

void RestorePendingBackup(TellFunction tell) {
  const std::string folder = PendingRestoreFolder();
  std::error_code error;
  if (folder.empty() || !std::filesystem::is_directory(folder, error)) return;
  std::string zip;
  for (const std::filesystem::directory_entry& entry :
       std::filesystem::directory_iterator(folder, error)) {
    // The extension is not checked; of several files the last one iterated wins, in no specified
    // order.
    if (entry.is_regular_file(error)) zip = entry.path().string();
  }
  std::string told;
  const ProgramHooks& hooks = GetProgramHooks();
  if (zip.empty()) {
    told = "";
  } else if (hooks.restore == nullptr) {
    told = "A backup was left to restore, but this build cannot restore one.";
  } else {
    hooks.restore(zip, true, &told);
  }
  // Whatever the restore's outcome, so that the next start does not try the same backup again.
  std::filesystem::remove_all(folder, error);
  if (tell != nullptr && !told.empty()) tell(told);
}

void PrepareDevice(const std::string& image_folder, TellFunction tell) {
  const ProgramHooks& hooks = GetProgramHooks();
  if (hooks.finish_interrupted_restore != nullptr) hooks.finish_interrupted_restore();
  RemoveLeftoverTemporaryFiles();  // no other copy is saving now
  RemoveLeftoverArrivals();
  // A failed install is only told: the launch goes on to the pending backup.
  if (InstallFromImage(image_folder) != 0 && tell != nullptr) {
    tell("verbarium: not every program file could be installed from '" + image_folder + "'");
  }
  RestorePendingBackup(tell);
}

int RunProgram(Backend* backend, const ProgramRun& run, const ProgramResources* resources,
               ProgramEntry entry) {
  SetBackend(backend);
  g_on_exit = run.on_exit;
  SetExitHook(&OnExitProcess);
  SetUpPlatform(run.platform);
  ShowProgramLook(backend, resources);
  SetUpFileArrivals(resources);  // on the UI thread, after the platform's set-up
  // Staged while the window comes up; offered once the program has started.
  ImportInBackground(run.arriving_files);
  const int code = entry(CreateInstance(resources), 1);
  SetAudioOutput(AudioOutputKind::kSilent);  // the device goes with the backend
  SetBackend(nullptr);
  return code;
}

bool LoadScriptFile(const std::string& path, std::vector<ScriptCommand>* commands,
                    std::string* error) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  // Only a failed open shows here. An empty file sets the fail state of text, not of in, and so
  // reaches ParseScript as an empty string.
  if (!in) {
    *error = "verbarium: cannot read the script '" + path + "'";
    return false;
  }
  return ParseScript(text.str(), path, commands, error);
}

}  // namespace pf
