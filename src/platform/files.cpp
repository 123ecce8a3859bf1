// The device file system on a host folder.
//   [SECTION] Device root and path resolution
//   [SECTION] Open files: read, write, seek
//   [SECTION] Whole-file atomic replace, and what killed replaces leave
//   [SECTION] Delete, folders, existence, fault hook
#include "platform/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <random>
#include <vector>

#include "platform/files_paths.h"
#include "platform/text.h"

namespace pf {

namespace {

std::string g_root;       // the device root as set, absolute, no trailing slash
std::string g_root_real;  // the same with every link resolved, for containment checks
std::atomic<WriteFaultHook> g_write_fault_hook{nullptr};
std::atomic<ChangeHook> g_change_hook{nullptr};

// Passes a result through, telling the change hook when the operation succeeded.
int Changed(int result) {
  if (result == 0) {
    if (ChangeHook hook = g_change_hook.load()) hook();
  }
  return result;
}

constexpr size_t kReadBufferSize = 4096;
constexpr size_t kReplaceChunk = 64 * 1024;

std::string RealPath(const std::string& host_path) {
  char* real = realpath(host_path.c_str(), nullptr);
  if (real == nullptr) return {};
  std::string result(real);
  std::free(real);
  return result;
}

bool IsSeparator(char16_t unit) {
  return unit == u'\\' || unit == u'/';
}

// Splits a device path into its components; false for a refused form. A single trailing
// separator ("\Program Files\Verbarium\") names the folder itself.
bool SplitDevicePath(const char16_t* device_path, std::vector<std::u16string>* components) {
  if (device_path == nullptr || device_path[0] != u'\\') return false;
  components->clear();
  const size_t length = TextLength(device_path);
  size_t start = 1;
  while (start <= length) {
    size_t end = start;
    while (end < length && !IsSeparator(device_path[end]))
      ++end;
    std::u16string component(device_path + start, end - start);
    if (component.empty()) {
      if (end == length && (start == length)) break;  // "\" alone, or one trailing separator
      return false;
    }
    if (component == u"." || component == u"..") return false;
    components->push_back(std::move(component));
    start = end + 1;
  }
  return true;
}

// Finds the entry of host_folder that the component names: the exact name when it exists,
// otherwise the first (in byte order) whose name matches ignoring case.
bool FindEntry(const std::string& host_folder, const std::u16string& component,
               std::string* found) {
  const std::string exact = Utf16ToUtf8(component.c_str(), component.size());
  struct stat info;
  if (lstat((host_folder + "/" + exact).c_str(), &info) == 0) {
    *found = exact;
    return true;
  }
  DIR* folder = opendir(host_folder.c_str());
  if (folder == nullptr) return false;
  bool any = false;
  while (dirent* entry = readdir(folder)) {
    const std::string name = entry->d_name;
    if (name == "." || name == "..") continue;
    std::u16string device_name;
    if (!files_internal::HostNameToDevice(name, &device_name)) continue;
    if (!files_internal::SameNameIgnoringCase(device_name, component)) continue;
    if (!any || name < *found) *found = name;
    any = true;
  }
  closedir(folder);
  return any;
}

}  // namespace

// ============================================================================
// [SECTION] Device root and path resolution
// ============================================================================

namespace files_internal {

char16_t FoldCase(char16_t unit) {
  if (unit < 0x80) return (unit >= u'A' && unit <= u'Z') ? char16_t(unit + 32) : unit;
  if (unit >= 0xC0 && unit <= 0xDE && unit != 0xD7) return char16_t(unit + 32);
  if (unit >= 0x100 && unit <= 0x17F) {  // Latin Extended-A: upper and lower in pairs
    if (unit == 0x178) return 0xFF;
    const bool even_upper = (unit <= 0x137) || (unit >= 0x14A && unit <= 0x177);
    const bool odd_upper = (unit >= 0x139 && unit <= 0x148) || (unit >= 0x179 && unit <= 0x17E);
    if (even_upper && unit % 2 == 0) return char16_t(unit + 1);
    if (odd_upper && unit % 2 == 1) return char16_t(unit + 1);
    return unit;
  }
  if (unit >= 0x391 && unit <= 0x3A9 && unit != 0x3A2) return char16_t(unit + 32);  // Greek
  if (unit >= 0x410 && unit <= 0x42F) return char16_t(unit + 32);                   // Cyrillic
  if (unit >= 0x400 && unit <= 0x40F) return char16_t(unit + 80);
  return unit;
}

bool SameNameIgnoringCase(const std::u16string& a, const std::u16string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (FoldCase(a[i]) != FoldCase(b[i])) return false;
  }
  return true;
}

bool HostNameToDevice(const std::string& host_name, std::u16string* device_name) {
  *device_name = Utf8ToUtf16(host_name);
  if (device_name->find(u'\\') != std::u16string::npos) return false;
  return Utf16ToUtf8(device_name->c_str(), device_name->size()) == host_name;
}

bool IsInsideDeviceRoot(const std::string& host_path) {
  if (g_root_real.empty()) return false;
  const std::string real = RealPath(host_path);
  if (real.empty()) return false;
  if (real == g_root_real || g_root_real == "/") return true;
  return real.size() > g_root_real.size() &&
         real.compare(0, g_root_real.size(), g_root_real) == 0 && real[g_root_real.size()] == '/';
}

bool ResolveDevicePath(const char16_t* device_path, Resolve mode, std::string* host_path) {
  if (g_root.empty()) return false;
  std::vector<std::u16string> components;
  if (!SplitDevicePath(device_path, &components)) return false;
  if (mode == Resolve::kForCreate && components.empty()) return false;  // the root itself

  std::string current = g_root;
  std::string existing = g_root;  // the deepest prefix that exists
  bool missing = false;
  for (size_t i = 0; i < components.size(); ++i) {
    std::string name;
    if (!missing && FindEntry(current, components[i], &name)) {
      current += "/" + name;
      existing = current;
      continue;
    }
    const bool last = i + 1 == components.size();
    if (mode == Resolve::kForCreate && !last) return false;
    missing = true;
    current += "/" + Utf16ToUtf8(components[i].c_str(), components[i].size());
  }
  // The existing part, links followed (a dangling link fails here), must stay inside.
  if (!IsInsideDeviceRoot(existing)) return false;
  *host_path = current;
  return true;
}

}  // namespace files_internal

bool SetDeviceRoot(const std::string& host_folder) {
  if (host_folder.empty()) return false;
  std::error_code error;
  std::filesystem::path absolute = std::filesystem::absolute(host_folder, error);
  if (error) return false;
  std::filesystem::create_directories(absolute, error);
  std::string root = absolute.lexically_normal().string();
  while (root.size() > 1 && root.back() == '/')
    root.pop_back();
  const std::string real = RealPath(root);
  struct stat info;
  if (real.empty() || stat(real.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) return false;
  g_root = root;
  g_root_real = real;
  return true;
}

const std::string& GetDeviceRoot() {
  return g_root;
}

bool DevicePathToHost(const char16_t* device_path, std::string* host_path) {
  if (host_path == nullptr) return false;
  return files_internal::ResolveDevicePath(device_path, files_internal::Resolve::kExisting,
                                           host_path);
}

bool DevicePathToHostForCreate(const char16_t* device_path, std::string* host_path) {
  if (host_path == nullptr) return false;
  return files_internal::ResolveDevicePath(device_path, files_internal::Resolve::kForCreate,
                                           host_path);
}

const char16_t* GetProgramFilePath() {
  return u"\\Program Files\\Verbarium\\Verbarium.exe";
}

// ============================================================================
// [SECTION] Open files: read, write, seek
// ============================================================================

// Reads and writes go through pread / pwrite at a position of our own, so a seek costs no
// call. Files opened for reading keep a small read-ahead buffer.
struct File {
  int fd = -1;
  bool writing = false;
  std::string host_path;
  int64_t position = 0;
  std::vector<uint8_t> buffer;
  int64_t buffer_start = 0;
  size_t buffer_length = 0;
};

namespace {

// Opens a regular file only: a folder, a pipe or a device node cannot be opened (and a pipe
// must not block the open). A new file gets 0666 less the user's umask, as files of any
// other program do.
int OpenRegular(const std::string& host_path, int flags) {
  int fd = open(host_path.c_str(), flags | O_CLOEXEC | O_NONBLOCK, 0666);
  if (fd < 0) return -1;
  struct stat info;
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    close(fd);
    return -1;
  }
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return fd;
}

// Asks the fault hook how much of count bytes may be written; -1 for an I/O error.
int AllowedByHook(const std::string& host_path, int count) {
  WriteFaultHook hook = g_write_fault_hook.load();
  if (hook == nullptr) return count;
  const int allowed = hook(host_path, count);
  if (allowed < 0) return -1;
  return std::min(allowed, count);
}

// Writes count bytes at offset; the bytes written, or -1 when none could be.
int64_t WriteAt(int fd, const uint8_t* data, size_t count, int64_t offset) {
  size_t done = 0;
  while (done < count) {
    const ssize_t written = pwrite(fd, data + done, count - done, off_t(offset + done));
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) break;
    done += size_t(written);
  }
  if (done == 0 && count > 0) return -1;
  return int64_t(done);
}

int64_t ReadAt(int fd, uint8_t* data, size_t count, int64_t offset) {
  size_t done = 0;
  while (done < count) {
    const ssize_t got = pread(fd, data + done, count - done, off_t(offset + done));
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return done > 0 ? int64_t(done) : -1;
    if (got == 0) break;
    done += size_t(got);
  }
  return int64_t(done);
}

}  // namespace

File* OpenFileForReading(const char16_t* device_path) {
  std::string host;
  if (!DevicePathToHost(device_path, &host)) return nullptr;
  const int fd = OpenRegular(host, O_RDONLY);
  if (fd < 0) return nullptr;
  File* file = new File;
  file->fd = fd;
  file->host_path = host;
  return file;
}

File* CreateFileForWriting(const char16_t* device_path) {
  std::string host;
  if (!DevicePathToHostForCreate(device_path, &host)) return nullptr;
  const int fd = OpenRegular(host, O_WRONLY | O_CREAT | O_TRUNC);
  if (fd < 0) return nullptr;
  File* file = new File;
  file->fd = fd;
  file->writing = true;
  file->host_path = host;
  return file;
}

int ReadFile(File* file, void* buffer, int count) {
  if (file == nullptr || file->writing || count < 0 || (buffer == nullptr && count > 0)) return -1;
  auto* out = static_cast<uint8_t*>(buffer);
  size_t done = 0;
  while (done < size_t(count)) {
    const int64_t in_buffer = file->position - file->buffer_start;
    if (in_buffer >= 0 && size_t(in_buffer) < file->buffer_length) {
      const size_t take = std::min(size_t(count) - done, file->buffer_length - size_t(in_buffer));
      std::memcpy(out + done, file->buffer.data() + in_buffer, take);
      done += take;
      file->position += int64_t(take);
      continue;
    }
    const size_t wanted = size_t(count) - done;
    if (wanted >= kReadBufferSize) {  // large reads bypass the buffer
      const int64_t got = ReadAt(file->fd, out + done, wanted, file->position);
      if (got < 0) return done > 0 ? int(done) : -1;
      done += size_t(got);
      file->position += got;
      break;
    }
    file->buffer.resize(kReadBufferSize);
    const int64_t got = ReadAt(file->fd, file->buffer.data(), kReadBufferSize, file->position);
    file->buffer_start = file->position;
    file->buffer_length = got > 0 ? size_t(got) : 0;
    if (got < 0) return done > 0 ? int(done) : -1;
    if (got == 0) break;  // the end of the file
  }
  return int(done);
}

int WriteFile(File* file, const void* data, int count) {
  if (file == nullptr || !file->writing || count < 0 || (data == nullptr && count > 0)) return -1;
  if (count == 0) return 0;
  const int allowed = AllowedByHook(file->host_path, count);
  if (allowed < 0) return -1;
  const int64_t written =
      WriteAt(file->fd, static_cast<const uint8_t*>(data), size_t(allowed), file->position);
  if (written < 0) return -1;
  file->position += written;
  return int(written);
}

int64_t SeekFile(File* file, int64_t offset, SeekFrom from) {
  if (file == nullptr) return -1;
  int64_t base = 0;
  if (from == SeekFrom::kCurrent) base = file->position;
  if (from == SeekFrom::kEnd) {
    base = GetFileSize(file);
    if (base < 0) return -1;
  }
  if ((offset > 0 && base > INT64_MAX - offset) || base + offset < 0) return -1;
  file->position = base + offset;
  return file->position;
}

int64_t GetFileSize(File* file) {
  if (file == nullptr) return -1;
  struct stat info;
  if (fstat(file->fd, &info) != 0) return -1;
  return int64_t(info.st_size);
}

int CloseFile(File* file) {
  if (file == nullptr) return -1;
  const int result = close(file->fd);
  const bool written = file->writing;
  delete file;
  if (written) Changed(0);
  return result == 0 ? 0 : -1;
}

// ============================================================================
// [SECTION] Whole-file atomic replace, and what killed replaces leave
// ============================================================================

namespace {

// The usual file system block: a whole block of zeros can be left as a hole.
constexpr size_t kHoleBlock = 4096;

// True when the target is a regular file that holds exactly these bytes already. Read a
// piece at a time: a large file costs no copy of its own, and a difference ends the look.
bool HoldsAlready(const std::string& target, const void* data, size_t size) {
  const int fd = open(target.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) return false;
  struct stat info;
  bool same = fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && size_t(info.st_size) == size;
  std::vector<uint8_t> piece(same ? std::min(size, kReplaceChunk) : 0);
  const auto* bytes = static_cast<const uint8_t*>(data);
  for (size_t done = 0; same && done < size;) {
    const size_t wanted = std::min(size - done, piece.size());
    const int64_t got = ReadAt(fd, piece.data(), wanted, int64_t(done));
    same = got == int64_t(wanted) && std::memcmp(piece.data(), bytes + done, wanted) == 0;
    done += wanted;
  }
  close(fd);
  return same;
}

bool IsZero(const uint8_t* bytes, size_t count) {
  static const uint8_t kZeros[kHoleBlock] = {};
  return std::memcmp(bytes, kZeros, count) == 0;
}

// Writes bytes [from, to) at the same offsets of the file; false on an error.
bool WriteRange(int fd, const uint8_t* bytes, size_t from, size_t to) {
  if (from == to) return true;
  return WriteAt(fd, bytes + from, to - from, int64_t(from)) == int64_t(to - from);
}

// Writes bytes [begin, end) of a file already sized to `size`, but not its blocks of zeros:
// they stay holes, which read as zeros. A large file that is mostly zeros so costs the disk
// (and its flush) only the blocks that hold something.
bool WriteSkippingZeroBlocks(int fd, const uint8_t* bytes, size_t begin, size_t end, size_t size) {
  size_t pending = begin;  // the start of the bytes not written yet
  for (size_t at = begin; at < end;) {
    const size_t block_end = std::min((at / kHoleBlock + 1) * kHoleBlock, size);
    const size_t piece_end = std::min(block_end, end);
    const bool whole_block = at % kHoleBlock == 0 && piece_end == block_end;
    if (whole_block && IsZero(bytes + at, piece_end - at)) {
      if (!WriteRange(fd, bytes, pending, at)) return false;
      pending = piece_end;
    }
    at = piece_end;
  }
  return WriteRange(fd, bytes, pending, end);
}

// Makes ".NAME.XXXXXX" beside the target (the pattern IsReplaceTemporaryName recognises),
// exclusively, with 0666 less the umask: unlike mkstemp's 0600 it is what a new file of the
// user's gets. The descriptor, or -1.
int CreateTemporaryBeside(const std::string& folder, const std::string& name, std::string* temp) {
  static const char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  std::random_device random;
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string suffix(6, 'a');
    for (char& c : suffix)
      c = kLetters[random() % (sizeof(kLetters) - 1)];
    *temp = folder + "/." + name + "." + suffix;
    const int fd = open(temp->c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

// The replace itself: a temporary file written, flushed, renamed over the target.
int WriteReplacement(const std::string& target, const void* data, size_t size) {
  if (data == nullptr && size > 0) return -1;
  const size_t slash = target.rfind('/');
  const std::string folder = slash == std::string::npos ? "." : target.substr(0, slash);
  const std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
  std::string temp;
  const int fd = CreateTemporaryBeside(folder, name, &temp);
  if (fd < 0) return -1;

  // The new file keeps the old one's permissions; a first one has what it was created with.
  struct stat old_info;
  bool ok = true;
  if (stat(target.c_str(), &old_info) == 0 && S_ISREG(old_info.st_mode)) {
    ok = fchmod(fd, old_info.st_mode & 07777) == 0;
  }
  // Sized first, so every byte not written reads as zero.
  ok = ok && ftruncate(fd, off_t(size)) == 0;

  const auto* bytes = static_cast<const uint8_t*>(data);
  size_t done = 0;
  while (ok && done < size) {
    const int chunk = int(std::min(size - done, kReplaceChunk));
    const int allowed = AllowedByHook(target, chunk);  // 0 allowed: the disk is full
    if (allowed <= 0) errno = allowed == 0 ? ENOSPC : EIO;
    ok = allowed > 0 && WriteSkippingZeroBlocks(fd, bytes, done, done + size_t(allowed), size);
    done += size_t(std::max(allowed, 0));
  }
  ok = ok && SyncHostFile(fd) == 0;
  ok = (close(fd) == 0) && ok;
  ok = ok && rename(temp.c_str(), target.c_str()) == 0;
  if (!ok) {
    const int why = errno;
    unlink(temp.c_str());
    errno = why;
    return -1;
  }
  // Make the rename itself durable. The new file is in place already, so a file system
  // that cannot sync folders does not make this a failure.
  const int folder_fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder_fd >= 0) {
    SyncHostFile(folder_fd);
    close(folder_fd);
  }
  return 0;
}

}  // namespace

int SyncHostFile(int fd, bool data_only) {
#ifdef __EMSCRIPTEN__
  (void)fd;
  (void)data_only;
  return 0;
#else
  return data_only ? fdatasync(fd) : fsync(fd);
#endif
}

int ReplaceFile(const char16_t* device_path, const void* data, size_t size) {
  std::string target;
  if (!DevicePathToHostForCreate(device_path, &target)) return -1;
  return Changed(ReplaceHostFile(target, data, size));
}

int ReplaceChangedFile(const char16_t* device_path, const void* data, size_t size) {
  std::string target;
  if (!DevicePathToHostForCreate(device_path, &target)) return -1;
  return Changed(WriteReplacement(target, data, size));
}

int ReplaceHostFile(const std::string& target, const void* data, size_t size) {
  if (data == nullptr && size > 0) return -1;
  // Writing the same bytes again changes nothing and would only cost two flushes to disk
  // (a first start sets its default options one slot at a time).
  if (HoldsAlready(target, data, size)) return 0;
  return WriteReplacement(target, data, size);
}

FileStamp GetFileStamp(const char16_t* device_path) {
  FileStamp stamp;
  std::string host;
  struct stat info;
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);  // before the look: any later change is later still
  stamp.taken_ns = int64_t(now.tv_sec) * 1000000000 + now.tv_nsec;
  if (!DevicePathToHost(device_path, &host) || stat(host.c_str(), &info) != 0 ||
      !S_ISREG(info.st_mode)) {
    return stamp;
  }
  stamp.exists = true;
  stamp.device = uint64_t(info.st_dev);
  stamp.inode = uint64_t(info.st_ino);
  stamp.size = int64_t(info.st_size);
  stamp.modified_ns = int64_t(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
  stamp.changed_ns = int64_t(info.st_ctim.tv_sec) * 1000000000 + info.st_ctim.tv_nsec;
  return stamp;
}

bool SameFileStamp(const FileStamp& a, const FileStamp& b) {
  return a.exists && b.exists && a.device == b.device && a.inode == b.inode && a.size == b.size &&
         a.modified_ns == b.modified_ns && a.changed_ns == b.changed_ns;
}

bool StampShowsChanges(const FileStamp& stamp) {
  constexpr int64_t kSecond = 1000000000;
  if (!stamp.exists) return false;
  // A time in whole seconds: a coarse file system (a fine one gives it once in 10^9, and
  // then costs one read).
  if (stamp.modified_ns % kSecond == 0 || stamp.changed_ns % kSecond == 0) return false;
  return stamp.taken_ns - stamp.changed_ns >= kSecond;
}

bool IsReplaceTemporaryName(const std::string& name) {
  constexpr size_t kRandomPart = 6;  // mkstemp's XXXXXX
  if (name.size() < 1 + 1 + 1 + kRandomPart || name[0] != '.') return false;
  const size_t dot = name.size() - kRandomPart - 1;
  if (name[dot] != '.') return false;
  for (size_t i = dot + 1; i < name.size(); ++i) {
    const char c = name[i];
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) {
      return false;
    }
  }
  return true;
}

int RemoveReplaceLeftovers(const char16_t* device_folder) {
  std::string folder;
  if (!DevicePathToHost(device_folder, &folder)) return 0;
  DIR* listing = opendir(folder.c_str());
  if (listing == nullptr) return 0;
  std::vector<std::string> leftovers;
  while (dirent* entry = readdir(listing)) {
    if (IsReplaceTemporaryName(entry->d_name)) leftovers.push_back(entry->d_name);
  }
  closedir(listing);
  int removed = 0;
  for (const std::string& name : leftovers) {
    const std::string path = folder + "/" + name;
    struct stat info;
    if (lstat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) continue;
    if (unlink(path.c_str()) == 0) ++removed;
  }
  return removed;
}

// ============================================================================
// [SECTION] Delete, folders, existence, fault hook
// ============================================================================

namespace {

std::atomic<bool> g_trash_documents{false};

// "\My Documents\..." in any case: the user's files, which the trash may take back.
bool IsBelowDocuments(const char16_t* device_path) {
  std::vector<std::u16string> components;
  return SplitDevicePath(device_path, &components) && components.size() >= 2 &&
         files_internal::SameNameIgnoringCase(components[0], u"My Documents");
}

}  // namespace

int DeleteDeviceFile(const char16_t* device_path) {
  const int trashed = TrashDeviceFile(device_path);
  if (trashed != 1) return trashed;
  std::string host;
  if (!DevicePathToHost(device_path, &host)) return -1;
  return Changed(unlink(host.c_str()) == 0 ? 0 : -1);
}

int TrashDeviceFile(const char16_t* device_path) {
  std::string host;
  if (!DevicePathToHost(device_path, &host)) return -1;
  struct stat info;
  if (lstat(host.c_str(), &info) != 0 || S_ISDIR(info.st_mode)) return -1;
  if (!g_trash_documents.load() || !IsBelowDocuments(device_path)) {
    return Changed(unlink(host.c_str()) == 0 ? 0 : -1);
  }
  return files_internal::MoveToTrash(host) == 0 ? Changed(0) : 1;
}

void SetTrashForDocuments(bool on) {
  g_trash_documents.store(on);
}

int MoveDeviceFile(const char16_t* from_path, const char16_t* to_path) {
  std::string from, to;
  if (!DevicePathToHost(from_path, &from) || !DevicePathToHostForCreate(to_path, &to)) return -1;
  struct stat info;
  if (lstat(from.c_str(), &info) != 0 || S_ISDIR(info.st_mode)) return -1;
  if (rename(from.c_str(), to.c_str()) != 0) return -1;
  const std::string folder = to.substr(0, to.rfind('/'));
  const int folder_fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder_fd >= 0) {
    fsync(folder_fd);
    close(folder_fd);
  }
  return Changed(0);
}

int CreateFolder(const char16_t* device_path) {
  std::string host;
  if (!DevicePathToHostForCreate(device_path, &host)) return -1;
  if (mkdir(host.c_str(), 0777) == 0) return Changed(0);  // less the umask
  struct stat info;
  return (errno == EEXIST && stat(host.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) ? 0 : -1;
}

bool PathExists(const char16_t* device_path) {
  std::string host;
  if (!DevicePathToHost(device_path, &host)) return false;
  struct stat info;
  return stat(host.c_str(), &info) == 0;
}

void SetWriteFaultHook(WriteFaultHook hook) {
  g_write_fault_hook.store(hook);
}

void SetChangeHook(ChangeHook hook) {
  g_change_hook.store(hook);
}

int files_internal::AllowedWrite(const std::string& host_path, int count) {
  return AllowedByHook(host_path, count);
}

void files_internal::TellChange() {
  Changed(0);
}

}  // namespace pf
