// The script language's keys on the real program: the space bar and a typed blank step
// Review Words and replay Listening MC's prompt as the desktop's space bar does, a blank
// typed in the Typing Exercise is a blank of the answer, and ctrl+a opens About.
#include "exercises/multiple_choice/exercise_engine.h"
#include "exercises/typing/typing_exercise.h"
#include "platform/launcher/script.h"
#include "review/review_fixture.h"
#include "shell/about_window.h"

namespace app_test {
namespace {

using review_test::FixtureWord;
using review_test::LookAtReview;
using review_test::RecordingsPlayed;

// Recordings of whole 20 ms steps: lengths without rounding at the output rate.
const std::vector<FixtureWord> kWords = {
    {"gato", "cat", 300},   {"perro", "dog", 320}, {"casa", "house", 340},
    {"mesa", "table", 360}, {"luna", "moon", 380}, {"sol", "sun", 400},
};

// Runs script lines as `verbarium --headless --script` would, without its closing "exit".
void Script(Driver& driver, const std::string& lines) {
  std::vector<pf::ScriptCommand> commands;
  std::string error;
  ASSERT_TRUE(pf::ParseScript(lines, "keys.txt", &commands, &error)) << error;
  for (const pf::ScriptCommand& command : commands)
    pf::RunScriptCommand(command, "keys.txt", driver);
}

class ScriptKeysTest : public review_test::ReviewTest {
 protected:
  void SetUp() override {
    ReviewTest::SetUp();
    MakeWords(kWords);
    WriteOptions(0, 1);  // whole words, the recording with the word
  }
};

TEST_F(ScriptKeysTest, TheSpaceBarAndATypedBlankStepReview) {
  Run([](Driver& driver) {
    review_test::TapButton(driver, u"Review Words");
    ASSERT_EQ(LookAtReview(driver).position, 0);
    const size_t sounds = driver.Sounds().size();
    Script(driver, "key space\n");
    EXPECT_EQ(LookAtReview(driver).position, 1);
    Script(driver, "type  \n");  // the separating blank, then one blank typed
    EXPECT_EQ(LookAtReview(driver).position, 2);
    EXPECT_EQ(RecordingsPlayed(driver, sounds), (std::vector<int>{320, 340}));
    Script(driver, "key tab\nkey home\nkey end\nkey pageup\nkey pagedown\n");
    EXPECT_EQ(LookAtReview(driver).position, 2) << "keys the Review does not take";
    EXPECT_EQ(RecordingsPlayed(driver, sounds).size(), 2u);
  });
}

TEST_F(ScriptKeysTest, TheSpaceBarReplaysListeningMcsRecording) {
  Run([](Driver& driver) {
    screen_kit::ScreenKit(&driver).Tap(kPushButtonClass, u"Listening MC");
    const size_t sounds = driver.Sounds().size();
    Script(driver, "key space\nwait 1000\ntype  \n");
    int word = -1;
    driver.Call([&word] { word = TheExercise().CurrentWord; });
    ASSERT_GE(word, 0);
    const int length = kWords[size_t(word)].recording_ms;
    EXPECT_EQ(RecordingsPlayed(driver, sounds), (std::vector<int>{length, length}));
  });
}

TEST_F(ScriptKeysTest, ABlankTypedInTheTypingExerciseIsPartOfTheAnswer) {
  Run([](Driver& driver) {
    screen_kit::ScreenKit(&driver).Tap(kPushButtonClass, u"Typing Exercise");
    Script(driver, "type la casa\nkey space\n");
    std::u16string typed;
    driver.Call([&typed] {
      const TypingExerciseView view = LookAtTypingExercise();
      if (view.open) typed.assign(view.typed, size_t(view.typed_count));
    });
    EXPECT_EQ(typed, u"la casa ");
  });
}

TEST_F(ScriptKeysTest, CtrlAOpensAboutAndAAloneDoesNot) {
  Run([](Driver& driver) {
    Script(driver, "key a\ntype A\n");
    EXPECT_TRUE(driver.Windows(kAboutWindowClass).empty());
    Script(driver, "key ctrl+a\n");
    EXPECT_EQ(driver.Windows(kAboutWindowClass).size(), 1u);
  });
}

}  // namespace
}  // namespace app_test
