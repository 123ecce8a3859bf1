// The library of loaded Word Files: their full paths, in the order of the main screen's Word
// File list, kept in the index file ProgramFolder + "wfi.vrb" (a count, then one 520-byte
// zero-terminated UTF-16 path per entry) and rewritten whole, atomically, after each change.
// Also the start-up hand-over of installation packages to the platform installer.
#pragma once

#include <cstdint>

constexpr int kIndexEntryUnits = 260;  // one entry's buffer: 259 units and the terminator
constexpr int kIndexEntryBytes = 2 * kIndexEntryUnits;

// One index entry as stored.
struct WordFileIndexEntry {
  char16_t path[kIndexEntryUnits];
};

// The folder the library scans, and the folder whose Word Files a drop may delete.
extern const char16_t kWordFileFolder[];   // "\My Documents\VRBS\"
extern const char16_t kDeletableFolder[];  // "\My Documents\VRBS"

// ---- start-up ----
// Reads the index, drops entries whose file is gone (or that are no Word File path) and
// lists the rest; rewrites the index when anything was dropped. 0, or -1 when the index
// file can neither be read nor created (the library then starts empty).
int LoadWordFileIndex();
// Adds every "*.xwf" of kWordFileFolder that is not listed yet.
void ScanWordFileFolder();
void AddFoundWordFile(const char16_t* path, const char16_t* display_name);
// Opens every ProgramFolder "*.cab" with the shell, waiting for each to finish.
void InstallPackages();

// ---- changes (each rewrites the index file) ----
void AddWordFileFromDialog();  // through the platform's open-file dialog
// The file chosen in advance for the platform's "list a file" command (files that follow
// in the background): listed without being opened, unless the library was empty.
void ListArrivedWordFile();
void DropWordFile(int position);
int AddToWordFileIndex(const char16_t* path);  // 0, or -1 (nothing added)
void SaveWordFileIndex();                      // failures are not reported

// ---- queries ----
int GetWordFileCount();
const char16_t* GetWordFilePath(int position);  // null outside 0..count-1
// 1 when the platform's file search finds a file of exactly that path, else 0.
int FileExists(const char16_t* path);
// The part of the path after its last separator, less its last four characters.
void MakeDisplayName(const char16_t* path, char16_t* out, int capacity);
// 1 for an absolute device path the library can hold: it starts with a backslash, has no
// empty, "." or ".." component, no wildcard or control character, and fits an entry.
int IsWordFilePath(const char16_t* path);
// 1 when dropping the Word File at this path asks whether to delete it: it lies inside
// kDeletableFolder (or a folder of it) without leaving it through "..".
int AsksToDeleteOnDrop(const char16_t* path);

// ---- checking an index file before it comes into the device (a restore) ----
// 0 when the file is an index as SaveWordFileIndex writes one: a count, then exactly that
// many entries, each a whole Word File path (IsWordFilePath). Else -1, why in text.
// *entries receives the count.
int CheckWordFileIndexAt(const char16_t* path, int* entries, char* text, int capacity);

// Back to the state before the index was read (memory only).
void ResetWordLibraryForTests();
