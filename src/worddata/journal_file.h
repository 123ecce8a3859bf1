// Inside the journal (journal.cpp, journal_merge.cpp). A year of UTC time has its year
// file, ProgramFolder + "journal\2027.vrj", and a tail, "journal\2027.vrt", where records
// are appended. A tail that has grown to kTailLimit bytes is folded into the year file (one
// atomic replace) and removed. So what changes at an answer stays small, and the history
// stays in few files: the page writes every changed file whole at each flush and looks at
// every file there is (bench/journal_web_flush.mjs).
//
// A file is a 16-byte header (8 magic bytes, a version, a generation) and then frames, each
// a payload's length and its CRC-32 (4 bytes each, little-endian) and the payload: a frame
// torn by a kill is told by its length or its CRC and dropped at the next append. A year
// file's generation is the number of tails folded into it, a tail's the generation it will
// have once folded: a tail whose generation the year file has reached was folded already
// (its removal was cut short) and is not read.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "worddata/journal.h"

namespace journal_internal {

constexpr size_t kHeaderSize = 16;
constexpr size_t kFrameHead = 8;
constexpr size_t kTailLimit = 64 * 1024;

// The year of the UTC calendar, kept within 1970 .. 9999.
int YearOf(int64_t utc_millis);
// "\...\journal\2027.vrj" (or its tail, ".vrt") for a year in a journal folder
// ("\...\journal\"); false when it does not fit.
bool YearPath(const char16_t* folder, int year, std::u16string* path, bool tail = false);
// The year of a journal file's name ("2027.vrj" or "2027.vrt", any case), or -1.
int YearOfName(const char16_t* name);
// The journal folder's years with a year file or a tail, in order.
std::vector<int> YearsIn(const char16_t* folder);

void EncodeHeader(std::vector<uint8_t>* out, uint32_t generation = 0);
// Appends one record's frame.
void EncodeFrame(const JournalRecord& record, std::vector<uint8_t>* out);
// The record of a payload; false when it is no record of ours.
bool DecodePayload(const uint8_t* payload, size_t size, JournalRecord* record);
int64_t PayloadUtcMillis(const uint8_t* payload);

// What a journal file holds.
enum class Scan {
  kAbsent,   // no file (or an empty one, or a torn header)
  kRead,     // the header and frames; a torn last frame is not counted
  kForeign,  // no header of ours: set it aside
  kDamaged,  // a bad frame with more after it: the frames before it are good
};
struct ScannedFile {
  Scan scan = Scan::kAbsent;
  std::vector<uint8_t> bytes;  // the whole file as read
  std::vector<size_t> frames;  // offsets of the good frames
  size_t good_end = 0;         // where the good frames end (0: no header either)
  uint32_t generation = 0;     // the header's
};
// Reads the file at path whole. false when it is there but cannot be read.
bool ScanFile(const char16_t* path, ScannedFile* file);
// The length of the frame at a good frame's offset, head included.
size_t FrameSize(const ScannedFile& file, size_t at);

// A year as read: its year file, and its tail when the tail was not folded into it.
struct ScannedYear {
  ScannedFile year, tail;
  bool tail_live = false;
};
// false when a file of the year is there but cannot be read.
bool ScanYear(const char16_t* folder, int year, ScannedYear* scanned);
// Calls fn(file, offset) for the year's good frames in order: the year file's, then the
// live tail's.
template <typename Fn>
void ForEachFrame(const ScannedYear& scanned, Fn fn) {
  for (size_t at : scanned.year.frames)
    fn(scanned.year, at);
  if (scanned.tail_live) {
    for (size_t at : scanned.tail.frames)
      fn(scanned.tail, at);
  }
}

// Moves a damaged or foreign file to "<name>.bad", or the first free "<name>.bad2" ..
// "<name>.bad99". false when it cannot be moved.
bool SetAside(const char16_t* path);

// The device's journal folder (ProgramFolder + "journal\"), made when make is true.
bool DeviceJournalFolder(std::u16string* folder, bool make);

// The year whose file the next append goes to is kept open in memory; a merge that
// rewrote a file forgets it.
void ForgetOpenYear();

}  // namespace journal_internal
