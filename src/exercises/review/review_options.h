// Review Word Options: how Review Words presents a word (all at once, or step by step) and,
// step by step, when the recording plays. The working copies live for the program's run and
// reach the options file (slots 4 and 5) when the window closes.
#pragma once

#include "platform/resources/library.h"
#include "platform/ui/window.h"

struct CheckBox;
struct DropDownBox;

constexpr const char* kReviewOptionsClass = "ReviewOptionsWindow";
constexpr int kKeyMapPicture = 900;  // 193 x 154 of it shown
constexpr int kKeyMapWidth = 193;
constexpr int kKeyMapHeight = 154;

// The sound play order, in the order of the drop-down list.
enum SoundOrder : int {
  kSoundFirst = 0,  // before the word is shown
  kSoundWithWord = 1,
  kSoundAfterWord = 2,
  kSoundWithMeaning = 3,
  kSoundAfterMeaning = 4,
};
constexpr int kSoundOrderCount = 5;

// Once, while the main window is created, after the options file was read: loads the key
// map and takes the working copies from the options file.
void LoadReviewOptions(pf::Window* main_window, pf::Library* image_library);
int GetReviewProgressive();  // 0 or 1
int GetReviewSoundOrder();   // a SoundOrder

// Opens the window over the owner; 1 when it is open afterwards, 0 when it was open already.
int OpenReviewOptionsWindow(pf::Window* owner);
// Writes both settings to the options file, closes the window, restores the menu state.
void CloseReviewOptionsWindow();

// For tests: the open window and its controls, or null.
pf::Window* GetReviewOptionsWindow();
CheckBox* GetReviewOptionsCheckBox();
DropDownBox* GetReviewOptionsDropDown();
