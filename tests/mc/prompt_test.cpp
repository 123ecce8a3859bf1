// The prompt controls of the exercise window: the QuestionDisplay's text per question and
// variant, the speaker button's playing state for the recording's length (none for a word
// without one), the space bar that waits for it as the button does, and the counter.
#include "controls/exercise_counter.h"
#include "controls/speaker_button.h"
#include "controls/unicode_display.h"
#include "window_fixture.h"

namespace mc_test {
namespace {

using PromptTest = WindowTest;

// Words 0 .. 9, every second one with a recording of 4 + word bytes.
std::vector<WordFileEntry> WordsWithSomeRecordings() {
  std::vector<WordFileEntry> words = TenWords();
  // Word i gets 4 + i bytes, so each recorded word has a length of its own: 4 bytes for word 0, 12
  // for word 8. The speaker test can then work out the playing time from the word's number alone.
  for (size_t i = 0; i < words.size(); i += 2)
    words[i].sound = std::vector<uint8_t>(4 + i, 'R');
  return words;
}

std::vector<int> BoxOfRecord(const UnicodeDisplay& d) {
  return {d.x, d.y, d.width, d.height};
}

// Copies the text while the record is being read, so the result does not depend on the display's
// own pointer afterwards. A null text gives an empty string.
std::u16string DisplayText(screen_kit::ScreenKit& kit) {
  std::u16string text;
  kit.ReadRecord<UnicodeDisplay>(kit.Find(kUnicodeDisplayClass), [&](const UnicodeDisplay& d) {
    if (d.text != nullptr) text = d.text;
  });
  return text;
}

TEST_F(PromptTest, TheDisplayShowsEachQuestionsPromptInItsVariantsFace) {
  struct Case {
    ChoiceVariant variant;
    int show_alt_word;
    const char* prompt_prefix;
    const char16_t* face;
    int size_base;
  };
  // A prompt is the prefix followed by the word's number, so word 3 reads "w3", "el w3" or "m3".
  // The first two cases differ in the option alone.
  const Case cases[] = {
      {WordMC, 0, "w", u"", 0},
      {WordMC, 1, "el w", u"", 0},
      {MeaningMC, 1, "m", u"Arial", 8},
  };
  for (const Case& c : cases) {
    SetOption(kShowAltWordOption, c.show_alt_word);
    OpenWords(TenWords());
    Start(c.variant);
    for (int question = 0; question < 2; ++question) {
      const std::string word = std::to_string(TheExercise().CurrentWord);
      EXPECT_EQ(DisplayText(kit), pf::Utf8ToUtf16(c.prompt_prefix + word));
      kit.Tap(kPushButtonClass, u"Next");
    }
    // Read after two taps on "Next", so the face, offset and box must also have survived a change
    // of question.
    kit.ReadRecord<UnicodeDisplay>(kit.Find(kUnicodeDisplayClass), [&](const UnicodeDisplay& d) {
      EXPECT_EQ(std::u16string(d.face), c.face);
      EXPECT_EQ(d.SizeBase, c.size_base);
      EXPECT_EQ(d.VerticalOffset, -7);
      EXPECT_EQ(BoxOfRecord(d), (std::vector<int>{10, 22, 220, 40}));
    });
    kit.Tap(kPushButtonClass, u"Close");
    EXPECT_TRUE(kit.All(kUnicodeDisplayClass).empty());
  }
}

TEST_F(PromptTest, TheSpeakerPlaysForTheRecordingsLengthAndNotForAWordWithout) {
  OpenWords(WordsWithSomeRecordings());
  Start(WordMC);
  pf::Window* speaker = kit.Find(kSpeakerButtonClass);
  ASSERT_NE(speaker, nullptr);
  const pf::Rect window = kit.ScreenRect(TheWindows().window);
  EXPECT_EQ(kit.ScreenRect(speaker).left - window.left, 240 - 31);
  EXPECT_EQ(kit.ScreenRect(speaker).top - window.top, 7);
  for (int question = 0; question < 4; ++question) {
    const int word = TheExercise().CurrentWord;
    // Worked out from the word's number, so the test holds in whatever order the words are asked.
    const bool recorded = word % 2 == 0;
    // Cleared for each question, so the counts of 1 and 2 below belong to this question alone.
    g_sound_calls.clear();
    kit.Tap(speaker);
    bool playing = false;
    kit.ReadRecord<SpeakerButton>(speaker, [&](const SpeakerButton& b) { playing = b.playing; });
    EXPECT_EQ(playing, recorded) << "word " << word;
    EXPECT_EQ(g_sound_calls.size(), recorded ? 1u : 0u);
    if (recorded) {
      const int length = DurationOf(4 + word);
      // Taps and the space bar wait while it plays.
      kit.Tap(speaker);
      kit.Key(' ');
      EXPECT_EQ(g_sound_calls.size(), 1u);
      // Stopping one millisecond short and then adding the last one pins the end of playing to the
      // exact millisecond.
      kit.Wait(length - 1);
      kit.ReadRecord<SpeakerButton>(speaker, [&](const SpeakerButton& b) { playing = b.playing; });
      EXPECT_TRUE(playing);
      kit.Wait(1);
      kit.ReadRecord<SpeakerButton>(speaker, [&](const SpeakerButton& b) { playing = b.playing; });
      EXPECT_FALSE(playing);
      kit.Key(' ');
      EXPECT_EQ(g_sound_calls.size(), 2u);
      // The space bar has started the recording again. It must run out before "Next", or the
      // following question would begin with a playing button.
      kit.Wait(length);
    }
    kit.Tap(kPushButtonClass, u"Next");
  }
}

TEST_F(PromptTest, TheCounterCountsTheQuestions) {
  OpenWords(TenWords());
  // One of the ten words already has its Listening MC score, which leaves nine to ask and gives
  // the total of 9 below.
  AddExerciseScore(4, kListeningMcSlot);
  Start(ListeningMC);
  pf::Window* counter = kit.Find(kExerciseCounterClass);
  ASSERT_NE(counter, nullptr);
  for (int question = 1; question <= 3; ++question) {
    kit.ReadRecord<ExerciseCounter>(counter, [&](const ExerciseCounter& c) {
      EXPECT_EQ(c.total, 9);
      EXPECT_EQ(c.current, question);
      EXPECT_EQ(c.long_labels, 1);
    });
    kit.Tap(kPushButtonClass, u"Next");
  }
}

}  // namespace
}  // namespace mc_test
