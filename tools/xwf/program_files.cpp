/*
 * Turns three kinds of small binary file, already loaded into memory, into tab-separated text.
 * Each decoder first proves that the image has the exact length its counts (or the fixed layout)
 * call for and only then reads the fields, because GetI32 checks no bounds itself. The report
 * grows in a local string and reaches *text only on success, so a failure leaves *text alone and
 * sets *error, which starts with the byte offset of the trouble.
 */
#include "program_files.h"

#include <cstdio>
#include <set>

#include "platform/text.h"

namespace {

// Eight of the 16 bytes are shown: an int32 and four one-byte scores. The rest of the record is
// skipped.
constexpr int64_t kScoreRecordBytes = 16;
constexpr int64_t kIndexEntryBytes = 520;
constexpr int64_t kOptionsBytes = 24;
constexpr const char* kExerciseNames[] = {"WordMC", "MeaningMC", "ListeningMC", "Typing"};
// Indexed by slot, so the order must match the int32s in the file; the slot number printed beside
// the name tells the two reserved ones apart.
constexpr const char* kOptionNames[] = {"HasStarted",  "reserved",          "reserved",
                                        "ShowAltWord", "ReviewProgressive", "ReviewSoundOrder"};

// Reads little-endian on any host. Widening each byte before the shift keeps a top byte of 128 or
// more from overflowing a signed int: FE FF FF FF gives -2. The caller makes sure that at + 3 is
// inside the image.
int32_t GetI32(const std::vector<uint8_t>& image, size_t at) {
  return int32_t(uint32_t(image[at]) | uint32_t(image[at + 1]) << 8 |
                 uint32_t(image[at + 2]) << 16 | uint32_t(image[at + 3]) << 24);
}

std::string At(int64_t offset) {
  return "offset " + std::to_string(offset) + ": ";
}

// Cuts the result at 255 characters, so it suits numbers and short fixed names; paths are appended
// outside it.
std::string Format(const char* format, auto... values) {
  char line[256];
  std::snprintf(line, sizeof line, format, values...);
  return line;
}

}  // namespace

bool DescribeScoreFile(const std::vector<uint8_t>& image, std::string* text, std::string* error) {
  const int64_t size = int64_t(image.size());
  if (size < 4) {
    *error = At(0) + "truncated: " + std::to_string(size) + " bytes, no word count";
    return false;
  }
  const int32_t words = GetI32(image, 0);
  // Must come before the size check: a count of -1 would put counts_at at -12, which any size
  // would satisfy.
  if (words < 0) {
    *error = At(0) + "negative word count " + std::to_string(words);
    return false;
  }
  // The record size is 64-bit, so the product cannot overflow even for the largest count. Three
  // words put the counts at 4 + 48 = 52, and the file then needs at least 60 bytes.
  const int64_t counts_at = 4 + kScoreRecordBytes * words;
  if (size < counts_at + 8) {
    *error = At(std::min(size, counts_at)) + "truncated: " + std::to_string(words) +
             " score records and the two counts need " + std::to_string(counts_at + 8) +
             " bytes, the file has " + std::to_string(size);
    return false;
  }
  const int32_t completed = GetI32(image, size_t(counts_at));
  const int32_t listed = GetI32(image, size_t(counts_at + 4));
  if (listed < 0 || listed > words) {
    *error = At(counts_at + 4) + "Learning List count " + std::to_string(listed) +
             " is outside 0.." + std::to_string(words);
    return false;
  }
  const int64_t list_at = counts_at + 8;
  const int64_t expected = list_at + 4 * int64_t(listed);
  // Three words with two listed give 60 + 8 = 68 bytes exactly. The smaller of the two sizes is
  // the offset of the first missing or first surplus byte.
  if (size != expected) {
    *error = At(std::min(size, expected)) + (size < expected ? "truncated: " : "garbage: ") +
             "the file has " + std::to_string(size) + " bytes, its counts give " +
             std::to_string(expected);
    return false;
  }
  std::string out =
      Format("%d words, %d completed, %d on the Learning List\n", words, completed, listed);
  out += "index\tbolComplete";
  for (const char* name : kExerciseNames)
    out += std::string("\t") + name;
  out += "\n";
  for (int32_t w = 0; w < words; ++w) {
    const size_t at = size_t(4 + kScoreRecordBytes * w);
    out += Format("%d\t%d", w, GetI32(image, at));
    for (int slot = 0; slot < 4; ++slot)
      out += Format("\t%d", image[at + 4 + size_t(slot)]);
    out += "\n";
  }
  out += "Learning List:";
  std::set<int32_t> seen;
  for (int32_t i = 0; i < listed; ++i) {
    const int64_t at = list_at + 4 * int64_t(i);
    const int32_t word = GetI32(image, size_t(at));
    // With no words listed is 0 too, so this loop does not run and the message cannot show a range
    // ending in -1.
    if (word < 0 || word >= words) {
      *error = At(at) + "Learning List entry " + std::to_string(i) + " is word " +
               std::to_string(word) + ", outside 0.." + std::to_string(words - 1);
      return false;
    }
    if (!seen.insert(word).second) {
      *error = At(at) + "word " + std::to_string(word) + " is on the Learning List twice";
      return false;
    }
    out += Format(" %d", word);
  }
  out += "\n";
  *text = out;
  return true;
}

bool DescribeWordFileIndex(const std::vector<uint8_t>& image, std::string* text,
                           std::string* error) {
  const int64_t size = int64_t(image.size());
  if (size < 4) {
    *error = At(0) + "truncated: " + std::to_string(size) + " bytes, no count";
    return false;
  }
  const int32_t count = GetI32(image, 0);
  if (count < 0) {
    *error = At(0) + "negative count " + std::to_string(count);
    return false;
  }
  const int64_t expected = 4 + kIndexEntryBytes * count;
  // Two entries take 4 + 1040 = 1044 bytes; an exact match keeps every read in the loop below
  // inside the image.
  if (size != expected) {
    *error = At(std::min(size, expected)) + (size < expected ? "truncated: " : "garbage: ") +
             "the file has " + std::to_string(size) + " bytes, " + std::to_string(count) +
             " entries take " + std::to_string(expected);
    return false;
  }
  std::string out = Format("%d Word Files\n", count);
  out += "index\tdisplay_name\tpath\n";
  for (int32_t i = 0; i < count; ++i) {
    const int64_t at = 4 + kIndexEntryBytes * i;
    std::u16string path;
    bool terminated = false;
    // An entry holds 260 units. Whatever follows the first zero is ignored.
    for (int64_t k = 0; k < kIndexEntryBytes; k += 2) {
      char16_t unit = char16_t(image[size_t(at + k)] | image[size_t(at + k + 1)] << 8);
      if (unit == 0) {
        terminated = true;
        break;
      }
      path.push_back(unit);
    }
    // A path filling all 260 units is refused, so the longest one accepted has 259.
    if (!terminated) {
      *error = At(at) + "entry " + std::to_string(i) + " has no terminating zero";
      return false;
    }
    // The display name: after the last backslash, less the four-character extension.
    size_t slash = path.rfind(u'\\');
    std::u16string name = slash == std::u16string::npos ? path : path.substr(slash + 1);
    // Drops four units whatever they are: "Verbs.xwf" becomes "Verbs". The length test keeps the
    // subtraction from wrapping, and a shorter name comes out empty.
    name = name.size() >= 4 ? name.substr(0, name.size() - 4) : std::u16string();
    out += Format("%d\t", i) + pf::Utf16ToUtf8(name.c_str(), name.size()) + "\t" +
           pf::Utf16ToUtf8(path.c_str(), path.size()) + "\n";
  }
  *text = out;
  return true;
}

bool DescribeOptionsFile(const std::vector<uint8_t>& image, std::string* text, std::string* error) {
  const int64_t size = int64_t(image.size());
  // Six int32s fill the 24 bytes, so the last slot reads bytes 20 to 23 and no further check is
  // needed.
  if (size != kOptionsBytes) {
    *error = At(std::min(size, kOptionsBytes)) +
             (size < kOptionsBytes ? "truncated: " : "garbage: ") + std::to_string(size) +
             " bytes, an options file has " + std::to_string(kOptionsBytes);
    return false;
  }
  std::string out = "6 settings\nslot\tname\tvalue\n";
  for (int slot = 0; slot < 6; ++slot) {
    out += Format("%d\t%s\t%d\n", slot, kOptionNames[slot], GetI32(image, size_t(slot) * 4));
  }
  *text = out;
  return true;
}
