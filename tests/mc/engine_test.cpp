// The answer states of one question and the moves between them, on the engine alone: the
// sounds, the scores that reach the score file, the buttons, the prompt per variant, the
// row mapping, and the judging that a blank row or no row does not get.
#include <algorithm>

#include "engine_fixture.h"

namespace mc_test {
namespace {

using controls_test::PlayedInterfaceSounds;

// Drives the engine with no windows: a test begins a run, taps rows through EvaluateChoice, then
// reads the result from three places, the live exercise state, g_log for what the screen was asked
// to do, and the stored score record.
class StatesTest : public EngineTest {
 protected:
  // The base set-up goes first because it installs the recording screen and resets rand. Word 1 is
  // the only word given a recording here, which the prompt and replay tests rely on.
  void SetUp() override {
    EngineTest::SetUp();
    std::vector<WordFileEntry> words = NumberedWords(10);
    words[1].sound = {'R', 'I', 'F', 'F', 1, 2, 3};  // a recording of 7 bytes: 73 ms here
    path_ = WriteWordFile("Colours.xwf", words);
    ASSERT_NE(OpenWordFile(path_.c_str()), nullptr);
    // Cleared last, so a test's sound list starts empty whatever the set-up did.
    pf::ClearPlayedSounds();
  }
  static void Tap(int row) { EvaluateChoice(row); }
  // Goes through Stored() rather than the exercise in memory, and at() throws on a word outside
  // the records instead of reading past them.
  ScoreRecord StoredRecord(int word) const { return Stored().records.at(size_t(word)); }
};

TEST_F(StatesTest, RightFirstTapScoresTheSlotAndStartsTheMoveOn) {
  // Two words, so the first question has a successor: that is why Next starts enabled and why the
  // right tap ends in AnsweredRight rather than AnsweredRightLast.
  Begin(MeaningMC, {4, 6});
  EXPECT_EQ(g_log.next_enabled, 1);
  EXPECT_EQ(g_log.answer_enabled, 1);
  Tap(CorrectRow());
  EXPECT_EQ(TheExercise().ChoiceState, AnsweredRight);
  EXPECT_EQ(PlayedInterfaceSounds(), std::vector<int>{kSoundRight});
  EXPECT_EQ(g_log.next_enabled, 0);
  EXPECT_EQ(g_log.answer_enabled, 0);
  EXPECT_EQ(StoredRecord(4).Score[kMeaningMcSlot], 1);  // on disk at once
  // Only the slot of the variant being run is credited.
  EXPECT_EQ(StoredRecord(4).Score[kWordMcSlot], 0);
  // Finished: further taps and "Answer" change nothing.
  Tap(WrongRow());
  RevealAnswer();
  EXPECT_EQ(TheExercise().ChoiceState, AnsweredRight);
  // Still the one sound of the first tap, so the late wrong tap was not judged, and the score
  // below was not reset by it.
  EXPECT_EQ(PlayedInterfaceSounds().size(), 1u);
  EXPECT_EQ(StoredRecord(4).Score[kMeaningMcSlot], 1);
  // The move on (the timer's or "Next"'s) asks the second word.
  NextQuestion();
  EXPECT_EQ(TheExercise().CurrentWord, 6);
  EXPECT_EQ(TheExercise().ChoiceState, AwaitingAnswer);
  EXPECT_EQ(g_log.counter, 2);
  EXPECT_EQ(g_log.next_enabled, 0) << "the last question has no Next";
  EXPECT_EQ(g_log.answer_enabled, 1);
}

TEST_F(StatesTest, RightTapOnTheLastQuestionCompletes) {
  Begin(WordMC, {3});
  // With a single word the first question is also the last, so Next is disabled from the start.
  EXPECT_EQ(g_log.next_enabled, 0);
  Tap(CorrectRow());
  EXPECT_EQ(TheExercise().ChoiceState, AnsweredRightLast);
  EXPECT_EQ(PlayedInterfaceSounds(), std::vector<int>{kSoundComplete});
  EXPECT_EQ(StoredRecord(3).Score[kWordMcSlot], 1);
  NextQuestion();  // nothing follows the last question
  EXPECT_EQ(TheExercise().QuestionIndex, 0);
  EXPECT_EQ(TheExercise().ChoiceState, AnsweredRightLast);
}

TEST_F(StatesTest, TwoWrongTapsThenTheRightOneLeaveEverySlotZero) {
  OpenNumbered(10);
  // Scores in two slots other than Word MC's, so that a reset limited to the running variant's
  // slot would show up.
  AddExerciseScore(2, kMeaningMcSlot);
  AddExerciseScore(2, kTypingSlot);
  pf::ClearPlayedSounds();
  Begin(WordMC, {2, 5});
  Tap(WrongRow());
  EXPECT_EQ(TheExercise().ChoiceState, AnsweredWrong);
  EXPECT_EQ(g_log.next_enabled, 1) << "a wrong tap leaves Next";
  EXPECT_EQ(g_log.answer_enabled, 1);
  EXPECT_EQ(StoredRecord(2).Score[kMeaningMcSlot], 0) << "every slot is cleared at once";
  // WrongRow() depends only on CorrectRow, so this hits the same row again. It is judged and
  // sounded a second time: a wrong tap does not finish the question.
  Tap(WrongRow());
  Tap(CorrectRow());
  EXPECT_EQ(PlayedInterfaceSounds(), (std::vector<int>{kSoundWrong, kSoundWrong, kSoundRight}));
  EXPECT_EQ(TheExercise().ChoiceState, AnsweredRight);
  // The final right tap gets the right sound and state but no credit, because the first attempt
  // was already spent; even the Word MC slot stays 0.
  for (int slot = 0; slot < kExerciseSlotCount; ++slot)
    EXPECT_EQ(StoredRecord(2).Score[slot], 0) << "slot " << slot;
}

TEST_F(StatesTest, WrongTapOnACompletedWordTakesItsCompletionBack) {
  OpenNumbered(10);
  SetWordComplete(7);
  // Read before the tap, as the wrong answer lowers the stored count by one, with zero as the
  // floor: 1 becomes 0.
  const int completed = GetCompletedCount();
  Begin(ListeningMC, {7});
  Tap(WrongRow());
  EXPECT_EQ(StoredRecord(7).bolComplete, 0);
  EXPECT_EQ(Stored().completed, completed > 0 ? completed - 1 : 0);
}

TEST_F(StatesTest, AnswerThenNextChangesNoScore) {
  // Gives word 8 a score to lose, so that a reset on skipping it would change the file's bytes.
  AddExerciseScore(8, kTypingSlot);
  Begin(WordMC, {0, 8, 9});
  // Taken after Begin, so the comparison covers only what answering and moving on write.
  const std::string before = ReadHostFile(ScoreHostPath());
  RevealAnswer();
  EXPECT_EQ(TheExercise().ChoiceState, AnswerShown);
  EXPECT_EQ(g_log.answer_enabled, 0);
  EXPECT_EQ(g_log.next_enabled, 1) << "Answer leaves Next as it was";
  EXPECT_TRUE(PlayedInterfaceSounds().empty());
  Tap(CorrectRow());  // finished: no judgement
  NextQuestion();
  EXPECT_EQ(TheExercise().CurrentWord, 8);
  NextQuestion();  // skipped unanswered
  RevealAnswer();
  EXPECT_EQ(TheExercise().ChoiceState, AnswerShownLast);
  EXPECT_EQ(ReadHostFile(ScoreHostPath()), before) << "neither credited nor reset";
  // One entry per loaded question and per reveal: load 0, reveal, load 8, load 9, reveal. The tap
  // on the finished question adds none.
  EXPECT_EQ(g_log.feedback_states, (std::vector<int>{AwaitingAnswer, AnswerShown, AwaitingAnswer,
                                                     AwaitingAnswer, AnswerShownLast}));
}

TEST_F(StatesTest, NoRowOrABlankRowJudgesNothing) {
  Begin(WordMC, {0, 1});
  Tap(kNoRow);
  // Rows run from 0 to 4, so 7 lies past the end. FirstAttempt staying true shows that neither tap
  // used up the first try.
  Tap(7);
  EXPECT_EQ(TheExercise().ChoiceState, AwaitingAnswer);
  EXPECT_TRUE(TheExercise().FirstAttempt);
  // A slot the Word File could not fill: its row takes no judgement either.
  MultipleChoiceExercise& exercise = TheExercise();
  exercise.Distractors[0] = kNoWord;
  // Finds the row that shows Distractors[0]: row 0, unless the right choice sits there and pushes
  // it down to row 1.
  const int blank_row = exercise.CorrectRow == 0 ? 1 : 0;
  Tap(blank_row);
  EXPECT_EQ(exercise.ChoiceState, AwaitingAnswer);
  EXPECT_TRUE(PlayedInterfaceSounds().empty());
  EXPECT_EQ(StoredRecord(0).Score[kWordMcSlot], 0);
}

TEST_F(StatesTest, RowMappingPutsTheRightChoiceAtItsRowAndShiftsTheRest) {
  // A local exercise is enough, since RowWord works from the object passed in and needs no run.
  MultipleChoiceExercise exercise;
  exercise.CurrentWord = 50;
  const int32_t distractors[] = {10, 11, 12, 13};
  std::copy(std::begin(distractors), std::end(distractors), exercise.Distractors);
  struct Case {
    int correct_row;
    int words[kChoiceRows];
  };
  const Case cases[] = {
      {0, {50, 10, 11, 12, 13}},
      {2, {10, 11, 50, 12, 13}},
      {4, {10, 11, 12, 13, 50}},
  };
  // Rows above the right one take the distractor of the same index, rows below it the index less
  // one. With right row 2, row 1 shows Distractors[1] = 11 and row 3 shows Distractors[2] = 12.
  for (const Case& c : cases) {
    exercise.CorrectRow = c.correct_row;
    for (int row = 0; row < kChoiceRows; ++row)
      EXPECT_EQ(RowWord(exercise, row), c.words[row]) << "right row " << c.correct_row;
  }
  EXPECT_EQ(RowWord(exercise, -1), kNoWord);
  EXPECT_EQ(RowWord(exercise, 5), kNoWord);
}

TEST_F(StatesTest, PromptAndChoiceTextsPerVariant) {
  struct Case {
    ChoiceVariant variant;
    int show_alt_word;
    std::u16string prompt;   // "" for no QuestionDisplay text
    std::u16string correct;  // CorrectText
  };
  const Case cases[] = {
      {WordMC, 0, u"w1", u"m1"},       {WordMC, 1, u"el w1", u"m1"}, {MeaningMC, 0, u"m1", u"w1"},
      {MeaningMC, 1, u"m1", u"el w1"}, {ListeningMC, 1, u"", u"m1"},
  };
  for (const Case& c : cases) {
    // Set before Begin, because the texts are built as the question loads. The option changes the
    // word side only: the prompt in Word MC, the choices in Meaning MC, and never a meaning.
    SetOption(kShowAltWordOption, c.show_alt_word);
    g_log = ScreenLog{};
    g_sound_calls.clear();
    // Word 1 comes first because it has a recording; silence in the other variants is then due to
    // the variant, not to a missing sound.
    Begin(c.variant, {1, 2});
    const MultipleChoiceExercise& exercise = TheExercise();
    EXPECT_EQ(g_log.prompts, c.prompt.empty() ? std::vector<std::u16string>{}
                                              : std::vector<std::u16string>{c.prompt});
    EXPECT_EQ(std::u16string(exercise.CorrectText), c.correct);
    for (int i = 0; i < kDistractorCount; ++i) {
      const std::u16string text = exercise.DistractorTexts[i];
      // The distractors depend on the draws, so the expected text is built from whichever word
      // number was drawn.
      const std::u16string n = pf::Utf8ToUtf16(std::to_string(exercise.Distractors[i]));
      EXPECT_EQ(text,
                c.variant == MeaningMC ? (c.show_alt_word ? u"el w" + n : u"w" + n) : u"m" + n);
    }
    // Listening MC plays the recording as the question loads; the others wait to be asked.
    const bool played = !g_sound_calls.empty() && g_sound_calls.back().played;
    EXPECT_EQ(played, c.variant == ListeningMC) << int(c.variant);
    EndExerciseRun();
  }
}

TEST_F(StatesTest, ReplayStartsTheSpeakerForTheRecordingThenPlaysIt) {
  Begin(WordMC, {1, 2});
  EXPECT_EQ(TheExercise().PromptDuration, DurationOf(7));
  g_sound_calls.clear();
  ReplayPrompt();
  EXPECT_EQ(g_log.speaker, std::vector<int>{DurationOf(7)});
  ASSERT_EQ(g_sound_calls.size(), 1u);
  EXPECT_TRUE(g_sound_calls[0].played);
  // A word without a recording: duration 0 and nothing heard.
  NextQuestion();
  g_sound_calls.clear();
  ReplayPrompt();
  // The speaker is still asked to start, with 0; had the call been left out, back() would still
  // hold the first word's duration.
  EXPECT_EQ(g_log.speaker.back(), 0);
  EXPECT_TRUE(g_sound_calls.empty());
}

TEST_F(StatesTest, TheEngineIgnoresEveryCallAfterTheRunEnds) {
  Begin(WordMC, {0, 1});
  EndExerciseRun();
  // Counted after the run ends, so a render made by the ending itself does not matter. The
  // recording screen is still installed and would note any later one.
  const int renders = g_log.choice_renders;
  NextQuestion();
  Tap(0);
  RevealAnswer();
  ReplayPrompt();
  EXPECT_EQ(g_log.choice_renders, renders);
  EXPECT_TRUE(PlayedInterfaceSounds().empty());
}

TEST_F(StatesTest, EachQuestionClosesThePopupAndForgetsTheIcons) {
  Begin(WordMC, {0, 1});
  // Plants leftovers on the first question, including a hit area that is not empty, so that the
  // checks after NextQuestion can tell a reset from a value that was never set.
  TheExercise().Shortened[2] = true;
  TheExercise().icon_hit_areas[2] = pf::Rect{192, 43, 201, 51};
  TheExercise().IconPress = 3;
  // Compared as a difference, since loading the first question may already have closed the popup.
  const int closes = g_log.popup_closes;
  NextQuestion();
  EXPECT_EQ(g_log.popup_closes, closes + 1);
  EXPECT_TRUE(TheExercise().icon_hit_areas[2].IsEmpty());
  EXPECT_EQ(TheExercise().IconPress, kIconNone);
  EXPECT_TRUE(TheExercise().FirstAttempt);
}

}  // namespace
}  // namespace mc_test
