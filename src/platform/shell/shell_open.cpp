// "Open with the shell": a help page goes to the host's browser command, an installation
// package to the installer command. Commands are split into words at spaces and started
// directly (no shell), the host path of the file being one more argument of its own. A help
// page that no browser shows gets one line on the terminal and a notice in the window.
#include "platform/shell/shell_open.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/files.h"
#include "platform/shell/file_arrivals.h"
#include "platform/text.h"
#include "platform/ui/peer_copies.h"

extern char** environ;

namespace pf {
namespace {

std::mutex commands_mutex;
std::string installer_command;
std::string browser_command = "xdg-open";

enum class Handler { kNone, kBrowser, kInstaller };

bool EndsWithNoCase(const std::u16string& text, const std::u16string& suffix) {
  if (text.size() < suffix.size()) return false;
  for (size_t i = 0; i < suffix.size(); ++i) {
    char16_t unit = text[text.size() - suffix.size() + i];
    if (unit >= u'A' && unit <= u'Z') unit = char16_t(unit - u'A' + u'a');
    if (unit != suffix[i]) return false;
  }
  return true;
}

Handler HandlerFor(const std::u16string& path) {
  if (EndsWithNoCase(path, u".htm") || EndsWithNoCase(path, u".html")) return Handler::kBrowser;
  if (EndsWithNoCase(path, u".cab")) return Handler::kInstaller;
  return Handler::kNone;
}

std::vector<std::string> SplitAtSpaces(const std::string& command) {
  std::vector<std::string> words;
  size_t start = 0;
  while (start < command.size()) {
    size_t end = command.find(' ', start);
    if (end == std::string::npos) end = command.size();
    if (end > start) words.push_back(command.substr(start, end - start));
    start = end + 1;
  }
  return words;
}

int WaitFor(pid_t pid) {
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  return status;
}

// Help with no browser to show it: one line on the terminal, and a notice in the window
// (from whichever thread learnt it) that says where the page is, to be opened by hand.
void SayNoBrowser(const std::string& page, const std::string& why) {
  std::fprintf(stderr, "verbarium: no browser to show the help (%s): %s\n", page.c_str(),
               why.c_str());
  const std::u16string text = Utf8ToUtf16(
      "There is no web browser to show the help (" + why + ").\n\nThe help is the page " + page +
      ": open it in a browser, or install one (the desktop opens pages with xdg-open).");
  RunOnUiThread([text] { QueueNoticeForProgram(u"Help was not shown", text); });
}

// Starts argv[0] (looked up on PATH) with stdin from /dev/null, and stdout and stderr too
// when it is the browser. 0 when it started (and, when waiting, has ended); -1 when it
// could not. A browser command that cannot start, or ends with a failure, is told.
int Start(const std::vector<std::string>& words, bool browser, ShellWait wait) {
  if (words.empty()) return -1;
  std::vector<char*> argv;
  for (const std::string& word : words)
    argv.push_back(const_cast<char*>(word.c_str()));
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  if (browser) {
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
  }
  pid_t pid = 0;
  int error = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  const std::string command = words.front();
  const std::string page = words.back();
  if (error != 0) {
    if (browser) {
      SayNoBrowser(page, command + (error == ENOENT ? " is not installed"
                                                    : " cannot be started: " +
                                                          std::string(std::strerror(error))));
    }
    return -1;
  }
  if (wait == ShellWait::kWaitForExit) {
    WaitFor(pid);
  } else {
    // Reaps it whenever it ends; a browser command that failed (xdg-open with no browser to
    // hand the page to) is told then.
    std::thread([pid, browser, command, page] {
      const int status = WaitFor(pid);
      if (browser && WIFEXITED(status) && WEXITSTATUS(status) != 0) {
        SayNoBrowser(page, command + " ended with code " + std::to_string(WEXITSTATUS(status)));
      }
    }).detach();
  }
  return 0;
}

}  // namespace

int ShellOpen(const char16_t* device_path, ShellWait wait) {
  if (device_path == nullptr) return -1;
  Handler handler = HandlerFor(device_path);
  if (handler == Handler::kNone) return -1;
  std::string host_path;
  struct stat info {};
  if (!DevicePathToHost(device_path, &host_path) || stat(host_path.c_str(), &info) != 0 ||
      !S_ISREG(info.st_mode))
    return -1;
  std::vector<std::string> words;
  {
    std::lock_guard<std::mutex> lock(commands_mutex);
    words = SplitAtSpaces(handler == Handler::kBrowser ? browser_command : installer_command);
  }
  if (words.empty()) return -1;
  words.push_back(host_path);
  return Start(words, handler == Handler::kBrowser, wait);
}

void SetInstallerCommand(const std::string& command) {
  std::lock_guard<std::mutex> lock(commands_mutex);
  installer_command = command;
}

void SetBrowserCommand(const std::string& command) {
  std::lock_guard<std::mutex> lock(commands_mutex);
  browser_command = command;
}

}  // namespace pf
