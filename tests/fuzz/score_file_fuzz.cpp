// Any bytes as the score file of a small Word File: loading it and making a few changes
// must neither crash nor leave the state outside its Word File.
#include <stdlib.h>
#include <unistd.h>

#include <climits>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "context/program_context.h"
#include "platform/files.h"
#include "platform/runtime.h"
#include "support/scratch_device.h"
#include "worddata/scores.h"
#include "worddata/word_file.h"

namespace {

constexpr int kWordCount = 12;
const char16_t* kWordFilePath = u"\\My Documents\\Small.xwf";
const char16_t* kScorePath = u"\\Program Files\\Verbarium\\data\\Small.sf";
const std::u16string kDataFolder = u"\\Program Files\\Verbarium\\data\\";
const char16_t* kSetAsidePattern = u"\\Program Files\\Verbarium\\data\\Small.sf.*";

void PutU32(std::vector<uint8_t>* out, uint32_t value) {
  // The lowest byte goes first: 12 is stored as 0C 00 00 00.
  for (int shift = 0; shift < 32; shift += 8)
    out->push_back(uint8_t(value >> shift));
}

// A Word File of kWordCount words with one-unit texts and no sound.
void WriteSmallWordFile() {
  // The count follows 5648 zero bytes, so the table of record offsets starts at 5652.
  std::vector<uint8_t> image(5648, 0);
  PutU32(&image, kWordCount);
  // Two bytes, four texts of 4 bytes and a closing 4-byte zero make 22. With a 48-byte table the
  // first record is at 5700 and the second at 5722.
  const uint32_t record_size = 2 + 4 * 4 + 4;
  for (uint32_t i = 0; i < kWordCount; ++i)
    PutU32(&image, 5652 + 4 * kWordCount + i * record_size);
  for (uint32_t i = 0; i < kWordCount; ++i) {
    image.insert(image.end(), {0, 0});
    for (int text = 0; text < 4; ++text)
      image.insert(image.end(), {2, 0, uint8_t('a' + i), 0});
    PutU32(&image, 0);
  }
  if (pf::ReplaceFile(kWordFilePath, image.data(), image.size()) != 0) abort();
}

bool SetUpDevice() {
  SetUpScratchDevice(ScratchPlace::kMemory);
  WriteSmallWordFile();
  return true;
}

// Aborts unless the list holds distinct indexes of existing words. A count above 12 needs no check
// of its own: 13 indexes from 0 to 11 cannot all differ.
void CheckState() {
  const int count = GetLearningListCount();
  const int completed = GetCompletedCount();
  if (GetScoreWordCount() != kWordCount || count < 0 || completed < 0 || completed > kWordCount) {
    abort();
  }
  const int32_t* list = GetLearningList();
  for (int i = 0; i < count; ++i) {
    if (list[i] < 0 || list[i] >= kWordCount) abort();
    for (int j = 0; j < i; ++j) {
      if (list[j] == list[i]) abort();
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // A local static is set up once, at the first input; later inputs reuse the same device, hence
  // the clearing below.
  static const bool ready = SetUpDevice();
  (void)ready;
  if (size > size_t(INT_MAX)) return 0;
  // Each input starts without the score files earlier ones had set aside.
  std::vector<std::u16string> aside;
  pf::FindData found;
  if (pf::FindHandle* search = pf::FindFirstFile(kSetAsidePattern, &found)) {
    do {
      aside.push_back(found.name);
    } while (pf::FindNextFile(search, &found));
    pf::FindClose(search);
  }
  // The names were gathered first, so nothing is deleted while the search is still open.
  for (const std::u16string& name : aside)
    pf::DeleteDeviceFile((kDataFolder + name).c_str());
  pf::File* file = pf::CreateFileForWriting(kScorePath);
  if (file == nullptr) abort();
  pf::WriteFile(file, data, int(size));
  pf::CloseFile(file);

  if (OpenWordFile(kWordFilePath) == nullptr) abort();
  CheckState();
  // Taken before the changes below alter the list; word 0 stands in when the list is empty.
  const int first = GetLearningListCount() > 0 ? GetLearningList()[0] : 0;
  // The input's size also varies the calls: size % 4 gives a slot from 0 to 3.
  AddExerciseScore(first, size % 4);
  for (int slot = 0; slot < 4; ++slot)
    AddExerciseScore(kWordCount - 1, slot);
  // The loaded list may already hold this word; the next CheckState aborts if it is then there
  // twice.
  AddToLearningList(kWordCount - 1);
  ResetWordScores(int(size % kWordCount));
  DropFromLearningList(first);
  RetireCompletedWords();
  CheckState();
  for (int slot = 0; slot < 4; ++slot) {
    if (CountWordsToDo(slot) > GetLearningListCount()) abort();
  }
  // The extra element gives data() real storage even when no word is completed.
  std::vector<int32_t> completed(size_t(GetCompletedCount()) + 1);
  SetCompletedLearningListArray(completed.data(), GetCompletedCount());
  if (OpenWordFile(kWordFilePath) == nullptr) abort();  // the saved file reads back
  CheckState();
  return 0;
}
