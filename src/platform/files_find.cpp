// Find with wildcards in the last component. The folder is read whole at FindFirstFile and
// the matches are sorted by name, so every run lists the same files in the same order.
#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/files_paths.h"
#include "platform/text.h"

namespace pf {

struct FindHandle {
  std::vector<FindData> matches;
  size_t next = 0;
};

namespace {

using files_internal::FoldCase;

// '*' any run of units (also none), '?' exactly one; case ignored. "*.*" is every name, as
// on the device, also one without a dot.
bool MatchesPattern(const std::u16string& name, const std::u16string& pattern) {
  if (pattern == u"*.*") return true;
  size_t n = 0, p = 0;
  size_t star = std::u16string::npos, star_n = 0;
  while (n < name.size()) {
    if (p < pattern.size() &&
        (pattern[p] == u'?' || (pattern[p] != u'*' && FoldCase(pattern[p]) == FoldCase(name[n])))) {
      ++n, ++p;
    } else if (p < pattern.size() && pattern[p] == u'*') {
      star = p++;
      star_n = n;
    } else if (star != std::u16string::npos) {
      p = star + 1;
      n = ++star_n;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == u'*')
    ++p;
  return p == pattern.size();
}

// Sorted by name ignoring case, ties by the exact units.
bool NameBefore(const FindData& a, const FindData& b) {
  for (size_t i = 0;; ++i) {
    const char16_t x = FoldCase(a.name[i]), y = FoldCase(b.name[i]);
    if (x != y) return x < y;
    if (x == 0) break;
  }
  return TextCompare(a.name, b.name) < 0;
}

}  // namespace

FindHandle* FindFirstFile(const char16_t* device_pattern, FindData* found) {
  if (device_pattern == nullptr || found == nullptr) return nullptr;
  const size_t length = TextLength(device_pattern);
  size_t cut = length;
  while (cut > 0 && device_pattern[cut - 1] != u'\\' && device_pattern[cut - 1] != u'/')
    --cut;
  if (cut == 0) return nullptr;  // not a device path
  const std::u16string pattern(device_pattern + cut, length - cut);
  if (pattern.empty() || pattern == u"." || pattern == u"..") return nullptr;
  const std::u16string folder_path(device_pattern, cut);
  std::string folder;
  if (!files_internal::ResolveDevicePath(folder_path.c_str(), files_internal::Resolve::kExisting,
                                         &folder)) {
    return nullptr;
  }
  DIR* listing = opendir(folder.c_str());
  if (listing == nullptr) return nullptr;

  auto* search = new FindHandle;
  while (dirent* entry = readdir(listing)) {
    const std::string host_name = entry->d_name;
    if (host_name == "." || host_name == "..") continue;
    std::u16string name;
    if (!files_internal::HostNameToDevice(host_name, &name)) continue;
    if (name.size() >= size_t(kMaxPath) || !MatchesPattern(name, pattern)) continue;
    const std::string host_path = folder + "/" + host_name;
    struct stat info;
    if (lstat(host_path.c_str(), &info) != 0) continue;
    if (S_ISLNK(info.st_mode)) {  // a link is listed only when it can be opened
      if (!files_internal::IsInsideDeviceRoot(host_path) || stat(host_path.c_str(), &info) != 0) {
        continue;
      }
    }
    if (!S_ISDIR(info.st_mode) && !S_ISREG(info.st_mode)) continue;
    FindData data{};
    TextCopy(data.name, kMaxPath, name.c_str());
    data.is_folder = S_ISDIR(info.st_mode);
    data.size = data.is_folder ? 0 : int64_t(info.st_size);
    search->matches.push_back(data);
  }
  closedir(listing);
  std::sort(search->matches.begin(), search->matches.end(), NameBefore);
  if (!FindNextFile(search, found)) {
    delete search;
    return nullptr;
  }
  return search;
}

bool FindNextFile(FindHandle* search, FindData* found) {
  if (search == nullptr || found == nullptr || search->next >= search->matches.size()) {
    return false;
  }
  *found = search->matches[search->next++];
  return true;
}

void FindClose(FindHandle* search) {
  delete search;
}

}  // namespace pf
