#include "file_replacement.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

// 1 MiB: the limit of the append buffer and the piece size for comparing and copying.
constexpr size_t kChunk = 1 << 20;

// The temporary file of the replacement under way, removed when the tool is interrupted
// (Ctrl+C, a closed terminal, a kill) so that an interrupted build leaves nothing behind.
char g_temp_path[4096];
// The handlers found before ours, put back by StopWatchingSignals for those entries that g_watched
// marks as replaced.
struct sigaction g_previous[3];
bool g_watched[3];
constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP};

// A signal handler may call only async-signal-safe functions, hence the plain char array and
// nothing but unlink, signal and raise. With the default action restored, the signal raised again
// ends the process as that signal would have; it is held back until this handler returns.
extern "C" void RemoveTempAndEnd(int signal_number) {
  if (g_temp_path[0] != 0) unlink(g_temp_path);
  ::signal(signal_number, SIG_DFL);
  raise(signal_number);
}

void WatchSignals(const std::string& temp) {
  // A path that does not fit is not watched. g_temp_path then stays empty, which
  // StopWatchingSignals takes as nothing to undo.
  if (temp.size() >= sizeof g_temp_path) return;
  // The path is in place before the first handler is installed, so the handler cannot find it half
  // written.
  std::memcpy(g_temp_path, temp.c_str(), temp.size() + 1);
  struct sigaction action {};
  action.sa_handler = RemoveTempAndEnd;
  sigemptyset(&action.sa_mask);
  // A signal ignored already (SIGHUP under nohup) stays ignored.
  for (size_t i = 0; i < std::size(kSignals); ++i) {
    g_watched[i] = sigaction(kSignals[i], nullptr, &g_previous[i]) == 0 &&
                   g_previous[i].sa_handler != SIG_IGN &&
                   sigaction(kSignals[i], &action, nullptr) == 0;
  }
}

// An empty path means no watch is on, so a repeated call does nothing. The handlers go back first
// and the path is cleared last, so our handler has a name to remove for as long as it can run.
void StopWatchingSignals() {
  if (g_temp_path[0] == 0) return;
  for (size_t i = 0; i < std::size(kSignals); ++i) {
    if (g_watched[i]) sigaction(kSignals[i], &g_previous[i], nullptr);
    g_watched[i] = false;
  }
  g_temp_path[0] = 0;
}

// write may take fewer bytes than asked or be interrupted by a signal, so it is repeated for the
// rest. Zero bytes taken counts as a failure, which keeps the loop from running forever.
bool WriteAll(int fd, const uint8_t* data, size_t size) {
  while (size > 0) {
    const ssize_t done = write(fd, data, size);
    if (done < 0 && errno == EINTR) continue;
    if (done <= 0) return false;
    data += done;
    size -= size_t(done);
  }
  return true;
}

// pwrite does not move the file position, so WriteAll goes on at the end of the file after an
// overwrite in the middle.
bool WriteAllAt(int fd, const uint8_t* data, size_t size, uint64_t offset) {
  while (size > 0) {
    const ssize_t done = pwrite(fd, data, size, off_t(offset));
    if (done < 0 && errno == EINTR) continue;
    if (done <= 0) return false;
    data += done;
    size -= size_t(done);
    offset += uint64_t(done);
  }
  return true;
}

// Up to `size` bytes at offset; fewer only at the end of the file. -1 on a read error.
ssize_t ReadAt(int fd, uint8_t* data, size_t size, uint64_t offset) {
  size_t done = 0;
  while (done < size) {
    const ssize_t got = pread(fd, data + done, size - done, off_t(offset + done));
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return -1;
    if (got == 0) break;
    done += size_t(got);
  }
  return ssize_t(done);
}

// The mode a new file gets: what every program gives, the learner's umask applied.
unsigned NewFileMode() {
#ifdef __EMSCRIPTEN__
  // The page's worker: its C library's umask is 0777, and its files are the page's alone.
  return 0644;
#endif
  unsigned mask = 0022;
  if (FILE* status = std::fopen("/proc/self/status", "re")) {
    char line[256];
    while (std::fgets(line, sizeof line, status) != nullptr) {
      if (std::sscanf(line, "Umask: %o", &mask) == 1) break;
    }
    std::fclose(status);
  } else {
    const mode_t current = umask(0);
    umask(current);
    mask = current;
  }
  return 0666 & ~mask;
}

// Whether a name is one of mkostemp's "." + name + ".XXXXXX" for this target's name.
bool IsTempName(const char* entry, const std::string& name) {
  const size_t length = std::strlen(entry);
  if (length != name.size() + 8 || entry[0] != '.' || entry[name.size() + 1] != '.' ||
      std::strncmp(entry + 1, name.c_str(), name.size()) != 0) {
    return false;
  }
  for (size_t i = name.size() + 2; i < length; ++i) {
    if (std::isalnum(static_cast<unsigned char>(entry[i])) == 0) return false;
  }
  return true;
}

// Removes the temporary files of this target that earlier builds left when they were
// killed. A build holds a lock on its temporary file while it runs; a file nobody holds
// is stale.
void RemoveStaleTemps(const std::string& folder, const std::string& name) {
  DIR* listing = opendir(folder.c_str());
  if (listing == nullptr) return;
  const int folder_fd = dirfd(listing);
  while (const dirent* entry = readdir(listing)) {
    if (!IsTempName(entry->d_name, name)) continue;
    const int fd = openat(folder_fd, entry->d_name, O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) continue;
    struct stat held, named;
    if (fstat(fd, &held) == 0 && S_ISREG(held.st_mode) && held.st_uid == geteuid() &&
        flock(fd, LOCK_EX | LOCK_NB) == 0 &&
        fstatat(folder_fd, entry->d_name, &named, AT_SYMLINK_NOFOLLOW) == 0 &&
        named.st_ino == held.st_ino && named.st_dev == held.st_dev) {
      unlinkat(folder_fd, entry->d_name, 0);
    }
    close(fd);
  }
  closedir(listing);
}

}  // namespace

FileReplacement::~FileReplacement() {
  Abandon();
}

bool FileReplacement::Fail(std::string* error, const char* what) {
  // The reason is taken from errno before Abandon, whose close and unlink calls may change it.
  // Without `what`, the failed system call must therefore be the last one made.
  if (error != nullptr) *error = what != nullptr ? what : std::strerror(errno);
  Abandon();
  return false;
}

bool FileReplacement::Start(const std::string& target, std::string* error) {
  Abandon();
  target_ = target;
  size_ = 0;
  unchanged_ = false;
  target_mode_ = NewFileMode();
  struct stat info;
  if (stat(target.c_str(), &info) == 0) {
    if (S_ISDIR(info.st_mode)) return Fail(error, "is a folder");
    if (S_ISREG(info.st_mode)) target_mode_ = info.st_mode & 07777;
  }
  // Only a regular file of its own is compared; a link is replaced by the new file. A FIFO
  // in its place is not waited for.
  target_fd_ = open(target.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY);
  if (target_fd_ >= 0 && (fstat(target_fd_, &info) != 0 || !S_ISREG(info.st_mode))) {
    close(target_fd_);
    target_fd_ = -1;
  }
  target_size_ = target_fd_ >= 0 ? uint64_t(info.st_size) : 0;

  const size_t slash = target.rfind('/');
  const std::string folder = slash == std::string::npos ? "." : target.substr(0, slash);
  const std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
  RemoveStaleTemps(folder, name);
  // Locked from the start; a build that removed it in the instant before is told by the
  // name no longer naming the file, and another is made.
  for (int attempt = 0;; ++attempt) {
    std::string temp = folder + "/." + name + ".XXXXXX";
    temp_fd_ = mkostemp(temp.data(), O_CLOEXEC);
    if (temp_fd_ < 0) return Fail(error);
    struct stat held, named;
    if (flock(temp_fd_, LOCK_EX) == 0 && fstat(temp_fd_, &held) == 0 &&
        stat(temp.c_str(), &named) == 0 && held.st_ino == named.st_ino) {
      temp_ = temp;
      break;
    }
    close(temp_fd_);
    temp_fd_ = -1;
    if (attempt == 3) return Fail(error, "cannot keep a temporary file beside it");
  }
  WatchSignals(temp_);
  buffer_.reserve(kChunk);
  return true;
}

bool FileReplacement::SameAsTarget(uint64_t offset, const uint8_t* data, size_t size) {
  // New bytes reaching past the old end are a difference in themselves.
  if (offset + size > target_size_) return false;
  compare_.resize(kChunk);
  while (size > 0) {
    const size_t part = std::min(size, kChunk);
    // A target that cannot be read counts as different; copying it then tells why.
    const ssize_t got = ReadAt(target_fd_, compare_.data(), part, offset);
    if (got < 0 || size_t(got) != part || std::memcmp(compare_.data(), data, part) != 0)
      return false;
    data += part;
    size -= part;
    offset += part;
  }
  return true;
}

bool FileReplacement::Diverge(std::string* error) {
  // Everything so far equals the target's first size_ bytes (reserved bytes aside, which
  // are overwritten later): they are copied to the temporary file.
  compare_.resize(kChunk);
  // Goes straight to the file, past buffer_, which is still empty because nothing is buffered
  // while comparing.
  for (uint64_t at = 0; at < size_;) {
    const size_t part = size_t(std::min<uint64_t>(kChunk, size_ - at));
    const ssize_t got = ReadAt(target_fd_, compare_.data(), part, at);
    if (got != ssize_t(part)) return Fail(error, got < 0 ? nullptr : "the old file changed");
    if (!WriteAll(temp_fd_, compare_.data(), part)) return Fail(error);
    at += part;
  }
  // This is the switch to the writing phase; from here on SameAsTarget must not be called.
  close(target_fd_);
  target_fd_ = -1;
  compare_ = {};
  return true;
}

bool FileReplacement::Flush(std::string* error) {
  if (!buffer_.empty() && !WriteAll(temp_fd_, buffer_.data(), buffer_.size())) {
    return Fail(error);
  }
  buffer_.clear();
  return true;
}

bool FileReplacement::Append(const void* data, size_t size, std::string* error) {
  if (temp_fd_ < 0) return Fail(error, "not started");
  const auto* bytes = static_cast<const uint8_t*>(data);
  if (target_fd_ >= 0) {
    if (SameAsTarget(size_, bytes, size)) {
      size_ += size;
      return true;
    }
    if (!Diverge(error)) return false;
  }
  // Flushing first keeps the order of the bytes. It also leaves buffer_ empty before a direct
  // write: with size >= kChunk, the sum can stay within kChunk only if nothing was buffered.
  if (buffer_.size() + size > kChunk && !Flush(error)) return false;
  if (size >= kChunk) {
    if (!WriteAll(temp_fd_, bytes, size)) return Fail(error);
  } else {
    buffer_.insert(buffer_.end(), bytes, bytes + size);
  }
  size_ += size;
  return true;
}

bool FileReplacement::Reserve(size_t size, std::string* error) {
  if (temp_fd_ < 0) return Fail(error, "not started");
  // While comparing, reserved bytes are counted but not looked at; the later Overwrite compares
  // them. If they do not fit into the old file, the files differ already.
  if (target_fd_ >= 0 && size_ + size <= target_size_) {
    size_ += size;
    return true;
  }
  if (target_fd_ >= 0 && !Diverge(error)) return false;
  // The zeros hold the place and go through Append in pieces: 2.5 MiB makes pieces of 1, 1 and 0.5
  // MiB.
  const std::vector<uint8_t> zeros(std::min(size, kChunk), 0);
  for (size_t left = size; left > 0;) {
    const size_t part = std::min(left, zeros.size());
    if (!Append(zeros.data(), part, error)) return false;
    left -= part;
  }
  return true;
}

bool FileReplacement::Overwrite(uint64_t offset, const void* data, size_t size,
                                std::string* error) {
  if (temp_fd_ < 0) return Fail(error, "not started");
  if (offset + size > size_) return Fail(error, "overwrites past the end");
  const auto* bytes = static_cast<const uint8_t*>(data);
  if (target_fd_ >= 0) {
    // Equal bytes need no record: should a later call diverge, Diverge copies them from the old
    // file.
    if (SameAsTarget(offset, bytes, size)) return true;
    if (!Diverge(error)) return false;
  }
  // The range may still lie in buffer_, and pwrite reaches only what is in the file. Flushed
  // later, the buffer would put the old bytes back.
  if (!Flush(error)) return false;
  if (!WriteAllAt(temp_fd_, bytes, size, offset)) return Fail(error);
  return true;
}

bool FileReplacement::Commit(std::string* error) {
  if (temp_fd_ < 0) return Fail(error, "not started");
  if (target_fd_ >= 0 && size_ == target_size_) {
    Abandon();
    unchanged_ = true;
    return true;
  }
  if (target_fd_ >= 0 && !Diverge(error)) return false;
  if (!Flush(error)) return false;
  if (fchmod(temp_fd_, mode_t(target_mode_)) != 0 || fsync(temp_fd_) != 0) return Fail(error);
  // Nothing after the rename may fail for want of memory: the new file is in place then.
  const size_t slash = target_.rfind('/');
  const std::string folder = slash == std::string::npos ? "." : target_.substr(0, slash);
  // Renamed while it is still open and locked, so that no other build takes it for stale.
  if (rename(temp_.c_str(), target_.c_str()) != 0) return Fail(error);
  temp_.clear();
  const int fd = temp_fd_;
  temp_fd_ = -1;
  if (close(fd) != 0) {
    StopWatchingSignals();
    return Fail(error);
  }
  StopWatchingSignals();
  // The rename itself made durable; a file system that cannot sync folders is no failure,
  // the new file is in place already.
  const int folder_fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder_fd >= 0) {
    fsync(folder_fd);
    close(folder_fd);
  }
  return true;
}

// Works in any state, including before Start and after Commit: closed descriptors are -1 and an
// empty temp_ means nothing to remove. size_ and unchanged_ are left alone, so both can be read
// afterwards.
void FileReplacement::Abandon() {
  if (target_fd_ >= 0) close(target_fd_);
  target_fd_ = -1;
  if (temp_fd_ >= 0) close(temp_fd_);
  temp_fd_ = -1;
  if (!temp_.empty()) unlink(temp_.c_str());
  temp_.clear();
  StopWatchingSignals();
  buffer_.clear();
}
