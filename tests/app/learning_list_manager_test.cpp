// The Learning List Manager on the real program: its window over the main window, the
// counts panel, the rows in Learning List order, "Add a Word" (the lowest free word, its
// recording, the question when every word is taken), "Drop this Word" (the tapped row, the
// notice after the drop), a lift on the background, the desktop keys, and "Close" showing
// the new counts on the main screen.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/widgets/report_list.h"
#include "tool_windows.h"

namespace app_test {
namespace {

const std::u16string kAlpha = u"\\My Documents\\VRBS\\Alpha.xwf";
constexpr char kAlphaScores[] = "data/Alpha.sf";

constexpr char16_t kAllTakenQuestion[] =
    u"All words are either complete or already in the List List.\n\nWould you like to zero the "
    u"scores of a Word and add it?\n ";
constexpr char kDroppedNotice[] =
    "The selected word has been marked as completed and dropped from the Learning List.\n\nTo "
    "add it back to the Learning List use the 'Review Completed Words' task.";

class ManagerTest : public AppTest {
 protected:
  // Alpha with `words` spoken words and these scores.
  void Prepare(int words, const Scores& scores) {
    MakeSpokenWordFile(root(), kAlpha, words);
    ASSERT_TRUE(WriteHostFile(ProgramHostPath(kAlphaScores), ScoreFileBytes(scores)));
  }
  StoredScores Stored() { return ParseScoreFile(ReadHostFile(ProgramHostPath(kAlphaScores))); }
};

// 25 words: 0..2 completed, the Learning List 3..12.
Scores TwentyFive() {
  Scores scores{25, {0, 1, 2}, {}};
  for (int word = 3; word < 13; ++word)
    scores.list.push_back(word);
  return scores;
}

void OpenManager(Driver& driver) {
  PostCommand(driver, kCommandLearningListManager);
  ASSERT_NE(ManagerWindow(driver), nullptr) << "the manager is open";
}

pf::Window* Button(Driver& driver, const char16_t* label) {
  return screen_kit::ScreenKit(&driver).Find(kPushButtonClass, label);
}

// The counts panel as it should read: the content panel's white rounded area with the
// figures in grey and the labels in blue, at their places.
bool CountsPanelShows(Driver& driver, int list_count, int total, int completed) {
  bool same = false;
  driver.Call([&] {
    const LearningListManager* manager = GetLearningListManager();
    if (manager == nullptr || manager->stats.window == nullptr) return;
    const int w = manager->stats.width;
    const int h = manager->stats.height;
    pf::Canvas* expected = pf::CreateMemoryCanvas(w, h);
    PaintLinedBackground(expected, 0, 0, w, h, 1);
    pf::Brush brush = pf::SelectBrush(expected, pf::kWhiteBrush);
    pf::Pen pen = pf::SelectPen(expected, pf::SolidPen(pf::Rgb(194, 194, 194)));
    pf::DrawRoundRect(expected, 0, 0, w, h, 20, 20);
    pf::SelectPen(expected, pen);
    pf::SelectBrush(expected, brush);
    pf::SetBackgroundMode(expected, pf::BackgroundMode::kTransparent);
    pf::Font* figures = pf::CreateFont(u"Arial", 11, pf::kWeightNormal);
    pf::SelectFont(expected, figures);
    pf::SetTextColor(expected, pf::Rgb(128, 128, 128));
    const int values[] = {list_count, total, completed, total - completed};
    const int rows[] = {5, 19, 33, 47};
    for (int i = 0; i < 4; ++i) {
      const std::u16string text = pf::Utf8ToUtf16(std::to_string(values[i]) + " words");
      pf::DrawText(expected, 95, rows[i], text.c_str());
    }
    pf::Font* labels = pf::CreateFont(u"Arial", 11, pf::kWeightBold);
    pf::SelectFont(expected, labels);
    pf::SetTextColor(expected, pf::Rgb(0, 0, 192));
    const char16_t* label_texts[] = {u"Learning List:", u"Total:", u"Completed:", u"Incomplete:"};
    for (int i = 0; i < 4; ++i)
      pf::DrawText(expected, 10, rows[i], label_texts[i]);
    pf::SelectFont(expected, nullptr);
    pf::DeleteFont(labels);
    pf::DeleteFont(figures);
    same = expected->target->pixels == pf::GetWindowImage(manager->stats.window)->pixels;
    pf::DeleteCanvas(expected);
  });
  return same;
}

// ---- opening ----

TEST_F(ManagerTest, OpensOverTheMainWindowWithTheCountsTheRowsInListOrderAndItsButtons) {
  Scores scores = TwentyFive();
  scores.list = {12, 3, 7, 4, 11, 5, 10, 6, 9, 8};  // not in word order
  Prepare(25, scores);
  Run([&](Driver& driver) {
    ExpectMenuShowsState(driver, kMenuStateIdle);
    OpenManager(driver);
    screen_kit::ScreenKit kit(&driver);
    pf::Window* window = ManagerWindow(driver);
    ExpectCoversMainWindow(driver, window);
    const pf::Rect rect = kit.ScreenRect(window);

    ManagerView view = LookAtManager(driver);
    EXPECT_EQ(view.rows, RowsOf(scores.list));
    EXPECT_EQ(view.list_count, 10);
    EXPECT_EQ(view.total, 25);
    EXPECT_EQ(view.completed, 3);
    EXPECT_TRUE(CountsPanelShows(driver, 10, 25, 3)) << "Incomplete: 25 - 3 = 22";
    EXPECT_TRUE(view.add_enabled);
    EXPECT_FALSE(view.drop_enabled) << "until a row is tapped";
    EXPECT_TRUE(WordRecordings(driver).empty()) << "opening plays nothing";

    // The buttons' places in the window.
    const int w = rect.Width();
    const int h = rect.Height();
    struct Place {
      const char16_t* label;
      int x, y;
    };
    for (const Place& place :
         {Place{u"Add a Word", 10, 211}, Place{u"Drop this Word", w - 120, 211},
          Place{u"Close", w - 65, h - 25}}) {
      pf::Window* button = Button(driver, place.label);
      ASSERT_NE(button, nullptr) << Utf8(place.label);
      const pf::Rect at = kit.ScreenRect(button);
      EXPECT_EQ(at.left - rect.left, place.x) << Utf8(place.label);
      EXPECT_EQ(at.top - rect.top, place.y) << Utf8(place.label);
    }
    ExpectMenuShowsState(driver, kMenuStateTool);
    EXPECT_TRUE(driver.Screenshot(ScreenFolder() + "/manager_full_list.png"));

    // A second command while it is open changes nothing.
    PostCommand(driver, kCommandLearningListManager);
    EXPECT_EQ(driver.Windows(kLearningListManagerClass).size(), 1u);
    ExpectMenuShowsState(driver, kMenuStateTool);
  });
}

TEST_F(ManagerTest, AWordFileWhollyOnTheListStartsWithAddAWordDisabled) {
  MakeSpokenWordFile(root(), kAlpha, 4);  // a fresh list of all four words
  Run([](Driver& driver) {
    OpenManager(driver);
    ManagerView view = LookAtManager(driver);
    EXPECT_EQ(view.rows, RowsOf({0, 1, 2, 3}));
    EXPECT_FALSE(view.add_enabled);
    screen_kit::ScreenKit(&driver).Tap(Button(driver, u"Add a Word"));
    EXPECT_EQ(LookAtManager(driver).rows.size(), 4u) << "a disabled button adds nothing";
    EXPECT_TRUE(TakeShown(driver).empty());
  });
}

// ---- adding ----

TEST_F(ManagerTest, AddAWordTakesTheLowestWordNeitherCompletedNorListedPlaysItAndAppendsItsRow) {
  struct Case {
    const char* name;
    Scores scores;
    std::vector<int> added;  // by successive presses
  };
  const Case cases[] = {
      {"after the listed words", TwentyFive(), {13, 14}},
      {"a gap below the listed words", {8, {1, 5}, {0, 4, 2}}, {3, 6}},
      {"a word with partial scores is taken too", {6, {0}, {5}}, {1, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Prepare(c.scores.total, c.scores);
    Run([&](Driver& driver) {
      OpenManager(driver);
      std::vector<int> expected_list = c.scores.list;
      const int completed = int(c.scores.completed.size());
      for (int word : c.added) {
        const size_t sounds_before = driver.Sounds().size();
        screen_kit::ScreenKit(&driver).Tap(Button(driver, u"Add a Word"));
        expected_list.push_back(word);
        EXPECT_EQ(WordRecordings(driver, sounds_before), std::vector<int>{RecordingMs(word)})
            << "word " << word << "'s recording plays";
        ManagerView view = LookAtManager(driver);
        EXPECT_EQ(view.rows, RowsOf(expected_list)) << "the new row at the bottom";
        EXPECT_EQ(view.scores_list, expected_list);
        EXPECT_EQ(view.list_count, int(expected_list.size()));
        EXPECT_EQ(view.completed, completed);
        EXPECT_TRUE(CountsPanelShows(driver, int(expected_list.size()), c.scores.total, completed));
        EXPECT_EQ(Stored().list, expected_list) << "saved at once";
      }
      EXPECT_TRUE(TakeShown(driver).empty());
    });
  }
}

TEST_F(ManagerTest, WithEveryWordTakenTheQuestionOffersTheLowestCompletedWordWithZeroScores) {
  for (Answer answer : {Answer::kNo, Answer::kCloseBox, Answer::kYes}) {
    SCOPED_TRACE(int(answer));
    const Scores scores{5, {3, 1}, {0, 2, 4}};
    Prepare(5, scores);
    const std::string before = ReadHostFile(ProgramHostPath(kAlphaScores));
    Run([&](Driver& driver) {
      OpenManager(driver);
      const size_t sounds_before = driver.Sounds().size();
      screen_kit::ScreenKit(&driver).Tap(Button(driver, u"Add a Word"));
      std::vector<Shown> shown = TakeShown(driver);
      ASSERT_EQ(shown.size(), 1u);
      EXPECT_EQ(shown[0].text, Utf8(kAllTakenQuestion));
      EXPECT_EQ(shown[0].style, 2);
      EXPECT_EQ(OpenBoxes(driver), 1);
      if (answer == Answer::kYes) {
        EXPECT_TRUE(driver.Screenshot(ScreenFolder() + "/manager_question.png"));
      }
      AnswerBox(driver, answer);
      ManagerView view = LookAtManager(driver);
      if (answer != Answer::kYes) {
        EXPECT_EQ(view.rows, RowsOf({0, 2, 4}));
        EXPECT_EQ(view.completed, 2);
        EXPECT_TRUE(WordRecordings(driver, sounds_before).empty());
        return;
      }
      EXPECT_EQ(view.rows, RowsOf({0, 2, 4, 1})) << "word 1, the lowest completed one";
      EXPECT_EQ(WordRecordings(driver, sounds_before), std::vector<int>{RecordingMs(1)});
      EXPECT_EQ(view.list_count, 4);
      EXPECT_EQ(view.completed, 1);
      EXPECT_TRUE(CountsPanelShows(driver, 4, 5, 1));
      EXPECT_TRUE(view.add_enabled) << "4 of 5 listed";

      // The last completed word the same way; then every word is listed.
      screen_kit::ScreenKit(&driver).Tap(Button(driver, u"Add a Word"));
      AnswerBox(driver, Answer::kYes);
      view = LookAtManager(driver);
      EXPECT_EQ(view.rows, RowsOf({0, 2, 4, 1, 3}));
      EXPECT_EQ(view.completed, 0);
      EXPECT_FALSE(view.add_enabled) << "the list holds all five words";
    });
    const StoredScores stored = Stored();
    if (answer != Answer::kYes) {
      EXPECT_EQ(ReadHostFile(ProgramHostPath(kAlphaScores)), before) << "nothing changed";
      continue;
    }
    EXPECT_EQ(stored.list, (std::vector<int>{0, 2, 4, 1, 3}));
    EXPECT_EQ(stored.completed, 0);
    for (int word : {1, 3}) {
      EXPECT_EQ(stored.records[size_t(word)].complete, 0) << word;
      EXPECT_EQ(stored.records[size_t(word)].score, (std::array<int, 4>{0, 0, 0, 0})) << word;
    }
  }
}

// The program asked to end under the manager's question or notice: the question answered
// as No (nothing added), the notice as OK (the drop it announced stays made); exit code 0.
TEST_F(ManagerTest, EndingTheProgramUnderTheQuestionOrTheNoticeCompletesAsTheirCloseBoxes) {
  struct Case {
    const char* what;
    Scores scores;
    const char16_t* button;
    int row;  // tapped first; -1: none
    std::vector<int> list_after;
  };
  const Case cases[] = {
      {"every word taken: the question",
       Scores{5, {3, 1}, {0, 2, 4}},
       u"Add a Word",
       -1,
       {0, 2, 4}},
      {"the drop's notice", Scores{5, {}, {0, 2, 4}}, u"Drop this Word", 1, {0, 4}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Prepare(5, c.scores);
    Run([&](Driver& driver) {
      OpenManager(driver);
      if (c.row >= 0) TapManagerRow(driver, c.row);
      screen_kit::ScreenKit(&driver).Tap(Button(driver, c.button));
      ASSERT_EQ(OpenBoxes(driver), 1);
      driver.Close();
      EXPECT_TRUE(driver.ProgramEnded());
      EXPECT_EQ(driver.ExitCode(), 0);
    });
    EXPECT_EQ(Stored().list, c.list_after);
  }
}

// ---- dropping ----

TEST_F(ManagerTest, DropThisWordDropsTheTappedRowsWordAndTheNoticeComesAfterTheDrop) {
  Prepare(25, TwentyFive());
  Run([&](Driver& driver) {
    OpenManager(driver);
    TapManagerRow(driver, 2);
    ManagerView view = LookAtManager(driver);
    EXPECT_EQ(view.selection, 2);
    EXPECT_TRUE(view.drop_enabled);

    screen_kit::ScreenKit(&driver).Tap(Button(driver, u"Drop this Word"));
    std::vector<Shown> shown = TakeShown(driver);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, kDroppedNotice);
    EXPECT_EQ(shown[0].style, 1);
    ASSERT_EQ(OpenBoxes(driver), 1);
    // While the notice waits, the drop is done and saved already.
    const StoredScores stored = Stored();
    EXPECT_EQ(stored.list, (std::vector<int>{3, 4, 6, 7, 8, 9, 10, 11, 12})) << "word 5 left";
    EXPECT_EQ(stored.completed, 4);
    EXPECT_EQ(stored.records[5].complete, 1);
    EXPECT_EQ(stored.records[5].score, (std::array<int, 4>{1, 1, 1, 1}));
    view = LookAtManager(driver);
    EXPECT_EQ(view.rows, RowsOf({3, 4, 6, 7, 8, 9, 10, 11, 12}));
    EXPECT_TRUE(CountsPanelShows(driver, 9, 25, 4));
    EXPECT_TRUE(driver.Screenshot(ScreenFolder() + "/manager_drop_notice.png"));
    AnswerBox(driver, Answer::kYes);  // " OK "

    view = LookAtManager(driver);
    EXPECT_FALSE(view.drop_enabled) << "until another row is tapped";
    EXPECT_TRUE(view.add_enabled);
    EXPECT_EQ(view.list_count, 9);
    EXPECT_EQ(view.completed, 4);
    EXPECT_TRUE(driver.Screenshot(ScreenFolder() + "/manager_after_drop.png"));

    // A press on the disabled button drops nothing more.
    screen_kit::ScreenKit(&driver).Tap(Button(driver, u"Drop this Word"));
    EXPECT_TRUE(TakeShown(driver).empty());
    EXPECT_EQ(LookAtManager(driver).rows.size(), 9u);

    // Another row enables it again.
    TapManagerRow(driver, 0);
    EXPECT_TRUE(LookAtManager(driver).drop_enabled);
  });
}

TEST_F(ManagerTest, DroppingEveryRowEmptiesTheListAndRowsFollowTheListThroughout) {
  Prepare(6, Scores{6, {}, {0, 1, 2, 3}});
  Run([&](Driver& driver) {
    OpenManager(driver);
    // A tap below the last row takes the choice away again.
    TapManagerRow(driver, 1);
    EXPECT_TRUE(LookAtManager(driver).drop_enabled);
    TapBelowManagerRows(driver);
    ManagerView below = LookAtManager(driver);
    EXPECT_EQ(below.selection, -1);
    EXPECT_FALSE(below.drop_enabled);
    screen_kit::ScreenKit(&driver).Tap(Button(driver, u"Drop this Word"));
    EXPECT_TRUE(TakeShown(driver).empty());

    std::vector<int> expected = {0, 1, 2, 3};
    for (int row : {3, 0, 1, 0}) {  // last, first, middle, the one left
      TapManagerRow(driver, row);
      screen_kit::ScreenKit(&driver).Tap(Button(driver, u"Drop this Word"));
      AnswerBox(driver, Answer::kYes);
      expected.erase(expected.begin() + row);
      ManagerView view = LookAtManager(driver);
      EXPECT_EQ(view.rows, RowsOf(expected));
      EXPECT_EQ(view.scores_list, expected);
    }
    EXPECT_TRUE(CountsPanelShows(driver, 0, 6, 4));
    // The two words never listed are still there to add.
    screen_kit::ScreenKit(&driver).Tap(Button(driver, u"Add a Word"));
    EXPECT_EQ(LookAtManager(driver).rows, RowsOf({4}));
  });
  EXPECT_EQ(Stored().completed, 4);
}

TEST_F(ManagerTest, WhenTheDropCannotBeSavedTheRowsFollowTheListAsItWasReadBack) {
  Prepare(25, TwentyFive());
  Run([&](Driver& driver) {
    OpenManager(driver);
    // The score file's folder goes: the drop is not saved, and the reload after it finds
    // no score file and starts the Word File afresh in memory.
    std::filesystem::remove_all(ProgramHostPath("data"));
    TapManagerRow(driver, 2);
    screen_kit::ScreenKit(&driver).Tap(Button(driver, u"Drop this Word"));
    AnswerBox(driver, Answer::kYes);
    ManagerView view = LookAtManager(driver);
    EXPECT_EQ(view.scores_list, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(view.rows, RowsOf(view.scores_list)) << "row r is still list entry r";
    EXPECT_EQ(view.list_count, 10);
    EXPECT_EQ(view.completed, 0);
    EXPECT_TRUE(CountsPanelShows(driver, 10, 25, 0));
    // And again on the next drop.
    TapManagerRow(driver, 1);
    screen_kit::ScreenKit(&driver).Tap(Button(driver, u"Drop this Word"));
    AnswerBox(driver, Answer::kYes);
    view = LookAtManager(driver);
    EXPECT_EQ(view.rows, RowsOf(view.scores_list));
  });
}

// ---- the window itself ----

TEST_F(ManagerTest, ALiftOnTheWindowBackgroundWritesEveryScoreToTheDebugOutput) {
  Prepare(25, TwentyFive());
  const std::string log = root() + "/debug.log";
  auto dumps = [&log] {
    const std::string text = ReadHostFile(log);
    int count = 0;
    for (size_t at = text.find("PrintAllScores"); at != std::string::npos;
         at = text.find("PrintAllScores", at + 1))
      ++count;
    return count;
  };
  Run([&](Driver& driver) {
    OpenManager(driver);
    screen_kit::ScreenKit kit(&driver);
    kit.Tap(Button(driver, u"Drop this Word"));  // a lift on a control
    TapManagerRow(driver, 1);
    EXPECT_EQ(dumps(), 0);
    kit.Tap(ManagerWindow(driver), pf::Point{4, 250});  // left of every control
    EXPECT_EQ(dumps(), 1);
    const std::string text = ReadHostFile(log);
    EXPECT_NE(text.find("nScores_NumOfWords = 25\n"), std::string::npos);
    EXPECT_NE(text.find("i = 24\nScore 0 = 0\nScore 1 = 0\nScore 2 = 0\nScore 3 = 0\n"
                        "bolComplete = 0\n"),
              std::string::npos);
    EXPECT_NE(text.find("i = 2\nScore 0 = 1\nScore 1 = 1\nScore 2 = 1\nScore 3 = 1\n"
                        "bolComplete = 1\n"),
              std::string::npos);
  });
}

TEST_F(ManagerTest, CloseShowsTheNewCountsOnTheMainScreenAndRestoresTheMenu) {
  Prepare(25, TwentyFive());
  Run([&](Driver& driver) {
    OpenManager(driver);
    screen_kit::ScreenKit kit(&driver);
    kit.Tap(Button(driver, u"Add a Word"));
    kit.Tap(Button(driver, u"Add a Word"));
    TapManagerRow(driver, 0);
    kit.Tap(Button(driver, u"Drop this Word"));
    AnswerBox(driver, Answer::kYes);
    // Underneath, the main screen waits for the close to show anything new.
    kit.Tap(Button(driver, u"Close"));
    EXPECT_TRUE(driver.Windows(kLearningListManagerClass).empty());
    EXPECT_FALSE(LookAtManager(driver).open);
    MainScreen screen = LookAtMainScreen(driver);
    EXPECT_EQ(screen.list_count, 11);
    EXPECT_EQ(screen.total, 25);
    EXPECT_EQ(screen.completed, 4);
    EXPECT_TRUE(ToDoShows(driver, {u"11 to do", u"11 to do", u"11 to do", u"11 to do"}));
    ExpectMenuShowsState(driver, kMenuStateIdle);
    // Open again: it reads the list as it now stands.
    OpenManager(driver);
    EXPECT_EQ(LookAtManager(driver).rows, RowsOf({4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}));
  });
}

// ---- the desktop keys ----

TEST_F(ManagerTest, ArrowKeysSelectRowsDeleteDropsInsertAddsEscapeCloses) {
  Prepare(25, TwentyFive());
  Run([&](Driver& driver) {
    OpenManager(driver);
    driver.Key(pf::kKeyDown);
    ManagerView view = LookAtManager(driver);
    EXPECT_EQ(view.selection, 0) << "the first row, as a tap on it";
    EXPECT_TRUE(view.drop_enabled);
    driver.Key(pf::kKeyUp);
    EXPECT_EQ(LookAtManager(driver).selection, 0) << "no row above the first";
    driver.Key(pf::kKeyDown);
    driver.Key(pf::kKeyDown);
    EXPECT_EQ(LookAtManager(driver).selection, 2);

    driver.Key(pf::kKeyDelete);
    std::vector<Shown> shown = TakeShown(driver);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, kDroppedNotice);
    driver.Key(pf::kKeyReturn);  // " OK "
    view = LookAtManager(driver);
    EXPECT_EQ(view.rows, RowsOf({3, 4, 6, 7, 8, 9, 10, 11, 12}));
    EXPECT_FALSE(view.drop_enabled);
    driver.Key(pf::kKeyDelete);
    EXPECT_TRUE(TakeShown(driver).empty()) << "Delete with no row chosen drops nothing";

    // A tap on a row and then the keys: the manager keeps the keyboard.
    TapManagerRow(driver, 1);
    driver.Key(pf::kKeyDown);
    EXPECT_EQ(LookAtManager(driver).selection, 2);

    const size_t sounds_before = driver.Sounds().size();
    driver.Key(pf::kKeyInsert);
    EXPECT_EQ(WordRecordings(driver, sounds_before), std::vector<int>{RecordingMs(13)});
    EXPECT_EQ(LookAtManager(driver).rows.back(), RowsOf({13})[0]);

    // Down past the rows shown scrolls the list to the row.
    for (int i = 0; i < 20; ++i)
      driver.Key(pf::kKeyDown);
    EXPECT_EQ(LookAtManager(driver).selection, 9) << "the last of ten rows";

    driver.Key(pf::kKeyEscape);
    EXPECT_TRUE(driver.Windows(kLearningListManagerClass).empty());
    MainScreen screen = LookAtMainScreen(driver);
    EXPECT_EQ(screen.list_count, 10);
    EXPECT_EQ(screen.completed, 4);
    ExpectMenuShowsState(driver, kMenuStateIdle);
  });
}

// Home, End, Page Up and Page Down choose a row as the arrows do (the row counts as
// tapped: "Drop this Word" comes on); the wheel over the list scrolls it and chooses
// nothing, and over the rest of the window it does nothing.
TEST_F(ManagerTest, PageHomeAndEndKeysChooseRowsAndTheWheelScrollsTheList) {
  Prepare(25, TwentyFive());
  Run([&](Driver& driver) {
    OpenManager(driver);
    pf::Window* list = nullptr;
    int page = 0;
    driver.Call([&] {
      const LearningListManager* manager = GetLearningListManager();
      list = manager->list.list_view;
      const int row_height = pf::GetFontMetrics(manager->list.list_font).height + 2;
      page = pf::GetClientRect(list).Height() / row_height;
    });
    ASSERT_GT(page, 1);
    ASSERT_LT(page, 10) << "ten rows overflow the list";
    auto top = [&] {
      int shown = -1;
      driver.Call([&] { shown = pf::ReportListGetTopIndex(list); });
      return shown;
    };
    struct Step {
      int key;
      int selection, top;
    };
    const Step steps[] = {
        {pf::kKeyEnd, 9, 10 - page},
        {pf::kKeyHome, 0, 0},
        {pf::kKeyPageDown, page, 1},
        {pf::kKeyPageUp, 0, 0},
    };
    for (const Step& step : steps) {
      SCOPED_TRACE(step.key);
      driver.Key(pf::kKeyUp);  // no row below the first: the list stands at 0 or moves up
      driver.Key(step.key);
      const ManagerView view = LookAtManager(driver);
      EXPECT_EQ(view.selection, step.selection);
      EXPECT_TRUE(view.drop_enabled);
      EXPECT_EQ(top(), step.top);
    }

    screen_kit::ScreenKit(&driver).Wheel(list, -1);
    EXPECT_EQ(top(), std::min(page - 1, 3));
    EXPECT_EQ(LookAtManager(driver).selection, 0);
    screen_kit::ScreenKit(&driver).Wheel(ManagerWindow(driver), pf::Point{5, 5}, 1);
    EXPECT_EQ(top(), std::min(page - 1, 3)) << "the window's own background scrolls nothing";
    EXPECT_TRUE(LookAtManager(driver).open);
  });
}

// ---- the menu command ----

TEST_F(ManagerTest, TheCommandOpensNothingWithoutAWordFileOrWithAnotherWindowOpen) {
  // No Word File listed.
  Run([](Driver& driver) {
    PostCommand(driver, kCommandLearningListManager);
    EXPECT_TRUE(driver.Windows(kLearningListManagerClass).empty());
    ExpectMenuShowsState(driver, kMenuStateNoWordFile);
  });
  // About open over the main window.
  Prepare(25, TwentyFive());
  Run([](Driver& driver) {
    PostCommand(driver, kCommandAbout);
    PostCommand(driver, kCommandLearningListManager);
    EXPECT_TRUE(driver.Windows(kLearningListManagerClass).empty());
    ExpectMenuShowsState(driver, kMenuStateAbout);
  });
}

}  // namespace
}  // namespace app_test
