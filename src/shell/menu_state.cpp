#include "shell/menu_state.h"

#include "context/program_context.h"
#include "platform/shell/chrome.h"
#include "shell/main_commands.h"
#include "worddata/word_library.h"

namespace {

// Which commands each state leaves enabled. "Review Word Options" and "Exit" are never
// greyed and so are not listed; "Progress" is greyed only while no Word File is listed.
struct MenuItemStates {
  int command;
  bool enabled[5];  // by state 0 .. 4
};
constexpr MenuItemStates kMenuItemStates[] = {
    //                              0      1     2      3      4
    {kCommandReviewAllWords, {false, true, false, false, false}},        // "Review All Words"
    {kCommandReviewCompletedWords, {false, true, false, false, false}},  // "Review Completed Words"
    {kCommandReviewLearningList, {false, true, false, false, false}},    // "Review Learning List"
    {kCommandLearningListManager, {false, true, false, false, false}},   // "Learning List Manager"
    {kCommandAddWordFile, {true, true, false, false, false}},            // "Add a WordFile"
    {kCommandDropWordFile, {false, true, false, false, false}},          // "Drop this WordFile"
    {kCommandResetScores, {false, true, false, false, false}},           // "Reset WordFile Scores"
    {kCommandAbout, {true, true, false, false, false}},                  // "About.."
    {kCommandHelp, {false, true, false, false, false}},                  // "Help.."
    {kCommandProgress, {false, true, true, true, true}},                 // "Progress"
};

int g_menu_state = kMenuStateNoWordFile;

// Commands outside the table are never greyed.
bool IsCommandEnabledInState(int command, int state) {
  if (state < kMenuStateNoWordFile || state > kMenuStateAbout) return true;
  for (const MenuItemStates& item : kMenuItemStates) {
    if (item.command == command) return item.enabled[state];
  }
  return true;
}

}  // namespace

void SetMenuState(int state) {
  g_menu_state = state;
  pf::Window* menu_bar = GetMenuBarWindow();
  if (menu_bar == nullptr) return;
  for (const MenuItemStates& item : kMenuItemStates) {
    pf::EnableMenuCommand(menu_bar, item.command, IsCommandEnabledInState(item.command, state));
  }
}

int GetMenuState() {
  return g_menu_state;
}

void RestoreMenuState() {
  SetMenuState(GetWordFileCount() > 0 ? kMenuStateIdle : kMenuStateNoWordFile);
}
