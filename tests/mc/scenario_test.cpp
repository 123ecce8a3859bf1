// The exercises in the real program, driven headless through the main screen's buttons:
// scores on disk answer by answer, the menu state while an exercise is open, a completed
// word retiring at the close with the main screen's counts following, the message when no
// word needs the exercise, the same questions on a second start driven the same way, and
// Listening MC's recording replayed with the space bar as whole as its first play.
#include <cmath>
#include <map>

#include "app/app_fixture.h"
#include "exercises/multiple_choice/exercise_engine.h"
#include "exercises/multiple_choice/exercise_windows.h"
#include "exercises/multiple_choice/multiple_choice.h"
#include "platform/audio/mixer.h"
#include "worddata/scores.h"
#include "worddata/word_data_fixture.h"

namespace mc_test {
namespace {

using app_test::AppTest;
using app_test::Driver;
using app_test::LookAtMainScreen;

// The scores of this Word File live under the same base name, in data/Alpha.sf, which is the path
// that WriteScores and StoredNow use. Renaming one means renaming the other.
const std::u16string kAlpha = u"\\My Documents\\VRBS\\Alpha.xwf";

struct Question {
  int word = -1;
  int correct_row = -1;
  std::vector<int32_t> distractors;
};

// Reads the exercise through the driver and copies everything out by value, the four distractors
// included. A Question taken earlier therefore keeps its contents when the exercise moves on,
// which lets a test compare two questions.
Question AskedNow(Driver& driver) {
  Question q;
  driver.Call([&q] {
    const MultipleChoiceExercise& e = TheExercise();
    q = Question{e.CurrentWord, e.CorrectRow, {e.Distractors, e.Distractors + 4}};
  });
  return q;
}

// Gives null when no list is open and also when there are several, so a list left over from an
// earlier exercise is noticed instead of being tapped.
pf::Window* ChoiceListOf(Driver& driver, ChoiceVariant variant) {
  std::vector<pf::Window*> lists = driver.Windows(LookOf(variant).choice_list_class);
  return lists.size() == 1 ? lists[0] : nullptr;
}

// The tap lands 60 pixels in and 9 below the row's top edge, on the text. The assertion leaves
// this helper only; the calling test carries on after a failure.
void TapRow(Driver& driver, ChoiceVariant variant, int row) {
  pf::Window* list = ChoiceListOf(driver, variant);
  ASSERT_NE(list, nullptr) << "the exercise is open";
  screen_kit::ScreenKit(&driver).Tap(list, pf::Point{60, kChoiceRowHeight * row + 9});
}

// Scores go in and come out through the file on disk, not through the program's memory. An
// expectation on StoredNow therefore proves that the program has really saved.
class ScenarioTest : public AppTest {
 protected:
  void WriteScores(const std::string& bytes) {
    ASSERT_TRUE(WriteHostFile(ProgramHostPath("data/Alpha.sf"), bytes));
  }
  StoredScores StoredNow() const {
    return ParseScores(ReadHostFile(ProgramHostPath("data/Alpha.sf")));
  }
};

TEST_F(ScenarioTest, AFirstRightTapSetsTheSlotOnDiskWrongTapsClearEverySlot) {
  app_test::MakeWordFile(root(), kAlpha, 25);
  // The argument 3 makes words 0 to 2 completed, so the Learning List holds the ten words 3 to 12.
  WriteScores(app_test::ScoreFileOfTwentyFive(3));
  Run([this](Driver& driver) {
    screen_kit::ScreenKit kit(&driver);
    kit.Tap(kPushButtonClass, u"Word MC");
    EXPECT_EQ(LookAtMainScreen(driver).menu_state, kMenuStateExercise);
    const Question first = AskedNow(driver);
    TapRow(driver, WordMC, first.correct_row);
    // Read while the exercise is still open, so a program that saved only at the close would fail
    // here.
    EXPECT_EQ(StoredNow().records.at(size_t(first.word)).Score[kWordMcSlot], 1)
        << "saved at the answer";
    driver.Wait(1500);
    const Question second = AskedNow(driver);
    EXPECT_NE(second.word, first.word) << "the next question came by itself";
    // The next row down, wrapping from the last to the first: with five rows, a right choice in
    // row 4 gives row 0.
    const int wrong = (second.correct_row + 1) % kChoiceRows;
    // Two wrong taps and then the right one: the late right answer must not earn the slot, so
    // every slot is expected to stay 0.
    TapRow(driver, WordMC, wrong);
    TapRow(driver, WordMC, wrong);
    TapRow(driver, WordMC, second.correct_row);
    const ScoreRecord record = StoredNow().records.at(size_t(second.word));
    for (int slot = 0; slot < kExerciseSlotCount; ++slot)
      EXPECT_EQ(record.Score[slot], 0) << "slot " << slot;
    kit.Tap(kPushButtonClass, u"Close");
    EXPECT_TRUE(driver.Windows("WordWordMCWindow").empty());
    EXPECT_EQ(LookAtMainScreen(driver).menu_state, kMenuStateIdle);
  });
}

TEST_F(ScenarioTest, AWordWithAllFourScoresRetiresAtTheCloseAndTheCountsFollow) {
  app_test::MakeWordFile(root(), kAlpha, 25);
  // Word 3 lacks only Listening MC; every other listed word has it already.
  std::map<int, std::vector<int>> slots{{3, {0, 1, 3}}};
  // The numbers are score slots, and slot 2 is Listening MC. With words 4 to 12 holding it, word 3
  // is the one word left for that exercise.
  for (int word = 4; word < 13; ++word)
    slots[word] = {2};
  WriteScores(app_test::ScoreFileOfTwentyFive(3, slots));
  Run([](Driver& driver) {
    screen_kit::ScreenKit kit(&driver);
    EXPECT_EQ(LookAtMainScreen(driver).completed, 3);
    // Ten words are listed. Word 3 holds slots 0, 1 and 3, so nine words lack each of those, while
    // slot 2 is lacking in word 3 alone: 9, 9, 1, 9.
    EXPECT_TRUE(app_test::ToDoShows(driver, {u"9 to do", u"9 to do", u"1 to do", u"9 to do"}));
    kit.Tap(kPushButtonClass, u"Listening MC");
    const Question only = AskedNow(driver);
    EXPECT_EQ(only.word, 3);
    TapRow(driver, ListeningMC, only.correct_row);
    driver.Key(0x1B);  // Escape: "Close"
    EXPECT_TRUE(driver.Windows("ListeningMCWindow").empty());
    const app_test::MainScreen screen = LookAtMainScreen(driver);
    // Word 3 now has all four slots and leaves the list at the close. Word 13 takes the free
    // place, so the list stays at ten while the completed count goes from 3 to 4.
    EXPECT_EQ(screen.completed, 4);
    EXPECT_EQ(screen.list_count, 10) << "refilled";
    EXPECT_EQ(screen.menu_state, kMenuStateIdle);
    // Words 4 .. 12 hold only Listening MC; word 13 came in fresh.
    EXPECT_TRUE(app_test::ToDoShows(driver, {u"10 to do", u"10 to do", u"1 to do", u"10 to do"}));
  });
  // Read after the program's run, so these checks cover what a later start would find on disk.
  const StoredScores stored = StoredNow();
  EXPECT_EQ(stored.records.at(3).bolComplete, 1);
  EXPECT_EQ(stored.completed, 4);
  EXPECT_EQ(stored.learning_list, (std::vector<int32_t>{4, 5, 6, 7, 8, 9, 10, 11, 12, 13}));
}

// The program asked to end while an exercise closes (its pending messages are dispatched
// then): the close runs to its end, so the completed word still retires, and the program
// ends with 0.
TEST_F(ScenarioTest, EndingTheProgramDuringAnExercisesCloseStillRetiresTheCompletedWord) {
  app_test::MakeWordFile(root(), kAlpha, 25);
  std::map<int, std::vector<int>> slots{{3, {0, 1, 3}}};
  for (int word = 4; word < 13; ++word)
    slots[word] = {2};
  WriteScores(app_test::ScoreFileOfTwentyFive(3, slots));
  Run([](Driver& driver) {
    screen_kit::ScreenKit(&driver).Tap(kPushButtonClass, u"Listening MC");
    TapRow(driver, ListeningMC, AskedNow(driver).correct_row);
    // Escape closes the exercise; the close box comes behind it, within the close.
    driver.Call([] {
      // All three events are delivered in one call, which puts the close box right behind Escape.
      // Split over several driver calls, the exercise could have finished closing before the
      // request to end arrived.
      pf::InputEvent key;
      key.kind = pf::InputEvent::kKeyDown;
      key.key = pf::kKeyEscape;
      pf::DeliverInput(key);
      // The same event is used again for the release: the kind changes and the key stays Escape.
      key.kind = pf::InputEvent::kKeyUp;
      pf::DeliverInput(key);
      pf::InputEvent close;
      close.kind = pf::InputEvent::kClose;
      pf::DeliverInput(close);
    });
    EXPECT_TRUE(driver.ProgramEnded());
    EXPECT_EQ(driver.ExitCode(), 0);
  });
  // The same result as after an ordinary close: word 3 is complete, the count is 4 and word 13 has
  // joined the list.
  const StoredScores stored = StoredNow();
  EXPECT_EQ(stored.records.at(3).bolComplete, 1);
  EXPECT_EQ(stored.completed, 4);
  EXPECT_EQ(stored.learning_list, (std::vector<int32_t>{4, 5, 6, 7, 8, 9, 10, 11, 12, 13}));
}

TEST_F(ScenarioTest, NoWordToAskShowsTheMessageAndLeavesTheMenuUsable) {
  app_test::MakeWordFile(root(), kAlpha, 25);
  std::map<int, std::vector<int>> slots;
  // Slot 1 is Meaning MC. All ten listed words hold it, so that exercise has nothing to ask
  // although the list is full.
  for (int word = 3; word < 13; ++word)
    slots[word] = {1};
  WriteScores(app_test::ScoreFileOfTwentyFive(3, slots));
  Run([](Driver& driver) {
    screen_kit::ScreenKit(&driver).Tap(kPushButtonClass, u"Meaning MC");
    std::vector<app_test::Shown> shown = app_test::TakeShown(driver);
    // Must stop here on a failure, because the next lines read the first entry.
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text,
              "All Word in the Learning List have been successfully answered in this multiple "
              "choice exercise.");
    EXPECT_EQ(shown[0].style, kMessageBoxOk);
    // The box has to be answered first: the checks below describe the screen after it has gone.
    app_test::AnswerBox(driver, app_test::Answer::kYes);
    EXPECT_TRUE(driver.Windows("MeaningMCWindow").empty());
    EXPECT_EQ(LookAtMainScreen(driver).menu_state, kMenuStateIdle);
  });
}

TEST_F(ScenarioTest, ASecondStartDrivenTheSameWayAsksTheSameQuestions) {
  app_test::MakeWordFile(root(), kAlpha, 25);
  std::vector<std::string> runs;
  for (int run = 0; run < 2; ++run) {
    // Written anew before each run, so both starts begin from the same scores whatever the first
    // run saved.
    WriteScores(app_test::ScoreFileOfTwentyFive(3));
    // The scenario runs in a child process: it writes down what it was asked.
    const std::string record = root() + "/asked.txt";
    Run([&record](Driver& driver) {
      screen_kit::ScreenKit kit(&driver);
      kit.Tap(kPushButtonClass, u"Meaning MC");
      std::string asked;
      // The questions are passed with "Next" and not answered, so no judgement changes the scores
      // between them. Each becomes one line, for example "5 row 2: 7 9 11 4": the word, its row
      // and the four distractors.
      for (int i = 0; i < 4; ++i) {
        const Question q = AskedNow(driver);
        asked += std::to_string(q.word) + " row " + std::to_string(q.correct_row) + ":";
        for (int32_t d : q.distractors)
          asked += " " + std::to_string(d);
        asked += "\n";
        kit.Tap(kPushButtonClass, u"Next");
      }
      kit.Tap(kPushButtonClass, u"Close");
      ASSERT_TRUE(WriteHostFile(record, asked));
    });
    // Read before the next pass writes to the same path again.
    runs.push_back(ReadHostFile(record));
  }
  EXPECT_EQ(runs[0], runs[1]);
  // Two empty records would also be equal. Counting four lines proves that the questions were
  // really written down.
  EXPECT_EQ(std::count(runs[0].begin(), runs[0].end(), '\n'), 4);
}

// A 16-bit mono WAV at the output rate, so that what the mixer gives is the recording as
// it stands.
std::vector<uint8_t> PcmWav(const std::vector<int16_t>& samples) {
  std::vector<uint8_t> wav;
  auto put = [&wav](uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
      wav.push_back(uint8_t(value >> (8 * i)));
  };
  const uint32_t data_size = uint32_t(samples.size()) * 2;
  wav = {'R', 'I', 'F', 'F'};
  put(36 + data_size, 4);
  for (char c : std::string("WAVEfmt "))
    wav.push_back(uint8_t(c));
  put(16, 4), put(1, 2), put(1, 2), put(22050, 4), put(22050 * 2, 4), put(2, 2), put(16, 2);
  for (char c : std::string("data"))
    wav.push_back(uint8_t(c));
  put(data_size, 4);
  for (int16_t sample : samples)
    put(uint16_t(sample), 2);
  return wav;
}

// Listening MC plays its word's recording as it opens, together with the release sound of
// the tap on its button; the space bar plays it again. The replay is the recording whole,
// its leading silence included, and differs from the first play only while the tap's
// interface sounds last.
TEST_F(ScenarioTest, ListeningMcsSpaceBarReplaysTheWholeRecording) {
  std::vector<int16_t> recording(308, 0);  // as a speech synthesiser's recordings begin
  for (int i = 0; i < 4000; ++i)
    recording.push_back(int16_t(8000 * std::sin(2.0 * M_PI * 440.0 * i / 22050.0)));
  recording.insert(recording.end(), 200, 0);
  std::vector<WordFileEntry> entries(25);
  for (size_t i = 0; i < entries.size(); ++i) {
    entries[i].word = pf::Utf8ToUtf16("palabra " + std::to_string(i));
    entries[i].meaning = pf::Utf8ToUtf16("word " + std::to_string(i));
    entries[i].sound = PcmWav(recording);
  }
  std::string error;
  ASSERT_TRUE(WriteWordFileToHost(index_files::HostPath(root(), index_files::HostRelative(kAlpha)),
                                  entries, &error))
      << error;
  WriteScores(app_test::ScoreFileOfTwentyFive(3));
  Run([&recording](Driver& driver) {
    // What a sound device pulls, in its blocks, over the recording and a little more.
    auto pulled = [&recording] {
      std::vector<int16_t> out(recording.size() + 1024);
      for (size_t done = 0; done < out.size(); done += 512)
        pf::audio::MixInto(out.data() + done, int(std::min<size_t>(512, out.size() - done)));
      return out;
    };
    screen_kit::ScreenKit(&driver).Tap(kPushButtonClass, u"Listening MC");
    ASSERT_EQ(driver.Windows("ListeningMCWindow").size(), 1u);
    const std::vector<int16_t> first = pulled();
    size_t interface_samples = 0;
    for (const pf::PlayedSound& sound : driver.Sounds()) {
      if (sound.kind == pf::SoundKind::kInterface) {
        interface_samples = std::max(interface_samples, size_t(sound.length_ms + 1) * 22050 / 1000);
      }
    }
    ASSERT_GT(interface_samples, 0u) << "the tap's sounds were played with the recording";
    ASSERT_LT(interface_samples, recording.size());
    driver.Wait(1000);
    const size_t before = driver.Sounds().size();
    driver.Key(pf::kKeySpace);
    ASSERT_EQ(driver.Sounds().size(), before + 1);
    EXPECT_EQ(driver.Sounds().back().kind, pf::SoundKind::kWord);
    const std::vector<int16_t> replay = pulled();
    for (size_t i = 0; i < replay.size(); ++i)
      ASSERT_NEAR(replay[i], i < recording.size() ? recording[i] : 0, 1) << i;
    EXPECT_EQ(std::vector<int16_t>(first.begin() + long(interface_samples), first.end()),
              std::vector<int16_t>(replay.begin() + long(interface_samples), replay.end()));
  });
}

TEST_F(ScenarioTest, ScreenshotsOfTheProgram) {
  const std::vector<std::pair<std::u16string, std::u16string>> pairs = {
      {u"la casa", u"the house"},
      {u"el perro", u"the dog"},
      {u"el gato", u"the cat"},
      {u"la ventana", u"the window"},
      {u"el libro", u"the book"},
      {u"la manzana", u"the apple"},
      {u"el ayuntamiento", u"the town hall, the city council and its building"},
      {u"la mesa", u"the table"},
      {u"el cielo", u"the sky"},
      {u"la calle", u"the street"},
      {u"el coche", u"the car"},
      {u"la playa", u"the beach"},
  };
  std::vector<WordFileEntry> words;
  for (const auto& [word, meaning] : pairs)
    words.push_back({word, word, meaning, u"", {}});
  std::string error;
  ASSERT_TRUE(WriteWordFileToHost(app_test::HostPath(root(), "My Documents/VRBS/Spanish.xwf"),
                                  words, &error))
      << error;
  const std::string folder = std::string(VERBARIUM_BINARY_DIR) + "/screens/mc";
  std::filesystem::create_directories(folder);
  Run([&folder](Driver& driver) {
    screen_kit::ScreenKit kit(&driver);
    kit.Tap(kPushButtonClass, u"Word MC");
    const Question q = AskedNow(driver);
    // Two rows further on, modulo the number of rows, is a wrong choice whichever row is right:
    // with five rows, row 4 leads to row 1.
    TapRow(driver, WordMC, (q.correct_row + 2) % kChoiceRows);
    EXPECT_TRUE(driver.Screenshot(folder + "/app-word-mc-wrong.png"));
    TapRow(driver, WordMC, q.correct_row);
    EXPECT_TRUE(driver.Screenshot(folder + "/app-word-mc-right.png"));
    kit.Tap(kPushButtonClass, u"Close");
    kit.Tap(kPushButtonClass, u"Listening MC");
    EXPECT_TRUE(driver.Screenshot(folder + "/app-listening-mc.png"));
    // The town hall's meaning is cut in its row: its icon opens the popup.
    int cut_row = kNoRow;
    // Looks for a row whose text was shortened; if several were, the last one wins. A question
    // shows at most five of the words, so the long meaning need not be among them, and the
    // assertion below ends the scenario in that case.
    driver.Call([&cut_row] {
      for (int row = 0; row < kChoiceRows; ++row) {
        if (TheExercise().Shortened[row]) cut_row = row;
      }
    });
    ASSERT_NE(cut_row, kNoRow);
    // The x of 196 lies in the icon column, to the right of the text, so this tap opens the popup
    // and is not judged as a choice.
    kit.Tap(ChoiceListOf(driver, ListeningMC), pf::Point{196, kChoiceRowHeight * cut_row + 11});
    EXPECT_EQ(driver.Windows("ListeningMC_PopupWindow").size(), 1u);
    EXPECT_TRUE(driver.Screenshot(folder + "/app-listening-mc-popup.png"));
    kit.Tap(kPushButtonClass, u"Close");
  });
}

}  // namespace
}  // namespace mc_test
