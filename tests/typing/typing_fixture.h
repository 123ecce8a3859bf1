// What the Typing Exercise scenarios share: the real program on a fixture device with one
// Word File of Spanish words (accents, capitals, marks), score files written by hand, the
// exercise opened from the main screen, the answer typed on the on-screen keyboard or the
// desktop's, and the exercise's state and panes read on the device thread.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/app_fixture.h"
#include "controls/drawing.h"
#include "controls/push_button.h"
#include "exercises/typing/keyboard_layout.h"
#include "exercises/typing/on_screen_keyboard.h"
#include "exercises/typing/typing_exercise.h"
#include "platform/gfx/font.h"
#include "platform/runtime.h"
#include "platform/text.h"
#include "sound/sound_playback.h"
#include "support/screen_kit.h"
#include "word_file_writer.h"
#include "worddata/scores.h"

namespace typing_test {

using app_test::Driver;
using screen_kit::ScreenKit;

const std::u16string kPalabras = u"\\My Documents\\VRBS\\Palabras.xwf";
constexpr const char* kScoreFile = "data/Palabras.sf";

struct TestWord {
  const char16_t* word;
  const char16_t* meaning;
};
// clang-format off
const TestWord kWords[] = {
    {u"\u00E1rbol", u"tree"},
    {u"Madrid", u"the capital of Spain"},
    {u"\u00BFqu\u00E9?", u"what?"},
    {u"jard\u00EDn", u"garden"},
    {u"rat\u00F3n", u"mouse (the animal, and the one beside the computer)"},
    {u"men\u00FA", u"menu"},
    {u"ni\u00F1o", u"child"},
    {u"perro", u"dog"},
};
// clang-format on
constexpr int kWordCount = int(sizeof(kWords) / sizeof(kWords[0]));

// One word's record in a score file.
struct Scores {
  int complete = 0;
  int slot[4] = {0, 0, 0, 0};
};

struct StoredScores {
  int count = -1;
  std::vector<Scores> words;
  int completed = 0;
  std::vector<int> list;
};

inline std::string ScoreFileBytes(const std::vector<Scores>& words, int completed,
                                  const std::vector<int>& list) {
  std::string bytes;
  auto put = [&bytes](int32_t value) {
    for (int i = 0; i < 4; ++i)
      bytes.push_back(char((uint32_t(value) >> (8 * i)) & 0xFF));
  };
  put(int32_t(words.size()));
  for (const Scores& w : words) {
    put(w.complete);
    for (int slot : w.slot)
      bytes.push_back(char(slot));
    bytes.append(8, '\0');
  }
  put(completed);
  put(int32_t(list.size()));
  for (int word : list)
    put(word);
  return bytes;
}

inline StoredScores ParseScoreFile(const std::string& bytes) {
  StoredScores stored;
  size_t at = 0;
  auto get = [&bytes, &at]() {
    uint32_t value = 0;
    for (int i = 3; i >= 0; --i)
      value = value << 8 | uint8_t(at + size_t(i) < bytes.size() ? bytes[at + size_t(i)] : 0);
    at += 4;
    return int32_t(value);
  };
  if (bytes.size() < 4) return stored;
  stored.count = get();
  for (int i = 0; i < stored.count && at + 16 <= bytes.size(); ++i) {
    Scores w;
    w.complete = get();
    for (int& slot : w.slot)
      slot = uint8_t(bytes[at++]);
    at += 8;
    stored.words.push_back(w);
  }
  stored.completed = get();
  const int list_count = get();
  for (int i = 0; i < list_count && at + 4 <= bytes.size(); ++i)
    stored.list.push_back(get());
  return stored;
}

// The exercise as the program holds it, copied on the device thread.
struct Exercise {
  bool open = false;
  int word_count = 0;
  int position = 0;
  int current_word = -1;
  int state = kTypingAwaitingAnswer;
  std::u16string typed;
  std::u16string expected;
  std::vector<int> words;
};

// The on-screen keys that type a character: Shift for a capital, a dead key for an accent.
inline std::vector<int> KeysFor(char16_t c) {
  const int k = KeyOfCharacter(c);
  if (k >= 0) {
    if (c == LowerKeyTable[k]) return {k};
    return {kShiftPosition, k};
  }
  for (int dead = kGravePosition; dead <= kDiaeresisPosition; ++dead) {
    for (char16_t vowel : std::u16string(u"aeiou")) {
      const int key = KeyOfCharacter(vowel);
      if (ComposeAccent(dead, vowel) == c) return {dead, key};
      if (ComposeAccent(dead, char16_t(vowel - 32)) == c) return {dead, kShiftPosition, key};
    }
  }
  return {};  // no key types it
}

class TypingTest : public app_test::AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    std::vector<WordFileEntry> entries;
    for (const TestWord& w : kWords) {
      WordFileEntry entry;
      entry.word = w.word;
      entry.alt_word = w.word;
      entry.meaning = w.meaning;
      entries.push_back(entry);
    }
    std::string error;
    ASSERT_TRUE(WriteWordFileToHost(
        app_test::HostPath(root(), index_files::HostRelative(kPalabras)), entries, &error))
        << error;
  }

  // Scores for every word (the rest zero) and the Learning List, before the start.
  void WriteScores(const std::vector<Scores>& words, const std::vector<int>& list,
                   int completed = 0) {
    std::vector<Scores> all(words);
    all.resize(size_t(kWordCount));
    ASSERT_TRUE(WriteHostFile(ProgramHostPath(kScoreFile), ScoreFileBytes(all, completed, list)));
  }
  StoredScores ReadScores() { return ParseScoreFile(ReadHostFile(ProgramHostPath(kScoreFile))); }

  static Exercise LookAt(Driver& driver) {
    Exercise e;
    driver.Call([&e] {
      const TypingExerciseView view = LookAtTypingExercise();
      e.open = view.open;
      if (!view.open) return;
      e.word_count = view.word_count;
      e.position = view.position;
      e.current_word = view.current_word;
      e.state = view.typing_state;
      e.typed.assign(view.typed, size_t(view.typed_count));
      e.expected = view.expected;
      e.words.assign(view.exercise_words, view.exercise_words + view.word_count);
    });
    return e;
  }

  static void OpenExercise(Driver& driver) {
    ScreenKit(&driver).Tap(kPushButtonClass, u"Typing Exercise");
  }
  // The push button's own enabled flag (its window stays enabled either way).
  static bool ButtonEnabled(Driver& driver, const char16_t* label) {
    ScreenKit kit(&driver);
    bool enabled = false;
    kit.ReadRecord<PushButton>(kit.Find(kPushButtonClass, label),
                               [&enabled](const PushButton& b) { enabled = b.enabled != 0; });
    return enabled;
  }
  static void TapButton(Driver& driver, const char16_t* label) {
    ScreenKit(&driver).Tap(kPushButtonClass, label);
  }

  // Types on the on-screen keyboard, a key at a time at its middle.
  static void TypeOnScreen(Driver& driver, const std::u16string& text) {
    ScreenKit kit(&driver);
    pf::Window* keyboard = kit.Find(kKeyboardClass);
    ASSERT_NE(keyboard, nullptr) << "the keyboard is up";
    pf::Rect keys[kKeyCount];
    kit.ReadRecord<OnScreenKeyboard>(keyboard, [&keys](const OnScreenKeyboard& record) {
      for (int k = 0; k < kKeyCount; ++k)
        keys[k] = record.key_rectangles[k];
    });
    for (char16_t c : text) {
      const std::vector<int> taps = c == 8    ? std::vector<int>{kBackspacePosition}
                                    : c == 13 ? std::vector<int>{kEnterPosition}
                                              : KeysFor(c);
      ASSERT_FALSE(taps.empty()) << "no key types " << int(c);
      for (int k : taps)
        kit.Tap(keyboard,
                pf::Point{(keys[k].left + keys[k].right) / 2, (keys[k].top + keys[k].bottom) / 2});
    }
  }
  static void Enter(Driver& driver) { TypeOnScreen(driver, u"\r"); }

  // The expected word as the keyboard can type it: without the marks it has no key for.
  static std::u16string Typeable(const std::u16string& word) {
    std::u16string typeable;
    for (char16_t c : word) {
      if (c != u'\u00BF' && c != u'?' && c != u'\u00A1' && c != u'!') typeable.push_back(c);
    }
    return typeable;
  }

  // True when the feedback line shows exactly these texts (first at x 0, second at its x).
  static bool FeedbackShows(Driver& driver, const char16_t* first, pf::Color first_colour,
                            const char16_t* second = nullptr, pf::Color second_colour = 0,
                            int second_x = 0) {
    bool same = false;
    driver.Call([&] {
      std::vector<pf::Window*> windows = pf::FindWindowsByClass(kTypingFeedbackClass);
      if (windows.size() != 1) return;
      pf::Canvas* expected = pf::CreateMemoryCanvas(220, 14);
      PaintLinedBackground(expected, 0, 0, 220, 14, 1);
      pf::Font* font = pf::CreateFont(u"Tahoma", 11, pf::kWeightBold);
      pf::SelectFont(expected, font);
      pf::SetBackgroundMode(expected, pf::BackgroundMode::kTransparent);
      pf::SetTextColor(expected, first_colour);
      pf::DrawText(expected, 0, 0, first);
      if (second != nullptr) {
        pf::SetTextColor(expected, second_colour);
        pf::DrawText(expected, second_x, 0, second);
      }
      pf::SelectFont(expected, nullptr);
      pf::DeleteFont(font);
      same = expected->target->pixels == pf::GetWindowImage(windows[0])->pixels;
      pf::DeleteCanvas(expected);
    });
    return same;
  }

  static std::string ScreenFolder() {
    const std::string folder = std::string(VERBARIUM_BINARY_DIR) + "/screens/typing";
    std::filesystem::create_directories(folder);
    return folder;
  }
};

}  // namespace typing_test
