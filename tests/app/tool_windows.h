// What the Learning List Manager and About scenarios share: Word Files whose words carry
// recordings of different lengths (so a test tells which word was played), score files
// built from a few facts, readers of the manager's rows and buttons, and the menu items
// as the menu bar greys them.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <set>
#include <string>
#include <vector>

#include "app_fixture.h"
#include "controls/framed_list_view.h"
#include "controls/push_button.h"
#include "platform/gfx/font.h"
#include "shell/learning_list_manager.h"
#include "support/silent_wav.h"
#include "worddata/scores.h"

namespace app_test {

// ---- Word Files with recordings ----

// Word i's recording lasts RecordingMs(i).
inline int RecordingMs(int word) {
  return 100 * (word + 1);
}

// "palabra i" / "word i", each with its recording.
inline void MakeSpokenWordFile(const std::string& root, const std::u16string& device_path,
                               int words) {
  std::vector<WordFileEntry> entries;
  for (int i = 0; i < words; ++i) {
    WordFileEntry entry;
    entry.word = pf::Utf8ToUtf16("palabra " + std::to_string(i));
    entry.meaning = pf::Utf8ToUtf16("word " + std::to_string(i));
    entry.sound = SilentRecording(RecordingMs(i));
    entries.push_back(entry);
  }
  std::string error;
  ASSERT_TRUE(
      WriteWordFileToHost(HostPath(root, index_files::HostRelative(device_path)), entries, &error))
      << error;
}

// The lengths of the word recordings played since the first `from` sounds.
inline std::vector<int> WordRecordings(Driver& driver, size_t from = 0) {
  std::vector<int> lengths;
  const std::vector<pf::PlayedSound> sounds = driver.Sounds();
  for (size_t i = from; i < sounds.size(); ++i) {
    if (sounds[i].kind == pf::SoundKind::kWord) lengths.push_back(sounds[i].length_ms);
  }
  return lengths;
}

// ---- score files ----

struct Scores {
  int total = 0;
  std::set<int> completed;  // bolComplete and all four scores 1
  std::vector<int> list;    // the Learning List, in order
};

inline std::string ScoreFileBytes(const Scores& scores) {
  std::string bytes;
  auto put = [&bytes](int32_t value) {
    for (int i = 0; i < 4; ++i)
      bytes.push_back(char((uint32_t(value) >> (8 * i)) & 0xFF));
  };
  put(scores.total);
  for (int word = 0; word < scores.total; ++word) {
    const bool complete = scores.completed.count(word) != 0;
    put(complete ? 1 : 0);
    for (int slot = 0; slot < 4; ++slot)
      bytes.push_back(char(complete ? 1 : 0));
    bytes.append(8, '\0');
  }
  put(int32_t(scores.completed.size()));
  put(int32_t(scores.list.size()));
  for (int word : scores.list)
    put(word);
  return bytes;
}

// A stored score file read back.
struct StoredScores {
  int total = -1;
  struct Record {
    int complete;
    std::array<int, 4> score;
  };
  std::vector<Record> records;
  int completed = -1;
  std::vector<int> list;
};

inline StoredScores ParseScoreFile(const std::string& bytes) {
  StoredScores stored;
  size_t at = 0;
  auto get = [&bytes, &at](int32_t* value) {
    if (at + 4 > bytes.size()) return false;
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i)
      v = v << 8 | uint8_t(bytes[at + size_t(i)]);
    *value = int32_t(v);
    at += 4;
    return true;
  };
  int32_t value = 0;
  if (!get(&value)) return stored;
  stored.total = value;
  for (int word = 0; word < stored.total; ++word) {
    StoredScores::Record record{};
    if (!get(&value)) return stored;
    record.complete = value;
    for (int slot = 0; slot < 4; ++slot)
      record.score[size_t(slot)] = uint8_t(bytes[at + size_t(slot)]);
    at += 12;
    stored.records.push_back(record);
  }
  if (!get(&value)) return stored;
  stored.completed = value;
  int32_t count = 0;
  if (!get(&count)) return stored;
  for (int i = 0; i < count && get(&value); ++i)
    stored.list.push_back(value);
  return stored;
}

// ---- the manager as the program holds it ----

struct ManagerView {
  bool open = false;
  std::vector<std::pair<std::string, std::string>> rows;  // Word, Meaning
  int list_count = 0, total = 0, completed = 0;
  bool add_enabled = false, drop_enabled = false;
  int selection = -1;
  std::vector<int> scores_list;  // the Learning List in memory
};

inline ManagerView LookAtManager(Driver& driver) {
  ManagerView view;
  driver.Call([&view] {
    const LearningListManager* manager = GetLearningListManager();
    view.open = manager != nullptr;
    if (manager == nullptr) return;
    for (int i = 0; i + 1 < manager->list.row_texts.count; i += 2) {
      view.rows.push_back({Utf8(TextListAt(&manager->list.row_texts, i)),
                           Utf8(TextListAt(&manager->list.row_texts, i + 1))});
    }
    view.list_count = manager->list_count;
    view.total = manager->total;
    view.completed = manager->completed;
    view.add_enabled = manager->add_button.enabled != 0;
    view.drop_enabled = manager->drop_button.enabled != 0;
    view.selection = GetFramedListViewSelection(&manager->list);
    for (int i = 0; i < GetLearningListCount(); ++i)
      view.scores_list.push_back(GetLearningList()[i]);
  });
  return view;
}

// The rows "palabra i" / "word i" of these words.
inline std::vector<std::pair<std::string, std::string>> RowsOf(const std::vector<int>& words) {
  std::vector<std::pair<std::string, std::string>> rows;
  for (int word : words)
    rows.push_back({"palabra " + std::to_string(word), "word " + std::to_string(word)});
  return rows;
}

inline pf::Window* ManagerWindow(Driver& driver) {
  std::vector<pf::Window*> windows = driver.Windows(kLearningListManagerClass);
  return windows.size() == 1 ? windows[0] : nullptr;
}

// Taps a row of the manager's list (one of the rows shown without scrolling).
inline void TapManagerRow(Driver& driver, int row) {
  pf::Window* list_view = nullptr;
  int row_height = 0;
  driver.Call([&] {
    const LearningListManager* manager = GetLearningListManager();
    if (manager == nullptr) return;
    list_view = manager->list.list_view;
    row_height = pf::GetFontMetrics(manager->list.list_font).height + 2;
  });
  ASSERT_NE(list_view, nullptr) << "the manager is open";
  screen_kit::ScreenKit(&driver).Tap(list_view, pf::Point{30, row * row_height + row_height / 2});
}

// Taps the list below its last row.
inline void TapBelowManagerRows(Driver& driver) {
  pf::Window* list_view = nullptr;
  driver.Call([&] {
    if (const LearningListManager* manager = GetLearningListManager()) {
      list_view = manager->list.list_view;
    }
  });
  ASSERT_NE(list_view, nullptr);
  screen_kit::ScreenKit kit(&driver);
  const pf::Rect rect = kit.ScreenRect(list_view);
  kit.Tap(list_view, pf::Point{30, rect.Height() - 3});
}

// A popup laid exactly over the main window.
inline void ExpectCoversMainWindow(Driver& driver, pf::Window* window) {
  pf::Rect main_rect{};
  driver.Call([&] { main_rect = pf::GetWindowRect(GetMainWindow()); });
  const pf::Rect rect = screen_kit::ScreenKit(&driver).ScreenRect(window);
  EXPECT_EQ(rect.left, main_rect.left);
  EXPECT_EQ(rect.top, main_rect.top);
  EXPECT_EQ(rect.Width(), main_rect.Width());
  EXPECT_EQ(rect.Height(), main_rect.Height());
}

// ---- the menu as the menu bar greys it ----

// Every command of the menu and whether the menu bar shows it enabled in each state.
struct MenuItemRow {
  int command;
  std::array<bool, 5> enabled;  // in states 0 .. 4
};
inline constexpr MenuItemRow kMenuTable[] = {
    {40005, {false, true, false, false, false}}, {40006, {false, true, false, false, false}},
    {40007, {false, true, false, false, false}}, {40008, {false, true, false, false, false}},
    {50007, {true, true, false, false, false}},  {50008, {false, true, false, false, false}},
    {50009, {false, true, false, false, false}}, {41001, {true, true, false, false, false}},
    {41003, {false, true, false, false, false}}, {40011, {true, true, true, true, true}},
    {50006, {true, true, true, true, true}},     {40012, {false, true, true, true, true}},
};

// Checks every item of the menu bar against the column of the state.
inline void ExpectMenuShowsState(Driver& driver, int state) {
  for (const MenuItemRow& item : kMenuTable) {
    EXPECT_EQ(MenuCommandEnabled(driver, item.command), item.enabled[size_t(state)])
        << "command " << item.command << " with the menu in state " << state;
  }
  EXPECT_EQ(LookAtMainScreen(driver).menu_state, state);
}

}  // namespace app_test
