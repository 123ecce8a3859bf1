// The exercise's windows on the headless window system: where every control stands, the
// stylus on the choice list as tables of sequences, the looks of the rows after each
// answer, the autoprogress on the virtual clock and "Close" during it, the full-meaning
// popup, the keys, the rows a small Word File leaves blank, and the starts that open
// nothing.
#include "window_fixture.h"

namespace mc_test {
namespace {

using controls_test::PlayedInterfaceSounds;
using controls_test::SameBlock;

using LayoutTest = WindowTest;

// A plain aggregate, so expected places can be written as x, y, width and height. The defaulted
// comparison checks all four at once, and one failed expectation shows the whole box.
struct Box {
  int x, y, width, height;
  bool operator==(const Box&) const = default;
};
// GoogleTest finds this operator and uses it in failure messages, so a misplaced control prints as
// "(18, 87) 208 x 90" and not as raw bytes.
std::ostream& operator<<(std::ostream& out, const Box& b) {
  return out << "(" << b.x << ", " << b.y << ") " << b.width << " x " << b.height;
}
Box BoxOf(const pf::Rect& r) {
  return Box{r.left, r.top, r.Width(), r.Height()};
}

// Both rectangles are read in screen coordinates and the window's top left corner is subtracted.
// With the window at (0, 26), a control at screen (18, 113) comes out at (18, 87), so the expected
// places don't depend on where the window stands.
pf::Rect InWindow(screen_kit::ScreenKit& kit, pf::Window* control, pf::Window* window) {
  const pf::Rect r = kit.ScreenRect(control);
  const pf::Rect w = kit.ScreenRect(window);
  return pf::OffsetRect(r, -w.left, -w.top);
}

// Both variants run in one test, each opened and closed in turn, so the second pass also shows
// that an exercise can start after another has closed.
TEST_F(LayoutTest, EveryControlStandsAtItsPlace) {
  for (ChoiceVariant variant : {WordMC, ListeningMC}) {
    OpenWords(TenWords());
    Start(variant);
    pf::Window* window = ExerciseWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(BoxOf(kit.ScreenRect(window)), (Box{0, kMainTop, 240, 268}))
        << "over the main window";
    EXPECT_EQ(BoxOf(InWindow(kit, ChoiceList(), window)), (Box{18, 87, 208, 90}));
    EXPECT_EQ(BoxOf(InWindow(kit, FeedbackLine(), window)), (Box{13, 66, 205, 14}));
    EXPECT_EQ(BoxOf(InWindow(kit, kit.Find(kContentPanelClass), window)), (Box{10, 84, 220, 97}));
    EXPECT_EQ(InWindow(kit, Button(u"Answer"), window).left, 10);
    EXPECT_EQ(InWindow(kit, Button(u"Next"), window).left, 90);
    EXPECT_EQ(InWindow(kit, Button(u"Close"), window).left, 170);
    EXPECT_EQ(InWindow(kit, Button(u"Close"), window).top, 239);
    pf::Window* play_sound = Button(u"Play Sound");
    EXPECT_EQ(play_sound != nullptr, variant == ListeningMC);
    if (play_sound != nullptr) {
      const Box box = BoxOf(InWindow(kit, play_sound, window));
      // The width is taken from the button's own box, so only its left, top and height are pinned
      // here.
      EXPECT_EQ(box, (Box{71, 25, box.width, 22}));
    }
    kit.Tap(kPushButtonClass, u"Close");
    EXPECT_FALSE(IsMultipleChoiceOpen());
    EXPECT_TRUE(kit.All(LookOf(variant).window_class).empty()) << "every window goes at close";
  }
}

// ---- the stylus on the choice list ----

// A stylus step at a row named by what it holds: the right choice, a wrong one, or a point
// off the list.
enum class At { kRight, kWrong, kAbove, kBelow, kIconColumnOfRight };
// One stylus event. The place is symbolic because the right row is known only once the question is
// loaded; the test turns it into a point at each step.
struct Step {
  pf::InputEvent::Kind kind;
  At at;
};
// What a whole sequence must come to, checked once after its last step. kNothing means the
// question still awaits its answer and the word's scores are untouched.
enum class Judged { kNothing, kRight, kWrong };
struct StylusCase {
  // Becomes the suffix of the test's name, so it must be unique and hold only letters, digits and
  // underscores, as GoogleTest demands.
  const char* name;
  std::vector<Step> steps;
  Judged judged;
};

constexpr auto kDown = pf::InputEvent::kStylusDown;
constexpr auto kMove = pf::InputEvent::kStylusMove;
constexpr auto kUp = pf::InputEvent::kStylusUp;

// Each sequence starts with a press and ends with a lift, because the checks after the switch
// expect the list to hold nothing. In the slides between two rows, the row under the lift is
// judged, not the row first pressed.
const StylusCase kStylusCases[] = {
    {"tap_right", {{kDown, At::kRight}, {kUp, At::kRight}}, Judged::kRight},
    {"tap_wrong", {{kDown, At::kWrong}, {kUp, At::kWrong}}, Judged::kWrong},
    {"slide_to_right",
     {{kDown, At::kWrong}, {kMove, At::kRight}, {kUp, At::kRight}},
     Judged::kRight},
    {"slide_to_wrong",
     {{kDown, At::kRight}, {kMove, At::kWrong}, {kUp, At::kWrong}},
     Judged::kWrong},
    {"slide_off_the_top",
     {{kDown, At::kRight}, {kMove, At::kAbove}, {kUp, At::kAbove}},
     Judged::kNothing},
    // The cancelled press's release over a row is no tap: it costs the word nothing.
    {"slide_off_and_back",
     {{kDown, At::kWrong}, {kMove, At::kBelow}, {kMove, At::kWrong}, {kUp, At::kWrong}},
     Judged::kNothing},
    {"press_in_the_icon_column",
     {{kDown, At::kIconColumnOfRight}, {kUp, At::kRight}},
     Judged::kNothing},
    {"lift_in_the_icon_column",
     {{kDown, At::kRight}, {kUp, At::kIconColumnOfRight}},
     Judged::kNothing},
};

class StylusOnTheList : public WindowTest, public testing::WithParamInterface<StylusCase> {};

// Plays one sequence on a fresh question, then compares state, sounds and scores with the expected
// judgement. The score put in the typing slot tells the outcomes apart: a wrong answer takes it
// from 1 to 0, while an ignored sequence leaves it at 1.
TEST_P(StylusOnTheList, JudgesOnlyAReleaseOnAPressedRow) {
  OpenWords(TenWords());
  Start(WordMC);
  const int word = TheExercise().CurrentWord;
  AddExerciseScore(word, kTypingSlot);  // a wrong judgement would clear it
  pf::ClearPlayedSounds();
  pf::Window* list = ChoiceList();
  for (const Step& step : GetParam().steps) {
    // The right row's text is the default point, so kRight needs no test of its own below.
    pf::Point p = RowPoint(CorrectRow());
    if (step.at == At::kWrong) p = RowPoint(WrongRow());
    // The point must be at least 18 pixels above the list to leave it: -20 / 18 truncates to -1,
    // whereas -17 / 18 would still give row 0.
    if (step.at == At::kAbove) p = pf::Point{60, -20};
    // Five rows of 18 pixels end at y 90, so 96 lies below the last one.
    if (step.at == At::kBelow) p = pf::Point{60, 96};
    // Only x changes, so the point stays in the right row but beyond its text. The meanings in
    // this test fit their rows, so there is no icon here to open a popup.
    if (step.at == At::kIconColumnOfRight) p.x = 197;
    if (step.kind == kDown) kit.Press(list, p);
    if (step.kind == kMove) kit.Drag(list, p);
    if (step.kind == kUp) kit.Release(list, p);
  }
  const ScoreRecord scores = GetScoreRecord(word);
  switch (GetParam().judged) {
    case Judged::kRight:
      EXPECT_EQ(TheExercise().ChoiceState, AnsweredRight);
      EXPECT_EQ(PlayedInterfaceSounds(), std::vector<int>{7});
      EXPECT_EQ(scores.Score[kWordMcSlot], 1);
      break;
    case Judged::kWrong:
      EXPECT_EQ(TheExercise().ChoiceState, AnsweredWrong);
      EXPECT_EQ(PlayedInterfaceSounds(), std::vector<int>{0});
      EXPECT_EQ(scores.Score[kTypingSlot], 0);
      break;
    case Judged::kNothing:
      EXPECT_EQ(TheExercise().ChoiceState, AwaitingAnswer);
      EXPECT_TRUE(PlayedInterfaceSounds().empty());
      EXPECT_EQ(scores.Score[kTypingSlot], 1);
      EXPECT_EQ(TheExercise().PressedRow, kNoRow);
      break;
  }
  // Holds for every case, the cancelled ones included: a press or capture left behind would send
  // later stylus events to the list.
  EXPECT_FALSE(TheExercise().Pressing);
  EXPECT_NE(pf::GetCapture(), list) << "the list lets go of the stylus";
}

INSTANTIATE_TEST_SUITE_P(Cases, StylusOnTheList, testing::ValuesIn(kStylusCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A row is y / 18 truncated toward zero, so the 17 pixels just above the list still count
// as the top row: only a drag further up cancels the press.
TEST_F(WindowTest, ADragJustAboveTheListKeepsTheTopRowPressed) {
  OpenWords(TenWords());
  Start(WordMC);
  pf::Window* list = ChoiceList();
  kit.Press(list, RowPoint(2));
  // -6 / 18 truncates to 0, so the press moves from row 2 to row 0 and is not cancelled.
  kit.Drag(list, pf::Point{60, -6});
  EXPECT_TRUE(TheExercise().Pressing);
  EXPECT_EQ(TheExercise().PressedRow, 0);
  EXPECT_EQ(pf::GetCapture(), list);
  pf::ClearPlayedSounds();
  kit.Release(list, pf::Point{60, -6});
  // The place of the right choice is not fixed by the test, so either judgement is accepted, as
  // long as it is the one for row 0.
  EXPECT_EQ(TheExercise().ChoiceState, CorrectRow() == 0 ? AnsweredRight : AnsweredWrong)
      << "the release judges the top row";
  EXPECT_EQ(PlayedInterfaceSounds().size(), 1u);
}

using StrokesTest = WindowTest;

TEST_F(StrokesTest, RandomStrokesKeepTheListConsistent) {
  // Strokes of down, a few moves and up anywhere over and around the list, with long
  // meanings (icons, popups) and the clock moving: after every lift nothing is held.
  OpenWords(TenWords(true));
  Start(WordMC);
  // A fixed seed with a generator of its own makes the strokes the same on every run, so a failing
  // stroke number can be reproduced.
  uint32_t state = 12345;
  auto next = [&state](int bound) {
    state = state * 1103515245u + 12345u;
    // The low bits of such a generator repeat after short periods, so the lowest eight are dropped
    // before the remainder is taken. The result lies in 0 .. bound - 1.
    return int((state >> 8) % uint32_t(bound));
  };
  // x runs from -10 to 219 and y from -15 to 104, so strokes also fall outside the 208 x 90 list.
  // Braced initialisers are evaluated left to right, so x always takes the first draw and y the
  // second.
  auto point = [&next] { return pf::Point{next(230) - 10, next(120) - 15}; };
  for (int stroke = 0; stroke < 300 && IsMultipleChoiceOpen(); ++stroke) {
    pf::Window* list = ChoiceList();
    ASSERT_NE(list, nullptr);
    kit.Press(list, point());
    // Between none and three moves. The count is drawn once, before the points of the moves use up
    // further draws.
    for (int moves = next(4); moves > 0; --moves)
      kit.Drag(list, point());
    kit.Release(list, point());
    const MultipleChoiceExercise& e = TheExercise();
    EXPECT_FALSE(e.Pressing) << "stroke " << stroke;
    EXPECT_EQ(e.PressedRow, kNoRow) << "stroke " << stroke;
    EXPECT_NE(pf::GetCapture(), list) << "stroke " << stroke;
    // A range check, which relies on AwaitingAnswer being the lowest state and AnswerShownLast the
    // highest.
    EXPECT_TRUE(e.ChoiceState >= AwaitingAnswer && e.ChoiceState <= AnswerShownLast);
    // About one stroke in five is followed by the full autoprogress time, so a question answered
    // right gives way to the next and the strokes don't all land on a finished one.
    if (next(5) == 0) kit.Wait(1500);
  }
}

// ---- looks ----

using LooksTest = WindowTest;

// The bullet face (x offset in the strip) drawn at each row.
std::vector<int> BulletFaces(pf::Window* list, const pf::Surface* strip) {
  // Compares a 17 x 16 block at the left of each row, two pixels below the row's top, with the
  // four faces in the strip. A row that matches none of them gives -1, which no expected list
  // holds, so a damaged bullet fails the comparison.
  std::vector<int> faces;
  for (int row = 0; row < kChoiceRows; ++row) {
    int face = -1;
    for (int x : {0, 17, 34, 51}) {
      if (SameBlock(pf::GetWindowImage(list), 0, 2 + 18 * row, 17, 16, strip, x, 0)) face = x;
    }
    faces.push_back(face);
  }
  return faces;
}

// Whether a row's text is drawn in the colour (some pixel of its text column has it).
bool RowHasColour(pf::Window* list, int row, pf::Color colour) {
  // Looks for an exact match in columns 22 .. 189, clear of the bullet on the left and the icon on
  // the right. One pixel is enough, since smoothed letter edges have blended colours and only the
  // solid parts of a stroke carry the pure one.
  const pf::Surface* image = pf::GetWindowImage(list);
  for (int y = 18 * row; y < 18 * row + 18; ++y) {
    for (int x = 22; x < 190; ++x) {
      if (pf::GetPixel(image, x, y) == colour) return true;
    }
  }
  return false;
}

TEST_F(LooksTest, RowsAndBulletsAfterAWrongTapARightTapAndAnswer) {
  // The bullet faces are cut from the program's pictures; without them there is no strip to
  // compare the rows with.
  if (!HavePictures()) GTEST_SKIP() << "the device image is not built";
  OpenWords(TenWords());
  Start(WordMC);
  const pf::Surface* strip = TheWindows().bullet_strip;
  ASSERT_NE(strip, nullptr);
  pf::Window* list = ChoiceList();
  EXPECT_EQ(BulletFaces(list, strip), std::vector<int>(5, 0));
  const int wrong = WrongRow();
  TapRow(wrong);
  // The wrong row stays pressed in look until the next redraw.
  std::vector<int> faces(5, 17);
  // Three looks are in play here: 0 is the face before any answer, 17 the face of the other rows
  // after a wrong tap, and 34 the face of the row that was tapped.
  faces[size_t(wrong)] = 34;
  EXPECT_EQ(BulletFaces(list, strip), faces);
  EXPECT_TRUE(RowHasColour(list, wrong, pf::Rgb(0, 0, 255)));
  EXPECT_TRUE(RowHasColour(list, CorrectRow(), pf::Rgb(0, 0, 128)));
  TapRow(CorrectRow());
  EXPECT_EQ(BulletFaces(list, strip), std::vector<int>(5, 51));
  for (int row = 0; row < kChoiceRows; ++row) {
    const bool right = row == CorrectRow();
    // Each row is checked for both colours, so the test also fails if the right row is greyed or
    // another row keeps the blue.
    EXPECT_EQ(RowHasColour(list, row, pf::Rgb(0, 0, 255)), right) << row;
    EXPECT_EQ(RowHasColour(list, row, pf::Rgb(220, 220, 220)), !right) << row;
  }
}

// Puts the exercise into each state by hand, without answering anything, then draws the expected
// line separately and compares every pixel. Background, font, position and colour must all agree.
TEST_F(LooksTest, FeedbackTextsPerState) {
  OpenWords(TenWords());
  Start(MeaningMC);
  pf::Window* line = FeedbackLine();
  struct Case {
    int state;
    std::vector<std::pair<const char16_t*, int>> texts;  // text and x
    // Runs parallel to the texts: the drawing loop takes the colour at the same index, so each
    // text needs one.
    std::vector<pf::Color> colours;
  };
  const Case cases[] = {
      {AwaitingAnswer, {{u"Select the matching meaning...", 0}}, {pf::Rgb(192, 192, 192)}},
      {AnsweredWrong, {{u"Incorrect... try again.", 0}}, {pf::Rgb(192, 0, 0)}},
      {AnsweredRight,
       {{u"Correct!", 0}, {u"Autoprogressing...", 58}},
       {pf::Rgb(0, 0, 255), pf::Rgb(0, 0, 192)}},
      {AnsweredRightLast,
       {{u"Correct!", 0}, {u"Exercise Complete.", 62}},
       {pf::Rgb(0, 0, 255), pf::Rgb(0, 0, 192)}},
      {AnswerShown, {{u"Click 'Close' to proceed.", 0}}, {pf::Rgb(0, 0, 192)}},
      {AnswerShownLast, {{u"All words have been completed.", 0}}, {pf::Rgb(0, 0, 192)}},
  };
  for (const Case& c : cases) {
    TheExercise().ChoiceState = c.state;
    RenderFeedback();
    RepaintFeedbackLine();
    // Stopped before Settle handles what is pending, so that no autoprogress can load the next
    // question and change the line before it is compared.
    KillAutoprogress();
    Settle();
    pf::Canvas* expected = pf::CreateMemoryCanvas(kFeedbackWidth, kFeedbackHeight);
    PaintLinedBackground(expected, 0, 0, kFeedbackWidth, kFeedbackHeight, 1);
    pf::Font* font = pf::CreateFont(u"Tahoma", 12, pf::kWeightBold);
    pf::SelectFont(expected, font);
    pf::SetBackgroundMode(expected, pf::BackgroundMode::kTransparent);
    for (size_t i = 0; i < c.texts.size(); ++i) {
      pf::SetTextColor(expected, c.colours[i]);
      pf::DrawText(expected, c.texts[i].second, 0, c.texts[i].first);
    }
    // The font is taken out of the canvas before it is deleted, so the canvas never refers to a
    // deleted font.
    pf::SelectFont(expected, nullptr);
    pf::DeleteFont(font);
    EXPECT_TRUE(expected->target->pixels == pf::GetWindowImage(line)->pixels) << c.state;
    pf::DeleteCanvas(expected);
  }
}

// The return value tells whether the text was cut, and the buffer receives the text to draw in
// either case. Two font sizes separate the rules: the huge one forces the minimum length, the row
// font tests the width limit.
TEST_F(LooksTest, FitChoiceTextNeverCutsFiveUnitsAndCutsLongerTextsToTheColumn) {
  pf::Canvas* dc = pf::CreateMemoryCanvas(10, 10);
  // At this size even a few capital Ws are wider than the column, so only the minimum length stops
  // the cutting: eight Ws come down to four and the two dots.
  pf::Font* huge = pf::CreateFont(u"Tahoma", 60, pf::kWeightNormal);
  pf::SelectFont(dc, huge);
  char16_t text[kWordTextUnits];
  EXPECT_FALSE(FitChoiceText(dc, text, u"WWWWW")) << "five units: whole, however wide";
  EXPECT_EQ(std::u16string(text), u"WWWWW");
  EXPECT_TRUE(FitChoiceText(dc, text, u"WWWWWWWW"));
  EXPECT_EQ(std::u16string(text), u"WWWW..") << "at least four units stay";
  pf::Font* rows = pf::CreateFont(u"Tahoma", 14, pf::kWeightNormal);
  pf::SelectFont(dc, rows);
  EXPECT_FALSE(FitChoiceText(dc, text, u"a short meaning"));
  const std::u16string long_text = u"a meaning that is much too wide for the text column";
  EXPECT_TRUE(FitChoiceText(dc, text, long_text.c_str()));
  // The measured text includes the two dots, so they have to fit in the column as well.
  EXPECT_LE(pf::MeasureText(dc, text).width, kChoiceTextWidth);
  EXPECT_EQ(std::u16string(text).substr(std::u16string(text).size() - 2), u"..");
  pf::SelectFont(dc, nullptr);
  pf::DeleteFont(huge);
  pf::DeleteFont(rows);
  pf::DeleteCanvas(dc);
}

// ---- moving on ----

using ProgressTest = WindowTest;

TEST_F(ProgressTest, RightAnswerMovesOnAfter1500MsAndCloseDuringItLoadsNothing) {
  OpenWords(TenWords());
  Start(WordMC);
  const int first = TheExercise().CurrentWord;
  TapRow(CorrectRow());
  EXPECT_FALSE(ButtonEnabled(u"Next"));
  EXPECT_FALSE(ButtonEnabled(u"Answer"));
  // One millisecond short of the autoprogress time; together with the single millisecond that
  // follows, it pins the delay at exactly 1500.
  kit.Wait(1499);
  EXPECT_EQ(TheExercise().QuestionIndex, 0);
  kit.Wait(1);
  EXPECT_EQ(TheExercise().QuestionIndex, 1);
  EXPECT_NE(TheExercise().CurrentWord, first);
  EXPECT_TRUE(ButtonEnabled(u"Next"));
  EXPECT_TRUE(ButtonEnabled(u"Answer"));
  // Twice the delay again: a repeating timer would have moved past question 1 by now.
  kit.Wait(3000);
  EXPECT_EQ(TheExercise().QuestionIndex, 1) << "the timer fires once";
  // Right again, then "Close" within the 1500 ms.
  TapRow(CorrectRow());
  // The timer still has 800 ms to run when "Close" is tapped, so the 5000 ms waited afterwards
  // would reveal one left alive.
  kit.Wait(700);
  kit.Tap(kPushButtonClass, u"Close");
  EXPECT_FALSE(IsMultipleChoiceOpen());
  EXPECT_FALSE(ExerciseRunning());
  // Taken after the close, whose own updates are legitimate; from here on the count must stand
  // still.
  const int renders_before = g_screen_calls.details;
  kit.Wait(5000);
  EXPECT_FALSE(ExerciseRunning()) << "no question is loaded after the close";
  EXPECT_EQ(g_screen_calls.details, renders_before);
  EXPECT_EQ(restored_menu, 1);
  EXPECT_GE(g_screen_calls.to_do, 1) << "the close retires completed words";
}

TEST_F(ProgressTest, OneWordHasNoNextAndCompletes) {
  std::vector<WordFileEntry> words = TenWords();
  OpenWords(words);
  // Words 1 to 9 already have their Listening MC score, so only word 0 is left to ask. That makes
  // the first question the last one too, and gives "Next" nowhere to go.
  for (int word = 1; word < 10; ++word)
    AddExerciseScore(word, kListeningMcSlot);
  Start(ListeningMC);
  EXPECT_EQ(TheExercise().word_count, 1);
  EXPECT_FALSE(ButtonEnabled(u"Next"));
  TapRow(CorrectRow());
  EXPECT_EQ(TheExercise().ChoiceState, AnsweredRightLast);
  // The last right answer sounds different from an ordinary one, which plays 7. The list is not
  // cleared beforehand, so this also shows that opening the exercise played no interface sound.
  EXPECT_EQ(PlayedInterfaceSounds(), std::vector<int>{1});
}

TEST_F(ProgressTest, AnswerShowsTheRightRowAndNextMovesOn) {
  OpenWords(TenWords());
  Start(WordMC);
  kit.Tap(kPushButtonClass, u"Answer");
  EXPECT_EQ(TheExercise().ChoiceState, AnswerShown);
  EXPECT_FALSE(ButtonEnabled(u"Answer"));
  EXPECT_TRUE(ButtonEnabled(u"Next"));
  // Tapping the right row would score if it were still judged; the state must stay AnswerShown,
  // and no score may reach the file checked at the end.
  TapRow(CorrectRow());
  EXPECT_EQ(TheExercise().ChoiceState, AnswerShown) << "a finished question takes no taps";
  kit.Tap(kPushButtonClass, u"Next");
  EXPECT_EQ(TheExercise().QuestionIndex, 1);
  EXPECT_EQ(TheExercise().ChoiceState, AwaitingAnswer);
  // Read back from the score file, not from memory. Scores here are 0 or 1, so a sum of 0 means
  // that neither word has the slot.
  for (int slot = 0; slot < kExerciseSlotCount; ++slot)
    EXPECT_EQ(Stored().records[0].Score[slot] + Stored().records[1].Score[slot], 0);
}

// ---- the full-meaning popup ----

using PopupTest = WindowTest;

TEST_F(PopupTest, AHeldIconOpensTheWholeTextATapClosesItWithoutJudging) {
  OpenWords(TenWords(true));
  Start(WordMC);
  ASSERT_TRUE(TheExercise().Shortened[0]) << "long meanings carry icons";
  // A wrong row, so that a release mistaken for an answer would show up as AnsweredWrong and as a
  // sound.
  const int row = WrongRow();
  const std::u16string full = RowText(TheExercise(), row);
  pf::Window* list = ChoiceList();
  kit.Press(list, pf::Point{196, 18 * row + 11});
  // The held icon is kept as its row plus one: holding the icon of row 2 gives 3.
  EXPECT_EQ(TheExercise().IconPress, row + 1) << "the icon is held";
  kit.Release(list, pf::Point{196, 18 * row + 11});
  pf::Window* popup = Popup();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(kit.ScreenRect(popup).Width(), 189);
  EXPECT_EQ(TheWindows().PopupRow, row);
  EXPECT_EQ(std::u16string(RowText(TheExercise(), TheWindows().PopupRow)), full);
  Shot("word-mc-popup");
  // The press closes the popup, which leaves the lift with the list below it. That lift must be
  // dropped, or it would judge whichever row lies under the stylus.
  kit.Tap(popup);
  EXPECT_EQ(Popup(), nullptr);
  EXPECT_EQ(TheExercise().ChoiceState, AwaitingAnswer);
  EXPECT_TRUE(PlayedInterfaceSounds().empty());
  EXPECT_EQ(TheExercise().IconPress, kIconNone) << "the release was swallowed";
}

TEST_F(PopupTest, PressingAnotherRowsBulletClosesThePopupAndJudgesThatRow) {
  OpenWords(TenWords(true));
  Start(ListeningMC);
  pf::Window* list = ChoiceList();
  // The popup is opened on a wrong row and the right row is tapped next, so AnsweredRight can only
  // come from the second tap.
  const int row = WrongRow();
  kit.Tap(list, pf::Point{196, 18 * row + 11});
  ASSERT_NE(Popup(), nullptr);
  kit.Tap(list, RowPoint(CorrectRow(), 8));  // the bullet column stays uncovered
  EXPECT_EQ(Popup(), nullptr);
  EXPECT_EQ(TheExercise().ChoiceState, AnsweredRight);
}

TEST_F(PopupTest, AnIconPressLiftedOffTheListDoesNotTurnTheNextTapIntoAPopup) {
  OpenWords(TenWords(true));
  Start(WordMC);
  pf::Window* list = ChoiceList();
  kit.Press(list, pf::Point{196, 18 * WrongRow() + 11});
  // The list never hears of this lift, so it has no chance to end the icon press itself. The next
  // press has to start afresh, or the tap on the right row would open a popup.
  kit.Release(FeedbackLine());  // the icon press takes no capture: the lift lands there
  TapRow(CorrectRow());
  EXPECT_EQ(Popup(), nullptr);
  EXPECT_EQ(TheExercise().ChoiceState, AnsweredRight) << "the tap is judged";
}

TEST_F(PopupTest, SlidingOntoAnIconThenLiftingOpensThePopupAndFreesTheStylus) {
  OpenWords(TenWords(true));
  Start(WordMC);
  pf::Window* list = ChoiceList();
  const int row = CorrectRow();
  // A press on the text, unlike one on an icon, captures the stylus, so the drag and the lift on
  // the icon still reach the list.
  kit.Press(list, RowPoint(row));
  kit.Drag(list, pf::Point{196, 18 * row + 11});
  kit.Release(list, pf::Point{196, 18 * row + 11});
  ASSERT_NE(Popup(), nullptr);
  EXPECT_EQ(TheExercise().ChoiceState, AwaitingAnswer) << "the release opened, not judged";
  // With the capture still held, the tap on the popup would go to the list and the popup would
  // stay open.
  EXPECT_EQ(pf::GetCapture(), nullptr);
  kit.Tap(Popup());
  EXPECT_EQ(Popup(), nullptr) << "the popup takes its tap";
}

// A finger's press near a shortened choice's icon (9 x 8 pixels at 192, 7 in its row) counts
// as the icon; the stylus's (a mouse's) there presses the row as ever, and a finger beyond
// the reach does too.
TEST_F(PopupTest, AFingerNearAShortenedChoicesIconOpensItsPopupAStylusThereJudges) {
  struct Case {
    const char* what;
    int x, dy;  // list x; y from the row's top
    bool finger;
    bool popup;  // else the row is judged
  };
  // The icon covers x 192 .. 200 and y 7 .. 14 of its row. The finger cases at 186 and 206 are
  // both 6 pixels outside it and count; 185 is 7 pixels away and presses the row. Heights 2 and 17
  // are close to the row's top and bottom edges, so the reach covers nearly the whole height of
  // the row.
  const Case cases[] = {
      {"finger, left of the icon within reach", 186, 11, true, true},
      {"finger, right of it within reach", 206, 11, true, true},
      {"finger, above it within reach", 196, 2, true, true},
      {"finger, below it within reach", 196, 17, true, true},
      {"finger, beyond reach in the text", 185, 11, true, false},
      {"finger, on the icon", 196, 11, true, true},
      {"stylus, left of the icon", 186, 11, false, false},
      {"stylus, on the icon", 196, 11, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    OpenWords(TenWords(true));
    Start(WordMC);
    const int row = WrongRow();
    ASSERT_TRUE(TheExercise().Shortened[row]) << "long meanings carry icons";
    const pf::Rect list = kit.ScreenRect(ChoiceList());
    // The events are built by hand because the finger flag has to be set on each one. They take
    // screen coordinates, hence the list's corner added to the point, and each is handled to the
    // end before the next is sent.
    for (pf::InputEvent::Kind kind : {pf::InputEvent::kStylusDown, pf::InputEvent::kStylusUp}) {
      pf::InputEvent event;
      event.kind = kind;
      event.x = list.left + c.x;
      event.y = list.top + 18 * row + c.dy;
      event.finger = c.finger;
      pf::headless::InjectInput(event);
      pf::headless::RunUntilIdle();
    }
    EXPECT_EQ(Popup() != nullptr, c.popup);
    // The row is a wrong one, so a press that misses the icon must end in AnsweredWrong.
    EXPECT_EQ(TheExercise().ChoiceState, c.popup ? AwaitingAnswer : AnsweredWrong);
    if (Popup() != nullptr) kit.Tap(Popup());
    kit.Tap(kPushButtonClass, u"Close");
  }
}

// ---- keys ----

using KeysTest = WindowTest;

TEST_F(KeysTest, DigitsChooseRowsSpaceReplaysEscapeCloses) {
  std::vector<WordFileEntry> words = TenWords();
  for (WordFileEntry& word : words)
    word.sound = {'R', 'I', 'F', 'F'};
  OpenWords(words);
  Start(ListeningMC);
  // Listening MC plays its recording as it opens; that call is forgotten so that only the space
  // bar's is counted.
  g_sound_calls.clear();
  kit.Key(' ');
  ASSERT_EQ(g_sound_calls.size(), 1u);
  EXPECT_TRUE(g_sound_calls[0].played);
  // The digits count rows from one: row 0 is '1' and row 4 is '5'.
  kit.Key('1' + WrongRow());
  EXPECT_EQ(TheExercise().ChoiceState, AnsweredWrong);
  EXPECT_EQ(PlayedInterfaceSounds(), std::vector<int>{0});
  kit.Key('1' + CorrectRow());
  EXPECT_EQ(TheExercise().ChoiceState, AnsweredRight);
  // Sent while the right answer's autoprogress is still pending, so Escape must close the exercise
  // during that wait too.
  kit.Key(0x1B);
  EXPECT_FALSE(IsMultipleChoiceOpen());
}

// ---- small Word Files and nothing to ask ----

using StartTest = WindowTest;

// Three words fill one right row and two distractor rows, which leaves 5 - 3 = 2 rows without a
// word. Tapping those must neither change the state nor make a sound.
TEST_F(StartTest, AThreeWordFileLeavesTwoRowsBlankAndTheyTakeNoTaps) {
  OpenWords(NumberedWords(3));
  Start(WordMC);
  ASSERT_TRUE(IsMultipleChoiceOpen());
  int blank = 0;
  for (int row = 0; row < kChoiceRows; ++row) {
    if (RowWord(TheExercise(), row) != kNoWord) continue;
    ++blank;
    TapRow(row);
    EXPECT_EQ(TheExercise().ChoiceState, AwaitingAnswer);
  }
  EXPECT_EQ(blank, 2);
  EXPECT_TRUE(PlayedInterfaceSounds().empty());
  Shot("word-mc-three-words");
}

TEST_F(StartTest, NoWordToAskShowsTheMessageAndClosesEmptyListOpensNothing) {
  OpenWords(TenWords());
  for (int word = 0; word < 10; ++word)
    AddExerciseScore(word, kWordMcSlot);
  // Called directly and not through Start, which drops the return value: 0 is expected when there
  // is nothing to ask.
  EXPECT_EQ(StartMultipleChoice(WordMC), 0);
  Settle();
  EXPECT_EQ(g_messages, std::vector<std::string>{"All Word in the Learning List have been "
                                                 "successfully answered in this multiple choice "
                                                 "exercise."});
  EXPECT_FALSE(IsMultipleChoiceOpen());
  // The menu is handed back once even though no question was ever shown; otherwise the main screen
  // would stay in its exercise state.
  EXPECT_EQ(restored_menu, 1);
  EXPECT_TRUE(kit.All("WordWordMCWindow").empty());
  // An empty Learning List: nothing at all.
  OpenWords({}, "Empty");
  g_messages.clear();
  // With no words at all even the message is left out, unlike the case above where every word has
  // its score.
  EXPECT_EQ(StartMultipleChoice(MeaningMC), 0);
  EXPECT_TRUE(g_messages.empty());
  EXPECT_TRUE(kit.All("MeaningMCWindow").empty());
}

bool g_window_shown_at_play = true;
// Stands in for the play function and records whether the exercise's window is visible at that
// very moment. It returns the recording's duration as a player would, so the exercise carries on
// normally.
int PlayNotingTheWindow(const void*, int size) {
  g_window_shown_at_play =
      TheWindows().window != nullptr && pf::IsWindowVisible(TheWindows().window);
  return DurationOf(size);
}

TEST_F(StartTest, ListeningPlaysTheFirstRecordingBeforeTheWindowShows) {
  std::vector<WordFileEntry> words = TenWords();
  for (WordFileEntry& word : words)
    word.sound = {'R', 'I', 'F', 'F'};
  OpenWords(words);
  SetWordSoundFunctions({RecordLoad, PlayNotingTheWindow});
  // Starts as true, so the test also fails if nothing is played at all.
  g_window_shown_at_play = true;
  Start(ListeningMC);
  EXPECT_FALSE(g_window_shown_at_play);
  EXPECT_TRUE(pf::IsWindowVisible(TheWindows().window));
}

// ---- screenshots of every variant ----

using ScreensTest = WindowTest;

TEST_F(ScreensTest, EachVariantAwaitingWrongRightAndAnswer) {
  // Indexed by the variant's number, so the order must follow the values of ChoiceVariant.
  const char* names[] = {"word-mc", "meaning-mc", "listening-mc"};
  for (ChoiceVariant variant : {WordMC, MeaningMC, ListeningMC}) {
    // Only Word MC gets the long meanings, so its pictures show cut texts with their icons and the
    // other variants show whole ones.
    OpenWords(TenWords(variant == WordMC));
    Start(variant);
    const std::string name = names[int(variant)];
    Shot(name + "-awaiting");
    TapRow(WrongRow());
    Shot(name + "-wrong");
    if (variant == WordMC) ShotZoomed(ChoiceList(), "word-mc-wrong-choices-x3");
    TapRow(CorrectRow());
    Shot(name + "-right");
    // After the right answer "Answer" is disabled, so the autoprogress has to bring the next
    // question before the button can be tapped.
    kit.Wait(1500);
    kit.Tap(kPushButtonClass, u"Answer");
    Shot(name + "-answer");
    kit.Tap(kPushButtonClass, u"Close");
  }
}

}  // namespace
}  // namespace mc_test
