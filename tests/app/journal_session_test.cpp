// The answer journal through the real program: a session on a Word File of four spoken
// words (Review Words, the three multiple-choice exercises and Typing, each word taking
// its own time, one answer wrong first in two of them and one learner who walks away),
// then words retired, a word dropped in Review, one added in the Learning List Manager and
// the scores reset. The journal holds one record for each, in order, with the time of the
// virtual wall clock; the session runs over the learner's local midnight.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "exercises/multiple_choice/exercise_engine.h"
#include "exercises/multiple_choice/exercise_windows.h"
#include "exercises/multiple_choice/multiple_choice.h"
#include "exercises/review/review_window.h"
#include "exercises/typing/typing_exercise.h"
#include "platform/launcher/script.h"
#include "platform/runtime.h"
#include "tool_windows.h"
#include "worddata/journal.h"

namespace app_test {
namespace {

const std::u16string kColores = u"\\My Documents\\VRBS\\Colores.xwf";
const std::vector<std::u16string> kWords = {u"rojo", u"azul", u"verde", u"negro"};
// 2027-01-04 22:58 UTC, 23:58 for a learner an hour east of UTC.
constexpr int64_t kStart = 1799103480000;
constexpr int kOffsetMinutes = 60;

void MakeColores(const std::string& root) {
  std::vector<WordFileEntry> entries;
  for (size_t i = 0; i < kWords.size(); ++i) {
    WordFileEntry entry;
    entry.word = kWords[i];
    entry.meaning = u"colour " + pf::Utf8ToUtf16(std::to_string(i));
    entry.sound = SilentRecording(RecordingMs(int(i)));
    entries.push_back(entry);
  }
  std::string error;
  ASSERT_TRUE(
      WriteWordFileToHost(HostPath(root, index_files::HostRelative(kColores)), entries, &error))
      << error;
}

std::string Line(const JournalRecord& r) {
  return std::to_string(r.utc_millis) + " day " + std::to_string(r.local_day) + " kind " +
         std::to_string(r.kind) + " slot " + std::to_string(r.slot) + " right " +
         std::to_string(r.right) + " " + std::to_string(r.millis) + " ms count " +
         std::to_string(r.count) + " " + pf::Utf16ToUtf8(r.word_file) + "/" +
         pf::Utf16ToUtf8(r.word);
}

// The records the test expects, written down as the session goes, at the virtual time.
class Expected {
 public:
  explicit Expected(Driver& driver) : driver_(driver) {
    driver.Call([] { pf::SetVirtualWallClock(kStart, kOffsetMinutes); });
    start_tick_ = driver.Now();
  }
  int64_t Utc() const { return kStart + int64_t(uint32_t(driver_.Now() - start_tick_)); }
  void Add(int kind, int slot, int right, int millis, int count, const std::u16string& word,
           const std::u16string& file = u"Colores") {
    JournalRecord r{};
    r.utc_millis = Utc();
    r.local_day = int32_t((r.utc_millis + kOffsetMinutes * 60000) / 86400000);
    r.kind = kind;
    r.slot = slot;
    r.right = right;
    r.millis = millis;
    r.count = count;
    pf::TextCopy(r.word_file, kJournalNameUnits, file.c_str());
    pf::TextCopy(r.word, kJournalWordUnits, word.c_str());
    lines_.push_back(Line(r));
  }
  void Answer(int slot, int right, int millis, int word) {
    Add(kJournalAnswer, slot, right, millis, 0, kWords[size_t(word)]);
  }
  const std::vector<std::string>& lines() const { return lines_; }

 private:
  Driver& driver_;
  uint32_t start_tick_ = 0;
  std::vector<std::string> lines_;
};

std::vector<std::string> JournalNow(Driver& driver) {
  std::vector<std::string> lines;
  driver.Call([&lines] {
    ReadJournal(
        [](const JournalRecord& record, void* context) {
          static_cast<std::vector<std::string>*>(context)->push_back(Line(record));
          return 0;
        },
        &lines);
  });
  return lines;
}

struct Question {
  bool open = false;
  int word = -1;
  int state = AwaitingAnswer;
  int right_row = -1;
  int wrong_row = -1;
};

Question AskedQuestion(Driver& driver) {
  Question q;
  driver.Call([&] {
    if (!IsMultipleChoiceOpen()) return;
    const MultipleChoiceExercise& exercise = TheExercise();
    q.open = true;
    q.word = exercise.CurrentWord;
    q.state = exercise.ChoiceState;
    for (int row = 0; row < kChoiceRows; ++row) {
      const int shown = RowWord(exercise, row);
      if (shown == q.word) {
        q.right_row = row;
      } else if (shown != kNoWord && q.wrong_row == -1) {
        q.wrong_row = row;
      }
    }
  });
  return q;
}

// How long the learner thinks over the n-th prompt of an exercise.
int ThinkMs(int n) {
  return 1300 + 700 * n;
}

// One multiple-choice exercise: each question answered after its own time, `wrong` tapped
// wrong first (only that first judgement is an answer of the journal), and the question
// `walk_away` answered after 70 s (recorded as 60 s).
void AnswerMultipleChoice(Driver& driver, Expected& expected, ChoiceVariant variant,
                          const char16_t* button, int slot, int wrong, int walk_away) {
  screen_kit::ScreenKit kit(&driver);
  kit.Tap(kPushButtonClass, button);
  pf::Window* choices = kit.Find(LookOf(variant).choice_list_class);
  ASSERT_NE(choices, nullptr) << "the exercise is open";
  auto row_point = [](int row) { return pf::Point{60, kChoiceRowHeight * row + 9}; };
  int shown_for = 0;  // how long the question has been on the screen
  for (int n = 0; n < 8; ++n) {
    const Question q = AskedQuestion(driver);
    if (!q.open || q.right_row < 0) break;
    const int think = n == walk_away ? 70000 : ThinkMs(n);
    driver.Wait(think);
    shown_for += think;
    const int millis = std::min(shown_for, kJournalMaxAnswerMillis);
    if (q.word == wrong) {
      ASSERT_GE(q.wrong_row, 0);
      kit.Tap(choices, row_point(q.wrong_row));
      expected.Answer(slot, 0, millis, q.word);
      driver.Wait(500);
    } else {
      expected.Answer(slot, 1, millis, q.word);
    }
    kit.Tap(choices, row_point(q.right_row));
    if (AskedQuestion(driver).state == AnsweredRightLast) break;
    driver.Wait(1600);  // the next question comes after 1500 ms
    shown_for = 100;
  }
  kit.Tap(kPushButtonClass, u"Close");
  EXPECT_FALSE(AskedQuestion(driver).open);
}

void RunScriptLines(Driver& driver, const std::string& text) {
  std::vector<pf::ScriptCommand> commands;
  std::string error;
  ASSERT_TRUE(pf::ParseScript(text, "typing", &commands, &error)) << error;
  for (const pf::ScriptCommand& command : commands)
    pf::RunScriptCommand(command, "typing", driver);
}

class JournalSessionTest : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    MakeColores(root());
  }
};

TEST_F(JournalSessionTest, EveryAnswerAndChangeOfASessionIsRecordedInOrderWithItsTime) {
  Run([&](Driver& driver) {
    screen_kit::ScreenKit kit(&driver);
    Expected expected(driver);
    EXPECT_TRUE(JournalNow(driver).empty());

    // Review Words through the list: four words shown, 9.5 s.
    kit.Tap(kPushButtonClass, u"Review Words");
    ASSERT_EQ(driver.Windows(kReviewWindowClass).size(), 1u);
    for (int i = 0; i < 3; ++i) {
      driver.Wait(2000);
      kit.Tap(kPushButtonClass, u"Next");
    }
    driver.Wait(3500);
    expected.Add(kJournalReview, -1, 0, 9500, 4, u"");
    kit.Tap(kPushButtonClass, u"Close");
    EXPECT_EQ(JournalNow(driver), expected.lines());

    // "azul" wrong first in Word MC; the third question of Listening MC waits 70 s.
    AnswerMultipleChoice(driver, expected, WordMC, u"Word MC", kWordMcSlot, 1, -1);
    AnswerMultipleChoice(driver, expected, MeaningMC, u"Meaning MC", kMeaningMcSlot, -1, -1);
    AnswerMultipleChoice(driver, expected, ListeningMC, u"Listening MC", kListeningMcSlot, -1, 2);
    EXPECT_EQ(JournalNow(driver), expected.lines());

    // Typing: "verde" typed wrong first, then put right.
    kit.Tap(kPushButtonClass, u"Typing Exercise");
    int shown_for = 0;
    for (int n = 0; n < 8; ++n) {
      TypingExerciseView view;
      driver.Call([&] { view = LookAtTypingExercise(); });
      if (!view.open || view.current_word < 0) break;
      const int word = view.current_word;
      const std::string text = pf::Utf16ToUtf8(kWords[size_t(word)].c_str());
      driver.Wait(ThinkMs(n));
      shown_for += ThinkMs(n);
      if (word == 2) {
        RunScriptLines(driver, "type x\nkey enter\n");
        expected.Answer(kTypingSlot, 0, shown_for, word);
        RunScriptLines(driver, "key backspace\ntype " + text + "\nkey enter\n");
      } else {
        expected.Answer(kTypingSlot, 1, shown_for, word);
        RunScriptLines(driver, "type " + text + "\nkey enter\n");
      }
      driver.Call([&] { view = LookAtTypingExercise(); });
      if (view.typing_state == kTypingRightLast) break;
      EXPECT_EQ(view.typing_state, kTypingRight) << text;
      driver.Wait(1600);
      shown_for = 100;
    }
    EXPECT_EQ(JournalNow(driver), expected.lines());
    // Closing it retires the words that passed all four, in Learning List order.
    expected.Add(kJournalRetired, -1, 0, 0, 0, u"rojo");
    expected.Add(kJournalRetired, -1, 0, 0, 0, u"negro");
    kit.Tap(kPushButtonClass, u"Close");
    EXPECT_EQ(JournalNow(driver), expected.lines());

    // Review Words drops the first listed word ("azul"), shows the next and closes.
    kit.Tap(kPushButtonClass, u"Review Words");
    driver.Wait(4000);
    expected.Add(kJournalDropped, -1, 0, 0, 0, u"azul");
    kit.Tap(kPushButtonClass, u"Drop Word");
    AnswerBox(driver, Answer::kYes);  // the notice's OK
    driver.Wait(1000);
    expected.Add(kJournalReview, -1, 0, 5000, 2, u"");
    kit.Tap(kPushButtonClass, u"Close");

    // The Learning List Manager: every word is listed or completed; Yes brings back the
    // lowest completed one ("rojo").
    PostCommand(driver, kCommandLearningListManager);
    ASSERT_NE(ManagerWindow(driver), nullptr);
    kit.Tap(kPushButtonClass, u"Add a Word");
    ASSERT_EQ(OpenBoxes(driver), 1);
    expected.Add(kJournalAdded, -1, 0, 0, 0, u"rojo");
    AnswerBox(driver, Answer::kYes);
    kit.Tap(kPushButtonClass, u"Close");

    // The scores reset.
    PostCommand(driver, kCommandResetScores);
    expected.Add(kJournalReset, -1, 0, 0, 0, u"");
    AnswerBox(driver, Answer::kYes);

    const std::vector<std::string> journal = JournalNow(driver);
    EXPECT_EQ(journal, expected.lines());
    // The session crossed the learner's midnight: its first and last days differ.
    EXPECT_NE(journal.front().substr(journal.front().find(" day "), 10),
              journal.back().substr(journal.back().find(" day "), 10));
  });
}

}  // namespace
}  // namespace app_test
