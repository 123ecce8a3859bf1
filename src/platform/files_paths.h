// Inside the file system: how device paths become host paths. Shared by the files*.cpp
// of the platform only.
#pragma once

#include <string>

namespace pf::files_internal {

enum class Resolve {
  kExisting,   // components that do not exist are kept as given
  kForCreate,  // every component but the last must exist
};

// The device path's host path, each existing component matched case-insensitively;
// false for a refused path (not starting with '\', a "." or ".." or empty component, a
// link leading out of the device root).
bool ResolveDevicePath(const char16_t* device_path, Resolve mode, std::string* host_path);

// True when the existing host path, links followed, lies inside the device root.
bool IsInsideDeviceRoot(const std::string& host_path);

// Simple case folding for names (Latin, Greek, Cyrillic letters).
char16_t FoldCase(char16_t unit);
bool SameNameIgnoringCase(const std::u16string& a, const std::u16string& b);

// A host name as device text; false when it cannot be addressed by a device path (not
// valid UTF-8, or holding a backslash).
bool HostNameToDevice(const std::string& host_name, std::u16string* device_name);

// Moves the file (not a folder) that lies in the user's home into the trash with its
// .trashinfo: the home trash, or the trash of the file's own file system where the home
// trash is on another one; 0, or -1 with nothing changed (files_trash.cpp).
int MoveToTrash(const std::string& host_path);

// The write fault hook's answer for count bytes (count when none is set; -1: an I/O error),
// and the change hook told of a change (files.cpp), for the writes of files_tail.cpp.
int AllowedWrite(const std::string& host_path, int count);
void TellChange();

}  // namespace pf::files_internal
