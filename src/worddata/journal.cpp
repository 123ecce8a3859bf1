// The answer journal (journal.h): appending and reading. An append writes one frame at
// the end of its month's file and flushes it; the month's file is read once to find where
// its good frames end, and again only when it changed behind our back.
#include "worddata/journal.h"

#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/runtime.h"
#include "worddata/journal_file.h"

using namespace journal_internal;

namespace {

// The month file appends go to: where its good frames end, and its stamp after our write.
struct OpenMonth {
  int month = -1;  // -1: none
  std::u16string path;
  int64_t end = 0;  // 0: the file has no header yet
  pf::FileStamp stamp;
};
OpenMonth g_open;
std::vector<uint8_t> g_frame;  // the encoding buffer, kept between appends

// Makes the month's file ready for an append: reads where its good frames end, sets a
// foreign file aside, and keeps the good frames of a damaged one in a new file.
bool OpenMonthFile(int month) {
  g_open.month = -1;
  std::u16string folder;
  if (!DeviceJournalFolder(&folder, true) || !MonthPath(folder.c_str(), month, &g_open.path)) {
    pf::DebugOutput("AppendJournalRecord: no journal folder\n");
    return false;
  }
  ScannedFile file;
  if (!ScanFile(g_open.path.c_str(), &file)) {
    pf::DebugOutput("AppendJournalRecord: the journal file cannot be read\n");
    return false;
  }
  g_open.end = int64_t(file.good_end);
  if (file.scan == Scan::kAbsent) g_open.end = 0;
  if (file.scan == Scan::kForeign || file.scan == Scan::kDamaged) {
    pf::DebugOutput("AppendJournalRecord: a damaged journal file is set aside\n");
    if (!SetAside(g_open.path.c_str())) {
      pf::DebugOutput("AppendJournalRecord: the damaged journal file cannot be set aside\n");
      return false;
    }
    g_open.end = 0;
    if (file.scan == Scan::kDamaged) {
      file.bytes.resize(file.good_end);
      if (pf::ReplaceFile(g_open.path.c_str(), file.bytes.data(), file.bytes.size()) != 0) {
        return false;
      }
      g_open.end = int64_t(file.good_end);
    }
  }
  g_open.stamp = pf::GetFileStamp(g_open.path.c_str());
  g_open.month = month;
  return true;
}

}  // namespace

int AppendJournalRecord(const JournalRecord& record) {
  const int month = MonthOf(record.utc_millis);
  // A file changed since our last append (a restore, a merge) is read again.
  if (g_open.month != month ||
      (g_open.end > 0 && !pf::SameFileStamp(pf::GetFileStamp(g_open.path.c_str()), g_open.stamp))) {
    if (!OpenMonthFile(month)) return -1;
  }
  g_frame.clear();
  if (g_open.end == 0) EncodeHeader(&g_frame);
  EncodeFrame(record, &g_frame);
  if (pf::WriteFileTail(g_open.path.c_str(), g_open.end, g_frame.data(), g_frame.size()) != 0) {
    pf::DebugOutput("AppendJournalRecord: the record could not be written\n");
    g_open.month = -1;  // what the file holds now is read again
    return -1;
  }
  g_open.end += int64_t(g_frame.size());
  g_open.stamp = pf::GetFileStamp(g_open.path.c_str());
  return 0;
}

int ReadJournal(JournalVisitor visit, void* context) {
  std::u16string folder;
  if (!DeviceJournalFolder(&folder, false)) return -1;
  const std::vector<int> months = MonthsIn(folder.c_str());
  bool any = false;
  JournalRecord record;
  ScannedFile file;
  for (int month : months) {
    std::u16string path;
    if (!MonthPath(folder.c_str(), month, &path) || !ScanFile(path.c_str(), &file)) continue;
    if (file.scan == Scan::kAbsent || file.scan == Scan::kForeign) continue;
    any = true;
    for (size_t at : file.frames) {
      const uint8_t* frame = file.bytes.data() + at;
      const size_t length = size_t(frame[0]) | size_t(frame[1]) << 8 | size_t(frame[2]) << 16 |
                            size_t(frame[3]) << 24;
      if (!DecodePayload(frame + kFrameHead, length, &record)) continue;
      if (visit(record, context) != 0) return 0;
    }
  }
  return any ? 0 : -1;
}

void ResetJournalForTests() {
  ForgetOpenMonth();
}

namespace journal_internal {

void ForgetOpenMonth() {
  g_open = OpenMonth{};
}

}  // namespace journal_internal
