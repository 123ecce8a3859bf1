/*
 * Decides from an entry's name alone whether it belongs to the learner's data, and supplies the
 * limits and the message wording for each kind. KindOfEntry first turns the name into a device
 * path, part by part, and then sorts the lower-cased name by its folder and ending. Backup and
 * restore both ask it, so they sort a name the same way. No file is opened here and no state is
 * kept between calls.
 */
#include "device_data/backup_contents.h"

#include "platform/files.h"
#include "platform/text.h"

namespace {

bool StartsWith(const std::string& text, const std::string& start) {
  return text.compare(0, start.size(), start) == 0;
}

bool EndsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// An empty text is not a number. This keeps "x.sf..bak", with nothing between the last two dots,
// from passing as a score file.
bool AllDigits(const std::string& text) {
  if (text.empty()) return false;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

// A component a device path may hold and the program would write: no control character,
// no separator or wildcard, not hidden (the program's own temporaries start with a dot).
bool IsPlainComponent(const std::u16string& part) {
  // The empty test refuses a doubled or trailing slash, and the dot test also refuses "." and
  // "..", so a name cannot climb out of its folder.
  if (part.empty() || part[0] == u'.' || part.size() >= size_t(pf::kMaxPath)) return false;
  for (char16_t unit : part) {
    if (unit < 0x20 || unit == 0x7F || unit == u'\\' || unit == u':' || unit == u'*' ||
        unit == u'?' || unit == 0xFFFD) {
      return false;
    }
  }
  return true;
}

}  // namespace

BackupBound BoundOf(BackupKind kind) {
  switch (kind) {
    case BackupKind::kIndex:
      return {4 + 520 * int64_t(1000), 1};  // a thousand Word Files listed
    case BackupKind::kOptions:
      return {24, 1};
    case BackupKind::kScoreFile:
    case BackupKind::kKeptAside:
      // 20,000,012 bytes a file. The two kinds share the numbers but are counted apart.
      return {12 + 20 * int64_t(1000000), 1000};  // a million words' records and list
    case BackupKind::kJournal:
      return {int64_t(256) << 20, 2400};  // a month file and its tail a month, 100 years
    case BackupKind::kWordFile:
      return {int64_t(1) << 30, 1000};
    case BackupKind::kNone:
      break;
  }
  return {0, 0};
}

BackupKind KindOfEntry(const std::string& name, std::u16string* device_path) {
  // Whole UTF-8 (a stray byte would come back as U+FFFD), slashes only, parts plain.
  const std::u16string wide = pf::Utf8ToUtf16(name);
  if (name.empty() || name.size() >= 4 * size_t(pf::kMaxPath) || name[0] == '/') {
    return BackupKind::kNone;
  }
  std::u16string path;
  size_t start = 0;
  int parts = 0;
  // With <= a name ending in a slash gets one more round with an empty part and is refused: for
  // "a/" that round starts at 2, the size. After a last part without a slash, start is size + 1
  // and the loop ends.
  while (start <= wide.size()) {
    size_t end = wide.find(u'/', start);
    if (end == std::u16string::npos) end = wide.size();
    const std::u16string part = wide.substr(start, end - start);
    if (!IsPlainComponent(part)) return BackupKind::kNone;
    path += u"\\" + part;
    ++parts;
    start = end + 1;
  }
  if (path.size() >= size_t(pf::kMaxPath)) return BackupKind::kNone;
  *device_path = path;

  // Only the comparison is in lower case: *device_path keeps the entry's own case, and it is set
  // even if kNone follows.
  const std::string lower = pf::AsciiLower(name);
  const std::string program = pf::AsciiLower(kProgramFolderEntry);
  if (StartsWith(lower, program)) {
    const std::string rest = lower.substr(program.size());
    if (rest == "wfi.vrb") return BackupKind::kIndex;
    if (rest == "dvrb.opt") return BackupKind::kOptions;
    // Four parts are the two program folders, "journal" or "data", and the file itself, so deeper
    // folders are left out.
    if (StartsWith(rest, "journal/") && parts == 4) return BackupKind::kJournal;
    if (!StartsWith(rest, "data/") || parts != 4) return BackupKind::kNone;
    const std::string file = rest.substr(5);
    if (EndsWith(file, ".sf") && file.size() > 3) return BackupKind::kScoreFile;
    // "animals.sf.120.bak" leaves "120.bak", a score file; "animals.sf.bak2" leaves "bak2", one
    // set aside.
    const size_t sf = file.rfind(".sf.");
    if (sf == std::string::npos || sf == 0) return BackupKind::kNone;
    const std::string after = file.substr(sf + 4);  // "<count>.bak", "bak", "bak<n>"
    if (EndsWith(after, ".bak") && AllDigits(after.substr(0, after.size() - 4))) {
      return BackupKind::kScoreFile;
    }
    if (after == "bak" || (StartsWith(after, "bak") && AllDigits(after.substr(3)))) {
      return BackupKind::kKeptAside;
    }
    return BackupKind::kNone;
  }
  if (StartsWith(lower, pf::AsciiLower(kWordFilesEntry)) && EndsWith(lower, ".xwf") && parts >= 2) {
    return BackupKind::kWordFile;
  }
  return BackupKind::kNone;
}

const char* KindName(BackupKind kind, bool plural) {
  switch (kind) {
    case BackupKind::kIndex:
      return plural ? "indexes" : "the index";
    case BackupKind::kOptions:
      return plural ? "options files" : "the options";
    case BackupKind::kScoreFile:
      return plural ? "score files" : "a score file";
    case BackupKind::kKeptAside:
      return plural ? "score files set aside" : "a score file set aside";
    case BackupKind::kJournal:
      return plural ? "journal files" : "a journal file";
    case BackupKind::kWordFile:
      return plural ? "Word Files" : "a Word File";
    case BackupKind::kNone:
      break;
  }
  return plural ? "other files" : "another file";
}
