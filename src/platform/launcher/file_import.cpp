// Files brought in, in batches: the batch folders and their locks, the worker thread for
// drops, handing batches to the program (and a later copy's to this one), the clean-up.
//
// A batch folder is locked (flock) by the process making it until it is handed over; the
// clean-up at a first copy's start removes only folders nobody holds, so a later copy that
// stages while the first one starts loses nothing.
#include "platform/launcher/file_import.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <mutex>
#include <set>
#include <thread>
#include <utility>

#include "platform/backend/backend.h"
#include "platform/files.h"
#include "platform/launcher/file_staging.h"
#include "platform/launcher/lesson_pairing.h"
#include "platform/shell/file_arrivals.h"
#include "platform/text.h"
#include "platform/ui/peer_copies.h"

namespace pf {

namespace fs = std::filesystem;

namespace {

constexpr const char* kStagingName = ".arriving";
constexpr size_t kMostProblemsShown = 6;  // in the notice; every one goes to stderr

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

// ---- the worker thread of drops and of the desktop's command line ----

struct Worker {
  std::mutex mutex;
  std::condition_variable work;
  std::deque<std::pair<std::vector<std::string>, BringIn>> batches;
  bool started = false;
};

Worker& TheWorker() {
  static Worker* worker = new Worker();  // reached by its thread until the process ends
  return *worker;
}

void OfferOnUiThread(StagedBatch batch, BringIn how) {
  auto shared = std::make_shared<StagedBatch>(std::move(batch));
  RunOnUiThread([shared, how] { QueueStagedBatch(std::move(*shared), how); });
}

void WorkerLoop() {
  Worker& worker = TheWorker();
  for (;;) {
    std::pair<std::vector<std::string>, BringIn> batch;
    {
      std::unique_lock<std::mutex> lock(worker.mutex);
      worker.work.wait(lock, [&worker] { return !worker.batches.empty(); });
      batch = std::move(worker.batches.front());
      worker.batches.pop_front();
    }
    OfferOnUiThread(StageFiles(batch.first), batch.second);
  }
}

void OnDroppedFiles(const std::vector<std::string>& host_paths, BringIn how) {
  ImportInBackground(host_paths, how);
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
  const LessonPairs lessons = PairLessons(host_paths);
  for (const std::string& given : host_paths) {
    if (IsPairedPartner(lessons, given)) continue;  // staged with the lesson it pairs with
    std::error_code error;
    const std::string real = fs::weakly_canonical(given, error).string();
    if (!seen.insert(error ? given : real).second) continue;
    if (batch.folder.empty() && !MakeBatchFolder(&batch.folder, &batch.lock_fd)) {
      Problem(given, "cannot be staged in the device's program folder", &batch.problems);
      continue;
    }
    if (IsDeckPackage(given)) {  // a Word File per deck, in a folder of the batch's own
      const std::string deck = std::to_string(batch.files.size() + 1) + ".deck";
      std::vector<std::string> made;
      const std::string reason = StageDeck(given, batch.folder + "/" + deck, &made);
      if (!reason.empty()) {
        fs::remove_all(batch.folder + "/" + deck, error);
        Problem(given, reason, &batch.problems);
        continue;
      }
      for (const std::string& name : made)
        batch.files.push_back(StagedFile{deck + "/" + name, WordFileNameFor(name, false)});
      continue;
    }
    const std::string staged_name = std::to_string(batch.files.size() + 1) + ".xwf";
    const std::string staged_path = batch.folder + "/" + staged_name;
    std::u16string wanted;
    const std::string reason = StageWithLessons(lessons, given, staged_path, &wanted);
    if (!reason.empty()) {
      fs::remove(staged_path, error);
      Problem(given, reason, &batch.problems);
      continue;
    }
    batch.files.push_back(StagedFile{staged_name, wanted});
  }
  return batch;
}

void QueueStagedBatch(StagedBatch batch, BringIn how) {
  auto holder = std::make_shared<BatchHolder>();
  holder->folder = batch.folder;
  holder->lock_fd = batch.lock_fd;
  batch.lock_fd = -1;
  const size_t count = batch.files.size();
  for (size_t i = 0; i < count; ++i) {
    // Opened, the first one last; listed, in the order given.
    const StagedFile& file = batch.files[how == BringIn::kList ? i : (i + 1) % count];
    const std::string staged = holder->folder + "/" + file.staged_name;
    const std::u16string wanted = file.wanted_name;
    QueueFileForProgram([holder, staged, wanted] { return PlaceInWordFileFolder(staged, wanted); },
                        how);
  }
  if (!batch.problems.empty()) {
    QueueNoticeForProgram(
        batch.problems.size() == 1 ? u"A file was not added" : u"Files were not added",
        NoticeText(batch.problems));
  }
}

void SetUpFileArrivals(const ProgramResources* resources) {
  SetFileArrivalCommands(resources->open_file_command, resources->list_file_command);
  SetBringInFilesHandler(&OnDroppedFiles);
}

void ImportInBackground(std::vector<std::string> host_paths, BringIn how) {
  if (host_paths.empty()) return;
#ifdef __EMSCRIPTEN__
  // The page has no threads, and no xwf to wait for: staged at once.
  QueueStagedBatch(StageFiles(host_paths), how);
  return;
#endif
  Worker& worker = TheWorker();
  std::lock_guard<std::mutex> lock(worker.mutex);
  worker.batches.emplace_back(std::move(host_paths), how);
  if (!worker.started) {
    worker.started = true;
    std::thread(&WorkerLoop).detach();  // waits for work for as long as the process runs
  }
  worker.work.notify_one();
}

bool TakeBatchFromLaterCopy(const std::string& folder, const std::vector<StagedFile>& files,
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
    if (name.size() < 4 || AsciiLower(Utf16ToUtf8(name.c_str() + name.size() - 4)) != ".xwf") {
      return false;
    }
    batch.files.push_back(StagedFile{file.staged_name, name});
  }
  batch.problems = problems;
  OfferOnUiThread(std::move(batch), BringIn::kOpen);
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
    // Only what CopyWithoutReplacing names: ".<name>.xwf.arriving".
    const std::string suffix = ".xwf.arriving";
    const std::string lower = AsciiLower(name);
    std::error_code ignored;
    if (name.size() > suffix.size() + 1 && name[0] == '.' &&
        lower.compare(lower.size() - suffix.size(), suffix.size(), suffix) == 0 &&
        entry.is_regular_file(ignored)) {
      fs::remove(entry.path(), ignored);
    }
  }
}

}  // namespace pf
