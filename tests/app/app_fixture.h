// What the app-level scenarios share: the real program run headless on a fixture device
// (the program's files installed, no demo Word Files unless asked for), the messages it
// showed, and readers of the main screen's state taken on the device thread.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "context/program_context.h"
#include "controls/drawing.h"
#include "controls/message_box.h"
#include "controls/push_button.h"
#include "platform/backend/headless/driver.h"
#include "platform/files.h"
#include "platform/gfx/font.h"
#include "platform/launcher/scenario.h"
#include "platform/shell/chrome.h"
#include "platform/shell/open_file_dialog.h"
#include "platform/shell/open_file_search.h"
#include "platform/text.h"
#include "shell/index_files.h"
#include "shell/main_commands.h"
#include "shell/main_window.h"
#include "shell/menu_state.h"
#include "shell/status_panels.h"
#include "shell/win_main.h"
#include "support/screen_kit.h"
#include "support/temp_folder.h"
#include "worddata/word_library.h"

namespace app_test {

using index_files::HostPath;
using index_files::MakeWordFile;
using index_files::ReadIndex;
using index_files::Utf8;
using index_files::WriteIndex;
using pf::headless::Driver;

constexpr int kClientTop = 26;  // the main window's client origin is at screen (0, 26)

// ---- the program, with the messages it shows written down ----

// A score file of 25 words: the first `completed` words completed, the Learning List
// 3..12, and the given slots of listed words set to 1.
inline std::string ScoreFileOfTwentyFive(int completed = 3,
                                         const std::map<int, std::vector<int>>& slots_set = {}) {
  std::string bytes;
  auto put = [&bytes](int32_t value) {
    for (int i = 0; i < 4; ++i)
      bytes.push_back(char((uint32_t(value) >> (8 * i)) & 0xFF));
  };
  put(25);
  for (int word = 0; word < 25; ++word) {
    const bool complete = word < completed;
    put(complete ? 1 : 0);
    char scores[4] = {char(complete), char(complete), char(complete), char(complete)};
    if (auto it = slots_set.find(word); it != slots_set.end()) {
      for (int slot : it->second)
        scores[slot] = 1;
    }
    bytes.append(scores, 4);
    bytes.append(8, '\0');
  }
  put(completed);
  put(10);
  for (int word = 3; word < 13; ++word)
    put(word);
  return bytes;
}

struct Shown {
  std::string text;
  int style;
};
inline std::vector<Shown> g_shown;
inline void ObserveMessage(const char16_t* text, int style) {
  g_shown.push_back({Utf8(text), style});
}
inline int ObservedVerbarium() {
  SetMessageObserver(ObserveMessage);
  return RunVerbarium();
}

inline int FailuresSoFar() {
  const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
  if (test == nullptr) return 0;
  const testing::TestResult* result = test->result();
  int failures = 0;
  for (int i = 0; i < result->total_part_count(); ++i) {
    failures += result->GetTestPartResult(i).failed() ? 1 : 0;
  }
  return failures;
}

inline std::string ScreenFolder() {
  const std::string folder = std::string(VERBARIUM_BINARY_DIR) + "/screens/app";
  std::filesystem::create_directories(folder);
  return folder;
}

// ---- the main screen as the program holds it ----

struct MainScreen {
  std::vector<std::string> items;  // the Word File list
  int selection = -1;
  std::vector<std::string> library;  // the library's paths
  int menu_state = -1;
  std::array<int, kExerciseButtonCount> buttons{};  // enabled flags
  int list_count = 0, total = 0, completed = 0;     // the details panel's numbers
  bool open = false;                                // IsSelectedWordFileOpen
};

inline MainScreen LookAtMainScreen(Driver& driver) {
  MainScreen screen;
  driver.Call([&screen] {
    if (DropDownBox* list = GetWordFileList()) {
      for (int i = 0; i < GetDropDownItemCount(list); ++i) {
        screen.items.push_back(Utf8(TextListAt(&list->items, i)));
      }
      screen.selection = GetDropDownSelection(list);
    }
    for (int i = 0; i < GetWordFileCount(); ++i)
      screen.library.push_back(Utf8(GetWordFilePath(i)));
    screen.menu_state = GetMenuState();
    for (int i = 0; i < kExerciseButtonCount; ++i) {
      PushButton* button = GetExerciseButton(i);
      screen.buttons[size_t(i)] = button != nullptr ? button->enabled : -1;
    }
    GetDetailsCounts(&screen.list_count, &screen.total, &screen.completed);
    screen.open = IsSelectedWordFileOpen();
  });
  return screen;
}

inline std::vector<Shown> TakeShown(Driver& driver) {
  std::vector<Shown> shown;
  driver.Call([&shown] {
    shown = g_shown;
    g_shown.clear();
  });
  return shown;
}

inline void PostCommand(Driver& driver, int command) {
  driver.Call([command] {
    pf::PostMessage(GetMainWindow(), pf::kMsgCommand, pf::MakeCommandParam(command));
  });
}

inline bool MenuCommandEnabled(Driver& driver, int command) {
  bool enabled = false;
  driver.Call(
      [&enabled, command] { enabled = pf::IsMenuCommandEnabled(GetMenuBarWindow(), command); });
  return enabled;
}

// The numbers of the interface sounds played since the first `from` sounds.
inline std::vector<int> InterfaceSounds(Driver& driver, size_t from = 0) {
  std::vector<int> numbers;
  const std::vector<pf::PlayedSound> sounds = driver.Sounds();
  for (size_t i = from; i < sounds.size(); ++i) {
    if (sounds[i].kind != pf::SoundKind::kInterface) continue;
    const std::u16string& path = sounds[i].path;
    const std::string name = Utf8(path.substr(path.find_last_of(u"/\\") + 1));
    numbers.push_back(std::atoi(name.c_str()));
  }
  return numbers;
}

// ---- the message box ----

enum class Answer { kYes, kNo, kCloseBox };

inline int OpenBoxes(Driver& driver) {
  return int(driver.Windows(kMessageBoxClass).size());
}

// Answers the one open box: its first button (" Yes " or " OK "), its second, or its close box.
inline void AnswerBox(Driver& driver, Answer answer) {
  std::vector<pf::Window*> boxes = driver.Windows(kMessageBoxClass);
  ASSERT_EQ(boxes.size(), 1u) << "one message box is open";
  screen_kit::ScreenKit kit(&driver);
  if (answer == Answer::kCloseBox) {
    // The close box is drawn on the caption bar, at its right end.
    kit.Tap(boxes[0], pf::Point{kMessageBoxWidth - 25 + 9, 11});
    return;
  }
  pf::Window* button = kit.Find(kPushButtonClass, answer == Answer::kNo ? u" No " : u" Yes ");
  if (button == nullptr && answer == Answer::kYes) button = kit.Find(kPushButtonClass, u" OK ");
  ASSERT_NE(button, nullptr) << "the box shows the answer's button";
  kit.Tap(button);
}

// ---- the open-file dialog ----

// Chooses the file of that device path in the open dialog: its row, then "OK".
inline void ChooseInOpenDialog(Driver& driver, const std::u16string& path) {
  int row = -1;
  int row_height = 0;
  driver.Call([&] {
    std::vector<pf::OpenableFile> files = pf::FindOpenableFiles(u"*.xwf");
    for (size_t i = 0; i < files.size(); ++i) {
      if (files[i].Path() == path) row = int(i);
    }
    pf::Font* rows = pf::CreateFont(u"Tahoma", 12, pf::kWeightNormal);
    row_height = pf::GetFontMetrics(rows).height + 2;
    pf::DeleteFont(rows);
  });
  ASSERT_GE(row, 0) << "the dialog lists " << Utf8(path);
  ASSERT_EQ(driver.Windows(pf::kOpenFileDialogClass).size(), 1u) << "the dialog is up";
  const int rows_top = pf::kTitleBarHeight + 48 + 16;
  driver.Tap(60, rows_top + row * row_height + row_height / 2);
  driver.Tap(122, 320 - 7 - 12);  // "OK"
  EXPECT_TRUE(driver.Windows(pf::kOpenFileDialogClass).empty());
}

// ---- the to-do window's lines ----

// True when the to-do window shows exactly these four lines on the ruled background.
inline bool ToDoShows(Driver& driver, const std::array<const char16_t*, 4>& lines) {
  bool same = false;
  driver.Call([&] {
    pf::Window* window = GetExercisesToDoWindow();
    if (window == nullptr) return;
    pf::Canvas* expected = pf::CreateMemoryCanvas(kExercisesToDoWidth, kExercisesToDoHeight);
    PaintLinedBackground(expected, 0, 0, kExercisesToDoWidth, kExercisesToDoHeight, 1);
    pf::Font* font = pf::CreateFont(u"Tahoma", 12, pf::kWeightBold);
    pf::SelectFont(expected, font);
    pf::SetTextColor(expected, pf::Rgb(128, 128, 128));
    pf::SetBackgroundMode(expected, pf::BackgroundMode::kTransparent);
    for (int i = 0; i < 4; ++i)
      pf::DrawText(expected, 0, 2 + 24 * i, lines[size_t(i)]);
    pf::SelectFont(expected, nullptr);
    pf::DeleteFont(font);
    same = expected->target->pixels == pf::GetWindowImage(window)->pixels;
    pf::DeleteCanvas(expected);
  });
  return same;
}

// ---- the fixture ----

class AppTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // With a Word File folder there already, the launcher adds no demo Word Files.
    std::filesystem::create_directories(root() + "/My Documents/VRBS");
    g_shown.clear();
  }

  const std::string& root() const { return device.path(); }
  // The host path of a program folder file, with the folders on the way created.
  std::string ProgramHostPath(const std::string& relative) const {
    return HostPath(root(), "Program Files/Verbarium/" + relative);
  }

  pf::headless::ScenarioResult Run(const std::function<void(Driver&)>& steps,
                                   pf::headless::Options options = {}) {
    options.device_root = root();
    options.failure_count = FailuresSoFar;
    pf::headless::ScenarioResult result =
        pf::headless::RunScenario(options, ObservedVerbarium, steps);
    EXPECT_TRUE(result.completed || result.program_exited) << result.error;
    EXPECT_EQ(result.failures, 0) << "see the failures reported above by the scenario";
    return result;
  }

  TempFolder device;
};

}  // namespace app_test
