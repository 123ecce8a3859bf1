// The Typing Exercise on the real program: opening it from the main screen (menu state 2,
// nothing to type, an empty list), a right first answer scored at slot 3 and saved, wrong
// then right, "Answer" then the shown word, the autoprogress with "Next" and "Close"
// during it, the last word, the typing area judging on a tap, the desktop's keyboard
// typing accented words, the typed answer's limit, the words retired at close, and
// screenshots of its screens.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "typing_fixture.h"

namespace typing_test {
namespace {

// The colours of the feedback texts: grey for the opening prompt, red for a wrong answer, blue for
// a right one and for the hint to go on, navy for the second text beside them and for the closing
// message.
constexpr pf::Color kGrey = pf::Rgb(192, 192, 192);
constexpr pf::Color kRed = pf::Rgb(192, 0, 0);
constexpr pf::Color kBlue = pf::Rgb(0, 0, 255);
constexpr pf::Color kNavy = pf::Rgb(0, 0, 192);

// ---- opening ----

TEST_F(TypingTest, TheButtonOpensTheExerciseOverTheMainScreenInMenuStateTwo) {
  // The body runs against the program through the Driver, which taps, types, waits and reads back.
  Run([](Driver& driver) {
    OpenExercise(driver);
    // A snapshot that does not follow later taps, so the tests call LookAt again after each action
    // and keep this one for the word they started with.
    const Exercise e = LookAt(driver);
    ASSERT_TRUE(e.open);
    EXPECT_EQ(e.word_count, kWordCount) << "every listed word needs its typing score";
    EXPECT_EQ(e.position, 0);
    EXPECT_EQ(e.state, kTypingAwaitingAnswer);
    // The order is random, so only the set of words is compared here; the next test checks the
    // order itself.
    std::vector<int> sorted = e.words;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7})) << "a shuffle of the list";
    EXPECT_EQ(app_test::LookAtMainScreen(driver).menu_state, kMenuStateExercise);
    ScreenKit kit(&driver);
    pf::Window* window = kit.Find(kTypingWindowClass);
    ASSERT_NE(window, nullptr);
    const pf::Rect r = kit.ScreenRect(window);
    EXPECT_EQ((std::vector<int>{r.left, r.top, r.right, r.bottom}),
              (std::vector<int>{0, 26, 240, 294}));
    EXPECT_TRUE(FeedbackShows(driver, u"Type the word using characters above..", kGrey));
    EXPECT_TRUE(ButtonEnabled(driver, u"Next"));

    TapButton(driver, u"Close");
    EXPECT_FALSE(LookAt(driver).open);
    // Closing must take down the keyboard as well as the exercise window.
    EXPECT_EQ(kit.Find(kTypingWindowClass), nullptr);
    EXPECT_EQ(kit.Find(kKeyboardClass), nullptr);
    EXPECT_EQ(app_test::LookAtMainScreen(driver).menu_state, kMenuStateIdle);
  });
}

TEST_F(TypingTest, TheWordsAreShuffledWithThreeTimesNSwapsOnRand) {
  Run([](Driver& driver) {
    std::vector<int> expected = {0, 1, 2, 3, 4, 5, 6, 7};
    driver.Call([&expected] {
      // The expected order is worked out by repeating the shuffle from a known start of the random
      // sequence. The second reset rewinds it, so that the exercise draws the same numbers.
      pf::ResetRandForTests();
      const int n = int(expected.size());
      // Eight words take 24 swaps and 48 draws. Both indices are drawn in separate statements
      // because their order matters, and a swap of a word with itself still uses up two draws.
      for (int i = 0; i < 3 * n; ++i) {
        const int a = pf::Rand() % n;
        const int b = pf::Rand() % n;
        std::swap(expected[size_t(a)], expected[size_t(b)]);
      }
      pf::ResetRandForTests();
    });
    OpenExercise(driver);
    const std::vector<int> first = LookAt(driver).words;
    EXPECT_EQ(first, expected);
    TapButton(driver, u"Close");
    OpenExercise(driver);
    // No reset before this opening, so it continues the sequence after the first 48 draws.
    EXPECT_NE(LookAt(driver).words, first) << "rand goes on: a second opening draws anew";
  });
}

TEST_F(TypingTest, WhenEveryListedWordHasItsTypingScoreAMessageSaysSoAndNothingOpens) {
  std::vector<Scores> scores(kWordCount, Scores{});
  // Slot 3 alone decides: the other three slots stay at zero, yet no listed word is left to type.
  for (Scores& s : scores)
    s.slot[3] = 1;
  WriteScores(scores, {0, 1, 2, 3});
  Run([](Driver& driver) {
    OpenExercise(driver);
    const std::vector<app_test::Shown> shown = app_test::TakeShown(driver);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text,
              "All Word in the Learning List have been successfully answered in this multiple "
              "choice exercise.");
    EXPECT_EQ(shown[0].style, kMessageBoxOk);
    // The box has to be answered before the main screen can be judged to be idle again.
    app_test::AnswerBox(driver, app_test::Answer::kYes);
    EXPECT_FALSE(LookAt(driver).open);
    EXPECT_TRUE(driver.Windows(kTypingWindowClass).empty());
    EXPECT_EQ(app_test::LookAtMainScreen(driver).menu_state, kMenuStateIdle);
  });
}

TEST_F(TypingTest, AnEmptyLearningListOpensNothingAndSaysNothing) {
  // A list without words differs from a list whose words are all done: no message box appears
  // here.
  WriteScores({}, {});
  Run([](Driver& driver) {
    OpenExercise(driver);
    EXPECT_FALSE(LookAt(driver).open);
    EXPECT_TRUE(app_test::TakeShown(driver).empty());
    EXPECT_EQ(app_test::LookAtMainScreen(driver).menu_state, kMenuStateIdle);
  });
}

// ---- answers ----

TEST_F(TypingTest, ARightFirstAnswerGetsSlotThreeSavedAtOnce) {
  Run([this](Driver& driver) {
    OpenExercise(driver);
    const Exercise e = LookAt(driver);
    // Marks the end of the sounds so far, so that later checks see only what is played from here
    // on.
    const size_t sounds = driver.Sounds().size();
    // Typeable gives the form of the word that is typed on the on-screen keys; the typed text is
    // compared with that form and not with the expected word itself.
    TypeOnScreen(driver, Typeable(e.expected));
    EXPECT_EQ(LookAt(driver).typed, Typeable(e.expected));
    Enter(driver);
    const std::vector<int> played = app_test::InterfaceSounds(driver, sounds);
    ASSERT_FALSE(played.empty());
    // The clicks of the typing come first, so only the last sound is the verdict.
    EXPECT_EQ(played.back(), kSoundRight);
    const Exercise after = LookAt(driver);
    EXPECT_EQ(after.state, kTypingRight);
    EXPECT_TRUE(after.typed.empty()) << "a right answer clears the typing";
    EXPECT_TRUE(FeedbackShows(driver, u"Correct!", kBlue, u"Autoprogressing...", kNavy, 62));
    EXPECT_TRUE(ButtonEnabled(driver, u"Next")) << "kept after a right answer";
    EXPECT_TRUE(ButtonEnabled(driver, u"Answer"));
    // Saved at once: the file says so while the exercise is still open.
    const StoredScores stored = ReadScores();
    ASSERT_EQ(stored.words.size(), size_t(kWordCount));
    // Checks every word and not just the answered one: the others must keep four zeros.
    for (int w = 0; w < kWordCount; ++w) {
      const Scores& s = stored.words[size_t(w)];
      EXPECT_EQ((std::vector<int>{s.slot[0], s.slot[1], s.slot[2], s.slot[3]}),
                (std::vector<int>{0, 0, 0, w == e.current_word ? 1 : 0}))
          << "word " << w;
    }
  });
}

TEST_F(TypingTest, WrongThenRightResetsEveryScoreAndScoresNothing) {
  // Every word starts with three scores, so a reset shows: the answered word falls to 0, 0, 0, 0
  // while the others keep 1, 1, 1, 0.
  std::vector<Scores> scores(kWordCount, Scores{});
  for (Scores& s : scores)
    s = Scores{0, {1, 1, 1, 0}};
  WriteScores(scores, {0, 1, 2, 3, 4, 5, 6, 7});
  Run([this](Driver& driver) {
    OpenExercise(driver);
    const Exercise e = LookAt(driver);
    TypeOnScreen(driver, u"xyz");
    size_t sounds = driver.Sounds().size();
    Enter(driver);
    // The Enter key's own click, then the verdict.
    EXPECT_EQ(app_test::InterfaceSounds(driver, sounds), (std::vector<int>{2, kSoundWrong}));
    EXPECT_EQ(LookAt(driver).state, kTypingWrong);
    EXPECT_EQ(LookAt(driver).typed, u"xyz") << "kept, to be corrected";
    EXPECT_TRUE(
        FeedbackShows(driver, u"Incorrect.. try again.", kRed, u"All scores reset.", kNavy, 125));
    EXPECT_TRUE(driver.Screenshot(ScreenFolder() + "/typing-wrong.png"));
    // corrected
    TypeOnScreen(driver, u"\b\b\b" + Typeable(e.expected));
    // Marked again after the correction, which added a click for each Backspace and letter.
    sounds = driver.Sounds().size();
    Enter(driver);
    EXPECT_EQ(app_test::InterfaceSounds(driver, sounds), (std::vector<int>{2, kSoundRight}));
    EXPECT_EQ(LookAt(driver).state, kTypingRight);
    EXPECT_TRUE(driver.Screenshot(ScreenFolder() + "/typing-right.png"));
    // The later right answer is judged right but gives no point, so slot 3 stays 0 for this word
    // too.
    const StoredScores stored = ReadScores();
    ASSERT_EQ(stored.words.size(), size_t(kWordCount));
    for (int w = 0; w < kWordCount; ++w) {
      const Scores& s = stored.words[size_t(w)];
      EXPECT_EQ((std::vector<int>{s.slot[0], s.slot[1], s.slot[2], s.slot[3]}),
                (w == e.current_word ? std::vector<int>{0, 0, 0, 0} : std::vector<int>{1, 1, 1, 0}))
          << "word " << w;
    }
  });
}

TEST_F(TypingTest, EnterWithNothingTypedIsWrongAndBackspaceWithNothingTypedChangesNothing) {
  Run([](Driver& driver) {
    OpenExercise(driver);
    // An empty answer is judged like any other and not ignored.
    Enter(driver);
    EXPECT_EQ(LookAt(driver).state, kTypingWrong);
    TypeOnScreen(driver, u"\b");
    EXPECT_TRUE(LookAt(driver).typed.empty());
  });
}

TEST_F(TypingTest, AnswerThenTheShownWordTypedJudgesNothingAndScoresNothing) {
  Run([this](Driver& driver) {
    OpenExercise(driver);
    const Exercise e = LookAt(driver);
    TapButton(driver, u"Answer");
    EXPECT_EQ(LookAt(driver).state, kTypingAnswerShown);
    EXPECT_TRUE(FeedbackShows(driver, u"Click 'Next' to proceed.", kBlue));
    EXPECT_FALSE(ButtonEnabled(driver, u"Answer"));
    EXPECT_TRUE(driver.Screenshot(ScreenFolder() + "/typing-answer-shown.png"));
    const size_t sounds = driver.Sounds().size();
    TypeOnScreen(driver, Typeable(e.expected));
    Enter(driver);
    // Any verdict would play a sound other than the click, so this shows that Enter judged
    // nothing.
    for (int played : app_test::InterfaceSounds(driver, sounds))
      EXPECT_EQ(played, kSoundKeyPress) << "only the clicks";
    EXPECT_EQ(LookAt(driver).state, kTypingAnswerShown);
    // Longer than the 1500 ms after which a right answer would move on.
    driver.Wait(2000);
    EXPECT_EQ(LookAt(driver).position, 0) << "no autoprogress after the answer was shown";
    const StoredScores stored = ReadScores();
    ASSERT_EQ(stored.words.size(), size_t(kWordCount));
    EXPECT_EQ(stored.words[size_t(e.current_word)].slot[3], 0);
  });
}

// ---- moving on ----

TEST_F(TypingTest, AfterARightAnswerTheNextWordComesAfter1500Milliseconds) {
  Run([](Driver& driver) {
    OpenExercise(driver);
    TypeOnScreen(driver, Typeable(LookAt(driver).expected));
    Enter(driver);
    // 1490 and 20 ms put the two looks on either side of the 1500 ms limit, at 1490 and 1510.
    driver.Wait(1490);
    EXPECT_EQ(LookAt(driver).position, 0);
    driver.Wait(20);
    const Exercise e = LookAt(driver);
    EXPECT_EQ(e.position, 1);
    EXPECT_EQ(e.state, kTypingAwaitingAnswer);
    EXPECT_EQ(e.current_word, e.words[1]);
    // Time for two more moves, had the timer kept running.
    driver.Wait(3000);
    EXPECT_EQ(LookAt(driver).position, 1) << "the timer ran once";
  });
}

TEST_F(TypingTest, NextDuringTheAutoprogressMovesOnceAtOnce) {
  Run([](Driver& driver) {
    OpenExercise(driver);
    TypeOnScreen(driver, Typeable(LookAt(driver).expected));
    Enter(driver);
    // A third of the way into the delay. The 3000 ms waited after "Next" would pass the end of the
    // old timer, which would then show as position 2.
    driver.Wait(500);
    TapButton(driver, u"Next");
    EXPECT_EQ(LookAt(driver).position, 1);
    driver.Wait(3000);
    EXPECT_EQ(LookAt(driver).position, 1) << "the pending move was cancelled";
    // "Next" before answering leaves the scores alone.
    const int word = LookAt(driver).current_word;
    TapButton(driver, u"Next");
    EXPECT_EQ(LookAt(driver).position, 2);
    // The scores are read from the program's own records here. The skipped word had none, so the
    // sum of its four slots must still be 0.
    driver.Call([word] {
      const ScoreRecord r = GetScoreRecord(word);
      EXPECT_EQ(r.Score[0] + r.Score[1] + r.Score[2] + r.Score[3], 0);
    });
  });
}

TEST_F(TypingTest, CloseDuringTheAutoprogressClosesWithoutMovingOn) {
  Run([](Driver& driver) {
    OpenExercise(driver);
    TypeOnScreen(driver, Typeable(LookAt(driver).expected));
    Enter(driver);
    driver.Wait(700);
    TapButton(driver, u"Close");
    EXPECT_FALSE(LookAt(driver).open);
    // Waits beyond the end of the pending move, which must neither reopen the exercise nor act on
    // the closed one.
    driver.Wait(3000);
    EXPECT_FALSE(LookAt(driver).open);
    EXPECT_TRUE(driver.Windows(kTypingWindowClass).empty());
    // And it opens again afresh.
    OpenExercise(driver);
    const Exercise e = LookAt(driver);
    EXPECT_TRUE(e.open);
    // The right answer filled slot 3 of one word, so the new round leaves it out and has 8 - 1 = 7
    // words.
    EXPECT_EQ(e.word_count, kWordCount - 1) << "the word typed right is done";
  });
}

TEST_F(TypingTest, TheLastWordCompletesTheExerciseAndNextStaysDisabled) {
  // Two words, so a single "Next" reaches the last one.
  WriteScores({}, {5, 6});
  Run([](Driver& driver) {
    OpenExercise(driver);
    TapButton(driver, u"Next");
    ASSERT_EQ(LookAt(driver).position, 1);
    EXPECT_FALSE(ButtonEnabled(driver, u"Next"));
    // Tapped although disabled, to show that the position cannot run past the end.
    TapButton(driver, u"Next");
    EXPECT_EQ(LookAt(driver).position, 1);
    const size_t sounds = driver.Sounds().size();
    TypeOnScreen(driver, Typeable(LookAt(driver).expected));
    Enter(driver);
    // The last word plays the completion sound in place of the one for a right answer.
    EXPECT_EQ(app_test::InterfaceSounds(driver, sounds).back(), kSoundComplete);
    EXPECT_EQ(LookAt(driver).state, kTypingRightLast);
    EXPECT_TRUE(FeedbackShows(driver, u"Correct!", kBlue, u"Exercise Complete.", kNavy, 62));
    driver.Wait(3000);
    EXPECT_EQ(LookAt(driver).state, kTypingRightLast) << "no autoprogress on the last word";
    // "Answer" still works after the last right answer and leads to a state of its own with its
    // own text.
    TapButton(driver, u"Answer");
    EXPECT_EQ(LookAt(driver).state, kTypingAnswerShownLast);
    EXPECT_TRUE(FeedbackShows(driver, u"All words have been completed.", kNavy));
  });
}

TEST_F(TypingTest, ATapOnTheTypingAreaJudgesTheAnswer) {
  Run([](Driver& driver) {
    OpenExercise(driver);
    TypeOnScreen(driver, Typeable(LookAt(driver).expected));
    // The area is found by its class, and the tap takes the place of Enter.
    ScreenKit(&driver).Tap(kTypingAreaClass, u"");
    EXPECT_EQ(LookAt(driver).state, kTypingRight);
  });
}

// The rows of the typing area that hold blue ink: the typed text's height.
int InkRows(Driver& driver) {
  // Stays 0 if there is not just one typing area, which the lower bounds in the test below turn
  // into a failure.
  int rows = 0;
  driver.Call([&rows] {
    std::vector<pf::Window*> areas = pf::FindWindowsByClass(kTypingAreaClass);
    if (areas.size() != 1) return;
    const pf::Surface* image = pf::GetWindowImage(areas[0]);
    for (int y = 0; y < image->height; ++y) {
      for (int x = 0; x < image->width; ++x) {
        const pf::Color c = pf::GetPixel(image, x, y);
        // Blue must clearly exceed red: (0, 0, 255) counts, while white, grey and black have equal
        // channels and do not. Leaving the loop at the first hit counts each row once, however
        // much ink it holds.
        if (pf::BlueOf(c) > pf::RedOf(c) + 80) {
          ++rows;
          break;
        }
      }
    }
  });
  return rows;
}

TEST_F(TypingTest, TheTypedTextShrinksToTheSmallHeightWhenItGetsWide) {
  Run([](Driver& driver) {
    OpenExercise(driver);
    // The two escapes are the UTF-8 bytes of í. The n after them is no hexadecimal digit, so the
    // escape ends there.
    driver.Type("Jard\xC3\xADn");
    const int large = InkRows(driver);
    EXPECT_GE(large, 16) << "22 pixels high";
    // Added to the text already typed, which makes the line too wide for the large height.
    driver.Type(" es un lugar muy bonito");
    const int small = InkRows(driver);
    EXPECT_GT(small, 5);
    // The two bounds do not meet, 16 rows or more before and 12 or fewer now, so an unchanged
    // height cannot pass.
    EXPECT_LE(small, 12) << "11 pixels high";
  });
}

// ---- the desktop's keyboard ----

TEST_F(TypingTest, TheDesktopKeyboardTypesAccentedWords) {
  WriteScores({}, {0, 3, 4, 5});
  Run([](Driver& driver) {
    OpenExercise(driver);
    for (int i = 0; i < 4; ++i) {
      const Exercise e = LookAt(driver);
      ASSERT_EQ(e.position, i);
      // Types the word as stored, accents included, where the on-screen tests use Typeable. The
      // driver takes UTF-8, hence the conversion.
      driver.Type(pf::Utf16ToUtf8(e.expected.c_str()));
      EXPECT_EQ(LookAt(driver).typed, e.expected);
      // Erases and retypes the last letter, showing that Backspace removes one whole unit even if
      // it is an accented one.
      driver.Key(pf::kKeyBack);
      EXPECT_EQ(LookAt(driver).typed, e.expected.substr(0, e.expected.size() - 1));
      driver.Type(pf::Utf16ToUtf8(e.expected.substr(e.expected.size() - 1).c_str()));
      driver.Key(pf::kKeyReturn);
      EXPECT_EQ(LookAt(driver).state, i < 3 ? kTypingRight : kTypingRightLast)
          << pf::Utf16ToUtf8(e.expected.c_str());
      // Past the 1500 ms, so the next round finds the next word. After the fourth word nothing
      // moves.
      driver.Wait(1600);
    }
    driver.Call([] {
      for (int w : {0, 3, 4, 5})
        EXPECT_EQ(GetScoreRecord(w).Score[kTypingSlot], 1) << w;
    });
  });
}

TEST_F(TypingTest, TheTypedAnswerStopsAt270UnitsAndStillClicks) {
  Run([](Driver& driver) {
    OpenExercise(driver);
    const size_t sounds = driver.Sounds().size();
    // Thirty more than fit. The surplus is dropped from the text but still clicks, hence 270 units
    // and 300 sounds.
    driver.Type(std::string(300, 'a'));
    EXPECT_EQ(LookAt(driver).typed, std::u16string(270, u'a'));
    EXPECT_EQ(app_test::InterfaceSounds(driver, sounds).size(), 300u);
    TypeOnScreen(driver, u"\b");
    // One Backspace shortens the text at once, so the dropped units were not kept anywhere to be
    // erased first.
    EXPECT_EQ(LookAt(driver).typed.size(), 269u);
    Enter(driver);
    EXPECT_EQ(LookAt(driver).state, kTypingWrong);
  });
}

// ---- closing ----

TEST_F(TypingTest, ClosingRetiresTheWordsThatNowHoldAllFourScores) {
  // Three of the four scores are there already, so one right answer completes a word.
  std::vector<Scores> scores(kWordCount, Scores{});
  for (Scores& s : scores)
    s = Scores{0, {1, 1, 1, 0}};
  WriteScores(scores, {0, 1, 2});
  Run([](Driver& driver) {
    OpenExercise(driver);
    const Exercise e = LookAt(driver);
    TypeOnScreen(driver, Typeable(e.expected));
    Enter(driver);
    TapButton(driver, u"Close");
    const app_test::MainScreen screen = app_test::LookAtMainScreen(driver);
    EXPECT_EQ(screen.completed, 1);
    // One of the three listed words leaves and another takes its place, so the length is
    // unchanged.
    EXPECT_EQ(screen.list_count, 3) << "topped up from the next word";
  });
  // Read after the run has ended, so this checks what was stored and not what the screen showed.
  const StoredScores stored = ReadScores();
  EXPECT_EQ(stored.completed, 1);
  EXPECT_EQ(stored.list.size(), 3u);
  // Adds up the complete flags of all words, so that a second word retired by mistake would show.
  int complete = 0;
  for (const Scores& s : stored.words)
    complete += s.complete;
  EXPECT_EQ(complete, 1);
}

// ---- the screens ----

TEST_F(TypingTest, Screenshots) {
  Run([](Driver& driver) {
    OpenExercise(driver);
    EXPECT_TRUE(driver.Screenshot(ScreenFolder() + "/typing-awaiting.png"));
    TypeOnScreen(driver, u"Jard\u00EDn");
    EXPECT_TRUE(driver.Screenshot(ScreenFolder() + "/typing-typed.png"));
    driver.Type(" es un lugar muy bonito");
    driver.Wait(700);  // the desktop key comes up
    EXPECT_TRUE(driver.Screenshot(ScreenFolder() + "/typing-typed-long.png"));
    ScreenKit kit(&driver);
    pf::Window* keyboard = kit.Find(kKeyboardClass);
    pf::Rect shift, acute;
    // Copies the two rectangles out of the keyboard's record, to tap the keys where they really
    // are.
    kit.ReadRecord<OnScreenKeyboard>(keyboard, [&](const OnScreenKeyboard& k) {
      shift = k.key_rectangles[kShiftPosition];
      acute = k.key_rectangles[kAcutePosition];
    });
    // Shift goes first, because tapping it after the accent would clear the accent and the picture
    // would show only one of them.
    kit.Tap(keyboard, pf::Point{shift.left + 5, shift.top + 5});
    kit.Tap(keyboard, pf::Point{acute.left + 5, acute.top + 5});
    EXPECT_TRUE(driver.Screenshot(ScreenFolder() + "/typing-shift-acute.png"));
    // The meaning too wide for one line, wrapped at the small height.
    for (int i = 0; i < kWordCount && LookAt(driver).current_word != 4; ++i)
      TapButton(driver, u"Next");
    // The shuffle may put word 4 anywhere, so "Next" is tapped until it comes. The loop stops
    // after eight taps at most, and this check tells finding the word from running out of them.
    ASSERT_EQ(LookAt(driver).current_word, 4);
    EXPECT_TRUE(driver.Screenshot(ScreenFolder() + "/typing-long-meaning.png"));
  });
}

}  // namespace
}  // namespace typing_test
