// Any bytes as a year's journal files (the first byte says where the input splits into the
// year file and its tail): reading them, an append and a merge of them into an empty
// journal must neither crash nor lose what reads as good; the append comes back last.
#include <stdlib.h>

#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/files.h"
#include "platform/runtime.h"
#include "platform/text.h"
#include "support/scratch_device.h"
#include "worddata/journal.h"

namespace {

const char16_t* kFolder = u"\\Program Files\\Verbarium\\journal";
const char16_t* kOther = u"\\Other\\journal";

bool SetUpDevice() {
  SetUpScratchDevice(ScratchPlace::kMemory);
  return true;
}

void Clear(const char16_t* folder) {
  std::vector<std::u16string> names;
  pf::FindData found;
  const std::u16string pattern = std::u16string(folder) + u"\\*";
  if (pf::FindHandle* search = pf::FindFirstFile(pattern.c_str(), &found)) {
    do {
      if (!found.is_folder) names.push_back(found.name);
    } while (pf::FindNextFile(search, &found));
    pf::FindClose(search);
  }
  for (const std::u16string& name : names)
    pf::DeleteDeviceFile((std::u16string(folder) + u"\\" + name).c_str());
}

void Write(const char16_t* folder, const char16_t* name, const uint8_t* data, size_t size) {
  const std::u16string path = std::u16string(folder) + u"\\" + name;
  if (pf::ReplaceFile(path.c_str(), data, size) != 0) abort();
}

struct Seen {
  int count = 0;
  JournalRecord last{};
};

int Count(const JournalRecord& record, void* context) {
  auto* seen = static_cast<Seen*>(context);
  // Texts are terminated within their fields.
  if (pf::TextLength(record.word_file) >= size_t(kJournalNameUnits) ||
      pf::TextLength(record.word) >= size_t(kJournalWordUnits)) {
    abort();
  }
  ++seen->count;
  seen->last = record;
  return 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = SetUpDevice();
  (void)ready;
  if (size == 0 || size > size_t(INT_MAX)) return 0;
  const size_t split = std::min(size_t(data[0]) * 64, size - 1);
  for (const char16_t* folder : {kFolder, kOther}) {
    pf::CreateFolder(u"\\Other");
    pf::CreateFolder(folder);
    Clear(folder);
  }
  Write(kOther, u"2027.vrj", data + 1, split);
  Write(kOther, u"2027.vrt", data + 1 + split, size - 1 - split);
  ResetJournalForTests();

  // Merged into an empty journal: as many records as the files read as holding.
  Seen merged;
  if (MergeJournalFrom(u"\\Other") != 0) abort();
  ReadJournal(Count, &merged);
  // The files themselves as this device's journal, then one append: it reads back last.
  Clear(kFolder);
  Write(kFolder, u"2027.vrj", data + 1, split);
  Write(kFolder, u"2027.vrt", data + 1 + split, size - 1 - split);
  ResetJournalForTests();
  Seen before;
  ReadJournal(Count, &before);
  JournalRecord record{};
  record.utc_millis = pf::kVirtualWallClockStart;
  record.kind = kJournalAnswer;
  record.millis = 1234;
  pf::TextCopy(record.word, kJournalWordUnits, u"fuzz");
  if (AppendJournalRecord(record) != 0) abort();
  Seen after;
  ReadJournal(Count, &after);
  if (after.count != before.count + 1 || pf::TextLength(after.last.word) != 4 ||
      after.last.millis != 1234) {
    abort();
  }
  if (merged.count != before.count) abort();  // a merge takes what reads, nothing else
  return 0;
}
