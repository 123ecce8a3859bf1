// The script parser: every command's form, comments, and a clear error naming the line;
// and the runner's keys as they reach a program: what the desktop's keyboard sends.
#include <gtest/gtest.h>

#include "platform/launcher/scenario.h"
#include "platform/launcher/script.h"
#include "platform/ui/input.h"
#include "support/temp_folder.h"
#include "tiny_program.h"

namespace {

using pf::ScriptCommand;

// Key names are matched whatever their case, as the mixed spellings of the rows show. A name maps
// to three separate values: the virtual key, the character typed along with it, and the modifiers
// held.
TEST(ScriptTest, TheDesktopKeysHaveNames) {
  struct Case {
    const char* name;
    int virtual_key;
    // 0 means that the key types no character. In these rows just the plain space bar has one;
    // with Ctrl held even space gives 0.
    char16_t unit;
    uint8_t modifiers;
  };
  const Case cases[] = {
      {"escape", pf::kKeyEscape, 0, 0},
      {"Insert", pf::kKeyInsert, 0, 0},
      {"DELETE", pf::kKeyDelete, 0, 0},
      {"space", pf::kKeySpace, u' ', 0},  // the space bar types its blank too
      {"tab", pf::kKeyTab, 0, 0},
      {"Home", pf::kKeyHome, 0, 0},
      {"end", pf::kKeyEnd, 0, 0},
      {"pageup", pf::kKeyPageUp, 0, 0},
      {"PageDown", pf::kKeyPageDown, 0, 0},
      {"ctrl+a", 'A', 0, pf::kModControl},  // under Ctrl no character
      {"Ctrl+A", 'A', 0, pf::kModControl},
      {"ctrl+7", '7', 0, pf::kModControl},
      {"ctrl+home", pf::kKeyHome, 0, pf::kModControl},
      {"ctrl+space", pf::kKeySpace, 0, pf::kModControl},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<ScriptCommand> commands;
    std::string error;
    ASSERT_TRUE(pf::ParseScript(std::string("key ") + c.name, "s.txt", &commands, &error)) << error;
    // Has to be an ASSERT: the lines below index commands[0], which would be out of range if the
    // parser had returned nothing.
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].virtual_key, c.virtual_key);
    EXPECT_EQ(commands[0].unit, c.unit);
    EXPECT_EQ(commands[0].modifiers, c.modifiers);
  }
}

// One script holds all the plain forms, so it also covers what surrounds them: skipped lines,
// indentation, a CR before the line feed, and a last line without a line end.
TEST(ScriptTest, EveryCommandParses) {
  const std::string text =
      "# a comment\n"
      "\n"
      "   \t\n"
      "tap 44 176\r\n"
      "down 0 0\n"
      "  move 10 20\n"
      "up 32767 5\n"
      "key left\n"
      "key ENTER\n"
      "key backspace\n"
      "key a\n"
      "key 7\n"
      "key \xC3\xB1\n"  // ñ: a character without a key of its own
      "type hola  mundo\n"
      "wait 1600\n"
      "shot after.png\n"
      "exit";
  std::vector<ScriptCommand> commands;
  std::string error;
  ASSERT_TRUE(pf::ParseScript(text, "s.txt", &commands, &error)) << error;
  // The text has 17 lines. The comment, the empty line and the line of blanks yield no command,
  // which leaves 14.
  ASSERT_EQ(commands.size(), 14u);
  EXPECT_EQ(commands[0].kind, ScriptCommand::kTap);
  EXPECT_EQ(commands[0].x, 44);
  EXPECT_EQ(commands[0].y, 176);
  EXPECT_EQ(commands[0].line, 4);
  EXPECT_EQ(commands[1].kind, ScriptCommand::kDown);
  EXPECT_EQ(commands[2].kind, ScriptCommand::kMove);
  EXPECT_EQ(commands[2].y, 20);
  EXPECT_EQ(commands[3].kind, ScriptCommand::kUp);
  // 32767 is the largest coordinate tried here, and it must come through unchanged; 99999 is
  // refused in the bad-line test below.
  EXPECT_EQ(commands[3].x, 32767);
  struct Key {
    int virtual_key;
    char16_t unit;
  };
  // A letter's virtual key is its capital, while the unit keeps the letter as written: "key a"
  // gives 'A' and u'a'. Enter and backspace carry no unit, and ñ has virtual key 0, so it can be
  // told apart by its unit alone.
  const Key keys[] = {{pf::kKeyLeft, 0}, {pf::kKeyReturn, 0}, {pf::kKeyBack, 0},
                      {'A', u'a'},       {'7', u'7'},         {0, u'ñ'}};
  // Commands 0 to 3 are the stylus lines, so the six keys sit at 4 to 9, and the type command
  // follows at 10. A line added to the script above shifts these indices.
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(commands[4 + i].kind, ScriptCommand::kKey);
    EXPECT_EQ(commands[4 + i].virtual_key, keys[i].virtual_key);
    EXPECT_EQ(commands[4 + i].unit, keys[i].unit);
  }
  EXPECT_EQ(commands[10].kind, ScriptCommand::kType);
  EXPECT_EQ(commands[10].text, "hola  mundo") << "the rest of the line, inner blanks kept";
  EXPECT_EQ(commands[11].milliseconds, 1600);
  EXPECT_EQ(commands[12].text, "after.png");
  EXPECT_EQ(commands[13].kind, ScriptCommand::kExit);
  EXPECT_EQ(commands[13].line, 17);
}

TEST(ScriptTest, ABadLineStopsTheWholeScriptNamingTheLine) {
  // One message serves all the clock mistakes below, whether the form is wrong, a field is out of
  // range or something follows the offset.
  const char* kClockComplaint =
      "s.txt:3: clock needs a UTC time and perhaps an offset: clock 2027-01-04T22:58[:SS] "
      "[+HH:MM]";
  struct Case {
    const char* line;
    const char* error;
  };
  // The messages are compared whole, so rewording one in the parser means changing it here too.
  // Command names must be in small letters ("TAP" is unknown), unlike key names. After "ctrl+" an
  // empty or second "ctrl+" makes the whole word an unknown key, while a character without a key
  // of its own gets a message about ctrl+ itself.
  const Case cases[] = {
      {"tapp 1 2", "s.txt:3: unknown command 'tapp'"},
      {"TAP 1 2", "s.txt:3: unknown command 'TAP'"},
      {"tap 1", "s.txt:3: tap needs two coordinates: tap X Y"},
      {"tap 1 2 3", "s.txt:3: tap needs two coordinates: tap X Y"},
      {"tap -1 2", "s.txt:3: tap needs two coordinates: tap X Y"},
      {"down 1 99999", "s.txt:3: down needs two coordinates: down X Y"},
      {"move 1.5 2", "s.txt:3: move needs two coordinates: move X Y"},
      {"up x y", "s.txt:3: up needs two coordinates: up X Y"},
      {"key", "s.txt:3: key needs one key name or character"},
      {"key esc",
       "s.txt:3: unknown key 'esc' (left, up, right, down, enter, backspace, escape, insert, "
       "delete, space, tab, home, end, pageup, pagedown, ctrl+KEY or one character)"},
      {"key ctrl+",
       "s.txt:3: unknown key 'ctrl+' (left, up, right, down, enter, backspace, "
       "escape, insert, delete, space, tab, home, end, pageup, pagedown, ctrl+KEY "
       "or one character)"},
      {"key ctrl+\xC3\xB1", "s.txt:3: ctrl+ needs a letter, a digit or a key name, not '\xC3\xB1'"},
      {"key ctrl+ctrl+a",
       "s.txt:3: unknown key 'ctrl+ctrl+a' (left, up, right, down, enter, "
       "backspace, escape, insert, delete, space, tab, home, end, pageup, "
       "pagedown, ctrl+KEY or one character)"},
      {"key a b", "s.txt:3: key needs one key name or character"},
      {"type", "s.txt:3: type needs a text"},
      {"type \xFF\xFE", "s.txt:3: type needs UTF-8 text"},
      {"wait", "s.txt:3: wait needs milliseconds from 0 to 86400000"},
      {"wait -5", "s.txt:3: wait needs milliseconds from 0 to 86400000"},
      {"wait 99999999999", "s.txt:3: wait needs milliseconds from 0 to 86400000"},
      {"shot", "s.txt:3: shot needs a file name ending in .png"},
      {"shot picture.jpg", "s.txt:3: shot needs a file name ending in .png"},
      {"exit now", "s.txt:3: exit takes no arguments"},
      {"clock", kClockComplaint},
      {"clock 2027-01-04", kClockComplaint},
      {"clock 2027-02-29T10:00", kClockComplaint},  // not a leap year
      {"clock 2027-01-04T24:00", kClockComplaint},
      {"clock 1969-12-31T23:59", kClockComplaint},
      {"clock 2027-01-04T10:00:60", kClockComplaint},
      {"clock 2027-01-04T10:00x", kClockComplaint},
      {"clock 2027-01-04T10:00 +1", kClockComplaint},
      {"clock 2027-01-04T10:00 +15:00", kClockComplaint},
      {"clock 2027-01-04T10:00 +01:00 x", kClockComplaint},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    std::vector<ScriptCommand> commands;
    std::string error;
    std::string text = std::string("wait 10\n# fine so far\n") + c.line + "\nexit\n";
    EXPECT_FALSE(pf::ParseScript(text, "s.txt", &commands, &error));
    EXPECT_EQ(error, c.error);
    EXPECT_TRUE(commands.empty()) << "nothing of a bad script runs";
  }
}

TEST(ScriptTest, TheClockTakesAUtcTimeAndAnOffset) {
  std::vector<ScriptCommand> commands;
  std::string error;
  ASSERT_TRUE(
      pf::ParseScript("clock 2027-01-04T22:58\nclock 2028-02-29T00:00:59 -05:30\n"
                      "clock 1970-01-01T00:00 +14:00\n",
                      "c.txt", &commands, &error))
      << error;
  ASSERT_EQ(commands.size(), 3u);
  EXPECT_EQ(commands[0].kind, ScriptCommand::kClock);
  // The time is in milliseconds since 1970 in UTC: 20822 days and 82680 seconds make 1799103480
  // seconds, times 1000.
  EXPECT_EQ(commands[0].utc_millis, 1799103480000);
  EXPECT_EQ(commands[0].offset_minutes, 0);
  EXPECT_EQ(commands[1].utc_millis, 1835395259000);
  // The sign covers the minutes as well as the hours: -(5 * 60 + 30) = -330. The offset is kept
  // beside the time and not applied to it: utc_millis above is exactly 00:00:59 UTC of that day.
  EXPECT_EQ(commands[1].offset_minutes, -330);
  // The start of 1970 is the earliest time taken and gives 0; a minute earlier is refused in the
  // bad-line test. Likewise +14:00 passes here, as 840 minutes, and +15:00 fails there.
  EXPECT_EQ(commands[2].utc_millis, 0);
  EXPECT_EQ(commands[2].offset_minutes, 840);
}

TEST(ScriptTest, TheWheelTakesAPointAndNotches) {
  std::vector<ScriptCommand> commands;
  std::string error;
  ASSERT_TRUE(pf::ParseScript("wheel 30 120 -2\nwheel 0 0 1000\n", "w.txt", &commands, &error))
      << error;
  ASSERT_EQ(commands.size(), 2u);
  EXPECT_EQ(commands[0].kind, ScriptCommand::kWheel);
  EXPECT_EQ(commands[0].x, 30);
  EXPECT_EQ(commands[0].y, 120);
  EXPECT_EQ(commands[0].notches, -2);
  // The limit itself is allowed; 1001 is among the refused lines below.
  EXPECT_EQ(commands[1].notches, 1000);
  const char* complaint =
      "w.txt:1: wheel needs a point and notches: wheel X Y N (N from -1000 to 1000, not 0)";
  // Besides missing, extra and out-of-range numbers, a plus sign is refused: a positive count is
  // written without one. Zero notches is an error and not a wheel command that does nothing.
  for (const char* bad : {"wheel 30 120", "wheel 30 120 0", "wheel 30 120 1001", "wheel -1 2 3",
                          "wheel 30 120 +2", "wheel 30 120 2 2", "wheel 1 2 three"}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(pf::ParseScript(bad, "w.txt", &commands, &error));
    EXPECT_EQ(error, complaint);
  }
}

TEST(ScriptTest, EmptyAndGarbageScripts) {
  std::vector<ScriptCommand> commands;
  std::string error;
  EXPECT_TRUE(pf::ParseScript("", "e.txt", &commands, &error));
  EXPECT_TRUE(commands.empty());
  EXPECT_TRUE(pf::ParseScript("\n\n# only comments\n", "e.txt", &commands, &error));
  // The length must be given because the text holds a zero byte; built from the pointer alone, the
  // string would end after two bytes. The eight are four odd bytes, a blank and "tap".
  std::string garbage("\x01\x02\x00\xFF tap", 8);
  EXPECT_FALSE(pf::ParseScript(garbage, "g.txt", &commands, &error));
  // rfind from position 0 can match just at the start, so this tests the prefix and leaves open
  // how the message shows the unprintable bytes.
  EXPECT_EQ(error.rfind("g.txt:1: unknown command", 0), 0u) << error;
}

// ---- the runner, on the launcher tests' tiny program ----

struct Key {
  uint32_t message;
  // A virtual key in a down or up message, but a UTF-16 unit in a char message: "key a" gives 'A'
  // in the first and u'a' in the second.
  uintptr_t key;
  bool control_held;
  bool operator==(const Key&) const = default;
};
// Lets gtest print a readable list when two key sequences differ. Any message other than down or
// up is shown as "char".
std::ostream& operator<<(std::ostream& out, const Key& k) {
  const char* kind = k.message == pf::kMsgKeyDown ? "down"
                     : k.message == pf::kMsgKeyUp ? "up"
                                                  : "char";
  return out << kind << " " << k.key << (k.control_held ? " (ctrl)" : "");
}

// Counts the failed checks of the running test, fatal or not. It must be called while a test runs,
// since current_test_info() is null otherwise. With one failure from an earlier case, ExpectKeys
// starts from 1, and a child that adds none reports 1 - 1 = 0.
int FailuresSoFar() {
  const testing::TestResult* result =
      testing::UnitTest::GetInstance()->current_test_info()->result();
  int failures = 0;
  for (int i = 0; i < result->total_part_count(); ++i)
    failures += result->GetTestPartResult(i).failed() ? 1 : 0;
  return failures;
}

// Runs the script's lines on the tiny program and compares what its main window was sent.
void ExpectKeys(const std::string& script, const std::vector<Key>& expected) {
  std::vector<ScriptCommand> commands;
  std::string error;
  // A failed ASSERT returns from this helper alone, so the calling test goes on with its next
  // case.
  ASSERT_TRUE(pf::ParseScript(script, "s.txt", &commands, &error)) << error;
  TempFolder device;
  pf::headless::Options options;
  options.device_root = device.path();
  options.install_program_files = false;
  // The child inherits the failures of the cases before: only its own are counted.
  options.failure_count = [before = FailuresSoFar()] { return FailuresSoFar() - before; };
  pf::headless::ScenarioResult result = pf::headless::RunScenario(
      options, &tiny::Main,
      [&](pf::headless::Driver& driver) {
        for (const ScriptCommand& command : commands)
          pf::RunScriptCommand(command, "s.txt", driver);
        // The events are recorded in the child process that runs the program, so they must be
        // compared in there. The parent learns of a mismatch through result.failures.
        driver.Call([&expected] {
          std::vector<Key> keys;
          for (const tiny::KeyEvent& k : tiny::KeyEvents())
            keys.push_back(Key{k.message, k.key, k.control_held});
          EXPECT_EQ(keys, expected);
        });
      },
      60);
  // Both checks are needed: a scenario that hangs or cannot start may have counted no failure, and
  // one that completes may still have sent the wrong keys.
  EXPECT_TRUE(result.completed) << result.error;
  EXPECT_EQ(result.failures, 0);
}

constexpr uint32_t kDown = pf::kMsgKeyDown, kUp = pf::kMsgKeyUp, kChar = pf::kMsgChar;

TEST(ScriptRunTest, KeysComeAsTheDesktopKeyboardSendsThem) {
  struct Case {
    const char* line;
    std::vector<Key> keys;
  };
  const uintptr_t space = uintptr_t(pf::kKeySpace), control = uintptr_t(pf::kKeyControl);
  // A key with a character sends down, char, up, in that order; enter, tab and page down send no
  // char. With ctrl+a the Ctrl key wraps the letter: its own down already counts as held, its own
  // up no longer does, and no char comes between.
  const Case cases[] = {
      {"key space", {{kDown, space, false}, {kChar, u' ', false}, {kUp, space, false}}},
      {"key a", {{kDown, 'A', false}, {kChar, u'a', false}, {kUp, 'A', false}}},
      {"key enter",
       {{kDown, uintptr_t(pf::kKeyReturn), false}, {kUp, uintptr_t(pf::kKeyReturn), false}}},
      {"key tab", {{kDown, uintptr_t(pf::kKeyTab), false}, {kUp, uintptr_t(pf::kKeyTab), false}}},
      {"key pagedown",
       {{kDown, uintptr_t(pf::kKeyPageDown), false}, {kUp, uintptr_t(pf::kKeyPageDown), false}}},
      {"key \xC3\xB1", {{kChar, u'\u00F1', false}}},  // a character without a key
      {"key ctrl+a",
       {{kDown, control, true}, {kDown, 'A', true}, {kUp, 'A', true}, {kUp, control, false}}},
      // Typed text is key by key as well: the blank is the space bar.
      {"type a b\xC3\xB1",
       {{kDown, 'A', false},
        {kChar, u'a', false},
        {kUp, 'A', false},
        {kDown, space, false},
        {kChar, u' ', false},
        {kUp, space, false},
        {kDown, 'B', false},
        {kChar, u'b', false},
        {kUp, 'B', false},
        {kChar, u'\u00F1', false}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    // Each line gets a scenario and a device folder of its own, so no key events carry over from
    // the case before.
    ExpectKeys(c.line, c.keys);
  }
}

}  // namespace
