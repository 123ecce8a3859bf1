// The whole program, end to end, on a Word File of twelve spoken words: the first start,
// Review Words through the Learning List, the three multiple-choice exercises (every word
// right at the first tap but one, which is answered wrong first), the Typing Exercise (the
// accented word through the dead key), the words that passed all four retired and the list
// refilled, Review Completed Words putting one back, the Learning List Manager dropping one
// and adding one, Exit, and a second start that finds everything as it was left.
//
// Which row is right and which word is asked come from the program's state as it stands
// (the exercise's question, the window tree, the score file), never from fixed positions.
// The walk is also written down as a headless script (build/screens/end_to_end/
// end_to_end.txt); tests/scripts/end_to_end.txt is that recording, and the last test runs
// it and checks that it leaves the scores the walk left.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "controls/check_box.h"
#include "exercises/multiple_choice/exercise_engine.h"
#include "exercises/multiple_choice/exercise_windows.h"
#include "exercises/multiple_choice/multiple_choice.h"
#include "exercises/review/review_options.h"
#include "exercises/review/review_window.h"
#include "exercises/typing/keyboard_layout.h"
#include "exercises/typing/on_screen_keyboard.h"
#include "exercises/typing/typing_exercise.h"
#include "platform/launcher/script.h"
#include "tool_windows.h"
#include "walk_recorder.h"

namespace app_test {
namespace {

const std::u16string kTrip = u"\\My Documents\\VRBS\\Trip.xwf";
constexpr char kTripScores[] = "data/Trip.sf";
const std::string kWordList = std::string(VERBARIUM_TEST_DATA) + "/../scripts/end_to_end.csv";
const std::string kScript = std::string(VERBARIUM_TEST_DATA) + "/../scripts/end_to_end.txt";

// ---- the fixture: the word list of the script, each word with a recording ----

struct FixtureWord {
  std::u16string word, alt_word, meaning;
};

std::vector<FixtureWord> ReadWordList() {
  std::vector<FixtureWord> words;
  std::ifstream in(kWordList);
  std::string line;
  std::getline(in, line);  // the header
  while (std::getline(in, line)) {
    if (line.empty()) continue;
    std::vector<std::string> fields;
    std::stringstream split(line);
    std::string field;
    while (std::getline(split, field, ','))
      fields.push_back(field);
    if (fields.size() < 3) continue;
    words.push_back(
        {pf::Utf8ToUtf16(fields[0]), pf::Utf8ToUtf16(fields[1]), pf::Utf8ToUtf16(fields[2])});
  }
  return words;
}

void MakeTrip(const std::string& root, const std::vector<FixtureWord>& words) {
  std::vector<WordFileEntry> entries;
  for (size_t i = 0; i < words.size(); ++i) {
    WordFileEntry entry;
    entry.word = words[i].word;
    entry.alt_word = words[i].alt_word;
    entry.meaning = words[i].meaning;
    entry.sound = SilentRecording(RecordingMs(int(i)));
    entries.push_back(entry);
  }
  std::string error;
  ASSERT_TRUE(
      WriteWordFileToHost(HostPath(root, index_files::HostRelative(kTrip)), entries, &error))
      << error;
}

bool HasAccent(const std::u16string& word) {
  return std::any_of(word.begin(), word.end(), [](char16_t c) { return c > 0x7F; });
}

std::string ShotFolder() {
  const std::string folder = std::string(VERBARIUM_BINARY_DIR) + "/screens/end_to_end";
  std::filesystem::create_directories(folder);
  return folder;
}

class EndToEndTest : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    words = ReadWordList();
    ASSERT_EQ(words.size(), 12u) << kWordList;
    for (size_t i = 0; i < words.size(); ++i) {
      if (HasAccent(words[i].word)) accented = int(i);
    }
    ASSERT_GE(accented, 0) << "the list holds an accented word";
    ASSERT_LT(accented, kLearningListSize) << "on the first Learning List";
    MakeTrip(root(), words);
  }
  StoredScores Stored() { return ParseScoreFile(ReadHostFile(ProgramHostPath(kTripScores))); }

  std::vector<FixtureWord> words;
  int accented = -1;
  // The one word answered wrong in each multiple-choice exercise: not the accented one.
  int wrong_word() const { return accented == 5 ? 6 : 5; }
};

// ---- reading the program ----

std::vector<int> LearningListNow(Driver& driver) {
  std::vector<int> list;
  driver.Call([&] {
    for (int i = 0; i < GetLearningListCount(); ++i)
      list.push_back(GetLearningList()[i]);
  });
  return list;
}

std::vector<int> Sorted(std::vector<int> values) {
  std::sort(values.begin(), values.end());
  return values;
}

// ---- Review Words ----

int ReviewedWord(Driver& driver) {
  int word = -1;
  driver.Call([&] {
    if (const ReviewView* view = GetReviewView()) word = view->current_word;
  });
  return word;
}

// Steps through the open Review with "Next" and gives the words it showed, in order.
std::vector<int> StepThroughReview(WalkRecorder& walk, Driver& driver) {
  std::vector<int> shown = {ReviewedWord(driver)};
  int count = 0;
  driver.Call([&] {
    if (const ReviewView* view = GetReviewView()) count = view->words->count;
  });
  for (int i = 1; i < count; ++i) {
    // A progressive reveal takes a few presses per word.
    for (int press = 0; press < 4 && ReviewedWord(driver) == shown.back(); ++press) {
      walk.Tap(kPushButtonClass, u"Next");
    }
    shown.push_back(ReviewedWord(driver));
  }
  return shown;
}

// ---- the multiple-choice exercises ----

struct Question {
  bool open = false;
  int word = -1;
  int state = AwaitingAnswer;
  int right_row = -1;
  int wrong_row = -1;  // a row showing another word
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

// Runs one multiple-choice exercise to its end: each asked word right at the first tap,
// except `wrong`, tapped wrong first and right afterwards. The words asked, in order.
std::vector<int> AnswerMultipleChoice(WalkRecorder& walk, Driver& driver, ChoiceVariant variant,
                                      const char16_t* button, int wrong) {
  walk.Note(pf::Utf16ToUtf8(button));
  walk.Tap(kPushButtonClass, button);
  std::vector<int> asked;
  pf::Window* choices = walk.kit().Find(LookOf(variant).choice_list_class);
  EXPECT_NE(choices, nullptr) << "the exercise is open";
  if (choices == nullptr) return asked;
  ExpectMenuShowsState(driver, kMenuStateExercise);
  auto row_point = [](int row) { return pf::Point{60, kChoiceRowHeight * row + 9}; };
  for (int guard = 0; guard < 20; ++guard) {
    Question q = AskedQuestion(driver);
    if (!q.open) break;
    EXPECT_EQ(q.state, AwaitingAnswer);
    EXPECT_GE(q.right_row, 0) << "the asked word is among the choices";
    if (q.right_row < 0) break;
    asked.push_back(q.word);
    if (q.word == wrong) {
      EXPECT_GE(q.wrong_row, 0);
      walk.Tap(choices, row_point(q.wrong_row));
      EXPECT_EQ(AskedQuestion(driver).state, AnsweredWrong);
    }
    walk.Tap(choices, row_point(q.right_row));
    const int state = AskedQuestion(driver).state;
    if (state == AnsweredRightLast) break;
    EXPECT_EQ(state, AnsweredRight);
    walk.Wait(1600);  // the autoprogress to the next question
  }
  walk.Shot(ShotFolder() + "/" + LookOf(variant).window_class + ".png",
            std::string(LookOf(variant).window_class) + ".png");
  walk.Tap(kPushButtonClass, u"Close");
  EXPECT_FALSE(AskedQuestion(driver).open);
  return asked;
}

// ---- the Typing Exercise ----

// Taps the keys that type the word on the on-screen keyboard: an accented vowel as the
// acute dead key and then its vowel.
void TypeOnKeyboard(WalkRecorder& walk, pf::Window* keyboard, const std::u16string& word) {
  pf::Rect keys[kKeyCount]{};
  walk.kit().ReadRecord<OnScreenKeyboard>(keyboard, [&](const OnScreenKeyboard& record) {
    std::copy(std::begin(record.key_rectangles), std::end(record.key_rectangles), keys);
  });
  auto tap_key = [&](int position) {
    ASSERT_GE(position, 0);
    const pf::Rect& r = keys[position];
    walk.Tap(keyboard, pf::Point{(r.left + r.right) / 2, (r.top + r.bottom) / 2});
  };
  const std::u16string acute = u"áéíóú", plain = u"aeiou";
  for (char16_t c : word) {
    const size_t vowel = acute.find(c);
    if (vowel != std::u16string::npos) {
      tap_key(kAcutePosition);
      tap_key(KeyOfCharacter(plain[vowel]));
    } else {
      tap_key(KeyOfCharacter(c));
    }
  }
}

void TapEnterKey(WalkRecorder& walk, pf::Window* keyboard) {
  pf::Rect enter{};
  walk.kit().ReadRecord<OnScreenKeyboard>(keyboard, [&](const OnScreenKeyboard& record) {
    enter = record.key_rectangles[kEnterPosition];
  });
  walk.Tap(keyboard, pf::Point{(enter.left + enter.right) / 2, (enter.top + enter.bottom) / 2});
}

std::vector<int> TypeEveryWord(WalkRecorder& walk, Driver& driver,
                               const std::vector<FixtureWord>& words,
                               std::u16string* accented_typed) {
  walk.Note("Typing Exercise");
  walk.Tap(kPushButtonClass, u"Typing Exercise");
  std::vector<int> asked;
  pf::Window* keyboard = walk.kit().Find(kKeyboardClass);
  EXPECT_NE(keyboard, nullptr) << "the exercise is open";
  if (keyboard == nullptr) return asked;
  ExpectMenuShowsState(driver, kMenuStateExercise);
  for (int guard = 0; guard < 20; ++guard) {
    TypingExerciseView view;
    driver.Call([&] { view = LookAtTypingExercise(); });
    if (!view.open || view.current_word < 0) break;
    asked.push_back(view.current_word);
    const std::u16string& word = words[size_t(view.current_word)].word;
    TypeOnKeyboard(walk, keyboard, word);
    driver.Call([&] {
      view = LookAtTypingExercise();
      if (HasAccent(word)) *accented_typed = std::u16string(view.typed, size_t(view.typed_count));
    });
    TapEnterKey(walk, keyboard);
    driver.Call([&] { view = LookAtTypingExercise(); });
    if (view.typing_state == kTypingRightLast) break;
    EXPECT_EQ(view.typing_state, kTypingRight) << pf::Utf16ToUtf8(word.c_str());
    if (view.typing_state != kTypingRight) break;
    walk.Wait(1600);
  }
  walk.Shot(ShotFolder() + "/" + kTypingWindowClass + ".png",
            std::string(kTypingWindowClass) + ".png");
  walk.Tap(kPushButtonClass, u"Close");
  return asked;
}

// ---- the walk ----

// What the walk left on the device, read after the program has ended.
struct WalkResult {
  std::string scores;   // the score file at Exit
  std::string options;  // the options file at Exit
  std::vector<int> list;
};

TEST_F(EndToEndTest, FromTheFirstStartThroughEveryExerciseToTheNextStart) {
  const int wrong = wrong_word();
  // The scenario runs in a process of its own: what it finds stays there.
  std::vector<int> retired;
  pf::headless::ScenarioResult first = Run([&](Driver& driver) {
    WalkRecorder walk(driver);

    // The first start: the Word File found in the folder, a new Learning List of ten.
    MainScreen screen = LookAtMainScreen(driver);
    EXPECT_EQ(screen.items, std::vector<std::string>{"Trip"});
    EXPECT_EQ(screen.list_count, 10);
    EXPECT_EQ(screen.total, 12);
    EXPECT_EQ(screen.completed, 0);
    EXPECT_TRUE(ToDoShows(driver, {u"10 to do", u"10 to do", u"10 to do", u"10 to do"}));
    ExpectMenuShowsState(driver, kMenuStateIdle);
    const std::vector<int> first_list = LearningListNow(driver);
    EXPECT_EQ(first_list, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));

    // Review Words through the Learning List, in list order.
    walk.Note("Review Words through the Learning List");
    walk.Tap(kPushButtonClass, u"Review Words");
    ASSERT_EQ(driver.Windows(kReviewWindowClass).size(), 1u);
    ExpectMenuShowsState(driver, kMenuStateExercise);
    EXPECT_EQ(StepThroughReview(walk, driver), first_list);
    walk.Shot(ShotFolder() + "/ReviewWindow.png", "ReviewWindow.png");
    walk.Tap(kPushButtonClass, u"Close");
    EXPECT_TRUE(driver.Windows(kReviewWindowClass).empty());
    ExpectMenuShowsState(driver, kMenuStateIdle);

    // The three multiple-choice exercises: every listed word is asked once.
    const struct {
      ChoiceVariant variant;
      const char16_t* button;
      int slot;
    } exercises[] = {{WordMC, u"Word MC", kWordMcSlot},
                     {MeaningMC, u"Meaning MC", kMeaningMcSlot},
                     {ListeningMC, u"Listening MC", kListeningMcSlot}};
    for (const auto& exercise : exercises) {
      SCOPED_TRACE(pf::Utf16ToUtf8(exercise.button));
      std::vector<int> asked =
          AnswerMultipleChoice(walk, driver, exercise.variant, exercise.button, wrong);
      EXPECT_EQ(Sorted(asked), first_list);
      ExpectMenuShowsState(driver, kMenuStateIdle);
      const StoredScores stored = Stored();
      for (int word : first_list) {
        const int expected = word == wrong ? 0 : 1;
        EXPECT_EQ(stored.records[size_t(word)].score[size_t(exercise.slot)], expected) << word;
      }
      EXPECT_EQ(LearningListNow(driver), first_list) << "no word has all four scores yet";
    }

    // The Typing Exercise, every word typed right; the accented one through the dead key.
    std::u16string accented_typed;
    std::vector<int> typed = TypeEveryWord(walk, driver, words, &accented_typed);
    EXPECT_EQ(Sorted(typed), first_list);
    EXPECT_EQ(accented_typed, words[size_t(accented)].word);

    // Closing it retired the nine words that passed all four; the list was refilled from
    // the two words never listed.
    for (int word : first_list) {
      if (word != wrong) retired.push_back(word);
    }
    StoredScores stored = Stored();
    EXPECT_EQ(stored.completed, 9);
    for (int word : retired)
      EXPECT_EQ(stored.records[size_t(word)].complete, 1) << word;
    EXPECT_EQ(stored.records[size_t(wrong)].complete, 0);
    EXPECT_EQ(stored.records[size_t(wrong)].score, (std::array<int, 4>{0, 0, 0, 1}));
    EXPECT_EQ(stored.list, (std::vector<int>{wrong, 10, 11}));
    screen = LookAtMainScreen(driver);
    EXPECT_EQ(screen.list_count, 3);
    EXPECT_EQ(screen.completed, 9);
    EXPECT_TRUE(ToDoShows(driver, {u"3 to do", u"3 to do", u"3 to do", u"2 to do"}));
    walk.Shot(ShotFolder() + "/main_after_retiring.png", "main_after_retiring.png");

    // Review Completed Words shows exactly the retired words; "Add to List" puts the last
    // one back with its scores cleared.
    walk.Note("Review Completed Words");
    walk.Choose(menu::kReviewCompletedWords);
    ASSERT_EQ(driver.Windows(kReviewWindowClass).size(), 1u);
    ExpectMenuShowsState(driver, kMenuStateExercise);
    const std::vector<int> reviewed = StepThroughReview(walk, driver);
    EXPECT_EQ(reviewed, retired);
    const int put_back = reviewed.back();
    walk.Tap(kPushButtonClass, u"Add to List");
    EXPECT_TRUE(TakeShown(driver).empty()) << "a completed word goes back without a question";
    walk.Tap(kPushButtonClass, u"Close");
    ExpectMenuShowsState(driver, kMenuStateIdle);
    stored = Stored();
    EXPECT_EQ(stored.list, (std::vector<int>{wrong, 10, 11, put_back}));
    EXPECT_EQ(stored.records[size_t(put_back)].complete, 0);
    EXPECT_EQ(stored.records[size_t(put_back)].score, (std::array<int, 4>{0, 0, 0, 0}));
    EXPECT_EQ(stored.completed, 8);
    EXPECT_EQ(LookAtMainScreen(driver).list_count, 4);

    // The Learning List Manager drops word 10, then every word is taken: "Add a Word"
    // asks, and Yes brings back the lowest completed word with its scores cleared.
    walk.Note("Learning List Manager");
    walk.Choose(menu::kLearningListManager);
    ASSERT_NE(ManagerWindow(driver), nullptr);
    ExpectMenuShowsState(driver, kMenuStateTool);
    ManagerView manager = LookAtManager(driver);
    const auto row_of_ten = std::find(manager.scores_list.begin(), manager.scores_list.end(), 10) -
                            manager.scores_list.begin();
    {
      pf::Window* list_view = nullptr;
      int row_height = 0;
      driver.Call([&] {
        list_view = GetLearningListManager()->list.list_view;
        row_height = pf::GetFontMetrics(GetLearningListManager()->list.list_font).height + 2;
      });
      walk.Tap(list_view, pf::Point{30, int(row_of_ten) * row_height + row_height / 2});
    }
    walk.Tap(kPushButtonClass, u"Drop this Word");
    walk.Tap(kPushButtonClass, u" OK ");
    walk.Tap(kPushButtonClass, u"Add a Word");
    ASSERT_EQ(OpenBoxes(driver), 1) << "every word is completed or listed";
    walk.Tap(kPushButtonClass, u" Yes ");
    const int lowest_completed = retired.front() == put_back ? retired[1] : retired.front();
    manager = LookAtManager(driver);
    EXPECT_EQ(manager.scores_list, (std::vector<int>{wrong, 11, put_back, lowest_completed}));
    walk.Shot(ShotFolder() + "/manager.png", "manager.png");
    walk.Tap(kPushButtonClass, u"Close");
    ExpectMenuShowsState(driver, kMenuStateIdle);
    screen = LookAtMainScreen(driver);
    EXPECT_EQ(screen.list_count, 4);
    EXPECT_EQ(screen.completed, 8);

    // An option changed on the way: Review Words will reveal its words step by step.
    walk.Note("Review Word Options");
    walk.Choose(menu::kReviewWordOptions);
    ASSERT_EQ(driver.Windows(kReviewOptionsClass).size(), 1u);
    ExpectMenuShowsState(driver, kMenuStateTool);
    walk.Tap(kCheckBoxClass, u"Display word bits progressively");
    walk.Tap(kPushButtonClass, u"Close");
    ExpectMenuShowsState(driver, kMenuStateIdle);
    driver.Call([] { EXPECT_EQ(GetReviewProgressive(), 1); });

    walk.Note("Exit");
    walk.Choose(menu::kExit);
    EXPECT_TRUE(driver.ProgramEnded());
    walk.Save(ShotFolder() + "/end_to_end.txt",
              "# The whole program, end to end, on the Word File of end_to_end.csv: recorded by\n"
              "# EndToEndTest.FromTheFirstStartThroughEveryExerciseToTheNextStart and replayed by\n"
              "# EndToEndTest.TheRecordedScriptLeavesTheScoresTheWalkLeft. Screen pixels.\n");
  });
  ASSERT_TRUE(first.program_exited);
  EXPECT_EQ(first.exit_code, 0);
  WalkResult left;
  left.scores = ReadHostFile(ProgramHostPath(kTripScores));
  left.options = ReadHostFile(ProgramHostPath("dvrb.opt"));
  left.list = ParseScoreFile(left.scores).list;
  ASSERT_EQ(left.list.size(), 4u);
  const std::string index = ReadHostFile(ProgramHostPath("wfi.vrb"));

  // The second start finds every score, the Learning List and the options as they were.
  Run([&](Driver& driver) {
    EXPECT_EQ(LearningListNow(driver), left.list);
    MainScreen screen = LookAtMainScreen(driver);
    EXPECT_EQ(screen.items, std::vector<std::string>{"Trip"});
    EXPECT_EQ(screen.list_count, 4);
    EXPECT_EQ(screen.completed, 8);
    EXPECT_TRUE(ToDoShows(driver, {u"4 to do", u"4 to do", u"4 to do", u"3 to do"}));
    driver.Call([] { EXPECT_EQ(GetReviewProgressive(), 1) << "the option kept"; });
    PostCommand(driver, kCommandLearningListManager);
    EXPECT_EQ(LookAtManager(driver).scores_list, left.list);
  });
  EXPECT_EQ(ReadHostFile(ProgramHostPath(kTripScores)), left.scores);
  EXPECT_EQ(ReadHostFile(ProgramHostPath("dvrb.opt")), left.options);
  EXPECT_EQ(ReadHostFile(ProgramHostPath("wfi.vrb")), index);
}

// The recorded walk, as CI replays it: it must still drive the program to the same end.
TEST_F(EndToEndTest, TheRecordedScriptLeavesTheScoresTheWalkLeft) {
  std::vector<pf::ScriptCommand> commands;
  std::string error;
  ASSERT_TRUE(pf::ParseScript(ReadHostFile(kScript), "end_to_end.txt", &commands, &error)) << error;
  const std::string shots = ShotFolder() + "/replay";
  std::filesystem::create_directories(shots);
  pf::headless::ScenarioResult result = Run([&](Driver& driver) {
    std::filesystem::current_path(shots);  // where its shots go
    pf::RunScript(commands, "end_to_end.txt", driver);
  });
  EXPECT_TRUE(result.program_exited) << "the script ends with Exit";
  // The list the walk left: the word answered wrong, the last word never retired, the
  // highest retired word (put back by Review) and the lowest (by the manager's question).
  std::vector<int> retired;
  for (int word = 0; word < kLearningListSize; ++word) {
    if (word != wrong_word()) retired.push_back(word);
  }
  const StoredScores stored = Stored();
  EXPECT_EQ(stored.completed, 8);
  EXPECT_EQ(stored.list, (std::vector<int>{wrong_word(), 11, retired.back(), retired.front()}));
  const std::string options = ReadHostFile(ProgramHostPath("dvrb.opt"));
  ASSERT_EQ(options.size(), 24u);
  EXPECT_EQ(options[16], 1) << "the fifth slot: Review Words reveals step by step";
}

}  // namespace
}  // namespace app_test
