// The journal's files: names, the record encoding, reading a file whole and setting a bad
// one aside (journal_file.h).
#include "worddata/journal_file.h"

#include <algorithm>
#include <cstring>

#include "context/program_context.h"
#include "platform/files.h"
#include "platform/runtime.h"
#include "platform/text.h"
#include "worddata/journal_stats.h"

namespace journal_internal {

namespace {

constexpr uint8_t kMagic[8] = {'V', 'R', 'B', 'J', 'R', 'N', 'L', 0x1A};
// ScanFile calls a file of any other version foreign, and an append that opens its year then sets
// it aside: raising this number alone puts the existing journal files out of use.
constexpr uint32_t kVersion = 1;
// ScanFile refuses a generation above this, and ScanYear a year file that has reached it, so the
// next tail's generation, one higher than the year file's, stays in range.
constexpr uint32_t kLargestGeneration = uint32_t(1) << 30;
// utc_millis; local_day, kind, slot, right, millis, count; the two texts' lengths.
constexpr size_t kFixedPayload = 8 + 6 * 4 + 2 + 2;
// 36 fixed bytes and at most 259 + 255 units of two bytes each: 36 + 1028 = 1064. EncodeFrame
// cannot write a longer payload.
constexpr size_t kLargestPayload =
    kFixedPayload + 2 * size_t(kJournalNameUnits - 1 + kJournalWordUnits - 1);

// The common reflected CRC-32, as zlib computes it, with its table filled on the first call. No
// bytes at all give 0, so eight zero bytes pass as an empty payload with a matching CRC; ScanFile
// therefore looks for zeros separately.
uint32_t Crc32(const uint8_t* bytes, size_t size) {
  static uint32_t table[256];
  static bool made = false;
  if (!made) {
    for (uint32_t n = 0; n < 256; ++n) {
      uint32_t c = n;
      for (int k = 0; k < 8; ++k)
        c = (c & 1) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      table[n] = c;
    }
    made = true;
  }
  uint32_t crc = 0xFFFFFFFFu;
  for (size_t i = 0; i < size; ++i)
    crc = table[(crc ^ bytes[i]) & 0xFF] ^ (crc >> 8);
  return crc ^ 0xFFFFFFFFu;
}

// Low byte first whatever the machine: 0x01020304 is stored as 04 03 02 01, which Get32 puts
// together again.
void Put32(std::vector<uint8_t>* out, uint32_t value) {
  for (int shift = 0; shift < 32; shift += 8)
    out->push_back(uint8_t(value >> shift));
}

void Put16(std::vector<uint8_t>* out, uint32_t value) {
  out->push_back(uint8_t(value));
  out->push_back(uint8_t(value >> 8));
}

// Needs four readable bytes. Each is widened before its shift, since a byte promoted to int could
// reach the sign bit at << 24.
uint32_t Get32(const uint8_t* at) {
  return uint32_t(at[0]) | uint32_t(at[1]) << 8 | uint32_t(at[2]) << 16 | uint32_t(at[3]) << 24;
}

uint32_t Get16(const uint8_t* at) {
  return uint32_t(at[0]) | uint32_t(at[1]) << 8;
}

// Days since 1970-01-01 to the UTC calendar's year.
int64_t YearFromDays(int64_t days) {
  return CivilDateOfDay(days).year;
}

// Stops one short of the capacity even without a terminator, so the lengths EncodeFrame writes
// stay within the limits DecodePayload checks.
size_t TextUnits(const char16_t* text, size_t capacity) {
  size_t n = 0;
  while (n + 1 < capacity && text[n] != 0)
    ++n;
  return n;
}

}  // namespace

int YearOf(int64_t utc_millis) {
  const int64_t day_length = 86400000;
  // Rounds down before 1970 too, where plain division would round toward zero: -1 ms gives
  // -(86400000 / 86400000), day -1, which is in 1969 and is then clamped to 1970.
  const int64_t days =
      utc_millis >= 0 ? utc_millis / day_length : -((-utc_millis + day_length - 1) / day_length);
  // Files are named by four-digit years: a clock outside them is kept at their ends.
  return int(std::clamp(YearFromDays(days), int64_t(1970), int64_t(9999)));
}

// 2024 gives "2024.vrj" for the year file and "2024.vrt" for its tail. The path is filled in even
// when it is too long, so the result must be checked.
bool YearPath(const char16_t* folder, int year, std::u16string* path, bool tail) {
  char16_t name[16];
  pf::TextFormat(name, 16, tail ? "%04d.vrt" : "%04d.vrj", year);
  *path = folder;
  *path += name;
  return path->size() < size_t(pf::kMaxPath);
}

// Takes a year file's or a tail's name in either letter case ("2024.VRT" gives 2024) and returns
// -1 for others. The length test comes first because the fixed positions read below rely on it.
int YearOfName(const char16_t* name) {
  if (pf::TextLength(name) != 8) return -1;
  int year = 0;
  for (int i = 0; i < 4; ++i) {
    if (name[i] < u'0' || name[i] > u'9') return -1;
    year = year * 10 + (name[i] - u'0');
  }
  const char16_t* dot = name + 4;
  const char16_t last = char16_t(dot[3] | 0x20);
  if (dot[0] != u'.' || (dot[1] | 0x20) != u'v' || (dot[2] | 0x20) != u'r' ||
      (last != u'j' && last != u't') || year < 1970) {
    return -1;
  }
  return year;
}

std::vector<int> YearsIn(const char16_t* folder) {
  std::vector<int> years;
  const std::u16string pattern = std::u16string(folder) + u"*.vr?";
  if (pattern.size() >= size_t(pf::kMaxPath)) return years;
  pf::FindData found;
  pf::FindHandle* search = pf::FindFirstFile(pattern.c_str(), &found);
  if (search == nullptr) return years;
  do {
    const int year = YearOfName(found.name);
    if (!found.is_folder && year >= 0) years.push_back(year);
  } while (pf::FindNextFile(search, &found));
  pf::FindClose(search);
  // A year with both a year file and a tail is found twice; sorting brings the two together for
  // unique, and gives ReadJournal its years oldest first.
  std::sort(years.begin(), years.end());
  years.erase(std::unique(years.begin(), years.end()), years.end());
  return years;
}

void EncodeHeader(std::vector<uint8_t>* out, uint32_t generation) {
  out->insert(out->end(), kMagic, kMagic + sizeof kMagic);
  Put32(out, kVersion);
  Put32(out, generation);
}

// Appends to whatever the buffer holds, which may be a file header. "cat" in "Animals" takes 36 +
// 2 * (7 + 3) = 56 bytes of payload after the 8 of the frame's head.
void EncodeFrame(const JournalRecord& record, std::vector<uint8_t>* out) {
  const size_t name_units = TextUnits(record.word_file, kJournalNameUnits);
  const size_t word_units = TextUnits(record.word, kJournalWordUnits);
  const size_t start = out->size();
  Put32(out, 0);  // the length and the CRC, once the payload is there
  Put32(out, 0);
  const uint64_t utc = uint64_t(record.utc_millis);
  Put32(out, uint32_t(utc));
  Put32(out, uint32_t(utc >> 32));
  Put32(out, uint32_t(record.local_day));
  Put32(out, uint32_t(record.kind));
  Put32(out, uint32_t(record.slot));
  Put32(out, uint32_t(record.right));
  Put32(out, uint32_t(record.millis));
  Put32(out, uint32_t(record.count));
  Put16(out, uint32_t(name_units));
  Put16(out, uint32_t(word_units));
  for (size_t i = 0; i < name_units; ++i)
    Put16(out, record.word_file[i]);
  for (size_t i = 0; i < word_units; ++i)
    Put16(out, record.word[i]);
  const size_t payload = out->size() - start - kFrameHead;
  // Taken only after the last push_back, which may move the vector's bytes; that is also why start
  // is an offset and not a pointer.
  uint8_t* head = out->data() + start;
  const uint32_t crc = Crc32(head + kFrameHead, payload);
  for (int i = 0; i < 4; ++i) {
    head[i] = uint8_t(uint32_t(payload) >> (8 * i));
    head[4 + i] = uint8_t(crc >> (8 * i));
  }
}

int64_t PayloadUtcMillis(const uint8_t* payload) {
  return int64_t(uint64_t(Get32(payload)) | uint64_t(Get32(payload + 4)) << 32);
}

// The size must match the two text lengths exactly. Everything is checked before the first field
// is written, so a refused payload leaves the record as it was.
bool DecodePayload(const uint8_t* payload, size_t size, JournalRecord* record) {
  // utc 8, then six int32 fields at 8..31, then the two lengths.
  constexpr size_t kLengths = 8 + 6 * 4;
  if (size < kLengths + 4) return false;
  const size_t name_units = Get16(payload + kLengths);
  const size_t word_units = Get16(payload + kLengths + 2);
  if (name_units >= size_t(kJournalNameUnits) || word_units >= size_t(kJournalWordUnits) ||
      size != kLengths + 4 + 2 * (name_units + word_units)) {
    return false;
  }
  record->utc_millis = PayloadUtcMillis(payload);
  record->local_day = int32_t(Get32(payload + 8));
  record->kind = int32_t(Get32(payload + 12));
  record->slot = int32_t(Get32(payload + 16));
  record->right = int32_t(Get32(payload + 20));
  record->millis = int32_t(Get32(payload + 24));
  record->count = int32_t(Get32(payload + 28));
  const uint8_t* text = payload + kLengths + 4;
  for (size_t i = 0; i < name_units; ++i)
    record->word_file[i] = char16_t(Get16(text + 2 * i));
  record->word_file[name_units] = 0;
  text += 2 * name_units;
  for (size_t i = 0; i < word_units; ++i)
    record->word[i] = char16_t(Get16(text + 2 * i));
  record->word[word_units] = 0;
  return true;
}

// false means that the file is there but could not be read; a missing file is true with kAbsent.
// What was read is told by scan, and generation counts only for kRead and kDamaged.
bool ScanFile(const char16_t* path, ScannedFile* file) {
  file->scan = Scan::kAbsent;
  file->bytes.clear();
  file->frames.clear();
  file->good_end = 0;
  pf::File* opened = pf::OpenFileForReading(path);
  if (opened == nullptr) return !pf::PathExists(path);
  const int64_t size = pf::GetFileSize(opened);
  // A year of a learner's answers is far below this; a larger file is no journal of ours.
  constexpr int64_t kLargestFile = int64_t(1) << 30;
  bool ok = size >= 0 && size <= kLargestFile;
  if (ok) {
    file->bytes.resize(size_t(size));
    // The limit of 1 << 30 checked above keeps the size within an int.
    ok = size == 0 || pf::ReadFile(opened, file->bytes.data(), int(size)) == int(size);
  }
  pf::CloseFile(opened);
  if (!ok) {
    if (size > kLargestFile) {
      file->scan = Scan::kForeign;
      file->bytes.clear();
      return true;
    }
    return false;
  }
  const std::vector<uint8_t>& bytes = file->bytes;
  std::vector<uint8_t> header;
  EncodeHeader(&header);
  if (bytes.size() < kHeaderSize) {
    // A file killed while its header was written is no file yet (the generation, the
    // header's last bytes, may be anything).
    const size_t known = std::min(bytes.size(), kHeaderSize - 4);
    // An empty file or a matching start of a header counts as absent, so the next append writes
    // the tail from its first byte.
    const bool torn_header = known == 0 || std::memcmp(bytes.data(), header.data(), known) == 0;
    file->scan = torn_header ? Scan::kAbsent : Scan::kForeign;
    return true;
  }
  if (std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0 ||
      Get32(bytes.data() + 8) != kVersion) {
    file->scan = Scan::kForeign;
    return true;
  }
  file->generation = Get32(bytes.data() + 12);
  // One more each 64 KiB folded in a year: a generation this high is none of ours (and
  // the next tail's would wrap).
  if (file->generation > kLargestGeneration) {
    file->scan = Scan::kForeign;
    return true;
  }
  size_t at = kHeaderSize;
  file->scan = Scan::kRead;
  while (at < bytes.size()) {
    const size_t left = bytes.size() - at;
    // A killed append leaves a prefix of its frame; a lost flush may leave zeros.
    bool torn = left < kFrameHead || std::all_of(bytes.begin() + ptrdiff_t(at), bytes.end(),
                                                 [](uint8_t b) { return b == 0; });
    const size_t length = torn ? 0 : Get32(bytes.data() + at);
    // A believable length that runs past the end is an append cut short. The subtraction cannot
    // wrap, as fewer than kFrameHead bytes left is torn already.
    if (!torn && length <= kLargestPayload && length > left - kFrameHead) torn = true;
    if (torn) break;
    const uint8_t* payload = bytes.data() + at + kFrameHead;
    JournalRecord probe;
    // The length is tested first, so the CRC never reads past the buffer: a length within the
    // limit is known to fit by now.
    if (length > kLargestPayload || Crc32(payload, length) != Get32(bytes.data() + at + 4) ||
        !DecodePayload(payload, length, &probe)) {
      // The last frame may be torn inside its payload; one with bytes after it is damage.
      if (length > kLargestPayload || at + kFrameHead + length < bytes.size()) {
        file->scan = Scan::kDamaged;
      }
      break;
    }
    file->frames.push_back(at);
    at += kFrameHead + length;
  }
  file->good_end = file->frames.empty() ? kHeaderSize
                                        : file->frames.back() + kFrameHead +
                                              Get32(bytes.data() + file->frames.back());
  return true;
}

size_t FrameSize(const ScannedFile& file, size_t at) {
  return kFrameHead + Get32(file.bytes.data() + at);
}

bool ScanYear(const char16_t* folder, int year, ScannedYear* scanned) {
  std::u16string year_path, tail_path;
  if (!YearPath(folder, year, &year_path) || !YearPath(folder, year, &tail_path, true)) {
    return false;
  }
  if (!ScanFile(year_path.c_str(), &scanned->year) ||
      !ScanFile(tail_path.c_str(), &scanned->tail)) {
    return false;
  }
  // A year file at the highest generation leaves none for its next tail.
  if (scanned->year.generation >= kLargestGeneration) {
    scanned->year = ScannedFile{};
    scanned->year.scan = Scan::kForeign;
  }
  auto readable = [](const ScannedFile& file) {
    return file.scan == Scan::kRead || file.scan == Scan::kDamaged;
  };
  if (!readable(scanned->year)) scanned->year.frames.clear();
  const uint32_t folded = readable(scanned->year) ? scanned->year.generation : 0;
  // A fold gives the year file its tail's generation. With the year at 3, a tail of 4 is live;
  // once folded the year is at 4 too, and a tail left behind is not counted twice.
  scanned->tail_live = readable(scanned->tail) && scanned->tail.generation > folded;
  return true;
}

// Tries ".bad", then ".bad2" to ".bad99", and never replaces a file set aside before; false when
// all are taken, the path is too long or the move fails.
bool SetAside(const char16_t* path) {
  for (int n = 1; n < 100; ++n) {
    char16_t suffix[16];
    pf::TextFormat(suffix, 16, n == 1 ? ".bad" : ".bad%d", n);
    std::u16string aside = std::u16string(path) + suffix;
    if (aside.size() >= size_t(pf::kMaxPath)) return false;
    if (!pf::PathExists(aside.c_str())) return pf::MoveDeviceFile(path, aside.c_str()) == 0;
  }
  return false;
}

bool DeviceJournalFolder(std::u16string* folder, bool make) {
  char16_t path[2 * pf::kMaxPath];
  MakeProgramPath(path, 2 * pf::kMaxPath, u"journal");
  // Leaves room for the longest name used in the folder: a backslash, "2024.vrj" and ".bad99" are
  // 15 units.
  if (pf::TextLength(path) + 16 >= size_t(pf::kMaxPath)) return false;
  if (make && pf::CreateFolder(path) != 0) return false;
  *folder = path;
  *folder += u"\\";
  return true;
}

}  // namespace journal_internal
