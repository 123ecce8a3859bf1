// Program-wide values that nearly every part of the program reads, and the main-screen
// interface: the few calls by which lower code keeps the main screen in step with the data.
// The shell fills the interface in when the main screen exists; until then each call
// changes nothing.
#pragma once

#include "platform/resources/library.h"
#include "platform/resources/program_resources.h"
#include "platform/ui/window.h"

// ---- program-wide values ----
void SetAppInstance(pf::Instance* instance);
pf::Instance* GetAppInstance();
void SetMainWindow(pf::Window* window);
pf::Window* GetMainWindow();  // null until the main window's creation has returned
void SetMenuBarWindow(pf::Window* window);
pf::Window* GetMenuBarWindow();
// ProgramFolder: the program file's path cut directly after its last backslash.
void SetProgramFolderFromPath(const char16_t* program_file_path);
const char16_t* GetProgramFolder();
void SetImageLibrary(pf::Library* library);
pf::Library* GetImageLibrary();
void SetPictureLibrary(pf::Library* library);
pf::Library* GetPictureLibrary();

// Builds ProgramFolder + relative into out (capacity in units).
void MakeProgramPath(char16_t* out, int capacity, const char16_t* relative);

// ---- main-screen interface ----
struct MainScreenInterface {
  void (*add_word_file_to_list)(const char16_t* display_name, int select) = nullptr;
  void (*remove_word_file_from_list)(int position) = nullptr;
  void (*reload_current_word_file)() = nullptr;
  void (*update_word_file_details)() = nullptr;
  void (*update_exercises_to_do)() = nullptr;
  void (*update_exercise_buttons)() = nullptr;
  void (*restore_menu_state)() = nullptr;
  void (*select_word_file)(int position) = nullptr;  // chosen in the list, and opened
};
void SetMainScreenInterface(const MainScreenInterface& functions);

void AddWordFileToList(const char16_t* display_name, int select);
void RemoveWordFileFromList(int position);
void ReloadCurrentWordFile();
void UpdateWordFileDetails();
void UpdateExercisesToDo();
void UpdateExerciseButtons();
// The menu state of the main screen with nothing open over it: exercise and tool windows
// call this as they close.
void RestoreMainMenuState();
void SelectListedWordFile(int position);

// ---- the message box, for code below the controls ----
// The shell hands over the control toolkit's message box at start-up. Without it nothing is
// shown and the answer is -1, as for a box without an owner window.
using MessageBoxFunction = int (*)(pf::Window* owner, const char16_t* text, int style,
                                   int option_index);
void SetMessageBoxFunction(MessageBoxFunction function);
// Every message of the program goes through here: the observer (tests) sees its text and
// style first, then the message box shows it.
int ShowProgramMessage(pf::Window* owner, const char16_t* text, int style);
using MessageObserver = void (*)(const char16_t* text, int style);
void SetMessageObserver(MessageObserver observer);
