/*
 * Walks the tree under "\My Documents" and returns the files that match a pattern, sorted by name
 * and then by folder without regard to case. FindOpenableFiles reduces the pattern to its last
 * component and starts Collect at the root; Collect calls itself for each subfolder and appends to
 * one shared vector. Depth, number of results and path length are all bounded, so a large tree
 * gives a shortened list and not an error.
 */
#include "platform/shell/open_file_search.h"

#include <sys/stat.h>

#include <algorithm>

#include "platform/files.h"

namespace pf {
namespace {

constexpr char16_t kRoot[] = u"\\My Documents";

char16_t Lower(char16_t unit) {
  if (unit >= u'A' && unit <= u'Z') return char16_t(unit - u'A' + u'a');
  // Latin-1 capitals (but not the multiplication sign).
  if (unit >= 0xC0 && unit <= 0xDE && unit != 0xD7) return char16_t(unit + 0x20);
  return unit;
}

int CompareNoCase(const std::u16string& a, const std::u16string& b) {
  size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    char16_t x = Lower(a[i]), y = Lower(b[i]);
    if (x != y) return x < y ? -1 : 1;
  }
  // When one name begins with the other, the shorter comes first: "ab" before "abc".
  return a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
}

// A folder reached through a symbolic link would list its files twice, or forever.
bool IsLinkedFolder(const std::u16string& device_path) {
  std::string host;
  struct stat info {};
  // A path that can't be mapped or examined counts as linked and is skipped. lstat looks at the
  // link itself, where stat would follow it.
  return !DevicePathToHost(device_path.c_str(), &host) || lstat(host.c_str(), &info) != 0 ||
         S_ISLNK(info.st_mode);
}

bool IsDotEntry(const char16_t* name) {
  return (name[0] == u'.' && name[1] == 0) || (name[0] == u'.' && name[1] == u'.' && name[2] == 0);
}

// Visits the entries a device pattern finds.
template <typename Fn>
void ForEachFound(const std::u16string& device_pattern, Fn fn) {
  FindData found{};
  FindHandle* search = FindFirstFile(device_pattern.c_str(), &found);
  if (search == nullptr) return;
  do {
    found.name[kMaxPath - 1] = 0;
    if (!IsDotEntry(found.name)) fn(found);
  } while (FindNextFile(search, &found));
  FindClose(search);
}

// Looks twice in each folder, since a pattern such as "*.xwf" would miss most subfolders.
void Collect(const std::u16string& folder, const std::u16string& pattern, int depth,
             std::vector<OpenableFile>* out) {
  ForEachFound(folder + u"\\" + pattern, [&](const FindData& found) {
    if (found.is_folder || out->size() >= kMaxSearchResults) return;
    OpenableFile file{found.name, folder};
    if (file.Path().size() < size_t(kMaxPath)) out->push_back(std::move(file));
  });
  if (depth >= kMaxSearchDepth) return;
  // Gathered first, so this folder's search is closed before the recursion opens others.
  std::vector<std::u16string> subfolders;
  ForEachFound(folder + u"\\*", [&](const FindData& found) {
    std::u16string subfolder = folder + u"\\" + found.name;
    if (found.is_folder && !IsLinkedFolder(subfolder)) subfolders.push_back(subfolder);
  });
  for (const std::u16string& subfolder : subfolders) {
    if (out->size() >= kMaxSearchResults) return;
    // Leaves room for a backslash and at least one character of a name.
    if (subfolder.size() + 2 < size_t(kMaxPath)) Collect(subfolder, pattern, depth + 1, out);
  }
}

}  // namespace

std::vector<OpenableFile> FindOpenableFiles(const char16_t* pattern) {
  std::u16string wanted = pattern != nullptr ? pattern : u"";
  // Only the pattern's last component counts: the search covers the tree itself.
  size_t cut = wanted.find_last_of(u"\\/");
  if (cut != std::u16string::npos) wanted.erase(0, cut + 1);
  // A pattern ending in a slash has nothing left, and lists everything.
  if (wanted.empty()) wanted.push_back(u'*');
  std::vector<OpenableFile> files;
  Collect(kRoot, wanted, 0, &files);
  std::stable_sort(files.begin(), files.end(), [](const OpenableFile& a, const OpenableFile& b) {
    int by_name = CompareNoCase(a.name, b.name);
    return by_name != 0 ? by_name < 0 : CompareNoCase(a.folder, b.folder) < 0;
  });
  return files;
}

std::u16string ShownFolderName(const std::u16string& folder) {
  std::u16string root = kRoot;
  // "\My Documents\Lists" shows as "Lists", and the root itself as "My Documents".
  if (folder.size() > root.size() + 1 && CompareNoCase(folder.substr(0, root.size()), root) == 0)
    return folder.substr(root.size() + 1);
  return root.substr(1);
}

}  // namespace pf
