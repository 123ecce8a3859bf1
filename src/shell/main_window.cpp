// The main window.
//   [SECTION] The main screen's controls and layout
//   [SECTION] Main-screen operations
//   [SECTION] Creation
//   [SECTION] Messages
#include "shell/main_window.h"

#include "context/program_context.h"
#include "controls/caption_bar.h"
#include "controls/check_box.h"
#include "controls/drawing.h"
#include "controls/exercise_counter.h"
#include "controls/framed_list_view.h"
#include "controls/group_frame.h"
#include "controls/message_box.h"
#include "controls/push_button.h"
#include "controls/speaker_button.h"
#include "controls/unicode_display.h"
#include "exercises/review/review_options.h"
#include "exercises/typing/on_screen_keyboard.h"
#include "platform/files.h"
#include "platform/gfx/font.h"
#include "platform/runtime.h"
#include "platform/shell/chrome.h"
#include "platform/text.h"
#include "platform/widgets/report_list.h"
#include "shell/main_commands.h"
#include "shell/menu_state.h"
#include "shell/status_panels.h"
#include "shell/word_file_notices.h"
#include "shell/word_file_updates.h"
#include "worddata/options.h"
#include "worddata/scores.h"
#include "worddata/word_file.h"
#include "worddata/word_library.h"

// ============================================================================
// [SECTION] The main screen's controls and layout
// ============================================================================

namespace {

// Runs the main window: MainWndProc builds the screen on creation, paints its fixed texts, passes
// commands on and takes the menu bar down at the end. The drop-down and the library are addressed
// by the same position, so a choice in the list goes through SelectWordFile to the path at that
// position, and the details, counts and buttons are refreshed after it. InstallMainScreenInterface
// hands these operations to the program context as functions. They share g_list_created: until it
// is set, the operations that use the list do nothing.
constexpr int kMenuBarId = 102;
constexpr int kScreenWidth = 240;
constexpr int kScreenHeight = 320;
constexpr char16_t kScreenSizeQuestion[] =
    u"Verbarium is designed to run on a device with a 240x320 pixel screen!\n\nClick 'Yes' to "
    u"start Verbarium anyway. Click 'No' to exit.";

// Main window client coordinates.
constexpr int kHeadingHeight = 11;
struct TextAt {
  int x, y;
  const char16_t* text;
};
constexpr TextAt kWordFilesHeading{8, 5, u"Spanish Word Files:"};
constexpr TextAt kDetailsHeading{10, 44, u"Word File Details:"};
constexpr TextAt kGreyTexts[] = {
    {127, 133, u"Learning List"},
    {127, 145, u"Incomplete Words:"},
};
constexpr pf::Color kGreyTextColour = pf::Rgb(128, 128, 128);
constexpr int kGreyTextHeight = 11;

constexpr pf::Rect kWordFileListRect{8, 20, 8 + 175, 20 + 19};
constexpr int kFindButtonX = 186;
constexpr int kFindButtonY = 19;
constexpr int kButtonFontHeight = 11;
constexpr pf::Rect kDetailsPanelRect{8, 60, 8 + 175, 60 + 65};

DropDownBox g_word_file_list;
bool g_list_created = false;
PushButton g_find_button;
// The shell keeps its state here between messages, so the activate and setting-change cases of
// MainWndProc must pass this same object.
pf::ShellActivationInfo g_activation;

void OnWordFileChosen(int position, int /*tag*/) {
  SelectWordFile(position);
}

int OnFindButton() {
  // Read before the dialog runs, since afterwards the count no longer tells whether the library
  // was empty. Going from 0 to 1 sets the idle state; a dialog that adds nothing leaves 0 and 0,
  // and a second file goes from 1 to 2, so neither touches the menu.
  const bool was_empty = GetWordFileCount() == 0;
  AddWordFileFromDialog();
  // The first Word File enables the commands that need one, as "Add a WordFile" does;
  // otherwise the menu state stays as it is.
  if (was_empty && GetWordFileCount() > 0) SetMenuState(kMenuStateIdle);
  return 0;
}

// ============================================================================
// [SECTION] Main-screen operations
// ============================================================================

void ListWordFile(const char16_t* display_name, int select) {
  if (!g_list_created) return;
  // The returned number of entries gives the new one's position: with three entries it is 2. This
  // needs entries to be appended in the order of the library's positions.
  const int count = AddDropDownItem(&g_word_file_list, display_name);
  // The box shows its selected item: the new one may be it already.
  if (g_word_file_list.box_window != nullptr) {
    pf::InvalidateRect(g_word_file_list.box_window, nullptr, false);
  }
  if (select != 1) return;
  SelectDropDownItem(&g_word_file_list, count - 1);
  SelectWordFile(count - 1);
}

void UnlistWordFile(int position) {
  if (!g_list_created) return;
  // The entry leaves the list before the reload, so a reload that goes by the list's selection
  // sees the list without it.
  RemoveDropDownItem(&g_word_file_list, position);
  ReloadCurrentWordFile();
  UpdateExerciseButtons();
}

// Makes two calls because the list and the open file are separate: the first moves the drop-down's
// selection, the second opens the file and refreshes the panel.
void ChooseWordFile(int position) {
  if (!g_list_created) return;
  SelectDropDownItem(&g_word_file_list, position);
  SelectWordFile(position);
}

void ReopenSelectedWordFile() {
  if (!g_list_created) return;
  SelectWordFile(GetDropDownSelection(&g_word_file_list));
}

// Opens the Word File at the position; false when it cannot be (then none is open, and
// the debug output says why; the screen shows nothing of it).
bool OpenListedWordFile(int position) {
  const char16_t* path = GetWordFilePath(position);
  // A position with no path ends here, before anything is opened, logged or told to the user.
  if (path == nullptr) return false;
  const bool opened = OpenWordFile(path) != nullptr;
  if (!opened) {
    pf::DebugOutput("OpenWordFile: %s: %s\n", pf::Utf16ToUtf8(path).c_str(),
                    GetWordFileFaultText());
  }
  // Runs for a file that opened as well as for one that did not, with the outcome passed along.
  TellOfDamage(path, opened);
  return opened;
}

}  // namespace

void SelectWordFile(int position) {
  // The result is not looked at: the three refreshes below run after a failed open too, so the
  // panel, counts and buttons follow whatever is open by then. A position of -1 opens nothing and
  // goes straight to them.
  if (position != -1) OpenListedWordFile(position);
  ShowWordFileDetails();  // blank for -1, and for a Word File that has gone
  UpdateExercisesToDo();
  UpdateExerciseButtons();
}

bool IsSelectedWordFileOpen() {
  if (!g_list_created) return false;
  // The selection and the open file can differ, for instance when the selected file failed to
  // open, so their paths are compared. An empty current path means that no file is open and never
  // counts as a match.
  const char16_t* selected = GetWordFilePath(GetDropDownSelection(&g_word_file_list));
  const char16_t* open = GetCurrentWordFilePath();
  return selected != nullptr && open[0] != 0 && pf::TextCompare(selected, open) == 0;
}

DropDownBox* GetWordFileList() {
  return g_list_created ? &g_word_file_list : nullptr;
}

void CloseWordFileList() {
  if (g_list_created) CloseDropDownList(&g_word_file_list);
}

void InstallMainScreenInterface() {
  MainScreenInterface functions;
  functions.add_word_file_to_list = ListWordFile;
  functions.remove_word_file_from_list = UnlistWordFile;
  functions.reload_current_word_file = ReopenSelectedWordFile;
  functions.update_word_file_details = ShowWordFileDetails;
  functions.update_exercises_to_do = RedrawExercisesToDo;
  functions.update_exercise_buttons = EnableExerciseButtons;
  functions.restore_menu_state = RestoreMenuState;
  // ChooseWordFile and not SelectWordFile, since a call from outside has to move the drop-down's
  // selection as well. The drop-down's own callback needs only SelectWordFile.
  functions.select_word_file = ChooseWordFile;
  SetMainScreenInterface(functions);
  InstallWordFileReplacer();
  SetMessageBoxFunction(ShowMessageBox);
}

// ============================================================================
// [SECTION] Creation
// ============================================================================

namespace {

// Has to run before RegisterControlClasses, which fetches the image library again through
// GetImageLibrary and hands it to the control classes.
void LoadResourceLibraries() {
  char16_t path[pf::kMaxPath];
  MakeProgramPath(path, pf::kMaxPath, u"ag.dll");
  SetImageLibrary(pf::LoadLibrary(path));  // a missing library is not reported
  MakeProgramPath(path, pf::kMaxPath, u"picmain.dll");
  SetPictureLibrary(pf::LoadLibrary(path));
}

// The classes of every control of the program, and their shared pictures.
void RegisterControlClasses(pf::Window* window) {
  pf::Library* images = GetImageLibrary();
  RegisterPushButtonClass(window, images);
  RegisterFramedListViewClass(window, images);
  RegisterCheckBoxClass(window, images);
  RegisterGroupFrameClass(GetAppInstance(), window, images);
  LoadFrameCorners(window, images);
  LoadCaptionBarImages(window, images);
  RegisterDropDownBoxClasses(window, images);
  RegisterUnicodeDisplayClass();
  RegisterExerciseCounterClass();
  RegisterKeyboardClass(images);
  RegisterSpeakerButtonClass(window, images);
  LoadReviewOptions(window, images);
}

// Asks on a screen of another size whether to go on; "No" ends the program at once.
void CheckScreenSize(pf::Window* window) {
  const pf::Size screen = pf::GetScreenSize();
  // Both sides have to match, so a 320x240 screen gets the question too.
  if (screen.width == kScreenWidth && screen.height == kScreenHeight) return;
  if (ShowProgramMessage(window, kScreenSizeQuestion, kMessageBoxYesNo) == 1) pf::ExitProcess(0);
}

void CreateMainScreenControls(pf::Window* window) {
  const pf::Rect& list = kWordFileListRect;
  CreateDropDownBox(&g_word_file_list, window, list.left, list.top, list.Width(), list.Height(),
                    OnWordFileChosen, 0, 0);
  // Set before the index is loaded and the folder scanned, because ListWordFile drops every entry
  // offered while the flag is false and the list would stay empty.
  g_list_created = true;
  LoadWordFileIndex();
  ScanWordFileFolder();
  CreatePushButton(&g_find_button, window, kFindButtonX, kFindButtonY, u"Find", kButtonFontHeight,
                   OnFindButton);
  const pf::Rect& panel = kDetailsPanelRect;
  CreateDetailsPanel(window, panel.left, panel.top, panel.Width(), panel.Height());
  CreateExercisesToDo(window);
  CreateExerciseButtons(window);
}

// The order matters: the libraries come first because the control classes take pictures from them,
// and the screen-size question is settled before the menu bar and the controls are made. The
// refreshes near the end are those of SelectWordFile, done once the details panel and the buttons
// exist.
intptr_t OnCreate(pf::Window* window) {
  LoadResourceLibraries();
  pf::RegisterReportListClass();
  RegisterControlClasses(window);
  CheckScreenSize(window);
  pf::Window* menu_bar = pf::CreateMenuBar(window, GetAppInstance(), kMenuBarId);
  SetMenuBarWindow(menu_bar);
  g_activation = pf::ShellActivationInfo{};
  CreateMainScreenControls(window);
  // The first listed Word File is opened; the list's selection, 0, matches it.
  if (GetWordFileCount() > 0) OpenListedWordFile(0);
  ShowWordFileDetails();
  UpdateExercisesToDo();
  UpdateExerciseButtons();
  SetOption(kHasStartedOption, 1);
  return 0;
}

// ============================================================================
// [SECTION] Messages
// ============================================================================

void DrawGreyTexts(pf::Canvas* dc) {
  pf::Font* font = pf::CreateFont(u"Tahoma", kGreyTextHeight, pf::kWeightBold);
  pf::Font* previous = pf::SelectFont(dc, font);
  pf::SetTextColor(dc, kGreyTextColour);
  pf::SetBackgroundMode(dc, pf::BackgroundMode::kTransparent);
  for (const TextAt& text : kGreyTexts)
    pf::DrawText(dc, text.x, text.y, text.text);
  // The font must be out of the canvas before it is deleted, so the previous one is selected again
  // first.
  pf::SelectFont(dc, previous);
  pf::DeleteFont(font);
}

void OnPaint(pf::Window* window) {
  pf::Canvas* dc = pf::BeginPaint(window, nullptr);
  if (dc == nullptr) return;
  const pf::Rect client = pf::GetClientRect(window);
  // Covers the whole client area, so it has to come before the headings and grey texts that lie on
  // it.
  PaintLinedBackground(dc, 0, 0, client.Width(), client.Height(), 1);
  DrawLabel(dc, kWordFilesHeading.x, kWordFilesHeading.y, kWordFilesHeading.text, kHeadingHeight);
  DrawLabel(dc, kDetailsHeading.x, kDetailsHeading.y, kDetailsHeading.text, kHeadingHeight);
  DrawGreyTexts(dc);
  pf::EndPaint(window, dc);
}

void OnDestroy() {
  pf::Window* menu_bar = GetMenuBarWindow();
  // The shared pointer is cleared before the window goes, so that SetMenuState finds null and
  // leaves the menu alone instead of using a destroyed window. IsWindow covers a menu bar that is
  // already gone.
  SetMenuBarWindow(nullptr);
  if (menu_bar != nullptr && pf::IsWindow(menu_bar)) pf::DestroyWindow(menu_bar);
  pf::PostQuitMessage(0);
}

}  // namespace

// A return of 0 marks a message as handled. A command that OnMainCommand does not take leaves the
// switch and reaches DefaultWindowProc, like the messages with no case here.
intptr_t MainWndProc(pf::Window* window, uint32_t message, uintptr_t wparam, intptr_t lparam) {
  switch (message) {
    case pf::kMsgCreate:
      return OnCreate(window);
    case pf::kMsgPaint:
      OnPaint(window);
      return 0;
    case pf::kMsgCommand:
      if (OnMainCommand(window, wparam)) return 0;
      break;
    // A stylus lifted over the main window itself closes a drop-down that is still open.
    case pf::kMsgStylusUp:
      CloseWordFileList();
      return 0;
    case pf::kMsgActivate:
      pf::ShellHandleActivate(window, wparam, lparam, &g_activation);
      return 0;
    case pf::kMsgSettingChange:
      pf::ShellHandleSettingChange(window, wparam, lparam, &g_activation);
      return 0;
    case pf::kMsgDestroy:
      OnDestroy();
      return 0;
    default:
      break;
  }
  return pf::DefaultWindowProc(window, message, wparam, lparam);
}
