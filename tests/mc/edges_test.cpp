// The edges that taps in a row's middle never reach: the first and last pixel line of
// every row under the stylus, and the endings of a question after which nothing may move on
// by itself (only a right answer with more to come starts the 1500 ms move).
#include "window_fixture.h"

namespace mc_test {
namespace {

// ---- the row under the stylus ----

struct RowPixel {
  int y;    // in the choice list
  int row;  // the row that pixel line belongs to
};
const RowPixel kRowPixels[] = {
    {0, 0},  {17, 0}, {18, 1}, {35, 1}, {36, 2}, {53, 2},
    {54, 3}, {71, 3}, {72, 4}, {88, 4}, {89, 4},  // 89: the list's last pixel line
};
void PrintTo(const RowPixel& p, std::ostream* out) {
  *out << "y " << p.y << " (row " << p.row << ")";
}

class RowUnderTheStylus : public WindowTest, public testing::WithParamInterface<RowPixel> {};

TEST_P(RowUnderTheStylus, PressSlideAndReleaseTakeTheRowThatHoldsThePixelLine) {
  OpenWords(TenWords());
  Start(WordMC);
  const int row = GetParam().row;
  const pf::Point at{60, GetParam().y};
  pf::Window* list = ChoiceList();
  // Down on the pixel line presses its row; a drag off the top cancels without a judgement.
  kit.Press(list, at);
  EXPECT_EQ(TheExercise().PressedRow, row) << "down";
  kit.Drag(list, pf::Point{60, -30});
  ASSERT_EQ(TheExercise().PressedRow, kNoRow);
  kit.Release(list, pf::Point{60, -30});
  ASSERT_EQ(TheExercise().ChoiceState, AwaitingAnswer);
  // A press on another row slid onto the pixel line moves the press there.
  kit.Press(list, RowPoint((row + 2) % kChoiceRows));
  kit.Drag(list, at);
  EXPECT_EQ(TheExercise().PressedRow, row) << "move";
  pf::ClearPlayedSounds();
  kit.Release(list, at);
  const bool right = row == CorrectRow();
  EXPECT_EQ(TheExercise().ChoiceState, right ? AnsweredRight : AnsweredWrong) << "up";
  EXPECT_EQ(controls_test::PlayedInterfaceSounds(), std::vector<int>{right ? 7 : 0});
}

INSTANTIATE_TEST_SUITE_P(Lines, RowUnderTheStylus, testing::ValuesIn(kRowPixels),
                         [](const auto& info) { return "y" + std::to_string(info.param.y); });

// ---- endings that do not move on ----

enum class Ending { kAnswer, kWrongTap, kRightTap, kWrongThenRight };
struct EndingCase {
  const char* name;
  bool last_question;
  Ending ending;
  int state;  // what the question shows afterwards
};
const EndingCase kEndings[] = {
    {"answer", false, Ending::kAnswer, AnswerShown},
    {"wrong_tap", false, Ending::kWrongTap, AnsweredWrong},
    {"answer_on_the_last", true, Ending::kAnswer, AnswerShownLast},
    {"wrong_tap_on_the_last", true, Ending::kWrongTap, AnsweredWrong},
    {"right_tap_on_the_last", true, Ending::kRightTap, AnsweredRightLast},
    {"wrong_then_right_on_the_last", true, Ending::kWrongThenRight, AnsweredRightLast},
};
void PrintTo(const EndingCase& c, std::ostream* out) {
  *out << c.name;
}

class EndingsThatStay : public WindowTest, public testing::WithParamInterface<EndingCase> {};

TEST_P(EndingsThatStay, StartNoMoveAndThreeSecondsLaterNothingHasChanged) {
  const EndingCase& c = GetParam();
  OpenWords(TenWords());
  if (c.last_question) {
    for (int word = 1; word < 10; ++word)  // one word left to ask: its question is the last
      AddExerciseScore(word, kWordMcSlot);
  }
  Start(WordMC);
  ASSERT_EQ(TheExercise().word_count, c.last_question ? 1 : 10);
  switch (c.ending) {
    case Ending::kAnswer:
      kit.Tap(kPushButtonClass, u"Answer");
      break;
    case Ending::kWrongTap:
      TapRow(WrongRow());
      break;
    case Ending::kRightTap:
      TapRow(CorrectRow());
      break;
    case Ending::kWrongThenRight:
      TapRow(WrongRow());
      TapRow(CorrectRow());
      break;
  }
  ASSERT_EQ(TheExercise().ChoiceState, c.state);
  const int word = TheExercise().CurrentWord;
  // The move is the feedback line's one-shot timer. On the last question a stray one would
  // fire into a "Next" that does nothing, so there only the timer itself can tell.
  if (c.last_question) {
    EXPECT_FALSE(pf::KillTimer(FeedbackLine(), kAutoprogressTimer)) << "a move was started";
  }
  kit.Wait(3000);
  EXPECT_EQ(TheExercise().QuestionIndex, 0);
  EXPECT_EQ(TheExercise().CurrentWord, word);
  EXPECT_EQ(TheExercise().ChoiceState, c.state);
}

INSTANTIATE_TEST_SUITE_P(Cases, EndingsThatStay, testing::ValuesIn(kEndings),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace mc_test
