// Merging another device's journal into this one's (MergeJournalFrom in journal.h). A
// record is known by its whole encoding: the same answer merged twice, or back from the
// device that recorded it, is held once. A year that gains records is written again whole
// (one atomic replace of its year file, its tail folded in), its records in time order.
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

// The good frames of a year, whole (head and payload), in order.
std::vector<Payload> FramesOf(const ScannedYear& scanned) {
  std::vector<Payload> frames;
  ForEachFrame(scanned, [&frames](const ScannedFile& file, size_t at) {
    const uint8_t* frame = file.bytes.data() + at;
    frames.emplace_back(frame, frame + FrameSize(file, at));
  });
  return frames;
}

// The journal folder a caller's folder names: its "journal\" folder, or itself when it
// holds journal files.
std::u16string OtherJournalFolder(const char16_t* device_folder) {
  std::u16string folder = device_folder;
  if (!folder.empty() && folder.back() != u'\\' && folder.back() != u'/') folder += u"\\";
  const std::u16string inside = folder + u"journal\\";
  if (inside.size() < size_t(pf::kMaxPath) && !YearsIn(inside.c_str()).empty()) return inside;
  return folder;
}

bool Readable(const ScannedFile& file) {
  return file.scan == Scan::kRead || file.scan == Scan::kDamaged;
}

// Adds the other year's frames the device lacks to its year. The year file is written
// whole, its records in time order, with a generation that makes any tail read as folded;
// then the tail is removed. 0, or -1.
int MergeYear(const std::u16string& folder, int year, const std::vector<Payload>& theirs) {
  std::u16string year_path, tail_path;
  ScannedYear scanned;
  if (!YearPath(folder.c_str(), year, &year_path) ||
      !YearPath(folder.c_str(), year, &tail_path, true) ||
      !ScanYear(folder.c_str(), year, &scanned)) {
    return -1;
  }
  std::vector<Payload> ours = FramesOf(scanned);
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
  if (merged.size() == ours.size()) return 0;
  for (const auto& [path, file] :
       {std::pair{&year_path, &scanned.year}, {&tail_path, &scanned.tail}}) {
    if (file->scan == Scan::kForeign || file->scan == Scan::kDamaged) {
      pf::DebugOutput("MergeJournalFrom: a damaged journal file is set aside\n");
      if (!SetAside(path->c_str())) return -1;
    }
  }
  std::stable_sort(merged.begin(), merged.end(), [](const Payload& a, const Payload& b) {
    return PayloadUtcMillis(a.data() + kFrameHead) < PayloadUtcMillis(b.data() + kFrameHead);
  });
  uint32_t generation = Readable(scanned.year) ? scanned.year.generation : 0;
  if (Readable(scanned.tail)) generation = std::max(generation, scanned.tail.generation);
  std::vector<uint8_t> bytes;
  EncodeHeader(&bytes, generation);
  for (const Payload& frame : merged)
    bytes.insert(bytes.end(), frame.begin(), frame.end());
  if (pf::ReplaceFile(year_path.c_str(), bytes.data(), bytes.size()) != 0) return -1;
  if (pf::PathExists(tail_path.c_str())) pf::DeleteDeviceFile(tail_path.c_str());
  return 0;
}

}  // namespace

int MergeRestoredJournal() {
  std::u16string ours;
  if (!DeviceJournalFolder(&ours, false)) return -1;
  const std::u16string restored = ours + u"restored\\";
  if (restored.size() + 16 >= size_t(pf::kMaxPath)) return -1;
  std::vector<std::u16string> names;
  pf::FindData found;
  if (pf::FindHandle* search = pf::FindFirstFile((restored + u"*").c_str(), &found)) {
    do {
      if (!found.is_folder) names.push_back(found.name);
    } while (pf::FindNextFile(search, &found));
    pf::FindClose(search);
  }
  if (names.empty()) return 0;
  if (MergeJournalFrom(restored.c_str()) != 0) return -1;
  for (const std::u16string& name : names)
    pf::DeleteDeviceFile((restored + name).c_str());
  return 0;
}

int MergeJournalFrom(const char16_t* device_folder) {
  if (device_folder == nullptr) return -1;
  const std::u16string other = OtherJournalFolder(device_folder);
  std::u16string ours;
  if (!DeviceJournalFolder(&ours, true)) {
    pf::DebugOutput("MergeJournalFrom: no journal folder\n");
    return -1;
  }
  // Their records by the year they belong to (a file's name may say otherwise).
  std::map<int, std::vector<Payload>> theirs;
  ScannedYear scanned;
  for (int year : YearsIn(other.c_str())) {
    if (!ScanYear(other.c_str(), year, &scanned)) continue;
    for (Payload& frame : FramesOf(scanned))
      theirs[YearOf(PayloadUtcMillis(frame.data() + kFrameHead))].push_back(std::move(frame));
  }
  ForgetOpenYear();
  int result = 0;
  for (const auto& [year, frames] : theirs) {
    if (MergeYear(ours, year, frames) != 0) {
      pf::DebugOutput("MergeJournalFrom: a year could not be merged\n");
      result = -1;
    }
  }
  return result;
}
