// Staging one file brought in: a Word File copied in (holes kept) and checked by the
// program's own Word File check, and `xwf build` for a word list, its own error kept for
// the user.
#include "platform/launcher/file_staging.h"

#include "platform/files.h"
#include "platform/launcher/program_hooks.h"
#include "platform/text.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <vector>

extern char** environ;

namespace pf {

namespace fs = std::filesystem;

namespace {

// BuildWithXwf lets its buffer pass twice this size before cutting it back to this, so the costly
// shift of the text happens once for every 64 KiB or so and not on each read.
constexpr size_t kMostXwfOutput = 64 * 1024;  // the end of it is kept

// The longest a list may take: 100,000 words pronounced by eSpeak NG take under a minute,
// a list naming 2 GB of recordings about as long.
std::atomic<int> g_xwf_time_limit_ms{10 * 60 * 1000};
constexpr int kXwfGraceMs = 2000;  // after SIGTERM, before SIGKILL

// Starts xwf with stdin from /dev/null and stdout and stderr into out_fd. The child ends
// with the process that started it (the parent-death signal), so that no build outlives
// the program. -1 with errno.
pid_t StartXwf(const std::string& xwf, std::vector<char*>& argv, int out_fd) {
  const pid_t parent = getpid();
  const pid_t pid = fork();
  if (pid != 0) return pid;
  // The child: only async-signal-safe calls until exec.
  if (prctl(PR_SET_PDEATHSIG, SIGTERM) != 0 || getppid() != parent) _exit(127);
  const int in = open("/dev/null", O_RDONLY | O_CLOEXEC);
  if (in < 0 || dup2(in, 0) < 0 || dup2(out_fd, 1) < 0 || dup2(out_fd, 2) < 0) _exit(127);
  execve(xwf.c_str(), argv.data(), environ);
  _exit(127);
}

// Reads the child's output until it closes it or the time limit passes; then stops a
// child that is still running (SIGTERM, then SIGKILL) and reaps it. True when it ended
// by itself in time.
bool CollectXwf(pid_t pid, int out_fd, std::string* output, int* status) {
  using Clock = std::chrono::steady_clock;
  const auto deadline = Clock::now() + std::chrono::milliseconds(g_xwf_time_limit_ms.load());
  bool in_time = true;
  char buffer[4096];
  for (;;) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    if (left.count() <= 0) {
      in_time = false;
      break;
    }
    pollfd wait_for{out_fd, POLLIN, 0};
    const int ready = poll(&wait_for, 1, int(std::min<int64_t>(left.count(), 1000)));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) continue;
    const ssize_t got = read(out_fd, buffer, sizeof(buffer));
    if (got < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    if (got <= 0) break;
    output->append(buffer, size_t(got));
    if (output->size() > 2 * kMostXwfOutput) output->erase(0, output->size() - kMostXwfOutput);
  }
  if (!in_time) {
    kill(pid, SIGTERM);  // xwf removes its temporary file on it
    for (int waited = 0; waited < kXwfGraceMs; waited += 50) {
      if (waitpid(pid, status, WNOHANG) == pid) return false;
      usleep(50 * 1000);
    }
    kill(pid, SIGKILL);
  }
  while (waitpid(pid, status, 0) < 0 && errno == EINTR) {
  }
  return in_time;
}

enum class Kind { kWordFile, kCsv, kKvtml, kAnki, kDeck, kOther };

Kind KindOf(const std::string& path) {
  const std::string extension = AsciiLower(fs::path(path).extension().string());
  if (extension == ".xwf") return Kind::kWordFile;
  if (extension == ".csv") return Kind::kCsv;
  if (extension == ".kvtml") return Kind::kKvtml;
  if (extension == ".txt" || extension == ".tsv") return Kind::kAnki;
  if (extension == ".apkg") return Kind::kDeck;
  return Kind::kOther;
}

// ---- copying a Word File in ----

// Copies only the source's data: its holes stay holes in the copy (a mostly empty file
// of a sparse source costs no more room here than there). 0, or an errno value.
int CopyKeepingHoles(const std::string& from, const std::string& to) {
  const int in = open(from.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (in < 0) return errno;
  const int out =
      open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);  // the umask applies
  if (out < 0) {
    const int why = errno;
    close(in);
    return why;
  }
  struct stat info {};
  int why = fstat(in, &info) == 0 ? 0 : errno;
  std::vector<char> buffer(256 * 1024);
  for (off_t at = 0; why == 0 && at < info.st_size;) {
#ifdef SEEK_DATA
    off_t data = lseek(in, at, SEEK_DATA);
    if (data < 0) {
      if (errno == ENXIO) break;  // only a hole is left
      data = at;                  // no hole support: everything is data
    }
    off_t hole = lseek(in, data, SEEK_HOLE);
    if (hole < 0) hole = info.st_size;
#else
    const off_t data = at, hole = info.st_size;  // the page's memory files have no holes
#endif
    for (off_t piece = data; why == 0 && piece < hole;) {
      const ssize_t got = pread(in, buffer.data(),
                                size_t(std::min<off_t>(off_t(buffer.size()), hole - piece)), piece);
      if (got < 0 && errno == EINTR) continue;
      if (got <= 0) {
        why = got < 0 ? errno : EIO;
        break;
      }
      for (ssize_t done = 0; why == 0 && done < got;) {
        const ssize_t put = pwrite(out, buffer.data() + done, size_t(got - done), piece + done);
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) why = put < 0 ? errno : EIO;
        done += put > 0 ? put : 0;
      }
      piece += got;
    }
    at = hole;
  }
  if (why == 0 && ftruncate(out, info.st_size) != 0) why = errno;
  if (why == 0 && SyncHostFile(out) != 0) why = errno;  // on the disk before it becomes the user's
  close(out);
  close(in);
  return why;
}

// The device path of a host path below the device root.
std::u16string DevicePathOf(const std::string& host_path) {
  const std::string& root = GetDeviceRoot();
  std::string relative = host_path.substr(std::min(root.size(), host_path.size()));
  for (char& c : relative) {
    if (c == '/') c = '\\';
  }
  return Utf8ToUtf16(relative);
}

// ---- xwf ----

// The error line xwf ended with, less its "xwf: " and the list's path (the caller names it).
std::string XwfError(const std::string& output, const std::string& list_path) {
  std::string error;
  size_t start = 0;
  while (start < output.size()) {
    size_t end = output.find('\n', start);
    if (end == std::string::npos) end = output.size();
    const std::string line = output.substr(start, end - start);
    start = end + 1;
    // A later error line replaces an earlier one; warnings share the prefix and are passed over.
    // For the list "/a/b.csv", "xwf: /a/b.csv: no words" comes back as "no words". With no such
    // line the result is empty and BuildWithXwf falls back to the exit status.
    if (line.rfind("xwf: ", 0) == 0 && line.rfind("xwf: warning: ", 0) != 0) error = line.substr(5);
  }
  const std::string named = list_path + ": ";
  if (error.rfind(named, 0) == 0) error = error.substr(named.size());
  return error;
}

void RelayXwfWarnings(const std::string& output) {
  size_t start = 0;
  while (start < output.size()) {
    size_t end = output.find('\n', start);
    if (end == std::string::npos) end = output.size();
    const std::string line = output.substr(start, end - start);
    start = end + 1;
    if (line.rfind("xwf: warning: ", 0) == 0) std::fprintf(stderr, "%s\n", line.c_str());
  }
}

// Runs `xwf build` for the list into output_path; empty, or why it did not make the file.
std::string BuildWithXwf(const std::string& list_path, Kind kind, const std::string& output_path,
                         const std::string& meanings) {
  std::string expected;
  const std::string xwf = FindXwfTool(&expected);
  if (xwf.empty())
    return "xwf, which makes word lists into Word Files, is missing (" + expected + ")";
  std::vector<std::string> words = {xwf, "build", list_path, "-o", output_path, "--tts", "es"};
  if (kind == Kind::kKvtml && !meanings.empty()) {  // a lesson of one language a file
    words.push_back("--meanings");
    words.push_back(meanings);
  }
  if (kind == Kind::kAnki) {  // its [sound:...] recordings beside it
    words.push_back("--media");
    words.push_back(fs::path(list_path).parent_path().string());
  }
  std::vector<char*> argv;
  for (std::string& word : words)
    argv.push_back(word.data());
  argv.push_back(nullptr);

  int out[2];
  if (pipe2(out, O_CLOEXEC) != 0)
    return std::string("xwf cannot be started: ") + std::strerror(errno);
  const pid_t pid = StartXwf(xwf, argv, out[1]);
  const int started = pid < 0 ? errno : 0;
  close(out[1]);
  if (pid < 0) {
    close(out[0]);
    return "xwf (" + xwf + ") cannot be started: " + std::strerror(started);
  }
  std::string output;
  int status = 0;
  const bool in_time = CollectXwf(pid, out[0], &output, &status);
  close(out[0]);
  if (!in_time) {
    std::error_code ignored;
    fs::remove(output_path, ignored);
    const int limit = g_xwf_time_limit_ms.load();
    const bool minutes = limit >= 60000 && limit % 60000 == 0;
    const int count = minutes ? limit / 60000 : std::max(1, limit / 1000);
    return "xwf took longer than " + std::to_string(count) + (minutes ? " minute" : " second") +
           (count == 1 ? "" : "s") + " and was stopped";
  }
  std::error_code error;
  // A package of several decks gives Word Files named after them, beside output_path.
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0 &&
      (fs::is_regular_file(output_path, error) || kind == Kind::kDeck)) {
    RelayXwfWarnings(output);
    return "";
  }
  fs::remove(output_path, error);
  std::string why = XwfError(output, list_path);
  if (!why.empty()) return why;
  if (WIFSIGNALED(status)) return "xwf was ended by signal " + std::to_string(WTERMSIG(status));
  return "xwf ended with code " + std::to_string(WIFEXITED(status) ? WEXITSTATUS(status) : -1) +
         " and made no Word File";
}

}  // namespace

bool IsWordList(const std::string& path) {
  const Kind kind = KindOf(path);
  return kind != Kind::kWordFile && kind != Kind::kOther;
}

std::string StageFile(const std::string& given, const std::string& staged_path,
                      const std::string& meanings) {
  std::error_code error;
  const fs::file_status status = fs::status(given, error);
  if (error || status.type() == fs::file_type::not_found) {
    return "cannot be read: " + std::string(std::strerror(error ? error.value() : ENOENT));
  }
  if (status.type() == fs::file_type::directory) return "a folder, not a Word File";
  const Kind kind = KindOf(given);
  if (kind == Kind::kOther) {
    return "not a Word File nor a word list (.xwf, .csv, .kvtml, .txt, .tsv, .apkg)";
  }
  if (status.type() != fs::file_type::regular) return "not a file that can be read";
#ifdef __EMSCRIPTEN__
  if (kind != Kind::kWordFile) {  // the page has no xwf to run
    return "a word list: the desktop's Verbarium makes it into a Word File (xwf), the page "
           "takes only Word Files (.xwf) so far";
  }
#endif
  if (kind != Kind::kWordFile)
    return BuildWithXwf(fs::absolute(given, error).string(), kind, staged_path,
                        meanings.empty() ? "" : fs::absolute(meanings, error).string());

  if (const int why = CopyKeepingHoles(given, staged_path); why != 0) {
    return "cannot be copied into the device: " + std::string(std::strerror(why));
  }
  const ProgramHooks& hooks = GetProgramHooks();
  if (hooks.word_file_fault == nullptr) return "no Word File check is set up";
  return hooks.word_file_fault(DevicePathOf(staged_path).c_str());
}

bool IsDeckPackage(const std::string& path) {
  return KindOf(path) == Kind::kDeck;
}

std::string StageDeck(const std::string& given, const std::string& folder,
                      std::vector<std::string>* made) {
  made->clear();
  std::error_code error;
  if (!fs::is_regular_file(given, error)) return StageFile(given, folder + ".xwf");
#ifdef __EMSCRIPTEN__
  return "a deck package: the page makes it into Word Files before the program takes them";
#endif
  if (!fs::create_directory(folder, error)) {
    return "cannot be staged in the device's program folder";
  }
  std::string stem = fs::path(given).stem().string();
  if (stem.empty()) stem = "Deck";
  const std::string why = BuildWithXwf(fs::absolute(given, error).string(), Kind::kDeck,
                                       folder + "/" + stem + ".xwf", "");
  if (!why.empty()) return why;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
    const std::string name = entry.path().filename().string();
    if (entry.is_regular_file(error) && KindOf(name) == Kind::kWordFile) made->push_back(name);
  }
  std::sort(made->begin(), made->end());
  return made->empty() ? "xwf made no Word File of it" : "";
}

void SetXwfTimeLimit(int milliseconds) {
  g_xwf_time_limit_ms = milliseconds;
}

std::string FindXwfTool(std::string* expected) {
  std::error_code error;
  const fs::path executable = fs::read_symlink("/proc/self/exe", error);
  const fs::path folder = error ? fs::current_path(error) : executable.parent_path();
  if (expected != nullptr) *expected = (folder / "xwf").string();
  std::vector<fs::path> candidates = {folder / "xwf"};
  fs::path up = folder;
  // Looks in the folder and up to three above it: from /b/src/app these are /b/src/app, /b/src, /b
  // and /. The root is its own parent, which ends the climb early.
  for (int level = 0; level < 4 && !up.empty(); ++level) {
    candidates.push_back(up / "tools" / "xwf" / "xwf");
    if (up == up.parent_path()) break;
    up = up.parent_path();
  }
  for (const fs::path& candidate : candidates) {
    if (fs::is_regular_file(candidate, error) && access(candidate.c_str(), X_OK) == 0) {
      return candidate.string();
    }
  }
  return "";
}

}  // namespace pf
