// Placing a staged Word File into the Word File folder: the name it gets there, a free one
// when that is taken by another file, the same bytes found instead of copied twice, and a
// move that never replaces a file of the user's.
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

#include "platform/files.h"
#include "platform/launcher/file_import.h"
#include "platform/launcher/word_file_replacing.h"
#include "platform/shell/file_arrivals.h"
#include "platform/text.h"

namespace pf {

namespace fs = std::filesystem;

namespace {

constexpr size_t kLongestPath = kMaxPath - 1;  // what the program's library keeps of a path
constexpr size_t kNumberRoom = 6;              // " (999)"
constexpr int kMostNumbers = 999;

bool CanStayInName(char16_t unit) {
  return unit >= 0x20 && unit != 0x7F && unit != u'\\' && unit != u'/' && unit != u'*' &&
         unit != u'?';
}

// At most `units` units, never half a surrogate pair.
std::u16string CutTo(std::u16string text, size_t units) {
  if (text.size() <= units) return text;
  text.resize(units);
  if (!text.empty() && text.back() >= 0xD800 && text.back() <= 0xDBFF) text.pop_back();
  return text;
}

std::u16string Numbered(const std::u16string& name, int number) {
  if (number <= 1) return name;
  const size_t dot = name.rfind(u'.');
  const size_t cut = dot == std::u16string::npos || dot == 0 ? name.size() : dot;
  return name.substr(0, cut) + Utf8ToUtf16(" (" + std::to_string(number) + ")") + name.substr(cut);
}

bool SameBytes(const std::string& a, const std::string& b) {
  std::ifstream first(a, std::ios::binary), second(b, std::ios::binary);
  if (!first || !second) return false;
  std::vector<char> x(64 * 1024), y(64 * 1024);
  for (;;) {
    first.read(x.data(), std::streamsize(x.size()));
    second.read(y.data(), std::streamsize(y.size()));
    if (first.gcount() != second.gcount()) return false;
    if (std::memcmp(x.data(), y.data(), size_t(first.gcount())) != 0) return false;
    if (first.gcount() == 0 || !first || !second) return !first == !second;
  }
}

// The stored name of a Word File in the folder with the staged file's bytes (the wanted name
// looked at first), or empty.
std::u16string FindSameBytes(const std::string& staged, const std::u16string& folder,
                             const std::u16string& wanted) {
  std::error_code error;
  const uintmax_t size = fs::file_size(staged, error);
  if (error) return u"";
  std::vector<std::u16string> names;
  FindData found;
  FindHandle* search = FindFirstFile((folder + u"*.xwf").c_str(), &found);
  for (bool more = search != nullptr; more; more = FindNextFile(search, &found)) {
    if (found.is_folder || uintmax_t(found.size) != size) continue;
    std::u16string name = found.name;
    if (Utf16ToUtf8(name.c_str()) == Utf16ToUtf8(wanted.c_str())) {
      names.insert(names.begin(), name);
    } else {
      names.push_back(name);
    }
  }
  if (search != nullptr) FindClose(search);
  for (const std::u16string& name : names) {
    std::string host;
    if (DevicePathToHost((folder + name).c_str(), &host) && SameBytes(staged, host)) return name;
  }
  return u"";
}

// A rename that fails with EEXIST rather than replace; falls back to a hard link where the
// file system cannot refuse a replace itself.
int RenameWithoutReplacing(const std::string& from, const std::string& to) {
#ifdef RENAME_NOREPLACE
  if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
  if (errno != EINVAL && errno != ENOSYS) return -1;
  if (link(from.c_str(), to.c_str()) != 0) return -1;
  unlink(from.c_str());
  return 0;
#else
  // The page: one tab writes the device, on one thread, so nothing comes between the look
  // and the rename.
  struct stat info {};
  if (lstat(to.c_str(), &info) == 0) {
    errno = EEXIST;
    return -1;
  }
  return rename(from.c_str(), to.c_str());
#endif
}

// Across file systems (a mount inside the device): copied beside the target under a hidden
// name, flushed, then renamed without replacing. The clean-up at start removes what a
// killed copy leaves.
int CopyWithoutReplacing(const std::string& from, const std::string& to) {
  const fs::path target(to);
  const std::string temporary =
      (target.parent_path() / ("." + target.filename().string() + ".arriving")).string();
  std::error_code error;
  bool ok = fs::copy_file(from, temporary, fs::copy_options::overwrite_existing, error);
  const int fd = ok ? open(temporary.c_str(), O_RDONLY | O_CLOEXEC) : -1;
  ok = ok && fd >= 0 && SyncHostFile(fd) == 0;
  if (fd >= 0) close(fd);
  int why = ok ? 0 : (error ? error.value() : errno);
  if (ok && RenameWithoutReplacing(temporary, to) != 0) {
    ok = false;
    why = errno;
  }
  fs::remove(temporary, error);
  errno = why;
  return ok ? 0 : -1;
}

void FlushFolder(const std::string& folder) {
  const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  SyncHostFile(fd);
  close(fd);
}

std::u16string CannotPlace(const std::u16string& name, const std::string& why) {
  const std::string line =
      Utf16ToUtf8(name.c_str()) + ": cannot be put into My Documents/VRBS: " + why;
  std::fprintf(stderr, "verbarium: %s\n", line.c_str());
  QueueNoticeForProgram(u"A file was not added", Utf8ToUtf16(line));
  return u"";
}

}  // namespace

std::u16string WordFileNameFor(const std::string& given_path, bool is_word_list) {
  const fs::path path(given_path);
  std::u16string stem = Utf8ToUtf16(path.stem().string());
  const std::u16string extension = is_word_list ? u".xwf" : Utf8ToUtf16(path.extension().string());
  for (char16_t& unit : stem) {
    if (!CanStayInName(unit)) unit = u'_';
  }
  if (stem.empty()) stem = u"Word File";
  const size_t folder = TextLength(kImportFolder) + 1;
  return CutTo(stem, kLongestPath - folder - kNumberRoom - extension.size()) + extension;
}

std::u16string PlaceInWordFileFolder(const std::string& staged_host_path,
                                     const std::u16string& wanted_name) {
  CreateFolder(u"\\My Documents");
  CreateFolder(kImportFolder);
  std::string folder_host;
  if (!DevicePathToHost(kImportFolder, &folder_host)) {
    return CannotPlace(wanted_name, "the folder cannot be used");
  }
  const std::u16string folder = std::u16string(kImportFolder) + u"\\";
  const std::u16string same = FindSameBytes(staged_host_path, folder, wanted_name);
  if (!same.empty()) return folder + same;
  for (int number = 1; number <= kMostNumbers; ++number) {
    const std::u16string name = Numbered(wanted_name, number);
    if (PathExists((folder + name).c_str())) {
      // A new version of the file of its name replaces it, keeping the learner's progress.
      const std::u16string replaced = ReplaceEarlierVersion(staged_host_path, folder, name);
      if (!replaced.empty()) return replaced;
      continue;
    }
    const std::string target = folder_host + "/" + Utf16ToUtf8(name.c_str());
    int moved = RenameWithoutReplacing(staged_host_path, target);
    if (moved != 0 && errno == EXDEV) moved = CopyWithoutReplacing(staged_host_path, target);
    if (moved == 0) {
      FlushFolder(folder_host);
      return folder + name;
    }
    if (errno != EEXIST) return CannotPlace(name, std::strerror(errno));
  }
  return CannotPlace(wanted_name, "every name up to \"(999)\" is taken");
}

}  // namespace pf
