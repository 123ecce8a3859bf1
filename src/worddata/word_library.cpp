// The Word File library and its index file.
//   [SECTION] State, paths, index file encoding
//   [SECTION] Reading the index at start
//   [SECTION] Scan, add, drop
//   [SECTION] Packages
//   [SECTION] Queries
#include "worddata/word_library.h"

#include <cstdio>
#include <string>
#include <vector>

#include "context/message_codes.h"
#include "context/program_context.h"
#include "platform/files.h"
#include "platform/shell/file_arrivals.h"
#include "platform/shell/open_file_dialog.h"
#include "platform/shell/shell_open.h"
#include "platform/text.h"
#include "worddata/word_file.h"
#include "worddata/word_file_versions.h"

const char16_t kWordFileFolder[] = u"\\My Documents\\VRBS\\";
const char16_t kDeletableFolder[] = u"\\My Documents\\VRBS";

// ============================================================================
// [SECTION] State, paths, index file encoding
// ============================================================================

namespace {

constexpr int kLongestPath = kIndexEntryUnits - 1;

constexpr char16_t kBlankIndexError[] = u"Error creating blank XWF index file.";
constexpr char16_t kReadIndexError[] = u"Error openning XWF index file for reading.";
constexpr char16_t kAddIndexError[] = u"Error adding XWF file to index file";
constexpr char16_t kDuplicateMessage[] =
    u"This Word File has already been loaded. Can't load duplicate files";
constexpr char16_t kDeleteQuestion[] =
    u"To permanently drop a Word File it needs to be deleted from the\n\n /My Documents/VRBS"
    u"\n\nfolder.\n\nWould you like to do this?";
constexpr char16_t kDeleteForGoodQuestion[] =
    u"This Word File cannot be moved to the trash.\n\nDelete it for good?";

// The library in list order: entry i is shown at position i of the Word File list.
std::vector<WordFileIndexEntry> g_entries;

void IndexFilePath(char16_t* out) {
  MakeProgramPath(out, pf::kMaxPath, u"wfi.vrb");
}

bool IsSeparator(char16_t unit) {
  return unit == u'\\' || unit == u'/';
}

int32_t GetInt32(const uint8_t* bytes) {
  return int32_t(uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8 | uint32_t(bytes[2]) << 16 |
                 uint32_t(bytes[3]) << 24);
}

void PutInt32(std::vector<uint8_t>* out, int32_t value) {
  const uint32_t bits = uint32_t(value);
  for (int shift = 0; shift < 32; shift += 8)
    out->push_back(uint8_t(bits >> shift));
}

// The count and every entry, each path zero-padded to its 520 bytes.
std::vector<uint8_t> EncodeIndex(const std::vector<WordFileIndexEntry>& entries) {
  std::vector<uint8_t> bytes;
  bytes.reserve(4 + entries.size() * kIndexEntryBytes);
  PutInt32(&bytes, int32_t(entries.size()));
  for (const WordFileIndexEntry& entry : entries) {
    bool ended = false;
    for (int i = 0; i < kIndexEntryUnits; ++i) {
      const char16_t unit = ended ? 0 : entry.path[i];
      if (unit == 0) ended = true;
      bytes.push_back(uint8_t(unit & 0xFF));
      bytes.push_back(uint8_t(unit >> 8));
    }
  }
  return bytes;
}

// The whole index file at once: the old file stays as it was if this fails.
int WriteIndex(const std::vector<WordFileIndexEntry>& entries) {
  char16_t path[pf::kMaxPath];
  IndexFilePath(path);
  const std::vector<uint8_t> bytes = EncodeIndex(entries);
  return pf::ReplaceFile(path, bytes.data(), bytes.size());
}

bool IsListed(const char16_t* path) {
  for (const WordFileIndexEntry& entry : g_entries) {
    if (pf::TextCompare(entry.path, path) == 0) return true;
  }
  return false;
}

bool MakeEntry(const char16_t* path, WordFileIndexEntry* entry) {
  if (path == nullptr || pf::TextLength(path) > size_t(kLongestPath)) return false;
  *entry = WordFileIndexEntry{};
  pf::TextCopy(entry->path, kIndexEntryUnits, path);
  return true;
}

// A file name less its last four characters (the extension ".xwf").
void NameLessExtension(const char16_t* name, char16_t* out, int capacity) {
  const size_t length = pf::TextLength(name);
  const size_t kept = length > 4 ? length - 4 : 0;
  if (capacity <= 0) return;
  size_t i = 0;
  for (; i < kept && i + 1 < size_t(capacity); ++i)
    out[i] = name[i];
  out[i] = 0;
}

void ListEntry(const WordFileIndexEntry& entry, int select) {
  char16_t display_name[kIndexEntryUnits];
  MakeDisplayName(entry.path, display_name, kIndexEntryUnits);
  AddWordFileToList(display_name, select);
}

// ============================================================================
// [SECTION] Reading the index at start
// ============================================================================

// One 520-byte record as a path: a record without its terminator is cut at 259 units.
// *cut tells whether it had to be.
void DecodeRecord(const uint8_t* bytes, WordFileIndexEntry* entry, bool* cut) {
  *cut = true;
  for (int i = 0; i < kIndexEntryUnits; ++i) {
    entry->path[i] = char16_t(bytes[2 * i] | bytes[2 * i + 1] << 8);
    if (entry->path[i] == 0) {
      *cut = false;
      break;
    }
  }
  if (*cut) entry->path[kLongestPath] = 0;
}

// Opens the index for reading, creating a blank one when there is none.
pf::File* OpenIndexFile() {
  char16_t path[pf::kMaxPath];
  IndexFilePath(path);
  pf::File* file = pf::OpenFileForReading(path);
  if (file != nullptr) return file;
  // Only a missing index is created: one that exists but cannot be read is left alone.
  if (!pf::PathExists(path) && WriteIndex({}) != 0) {
    ShowProgramMessage(GetMainWindow(), kBlankIndexError, kMessageBoxOk);
    return nullptr;
  }
  file = pf::OpenFileForReading(path);
  if (file == nullptr) ShowProgramMessage(GetMainWindow(), kReadIndexError, kMessageBoxOk);
  return file;
}

}  // namespace

int LoadWordFileIndex() {
  pf::File* file = OpenIndexFile();
  if (file == nullptr) return -1;

  // Only whole records are read, and never more than the file holds, whatever its count
  // says; nothing is allocated for records that are not kept.
  const int64_t size = pf::GetFileSize(file);
  uint8_t count_bytes[4];
  const bool has_count = pf::ReadFile(file, count_bytes, 4) == 4;
  const int64_t stated = has_count ? GetInt32(count_bytes) : 0;
  const int64_t whole_records = size >= 4 ? (size - 4) / kIndexEntryBytes : 0;
  const int64_t records = stated >= 0 && stated <= whole_records ? stated : whole_records;

  g_entries.clear();
  bool rewrite = !has_count || records != stated;
  uint8_t record[kIndexEntryBytes];
  for (int64_t i = 0; i < records; ++i) {
    if (pf::ReadFile(file, record, kIndexEntryBytes) != kIndexEntryBytes) {
      rewrite = true;
      break;
    }
    WordFileIndexEntry entry;
    bool cut = false;
    DecodeRecord(record, &entry, &cut);
    if (IsWordFilePath(entry.path) == 0 || FileExists(entry.path) == 0) {
      rewrite = true;  // the Word File is gone, or the record never named one
      continue;
    }
    if (cut) rewrite = true;
    g_entries.push_back(entry);
    ListEntry(entry, 0);
  }
  pf::CloseFile(file);
  if (rewrite) SaveWordFileIndex();
  return 0;
}

int CheckWordFileIndexAt(const char16_t* path, int* entries, char* text, int capacity) {
  auto fail = [text, capacity](const char* why) {
    if (text != nullptr && capacity > 0) std::snprintf(text, size_t(capacity), "%s", why);
    return -1;
  };
  *entries = 0;
  pf::File* file = pf::OpenFileForReading(path);
  if (file == nullptr) return fail("cannot be opened for reading");
  const int64_t size = pf::GetFileSize(file);
  uint8_t count_bytes[4];
  const bool has_count = pf::ReadFile(file, count_bytes, 4) == 4;
  const int64_t stated = has_count ? GetInt32(count_bytes) : -1;
  if (stated < 0 || size != 4 + stated * kIndexEntryBytes) {
    pf::CloseFile(file);
    return fail("not an index file: its count and its size do not agree");
  }
  uint8_t record[kIndexEntryBytes];
  for (int64_t i = 0; i < stated; ++i) {
    WordFileIndexEntry entry;
    bool cut = false;
    const bool got = pf::ReadFile(file, record, kIndexEntryBytes) == kIndexEntryBytes;
    if (got) DecodeRecord(record, &entry, &cut);
    if (!got || cut || IsWordFilePath(entry.path) == 0) {
      pf::CloseFile(file);
      return fail("not an index file: an entry is no Word File's path");
    }
  }
  pf::CloseFile(file);
  *entries = int(stated);
  return 0;
}

// ============================================================================
// [SECTION] Scan, add, drop
// ============================================================================

// Every Word File the folder holds that the index lacks, added in the order the search
// gives with one write of the index for all of them: a start killed before it leaves the
// index as it was, and the next start finds the same files again.
void ScanWordFileFolder() {
  char16_t pattern[pf::kMaxPath];
  pf::TextCopy(pattern, pf::kMaxPath, kWordFileFolder);
  pf::TextAppend(pattern, pf::kMaxPath, u"*.xwf");
  pf::FindData found;
  pf::FindHandle* search = pf::FindFirstFile(pattern, &found);
  if (search == nullptr) return;
  const size_t folder_length = pf::TextLength(kWordFileFolder);
  std::vector<WordFileIndexEntry> entries = g_entries;
  std::vector<std::u16string> display_names;
  do {
    // A folder is no Word File, and a name too long for an entry would be cut to another.
    if (found.is_folder || folder_length + pf::TextLength(found.name) > size_t(kLongestPath)) {
      continue;
    }
    char16_t path[kIndexEntryUnits];
    pf::TextCopy(path, kIndexEntryUnits, kWordFileFolder);
    pf::TextAppend(path, kIndexEntryUnits, found.name);
    WordFileIndexEntry entry;
    if (IsListed(path) || IsWordFilePath(path) == 0 || !MakeEntry(path, &entry)) continue;
    char16_t display_name[kIndexEntryUnits];
    NameLessExtension(found.name, display_name, kIndexEntryUnits);
    entries.push_back(entry);
    display_names.emplace_back(display_name);
  } while (pf::FindNextFile(search, &found));
  pf::FindClose(search);
  if (display_names.empty()) return;
  if (WriteIndex(entries) != 0) {
    ShowProgramMessage(GetMainWindow(), kAddIndexError, kMessageBoxOk);
    return;
  }
  g_entries = std::move(entries);
  for (const std::u16string& display_name : display_names)
    AddWordFileToList(display_name.c_str(), 0);
}

void AddFoundWordFile(const char16_t* path, const char16_t* display_name) {
  if (path == nullptr || IsListed(path)) return;
  if (AddToWordFileIndex(path) == 0) AddWordFileToList(display_name, 0);
}

int AddToWordFileIndex(const char16_t* path) {
  WordFileIndexEntry entry;
  if (IsWordFilePath(path) == 0 || !MakeEntry(path, &entry)) return -1;
  std::vector<WordFileIndexEntry> entries = g_entries;
  entries.push_back(entry);
  if (WriteIndex(entries) != 0) {
    ShowProgramMessage(GetMainWindow(), kAddIndexError, kMessageBoxOk);
    return -1;
  }
  g_entries = std::move(entries);
  return 0;
}

void SaveWordFileIndex() {
  WriteIndex(g_entries);
}

void AddWordFileFromDialog() {
  pf::OpenFileRequest request;
  request.owner = GetMainWindow();
  request.filter_name = u"Verbarium XFZ file (*.xwf)";
  request.pattern = u"*.xwf";
  request.default_extension = u"xwf";
  request.initial_folder = u"\\My Documents\\VRBS";
  if (!pf::ShowOpenFileDialog(&request)) return;
  char16_t display_name[pf::kMaxPath];
  NameLessExtension(request.file_name, display_name, pf::kMaxPath);
  // A new version that just took the place of a listed Word File is opened anew.
  if (TakeReplacedWordFile(request.path)) {
    for (size_t i = 0; i < g_entries.size(); ++i) {
      if (pf::TextCompare(g_entries[i].path, request.path) == 0) SelectListedWordFile(int(i));
    }
    if (IsListed(request.path)) return;
  }
  // The full path alone decides: the same name in another folder is another Word File.
  if (IsListed(request.path)) {
    // Named, since a file brought in from outside may have had another name there.
    const std::u16string named = std::u16string(request.file_name) + u"\n\n" + kDuplicateMessage;
    ShowProgramMessage(GetMainWindow(), named.c_str(), kMessageBoxOk);
    return;
  }
  if (AddToWordFileIndex(request.path) == 0) AddWordFileToList(display_name, 1);
}

void ListArrivedWordFile() {
  std::u16string path;
  if (!pf::TakeFileChosenInAdvance(&path)) return;
  // A new version in the place of a listed Word File: reopened where it is the open one.
  if (TakeReplacedWordFile(path.c_str()) &&
      pf::TextCompare(GetCurrentWordFilePath(), path.c_str()) == 0) {
    ReloadCurrentWordFile();
  }
  if (IsListed(path.c_str())) return;  // nothing to tell about a file that came by itself
  // Into an empty library it is opened, as a start opens the first listed Word File.
  const int select = g_entries.empty() ? 1 : 0;
  char16_t display_name[kIndexEntryUnits];
  MakeDisplayName(path.c_str(), display_name, kIndexEntryUnits);
  if (AddToWordFileIndex(path.c_str()) == 0) AddWordFileToList(display_name, select);
}

void DropWordFile(int position) {
  const char16_t* listed = GetWordFilePath(position);
  if (listed == nullptr) return;
  WordFileIndexEntry entry = g_entries[size_t(position)];
  if (AsksToDeleteOnDrop(entry.path) != 0 &&
      ShowProgramMessage(GetMainWindow(), kDeleteQuestion, kMessageBoxYesNo) == kAnswerYes &&
      pf::TrashDeviceFile(entry.path) == 1 &&
      ShowProgramMessage(GetMainWindow(), kDeleteForGoodQuestion, kMessageBoxYesNo) == kAnswerYes) {
    pf::DeleteDeviceFile(entry.path);  // no trash could take it, and the learner agreed
  }
  // While the question waited, other messages ran: the entry is only removed if it is
  // still the one asked about.
  if (position >= int(g_entries.size()) ||
      pf::TextCompare(g_entries[size_t(position)].path, entry.path) != 0) {
    return;
  }
  g_entries.erase(g_entries.begin() + position);
  RemoveWordFileFromList(position);
  SaveWordFileIndex();
}

// ============================================================================
// [SECTION] Packages
// ============================================================================

void InstallPackages() {
  char16_t pattern[pf::kMaxPath];
  MakeProgramPath(pattern, pf::kMaxPath, u"*.cab");
  pf::FindData found;
  pf::FindHandle* search = pf::FindFirstFile(pattern, &found);
  if (search == nullptr) return;
  do {
    if (found.is_folder) continue;
    char16_t path[pf::kMaxPath];
    MakeProgramPath(path, pf::kMaxPath, found.name);
    pf::ShellOpen(path, pf::ShellWait::kWaitForExit);  // one that cannot be opened is skipped
  } while (pf::FindNextFile(search, &found));
  pf::FindClose(search);
}

// ============================================================================
// [SECTION] Queries
// ============================================================================

int GetWordFileCount() {
  return int(g_entries.size());
}

const char16_t* GetWordFilePath(int position) {
  if (position < 0 || position >= int(g_entries.size())) return nullptr;
  return g_entries[size_t(position)].path;
}

int FileExists(const char16_t* path) {
  if (path == nullptr) return 0;
  for (const char16_t* at = path; *at != 0; ++at) {
    if (*at == u'*' || *at == u'?') return 0;  // a pattern would find other files
  }
  pf::FindData found;
  pf::FindHandle* search = pf::FindFirstFile(path, &found);
  if (search == nullptr) return 0;
  pf::FindClose(search);
  return found.is_folder ? 0 : 1;
}

void MakeDisplayName(const char16_t* path, char16_t* out, int capacity) {
  if (capacity <= 0) return;
  if (path == nullptr) {
    out[0] = 0;
    return;
  }
  const char16_t* name = path;
  for (const char16_t* at = path; *at != 0; ++at) {
    if (IsSeparator(*at)) name = at + 1;
  }
  NameLessExtension(name, out, capacity);
}

int IsWordFilePath(const char16_t* path) {
  if (path == nullptr || path[0] != u'\\') return 0;
  const size_t length = pf::TextLength(path);
  if (length > size_t(kLongestPath)) return 0;
  size_t start = 1;
  while (start <= length) {
    size_t end = start;
    while (end < length && !IsSeparator(path[end]))
      ++end;
    const size_t units = end - start;
    if (units == 0) return 0;  // an empty component, or a folder's trailing separator
    if (units <= 2 && path[start] == u'.' && (units == 1 || path[start + 1] == u'.')) return 0;
    for (size_t i = start; i < end; ++i) {
      if (path[i] < 0x20 || path[i] == u'*' || path[i] == u'?') return 0;
    }
    start = end + 1;
  }
  return 1;
}

int AsksToDeleteOnDrop(const char16_t* path) {
  if (IsWordFilePath(path) == 0) return 0;  // never a path that climbs out through ".."
  // The part before the third backslash ("\My Documents\VRBS" of a Word File in it or in a
  // folder of it); a path with fewer backslashes stays whole.
  size_t cut = pf::TextLength(path);
  int backslashes = 0;
  for (size_t i = 0; path[i] != 0; ++i) {
    if (path[i] == u'\\' && ++backslashes == 3) {
      cut = i;
      break;
    }
  }
  const size_t folder_length = pf::TextLength(kDeletableFolder);
  if (cut != folder_length) return 0;
  for (size_t i = 0; i < cut; ++i) {
    if (path[i] != kDeletableFolder[i]) return 0;
  }
  return 1;
}

void ResetWordLibraryForTests() {
  g_entries.clear();
}
