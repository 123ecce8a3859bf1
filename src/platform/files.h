// The device's file system: device paths ("\My Documents\VRBS\Colours.xwf") mapped onto a
// folder of the host (the device root). Backslash or slash separate components; lookup is
// case-insensitive, creation case-preserving. A path that would leave the device root
// (a ".." or empty component, a host path, a symbolic link leading out) cannot be opened.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace pf {

constexpr int kMaxPath = 260;  // units, terminator included

// ---- device root (set once by the launcher or a test) ----
bool SetDeviceRoot(const std::string& host_folder);  // creates it if missing
const std::string& GetDeviceRoot();
// Host path of a device path; false when the path is refused.
bool DevicePathToHost(const char16_t* device_path, std::string* host_path);
// Host path of a device path that may not exist yet (its parent must); false when refused.
bool DevicePathToHostForCreate(const char16_t* device_path, std::string* host_path);

// The program file's device path: "\Program Files\Verbarium\Verbarium.exe".
const char16_t* GetProgramFilePath();

// ---- files ----
struct File;  // an open file

enum class SeekFrom { kBegin, kCurrent, kEnd };

File* OpenFileForReading(const char16_t* device_path);    // shared reading; null on failure
File* CreateFileForWriting(const char16_t* device_path);  // creates or truncates; null on failure
int ReadFile(File* file, void* buffer, int count);        // bytes read (0 at the end), -1 on error
int WriteFile(File* file, const void* data, int count);   // bytes written, -1 on error
int64_t SeekFile(File* file, int64_t offset, SeekFrom from);  // new position, -1 on error
int64_t GetFileSize(File* file);
int CloseFile(File* file);  // 0, or -1 when buffered data could not be written

// Replaces the whole file atomically: a temporary file in the same folder is written,
// flushed to disk and renamed over the old one. 0, or -1 with the old file untouched.
// A file that holds these bytes already is left as it is. Pieces of zeros are not
// written but left as holes of the new file, which read back as the same zeros.
int ReplaceFile(const char16_t* device_path, const void* data, size_t size);
// The same without reading the old file first: for a caller that knows it holds other
// bytes (it remembers what it wrote last, see GetFileStamp).
int ReplaceChangedFile(const char16_t* device_path, const void* data, size_t size);
// The same for a host path (tools, screenshots). On failure errno tells why.
int ReplaceHostFile(const std::string& host_path, const void* data, size_t size);

// Makes what was written to the open host file (or folder) durable: fsync, or fdatasync
// when `data_only`. 0, or -1 (errno). In the page it does nothing: there the device is
// kept by the page's one flush of all its changes before the program's next input, and a
// sync of the page's file system stores the whole device, half-way through a change.
int SyncHostFile(int fd, bool data_only = false);

// For a file of records that keeps its own frames: writes data at offset `at` (at most the
// file's size), cutting off whatever lay from there on (a torn record of a killed write),
// and flushes it to disk before returning; a missing file is created (`at` must be 0).
// 0, or -1: then the file may hold part of data after `at`, which the caller's frames tell.
int WriteFileTail(const char16_t* device_path, int64_t at, const void* data, size_t size);

// What a file is now, cheaply (no read): any replace, write, truncation, move or removal
// of the file gives it another stamp. Lets a caller that remembers what it wrote see
// whether the file was changed behind its back.
struct FileStamp {
  bool exists = false;  // a regular file is there
  uint64_t device = 0;
  uint64_t inode = 0;
  int64_t size = 0;
  int64_t modified_ns = 0;
  int64_t changed_ns = 0;
  int64_t taken_ns = 0;  // the clock just before the look (not part of what SameFileStamp compares)
};
FileStamp GetFileStamp(const char16_t* device_path);
bool SameFileStamp(const FileStamp& a, const FileStamp& b);  // false when either is absent
// True when any change made to the file after the stamp was taken gives it another stamp.
// False on a file system of whole seconds (or FAT's two), and while the file's change time
// was less than a second before the stamp was taken (a change in the same tick of the clock
// gets the same time). The caller then reads the file back to know what it holds.
bool StampShowsChanges(const FileStamp& stamp);
// True for the name of a replace's temporary file (".NAME.XXXXXX", six letters or digits).
bool IsReplaceTemporaryName(const std::string& host_name);
// Removes the temporary files that replaces killed before their rename left in the folder
// (not in its subfolders); the number removed. Only while no other copy of the program
// can be saving.
int RemoveReplaceLeftovers(const char16_t* device_folder);

int DeleteDeviceFile(const char16_t* device_path);  // 0 or -1
// When on (the desktop launcher), a file below "\My Documents" that DeleteDeviceFile deletes
// goes to the desktop's trash instead, from where the user can restore it, if the device
// lives in the user's home: the trash as freedesktop.org lays it out ($XDG_DATA_HOME/Trash,
// or the top folder's trash of the file's own file system where that is another one; a
// rename either way). Otherwise, or when no trash can take it, the file is deleted. Off by
// default.
void SetTrashForDocuments(bool on);
// DeleteDeviceFile, but a document that no trash can take stays where it is: 0 in the
// trash (or deleted, for a file the trash is not for), 1 left as it was, -1 on failure. For
// a caller that asks the user before it deletes such a file for good.
int TrashDeviceFile(const char16_t* device_path);
// Renames a file, replacing a file of the new name; 0, or -1 with nothing changed.
int MoveDeviceFile(const char16_t* from_path, const char16_t* to_path);
int CreateFolder(const char16_t* device_path);  // 0 (also when it exists) or -1
bool PathExists(const char16_t* device_path);

// ---- find with wildcards ('*', '?') in the last component, case-insensitive ----
struct FindData {
  char16_t name[kMaxPath];  // the found file's name as stored (no folder)
  bool is_folder;
  int64_t size;
};
struct FindHandle;
FindHandle* FindFirstFile(const char16_t* device_pattern, FindData* found);  // null: none
bool FindNextFile(FindHandle* search, FindData* found);
void FindClose(FindHandle* search);

// ---- storage that needs telling: when set, the hook is called after every change the
// device's file system took (a write, a replace, a delete, a move, a new folder). ----
using ChangeHook = void (*)();
void SetChangeHook(ChangeHook hook);

// ---- fault injection for tests: when set, the hook is asked before every write and
// may return fewer bytes than asked for (a full disk) or -1 (an I/O error). ReplaceFile
// asks it with the replaced file's host path, once per piece of at most 64 KiB. ----
using WriteFaultHook = int (*)(const std::string& host_path, int count);
void SetWriteFaultHook(WriteFaultHook hook);

}  // namespace pf
