// The script parser and runner of `verbarium --headless --script FILE`.
#include "platform/launcher/script.h"

#include <charconv>
#include <cstdio>

#include "platform/runtime.h"
#include "platform/text.h"
#include "platform/ui/input.h"
#include "platform/ui/window.h"

namespace pf {

namespace {

// Upper bound for X and Y in ParseArguments. The lower bound there is 0, so a negative coordinate
// is refused while the script is parsed.
constexpr int kLargestCoordinate = 32767;
// One day, 86,400,000 ms, which still fits an int. The complaint for a bad wait prints this value.
constexpr int kLongestWait = 24 * 60 * 60 * 1000;
constexpr int kMostNotches = 1000;

// What the desktop gives for a key: a key down, its character (0: none), a key up.
struct NamedKey {
  // Must be lower case: ParseKey lowers the script's word but not this name.
  const char* name;
  int virtual_key;
  // 0 makes PressKey leave out the character step between key down and key up.
  char16_t unit;
};
// ParseKey searches this table from the top. "space" and "tab" need names because arguments are
// split at blanks and tabs, so neither can be written as itself after "key". A new entry also
// belongs in kKeyNames, which is kept by hand.
constexpr NamedKey kNamedKeys[] = {
    {"left", kKeyLeft, 0},      {"up", kKeyUp, 0},         {"right", kKeyRight, 0},
    {"down", kKeyDown, 0},      {"enter", kKeyReturn, 0},  {"backspace", kKeyBack, 0},
    {"escape", kKeyEscape, 0},  {"insert", kKeyInsert, 0}, {"delete", kKeyDelete, 0},
    {"space", kKeySpace, u' '}, {"tab", kKeyTab, 0},       {"home", kKeyHome, 0},
    {"end", kKeyEnd, 0},        {"pageup", kKeyPageUp, 0}, {"pagedown", kKeyPageDown, 0},
};
constexpr char kKeyNames[] =
    "left, up, right, down, enter, backspace, escape, insert, delete, space, tab, home, end, "
    "pageup, pagedown, ctrl+KEY or one character";
// Lower case, as it is compared with the lowered argument: "Ctrl+A" works too.
constexpr char kControlPrefix[] = "ctrl+";

// A typed character as the desktop's keyboard gives it: letters, digits, the blank and the
// tab come with their keys, every other character alone.
void KeyOfCharacter(char16_t unit, ScriptCommand* key) {
  // Stays 0 for characters matched by none of the tests below, such as é or a full stop; PressKey
  // then sends the character alone.
  key->virtual_key = 0;
  key->unit = unit;
  // Both cases share the key code of the capital and differ only in unit: 'a' gives key 65 with
  // unit 'a', 'A' gives key 65 with unit 'A'.
  if (unit >= u'a' && unit <= u'z') key->virtual_key = int(unit - u'a' + u'A');
  if ((unit >= u'A' && unit <= u'Z') || (unit >= u'0' && unit <= u'9')) {
    key->virtual_key = int(unit);
  }
  if (unit == u' ') key->virtual_key = kKeySpace;
  // Same result as the "tab" entry of kNamedKeys, so a tab inside a typed text and "key tab"
  // produce the same steps.
  if (unit == u'\t') {
    key->virtual_key = kKeyTab;
    key->unit = 0;
  }
}

bool IsSpace(char c) {
  return c == ' ' || c == '\t';
}

std::vector<std::string> Tokens(const std::string& text) {
  std::vector<std::string> tokens;
  size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && IsSpace(text[i]))
      ++i;
    size_t start = i;
    while (i < text.size() && !IsSpace(text[i]))
      ++i;
    // Blanks at the end of the text leave start at i, and no empty token is added. A text of
    // blanks only gives an empty list.
    if (i > start) tokens.push_back(text.substr(start, i - start));
  }
  return tokens;
}

bool ParseNumber(const std::string& token, int lowest, int highest, int* value) {
  int parsed = 0;
  auto [end, problem] = std::from_chars(token.data(), token.data() + token.size(), parsed);
  // The whole token must be a number: "12x" stops before its end and an overflow reports a
  // problem. from_chars also takes no leading '+', so "+3" is refused while "-3" parses. *value is
  // written only on success.
  if (problem != std::errc() || end != token.data() + token.size()) return false;
  if (parsed < lowest || parsed > highest) return false;
  *value = parsed;
  return true;
}

std::string Trimmed(const std::string& text) {
  size_t start = 0, end = text.size();
  while (start < end && IsSpace(text[start]))
    ++start;
  while (end > start && IsSpace(text[end - 1]))
    --end;
  return text.substr(start, end - start);
}

// A key name or one character; false for anything else.
bool ParseKey(const std::string& name, ScriptCommand* key) {
  // Names go first and in any case ("Enter" is found); each has at least two letters, so none
  // hides a single character.
  for (const NamedKey& named : kNamedKeys) {
    if (AsciiLower(name) == named.name) {
      key->virtual_key = named.virtual_key;
      key->unit = named.unit;
      return true;
    }
  }
  std::u16string units = Utf8ToUtf16(name);
  // A character beyond U+FFFF takes two UTF-16 units and is refused here, though "type" accepts
  // it.
  if (units.size() != 1 || units[0] == u'\uFFFD') return false;
  KeyOfCharacter(units[0], key);
  return true;
}

// The keys of one key command (or of one typed character) as the desktop sends them.
void PressKey(const ScriptCommand& key, std::vector<headless::Step>* steps) {
  // "ctrl+a" becomes Ctrl down, A down, A up, Ctrl up; a plain "a" becomes A down, the character,
  // A up; "é" is the character alone.
  const bool control = (key.modifiers & kModControl) != 0;
  if (control) steps->push_back(headless::KeyStep(InputEvent::kKeyDown, kKeyControl, kModControl));
  if (key.virtual_key != 0) {
    steps->push_back(headless::KeyStep(InputEvent::kKeyDown, key.virtual_key, key.modifiers));
  }
  if (key.unit != 0) steps->push_back(headless::CharStep(key.unit));
  if (key.virtual_key != 0) {
    steps->push_back(headless::KeyStep(InputEvent::kKeyUp, key.virtual_key, key.modifiers));
  }
  // Ctrl is already up in its own key-up step, hence kModNone, whereas its key-down step carries
  // kModControl.
  if (control) steps->push_back(headless::KeyStep(InputEvent::kKeyUp, kKeyControl, kModNone));
}

// "2027-01-04T22:58" or "2027-01-04T22:58:30" (UTC) as milliseconds since 1970.
bool ParseUtc(const std::string& text, int64_t* utc_millis) {
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  char t = 0;
  int used = 0;
  // %n stores how much was read but does not count as a field, so a full match gives 6. The
  // separator is read with %c so that both 'T' and 't' can pass.
  const int fields = std::sscanf(text.c_str(), "%4d-%2d-%2d%c%2d:%2d%n", &year, &month, &day, &t,
                                 &hour, &minute, &used);
  if (fields != 6 || (t != 'T' && t != 't')) return false;
  // Anything left must be exactly ":SS". For "2027-01-04T22:58:30" used is 16 and more is 3,
  // together the 19 characters of the text; a trailing character breaks the sum.
  if (size_t(used) != text.size()) {
    int more = 0;
    if (std::sscanf(text.c_str() + used, ":%2d%n", &second, &more) != 1 ||
        size_t(used + more) != text.size()) {
      return false;
    }
  }
  // February has 29 here; the leap test below refuses the 29th in other years.
  static const int kDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  // The month is checked before it indexes kDays, so keep that order. The tests for negative
  // values matter because %2d accepts a sign: "-5" reads as hour -5.
  if (year < 1970 || year > 9999 || month < 1 || month > 12 || day < 1 || day > kDays[month - 1] ||
      (month == 2 && day == 29 && !leap) || hour > 23 || minute > 59 || second > 59 || hour < 0 ||
      minute < 0 || second < 0) {
    return false;
  }
  // Days from the civil date (March-based years).
  const int64_t y = year - (month <= 2 ? 1 : 0);
  // Plain division is enough, since y is at least 1969. An era is 400 years, or 146097 days.
  const int64_t era = y / 400;
  const int64_t year_of_era = y - era * 400;
  // Counting from March puts the leap day at the end of the year. January is month 10 there, so 4
  // January gives (153 * 10 + 2) / 5 + 4 - 1 = 309.
  const int64_t day_of_year = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const int64_t day_of_era = year_of_era * 365 + year_of_era / 4 - year_of_era / 100 + day_of_year;
  // The constant makes 1970-01-01 day 0. For 2027-01-04, era is 5 and day_of_era 9805: 730485 +
  // 9805 - 719468 = 20822 days.
  const int64_t days = era * 146097 + day_of_era - 719468;
  *utc_millis = ((days * 24 + hour) * 60 + minute) * 60000 + int64_t(second) * 1000;
  return true;
}

// "+01:00" or "-05:30" as minutes, at most 14 hours.
bool ParseOffset(const std::string& text, int* minutes) {
  int hours = 0, mins = 0, used = 0;
  // The sign is taken from text[0] and applied to the total, so "-00:30" gives -30 and "-05:30"
  // gives -330. "+14:00" passes, "+14:01" does not. A second sign, as in "+-1:30", is caught by
  // the test for negative hours.
  if (text.size() != 6 || (text[0] != '+' && text[0] != '-') ||
      std::sscanf(text.c_str() + 1, "%2d:%2d%n", &hours, &mins, &used) != 2 || used != 5 ||
      hours < 0 || mins < 0 || mins > 59 || hours * 60 + mins > 14 * 60) {
    return false;
  }
  *minutes = (text[0] == '-' ? -1 : 1) * (hours * 60 + mins);
  return true;
}

// The arguments of one line; an empty string when they are right, else the complaint.
std::string ParseArguments(const std::string& command, const std::string& rest,
                           ScriptCommand* parsed) {
  // "type" and "shot" read rest instead, because their text may contain blanks. Command names are
  // compared as written, so "Tap" is unknown, unlike key names.
  std::vector<std::string> arguments = Tokens(rest);
  static const struct {
    const char* name;
    ScriptCommand::Kind kind;
  } kStylus[] = {{"tap", ScriptCommand::kTap},
                 {"down", ScriptCommand::kDown},
                 {"move", ScriptCommand::kMove},
                 {"up", ScriptCommand::kUp}};
  for (const auto& stylus : kStylus) {
    if (command != stylus.name) continue;
    parsed->kind = stylus.kind;
    if (arguments.size() != 2 || !ParseNumber(arguments[0], 0, kLargestCoordinate, &parsed->x) ||
        !ParseNumber(arguments[1], 0, kLargestCoordinate, &parsed->y)) {
      return command + " needs two coordinates: " + command + " X Y";
    }
    return "";
  }
  if (command == "wheel") {
    parsed->kind = ScriptCommand::kWheel;
    if (arguments.size() != 3 || !ParseNumber(arguments[0], 0, kLargestCoordinate, &parsed->x) ||
        !ParseNumber(arguments[1], 0, kLargestCoordinate, &parsed->y) ||
        !ParseNumber(arguments[2], -kMostNotches, kMostNotches, &parsed->notches) ||
        parsed->notches == 0) {
      return "wheel needs a point and notches: wheel X Y N (N from -1000 to 1000, not 0)";
    }
    return "";
  }
  if (command == "key") {
    parsed->kind = ScriptCommand::kKey;
    if (arguments.size() != 1) return "key needs one key name or character";
    std::string key = arguments[0];
    const size_t prefix = sizeof(kControlPrefix) - 1;
    // A bare "ctrl+" does not count as the prefix; it goes to ParseKey whole and is reported as an
    // unknown key.
    const bool control = AsciiLower(key).rfind(kControlPrefix, 0) == 0 && key.size() > prefix;
    if (control) key = key.substr(prefix);
    if (!ParseKey(key, parsed)) return "unknown key '" + arguments[0] + "' (" + kKeyNames + ")";
    if (control) {
      // With Ctrl held the desktop gives no character, only the keys.
      if (parsed->virtual_key == 0) {
        return "ctrl+ needs a letter, a digit or a key name, not '" + key + "'";
      }
      parsed->modifiers = kModControl;
      // Needed for "ctrl+a" and "ctrl+space", for which ParseKey has set a character.
      parsed->unit = 0;
    }
    return "";
  }
  if (command == "type") {
    parsed->kind = ScriptCommand::kType;
    // The text starts after the one separating blank, so further blanks are typed.
    parsed->text = rest.empty() ? rest : rest.substr(1);
    // Catches both "type" alone and "type" followed by a single blank.
    if (parsed->text.empty()) return "type needs a text";
    if (Utf8ToUtf16(parsed->text).find(u'\uFFFD') != std::u16string::npos) {
      return "type needs UTF-8 text";
    }
    return "";
  }
  if (command == "wait") {
    parsed->kind = ScriptCommand::kWait;
    if (arguments.size() != 1 ||
        !ParseNumber(arguments[0], 0, kLongestWait, &parsed->milliseconds)) {
      return "wait needs milliseconds from 0 to " + std::to_string(kLongestWait);
    }
    return "";
  }
  if (command == "clock") {
    parsed->kind = ScriptCommand::kClock;
    // The count is tested first, so arguments[0] exists when it is read. Without a second argument
    // offset_minutes keeps its default of 0.
    if (arguments.empty() || arguments.size() > 2 || !ParseUtc(arguments[0], &parsed->utc_millis) ||
        (arguments.size() == 2 && !ParseOffset(arguments[1], &parsed->offset_minutes))) {
      return "clock needs a UTC time and perhaps an offset: clock 2027-01-04T22:58[:SS] "
             "[+HH:MM]";
    }
    return "";
  }
  if (command == "shot") {
    parsed->kind = ScriptCommand::kShot;
    parsed->text = Trimmed(rest);
    std::string lower = AsciiLower(parsed->text);
    // At least five characters, so ".png" alone is refused and size() - 4 cannot wrap around.
    // "A.PNG" passes.
    if (lower.size() < 5 || lower.compare(lower.size() - 4, 4, ".png") != 0) {
      return "shot needs a file name ending in .png";
    }
    return "";
  }
  if (command == "exit") {
    parsed->kind = ScriptCommand::kExit;
    if (!arguments.empty()) return "exit takes no arguments";
    return "";
  }
  return "unknown command '" + command + "'";
}

}  // namespace

bool ParseScript(const std::string& text, const std::string& name,
                 std::vector<ScriptCommand>* commands, std::string* error) {
  commands->clear();
  size_t start = 0;
  int line_number = 0;
  // start may equal the size: an empty text, or one ending in a newline, gives a last empty line,
  // which is skipped. An empty script is therefore valid and has no commands.
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    start = end + 1;
    ++line_number;
    // Lets scripts with CRLF line ends through; otherwise the '\r' would become part of the last
    // argument or of a typed text.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    size_t first = 0;
    while (first < line.size() && IsSpace(line[first]))
      ++first;
    // Only the first character after any blanks starts a comment, so "type #1" and "key #" are
    // commands.
    if (first == line.size() || line[first] == '#') {
      if (end == text.size()) break;
      continue;
    }
    size_t word_end = first;
    while (word_end < line.size() && !IsSpace(line[word_end]))
      ++word_end;
    std::string command = line.substr(first, word_end - first);
    ScriptCommand parsed;
    parsed.line = line_number;
    // The rest keeps its leading blank, which the "type" branch relies on when it drops one
    // character.
    std::string complaint = ParseArguments(command, line.substr(word_end), &parsed);
    if (!complaint.empty()) {
      *error = name + ":" + std::to_string(line_number) + ": " + complaint;
      // A bad line discards the good ones before it, so no part of a faulty script can run.
      commands->clear();
      return false;
    }
    commands->push_back(parsed);
    if (end == text.size()) break;
  }
  return true;
}

// The steps of one command; false for "exit", whose close ends the script.
bool AppendCommandSteps(const ScriptCommand& command, const std::string& name,
                        std::vector<headless::Step>* steps) {
  using headless::StylusStep;
  switch (command.kind) {
    case ScriptCommand::kTap:
      steps->push_back(StylusStep(InputEvent::kStylusDown, command.x, command.y));
      steps->push_back(StylusStep(InputEvent::kStylusUp, command.x, command.y));
      break;
    case ScriptCommand::kDown:
      steps->push_back(StylusStep(InputEvent::kStylusDown, command.x, command.y));
      break;
    case ScriptCommand::kMove:
      steps->push_back(StylusStep(InputEvent::kStylusMove, command.x, command.y));
      break;
    case ScriptCommand::kUp:
      steps->push_back(StylusStep(InputEvent::kStylusUp, command.x, command.y));
      break;
    case ScriptCommand::kWheel:
      steps->push_back(headless::WheelStep(command.x, command.y, command.notches));
      break;
    case ScriptCommand::kKey:
      PressKey(command, steps);
      break;
    case ScriptCommand::kType:
      // Goes by UTF-16 unit, so a character beyond U+FFFF becomes two character steps. Each unit
      // gets a fresh ScriptCommand and thus no modifiers; a capital is sent without a Shift step.
      for (char16_t unit : Utf8ToUtf16(command.text)) {
        ScriptCommand key;
        KeyOfCharacter(unit, &key);
        PressKey(key, steps);
      }
      break;
    case ScriptCommand::kWait:
      steps->push_back(headless::WaitStep(command.milliseconds));
      break;
    case ScriptCommand::kShot:
      // The values are captured by copy, so the step does not depend on command or name outliving
      // this call. The screen is composed when the step runs, not here.
      steps->push_back(headless::CallStep(
          [name, line = command.line, file = command.text] {
            // A failed save is only reported on stderr; the script goes on.
            if (!SavePng(ComposeScreen(), file)) {
              std::fprintf(stderr, "%s:%d: cannot save the screenshot '%s'\n", name.c_str(), line,
                           file.c_str());
            }
          },
          "shot " + command.text));
      break;
    case ScriptCommand::kClock:
      steps->push_back(headless::CallStep(
          [utc = command.utc_millis, offset = command.offset_minutes] {
            SetVirtualWallClock(utc, offset);
          },
          "clock"));
      break;
    case ScriptCommand::kExit:
      steps->push_back(headless::CloseStep());
      return false;
  }
  return true;
}

std::vector<headless::Step> ScriptSteps(const std::vector<ScriptCommand>& commands,
                                        const std::string& name) {
  std::vector<headless::Step> steps;
  for (const ScriptCommand& command : commands) {
    // The close step is already in the list, so commands after "exit" are dropped, although
    // ParseScript has checked them too.
    if (!AppendCommandSteps(command, name, &steps)) return steps;
  }
  // A script that ends without "exit" closes the program all the same.
  steps.push_back(headless::CloseStep());
  return steps;
}

bool RunScriptCommand(const ScriptCommand& command, const std::string& name,
                      headless::Driver& driver) {
  std::vector<headless::Step> steps;
  // For "exit" the close step still runs below before false is returned. No closing step is added
  // after other commands, so a caller that stops without "exit" leaves the program open.
  const bool goes_on = AppendCommandSteps(command, name, &steps);
  for (headless::Step& step : steps)
    driver.Run(std::move(step));
  return goes_on;
}

void RunScript(const std::vector<ScriptCommand>& commands, const std::string& name,
               headless::Driver& driver) {
  for (headless::Step& step : ScriptSteps(commands, name)) {
    // Asked before each step, since any of them may end the program; the remaining ones, the
    // closing step included, are then skipped.
    if (driver.ProgramEnded()) return;
    driver.Run(std::move(step));
  }
}

}  // namespace pf
