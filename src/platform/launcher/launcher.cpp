// RunLauncher: the command line, then either the desktop (SDL) or a scripted headless run.
#include "platform/launcher.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "platform/backend/sdl/sdl_backend.h"
#include "platform/files.h"
#include "platform/launcher/file_import.h"
#include "platform/launcher/launch_sequence.h"
#include "platform/launcher/platform_setup.h"
#include "platform/launcher/program_hooks.h"
#include "platform/launcher/scenario.h"
#include "platform/launcher/script.h"
#include "platform/launcher/single_copy.h"
#include "platform/runtime.h"
#include "verbarium_version.h"

namespace pf {

namespace {

// Goes to stdout for --help, and to stderr below the error when the command line does not parse.
// The defaults and ranges in it are typed by hand: a change to Arguments or ParseArguments has to
// be made here too.
constexpr const char* kUsage =
    "usage: verbarium [--device DIR] [--zoom N] [--screen WxH] [--installer CMD]\n"
    "                 [--headless --script FILE] [--sound-log FILE] [--help] [--version]\n"
    "                 [--backup FILE.zip | --restore FILE.zip] [FILE...]\n"
    "       verbarium [--device DIR] --history FILE.csv\n"
    "  --device DIR     the device's root folder\n"
    "                   (default $XDG_DATA_HOME/verbarium/device,\n"
    "                   else ~/.local/share/verbarium/device)\n"
    "  --zoom N         show the screen N times enlarged, 1 to 8 (default 2)\n"
    "  --screen WxH     simulate another screen size (default 240x320)\n"
    "  --installer CMD  the program that installs .cab packages\n"
    "  --headless       run without a window, driven by the script\n"
    "  --script FILE    the script of a headless run: one command a line\n"
    "                   (tap X Y, down X Y, move X Y, up X Y, wheel X Y N, key NAME,\n"
    "                   type TEXT, wait MS, clock UTC [OFFSET], shot FILE.png, exit;\n"
    "                   '#' starts a comment).\n"
    "                   key NAME: left, up, right, down, enter, backspace, escape,\n"
    "                   insert, delete, space, tab, home, end, pageup, pagedown, one\n"
    "                   character, or ctrl+KEY (ctrl+a); keys and typed characters\n"
    "                   come as the desktop keyboard gives them. clock sets the\n"
    "                   virtual wall clock: UTC as 2027-01-04T22:58[:SS], OFFSET the\n"
    "                   learner's local time from it as +HH:MM or -HH:MM\n"
    "  --sound-log FILE write a line for every sound started and stopped:\n"
    "                   TIME EVENT SOUND LENGTH WHAT; TIME in ms (virtual in headless\n"
    "                   runs), EVENT start, end (played whole) or cut, SOUND its\n"
    "                   number in the run, LENGTH in ms, WHAT 'word INDEX TEXT',\n"
    "                   'interface N' or 'beep'\n"
    "  --backup FILE.zip   write the learner's data (index, options, score files,\n"
    "                   answer journal, the Word Files below My Documents) into one zip\n"
    "                   file, the page's Back up; the program does not start\n"
    "  --restore FILE.zip  check every file of such a backup, then put all of them back\n"
    "                   (the journal merged) or none; not while the program runs\n"
    "  --history FILE.csv\n"
    "                   write the device's history of answers as CSV (a header row,\n"
    "                   one row an answer or change) and end; the program does not start\n"
    "  --help           show this text\n"
    "  --version        show the program's version\n"
    "  FILE...          Word Files (.xwf) to add to My Documents/VRBS, and word lists\n"
    "                   (.csv, .kvtml, Anki's .txt or .tsv) made into Word Files there\n"
    "                   by xwf; the first one is selected. A copy already running on\n"
    "                   the device takes them. Files dropped on the window come in too.\n";

// The command line as typed, with paths not yet made absolute. An empty string stands for "option
// not given", and RunLauncher picks what to run by it.
struct Arguments {
  std::string device;
  int zoom = 2;
  int screen_width = 240;
  int screen_height = 320;
  std::string installer;
  bool headless = false;
  std::string script;
  std::string sound_log;
  std::string history;  // the CSV file to write the journal to
  bool help = false;
  bool version = false;
  std::vector<std::string> files;  // Word Files and word lists to bring in
  std::string backup;              // --backup FILE.zip
  std::string restore;             // --restore FILE.zip
};

// Takes digits only, so a sign, a space or a unit fails, as do empty text and a number out of
// range. *value is written only on success, which leaves the default in place otherwise.
bool ParseInt(const std::string& text, int lowest, int highest, int* value) {
  // Nine digits at most keep atoi within an int: 999999999 fits, while ten digits might not.
  if (text.empty() || text.size() > 9) return false;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
  }
  int parsed = std::atoi(text.c_str());
  if (parsed < lowest || parsed > highest) return false;
  *value = parsed;
  return true;
}

// Reads the arguments in one pass, then checks the options against each other, so their order does
// not matter. An option given twice keeps its last value. On false, *error holds the reason
// without the program's name, which RunLauncher adds.
bool ParseArguments(int argc, char** argv, Arguments* arguments, std::string* error) {
  bool options_ended = false;
  for (int i = 1; i < argc; ++i) {
    std::string option = argv[i];
    // Anything without a leading dash is a file, and after "--" so is everything else: "--
    // -words.csv" brings in "-words.csv". A lone "-" is not a file and ends as an unknown option.
    if (options_ended || option.empty() || option[0] != '-') {
      arguments->files.push_back(option);
      continue;
    }
    if (option == "--") {
      options_ended = true;
      continue;
    }
    std::string value;
    bool inline_value = false;
    // Cuts at the first '=' only, so "--device=/a=b" gives the option "--device" and the value
    // "/a=b". Arguments with a single dash are not split.
    if (size_t equals = option.find('=');
        option.rfind("--", 0) == 0 && equals != std::string::npos) {
      value = option.substr(equals + 1);
      option = option.substr(0, equals);
      inline_value = true;
    }
    // Holds i by reference: taking the next argument also moves the loop past it, so it is not
    // read again as a file or an option. That argument is taken whatever it looks like, even with
    // a leading dash.
    auto take_value = [&](const char* what) {
      if (inline_value) return true;
      if (i + 1 >= argc) {
        *error = option + " needs " + what;
        return false;
      }
      value = argv[++i];
      return true;
    };
    if (option == "--help" || option == "-h") {
      arguments->help = true;
    } else if (option == "--version") {
      arguments->version = true;
    } else if (option == "--headless") {
      arguments->headless = true;
    } else if (option == "--device") {
      if (!take_value("a folder")) return false;
      // "--device=" has to fail here, because RunLauncher would read the empty string as no option
      // given and use the default device.
      if (value.empty()) {
        *error = "--device needs a folder";
        return false;
      }
      arguments->device = value;
    } else if (option == "--zoom") {
      if (!take_value("a number")) return false;
      if (!ParseInt(value, 1, 8, &arguments->zoom)) {
        *error = "--zoom needs a whole number from 1 to 8, not '" + value + "'";
        return false;
      }
    } else if (option == "--screen") {
      if (!take_value("a size WxH")) return false;
      // For "240x320" x is 3, giving "240" and "320". "240x" leaves an empty height, which
      // ParseInt refuses. The width may be stored before the height fails, but false ends the
      // launch before either is used.
      size_t x = value.find_first_of("xX");
      if (x == std::string::npos ||
          !ParseInt(value.substr(0, x), 32, 4096, &arguments->screen_width) ||
          !ParseInt(value.substr(x + 1), 32, 4096, &arguments->screen_height)) {
        *error = "--screen needs a size WxH from 32x32 to 4096x4096, not '" + value + "'";
        return false;
      }
    } else if (option == "--installer") {
      if (!take_value("a command")) return false;
      arguments->installer = value;
    } else if (option == "--script") {
      if (!take_value("a file")) return false;
      arguments->script = value;
    } else if (option == "--backup" || option == "--restore") {
      if (!take_value("a zip file")) return false;
      if (value.empty()) {
        *error = option + " needs a zip file";
        return false;
      }
      (option == "--backup" ? arguments->backup : arguments->restore) = value;
    } else if (option == "--sound-log") {
      if (!take_value("a file")) return false;
      // An empty name would later pass for no log wanted, and the run would go on silently without
      // one.
      if (value.empty()) {
        *error = "--sound-log needs a file";
        return false;
      }
      arguments->sound_log = value;
    } else if (option == "--history") {
      if (!take_value("a file")) return false;
      if (value.empty()) {
        *error = "--history needs a file";
        return false;
      }
      arguments->history = value;
    } else {
      *error = "unknown option '" + std::string(argv[i]) + "'";
      return false;
    }
  }
  // Help and version skip the checks of options against each other, but not the errors of the loop
  // above: "--help --zoom 9" still fails.
  if (arguments->help || arguments->version) return true;
  if (!arguments->backup.empty() && !arguments->restore.empty()) {
    *error = "--backup and --restore go one at a time";
    return false;
  }
  // --headless and --script need each other, as the next check shows from the other side. An empty
  // script name counts as none, so "--headless --script=" stops here.
  if (arguments->headless && arguments->script.empty()) {
    *error = "--headless needs --script FILE";
    return false;
  }
  if (!arguments->headless && !arguments->script.empty()) {
    *error = "--script needs --headless";
    return false;
  }
  return true;
}

// How long a later copy waits for the first one to answer (it may still be starting).
constexpr int kFirstCopyWaitMs = 10000;

// RunHeadless takes a plain function without arguments, so RunLauncher leaves the resources and
// the entry here for LauncherProgramMain. Both must be set before a run starts.
const ProgramResources* g_resources = nullptr;
ProgramEntry g_entry = nullptr;
HistoryWriter g_history_writer = nullptr;

// The program's main in a scripted run. It is called on the device thread once SetUpPlatform is
// done, and its result becomes the driver's exit code.
int LauncherProgramMain() {
  SetUpFileArrivals(g_resources);  // on the UI thread, after the platform's set-up
  return g_entry(CreateInstance(g_resources), 1);
}

// Works on the text of the path, so nothing has to exist yet: from /home/a, "../b/./c" becomes
// "/home/b/c". If the absolute path cannot be made, the text comes back as given. Also used for
// the paths of zip files.
std::string AbsoluteFolder(const std::string& folder) {
  std::error_code error;
  std::filesystem::path absolute = std::filesystem::absolute(folder, error);
  return error ? folder : absolute.lexically_normal().string();
}

void TellOnTerminal(const std::string& line) {
  std::fprintf(stderr, "%s\n", line.c_str());
}

// Reads the script before touching the device, so a bad script ends with 2 and leaves no trace
// there. Then come the device root, the lock on it and the run, each needing the one before.
int RunScripted(const Arguments& arguments, const std::string& device_root) {
  std::vector<ScriptCommand> commands;
  std::string error;
  if (!LoadScriptFile(arguments.script, &commands, &error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 2;
  }
  if (!SetDeviceRoot(device_root)) {
    std::fprintf(stderr, "verbarium: cannot use the device folder '%s'\n", device_root.c_str());
    return 1;
  }
  // Held to the end of the process; the run itself then needs no lock of its own.
  static SingleCopy single_copy;
  int later_copy_code = 0;
  // Reads the device root, so SetDeviceRoot has to come first. On false this process must not go
  // on to the device's data, and the code filled in is its exit code.
  if (!StartAsOnlyCopy(&single_copy, GetDeviceRoot(), arguments.files, kFirstCopyWaitMs,
                       &later_copy_code)) {
    return later_copy_code;
  }
  headless::Options options;
  options.device_root = device_root;
  options.screen_width = arguments.screen_width;
  options.screen_height = arguments.screen_height;
  options.installer_command = arguments.installer;
  // With this off, SetUpDevice counts the run as the first copy, which it is, since the lock is
  // already held above. The arriving files are then staged here rather than handed to another
  // copy.
  options.single_copy = false;
  options.arriving_files = arguments.files;
  options.trash_documents = true;
  std::string name = arguments.script;
  // The steps run inside this call, so capturing the locals by reference holds. The call may end
  // the process instead of returning, when the program is still running or ended in ExitProcess;
  // RunHeadless therefore closes the sound log itself on those paths.
  return headless::RunHeadless(
      options, &LauncherProgramMain,
      [&commands, &name](headless::Driver& driver) { RunScript(commands, name, driver); });
}

// --backup and --restore: the launcher's hooks into the program's data, no window.
int RunDataCommand(const Arguments& arguments, const std::string& device_root) {
  if (!SetDeviceRoot(device_root)) {
    std::fprintf(stderr, "verbarium: cannot use the device folder '%s'\n", device_root.c_str());
    return 1;
  }
  const ProgramHooks& hooks = GetProgramHooks();
  std::string told;
  // Stays -1 where the job is refused without calling a hook, so those lines go to stderr with
  // exit code 1 as a failed hook's do.
  int result = -1;
  if (!arguments.backup.empty()) {
    if (hooks.back_up == nullptr) {
      told = "verbarium: this build cannot make a backup";
    } else {
      result = hooks.back_up(AbsoluteFolder(arguments.backup), true, &told);
    }
  } else {
    SingleCopy single_copy;  // a running copy would save its state over what comes back
    // Only a restore takes the lock; a backup is not refused here while a copy runs. There is no
    // waiting for the other copy through StartAsOnlyCopy, as it has no files to take over.
    if (!single_copy.Start(GetDeviceRoot())) {
      told = "verbarium: Verbarium is running on this device: close it, then restore";
    } else if (hooks.restore == nullptr) {
      told = "verbarium: this build cannot restore a backup";
    } else {
      // Only after the lock is held: temporary files found now cannot belong to a copy that is
      // still saving.
      RemoveLeftoverTemporaryFiles();
      result = hooks.restore(AbsoluteFolder(arguments.restore), true, &told);
    }
  }
  std::fprintf(result == 0 ? stdout : stderr, "%s\n", told.c_str());
  return result == 0 ? 0 : 1;
}

// Makes the backend first, so that without a display the run ends before the device folder is set
// up or another copy is called.
int RunDesktop(const Arguments& arguments, const std::string& device_root) {
  std::string error;
  std::unique_ptr<Backend> backend = sdl::CreateSdlBackend(arguments.zoom, &error);
  if (backend == nullptr) {
    std::fprintf(stderr, "no display: use --headless --script FILE\n");
    return 1;
  }
  if (!SetDeviceRoot(device_root)) {
    std::fprintf(stderr, "verbarium: cannot use the device folder '%s'\n", device_root.c_str());
    return 1;
  }
  // Lives until this function returns, so the lock covers both the preparation and the whole run
  // of the program.
  SingleCopy single_copy;
  int later_copy_code = 0;
  if (!StartAsOnlyCopy(&single_copy, GetDeviceRoot(), arguments.files, kFirstCopyWaitMs,
                       &later_copy_code)) {
    return later_copy_code;  // the first copy took the files and came to the front
  }
  // Needs the lock: it removes what killed runs left, and without the lock those files could be a
  // running copy's own.
  PrepareDevice(DefaultImageFolder(), &TellOnTerminal);
  ProgramRun run;
  run.platform.screen_width = arguments.screen_width;
  run.platform.screen_height = arguments.screen_height;
  run.platform.audio = AudioOutputKind::kDevice;
  run.platform.installer_command = arguments.installer;
  run.platform.trash_documents = true;
  run.arriving_files = arguments.files;
  return RunProgram(backend.get(), run, g_resources, g_entry);
}

}  // namespace

// To be called before RunLauncher, which hands the writer the path as typed and returns its result
// as the exit code.
void SetHistoryWriter(HistoryWriter writer) {
  g_history_writer = writer;
}

// Exit code 2 stands for a command line, script or sound log that cannot be used, and 1 for a
// device folder that cannot. Otherwise the code comes from the job done. Of several jobs asked
// for, the first tested below wins.
int RunLauncher(int argc, char** argv, const ProgramResources* resources, ProgramEntry entry) {
  Arguments arguments;
  std::string error;
  if (!ParseArguments(argc, argv, &arguments, &error)) {
    std::fprintf(stderr, "verbarium: %s\n%s", error.c_str(), kUsage);
    return 2;
  }
  // Help and version end before any folder is touched; with both given, help wins.
  if (arguments.help) {
    std::fputs(kUsage, stdout);
    return 0;
  }
  if (arguments.version) {
    std::printf("Verbarium %s\n", kVersionText);
    return 0;
  }
  g_resources = resources;
  g_entry = entry;
  std::string device_root =
      AbsoluteFolder(arguments.device.empty() ? DefaultDeviceRoot() : arguments.device);
  // Goes before the other jobs, so --history with --backup or --headless only writes the CSV. It
  // takes no lock on the device.
  if (!arguments.history.empty()) {
    if (g_history_writer == nullptr) return 2;
    if (!SetDeviceRoot(device_root)) {
      std::fprintf(stderr, "verbarium: cannot use the device folder '%s'\n", device_root.c_str());
      return 1;
    }
    SetDebugEcho(false);
    return g_history_writer(arguments.history);
  }
  // Opened before the program starts, so that the log has its first sound too.
  if (!arguments.sound_log.empty() && !OpenSoundLog(arguments.sound_log)) {
    std::fprintf(stderr, "verbarium: cannot write the sound log '%s'\n",
                 arguments.sound_log.c_str());
    return 2;
  }
  if (!arguments.backup.empty() || !arguments.restore.empty()) {
    return RunDataCommand(arguments, device_root);
  }
  // Reached with a code only when the run returns; a scripted run may end the process inside.
  const int code =
      arguments.headless ? RunScripted(arguments, device_root) : RunDesktop(arguments, device_root);
  CloseSoundLog();
  return code;
}

}  // namespace pf
