/*
 * Holds one current value each for the program's shared handles, folder and callbacks, and passes
 * calls from lower code up to the main screen and the message box through stored function
 * pointers. Pointer setters keep just the pointer and nothing here frees the object, so whoever
 * set it must keep it alive or set null before it goes.
 */
#include "context/program_context.h"

#include "platform/files.h"
#include "platform/text.h"

namespace {

pf::Instance* g_instance = nullptr;
pf::Window* g_main_window = nullptr;
pf::Window* g_menu_bar = nullptr;
// Starts as the root, so a path built before the folder is set is still absolute.
char16_t g_program_folder[pf::kMaxPath] = u"\\";
pf::Library* g_image_library = nullptr;
pf::Library* g_picture_library = nullptr;
MainScreenInterface g_main_screen;
MessageBoxFunction g_message_box = nullptr;
MessageObserver g_message_observer = nullptr;

}  // namespace

void SetAppInstance(pf::Instance* instance) {
  g_instance = instance;
}
pf::Instance* GetAppInstance() {
  return g_instance;
}
void SetMainWindow(pf::Window* window) {
  g_main_window = window;
}
pf::Window* GetMainWindow() {
  return g_main_window;
}
void SetMenuBarWindow(pf::Window* window) {
  g_menu_bar = window;
}
pf::Window* GetMenuBarWindow() {
  return g_menu_bar;
}

// Copies the whole path, then ends it in place: for "\Apps\Words.exe" cut becomes 1, then 6,
// leaving "\Apps\". A path without a backslash leaves an empty folder.
void SetProgramFolderFromPath(const char16_t* program_file_path) {
  pf::TextCopy(g_program_folder, pf::kMaxPath, program_file_path);
  size_t cut = 0;
  for (size_t i = 0; g_program_folder[i] != 0; ++i) {
    if (g_program_folder[i] == u'\\') cut = i + 1;
  }
  g_program_folder[cut] = 0;
}

const char16_t* GetProgramFolder() {
  return g_program_folder;
}
void SetImageLibrary(pf::Library* library) {
  g_image_library = library;
}
pf::Library* GetImageLibrary() {
  return g_image_library;
}
void SetPictureLibrary(pf::Library* library) {
  g_picture_library = library;
}
pf::Library* GetPictureLibrary() {
  return g_picture_library;
}

// The folder keeps its final backslash, so relative should start without one. It must not point
// into out, which is overwritten first.
void MakeProgramPath(char16_t* out, int capacity, const char16_t* relative) {
  pf::TextCopy(out, size_t(capacity), g_program_folder);
  pf::TextAppend(out, size_t(capacity), relative);
}

// Copies the whole table, so the caller's may be temporary; a default one turns the calls off
// again.
void SetMainScreenInterface(const MainScreenInterface& functions) {
  g_main_screen = functions;
}

// Like the forwarders below, tests its own pointer, so a partly filled table works.
void AddWordFileToList(const char16_t* display_name, int select) {
  if (g_main_screen.add_word_file_to_list)
    g_main_screen.add_word_file_to_list(display_name, select);
}
void RemoveWordFileFromList(int position) {
  if (g_main_screen.remove_word_file_from_list) g_main_screen.remove_word_file_from_list(position);
}
void SelectListedWordFile(int position) {
  if (g_main_screen.select_word_file) g_main_screen.select_word_file(position);
}

void ReloadCurrentWordFile() {
  if (g_main_screen.reload_current_word_file) g_main_screen.reload_current_word_file();
}
void UpdateWordFileDetails() {
  if (g_main_screen.update_word_file_details) g_main_screen.update_word_file_details();
}
void UpdateExercisesToDo() {
  if (g_main_screen.update_exercises_to_do) g_main_screen.update_exercises_to_do();
}
void UpdateExerciseButtons() {
  if (g_main_screen.update_exercise_buttons) g_main_screen.update_exercise_buttons();
}

void RestoreMainMenuState() {
  if (g_main_screen.restore_menu_state) g_main_screen.restore_menu_state();
}

void SetMessageBoxFunction(MessageBoxFunction function) {
  g_message_box = function;
}
// The observer runs even when no message box function is set.
int ShowProgramMessage(pf::Window* owner, const char16_t* text, int style) {
  if (g_message_observer != nullptr) g_message_observer(text, style);
  return g_message_box != nullptr ? g_message_box(owner, text, style, 0) : -1;
}
// Replaces the previous observer; null stops observing.
void SetMessageObserver(MessageObserver observer) {
  g_message_observer = observer;
}
