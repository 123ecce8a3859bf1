// Inside the journal (journal.cpp, journal_merge.cpp): one file a month of UTC time,
// ProgramFolder + "journal\2027-01.vrj". A file is a 16-byte header (kJournalMagic, a
// version, zeros) and then frames, each a payload's length and its CRC-32 (4 bytes each,
// little-endian) and the payload: a frame torn by a kill is told by its length or its CRC
// and dropped at the next append.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "worddata/journal.h"

namespace journal_internal {

constexpr size_t kHeaderSize = 16;
constexpr size_t kFrameHead = 8;

// A month as year * 12 + month - 1 of the UTC calendar.
int MonthOf(int64_t utc_millis);
// "\...\journal\2027-01.vrj" for a month in a journal folder ("\...\journal\"); false when
// it does not fit.
bool MonthPath(const char16_t* folder, int month, std::u16string* path);
// The month of a journal file's name ("2027-01.vrj", any case), or -1.
int MonthOfName(const char16_t* name);
// The journal folder's months with a file, in order.
std::vector<int> MonthsIn(const char16_t* folder);

void EncodeHeader(std::vector<uint8_t>* out);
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
};
// Reads the file at path whole. false when it is there but cannot be read.
bool ScanFile(const char16_t* path, ScannedFile* file);

// Moves a damaged or foreign file to "<name>.bad", or the first free "<name>.bad2" ..
// "<name>.bad99". false when it cannot be moved.
bool SetAside(const char16_t* path);

// The device's journal folder (ProgramFolder + "journal\"), made when make is true.
bool DeviceJournalFolder(std::u16string* folder, bool make);

// The month whose file the next append goes to is kept open in memory; a merge that
// rewrote a file forgets it.
void ForgetOpenMonth();

}  // namespace journal_internal
