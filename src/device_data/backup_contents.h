// What a backup of the learner's data holds, and the bounds a restore holds it to. Entries
// are named by their path below the device root, with slashes: "Program Files/Verbarium/
// wfi.vrb", ".../dvrb.opt", ".../data/<name>.sf" (and the score files the program set
// aside), ".../journal/<file>", and the Word Files below "My Documents".
#pragma once

#include <cstdint>
#include <string>

enum class BackupKind {
  kNone,       // no part of the learner's data: left out
  kIndex,      // wfi.vrb
  kOptions,    // dvrb.opt
  kScoreFile,  // data\<name>.sf, and data\<name>.sf.<count>.bak (kept for another count)
  kKeptAside,  // data\<name>.sf.bak<n>: a damaged score file the program set aside
  kJournal,    // a file of the answer journal's folder
  kWordFile,   // a Word File below My Documents
};
constexpr int kBackupKindCount = 7;

struct BackupBound {
  int64_t most_bytes;  // one file's size
  int most_files;      // files of the kind in one backup
};

// The bound of a kind (kNone: none taken).
BackupBound BoundOf(BackupKind kind);
// All files of a backup together, unpacked.
constexpr int64_t kMostBackupBytes = int64_t(4) << 30;
// Entries a zip may list at all, taken or left out.
constexpr int64_t kMostBackupEntries = 10000;

// The kind of an entry's name, and its device path ("\Program Files\...") in *device_path;
// kNone for a name that is no part of the data, or that a device path cannot hold.
BackupKind KindOfEntry(const std::string& name, std::u16string* device_path);

// "a score file", "Word Files": a kind as a message names it.
const char* KindName(BackupKind kind, bool plural);

// The program folder's device path, and its host path below the device root.
constexpr char16_t kProgramFolderPath[] = u"\\Program Files\\Verbarium";
constexpr char kProgramFolderEntry[] = "Program Files/Verbarium/";
constexpr char kWordFilesEntry[] = "My Documents/";
