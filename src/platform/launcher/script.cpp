// The script parser and runner of `verbarium --headless --script FILE`.
#include "platform/launcher/script.h"

#include <charconv>
#include <cstdio>

#include "platform/text.h"
#include "platform/ui/input.h"

namespace pf {

namespace {

constexpr int kLargestCoordinate = 32767;
constexpr int kLongestWait = 24 * 60 * 60 * 1000;
constexpr int kMostNotches = 1000;

struct NamedKey {
  const char* name;
  int virtual_key;
};
constexpr NamedKey kNamedKeys[] = {
    {"left", kKeyLeft},     {"up", kKeyUp},         {"right", kKeyRight},
    {"down", kKeyDown},     {"enter", kKeyReturn},  {"backspace", kKeyBack},
    {"escape", kKeyEscape}, {"insert", kKeyInsert}, {"delete", kKeyDelete},
};

bool IsSpace(char c) {
  return c == ' ' || c == '\t';
}

std::string Lower(std::string text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
  }
  return text;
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
    if (i > start) tokens.push_back(text.substr(start, i - start));
  }
  return tokens;
}

bool ParseNumber(const std::string& token, int lowest, int highest, int* value) {
  int parsed = 0;
  auto [end, problem] = std::from_chars(token.data(), token.data() + token.size(), parsed);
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

// The arguments of one line; an empty string when they are right, else the complaint.
std::string ParseArguments(const std::string& command, const std::string& rest,
                           ScriptCommand* parsed) {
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
    for (const NamedKey& named : kNamedKeys) {
      if (Lower(arguments[0]) == named.name) {
        parsed->virtual_key = named.virtual_key;
        return "";
      }
    }
    std::u16string units = Utf8ToUtf16(arguments[0]);
    if (units.size() != 1 || units[0] == u'\uFFFD') {
      return "unknown key '" + arguments[0] +
             "' (left, up, right, down, enter, backspace, escape, insert, delete or one "
             "character)";
    }
    char16_t unit = units[0];
    parsed->unit = unit;
    if (unit >= u'a' && unit <= u'z') parsed->virtual_key = int(unit - u'a' + u'A');
    if ((unit >= u'A' && unit <= u'Z') || (unit >= u'0' && unit <= u'9')) {
      parsed->virtual_key = int(unit);
    }
    return "";
  }
  if (command == "type") {
    parsed->kind = ScriptCommand::kType;
    // The text starts after the one separating blank, so further blanks are typed.
    parsed->text = rest.empty() ? rest : rest.substr(1);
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
  if (command == "shot") {
    parsed->kind = ScriptCommand::kShot;
    parsed->text = Trimmed(rest);
    std::string lower = Lower(parsed->text);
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
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    start = end + 1;
    ++line_number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    size_t first = 0;
    while (first < line.size() && IsSpace(line[first]))
      ++first;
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
    std::string complaint = ParseArguments(command, line.substr(word_end), &parsed);
    if (!complaint.empty()) {
      *error = name + ":" + std::to_string(line_number) + ": " + complaint;
      commands->clear();
      return false;
    }
    commands->push_back(parsed);
    if (end == text.size()) break;
  }
  return true;
}

void RunScript(const std::vector<ScriptCommand>& commands, const std::string& name,
               headless::Driver& driver) {
  for (const ScriptCommand& command : commands) {
    if (driver.ProgramEnded()) return;
    switch (command.kind) {
      case ScriptCommand::kTap:
        driver.Tap(command.x, command.y);
        break;
      case ScriptCommand::kDown:
        driver.Down(command.x, command.y);
        break;
      case ScriptCommand::kMove:
        driver.Move(command.x, command.y);
        break;
      case ScriptCommand::kUp:
        driver.Up(command.x, command.y);
        break;
      case ScriptCommand::kWheel:
        driver.Wheel(command.x, command.y, command.notches);
        break;
      case ScriptCommand::kKey:
        if (command.virtual_key != 0) driver.KeyDown(command.virtual_key);
        if (command.unit != 0) driver.Char(command.unit);
        if (command.virtual_key != 0) driver.KeyUp(command.virtual_key);
        break;
      case ScriptCommand::kType:
        driver.Type(command.text);
        break;
      case ScriptCommand::kWait:
        driver.Wait(command.milliseconds);
        break;
      case ScriptCommand::kShot:
        if (!driver.Screenshot(command.text)) {
          std::fprintf(stderr, "%s:%d: cannot save the screenshot '%s'\n", name.c_str(),
                       command.line, command.text.c_str());
        }
        break;
      case ScriptCommand::kExit:
        driver.Close();
        return;
    }
  }
  if (!driver.ProgramEnded()) driver.Close();
}

}  // namespace pf
