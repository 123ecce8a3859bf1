// The Learning List Manager: the Learning List of the open Word File as a list of words and
// meanings over the main screen, with its counts, where the user drops a word (it then
// counts as completed) or adds the next word by hand. Window class "Options Window".
#pragma once

#include "controls/content_panel.h"
#include "controls/framed_list_view.h"
#include "controls/push_button.h"
#include "platform/ui/window.h"

constexpr const char* kLearningListManagerClass = "Options Window";

// Everything the open manager owns. Its rows stand in Learning List order at all times:
// "Drop this Word" finds its word by the tapped row's position in the list.
struct LearningListManager {
  pf::Window* window = nullptr;  // null while closed
  int list_count = 0;            // the manager's copies, kept by its own adds and drops
  int total = 0;
  int completed = 0;
  ContentPanel stats;
  FramedListView list;
  PushButton add_button;
  PushButton drop_button;
  PushButton close_button;
};

// Opens the manager over the owner (the main window); nothing when it is open already or
// another window is open over the main screen. Non-zero when the manager is open afterwards.
int OpenLearningListManager(pf::Window* owner);
// The buttons' actions.
int CloseLearningListManager();
int ManagerAddWord();
int ManagerDropWord();

// For tests: the open manager, or null.
const LearningListManager* GetLearningListManager();
