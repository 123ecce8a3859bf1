// Scripts for `verbarium --headless --script FILE`: one command a line.
//   tap X Y | down X Y | move X Y | up X Y     stylus, screen pixels
//   wheel X Y N     the mouse wheel over a pixel, N notches (> 0 up, < 0 down)
//   key NAME        left, up, right, down, enter, backspace, escape, insert, delete,
//                   space, tab, home, end, pageup, pagedown, or one character;
//                   ctrl+KEY holds Ctrl over a letter, a digit or a named key (ctrl+a)
//   type TEXT       the rest of the line, typed character by character
// Keys go as the desktop's keyboard sends them: a key down, the character it types (a
// letter, a digit, the blank; none for the other named keys or under Ctrl), a key up; Ctrl
// is pressed before the key and let go after it. A character without a key of its own
// (ñ, é) comes alone.
//   wait MS         lets virtual time pass
//   clock UTC [OFFSET]  sets the virtual wall clock: UTC as 2027-01-04T22:58[:SS], the
//                   learner's local time OFFSET from it as +HH:MM or -HH:MM (default +00:00);
//                   it moves on with the virtual time
//   shot FILE.png   a screenshot (relative to the current folder)
//   exit            closes the program's main window and ends the script
// Blank lines and lines starting with '#' are comments.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/backend/headless/driver.h"

namespace pf {

struct ScriptCommand {
  enum Kind { kTap, kDown, kMove, kUp, kKey, kType, kWait, kShot, kExit, kWheel, kClock };
  Kind kind = kTap;
  int line = 0;
  int x = 0, y = 0;        // stylus, wheel
  int notches = 0;         // wheel
  int virtual_key = 0;     // key: 0 when it only gives a character
  char16_t unit = 0;       // key: the character it gives (0: none)
  uint8_t modifiers = 0;   // key: kModControl for ctrl+KEY
  std::string text;        // type: UTF-8; shot: the file
  int milliseconds = 0;    // wait
  int64_t utc_millis = 0;  // clock
  int offset_minutes = 0;  // clock
};

// Checks the whole script; false with "NAME:LINE: message" in *error on the first bad line.
bool ParseScript(const std::string& text, const std::string& name,
                 std::vector<ScriptCommand>* commands, std::string* error);

// The commands as the steps of a driven run, up to "exit"; a closing step ends them.
std::vector<headless::Step> ScriptSteps(const std::vector<ScriptCommand>& commands,
                                        const std::string& name);
// Runs one command; false after "exit" (the main window was asked to close).
bool RunScriptCommand(const ScriptCommand& command, const std::string& name,
                      headless::Driver& driver);
// Runs the commands. Returns when the script ends or the program has ended.
void RunScript(const std::vector<ScriptCommand>& commands, const std::string& name,
               headless::Driver& driver);

}  // namespace pf
