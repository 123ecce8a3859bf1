#include "worddata/options.h"

#include "context/program_context.h"
#include "platform/files.h"

namespace {

OptionsFile g_options{};

constexpr int kDefaultReviewSoundOrder = 1;  // every other slot defaults to 0

void OptionsPath(char16_t* out) {
  MakeProgramPath(out, pf::kMaxPath, u"dvrb.opt");
}

bool IsSlot(int slot) {
  return slot >= 0 && slot < kOptionSlotCount;
}

}  // namespace

void LoadOptions() {
  char16_t path[pf::kMaxPath];
  OptionsPath(path);
  pf::File* file = pf::OpenFileForReading(path);
  if (file == nullptr) {
    WriteDefaultOptions();
    return;
  }
  // A short file fills the whole slots it covers; the others keep their value.
  uint8_t bytes[kOptionsFileSize];
  const int got = pf::ReadFile(file, bytes, kOptionsFileSize);
  pf::CloseFile(file);
  for (int slot = 0; slot < kOptionSlotCount && 4 * slot + 4 <= got; ++slot) {
    const uint8_t* at = bytes + 4 * slot;
    g_options.slots[slot] = int32_t(uint32_t(at[0]) | uint32_t(at[1]) << 8 | uint32_t(at[2]) << 16 |
                                    uint32_t(at[3]) << 24);
  }
}

int CheckOptionsFileAt(const char16_t* path) {
  pf::File* file = pf::OpenFileForReading(path);
  if (file == nullptr) return -1;
  const int64_t size = pf::GetFileSize(file);
  pf::CloseFile(file);
  return size == kOptionsFileSize ? 0 : -1;
}

int SaveOptions() {
  uint8_t bytes[kOptionsFileSize];
  for (int slot = 0; slot < kOptionSlotCount; ++slot) {
    const uint32_t value = uint32_t(g_options.slots[slot]);
    for (int i = 0; i < 4; ++i)
      bytes[4 * slot + i] = uint8_t(value >> (8 * i));
  }
  char16_t path[pf::kMaxPath];
  OptionsPath(path);
  return pf::ReplaceFile(path, bytes, sizeof bytes) == 0 ? 1 : 0;
}

// One write of the whole file: a start killed during it leaves no file or the defaults,
// never a file that reads as settings the user did not choose.
void WriteDefaultOptions() {
  for (int slot = 0; slot < kOptionSlotCount; ++slot)
    g_options.slots[slot] = 0;
  g_options.slots[kReviewSoundOrderOption] = kDefaultReviewSoundOrder;
  SaveOptions();
}

void SetOption(int slot, int value) {
  if (!IsSlot(slot)) return;
  g_options.slots[slot] = value;
  SaveOptions();
}

int GetOption(int slot) {
  return IsSlot(slot) ? g_options.slots[slot] : -1;
}

int GetShowAltWord() {
  return g_options.slots[kShowAltWordOption];
}

void ResetOptionsForTests() {
  g_options = OptionsFile{};
}
