// Staging files brought in: the batch folders and their locks, the Word File check, running
// xwf for word lists, the worker thread for drops, and handing batches to the program.
//
// A batch folder is locked (flock) by the process making it until it is handed over; the
// clean-up at a first copy's start removes only folders nobody holds, so a later copy that
// stages while the first one starts loses nothing.
#include "platform/launcher/file_import.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <deque>
#include <filesystem>
#include <mutex>
#include <set>
#include <thread>

#include "platform/backend/backend.h"
#include "platform/files.h"
#include "platform/shell/file_arrivals.h"
#include "platform/text.h"
#include "platform/ui/peer_copies.h"

extern char** environ;

namespace pf {

namespace fs = std::filesystem;

namespace {

constexpr const char* kStagingName = ".arriving";
constexpr size_t kMostXwfOutput = 64 * 1024;  // the end of it is kept
constexpr size_t kMostProblemsShown = 6;      // in the notice; every one goes to stderr

std::string Lower(std::string text) {
  for (char& c : text)
    c = char(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

enum class Kind { kWordFile, kCsv, kKvtml, kAnki, kOther };

Kind KindOf(const std::string& path) {
  const std::string extension = Lower(fs::path(path).extension().string());
  if (extension == ".xwf") return Kind::kWordFile;
  if (extension == ".csv") return Kind::kCsv;
  if (extension == ".kvtml") return Kind::kKvtml;
  if (extension == ".txt" || extension == ".tsv") return Kind::kAnki;
  return Kind::kOther;
}

// ---- the Word File check: what the program's reader needs to find inside the file ----

uint32_t U32(const uint8_t* bytes) {
  return uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8 | uint32_t(bytes[2]) << 16 |
         uint32_t(bytes[3]) << 24;
}

bool ReadAt(int fd, int64_t at, void* buffer, size_t count) {
  auto* out = static_cast<uint8_t*>(buffer);
  size_t done = 0;
  while (done < count) {
    const ssize_t got = pread(fd, out + done, count - done, off_t(at + int64_t(done)));
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return false;
    done += size_t(got);
  }
  return true;
}

// Empty when the file holds a Word File's header, its word table and whole records.
std::string WordFileFault(const std::string& host_path) {
  constexpr int64_t kHeader = 5652;
  constexpr int64_t kCountAt = 5648;
  const int fd = open(host_path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::strerror(errno);
  struct stat info {};
  std::string fault;
  uint8_t count_bytes[4];
  if (fstat(fd, &info) != 0) {
    fault = std::strerror(errno);
  } else if (info.st_size < kHeader) {
    fault = std::to_string(info.st_size) + " bytes, less than a Word File's header of " +
            std::to_string(kHeader);
  } else if (!ReadAt(fd, kCountAt, count_bytes, 4)) {
    fault = "cannot read its word count";
  } else {
    const int64_t size = info.st_size;
    const uint32_t count = U32(count_bytes);
    if (kHeader + 4 * int64_t(count) > size) {
      fault = "its word count (" + std::to_string(count) + ") needs a longer word table";
    }
    std::vector<uint8_t> table(fault.empty() ? size_t(count) * 4 : 0);
    if (fault.empty() && !table.empty() && !ReadAt(fd, kHeader, table.data(), table.size())) {
      fault = "cannot read its word table";
    }
    for (uint32_t word = 0; fault.empty() && word < count; ++word) {
      int64_t at = U32(&table[size_t(word) * 4]) + 2;  // past the reserved field
      bool whole = at <= size;
      for (int part = 0; whole && part < 5; ++part) {  // four texts, then the sound
        uint8_t length[4] = {0, 0, 0, 0};
        const int length_size = part < 4 ? 2 : 4;
        whole = at + length_size <= size && ReadAt(fd, at, length, size_t(length_size));
        at += length_size + int64_t(U32(length));
        whole = whole && at <= size;
      }
      if (!whole) fault = "word " + std::to_string(word + 1) + " runs past the end of the file";
    }
  }
  close(fd);
  return fault;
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
std::string BuildWithXwf(const std::string& list_path, Kind kind, const std::string& output_path) {
  std::string expected;
  const std::string xwf = FindXwfTool(&expected);
  if (xwf.empty())
    return "xwf, which makes word lists into Word Files, is missing (" + expected + ")";
  std::vector<std::string> words = {xwf, "build", list_path, "-o", output_path, "--tts", "es"};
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
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  posix_spawn_file_actions_adddup2(&actions, out[1], 2);
  pid_t pid = 0;
  const int started = posix_spawn(&pid, xwf.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(out[1]);
  if (started != 0) {
    close(out[0]);
    return "xwf (" + xwf + ") cannot be started: " + std::strerror(started);
  }
  std::string output;
  char buffer[4096];
  for (;;) {
    const ssize_t got = read(out[0], buffer, sizeof(buffer));
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    output.append(buffer, size_t(got));
    if (output.size() > 2 * kMostXwfOutput) output.erase(0, output.size() - kMostXwfOutput);
  }
  close(out[0]);
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  std::error_code error;
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0 && fs::is_regular_file(output_path, error)) {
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

// ---- batch folders ----

// Made and locked; false when the staging folder cannot hold one.
bool MakeBatchFolder(std::string* folder, int* lock_fd) {
  const std::string staging = StagingFolder();
  if (staging.empty()) return false;
  for (int attempt = 0; attempt < 8; ++attempt) {
    std::string pattern = staging + "/XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) return false;
    const int fd = open(pattern.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) continue;
    struct stat info {};
    // A clean-up may have taken the folder between its making and the lock: then again.
    if (flock(fd, LOCK_EX) == 0 && fstat(fd, &info) == 0 && info.st_nlink > 0) {
      *folder = pattern;
      *lock_fd = fd;
      return true;
    }
    close(fd);
  }
  return false;
}

void Problem(const std::string& given, const std::string& reason,
             std::vector<ImportProblem>* problems) {
  std::fprintf(stderr, "verbarium: %s: %s\n", given.c_str(), reason.c_str());
  problems->push_back(ImportProblem{given, reason});
}

// Copies or builds one file into the batch; the reason when it cannot come in.
std::string StageOne(const std::string& given, const std::string& staged_path) {
  std::error_code error;
  const fs::file_status status = fs::status(given, error);
  if (error || status.type() == fs::file_type::not_found) {
    return "cannot be read: " + std::string(std::strerror(error ? error.value() : ENOENT));
  }
  if (status.type() == fs::file_type::directory) return "a folder, not a Word File";
  const Kind kind = KindOf(given);
  if (kind == Kind::kOther) {
    return "not a Word File nor a word list (.xwf, .csv, .kvtml, .txt, .tsv)";
  }
  if (status.type() != fs::file_type::regular) return "not a file that can be read";
  if (kind != Kind::kWordFile)
    return BuildWithXwf(fs::absolute(given, error).string(), kind, staged_path);

  if (!fs::copy_file(given, staged_path, error)) {
    return "cannot be copied into the device: " + error.message();
  }
  const std::string fault = WordFileFault(staged_path);
  if (!fault.empty()) return "not a Word File: " + fault;
  // On the disk before the rename into the Word File folder makes it the user's.
  const int fd = open(staged_path.c_str(), O_RDONLY | O_CLOEXEC);
  const bool flushed = fd >= 0 && fsync(fd) == 0;
  if (fd >= 0) close(fd);
  if (!flushed) return "cannot be copied into the device: " + std::string(std::strerror(errno));
  return "";
}

// ---- the worker thread of drops and of the desktop's command line ----

struct Worker {
  std::mutex mutex;
  std::condition_variable work;
  std::deque<std::vector<std::string>> batches;
  bool started = false;
};

Worker& TheWorker() {
  static Worker* worker = new Worker();  // reached by its thread until the process ends
  return *worker;
}

void OfferOnUiThread(StagedBatch batch) {
  auto shared = std::make_shared<StagedBatch>(std::move(batch));
  RunOnUiThread([shared] { OfferStagedBatch(std::move(*shared)); });
}

void WorkerLoop() {
  Worker& worker = TheWorker();
  for (;;) {
    std::vector<std::string> paths;
    {
      std::unique_lock<std::mutex> lock(worker.mutex);
      worker.work.wait(lock, [&worker] { return !worker.batches.empty(); });
      paths = std::move(worker.batches.front());
      worker.batches.pop_front();
    }
    OfferOnUiThread(StageFiles(paths));
  }
}

void OnDroppedFiles(const std::vector<std::string>& host_paths) {
  ImportInBackground(host_paths);
}

// Removes the batch folder when the last of its files has been placed or dropped.
struct BatchHolder {
  std::string folder;
  int lock_fd = -1;
  ~BatchHolder() {
    std::error_code error;
    if (!folder.empty()) fs::remove_all(folder, error);
    if (lock_fd >= 0) close(lock_fd);
  }
};

std::u16string NoticeText(const std::vector<ImportProblem>& problems) {
  std::u16string text;
  for (size_t i = 0; i < problems.size() && i < kMostProblemsShown; ++i) {
    if (!text.empty()) text += u"\n\n";
    text +=
        Utf8ToUtf16(fs::path(problems[i].given).filename().string() + ": " + problems[i].reason);
  }
  if (problems.size() > kMostProblemsShown) {
    text += Utf8ToUtf16("\n\n... and " + std::to_string(problems.size() - kMostProblemsShown) +
                        " more.");
  }
  return text;
}

bool IsPlainName(const std::string& name) {
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos;
}

}  // namespace

StagedBatch::StagedBatch(StagedBatch&& other) noexcept
    : folder(std::move(other.folder)),
      files(std::move(other.files)),
      problems(std::move(other.problems)),
      lock_fd(other.lock_fd) {
  other.lock_fd = -1;
}

StagedBatch& StagedBatch::operator=(StagedBatch&& other) noexcept {
  if (this == &other) return *this;
  if (lock_fd >= 0) close(lock_fd);
  folder = std::move(other.folder);
  files = std::move(other.files);
  problems = std::move(other.problems);
  lock_fd = other.lock_fd;
  other.lock_fd = -1;
  return *this;
}

StagedBatch::~StagedBatch() {
  if (lock_fd >= 0) close(lock_fd);
}

std::string StagingFolder() {
  std::u16string program_folder = GetProgramFilePath();
  program_folder.erase(program_folder.rfind(u'\\'));
  CreateFolder(program_folder.substr(0, program_folder.rfind(u'\\')).c_str());
  CreateFolder(program_folder.c_str());
  std::string host;
  if (!DevicePathToHost(program_folder.c_str(), &host)) return "";
  std::error_code error;
  const std::string staging = host + "/" + kStagingName;
  if (mkdir(staging.c_str(), 0700) != 0 && errno != EEXIST) return "";
  if (fs::symlink_status(staging, error).type() != fs::file_type::directory) return "";
  return staging;
}

StagedBatch StageFiles(const std::vector<std::string>& host_paths) {
  StagedBatch batch;
  std::set<std::string> seen;
  for (const std::string& given : host_paths) {
    std::error_code error;
    const std::string real = fs::weakly_canonical(given, error).string();
    if (!seen.insert(error ? given : real).second) continue;
    if (batch.folder.empty() && !MakeBatchFolder(&batch.folder, &batch.lock_fd)) {
      Problem(given, "cannot be staged in the device's program folder", &batch.problems);
      continue;
    }
    const std::string staged_name = std::to_string(batch.files.size() + 1) + ".xwf";
    const std::string staged_path = batch.folder + "/" + staged_name;
    const std::string reason = StageOne(given, staged_path);
    if (!reason.empty()) {
      fs::remove(staged_path, error);
      Problem(given, reason, &batch.problems);
      continue;
    }
    batch.files.push_back(
        StagedFile{staged_name, WordFileNameFor(given, KindOf(given) != Kind::kWordFile)});
  }
  return batch;
}

void OfferStagedBatch(StagedBatch batch) {
  auto holder = std::make_shared<BatchHolder>();
  holder->folder = batch.folder;
  holder->lock_fd = batch.lock_fd;
  batch.lock_fd = -1;
  const size_t count = batch.files.size();
  for (size_t i = 0; i < count; ++i) {
    const StagedFile& file = batch.files[(i + 1) % count];  // the first one last
    const std::string staged = holder->folder + "/" + file.staged_name;
    const std::u16string wanted = file.wanted_name;
    OfferFileToPlace([holder, staged, wanted] { return PlaceInWordFileFolder(staged, wanted); });
  }
  if (!batch.problems.empty()) {
    OfferNotice(batch.problems.size() == 1 ? u"A file was not added" : u"Files were not added",
                NoticeText(batch.problems));
  }
}

void SetUpFileArrivals(const ProgramResources* resources) {
  SetFileArrivalCommand(resources->open_file_command);
  SetDroppedFilesHandler(&OnDroppedFiles);
}

void ImportInBackground(std::vector<std::string> host_paths) {
  if (host_paths.empty()) return;
  Worker& worker = TheWorker();
  std::lock_guard<std::mutex> lock(worker.mutex);
  worker.batches.push_back(std::move(host_paths));
  if (!worker.started) {
    worker.started = true;
    std::thread(&WorkerLoop).detach();  // waits for work for as long as the process runs
  }
  worker.work.notify_one();
}

bool AcceptHandedBatch(const std::string& folder, const std::vector<StagedFile>& files,
                       const std::vector<ImportProblem>& problems) {
  StagedBatch batch;
  if (!files.empty()) {
    // Only a batch of this device's staging folder, and only the files in it.
    std::error_code error;
    const fs::path staging = fs::canonical(StagingFolder(), error);
    if (error) return false;
    const fs::path real = fs::canonical(folder, error);
    if (error || real.parent_path() != staging || !fs::is_directory(real, error)) return false;
    for (const StagedFile& file : files) {
      if (!IsPlainName(file.staged_name) ||
          fs::symlink_status(real / file.staged_name, error).type() != fs::file_type::regular) {
        return false;
      }
    }
    batch.folder = real.string();
  }
  for (const StagedFile& file : files) {
    // The name as this copy would have chosen it, and only ever a Word File's.
    const std::u16string name = WordFileNameFor(Utf16ToUtf8(file.wanted_name.c_str()), false);
    if (name.size() < 4 || Lower(Utf16ToUtf8(name.c_str() + name.size() - 4)) != ".xwf") {
      return false;
    }
    batch.files.push_back(StagedFile{file.staged_name, name});
  }
  batch.problems = problems;
  OfferOnUiThread(std::move(batch));
  return true;
}

void RemoveLeftoverArrivals() {
  std::error_code error;
  const std::string staging = StagingFolder();
  if (!staging.empty()) {
    for (const fs::directory_entry& entry : fs::directory_iterator(staging, error)) {
      const int fd = open(entry.path().c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
      std::error_code ignored;
      if (fd < 0) {
        fs::remove(entry.path(), ignored);  // a dangling link, say
        continue;
      }
      if (flock(fd, LOCK_EX | LOCK_NB) == 0) fs::remove_all(entry.path(), ignored);
      close(fd);
    }
  }
  std::string word_files;
  if (!DevicePathToHost(kImportFolder, &word_files)) return;
  for (const fs::directory_entry& entry : fs::directory_iterator(word_files, error)) {
    const std::string name = entry.path().filename().string();
    const std::string suffix = ".arriving";
    std::error_code ignored;
    if (name.size() > suffix.size() + 1 && name[0] == '.' &&
        name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0 &&
        entry.is_regular_file(ignored)) {
      fs::remove(entry.path(), ignored);
    }
  }
}

std::string FindXwfTool(std::string* expected) {
  std::error_code error;
  const fs::path executable = fs::read_symlink("/proc/self/exe", error);
  const fs::path folder = error ? fs::current_path(error) : executable.parent_path();
  if (expected != nullptr) *expected = (folder / "xwf").string();
  std::vector<fs::path> candidates = {folder / "xwf"};
  fs::path up = folder;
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
