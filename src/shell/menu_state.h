// The application state that decides which menu items can be chosen: while an exercise or
// a tool window is open, the commands that would open another one are greyed.
#pragma once

enum MenuState : int {
  kMenuStateNoWordFile = 0,  // the library is empty
  kMenuStateIdle = 1,        // at least one Word File, nothing open over the main screen
  kMenuStateExercise = 2,    // an exercise or Review Words is open
  kMenuStateTool = 3,        // the Learning List Manager, Review Word Options or Progress is open
  kMenuStateAbout = 4,       // the About window is open
};

// Remembers the state and greys or enables the items of the menu bar's popups for it.
void SetMenuState(int state);
int GetMenuState();  // the last state set
// Idle when the Word File list holds an entry, else no Word File.
void RestoreMenuState();
