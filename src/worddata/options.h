// The program's settings: six 32-bit slots kept in ProgramFolder + "dvrb.opt" (24 bytes,
// little-endian), read once at start and written at every change.
#pragma once

#include <cstdint>

constexpr int kOptionSlotCount = 6;
constexpr int kOptionsFileSize = 4 * kOptionSlotCount;

enum OptionSlot : int {
  kHasStartedOption = 0,
  kShowAltWordOption = 3,
  kReviewProgressiveOption = 4,
  kReviewSoundOrderOption = 5,
};

// The slots as stored.
struct OptionsFile {
  int32_t slots[kOptionSlotCount];
};

void LoadOptions();                   // reads the file, or creates it with the defaults
int SaveOptions();                    // 1 when written, 0 when it cannot be
void WriteDefaultOptions();           // every slot its default, then one save
void SetOption(int slot, int value);  // saves at once; a slot outside 0..5 is ignored
int GetOption(int slot);              // -1 for a slot outside 0..5
int GetShowAltWord();

// 0 when the file at the path is an options file as SaveOptions writes one (its size
// exactly); -1 otherwise (a restore checks one before it comes into the device).
int CheckOptionsFileAt(const char16_t* path);

// Back to the state before the file was read: every slot 0.
void ResetOptionsForTests();
