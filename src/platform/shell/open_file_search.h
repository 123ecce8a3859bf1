// The open-file dialog's search: the files under "\My Documents" and its subfolders whose
// names match a pattern ('*' and '?', case-insensitive), sorted by name, then folder.
// Internal to the platform.
#pragma once

#include <string>
#include <vector>

namespace pf {

struct OpenableFile {
  std::u16string name;    // "Colours.xwf"
  std::u16string folder;  // its folder's device path, "\My Documents\VRBS"
  std::u16string Path() const { return folder + u"\\" + name; }
};

// Bounds that keep a deep or huge tree (or a folder loop) from stalling the dialog.
constexpr int kMaxSearchDepth = 12;
constexpr size_t kMaxSearchResults = 5000;

std::vector<OpenableFile> FindOpenableFiles(const char16_t* pattern);

// How the dialog names a folder: relative to "\My Documents", or "My Documents" itself.
std::u16string ShownFolderName(const std::u16string& folder);

}  // namespace pf
