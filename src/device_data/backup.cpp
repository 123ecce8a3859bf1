// The backup: the device's data files found below the program folder and "\My Documents",
// written into the zip by libzip (which writes aside and renames, so a failed backup leaves
// no half zip file).
#include "device_data/backup.h"

#include <zip.h>

#include <algorithm>
#include <filesystem>
#include <vector>

#include "device_data/backup_contents.h"
#include "platform/files.h"
#include "platform/text.h"

namespace {

namespace fs = std::filesystem;

struct Found {
  std::string name;  // the entry's name: the path below the device root, slashes
  std::string host;  // where it is now
};

// Every regular file below the host folder whose entry name is of a kind wanted; one past
// its kind's bound (which its restore would refuse) is counted in *too_large instead.
void FindBelow(const std::string& root, const std::string& folder, bool with_word_files,
               std::vector<Found>* found, int* too_large) {
  std::error_code error;
  for (fs::recursive_directory_iterator it(folder, error), end; !error && it != end;
       it.increment(error)) {
    std::error_code ignored;
    if (!it->is_regular_file(ignored) || it->is_symlink(ignored)) continue;
    const std::string host = it->path().string();
    const std::string name = host.substr(root.size() + 1);
    std::u16string device_path;
    const BackupKind kind = KindOfEntry(name, &device_path);
    if (kind == BackupKind::kNone) continue;
    if (kind == BackupKind::kWordFile && !with_word_files) continue;
    const uintmax_t size = it->file_size(ignored);
    if (ignored || size > uintmax_t(BoundOf(kind).most_bytes)) {
      ++*too_large;
      continue;
    }
    found->push_back(Found{name, host});
  }
}

std::string FilesText(size_t count) {
  return count == 1 ? "1 file" : std::to_string(count) + " files";
}

}  // namespace

int BackUpDevice(const std::string& zip_host_path, bool with_word_files, std::string* told) {
  const std::string& root = pf::GetDeviceRoot();
  std::string program_host, documents_host;
  std::vector<Found> found;
  int too_large = 0;
  if (pf::DevicePathToHost(kProgramFolderPath, &program_host)) {
    FindBelow(root, program_host, with_word_files, &found, &too_large);
  }
  if (with_word_files && pf::DevicePathToHost(u"\\My Documents", &documents_host)) {
    FindBelow(root, documents_host, with_word_files, &found, &too_large);
  }
  std::sort(found.begin(), found.end(),
            [](const Found& a, const Found& b) { return a.name < b.name; });
  if (found.empty()) {
    *told = "Nothing to back up: the device holds none of Verbarium's data yet.";
    return -1;
  }

  int error = 0;
  zip_t* zip = zip_open(zip_host_path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  if (zip == nullptr) {
    *told = "The backup cannot be written at " + zip_host_path + ".";
    return -1;
  }
  bool ok = true;
  for (const Found& file : found) {
    zip_source_t* source = zip_source_file(zip, file.host.c_str(), 0, -1);
    const zip_int64_t index =
        source == nullptr ? -1 : zip_file_add(zip, file.name.c_str(), source, ZIP_FL_ENC_UTF_8);
    if (index < 0) {
      if (source != nullptr) zip_source_free(source);
      ok = false;
      break;
    }
    zip_set_file_compression(zip, zip_uint64_t(index), ZIP_CM_DEFLATE, 0);
  }
  if (ok && zip_close(zip) == 0) {
    *told = "Backed up " + FilesText(found.size()) + ".";
    if (too_large > 0) {
      *told += " " + FilesText(size_t(too_large)) + " larger than a backup holds " +
               (too_large == 1 ? "was" : "were") + " left out.";
    }
    return 0;
  }
  *told = std::string("The backup could not be written: ") + zip_strerror(zip) + ".";
  zip_discard(zip);  // nothing is left at the path: libzip writes aside until the close
  return -1;
}
