// Writing at the end of a file of records (WriteFileTail in files.h): the journal appends
// one record at a time and must neither rewrite what is there nor leave a torn record
// before a good one.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string>

#include "platform/files.h"
#include "platform/files_paths.h"

namespace pf {

namespace {

constexpr size_t kTailPiece = 64 * 1024;  // the fault hook is asked once per piece

void SyncFolderOf(const std::string& host_path) {
  const size_t slash = host_path.rfind('/');
  const std::string folder = slash == std::string::npos ? "." : host_path.substr(0, slash);
  const int folder_fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder_fd >= 0) {
    SyncHostFile(folder_fd);
    close(folder_fd);
  }
}

bool WriteAllAt(int fd, const uint8_t* data, size_t count, int64_t offset) {
  size_t done = 0;
  while (done < count) {
    const ssize_t written = pwrite(fd, data + done, count - done, off_t(offset + int64_t(done)));
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    done += size_t(written);
  }
  return true;
}

}  // namespace

int WriteFileTail(const char16_t* device_path, int64_t at, const void* data, size_t size) {
  if (at < 0 || (data == nullptr && size > 0)) return -1;
  std::string host;
  if (!DevicePathToHostForCreate(device_path, &host)) return -1;
  struct stat before;
  const bool existed = lstat(host.c_str(), &before) == 0;
  if (!existed && at != 0) return -1;
  const int fd = open(host.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0644);
  if (fd < 0) return -1;
  struct stat info;
  bool ok = fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && at <= int64_t(info.st_size);
  if (ok && at < int64_t(info.st_size)) ok = ftruncate(fd, off_t(at)) == 0;
  const auto* bytes = static_cast<const uint8_t*>(data);
  size_t done = 0;
  while (ok && done < size) {
    const int piece = int(std::min(size - done, kTailPiece));
    const int allowed = files_internal::AllowedWrite(host, piece);
    if (allowed > 0) ok = WriteAllAt(fd, bytes + done, size_t(allowed), at + int64_t(done));
    ok = ok && allowed == piece;
    done += size_t(std::max(allowed, 0));
  }
  ok = ok && SyncHostFile(fd, true) == 0;
  ok = close(fd) == 0 && ok;
  if (!existed) SyncFolderOf(host);  // the new file's name is durable too
  if (!ok) return -1;
  files_internal::TellChange();
  return 0;
}

}  // namespace pf
