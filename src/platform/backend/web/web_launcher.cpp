// The launcher of the web build: the page has mounted the device folder from the browser's
// storage at /device and the program's image at /image (the demo Word Files in it only when
// the device has none yet). What is the page's own: its backend (or a scripted run's:
// `--script FILE`, a file the page wrote), the fonts it carries, the storage's flush, and
// telling the page. The rest is the launch sequence every platform runs.
#include <emscripten.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/backend/web/page_calls.h"
#include "platform/backend/web/web_backend.h"
#include "platform/files.h"
#include "platform/gfx/font.h"
#include "platform/launcher.h"
#include "platform/launcher/launch_sequence.h"
#include "platform/launcher/program_hooks.h"

namespace pf {

namespace {

constexpr const char* kDeviceRoot = "/device";
constexpr const char* kImageFolder = "/image";
constexpr const char* kFontFolder = "/image/fonts";              // the page carries the two faces
constexpr const char* kBackupZip = "/tmp/verbarium-backup.zip";  // the page downloads it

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

void TellThePage(const std::string& line) {
  std::fprintf(stderr, "%s\n", line.c_str());
  vb_page_say(line.c_str());
}

// The bar's Back up and Restore: the program's own backup, and the check that its restore
// will make (the page then leaves the zip in PendingRestoreFolder() and starts again: the
// restore runs before the program).
int AnswerPageRequest(web::PageRequest request, const std::string& argument, std::string* told) {
  const ProgramHooks& hooks = GetProgramHooks();
  switch (request) {
    case web::PageRequest::kBackUp:
      if (hooks.back_up == nullptr) return -1;
      return hooks.back_up(kBackupZip, argument == "words", told);
    case web::PageRequest::kCheckBackup: {
      if (hooks.restore == nullptr) return -1;
      if (hooks.restore(argument, false, told) != 0) return -1;
      const size_t holds = told->find(" holds ");  // "... holds 3 files: ..."
      return holds == std::string::npos ? 0 : std::atoi(told->c_str() + holds + 7);
    }
    case web::PageRequest::kBringInFiles:
    case web::PageRequest::kListInFiles:
      break;
  }
  return -1;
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
  PrepareDevice(kImageFolder, &TellThePage);  // one tab writes the device: it is the one copy
  // The install and a restore write past the device's files layer. They are stored with
  // the first flush, after the first frame: a start that ends before it installs again,
  // and finishes the restore again, at the next start.
  web::NoteStorageChanged();

  web::SetPageRequestHandler(&AnswerPageRequest);
  ProgramRun run;
  run.on_exit = &OnExitProcess;
  std::unique_ptr<Backend> backend;
  if (!script.empty()) {
    std::vector<ScriptCommand> commands;
    std::string error;
    if (!LoadScriptFile(script, &commands, &error)) {
      std::fprintf(stderr, "%s\n", error.c_str());
      TellThePageItEnded(2);
      return 2;
    }
    backend = web::CreateScriptedWebBackend(ScriptSteps(commands, script));
    run.platform.audio = AudioOutputKind::kRecorder;  // as a headless run's
  } else {
    backend = web::CreateWebBackend();
    run.platform.audio = AudioOutputKind::kDevice;
  }
  const int code = RunProgram(backend.get(), run, resources, entry);
  TellThePageItEnded(code);
  return code;
}

}  // namespace pf
