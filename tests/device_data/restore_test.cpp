// Backup and restore of the learner's data: a backup restored on another device gives the
// same files; a restore checks everything before it writes anything (the zip's checksums,
// names, each kind's bounds, each file as the program reads it), then writes all or
// nothing; a zip bomb stops at its bound with little memory. Zips with faults are made by
// hand here (RawZip), so that each one holds exactly the fault it shows.
#include "device_data/restore.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zlib.h>

#include <filesystem>
#include <map>

#include "context/program_context.h"
#include "device_data/backup.h"
#include "platform/files.h"
#include "support/temp_device.h"
#include "worddata/journal.h"

namespace {

namespace fs = std::filesystem;

// Appends the low 16 bits of `value`, low byte first, and silently drops anything above them:
// 0x0800 goes out as 00 08. The Word File, score file, index and zip builders below all write
// their numbers through this and Put32.
void Put16(std::string* out, uint32_t value) {
  out->push_back(char(value & 0xFF));
  out->push_back(char((value >> 8) & 0xFF));
}

// Low half first, so the whole number is little-endian: 0x04034b50 goes out as 50 4B 03 04, which
// is how a zip's local header begins.
void Put32(std::string* out, uint32_t value) {
  Put16(out, value & 0xFFFF);
  Put16(out, value >> 16);
}

// A Word File of these words, the last one with a recording of `sound` bytes.
std::string WordFileBytes(const std::vector<std::string>& words, size_t sound = 0) {
  std::string bytes(5648, '\0');
  Put32(&bytes, uint32_t(words.size()));
  std::string records;
  // Offsets count from the start of the file, so the first record lies after the 5648 bytes, the
  // count and one 4-byte offset for each word. The count is already in `bytes` here: three words
  // give 5652 + 12 = 5664.
  const size_t first = bytes.size() + 4 * words.size();
  for (size_t i = 0; i < words.size(); ++i) {
    Put32(&bytes, uint32_t(first + records.size()));
    records.append(2, '\0');
    for (int text = 0; text < 4; ++text) {
      // Of the four texts of a record, number 0 is the word and number 2 is "meaning"; the other
      // two are empty and take just their length field.
      const std::string shown = text == 0 ? words[i] : text == 2 ? "meaning" : "";
      // The length is in bytes, not characters: "rojo" states 8.
      Put16(&records, uint32_t(shown.size() * 2));
      // A zero byte after each char makes UTF-16 of it, which is right for ASCII alone; a test
      // word with an accent would come out wrong.
      for (char c : shown) {
        records.push_back(c);
        records.push_back('\0');
      }
    }
    // Every word but the last states a recording of 0 bytes. The recording therefore ends the
    // file, and cutting bytes off the end damages the last word first.
    const size_t size = i + 1 == words.size() ? sound : 0;
    Put32(&records, uint32_t(size));
    records.append(size, 'S');
  }
  return bytes + records;
}

// A score file of `words` words, the first `completed` of them complete.
std::string ScoreFileBytes(int words, int completed) {
  // The size is 4 + 16 * words + 12 bytes, so three words make 64. The counts and the size must
  // agree for the file to be accepted, so a change to one field here has to be matched in the
  // others.
  std::string bytes;
  Put32(&bytes, uint32_t(words));
  for (int i = 0; i < words; ++i) {
    Put32(&bytes, i < completed ? 1 : 0);
    // Four separate bytes of 1, not the number 1 as in the field before.
    bytes.append(4, i < completed ? '\1' : '\0');
    bytes.append(8, '\0');
  }
  Put32(&bytes, uint32_t(completed));
  Put32(&bytes, 1);  // a Learning List of one word
  // The list's one entry is the last word, counted from 0. `words` must be at least 1, or this
  // wraps to 0xFFFFFFFF.
  Put32(&bytes, uint32_t(words - 1));
  return bytes;
}

// Builds a count, then one fixed 520-byte entry for each path, which is room for 260 UTF-16 units.
// The zeros behind a path end it, so a path must stay below 260 units; a longer one would be
// written past the end of `entry`.
std::string IndexBytes(const std::vector<std::u16string>& paths) {
  std::string bytes;
  Put32(&bytes, uint32_t(paths.size()));
  for (const std::u16string& path : paths) {
    std::string entry(520, '\0');
    for (size_t i = 0; i < path.size(); ++i) {
      entry[2 * i] = char(path[i] & 0xFF);
      entry[2 * i + 1] = char(path[i] >> 8);
    }
    bytes += entry;
  }
  return bytes;
}

// `megabytes` MiB of zeros, deflated a piece at a time (nothing that size is ever held).
std::string DeflatedZeros(int megabytes) {
  z_stream z{};
  // The negative window size asks zlib for a raw deflate stream without its own header and
  // checksum, which is the form a zip entry holds.
  deflateInit2(&z, 9, Z_DEFLATED, -15, 9, Z_DEFAULT_STRATEGY);
  const std::string zeros(1 << 20, '\0');
  std::string out;
  char buffer[1 << 16];
  for (int i = 0; i < megabytes; ++i) {
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(zeros.data()));
    z.avail_in = uInt(zeros.size());
    // The last piece alone finishes the stream. With `megabytes` at 0 the loop would not run and
    // the result would be empty, not a valid stream.
    const int flush = i + 1 == megabytes ? Z_FINISH : Z_NO_FLUSH;
    // A full output buffer means that zlib may hold more, so it is called again until it leaves
    // room.
    do {
      z.next_out = reinterpret_cast<Bytef*>(buffer);
      z.avail_out = sizeof buffer;
      deflate(&z, flush);
      out.append(buffer, sizeof buffer - z.avail_out);
    } while (z.avail_out == 0);
  }
  deflateEnd(&z);
  return out;
}

// The checksum of the same zeros that DeflatedZeros packs, carried on from piece to piece. With it
// a bomb's checksum is true, and the stated size is the one thing wrong with the entry.
uint32_t ZerosCrc(int megabytes) {
  const std::string zeros(1 << 20, '\0');
  uLong crc = crc32(0, nullptr, 0);
  for (int i = 0; i < megabytes; ++i)
    crc = crc32(crc, reinterpret_cast<const Bytef*>(zeros.data()), uInt(zeros.size()));
  return uint32_t(crc);
}

// A zip file written field by field: what each entry states is up to the test.
struct RawEntry {
  // Written as given, with no check, so that a test can use "../" or a leading slash.
  std::string name;
  std::string data;  // as stored in the zip
  bool deflated = false;
  // Taken over the unpacked bytes, also when `data` is deflated.
  uint32_t crc = 0;
  uint32_t size = 0;  // the size it states, unpacked
};

// An honest entry: its checksum and size are worked out from the bytes. Tests that need a fault
// start from one and spoil a single field.
RawEntry Stored(const std::string& name, const std::string& bytes) {
  return RawEntry{
      name, bytes, false,
      uint32_t(crc32(0, reinterpret_cast<const Bytef*>(bytes.data()), uInt(bytes.size()))),
      uint32_t(bytes.size())};
}

// Builds the local entries and the central directory side by side from the same fields, so the two
// agree even where an entry lies. The packed size comes from the real data; what a test can
// falsify is the checksum and the unpacked size.
std::string RawZip(const std::vector<RawEntry>& entries) {
  std::string zip, directory;
  for (const RawEntry& entry : entries) {
    // Taken before the header is appended, since the directory entry must point at the header's
    // first byte.
    const uint32_t offset = uint32_t(zip.size());
    const uint32_t method = entry.deflated ? 8 : 0;
    Put32(&zip, 0x04034b50);
    Put16(&zip, 20);
    // Flag bit 11: the name is UTF-8.
    Put16(&zip, 0x0800);
    Put16(&zip, method);
    Put32(&zip, 0);  // time and date
    Put32(&zip, entry.crc);
    Put32(&zip, uint32_t(entry.data.size()));
    Put32(&zip, entry.size);
    Put16(&zip, uint32_t(entry.name.size()));
    Put16(&zip, 0);
    zip += entry.name + entry.data;
    Put32(&directory, 0x02014b50);
    Put16(&directory, 20);
    Put16(&directory, 20);
    Put16(&directory, 0x0800);
    Put16(&directory, method);
    Put32(&directory, 0);
    Put32(&directory, entry.crc);
    Put32(&directory, uint32_t(entry.data.size()));
    Put32(&directory, entry.size);
    Put16(&directory, uint32_t(entry.name.size()));
    Put32(&directory, 0);  // extra and comment lengths
    Put32(&directory, 0);  // disk, internal attributes
    Put32(&directory, 0);  // external attributes
    Put32(&directory, offset);
    directory += entry.name;
  }
  // Where the directory will start, so it must be read before the directory is appended.
  const uint32_t at = uint32_t(zip.size());
  zip += directory;
  Put32(&zip, 0x06054b50);
  Put32(&zip, 0);
  // The count goes in twice, for this disk and for the whole zip. Each has 16 bits, so at most
  // 65535 entries can be stated; the largest test here uses 10,000.
  Put16(&zip, uint32_t(entries.size()));
  Put16(&zip, uint32_t(entries.size()));
  Put32(&zip, uint32_t(directory.size()));
  Put32(&zip, at);
  Put16(&zip, 0);
  return zip;
}

// Names relative to the device's root with forward slashes, which serve both as zip entry names
// and as paths for Write and Read. Inside the index file the same Word File is written with
// backslashes.
constexpr char kIndex[] = "Program Files/Verbarium/wfi.vrb";
constexpr char kOptions[] = "Program Files/Verbarium/dvrb.opt";
constexpr char kColoursScores[] = "Program Files/Verbarium/data/Colours.sf";
constexpr char kColours[] = "My Documents/VRBS/Colours.xwf";

class RestoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WriteLearnersDevice();  // as it is before any restore
  }

  // Kept apart from SetUp because the kill test wipes the device and builds it anew for each
  // round. The options are bytes of 1 and one word of three is complete, while the backups made
  // below hold zeros and three complete words, so a file that was replaced shows.
  void WriteLearnersDevice() {
    Write(kIndex, IndexBytes({u"\\My Documents\\VRBS\\Colours.xwf"}));
    Write(kOptions, std::string(24, '\1'));
    Write(kColoursScores, ScoreFileBytes(3, 1));
    Write(kColours, WordFileBytes({"rojo", "azul", "verde"}, 500));
    fs::create_directories(device_.root() + "/Program Files/Verbarium/journal");
  }

  // A failed ASSERT here leaves this helper, not the test that called it; the test goes on with
  // the failure recorded.
  void Write(const std::string& relative, const std::string& bytes) {
    ASSERT_TRUE(WriteHostFile(device_.Make(relative), bytes));
  }
  std::string Read(const std::string& relative) const {
    return ReadHostFile(device_.root() + "/" + relative);
  }
  // Every file of the device and its bytes.
  std::map<std::string, std::string> Device() const {
    // Folders are skipped, so two devices that differ by an empty folder compare equal. The + 1
    // drops the slash after the root.
    std::map<std::string, std::string> files;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(device_.root())) {
      if (!entry.is_regular_file()) continue;
      files[entry.path().string().substr(device_.root().size() + 1)] =
          ReadHostFile(entry.path().string());
    }
    return files;
  }
  // Puts the zip outside the device, so that it does not appear in Device(). The number gives each
  // zip of a test its own name, which the messages then quote: the first is backup1.zip.
  std::string Zip(const std::string& bytes) {
    const std::string path = outside_.Make("backup" + std::to_string(++zips_) + ".zip");
    EXPECT_TRUE(WriteHostFile(path, bytes));
    return path;
  }

  TempDevice device_;
  TempFolder outside_;
  int zips_ = 0;
};

JournalRecord AnAnswer(const char16_t* word) {
  // Zeroed first because `copy` below writes no terminator; with at most one unit less than the
  // field copied, the zero at the end stays.
  JournalRecord record{};
  record.utc_millis = 1798761600000;  // 2027-01-01
  // Days since 1970-01-01, in step with the time above: 1798761600000 / 86400000 = 20819.
  record.local_day = 20819;
  record.kind = kJournalAnswer;
  record.slot = 2;
  record.right = 1;
  record.millis = 1200;
  std::u16string(u"Colours").copy(record.word_file, kJournalNameUnits - 1);
  std::u16string(word).copy(record.word, kJournalWordUnits - 1);
  return record;
}

// The words in the order in which ReadJournal hands over the records, so the tests can check order
// and duplicates at once. The lambda captures nothing, as it is passed with a separate context
// pointer; the vector travels through that.
std::vector<std::u16string> JournalWords() {
  std::vector<std::u16string> words;
  ReadJournal(
      [](const JournalRecord& record, void* context) {
        static_cast<std::vector<std::u16string>*>(context)->push_back(record.word);
        return 0;
      },
      &words);
  return words;
}

TEST_F(RestoreTest, ABackupRestoredOnAnotherDeviceGivesItTheSameFiles) {
  // Counts as a score file too: it is the second of the "2 score files" in the messages below.
  Write("Program Files/Verbarium/data/Colours.sf.7.bak", ScoreFileBytes(7, 2));
  SetProgramFolderFromPath(pf::GetProgramFilePath());
  ResetJournalForTests();
  ASSERT_EQ(AppendJournalRecord(AnAnswer(u"rojo")), 0);
  Write("My Documents/Lessons/Numbers.xwf", WordFileBytes({"uno"}));
  Write("Program Files/Verbarium/.arriving/x/1.xwf", "staging, no data of the learner's");
  Write("My Documents/notes.txt", "not a Word File");
  // Past its kind's bound, which a restore would refuse: left out, and said so.
  Write("My Documents/VRBS/Huge.xwf", "");
  // Grows the empty file to one byte over 1 GiB without writing that much data.
  ASSERT_EQ(
      truncate((device_.root() + "/My Documents/VRBS/Huge.xwf").c_str(), (off_t(1) << 30) + 1), 0);
  const std::string zip = outside_.path() + "/all.zip";
  std::string told;
  ASSERT_EQ(BackUpDevice(zip, true, &told), 0) << told;
  EXPECT_EQ(told, "Backed up 7 files. 1 file larger than a backup holds was left out.");
  // Removed before Device() is called, which would otherwise read the whole 1 GiB into memory.
  fs::remove(device_.root() + "/My Documents/VRBS/Huge.xwf");
  std::map<std::string, std::string> backed_up = Device();
  backed_up.erase("Program Files/Verbarium/.arriving/x/1.xwf");
  backed_up.erase("My Documents/notes.txt");

  TempDevice other;  // the device now in use
  // With `false` the backup is checked and described, but nothing is put back.
  ASSERT_EQ(RestoreBackup(zip, false, &told), 0) << told;
  EXPECT_EQ(told,
            "\"all.zip\" holds 7 files: the index, the options, 2 score files, a journal file, "
            "2 Word Files.");
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(other.root()))
    EXPECT_FALSE(entry.is_regular_file()) << "a check writes nothing: " << entry.path();
  ASSERT_EQ(RestoreBackup(zip, true, &told), 0) << told;
  EXPECT_EQ(told,
            "Restored 7 files from \"all.zip\": the index, the options, 2 score files, a journal "
            "file, 2 Word Files.");
  std::map<std::string, std::string> restored;
  // Walked by hand because Device() looks at `device_`, and the restore went to `other`.
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(other.root())) {
    if (entry.is_regular_file())
      restored[entry.path().string().substr(other.root().size() + 1)] =
          ReadHostFile(entry.path().string());
  }
  // The journal is the journal's to write (a merge, below); every other file as it was.
  auto names = [](std::map<std::string, std::string> files) {
    std::string listed;
    for (auto it = files.begin(); it != files.end(); ++it) {
      if (it->first.find("/journal/") == std::string::npos) listed += it->first + "\n";
    }
    return listed;
  };
  // Names are compared first, as a list that reads well when it fails; the bytes are compared
  // below with a plain true or false, so that no binary data is printed.
  EXPECT_EQ(names(restored), names(backed_up));
  for (const auto& [name, bytes] : backed_up) {
    if (name.find("/journal/") == std::string::npos) {
      EXPECT_TRUE(restored[name] == bytes) << name << " restored with other bytes";
    }
  }

  // The journal is merged into the device's, not put over it: its own record stays.
  ResetJournalForTests();
  // The restore above already brought "rojo" in. The journal is emptied so that the device starts
  // with a record of its own, "azul", and the merge has something to keep.
  fs::remove_all(other.root() + "/Program Files/Verbarium/journal");
  fs::create_directories(other.root() + "/Program Files/Verbarium/journal");
  ASSERT_EQ(AppendJournalRecord(AnAnswer(u"azul")), 0);
  ASSERT_EQ(RestoreBackup(zip, true, &told), 0) << told;
  ResetJournalForTests();
  EXPECT_EQ(JournalWords(), (std::vector<std::u16string>{u"azul", u"rojo"}));
  ASSERT_EQ(RestoreBackup(zip, true, &told), 0) << "again: " << told;
  ResetJournalForTests();
  EXPECT_EQ(JournalWords(), (std::vector<std::u16string>{u"azul", u"rojo"})) << "none twice";
  EXPECT_FALSE(fs::exists(other.root() + "/Program Files/Verbarium/.restoring"));
}

// Each zip is refused whole, and the device keeps every byte it had.
TEST_F(RestoreTest, ABackupWithAnyFaultIsRefusedBeforeAnythingIsWritten) {
  const std::string good_scores = ScoreFileBytes(3, 3);
  RawEntry bad_crc = Stored(kColoursScores, good_scores);
  // One flipped bit is enough: the data is still a good score file, so the checksum is the one
  // thing that can refuse it.
  bad_crc.crc ^= 1;
  RawEntry lying = Stored(kColoursScores, good_scores);
  lying.size = uint32_t(good_scores.size() - 4);  // unpacks to more than it states
  // Holds 1 MiB of zeros but states 1 GiB. The refusal quotes the stated size, 1073741824.
  RawEntry huge_scores{kColoursScores, DeflatedZeros(1), true, ZerosCrc(1), 1u << 30};
  std::vector<RawEntry> many;
  // Each of these is a good score file on its own; it is their number that goes over the bound.
  for (int i = 0; i < 10000; ++i)
    many.push_back(
        Stored("Program Files/Verbarium/data/W" + std::to_string(i) + ".sf", ScoreFileBytes(1, 0)));
  // The recording has 3000 bytes, so 1000 bytes cut off the end fall inside it, and the refusal
  // names word 2, the last one.
  const std::string word_file = WordFileBytes({"rojo", "azul"}, 3000);
  struct Case {
    const char* what;
    std::vector<RawEntry> entries;
    // The part of the message between its fixed start and ". Nothing was changed."; "<any>" leaves
    // the reason open and checks the start alone.
    std::string why;
  };
  // Apart from the fault named, the entries are kept good, so that the expected reason is the one
  // that is reached. The "file twice" case spells one name in two letter cases, which count as the
  // same file. In the last case no entry has a name the restore accepts, so nothing is left to put
  // back.
  const std::vector<Case> cases = {
      {"a checksum that fails",
       {bad_crc},
       "Program Files/Verbarium/data/Colours.sf fails its checksum"},
      {"a stated size that lies", {lying}, "<any>"},
      {"garbage under a score file's name",
       {Stored(kColoursScores, std::string(40, '\x7F'))},
       "Program Files/Verbarium/data/Colours.sf: not a score file: its counts and its size do "
       "not agree"},
      {"a score file with bytes after its list",
       {Stored(kColoursScores, good_scores + "xx")},
       "Program Files/Verbarium/data/Colours.sf: not a score file: bytes follow its Learning "
       "List"},
      {"a 1 GiB score file in a small zip",
       {huge_scores},
       "Program Files/Verbarium/data/Colours.sf has 1073741824 bytes, more than a score file "
       "can have (20000012)"},
      {"10,000 score files", many, "it holds more than 1000 score files"},
      {"a Word File 1,000 bytes short",
       {Stored(kColours, word_file.substr(0, word_file.size() - 1000))},
       "My Documents/VRBS/Colours.xwf: cut short or not a Word File: word 2 runs past the end "
       "of the " +
           std::to_string(word_file.size() - 1000) + "-byte file"},
      {"an index that names no Word File",
       {Stored(kIndex, IndexBytes({u"C:relative"}))},
       "Program Files/Verbarium/wfi.vrb: not an index file: an entry is no Word File's path"},
      {"options of another size",
       {Stored(kOptions, std::string(23, '\0'))},
       "Program Files/Verbarium/dvrb.opt: not an options file"},
      {"a file whose folder is a file of the same backup",
       {Stored(kColours, word_file), Stored(kColours + std::string("/Inside.xwf"), word_file)},
       "My Documents/VRBS/Colours.xwf/Inside.xwf lies in a folder that the backup also holds "
       "as a file"},
      {"a file twice",
       {Stored(kOptions, std::string(24, '\0')),
        Stored("program files/verbarium/DVRB.OPT", std::string(24, '\0'))},
       "it holds program files/verbarium/DVRB.OPT twice"},
      {"nothing of Verbarium's",
       {Stored("readme.txt", "hi"), Stored("../Program Files/Verbarium/wfi.vrb", "x"),
        Stored("/Program Files/Verbarium/dvrb.opt", std::string(24, '\0')),
        Stored("Program Files/Verbarium/data/.Colours.sf.ABC123", "x")},
       "it holds none of Verbarium's data"},
  };
  // Taken once, before the first case, and compared after each.
  const std::map<std::string, std::string> before = Device();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string zip = Zip(RawZip(c.entries));
    std::string told;
    EXPECT_EQ(RestoreBackup(zip, true, &told), -1);
    const std::string start = "\"" + fs::path(zip).filename().string() +
                              "\" is not a Verbarium backup that can be restored: ";
    // Zero means that the message begins with `start`.
    EXPECT_EQ(told.rfind(start, 0), 0u) << told;
    if (c.why != "<any>") {
      EXPECT_EQ(told, start + c.why + ". Nothing was changed.");
    }
    EXPECT_EQ(Device(), before) << "the device as it was";
  }
  std::string told;
  EXPECT_EQ(RestoreBackup(Zip("not a zip at all"), true, &told), -1);
  EXPECT_EQ(told, "\"backup" + std::to_string(zips_) +
                      ".zip\" is not a Verbarium backup that can be restored: it is no zip file. "
                      "Nothing was changed.");
  EXPECT_EQ(Device(), before);
}

// What a zip says of an entry's size is not believed: unpacking stops at what it states,
// with a small piece in memory at a time.
TEST_F(RestoreTest, AZipBombStopsAtItsStatedSizeWithoutTakingTheMemory) {
  constexpr int kMegabytes = 512;
  // Unpacks to 512 MiB but states 10000 bytes; its checksum is the true one for all the zeros.
  RawEntry bomb{kColours, DeflatedZeros(kMegabytes), true, ZerosCrc(kMegabytes), 10000};
  const std::string zip = Zip(RawZip({bomb}));
  EXPECT_LT(fs::file_size(zip), 1u << 20) << "a small zip";
  rusage before{};
  getrusage(RUSAGE_SELF, &before);
  std::string told;
  EXPECT_EQ(RestoreBackup(zip, true, &told), -1);
  rusage after{};
  getrusage(RUSAGE_SELF, &after);
  // ru_maxrss is the process's highest memory use so far, in kB on Linux, so the difference is
  // what the restore added to the peak. The limit is 64 MiB, far below the 512 MiB that the entry
  // would unpack to.
  EXPECT_LT(after.ru_maxrss - before.ru_maxrss, 64 * 1024) << "kB more at the peak";
  EXPECT_NE(told.find("My Documents/VRBS/Colours.xwf "), std::string::npos) << told;
  EXPECT_EQ(Read(kColours), WordFileBytes({"rojo", "azul", "verde"}, 500));
}

// A move into place that fails puts back what the moves before it replaced.
TEST_F(RestoreTest, AWriteThatFailsHalfWayLeavesTheDeviceAsItWas) {
  // The backup needs "Lessons" to be a folder, so Numbers.xwf passes every check of its contents
  // and fails when it is put into place.
  Write("My Documents/Lessons", "a file where the backup has a folder");
  const std::map<std::string, std::string> before = Device();
  const std::string zip = Zip(
      RawZip({Stored(kColoursScores, ScoreFileBytes(3, 3)), Stored(kOptions, std::string(24, '\0')),
              Stored("My Documents/Lessons/Numbers.xwf", WordFileBytes({"uno"}))}));
  std::string told;
  EXPECT_EQ(RestoreBackup(zip, true, &told), -1);
  EXPECT_EQ(told, "\"" + fs::path(zip).filename().string() +
                      "\" is not a Verbarium backup that can be restored: My Documents/Lessons/"
                      "Numbers.xwf cannot be put into the device. Nothing was changed.");
  EXPECT_EQ(Device(), before);
}

int g_changes_left = 0;
// Called at each change in the forked child. `_exit` ends the process on the spot with no
// destructors run, much as a kill would; status 0 tells the parent that the kill happened.
void EndAfterSomeChanges() {
  if (--g_changes_left == 0) _exit(0);
}

// Killed at any change of the device on its way in, a restore is finished at the next
// start: the device then holds every file of the backup (or, killed before the first move,
// every file of its own).
TEST_F(RestoreTest, ARestoreKilledHalfWayIsFinishedAtTheNextStart) {
  const std::string zip = Zip(
      RawZip({Stored(kColoursScores, ScoreFileBytes(3, 3)), Stored(kOptions, std::string(24, '\0')),
              Stored("My Documents/Lessons/Numbers.xwf", WordFileBytes({"uno"}))}));
  const std::map<std::string, std::string> before = Device();
  std::string told;
  // One undisturbed restore first, to learn what a finished device looks like.
  ASSERT_EQ(RestoreBackup(zip, true, &told), 0) << told;
  const std::map<std::string, std::string> after = Device();
  bool finished_one = false;
  // Each round ends the restore one change later than the last. The loop leaves by the break below
  // once a child gets through; 40 is just an upper limit.
  for (int kill_at = 1; kill_at < 40; ++kill_at) {
    SCOPED_TRACE(kill_at);
    fs::remove_all(device_.root());
    fs::create_directories(device_.root());
    WriteLearnersDevice();
    // The child has its own copy of the counter and the hook, so neither acts on the parent, which
    // later finishes the restore itself.
    const pid_t child = fork();
    if (child == 0) {
      g_changes_left = kill_at;
      pf::SetChangeHook(&EndAfterSomeChanges);
      std::string ignored;
      RestoreBackup(zip, true, &ignored);
      _exit(1);  // not killed: the restore made fewer changes
    }
    int status = 0;
    waitpid(child, &status, 0);
    // A child that crashed, instead of leaving through `_exit`, fails the test here.
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 1) break;  // every kill point tried
    // Stands for the next start of the program, on the device as the dead child left it.
    const int finished = FinishInterruptedRestore();
    finished_one = finished_one || finished > 0;
    const std::map<std::string, std::string> now = Device();
    std::string listed;
    for (const auto& [name, bytes] : now)
      listed += name + " (" + std::to_string(bytes.size()) + ") ";
    // A mix of old and new files matches neither map. The list of names and sizes shows which
    // files are the wrong ones without printing their bytes.
    EXPECT_TRUE(now == before || now == after)
        << "neither the old device nor the restored one: " << listed;
  }
  // Without this the loop would also pass if no restore had ever been left for the next start to
  // finish.
  EXPECT_TRUE(finished_one) << "some kill fell among the moves";
}

// Strange names do not refuse a backup as long as it also holds something to restore. The entry
// that ends in a slash is a folder, and the message does not count it: it speaks of 1 file left
// out, the readme.
TEST_F(RestoreTest, WhatIsNoPartOfTheDataIsLeftOutAndSaidSo) {
  const std::string zip =
      Zip(RawZip({Stored(kColoursScores, ScoreFileBytes(3, 3)), Stored("readme.txt", "hi"),
                  Stored("Program Files/Verbarium/data/", "")}));
  std::string told;
  ASSERT_EQ(RestoreBackup(zip, true, &told), 0) << told;
  EXPECT_EQ(told, "Restored 1 file from \"" + fs::path(zip).filename().string() +
                      "\": a score file; 1 file that is no part of Verbarium's data was left out.");
  EXPECT_EQ(Read(kColoursScores), ScoreFileBytes(3, 3));
  EXPECT_EQ(Read(kOptions), std::string(24, '\1')) << "what the backup lacks stays";
}

}  // namespace
