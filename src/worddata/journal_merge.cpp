// Merging another device's journal into this one's (MergeJournalFrom in journal.h). A
// record is known by its whole encoding: the same answer merged twice, or back from the
// device that recorded it, is held once. A month that gains records is written again whole
// (one atomic replace), its records in time order.
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/runtime.h"
#include "worddata/journal.h"
#include "worddata/journal_file.h"

using namespace journal_internal;

namespace {

using Payload = std::vector<uint8_t>;

uint32_t FrameLength(const uint8_t* frame) {
  return uint32_t(frame[0]) | uint32_t(frame[1]) << 8 | uint32_t(frame[2]) << 16 |
         uint32_t(frame[3]) << 24;
}

// The good frames of a file, whole (head and payload), in file order.
std::vector<Payload> FramesOf(const ScannedFile& file) {
  std::vector<Payload> frames;
  frames.reserve(file.frames.size());
  for (size_t at : file.frames) {
    const uint8_t* frame = file.bytes.data() + at;
    frames.emplace_back(frame, frame + kFrameHead + FrameLength(frame));
  }
  return frames;
}

// The journal folder a caller's folder names: its "journal\" folder, or itself when it
// holds journal files.
std::u16string OtherJournalFolder(const char16_t* device_folder) {
  std::u16string folder = device_folder;
  if (!folder.empty() && folder.back() != u'\\' && folder.back() != u'/') folder += u"\\";
  const std::u16string inside = folder + u"journal\\";
  if (inside.size() < size_t(pf::kMaxPath) && !MonthsIn(inside.c_str()).empty()) return inside;
  return folder;
}

// Adds the other month's frames the device lacks to its month file. 0, or -1.
int MergeMonth(const std::u16string& path, const std::vector<Payload>& theirs) {
  ScannedFile file;
  if (!ScanFile(path.c_str(), &file)) return -1;
  if (file.scan == Scan::kForeign || file.scan == Scan::kDamaged) {
    pf::DebugOutput("MergeJournalFrom: a damaged journal file is set aside\n");
    if (!SetAside(path.c_str())) return -1;
  }
  std::vector<Payload> ours = FramesOf(file);
  // Each record as many times as the journal holding it more often holds it.
  std::map<Payload, int> held;
  for (const Payload& frame : ours)
    ++held[frame];
  std::vector<Payload> merged = ours;
  for (const Payload& frame : theirs) {
    int& count = held[frame];
    if (count > 0) {
      --count;
      continue;
    }
    merged.push_back(frame);
  }
  if (merged.size() == ours.size() && file.scan == Scan::kRead) return 0;
  std::stable_sort(merged.begin(), merged.end(), [](const Payload& a, const Payload& b) {
    return PayloadUtcMillis(a.data() + kFrameHead) < PayloadUtcMillis(b.data() + kFrameHead);
  });
  std::vector<uint8_t> bytes;
  EncodeHeader(&bytes);
  for (const Payload& frame : merged)
    bytes.insert(bytes.end(), frame.begin(), frame.end());
  return pf::ReplaceFile(path.c_str(), bytes.data(), bytes.size());
}

}  // namespace

int MergeJournalFrom(const char16_t* device_folder) {
  if (device_folder == nullptr) return -1;
  const std::u16string other = OtherJournalFolder(device_folder);
  std::u16string ours;
  if (!DeviceJournalFolder(&ours, true)) {
    pf::DebugOutput("MergeJournalFrom: no journal folder\n");
    return -1;
  }
  // Their records by the month they belong to (a file's name may say otherwise).
  std::map<int, std::vector<Payload>> theirs;
  ScannedFile file;
  for (int month : MonthsIn(other.c_str())) {
    std::u16string path;
    if (!MonthPath(other.c_str(), month, &path) || !ScanFile(path.c_str(), &file)) continue;
    for (Payload& frame : FramesOf(file))
      theirs[MonthOf(PayloadUtcMillis(frame.data() + kFrameHead))].push_back(std::move(frame));
  }
  ForgetOpenMonth();
  int result = 0;
  for (const auto& [month, frames] : theirs) {
    std::u16string path;
    if (!MonthPath(ours.c_str(), month, &path) || MergeMonth(path, frames) != 0) {
      pf::DebugOutput("MergeJournalFrom: a month could not be merged\n");
      result = -1;
    }
  }
  return result;
}
