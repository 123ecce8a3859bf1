// The list box on its own: items, selection by tap and its notification, the colours the
// parent answers, the scroll bar (arrows, paging, thumb drag), the wheel, the keys, redraw
// off and on, height.
#include <gtest/gtest.h>

#include <string>

#include "platform/text.h"
#include "platform/ui/input.h"
#include "platform/widgets/list_box.h"
#include "platform/widgets/scroll_bar.h"
#include "test_parent.h"

namespace {

constexpr int kLeft = 20;
constexpr int kTop = 30;
constexpr int kWidth = 120;

class ListBoxTest : public ControlTest {
 protected:
  // A list of `count` items "Item 0".. at (kLeft, kTop), `rows` lines high.
  pf::Window* MakeList(uint32_t style, int count, int rows) {
    pf::Window* list =
        pf::CreateWindow(pf::kListBoxClass, u"",
                         pf::kStyleChild | pf::kStyleVisible | pf::kListBoxNoIntegralHeight | style,
                         kLeft, kTop, kWidth, rows * line, parent);
    EXPECT_NE(list, nullptr);
    pf::ListBoxSetFont(list, font);
    for (int i = 0; i < count; ++i) {
      std::u16string text = u"Item " + pf::Utf8ToUtf16(std::to_string(i));
      EXPECT_EQ(pf::ListBoxAddItem(list, text.c_str()), i);
    }
    pf::headless::RunUntilIdle();
    return list;
  }
  // Screen point in the middle of visible row r (text side).
  int RowY(int r) const { return kTop + r * line + line / 2; }
  int TextX() const { return kLeft + 20; }
};

TEST_F(ListBoxTest, TapSelectsTheItemUnderTheStylusAndNotifiesOnChange) {
  pf::Window* list = MakeList(pf::kListBoxNotify, 4, 6);
  pf::SetWindowId(list, 77);
  struct Step {
    int row;          // visible row tapped
    int selection;    // afterwards
    size_t commands;  // notifications so far
  };
  const Step steps[] = {
      {0, 0, 1},  // first choice
      {2, 2, 2},  // another item
      {2, 2, 2},  // the same item again: no change, no notification
      {5, 2, 2},  // below the last item: nothing
      {3, 3, 3},
  };
  for (const Step& step : steps) {
    Tap(TextX(), RowY(step.row));
    EXPECT_EQ(pf::ListBoxGetSelection(list), step.selection) << "row " << step.row;
    EXPECT_EQ(log.commands.size(), step.commands) << "row " << step.row;
  }
  for (const CommandSeen& seen : log.commands) {
    EXPECT_EQ(seen.id, 77);
    EXPECT_EQ(seen.notification, pf::kListBoxSelectionChange);
    EXPECT_EQ(seen.control, list);
  }
}

TEST_F(ListBoxTest, WithoutTheNotifyStyleATapSelectsSilently) {
  pf::Window* list = MakeList(0, 4, 6);
  Tap(TextX(), RowY(1));
  EXPECT_EQ(pf::ListBoxGetSelection(list), 1);
  EXPECT_TRUE(log.commands.empty());
}

TEST_F(ListBoxTest, TheParentMayDestroyTheListWhenItHearsOfTheChoice) {
  pf::Window* list = MakeList(pf::kListBoxNotify, 4, 6);
  log.destroy_control_on_command = true;
  Tap(TextX(), RowY(1));
  ASSERT_EQ(log.commands.size(), 1u);
  EXPECT_FALSE(pf::IsWindow(list));
  EXPECT_EQ(pf::ListBoxGetSelection(list), -1);  // a dead list answers safely
}

TEST_F(ListBoxTest, ColoursComeFromTheParentAndTheSelectionIsInverted) {
  struct Case {
    bool answer;
    pf::Color text, background;        // what the parent answers
    pf::Color shown_text, shown_back;  // what is drawn
  };
  const pf::Color navy = pf::Rgb(0, 0, 192), cream = pf::Rgb(255, 250, 230);
  const Case cases[] = {
      {true, navy, pf::kWhite, navy, pf::kWhite},
      {true, navy, cream, navy, cream},
      {false, navy, cream, pf::kBlack, pf::kWhite},  // no answer: black on white
  };
  for (const Case& c : cases) {
    log.answer_colours = c.answer;
    log.text = c.text;
    log.background = c.background;
    pf::Window* list = MakeList(0, 3, 6);
    int requests = log.colour_requests;
    pf::ListBoxSetSelection(list, 1);
    pf::headless::RunUntilIdle();
    EXPECT_GT(log.colour_requests, requests) << "asked again before the repaint";
    pf::Rect row0{0, 0, kWidth, line};
    pf::Rect row0_text{0, 0, kWidth / 2, line}, row1_text{0, line, kWidth / 2, 2 * line};
    // Unselected: text colour on the background.
    EXPECT_EQ(PixelOf(list, kWidth - 20, line / 2), c.shown_back);
    EXPECT_GT(CountNear(list, row0_text, c.shown_text, 40), 5);
    // Selected: the text colour as background, the background colour as text.
    EXPECT_EQ(PixelOf(list, kWidth - 20, line + line / 2), c.shown_text);
    EXPECT_GT(CountNear(list, row1_text, c.shown_back, 40), 5);
    EXPECT_GT(CountColour(list, row0, c.shown_back), row0.Width() * row0.Height() / 2);
    pf::DestroyWindow(list);
  }
}

TEST_F(ListBoxTest, TheScrollBarShowsOnlyWhenItemsOverflow) {
  struct Case {
    uint32_t style;
    int items;
    bool shown;
  };
  const Case cases[] = {
      {0, 6, false},                         // fits exactly
      {0, 7, true},                          // one too many
      {pf::kStyleVerticalScroll, 3, false},  // the style alone does not show it
      {pf::kStyleVerticalScroll, 40, true},
  };
  for (const Case& c : cases) {
    pf::Window* list = MakeList(c.style, c.items, 6);
    // Right at the edge, in the middle of the height: white item background or the bar.
    bool bar = PixelOf(list, kWidth - 2, 3 * line) != pf::kWhite;
    EXPECT_EQ(bar, c.shown) << c.items << " items, style " << c.style;
    // A tap at the bar's column never selects an item.
    Tap(kLeft + kWidth - 3, RowY(0) + 2 * line);
    if (c.shown) {
      EXPECT_EQ(pf::ListBoxGetSelection(list), -1);
    }
    pf::DestroyWindow(list);
  }
}

TEST_F(ListBoxTest, ArrowsPageAndThumbScrollTheList) {
  const int rows = 6, items = 30, max_top = items - rows;
  pf::Window* list = MakeList(pf::kListBoxNotify, items, rows);
  const int bar_x = kLeft + kWidth - pf::kScrollBarWidth / 2 - 1;
  const int height = rows * line;
  const int arrow = pf::kScrollBarWidth;
  struct Step {
    const char* what;
    int y0, y1;  // stylus down at y0 (list client), moved to y1 and lifted there
    int top;     // afterwards
  };
  const Step steps[] = {
      {"down arrow", height - 3, height - 3, 1},
      {"down arrow again", height - 3, height - 3, 2},
      {"up arrow", 3, 3, 1},
      {"track below the thumb pages down", height - arrow - 2, height - arrow - 2, 1 + rows},
      {"track above the thumb pages up", arrow + 1, arrow + 1, 1},
      {"thumb dragged to the bottom", 0, height + 50, max_top},
      {"thumb dragged to the top", 0, -50, 0},
  };
  for (const Step& step : steps) {
    int y0 = step.y0;
    if (step.y0 == 0) {
      // Grab the thumb in its middle, wherever it is now.
      int top = pf::ListBoxGetTopIndex(list);
      int track = height - 2 * arrow;
      int thumb = std::max(10, track * rows / items);
      y0 = arrow + (track - thumb) * top / max_top + thumb / 2;
    }
    Stylus(pf::InputEvent::kStylusDown, bar_x, kTop + y0);
    Stylus(pf::InputEvent::kStylusMove, bar_x, kTop + step.y1);
    Stylus(pf::InputEvent::kStylusUp, bar_x, kTop + step.y1);
    EXPECT_EQ(pf::ListBoxGetTopIndex(list), step.top) << step.what;
  }
  EXPECT_EQ(pf::ListBoxGetSelection(list), -1) << "scrolling selects nothing";
  EXPECT_TRUE(log.commands.empty());

  // After scrolling, a tap selects by what is shown.
  Stylus(pf::InputEvent::kStylusDown, bar_x, kTop + height - 3);
  Stylus(pf::InputEvent::kStylusUp, bar_x, kTop + height - 3);
  Tap(TextX(), RowY(2));
  EXPECT_EQ(pf::ListBoxGetSelection(list), 3);
  SaveScreen("list_box.png");
}

// The wheel moves the rows as the arrows do, three a notch (a notch away from the user
// goes up), over the items and over the bar alike, and selects nothing.
TEST_F(ListBoxTest, TheWheelScrollsTheRowsAndSelectsNothing) {
  const int max_top = 30 - 6;
  pf::Window* list = MakeList(pf::kListBoxNotify, 30, 6);
  Tap(TextX(), RowY(1));
  log.commands.clear();
  struct Step {
    const char* what;
    int x, notches;
    int top;
  };
  const int bar_x = kLeft + kWidth - 4;
  const Step steps[] = {
      {"one notch down", TextX(), -1, 3},
      {"two more over the bar", bar_x, -2, 9},
      {"one up", TextX(), 1, 6},
      {"far down stops at the end", TextX(), -100, max_top},
      {"far up stops at the top", TextX(), 1000, 0},
  };
  for (const Step& step : steps) {
    Wheel(step.x, RowY(2), step.notches);
    EXPECT_EQ(pf::ListBoxGetTopIndex(list), step.top) << step.what;
  }
  EXPECT_EQ(pf::ListBoxGetSelection(list), 1);
  EXPECT_TRUE(log.commands.empty());
  // A short list moves fewer rows a notch, so that no row passes unseen; one whose items
  // all fit does not move.
  pf::Window* short_list = MakeList(0, 10, 3);
  Wheel(TextX(), RowY(1), -1);
  EXPECT_EQ(pf::ListBoxGetTopIndex(short_list), 2);
  pf::DestroyWindow(short_list);
  pf::Window* fitting = MakeList(0, 3, 6);
  Wheel(TextX(), RowY(1), -1);
  EXPECT_EQ(pf::ListBoxGetTopIndex(fitting), 0);
}

TEST_F(ListBoxTest, AHeldArrowRepeatsUntilLifted) {
  pf::Window* list = MakeList(0, 30, 6);
  const int bar_x = kLeft + kWidth - 4;
  Stylus(pf::InputEvent::kStylusDown, bar_x, kTop + 6 * line - 3);
  EXPECT_EQ(pf::ListBoxGetTopIndex(list), 1);
  pf::headless::AdvanceTime(pf::widgets::kScrollRepeatDelayMs + 2);
  EXPECT_EQ(pf::ListBoxGetTopIndex(list), 2);
  pf::headless::AdvanceTime(3 * pf::widgets::kScrollRepeatIntervalMs + 2);
  EXPECT_EQ(pf::ListBoxGetTopIndex(list), 5);
  Stylus(pf::InputEvent::kStylusUp, bar_x, kTop + 6 * line - 3);
  pf::headless::AdvanceTime(1000);
  EXPECT_EQ(pf::ListBoxGetTopIndex(list), 5);
}

TEST_F(ListBoxTest, RedrawOffDefersPaintingUntilSwitchedOn) {
  log.text = pf::kBlack;
  pf::Window* list = MakeList(0, 0, 6);
  pf::Rect all{0, 0, kWidth, 6 * line};
  pf::ListBoxSetRedraw(list, false);
  for (int i = 0; i < 5; ++i)
    pf::ListBoxAddItem(list, u"Hidden for now");
  pf::headless::RunUntilIdle();
  EXPECT_EQ(CountNear(list, all, pf::kBlack, 60), 0);
  pf::ListBoxSetRedraw(list, true);
  pf::headless::RunUntilIdle();
  EXPECT_GT(CountNear(list, all, pf::kBlack, 60), 50);
  EXPECT_EQ(pf::ListBoxGetCount(list), 5);
}

TEST_F(ListBoxTest, HeightIsWholeItemsUnlessToldOtherwise) {
  struct Case {
    uint32_t style;
    int asked, expected;
  };
  const Case cases[] = {
      {0, 5 * line + line / 2, 5 * line},
      {pf::kListBoxNoIntegralHeight, 5 * line + line / 2, 5 * line + line / 2},
      {0, 4 * line, 4 * line},
  };
  for (const Case& c : cases) {
    pf::Window* list =
        pf::CreateWindow(pf::kListBoxClass, u"", pf::kStyleChild | pf::kStyleVisible | c.style, 10,
                         10, 100, c.asked, parent);
    pf::ListBoxSetFont(list, font);
    EXPECT_EQ(pf::GetWindowRect(list).Height(), c.expected) << "style " << c.style;
    EXPECT_EQ(pf::GetWindowRect(list).top, 10);
    pf::DestroyWindow(list);
  }
}

TEST_F(ListBoxTest, KeysMoveTheSelectionAndKeepItInView) {
  pf::Window* list = MakeList(pf::kListBoxNotify, 10, 4);
  Tap(TextX(), RowY(3));
  ASSERT_EQ(pf::ListBoxGetSelection(list), 3);
  Key(pf::kKeyDown);
  EXPECT_EQ(pf::ListBoxGetSelection(list), 4);
  EXPECT_EQ(pf::ListBoxGetTopIndex(list), 1);
  Key(pf::kKeyUp);
  Key(pf::kKeyUp);
  EXPECT_EQ(pf::ListBoxGetSelection(list), 2);
  EXPECT_EQ(log.commands.size(), 4u);
}

// Page up and down move the selection a page of rows; home and end go to the
// ends; from no selection a move down starts above the first row and a move up below the
// last, as the arrows do.
TEST_F(ListBoxTest, PageHomeAndEndKeysMoveTheSelectionAsTheArrowsDo) {
  pf::Window* list = MakeList(pf::kListBoxNotify, 30, 6);
  pf::SetFocus(list);
  struct Step {
    int key;
    int selection, top;
  };
  const Step steps[] = {
      {pf::kKeyPageDown, 5, 0},   {pf::kKeyPageDown, 11, 6}, {pf::kKeyEnd, 29, 24},
      {pf::kKeyPageDown, 29, 24}, {pf::kKeyPageUp, 23, 23},  {pf::kKeyHome, 0, 0},
      {pf::kKeyPageUp, 0, 0},     {pf::kKeyDown, 1, 0},
  };
  for (const Step& step : steps) {
    Key(step.key);
    EXPECT_EQ(pf::ListBoxGetSelection(list), step.selection) << step.key;
    EXPECT_EQ(pf::ListBoxGetTopIndex(list), step.top) << step.key;
  }
  EXPECT_EQ(log.commands.size(), 6u) << "one notification for each move, none at an end";
  pf::DestroyWindow(list);
  pf::Window* unselected = MakeList(0, 30, 6);
  pf::SetFocus(unselected);
  Key(pf::kKeyPageUp);
  EXPECT_EQ(pf::ListBoxGetSelection(unselected), 24) << "a page above the end";
}

TEST_F(ListBoxTest, SetSelectionScrollsIntoViewWithoutNotifying) {
  pf::Window* list = MakeList(pf::kListBoxNotify, 30, 6);
  struct Case {
    int index, selection, top;
  };
  const Case cases[] = {
      {20, 20, 15}, {30, 20, 15},  // past the end: ignored
      {-2, 20, 15},                // below -1: ignored
      {2, 2, 2},    {-1, -1, 2},   // none: stays where it is
  };
  for (const Case& c : cases) {
    pf::ListBoxSetSelection(list, c.index);
    EXPECT_EQ(pf::ListBoxGetSelection(list), c.selection) << c.index;
    EXPECT_EQ(pf::ListBoxGetTopIndex(list), c.top) << c.index;
  }
  pf::headless::RunUntilIdle();
  EXPECT_TRUE(log.commands.empty());
}

TEST_F(ListBoxTest, ItemsKeepTheirTextsAndOtherWindowsAnswerSafely) {
  pf::Window* list = MakeList(0, 0, 6);
  std::u16string long_text(1000, u'x');
  pf::ListBoxAddItem(list, u"Uno");
  pf::ListBoxAddItem(list, nullptr);
  pf::ListBoxAddItem(list, long_text.c_str());
  EXPECT_EQ(pf::ListBoxGetCount(list), 3);
  EXPECT_EQ(std::u16string(pf::ListBoxGetItem(list, 0)), u"Uno");
  EXPECT_EQ(std::u16string(pf::ListBoxGetItem(list, 1)), u"");
  EXPECT_EQ(std::u16string(pf::ListBoxGetItem(list, 2)), long_text);
  EXPECT_EQ(pf::ListBoxGetItem(list, 3), nullptr);
  EXPECT_EQ(pf::ListBoxGetItem(list, -1), nullptr);

  // The parent is no list box; nor is null.
  EXPECT_EQ(pf::ListBoxAddItem(parent, u"x"), -1);
  EXPECT_EQ(pf::ListBoxGetCount(parent), 0);
  EXPECT_EQ(pf::ListBoxGetSelection(nullptr), -1);
  EXPECT_EQ(pf::ListBoxGetItem(nullptr, 0), nullptr);
  pf::ListBoxSetSelection(nullptr, 0);
  pf::ListBoxSetFont(parent, font);
  pf::ListBoxSetRedraw(nullptr, true);
  EXPECT_EQ(pf::ListBoxGetTopIndex(parent), 0);
}

}  // namespace
