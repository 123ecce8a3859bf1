// What the Review scenarios share: a Word File whose words have recordings of distinct
// lengths (or none), the options and score files written before the program starts, and
// readers of the open Review: what its panel shows, the word recordings and beeps played.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "app/app_fixture.h"
#include "controls/check_box.h"
#include "controls/drop_down_box.h"
#include "controls/exercise_counter.h"
#include "controls/speaker_button.h"
#include "exercises/review/review_display.h"
#include "exercises/review/review_options.h"
#include "exercises/review/review_window.h"
#include "support/silent_wav.h"
#include "worddata/scores.h"

namespace review_test {

using app_test::Driver;
using app_test::Utf8;

// Kept in the program's own backslash form: MakeReviewWordFile converts it to a host path before
// writing, while MakeWords hands it to the index unchanged. Scores for its words are kept under
// the same stem, in data/Review.sf.
const std::u16string kWordFile = u"\\My Documents\\VRBS\\Review.xwf";

struct FixtureWord {
  std::string word;
  std::string meaning;
  // Also serves as the recording's identity, because RecordingsPlayed reports lengths only; two
  // words with equal lengths could not be told apart.
  int recording_ms;  // 0: no recording
};

inline void MakeReviewWordFile(const std::string& root, const std::vector<FixtureWord>& words) {
  std::vector<WordFileEntry> entries;
  for (const FixtureWord& word : words) {
    WordFileEntry entry;
    entry.word = pf::Utf8ToUtf16(word.word);
    entry.alt_word = pf::Utf8ToUtf16("el " + word.word);
    entry.meaning = pf::Utf8ToUtf16(word.meaning);
    // With 0 the entry's sound keeps its default, which is how a word without a recording is made.
    if (word.recording_ms > 0) entry.sound = SilentRecording(word.recording_ms);
    entries.push_back(entry);
  }
  std::string error;
  // A failed ASSERT leaves only this helper, so the caller carries on after the failure is
  // recorded.
  ASSERT_TRUE(WriteWordFileToHost(index_files::HostPath(root, index_files::HostRelative(kWordFile)),
                                  entries, &error))
      << error;
}

// Writes each value as four bytes, lowest first, whatever the host's byte order: 1000 (0x3E8)
// becomes E8 03 00 00. The cast to unsigned keeps the shifts well defined for negative values.
inline std::string Int32Bytes(const std::vector<int32_t>& values) {
  std::string bytes;
  for (int32_t value : values) {
    for (int i = 0; i < 4; ++i)
      bytes.push_back(char((uint32_t(value) >> (8 * i)) & 0xFF));
  }
  return bytes;
}

// A score file: the completed words (all four scores 1, bolComplete set) and the list.
inline std::string ScoreFileBytes(int word_count, const std::vector<int>& completed,
                                  const std::vector<int>& list) {
  // Layout: the word count, one 16-byte record per word, the completed total, the list length,
  // then the listed word indices. ReadScoreFile depends on these same offsets.
  std::string bytes = Int32Bytes({word_count});
  for (int word = 0; word < word_count; ++word) {
    bool done = false;
    for (int c : completed)
      done |= c == word;
    bytes += Int32Bytes({done ? 1 : 0});
    bytes.append(4, char(done ? 1 : 0));
    // Fills the record up to 16 bytes (4 for the flag, 4 for the scores, 8 here); ReadScoreFile
    // skips these.
    bytes.append(8, '\0');
  }
  // The total is the size of `completed`, not a recount of the flags, so the caller must pass
  // distinct indices below word_count.
  bytes += Int32Bytes({int32_t(completed.size()), int32_t(list.size())});
  for (int word : list)
    bytes += Int32Bytes({word});
  return bytes;
}

// The four scores and bolComplete of a word as the score file holds them.
struct StoredScore {
  // The -1 defaults cannot be mistaken for a stored 0 or 1.
  int complete = -1;
  int scores[4] = {-1, -1, -1, -1};
};
struct StoredScores {
  std::vector<StoredScore> words;
  int completed = -1;
  std::vector<int> list;
};
// Returns the defaults (no words, completed -1, empty list) when the file is too short for its
// header or for the records it announces.
inline StoredScores ReadScoreFile(const std::string& host_path) {
  StoredScores stored;
  const std::string bytes = ReadHostFile(host_path);
  // Inverse of Int32Bytes: starts at the highest byte and shifts down to the lowest. It does no
  // bounds check, so the size must be tested before each use.
  auto at = [&bytes](size_t offset) {
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i)
      v = v << 8 | uint8_t(bytes[offset + size_t(i)]);
    return int32_t(v);
  };
  if (bytes.size() < 4) return stored;
  const int count = at(0);
  // 12 is the word count plus the two totals. Six words need 12 + 96 = 108 bytes, with the
  // completed total at offset 100 and the list length at 104.
  if (bytes.size() < 12 + 16 * size_t(count)) return stored;
  for (int word = 0; word < count; ++word) {
    StoredScore score;
    score.complete = at(4 + 16 * size_t(word));
    for (int slot = 0; slot < 4; ++slot)
      score.scores[slot] = uint8_t(bytes[8 + 16 * size_t(word) + size_t(slot)]);
    stored.words.push_back(score);
  }
  stored.completed = at(4 + 16 * size_t(count));
  const int listed = at(8 + 16 * size_t(count));
  // Stops at the end of the bytes even if the stored length promises more. With six words, entry 0
  // lies at 108 and is read only if the file has at least 112 bytes.
  for (int i = 0; i < listed && 12 + 16 * size_t(count) + 4 * size_t(i) + 4 <= bytes.size(); ++i)
    stored.list.push_back(at(12 + 16 * size_t(count) + 4 * size_t(i)));
  return stored;
}

// ---- the open Review ----

struct ReviewSeen {
  bool open = false;
  std::vector<int> words;
  int position = -1;
  int current_word = -1;
  RevealState reveal;
  std::string word, meaning;  // the texts held
  int counter_total = -1, counter_current = -1;
  bool speaker_enabled = false;
  bool speaker_playing = false;
};

// Gathers everything within one Call, so the values belong to the same moment. With no Review
// open, `open` stays false and the numbers stay -1.
inline ReviewSeen LookAtReview(Driver& driver) {
  ReviewSeen seen;
  driver.Call([&seen] {
    const ReviewView* view = GetReviewView();
    if (view == nullptr) return;
    seen.open = true;
    for (int i = 0; i < view->words->count; ++i)
      seen.words.push_back(view->words->words[i]);
    seen.position = view->position;
    seen.current_word = view->current_word;
    seen.reveal = view->reveal;
    seen.word = Utf8(view->texts->Word);
    seen.meaning = Utf8(view->texts->Meaning);
    // The search goes by class alone, so if several counters exist the last one found supplies the
    // numbers.
    for (pf::Window* window : pf::FindWindowsByClass(kExerciseCounterClass)) {
      if (auto* counter = static_cast<ExerciseCounter*>(pf::GetWindowData(window))) {
        seen.counter_total = counter->total;
        seen.counter_current = counter->current;
      }
    }
    for (pf::Window* window : pf::FindWindowsByClass(kSpeakerButtonClass)) {
      if (auto* speaker = static_cast<SpeakerButton*>(pf::GetWindowData(window))) {
        seen.speaker_enabled = speaker->enabled != 0;
        seen.speaker_playing = speaker->playing != 0;
      }
    }
  });
  return seen;
}

// True when the panel shows exactly these texts (null: the box is empty).
inline bool PanelShows(Driver& driver, const char* word, const char* meaning) {
  // Draws the expected texts with the program's own DrawReviewDisplay and compares pixels. This
  // proves which texts are on the panel, not that the drawing routine itself is right. It is false
  // when no Review or panel exists.
  bool same = false;
  driver.Call([&] {
    const ReviewView* view = GetReviewView();
    if (view == nullptr || view->display == nullptr) return;
    const pf::Surface* shown = pf::GetWindowImage(view->display);
    pf::Canvas* expected = pf::CreateMemoryCanvas(shown->width, shown->height);
    // These strings must outlive the drawing call, since `texts` only points into them.
    const std::u16string word16 = pf::Utf8ToUtf16(word != nullptr ? word : "");
    const std::u16string meaning16 = pf::Utf8ToUtf16(meaning != nullptr ? meaning : "");
    ReviewDisplayTexts texts;
    if (word != nullptr) texts.word = word16.c_str();
    if (meaning != nullptr) texts.meaning = meaning16.c_str();
    DrawReviewDisplay(expected, shown->width, texts);
    // The speaker button covers its corner of the panel.
    same = true;
    for (int y = 0; y < shown->height && same; ++y) {
      for (int x = 0; x < shown->width; ++x) {
        // Skips the top right 21 by 15 pixels: at a width of 200, columns 179 to 199 of rows 0 to
        // 14.
        if (x >= shown->width - 21 && y < 15) continue;
        if (pf::GetPixel(shown, x, y) != pf::GetPixel(expected->target, x, y)) {
          same = false;
          break;
        }
      }
    }
    // Reached on a mismatch too, because the loops break instead of returning.
    pf::DeleteCanvas(expected);
  });
  return same;
}

// Lengths of the word recordings played from the `from`-th sound on.
inline std::vector<int> RecordingsPlayed(Driver& driver, size_t from) {
  // `from` is normally the size of driver.Sounds() taken just before the action under test, so
  // earlier recordings do not count. Beeps are filtered out.
  std::vector<int> lengths;
  const std::vector<pf::PlayedSound> sounds = driver.Sounds();
  for (size_t i = from; i < sounds.size(); ++i) {
    if (sounds[i].kind == pf::SoundKind::kWord) lengths.push_back(sounds[i].length_ms);
  }
  return lengths;
}

// Counterpart of RecordingsPlayed for beeps; a `from` of 0 covers the whole run.
inline int BeepsPlayed(Driver& driver, size_t from) {
  int beeps = 0;
  const std::vector<pf::PlayedSound> sounds = driver.Sounds();
  for (size_t i = from; i < sounds.size(); ++i)
    beeps += sounds[i].kind == pf::SoundKind::kBeep ? 1 : 0;
  return beeps;
}

// The scenarios call MakeWords and the Write helpers before Run, so the program finds the files
// when it starts.
class ReviewTest : public app_test::AppTest {
 protected:
  // The options file as the program keeps it: started once, the two review settings.
  void WriteOptions(int progressive, int sound_order) {
    // The two settings land in slots 4 and 5, unchecked, so a test can also store out-of-range
    // values such as 5 and 9.
    ASSERT_TRUE(WriteHostFile(ProgramHostPath("dvrb.opt"),
                              Int32Bytes({1, 0, 0, 0, progressive, sound_order})));
  }
  void WriteScores(int word_count, const std::vector<int>& completed,
                   const std::vector<int>& list) {
    ASSERT_TRUE(WriteHostFile(ProgramHostPath("data/Review.sf"),
                              ScoreFileBytes(word_count, completed, list)));
  }
  // Reads the file anew on each call, so a test can compare its state before and after a message
  // is answered.
  StoredScores Scores() { return ReadScoreFile(ProgramHostPath("data/Review.sf")); }

  void MakeWords(const std::vector<FixtureWord>& words) {
    MakeReviewWordFile(root(), words);
    index_files::WriteIndex(root(), {kWordFile});
  }
};

// Taps a push button of the open Review (or any open window) by its label.
inline void TapButton(Driver& driver, const char16_t* label) {
  screen_kit::ScreenKit(&driver).Tap(kPushButtonClass, label);
}

inline bool ButtonEnabled(Driver& driver, const char16_t* label) {
  screen_kit::ScreenKit kit(&driver);
  pf::Window* button = kit.Find(kPushButtonClass, label);
  bool enabled = false;
  // Takes the flag from the button's own record, not from how the button is drawn.
  kit.ReadRecord<PushButton>(button, [&enabled](const PushButton& b) { enabled = b.enabled != 0; });
  return enabled;
}

}  // namespace review_test
