// The home trash as freedesktop.org lays it out, the part a file in the user's home needs:
// $XDG_DATA_HOME/Trash (else ~/.local/share/Trash) with files/NAME and info/NAME.trashinfo
// ("[Trash Info]", Path= the escaped absolute path, DeletionDate= local time). The info file
// is made first, exclusively, so that the name is ours; the file then moves in with one
// rename, which is why only a file on the trash's file system can go.
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <string>

#include "platform/files_paths.h"

namespace pf::files_internal {

namespace {

constexpr int kMostNames = 10000;

std::string HomeFolder() {
  const char* home = std::getenv("HOME");
  if (home != nullptr && home[0] == '/') return home;
  const passwd* entry = getpwuid(getuid());
  return entry != nullptr && entry->pw_dir != nullptr ? entry->pw_dir : "";
}

std::string TrashFolder(const std::string& home) {
  const char* data_home = std::getenv("XDG_DATA_HOME");
  if (data_home != nullptr && data_home[0] == '/') return std::string(data_home) + "/Trash";
  return home + "/.local/share/Trash";
}

std::string RealPath(const std::string& path) {
  char* real = realpath(path.c_str(), nullptr);
  if (real == nullptr) return "";
  std::string result(real);
  std::free(real);
  return result;
}

bool IsInside(const std::string& path, const std::string& folder) {
  if (folder.empty() || path.empty()) return false;
  if (folder == "/") return true;
  return path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0 &&
         path[folder.size()] == '/';
}

bool MakeFolder(const std::string& path) {
  if (mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) return false;
  struct stat info;
  return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// Every byte but the unreserved ones and '/' as %XX, as a file URI's path has it.
std::string EscapePath(const std::string& path) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : path) {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
        c == '.' || c == '_' || c == '~' || c == '/') {
      out += char(c);
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

std::string DeletionDate() {
  const time_t now = time(nullptr);
  tm local{};
  localtime_r(&now, &local);
  char text[32];
  strftime(text, sizeof(text), "%Y-%m-%dT%H:%M:%S", &local);
  return text;
}

// "Name.xwf", then "Name (2).xwf", "Name (3).xwf", ...
std::string TrashName(const std::string& name, int number) {
  if (number <= 1) return name;
  const size_t dot = name.rfind('.');
  const size_t cut = dot == std::string::npos || dot == 0 ? name.size() : dot;
  return name.substr(0, cut) + " (" + std::to_string(number) + ")" + name.substr(cut);
}

bool WriteAll(int fd, const std::string& text) {
  size_t done = 0;
  while (done < text.size()) {
    const ssize_t written = write(fd, text.data() + done, text.size() - done);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    done += size_t(written);
  }
  return true;
}

}  // namespace

int MoveToHomeTrash(const std::string& host_path) {
  const size_t slash = host_path.rfind('/');
  if (slash == std::string::npos || slash + 1 == host_path.size()) return -1;
  const std::string name = host_path.substr(slash + 1);
  const std::string home = RealPath(HomeFolder());
  if (!IsInside(RealPath(slash == 0 ? "/" : host_path.substr(0, slash)), home)) return -1;

  const std::string trash = TrashFolder(home);
  struct stat file_info, trash_info;
  if (!MakeFolder(trash) || !MakeFolder(trash + "/files") || !MakeFolder(trash + "/info") ||
      lstat(host_path.c_str(), &file_info) != 0 || S_ISDIR(file_info.st_mode) ||
      stat((trash + "/files").c_str(), &trash_info) != 0 || trash_info.st_dev != file_info.st_dev) {
    return -1;
  }
  const std::string info_text =
      "[Trash Info]\nPath=" + EscapePath(host_path) + "\nDeletionDate=" + DeletionDate() + "\n";
  for (int number = 1; number <= kMostNames; ++number) {
    const std::string trashed = TrashName(name, number);
    const std::string info_path = trash + "/info/" + trashed + ".trashinfo";
    const int fd = open(info_path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
      if (errno == EEXIST) continue;
      return -1;
    }
    const std::string target = trash + "/files/" + trashed;
    struct stat taken;
    const bool written = WriteAll(fd, info_text) && fsync(fd) == 0;
    const bool closed = close(fd) == 0;
    if (written && closed && lstat(target.c_str(), &taken) != 0 &&
        rename(host_path.c_str(), target.c_str()) == 0) {
      return 0;
    }
    const bool name_taken = lstat(target.c_str(), &taken) == 0;
    unlink(info_path.c_str());
    if (!name_taken) return -1;  // the info file could not be written, or the rename failed
  }
  return -1;
}

}  // namespace pf::files_internal
