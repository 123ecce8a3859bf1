// The answer journal (journal.h): appending and reading. An append writes one frame at the
// end of its year's tail and flushes it; a tail grown to its limit is folded into the
// year file. A year's files are read once to find where the tail's good frames end, and
// again only when they changed behind our back.
#include "worddata/journal.h"

#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/runtime.h"
#include "worddata/journal_file.h"

using namespace journal_internal;

namespace {

// The year appends go to.
struct OpenYear {
  int year = -1;  // -1: none
  std::u16string year_path, tail_path;
  uint32_t folded = 0;                   // the year file's generation
  int64_t tail_end = 0;                  // where the live tail's good frames end; 0: no live tail
  uint32_t tail_generation = 1;          // the live tail's, or the next one's
  pf::FileStamp year_stamp, tail_stamp;  // after our last write
};
OpenYear g_open;
std::vector<uint8_t> g_frame;  // the encoding buffer, kept between appends
size_t g_tail_limit = kTailLimit;

bool SameStamp(const pf::FileStamp& a, const pf::FileStamp& b) {
  return (!a.exists && !b.exists) || pf::SameFileStamp(a, b);
}

void NoteStamps() {
  g_open.year_stamp = pf::GetFileStamp(g_open.year_path.c_str());
  g_open.tail_stamp = pf::GetFileStamp(g_open.tail_path.c_str());
}

// A foreign file is set aside; a damaged one too, its good frames kept in a new file of
// its name. false when that cannot be done.
bool Repair(const std::u16string& path, ScannedFile* file) {
  if (file->scan != Scan::kForeign && file->scan != Scan::kDamaged) return true;
  pf::DebugOutput("AppendJournalRecord: a damaged journal file is set aside\n");
  if (!SetAside(path.c_str())) {
    pf::DebugOutput("AppendJournalRecord: the damaged journal file cannot be set aside\n");
    return false;
  }
  if (file->scan == Scan::kForeign) {
    *file = ScannedFile{};
    return true;
  }
  file->bytes.resize(file->good_end);
  if (pf::ReplaceFile(path.c_str(), file->bytes.data(), file->bytes.size()) != 0) return false;
  file->scan = Scan::kRead;
  return true;
}

// Makes the year ready for an append: where its tail's good frames end, its files
// repaired.
bool OpenYearFile(int year) {
  g_open = OpenYear{};
  std::u16string folder;
  if (!DeviceJournalFolder(&folder, true) || !YearPath(folder.c_str(), year, &g_open.year_path) ||
      !YearPath(folder.c_str(), year, &g_open.tail_path, true)) {
    pf::DebugOutput("AppendJournalRecord: no journal folder\n");
    return false;
  }
  ScannedYear scanned;
  if (!ScanYear(folder.c_str(), year, &scanned)) {
    pf::DebugOutput("AppendJournalRecord: the journal file cannot be read\n");
    return false;
  }
  if (!Repair(g_open.year_path, &scanned.year) || !Repair(g_open.tail_path, &scanned.tail)) {
    return false;
  }
  g_open.folded = scanned.year.scan == Scan::kRead ? scanned.year.generation : 0;
  const bool live = scanned.tail.scan == Scan::kRead && scanned.tail.generation > g_open.folded;
  g_open.tail_end = live ? int64_t(scanned.tail.good_end) : 0;
  g_open.tail_generation = live ? scanned.tail.generation : g_open.folded + 1;
  NoteStamps();
  g_open.year = year;
  return true;
}

// The tail's frames go to the end of the year file, which is replaced whole and takes the
// tail's generation; then the tail is removed. Cut short anywhere, the year reads the same.
void FoldTail() {
  const size_t slash = g_open.year_path.rfind(u'\\');
  const std::u16string folder = g_open.year_path.substr(0, slash + 1);
  ScannedYear scanned;
  if (!ScanYear(folder.c_str(), g_open.year, &scanned) || !scanned.tail_live) return;
  std::vector<uint8_t> bytes;
  EncodeHeader(&bytes, scanned.tail.generation);
  ForEachFrame(scanned, [&bytes](const ScannedFile& file, size_t at) {
    bytes.insert(bytes.end(), file.bytes.begin() + ptrdiff_t(at),
                 file.bytes.begin() + ptrdiff_t(at + FrameSize(file, at)));
  });
  if (pf::ReplaceFile(g_open.year_path.c_str(), bytes.data(), bytes.size()) != 0) {
    pf::DebugOutput("AppendJournalRecord: the tail could not be folded into the year\n");
    g_open.year = -1;  // read again at the next append
    return;
  }
  g_open.folded = scanned.tail.generation;
  pf::DeleteDeviceFile(g_open.tail_path.c_str());  // left behind, it is read as folded
  g_open.tail_end = 0;
  g_open.tail_generation = g_open.folded + 1;
  NoteStamps();
}

}  // namespace

int AppendJournalRecord(const JournalRecord& record) {
  const int year = YearOf(record.utc_millis);
  // Files changed since our last write (a restore, a merge) are read again.
  if (g_open.year != year ||
      !SameStamp(pf::GetFileStamp(g_open.tail_path.c_str()), g_open.tail_stamp) ||
      !SameStamp(pf::GetFileStamp(g_open.year_path.c_str()), g_open.year_stamp)) {
    if (!OpenYearFile(year)) return -1;
  }
  g_frame.clear();
  if (g_open.tail_end == 0) EncodeHeader(&g_frame, g_open.tail_generation);
  EncodeFrame(record, &g_frame);
  // A tail already folded that is still there is written over.
  if (pf::WriteFileTail(g_open.tail_path.c_str(), g_open.tail_end, g_frame.data(),
                        g_frame.size()) != 0) {
    pf::DebugOutput("AppendJournalRecord: the record could not be written\n");
    g_open.year = -1;  // what the file holds now is read again
    return -1;
  }
  g_open.tail_end += int64_t(g_frame.size());
  g_open.tail_stamp = pf::GetFileStamp(g_open.tail_path.c_str());
  if (size_t(g_open.tail_end) >= g_tail_limit) FoldTail();
  return 0;
}

int ReadJournal(JournalVisitor visit, void* context) {
  std::u16string folder;
  if (!DeviceJournalFolder(&folder, false)) return -1;
  bool any = false;
  JournalRecord record;
  ScannedYear scanned;
  for (int year : YearsIn(folder.c_str())) {
    if (!ScanYear(folder.c_str(), year, &scanned)) continue;
    any = any || scanned.year.scan == Scan::kRead || scanned.year.scan == Scan::kDamaged ||
          scanned.tail_live;
    bool stopped = false;
    ForEachFrame(scanned, [&](const ScannedFile& file, size_t at) {
      if (stopped) return;
      const uint8_t* frame = file.bytes.data() + at;
      if (!DecodePayload(frame + kFrameHead, FrameSize(file, at) - kFrameHead, &record)) return;
      stopped = visit(record, context) != 0;
    });
    if (stopped) return 0;
  }
  return any ? 0 : -1;
}

void ResetJournalForTests() {
  ForgetOpenYear();
  g_tail_limit = kTailLimit;
}

void SetJournalTailLimitForTests(size_t bytes) {
  g_tail_limit = bytes;
}

namespace journal_internal {

void ForgetOpenYear() {
  g_open = OpenYear{};
}

}  // namespace journal_internal
