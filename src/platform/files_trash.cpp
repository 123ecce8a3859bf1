// The desktop's trash as freedesktop.org lays it out, the part a file in the user's home
// needs. A file on the home trash's file system goes to the home trash, $XDG_DATA_HOME/Trash
// (else ~/.local/share/Trash, made with its parents); a file on another file system goes
// to that file system's own trash in its top folder: $topdir/.Trash/UID when $topdir/.Trash
// is a real folder with the sticky bit, else $topdir/.Trash-UID, the user's and no link.
// A trash holds files/NAME and info/NAME.trashinfo ("[Trash Info]", Path= the escaped
// path, absolute in the home trash and relative to $topdir in a top folder's,
// DeletionDate= local time).
//
// The file moves in first, with one rename that takes no name already there, and its info
// is written last, so that a kill never leaves an info file for a file that never came
// (only a file without its info, which is still the user's to find); a failed info takes
// the file back out. Info files whose file is missing (such kills of other programs) are
// cleared at the next move into that trash.
#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "platform/files_paths.h"

namespace pf::files_internal {

namespace {

constexpr int kMostNames = 10000;
constexpr size_t kLongestName = 255;  // bytes of one name on the usual file systems
constexpr const char kInfoSuffix[] = ".trashinfo";
constexpr size_t kInfoSuffixLength = sizeof(kInfoSuffix) - 1;
// An info file without its file younger than this may be another program's, between its
// info and its rename: it is left alone.
constexpr time_t kOrphanAgeS = 60;

std::string HomeFolder() {
  const char* home = std::getenv("HOME");
  if (home != nullptr && home[0] == '/') return home;
  const passwd* entry = getpwuid(getuid());
  return entry != nullptr && entry->pw_dir != nullptr ? entry->pw_dir : "";
}

std::string HomeTrashFolder(const std::string& home) {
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

std::string Parent(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

bool IsInside(const std::string& path, const std::string& folder) {
  if (folder.empty() || path.empty()) return false;
  if (folder == "/") return true;
  return path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0 &&
         path[folder.size()] == '/';
}

// A real folder (not a link) of the user's.
bool IsOwnFolder(const std::string& path) {
  struct stat info;
  return lstat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == geteuid();
}

bool MakeFolder(const std::string& path) {
  if (mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) return false;
  struct stat info;
  return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// The folder and the missing folders above it, each made for the user alone.
bool MakeFolderWithParents(const std::string& path) {
  struct stat info;
  if (stat(path.c_str(), &info) == 0) return S_ISDIR(info.st_mode);
  const std::string parent = Parent(path);
  if (parent == path || !MakeFolderWithParents(parent)) return false;
  return MakeFolder(path);
}

// The device of the folder, or of its nearest existing folder above it (where a folder
// still to be made will lie); false when there is none.
bool DeviceOfPlace(std::string path, dev_t* device) {
  for (;;) {
    struct stat info;
    if (stat(path.c_str(), &info) == 0) {
      *device = info.st_dev;
      return S_ISDIR(info.st_mode);
    }
    const std::string parent = Parent(path);
    if (parent == path) return false;
    path = parent;
  }
}

// The top folder of the file system the real folder lies on: the highest folder above it
// on the same device.
std::string TopFolder(const std::string& real_folder, dev_t device) {
  std::string top = real_folder;
  while (top != "/") {
    const std::string parent = Parent(top);
    struct stat info;
    if (stat(parent.c_str(), &info) != 0 || info.st_dev != device) break;
    top = parent;
  }
  return top;
}

// The trash of a top folder, made where missing; "" when it has none that may be used.
std::string TopFolderTrash(const std::string& top) {
  const std::string base = top == "/" ? "" : top;
  const std::string uid = std::to_string(geteuid());
  const std::string shared = base + "/.Trash";
  struct stat info;
  // An administrator's shared trash: only a real folder with the sticky bit.
  if (lstat(shared.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && (info.st_mode & S_ISVTX)) {
    const std::string own = shared + "/" + uid;
    if (MakeFolder(own) && IsOwnFolder(own)) return own;
  }
  const std::string own = base + "/.Trash-" + uid;
  if (MakeFolder(own) && IsOwnFolder(own)) return own;
  return "";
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

// The first `bytes` bytes of text, not cut inside a UTF-8 sequence.
std::string CutAtCharacter(const std::string& text, size_t bytes) {
  if (text.size() <= bytes) return text;
  size_t cut = bytes;
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
    --cut;
  return text.substr(0, cut);
}

// "Name.xwf", then "Name (2).xwf", "Name (3).xwf", ...; the stem shortened where the info
// file's name (the name and ".trashinfo") would not fit a name's 255 bytes.
std::string TrashName(const std::string& name, int number) {
  const size_t dot = name.rfind('.');
  const bool has_extension = dot != std::string::npos && dot != 0 && name.size() - dot <= 16;
  const std::string stem = has_extension ? name.substr(0, dot) : name;
  const std::string extension = has_extension ? name.substr(dot) : "";
  const std::string suffix = number <= 1 ? "" : " (" + std::to_string(number) + ")";
  const size_t room = kLongestName - kInfoSuffixLength - suffix.size() - extension.size();
  return CutAtCharacter(stem, room) + suffix + extension;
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

void SyncFolder(const std::string& folder) {
  const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  fsync(fd);
  close(fd);
}

// A rename that never replaces: false with errno EEXIST when the name is taken. Where the
// file system cannot rename so, a look first (the trash is the user's alone).
bool RenameNoReplace(const std::string& from, const std::string& to) {
#ifdef RENAME_NOREPLACE
  if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  if (errno != EINVAL && errno != ENOSYS) return false;
#endif
  struct stat taken;
  if (lstat(to.c_str(), &taken) == 0) {
    errno = EEXIST;
    return false;
  }
  return rename(from.c_str(), to.c_str()) == 0;
}

// Removes the trash's info files whose file is not there (and that are old enough not to
// be another program's half-way).
void ClearOrphanInfo(const std::string& trash) {
  const std::string info_folder = trash + "/info";
  DIR* listing = opendir(info_folder.c_str());
  if (listing == nullptr) return;
  std::vector<std::string> orphans;
  const time_t now = time(nullptr);
  while (const dirent* entry = readdir(listing)) {
    const std::string name = entry->d_name;
    if (name.size() <= kInfoSuffixLength ||
        name.compare(name.size() - kInfoSuffixLength, kInfoSuffixLength, kInfoSuffix) != 0) {
      continue;
    }
    struct stat info, file;
    const std::string trashed = name.substr(0, name.size() - kInfoSuffixLength);
    if (lstat((info_folder + "/" + name).c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
        info.st_mtime + kOrphanAgeS < now &&
        lstat((trash + "/files/" + trashed).c_str(), &file) != 0 && errno == ENOENT) {
      orphans.push_back(info_folder + "/" + name);
    }
  }
  closedir(listing);
  for (const std::string& orphan : orphans)
    unlink(orphan.c_str());
}

// Moves the file into the trash under a free name and writes its info; 0, or -1 with the
// file where it was.
int MoveInto(const std::string& trash, const std::string& host_path,
             const std::string& path_field) {
  if (!MakeFolder(trash + "/files") || !MakeFolder(trash + "/info")) return -1;
  ClearOrphanInfo(trash);
  const std::string name = host_path.substr(host_path.rfind('/') + 1);
  const std::string info_text =
      "[Trash Info]\nPath=" + EscapePath(path_field) + "\nDeletionDate=" + DeletionDate() + "\n";
  for (int number = 1; number <= kMostNames; ++number) {
    const std::string trashed = TrashName(name, number);
    const std::string target = trash + "/files/" + trashed;
    const std::string info_path = trash + "/info/" + trashed + kInfoSuffix;
    struct stat taken;
    if (lstat(info_path.c_str(), &taken) == 0) continue;  // a record of another file
    if (!RenameNoReplace(host_path, target)) {
      if (errno == EEXIST) continue;  // a file there without its record
      return -1;                      // a read-only trash, say
    }
    const int fd = open(info_path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    bool written = fd >= 0 && WriteAll(fd, info_text) && fsync(fd) == 0;
    const bool name_taken = fd < 0 && errno == EEXIST;
    if (fd >= 0) written = close(fd) == 0 && written;
    if (written) {
      SyncFolder(trash + "/files");
      SyncFolder(trash + "/info");
      return 0;
    }
    if (fd >= 0) unlink(info_path.c_str());
    // The file goes back where it was; only a name taken in between means another try.
    if (!RenameNoReplace(target, host_path)) return -1;
    if (!name_taken) return -1;
  }
  return -1;
}

}  // namespace

int MoveToTrash(const std::string& host_path) {
  const size_t slash = host_path.rfind('/');
  if (slash == std::string::npos || slash + 1 == host_path.size()) return -1;
  const std::string home = RealPath(HomeFolder());
  const std::string folder = RealPath(slash == 0 ? "/" : host_path.substr(0, slash));
  if (!IsInside(folder, home)) return -1;
  struct stat file_info;
  if (lstat(host_path.c_str(), &file_info) != 0 || S_ISDIR(file_info.st_mode)) return -1;
  const std::string real_path = folder + host_path.substr(slash);

  const std::string home_trash = HomeTrashFolder(home);
  dev_t trash_device = 0;
  // A home trash that cannot be (a file where a folder of it should be) is no reason to
  // look elsewhere.
  if (!DeviceOfPlace(home_trash, &trash_device)) return -1;
  if (trash_device == file_info.st_dev) {
    if (!MakeFolderWithParents(home_trash)) return -1;
    return MoveInto(home_trash, host_path, host_path);
  }
  const std::string top = TopFolder(folder, file_info.st_dev);
  const std::string trash = TopFolderTrash(top);
  if (trash.empty()) return -1;
  const std::string relative = top == "/" ? real_path.substr(1) : real_path.substr(top.size() + 1);
  return MoveInto(trash, host_path, relative);
}

}  // namespace pf::files_internal
