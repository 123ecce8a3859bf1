// The device's set-up: where its root lives, where the build's device image is, the
// installation of the program's files and of the demo Word Files from that image, and the
// removal of temporary files that killed saves left behind.
#include <fcntl.h>
#include <pwd.h>
#ifdef __linux__
#include <linux/fs.h>
#include <sys/ioctl.h>
#endif
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

#include "platform/files.h"
#include "platform/launcher.h"
#include "platform/text.h"

namespace pf {

namespace fs = std::filesystem;

namespace {

// What the user (or the program on the user's behalf) owns in the program folder: never
// installed over, even when the image should hold such a file.
bool IsUserData(const fs::path& relative) {
  std::string name = AsciiLower(relative.filename().string());
  std::string extension = AsciiLower(relative.extension().string());
  return name == "wfi.vrb" || name == "dvrb.opt" || extension == ".sf" || extension == ".xwf";
}

// The host path of a device path below root, looked up case-insensitively like the
// device's file system, optionally creating the folders on the way. Refuses to go through
// a symbolic link, which could lead out of the device.
bool ResolveOnDevice(const fs::path& root, const fs::path& relative, bool create_folders,
                     fs::path* host) {
  std::vector<fs::path> parts(relative.begin(), relative.end());
  fs::path current = root;
  std::error_code error;
  for (size_t i = 0; i < parts.size(); ++i) {
    bool last = i + 1 == parts.size();
    std::string part = parts[i].string();
    fs::path found;
    if (fs::symlink_status(current / part, error).type() != fs::file_type::not_found && !error) {
      found = current / part;
    } else {
      for (const fs::directory_entry& entry : fs::directory_iterator(current, error)) {
        if (AsciiLower(entry.path().filename().string()) == AsciiLower(part)) {
          found = entry.path();
          break;
        }
      }
    }
    if (found.empty()) {
      if (last) {
        *host = current / part;
        return true;
      }
      if (!create_folders || !fs::create_directory(current / part, error)) return false;
      found = current / part;
    }
    if (!last && fs::symlink_status(found, error).type() != fs::file_type::directory) {
      return false;
    }
    current = found;
  }
  *host = current;
  return true;
}

// Where CopyInto writes before its rename.
fs::path CopyTemporary(const fs::path& destination) {
  return destination.parent_path() / ("." + destination.filename().string() + ".installing");
}

// The rest of an open file into another: inside the kernel where it can, else by reading
// and writing.
bool CopyRest(int from, int to) {
#ifdef __linux__
  bool in_kernel = true;
#else
  bool in_kernel = false;  // the page's file system: bytes in memory
#endif
  for (;;) {
    ssize_t moved = 0;
    if (in_kernel) {
#ifdef __linux__
      moved = copy_file_range(from, nullptr, to, nullptr, size_t(1) << 30, 0);
#endif
      if (moved < 0 && errno != EINTR) {
        in_kernel = false;  // not between these two files (or not on this kernel)
        continue;
      }
    } else {
      char buffer[65536];
      moved = read(from, buffer, sizeof buffer);
      for (ssize_t written = 0; moved > 0 && written < moved;) {
        const ssize_t part = write(to, buffer + written, size_t(moved - written));
        if (part < 0 && errno != EINTR) return false;
        if (part > 0) written += part;
      }
    }
    if (moved == 0) return true;
    if (moved < 0 && errno != EINTR) return false;
  }
}

// A new file with the bytes (and the permissions) of the source: shared with it where the
// file system can clone files, so that nothing is copied and nothing is left to write.
// start_writing hands the new file's bytes to the disk at once, so that a flush later finds
// the work done. keep_time gives the copy the source's modification time.
bool CopyFileTo(const fs::path& source, const fs::path& destination, bool keep_time,
                bool start_writing) {
  const int from = open(source.c_str(), O_RDONLY | O_CLOEXEC);
  if (from < 0) return false;
  struct stat about {};
  int to = -1;
  if (fstat(from, &about) == 0 && S_ISREG(about.st_mode)) {
    to = open(destination.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW,
              about.st_mode & 0777);
  }
#ifdef __linux__
  bool copied = to >= 0 && (ioctl(to, FICLONE, from) == 0 || CopyRest(from, to));
#else
  bool copied = to >= 0 && CopyRest(from, to);
#endif
  if (copied && keep_time) {
    const struct timespec times[2] = {about.st_atim, about.st_mtim};
    copied = futimens(to, times) == 0;
  }
#ifdef __linux__
  if (copied && start_writing) sync_file_range(to, 0, 0, SYNC_FILE_RANGE_WRITE);
#else
  (void)start_writing;
#endif
  if (to >= 0 && close(to) != 0) copied = false;
  close(from);
  return copied;
}

// Copied beside the destination first and renamed over it, so that an interrupted copy
// never leaves a torn program file; the copy keeps the source's time.
bool CopyInto(const fs::path& source, const fs::path& destination) {
  std::error_code error;
  if (fs::is_directory(fs::symlink_status(destination, error))) return false;
  fs::path temporary = CopyTemporary(destination);
  fs::remove(temporary, error);
  if (!CopyFileTo(source, temporary, true, false)) {
    fs::remove(temporary, error);
    return false;
  }
  fs::rename(temporary, destination, error);
  if (error) {
    fs::remove(temporary, error);
    return false;
  }
  return true;
}

// Older than the image's file, or of another size: a program file whose bytes never
// reached the disk before a power loss can come back empty under its full name.
bool NeedsCopy(const fs::path& source, const fs::path& destination) {
  std::error_code error;
  fs::file_status status = fs::symlink_status(destination, error);
  if (status.type() == fs::file_type::not_found) return true;
  if (status.type() != fs::file_type::regular) return status.type() == fs::file_type::symlink;
  auto installed = fs::last_write_time(destination, error);
  if (error) return true;
  const uintmax_t installed_size = fs::file_size(destination, error);
  if (error || installed_size != fs::file_size(source, error)) return true;
  return installed < fs::last_write_time(source, error);
}

// The folder the demo Word Files are gathered in before they become "\My Documents\VRBS";
// only ever the launcher's own.
constexpr const char* kDemoStagingName = ".VRBS.installing";

// Waits until the file (or folder) is on the disk. Only this one: flushing the whole file
// system would also wait for whatever else is being written on the machine.
bool Flush(const fs::path& path, bool folder) {
#ifdef __EMSCRIPTEN__
  // The page's storage takes the whole device in one transaction when the launcher flushes
  // it after the install: the staging folder's rename never reaches it before its files.
  (void)path;
  (void)folder;
  return true;
#else
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | (folder ? O_DIRECTORY : 0));
  if (fd < 0) return false;
  const bool flushed = (folder ? fsync(fd) : fdatasync(fd)) == 0;
  close(fd);
  return flushed;
#endif
}

// Installs the demo Word Files whenever the device has no "\My Documents\VRBS": they are
// copied into a staging folder beside it, flushed and renamed into place in one step, so
// that a start killed (or a machine stopped) at any moment leaves either no folder (the
// next start installs them whole) or the whole folder. An existing folder, the user's, is
// never touched. Each copy starts on its way to the disk as soon as it is made.
int InstallDemoWordFiles(const fs::path& root, const fs::path& demo) {
  std::error_code error;
  if (!fs::is_directory(demo, error)) return 0;
  fs::path documents;
  if (!ResolveOnDevice(root, "My Documents", true, &documents)) return -1;
  if (fs::symlink_status(documents, error).type() == fs::file_type::not_found &&
      !fs::create_directory(documents, error)) {
    return -1;
  }
  if (fs::symlink_status(documents, error).type() != fs::file_type::directory) return -1;
  const fs::path staging = documents / kDemoStagingName;
  fs::remove_all(staging, error);  // what a killed start gathered
  fs::path word_files;
  if (!ResolveOnDevice(documents, "VRBS", false, &word_files)) return -1;
  if (fs::symlink_status(word_files, error).type() != fs::file_type::not_found) return 0;

  bool copied = fs::create_directory(staging, error);
  std::error_code listing;
  std::vector<fs::path> files;
  for (auto it = fs::directory_iterator(demo, listing);
       copied && !listing && it != fs::directory_iterator(); it.increment(listing)) {
    std::error_code ignored;
    if (!it->is_regular_file(ignored)) continue;
    if (AsciiLower(it->path().extension().string()) != ".xwf") continue;
    files.push_back(staging / it->path().filename());
    copied = CopyFileTo(it->path(), files.back(), false, true);
  }
  for (const fs::path& file : files)
    copied = copied && Flush(file, false);
  if (!copied || listing || !Flush(staging, true)) {
    fs::remove_all(staging, error);
    return -1;
  }
  fs::rename(staging, word_files, error);
  if (error) {
    fs::remove_all(staging, error);
    return -1;
  }
  return 0;
}

}  // namespace

void RemoveLeftoverTemporaryFiles() {
  const char16_t* program_file = GetProgramFilePath();
  size_t folder_length = 0;
  for (size_t i = 0; program_file[i] != 0; ++i) {
    if (program_file[i] == u'\\') folder_length = i;
  }
  const std::u16string program_folder(program_file, folder_length);
  RemoveReplaceLeftovers(program_folder.c_str());
  RemoveReplaceLeftovers((program_folder + u"\\data").c_str());
  RemoveReplaceLeftovers((program_folder + u"\\journal").c_str());  // a fold's
}

int InstallFromImage(const std::string& image_folder) {
  const std::string& device_root = GetDeviceRoot();
  fs::path image_program = fs::path(image_folder) / "Program Files" / "Verbarium";
  std::error_code error;
  if (device_root.empty() || !fs::is_directory(image_program, error)) return -1;
  fs::path root = device_root;
  const fs::path program_folder = fs::path("Program Files") / "Verbarium";

  int result = 0;
  fs::path program_host;
  if (!ResolveOnDevice(root, program_folder, true, &program_host) ||
      (!fs::is_directory(program_host, error) && !fs::create_directory(program_host, error))) {
    return -1;
  }
  for (auto it = fs::recursive_directory_iterator(image_program, error);
       !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
    fs::path relative = it->path().lexically_relative(image_program);
    fs::path target;
    if (it->is_directory(error)) {
      if (!ResolveOnDevice(program_host, relative, true, &target) ||
          (!fs::is_directory(target, error) && !fs::create_directory(target, error))) {
        result = -1;
      }
      continue;
    }
    if (!it->is_regular_file(error) || IsUserData(relative)) continue;
    if (!ResolveOnDevice(program_host, relative, true, &target)) {
      result = -1;
      continue;
    }
    fs::remove(CopyTemporary(target), error);  // left by a start killed while copying
    if (NeedsCopy(it->path(), target) && !CopyInto(it->path(), target)) result = -1;
  }
  if (error) result = -1;

  if (InstallDemoWordFiles(root, fs::path(image_folder) / "My Documents" / "VRBS") != 0) {
    result = -1;
  }
  return result;
}

std::string DefaultImageFolder() {
  std::error_code error;
  fs::path executable = fs::read_symlink("/proc/self/exe", error);
  fs::path folder = error ? fs::current_path(error) : executable.parent_path();
  // Installed: <prefix>/bin/verbarium with <prefix>/share/verbarium/image.
  const fs::path installed = folder.parent_path() / "share" / "verbarium" / "image";
  if (folder.filename() == "bin" && fs::is_directory(installed / "Program Files", error)) {
    return installed.string();
  }
  // Beside the executable; a test or tool deeper in the build tree finds the build's image
  // in a folder above it.
  fs::path candidate = folder;
  for (int up = 0; up < 4 && !candidate.empty(); ++up) {
    if (fs::is_directory(candidate / "image" / "Program Files", error)) {
      return (candidate / "image").string();
    }
    if (candidate == candidate.parent_path()) break;
    candidate = candidate.parent_path();
  }
  return (folder / "image").string();
}

std::string DefaultDeviceRoot() {
  const char* data_home = std::getenv("XDG_DATA_HOME");
  if (data_home != nullptr && data_home[0] == '/') {
    return (fs::path(data_home) / "verbarium" / "device").string();
  }
  const char* home = std::getenv("HOME");
  std::string home_folder = home != nullptr && home[0] == '/' ? home : "";
  if (home_folder.empty()) {
    if (passwd* entry = getpwuid(getuid()); entry != nullptr && entry->pw_dir != nullptr) {
      home_folder = entry->pw_dir;
    } else {
      home_folder = "/tmp";
    }
  }
  return (fs::path(home_folder) / ".local" / "share" / "verbarium" / "device").string();
}

}  // namespace pf
