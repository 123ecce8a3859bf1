// The launcher of the web build: the page has mounted the device folder from the browser's
// storage at /device and the program's image at /image (the demo Word Files in it only when
// the device has none yet). Installs the program's files, picks the page's backend (or a
// scripted run's: `--script FILE`, a file the page wrote) and runs the program's entry.
#include <emscripten.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/backend/web/page_calls.h"
#include "platform/backend/web/web_backend.h"
#include "platform/files.h"
#include "platform/gfx/font.h"
#include "platform/launcher.h"
#include "platform/launcher/platform_setup.h"
#include "platform/launcher/script.h"
#include "platform/runtime.h"
#include "platform/shell/file_arrivals.h"

namespace pf {

namespace {

constexpr const char* kDeviceRoot = "/device";
constexpr const char* kImageFolder = "/image";
constexpr const char* kFontFolder = "/image/fonts";  // the page carries the two faces

// The program has ended: its saves reach the storage, then the page says so.
void TellThePageItEnded(int code) {
  web::FlushStorage();
  vb_page_ended(code);
}

// ExitProcess: a page has no process to end. The program stops here for good, its stack as
// it was; the page shows that it ended and starts it again with a reload.
void OnExitProcess(int code) {
  TellThePageItEnded(code);
  for (;;)
    emscripten_sleep(1u << 30);
}

bool ReadScript(const std::string& path, std::vector<headless::Step>* steps) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  std::vector<ScriptCommand> commands;
  std::string error;
  if (!in || !ParseScript(text.str(), path, &commands, &error)) {
    std::fprintf(stderr, "verbarium: %s\n", in ? error.c_str() : "cannot read the script");
    return false;
  }
  *steps = ScriptSteps(commands, path);
  return true;
}

}  // namespace

// The page has no command line to ask for the history with.
void SetHistoryWriter(HistoryWriter) {}

int RunLauncher(int argc, char** argv, const ProgramResources* resources, ProgramEntry entry) {
  std::string script;
  for (int i = 1; i + 1 < argc; ++i) {
    if (std::string(argv[i]) == "--script") script = argv[i + 1];
  }
  if (!SetDeviceRoot(kDeviceRoot)) {
    std::fprintf(stderr, "verbarium: the device folder cannot be used\n");
    return 1;
  }
  SetChangeHook(&web::NoteStorageChanged);
  SetFontFolder(kFontFolder);
  RemoveLeftoverTemporaryFiles();
  if (InstallFromImage(kImageFolder) != 0) {
    std::fprintf(stderr, "verbarium: not every program file could be installed\n");
  }
  web::NoteStorageChanged();  // the install writes past the device's files layer
  web::FlushStorage();

  PlatformSettings settings;
  std::unique_ptr<Backend> backend;
  if (!script.empty()) {
    std::vector<headless::Step> steps;
    if (!ReadScript(script, &steps)) {
      TellThePageItEnded(2);
      return 2;
    }
    backend = web::CreateScriptedWebBackend(std::move(steps));
    settings.audio = AudioOutputKind::kRecorder;  // as a headless run's
  } else {
    backend = web::CreateWebBackend();
    settings.audio = AudioOutputKind::kDevice;
  }
  SetBackend(backend.get());
  SetUpPlatform(settings);
  ShowProgramLook(backend.get(), resources);
  SetFileArrivalCommand(resources->open_file_command);
  SetExitHook(&OnExitProcess);
  const int code = entry(CreateInstance(resources), 1);
  TellThePageItEnded(code);
  return code;
}

}  // namespace pf
