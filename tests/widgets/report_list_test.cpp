// The report list on its own: texts asked of the parent on demand, custom colours and
// fonts per subitem, full-row selection, the click notification (-1 below the last row),
// deleting rows, scrolling (the bar and the wheel), the keys, redraw off and on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/text.h"
#include "platform/ui/input.h"
#include "platform/widgets/report_list.h"
#include "test_parent.h"

namespace {

// Drives a report list the way a user and its parent would: injected taps, keys and wheel turns go
// in, and the tests read back the selection, the top row, the list's pixels and what the parent
// logged. The fixture keeps the row texts in a vector that the parent's text callback reads, so
// the vector and the list's items have to stay in step. MakeList ends with a first paint, so a
// draw callback has to be on the log before it is called. Input positions are screen coordinates,
// while pixels are read in the list's own client coordinates.
constexpr int kLeft = 10;
constexpr int kTop = 40;
constexpr int kWidth = 200;
// Column 0 ends and column 1 begins at this client x.
constexpr int kColumn0 = 110;

class ReportListTest : public ControlTest {
 protected:
  // The base class goes first: it creates the parent and measures the font, and MakeList needs
  // both.
  void SetUp() override {
    ControlTest::SetUp();
    // The rows' texts live with the parent, as the program keeps them.
    log.text_of = [this](int item, int subitem) -> std::u16string {
      // Items inserted without AddRow may have no entry in rows yet, as in the last test, so an
      // index out of range gets a placeholder instead of a read past the vector.
      if (item < 0 || item >= int(rows.size())) return u"?";
      return subitem == 0 ? rows[size_t(item)].first : rows[size_t(item)].second;
    };
  }

  // Fills the list with redraw off, then turns it on and runs the loop, so the first paint and its
  // text requests are over on return. A test interested only in later requests clears the log
  // first. The checks are EXPECT because gtest's ASSERT macros need a function returning void.
  pf::Window* MakeList(uint32_t style, int count, int visible_rows) {
    // Has to agree with the row height the list uses for this font, since taps, cells and expected
    // top rows are all worked out from it.
    row_height = line + 2;
    pf::Window* list =
        pf::CreateWindow(pf::kReportListClass, u"",
                         pf::kStyleChild | pf::kStyleVisible | pf::kReportNoHeader | style, kLeft,
                         kTop, kWidth, visible_rows * row_height, parent);
    EXPECT_NE(list, nullptr);
    pf::ReportListSetRedraw(list, false);
    pf::ReportListSetFont(list, font);
    pf::ReportListSetColours(list, pf::kWhite, pf::kWhite);
    pf::ReportListSetFullRowSelect(list, true);
    EXPECT_EQ(pf::ReportListInsertColumn(list, 0, kColumn0), 0);
    // The scroll bar's width is left out, so a bar that appears later covers no part of column 1.
    EXPECT_EQ(pf::ReportListInsertColumn(list, 1, kWidth - kColumn0 - pf::kScrollBarWidth), 1);
    for (int i = 0; i < count; ++i)
      AddRow(list, "word" + std::to_string(i), "meaning" + std::to_string(i));
    pf::ReportListSetRedraw(list, true);
    pf::headless::RunUntilIdle();
    return list;
  }
  void AddRow(pf::Window* list, const std::string& first, const std::string& second) {
    // The text is stored before the item is inserted, so a paint that follows finds it. The
    // insertion index equals the list's count only while both sides have the same length, which is
    // why loops that make a new list clear rows first.
    rows.push_back({pf::Utf8ToUtf16(first), pf::Utf8ToUtf16(second)});
    EXPECT_EQ(pf::ReportListInsertItem(list, int(rows.size()) - 1), int(rows.size()) - 1);
  }
  // Screen y of the middle of a row, where r counts from the first visible row: with the list
  // scrolled to item 6, RowY(0) hits item 6.
  int RowY(int r) const { return kTop + r * row_height + row_height / 2; }
  // Client rectangle of one cell, also counted from the top visible row. The right and bottom
  // edges are exclusive, as the counting helpers read them.
  pf::Rect Cell(int r, int column) const {
    int left = column == 0 ? 0 : kColumn0;
    int right = column == 0 ? kColumn0 : kWidth - pf::kScrollBarWidth;
    return pf::Rect{left, r * row_height, right, (r + 1) * row_height};
  }

  // Indexed by item: first is the text of column 0, second that of column 1.
  std::vector<std::pair<std::u16string, std::u16string>> rows;
  // Zero until MakeList sets it, so RowY and Cell mean nothing before that call.
  int row_height = 0;
};

TEST_F(ReportListTest, TextsAreAskedOnDemandForTheVisibleRowsOnly) {
  pf::Window* list = MakeList(0, 20, 5);
  ASSERT_FALSE(log.text_requests.empty());
  int highest = -1;
  for (auto [item, subitem] : log.text_requests) {
    highest = std::max(highest, item);
    EXPECT_TRUE(subitem == 0 || subitem == 1);
  }
  // Rows 0 to 4 fill the list; the limit of 5 leaves room for one row more at the bottom edge.
  EXPECT_LE(highest, 5) << "rows below the visible ones are not asked for";
  EXPECT_EQ(pf::ReportListGetItemCount(list), 20);

  // Scrolled to the end, the last rows are asked for.
  log.text_requests.clear();
  // The arrow button takes the top kScrollBarWidth pixels of the bar, so 3 pixels below it lies
  // the thumb of a list that is not scrolled.
  Stylus(pf::InputEvent::kStylusDown, kLeft + kWidth - 4, kTop + pf::kScrollBarWidth + 3);  // thumb
  Stylus(pf::InputEvent::kStylusMove, kLeft + kWidth - 4, kTop + 500);
  Stylus(pf::InputEvent::kStylusUp, kLeft + kWidth - 4, kTop + 500);
  // The long drag stops at the last full page: 20 rows less 5 visible gives 15.
  EXPECT_EQ(pf::ReportListGetTopIndex(list), 15);
  bool asked_last = false;
  for (auto [item, subitem] : log.text_requests)
    asked_last |= item == 19;
  EXPECT_TRUE(asked_last);
}

TEST_F(ReportListTest, TheParentChoosesColourAndFontPerSubitem) {
  const pf::Color red = pf::Rgb(200, 0, 0), yellow = pf::Rgb(255, 255, 160);
  const pf::Color green = pf::Rgb(0, 140, 0), blue_back = pf::Rgb(210, 225, 255);
  pf::Font* big = pf::CreateFont(u"Arial", 14, pf::kWeightBold);
  std::vector<pf::Font*> fonts_seen;
  // Captures the colours and the font by reference, so the list that triggers it has to be gone
  // before this test body ends.
  log.draw = [&](pf::ReportSubitemDraw* draw) {
    EXPECT_EQ(draw->text_color, pf::kBlack) << "defaults: black on the text background";
    EXPECT_EQ(draw->background_color, pf::kWhite);
    EXPECT_EQ(draw->font, nullptr);
    if (draw->subitem == 0) {
      draw->text_color = red;
      draw->background_color = yellow;
    } else {
      draw->text_color = green;
      draw->background_color = blue_back;
      draw->font = big;
    }
  };
  pf::Window* list = MakeList(0, 3, 5);
  for (int r = 0; r < 3; ++r) {
    // Text covers only part of a cell, so the exact background colour must still fill more than
    // half of it.
    EXPECT_GT(CountColour(list, Cell(r, 0), yellow), Cell(r, 0).Width() * row_height / 2);
    EXPECT_GT(CountNear(list, Cell(r, 0), red, 50), 5);
    EXPECT_GT(CountColour(list, Cell(r, 1), blue_back), Cell(r, 1).Width() * row_height / 2);
    EXPECT_GT(CountNear(list, Cell(r, 1), green, 50), 5);
    // Green text blended into the pale blue keeps its green part at 140 or more, while a pixel
    // near this red has at most 50, so antialiasing cannot cause a false match.
    EXPECT_EQ(CountNear(list, Cell(r, 1), red, 50), 0) << "colours stay in their column";
  }
  // Below the rows: the list's background.
  EXPECT_EQ(PixelOf(list, 50, 4 * row_height), pf::kWhite);
  // The list goes before the font it draws with is deleted.
  pf::DestroyWindow(list);
  pf::DeleteFont(big);
}

TEST_F(ReportListTest, ATapSelectsTheWholeRowAndReportsIt) {
  struct Case {
    bool full_row;
    bool second_column_lit;
  };
  for (const Case& c : {Case{true, true}, Case{false, false}}) {
    rows.clear();
    log.clicks.clear();
    pf::Window* list = MakeList(0, 3, 5);
    pf::SetWindowId(list, 5);
    pf::ReportListSetFullRowSelect(list, c.full_row);
    // The tap lands in the second column in both cases, so the row must be selected from there
    // even when full-row selection is off.
    Tap(kLeft + kColumn0 + 20, RowY(1));
    EXPECT_EQ(pf::ReportListGetSelection(list), 1);
    ASSERT_EQ(log.clicks.size(), 1u);
    EXPECT_EQ(log.clicks[0].item, 1);
    EXPECT_EQ(log.clicks[0].subitem, 1);
    EXPECT_EQ(log.clicks[0].header.from, list);
    EXPECT_EQ(log.clicks[0].header.id, 5);
    EXPECT_EQ(log.clicks[0].header.code, pf::kReportClick);
    pf::Rect cell0 = Cell(1, 0), cell1 = Cell(1, 1);
    // Close to the cell's right edge and one pixel down, beyond the short text, so this reads the
    // background and not a letter.
    pf::Color highlight = PixelOf(list, cell0.right - 3, cell0.top + 1);
    EXPECT_NE(highlight, pf::kWhite);
    EXPECT_GT(CountNear(list, cell0, pf::kWhite, 40), 5) << "text inverted on the highlight";
    // One comparison serves both cases: column 1 must match the highlight with full-row selection
    // and differ from it without.
    EXPECT_EQ(PixelOf(list, cell1.right - 3, cell1.top + 1) == highlight, c.second_column_lit);
    EXPECT_EQ(PixelOf(list, cell0.right - 3, Cell(0, 0).top + 1), pf::kWhite) << "row 0 plain";
    pf::DestroyWindow(list);
  }
}

TEST_F(ReportListTest, ATapBelowTheLastRowReportsMinusOneAndClearsTheSelection) {
  pf::Window* list = MakeList(0, 3, 6);
  Tap(kLeft + 20, RowY(2));
  ASSERT_EQ(pf::ReportListGetSelection(list), 2);
  // Only rows 0 to 2 exist in a list six rows high, so row 4 is empty space inside the window.
  Tap(kLeft + 20, RowY(4));
  ASSERT_EQ(log.clicks.size(), 2u);
  EXPECT_EQ(log.clicks[1].item, -1);
  EXPECT_EQ(pf::ReportListGetSelection(list), -1);
  EXPECT_EQ(PixelOf(list, kColumn0 - 3, Cell(2, 0).top + 1), pf::kWhite) << "highlight gone";
}

TEST_F(ReportListTest, TheSelectionShowsWithoutFocusOnlyWithShowSelectionAlways) {
  for (bool always : {true, false}) {
    rows.clear();
    pf::Window* list = MakeList(always ? pf::kReportShowSelectionAlways : 0, 3, 5);
    Tap(kLeft + 20, RowY(0));
    // The colour is taken while the list still has the focus from the tap, to compare with after
    // the focus has moved.
    pf::Color lit = PixelOf(list, kColumn0 - 3, 1);
    ASSERT_NE(lit, pf::kWhite);
    pf::SetFocus(parent);
    pf::headless::RunUntilIdle();
    EXPECT_EQ(PixelOf(list, kColumn0 - 3, 1) == lit, always);
    EXPECT_EQ(pf::ReportListGetSelection(list), 0) << "still selected, only not shown";
    pf::DestroyWindow(list);
  }
}

TEST_F(ReportListTest, DeletingARowMovesTheLaterOnesUp) {
  pf::Window* list = MakeList(0, 3, 5);
  Tap(kLeft + 20, RowY(2));
  ASSERT_EQ(pf::ReportListGetSelection(list), 2);
  // The parent's text is removed together with the item, before the loop runs, so the repaint asks
  // for texts that match the new indices.
  rows.erase(rows.begin());
  EXPECT_TRUE(pf::ReportListDeleteItem(list, 0));
  pf::headless::RunUntilIdle();
  EXPECT_EQ(pf::ReportListGetItemCount(list), 2);
  EXPECT_EQ(pf::ReportListGetSelection(list), 1) << "the selected row moved up with its text";
  // Deleting the selected row leaves none; deleting past the end fails.
  EXPECT_TRUE(pf::ReportListDeleteItem(list, 1));
  EXPECT_EQ(pf::ReportListGetSelection(list), -1);
  // One row is left, so index 1 is now just past the end.
  EXPECT_FALSE(pf::ReportListDeleteItem(list, 1));
  EXPECT_FALSE(pf::ReportListDeleteItem(list, -1));
  rows.erase(rows.begin() + 1);
  pf::headless::RunUntilIdle();
  // The texts now asked for are those of the rows that are left.
  log.text_requests.clear();
  // Nothing has changed since the last paint, so a repaint has to be requested to get fresh text
  // requests.
  pf::InvalidateRect(list, nullptr, false);
  pf::headless::RunUntilIdle();
  for (auto [item, subitem] : log.text_requests)
    EXPECT_EQ(item, 0);
  // Row 1's place is plain background.
  EXPECT_EQ(CountColour(list, Cell(1, 0), pf::kWhite), Cell(1, 0).Width() * row_height);
}

TEST_F(ReportListTest, RowsOverflowingTheListScrollWithItsBar) {
  pf::Window* list = MakeList(0, 30, 6);
  const int bar_x = kLeft + kWidth - 5;
  const int height = 6 * row_height;
  struct Step {
    const char* what;
    int y;
    int top;
  };
  // The steps build on each other: one row down gives 1, a page of 6 rows gives 7, one row up
  // gives 6.
  const Step steps[] = {
      {"down arrow", height - 3, 1},
      {"track below the thumb", height - pf::kScrollBarWidth - 2, 7},
      {"up arrow", 2, 6},
  };
  for (const Step& step : steps) {
    Tap(bar_x, kTop + step.y);
    EXPECT_EQ(pf::ReportListGetTopIndex(list), step.top) << step.what;
  }
  EXPECT_TRUE(log.clicks.empty()) << "scroll bar taps are no clicks";
  // A tap on the first visible row reports the row it shows.
  Tap(kLeft + 20, RowY(0));
  ASSERT_EQ(log.clicks.size(), 1u);
  EXPECT_EQ(log.clicks[0].item, 6);
  // Deleting rows until they fit hides the bar and shows the list from the top.
  for (int i = 29; i >= 4; --i) {
    // Counting down from 29 to 4 removes the last row each time, so pop_back drops the matching
    // text. Four rows remain, fewer than the six that fit.
    rows.pop_back();
    pf::ReportListDeleteItem(list, i);
  }
  pf::headless::RunUntilIdle();
  EXPECT_EQ(pf::ReportListGetTopIndex(list), 0);
  // The down arrow was drawn at this spot while the bar was there.
  EXPECT_EQ(PixelOf(list, kWidth - 3, height - 3), pf::kWhite);
}

TEST_F(ReportListTest, TheWheelScrollsTheRowsAndIsNoClick) {
  pf::Window* list = MakeList(0, 30, 6);
  Tap(kLeft + 20, RowY(2));
  log.clicks.clear();
  struct Step {
    int notches, top;
  };
  // A notch moves three rows and the steps add up: 0 to 3, then 9, then back to 6. Turning 50
  // notches either way stops at the ends, 24 (30 rows less 6 visible) and 0.
  const Step steps[] = {{-1, 3}, {-2, 9}, {1, 6}, {-50, 24}, {50, 0}};
  for (const Step& step : steps) {
    Wheel(kLeft + 20, RowY(1), step.notches);
    EXPECT_EQ(pf::ReportListGetTopIndex(list), step.top) << step.notches;
  }
  EXPECT_EQ(pf::ReportListGetSelection(list), 2);
  EXPECT_TRUE(log.clicks.empty());
}

// The keys move the highlight only (the parent hears of taps alone).
TEST_F(ReportListTest, PageHomeAndEndKeysMoveTheHighlight) {
  pf::Window* list = MakeList(0, 30, 6);
  Tap(kLeft + 20, RowY(0));
  log.clicks.clear();
  pf::SetFocus(list);
  struct Step {
    int key;
    int selection, top;
  };
  // Each step starts where the last one ended, and the list scrolls just enough to keep the
  // selection in view. Page Down goes from 0 to 6, which becomes the bottom row with top 1; Page
  // Up goes from 29 to 23, which becomes the top row. Up on row 0 stays there.
  const Step steps[] = {
      {pf::kKeyPageDown, 6, 1}, {pf::kKeyEnd, 29, 24}, {pf::kKeyPageUp, 23, 23},
      {pf::kKeyHome, 0, 0},     {pf::kKeyUp, 0, 0},
  };
  for (const Step& step : steps) {
    Key(step.key);
    EXPECT_EQ(pf::ReportListGetSelection(list), step.selection) << step.key;
    EXPECT_EQ(pf::ReportListGetTopIndex(list), step.top) << step.key;
  }
  EXPECT_TRUE(log.clicks.empty());
}

TEST_F(ReportListTest, WithRedrawOffNothingIsAskedOrPaintedUntilItIsOn) {
  pf::Window* list = MakeList(0, 0, 5);
  // MakeList left redraw on, so it is turned off again before rows are added.
  pf::ReportListSetRedraw(list, false);
  log.text_requests.clear();
  for (int i = 0; i < 3; ++i)
    AddRow(list, "hidden", "for now");
  pf::headless::RunUntilIdle();
  EXPECT_TRUE(log.text_requests.empty());
  EXPECT_EQ(CountNear(list, Cell(0, 0), pf::kBlack, 60), 0);
  // No invalidation follows, so turning redraw on must itself bring about the paint.
  pf::ReportListSetRedraw(list, true);
  pf::headless::RunUntilIdle();
  EXPECT_FALSE(log.text_requests.empty());
  EXPECT_GT(CountNear(list, Cell(0, 0), pf::kBlack, 60), 5);
}

// As the Learning List Manager shows words: each visible row's word in navy and its meaning
// in grey, each in its own column; the tapped row lit across, the others not.
TEST_F(ReportListTest, LooksFinishedWithTheProgramsColours) {
  pf::Font* bold12 = pf::CreateFont(u"Arial", 12, pf::kWeightBold);
  pf::Font* bold11 = pf::CreateFont(u"Arial", 11, pf::kWeightBold);
  log.draw = [&](pf::ReportSubitemDraw* draw) {
    draw->text_color = draw->subitem == 0 ? pf::Rgb(0, 0, 128) : pf::Rgb(128, 128, 128);
    draw->font = draw->subitem == 0 ? bold12 : bold11;
  };
  pf::Window* list = MakeList(pf::kReportShowSelectionAlways, 0, 7);
  // Nine rows for seven places, so the scroll bar is there too, and the accented letters go
  // through the UTF-8 conversion in AddRow.
  const char* words[][2] = {
      {"el perro", "the dog"},      {"la casa", "the house"},
      {"el libro", "the book"},     {"la ventana", "the window"},
      {"el árbol", "the tree"},     {"la mañana", "the morning"},
      {"el murciélago", "the bat"}, {"la computadora portátil", "the laptop computer"},
      {"el agua", "the water"}};
  for (auto& w : words)
    AddRow(list, w[0], w[1]);
  pf::headless::RunUntilIdle();
  Tap(kLeft + 20, RowY(2));
  const pf::Color navy = pf::Rgb(0, 0, 128), grey = pf::Rgb(128, 128, 128);
  for (int r = 0; r < 7; ++r) {
    SCOPED_TRACE("row " + std::to_string(r));
    const pf::Color lit = PixelOf(list, kColumn0 - 3, Cell(r, 0).top + 1);
    EXPECT_EQ(lit != pf::kWhite, r == 2) << "only the tapped row is lit";
    if (r == 2) {
      EXPECT_EQ(PixelOf(list, kColumn0 + 3, Cell(r, 1).top + 1), lit) << "across both columns";
      // The lit row skips the colour counts below, which hold for text on the plain background.
      continue;
    }
    EXPECT_GT(CountNear(list, Cell(r, 0), navy, 40), 5) << "the word in navy";
    EXPECT_GT(CountNear(list, Cell(r, 1), grey, 30), 5) << "the meaning in grey";
    // Grey text blended into white has no part below 128, while a pixel near navy has red and
    // green of at most 40, so a match would mean text from the other column.
    EXPECT_EQ(CountNear(list, Cell(r, 1), navy, 40), 0) << "no navy in the meanings' column";
  }
  SaveScreen("report_list.png");
  pf::DestroyWindow(list);
  pf::DeleteFont(bold12);
  pf::DeleteFont(bold11);
}

TEST_F(ReportListTest, CallsOnOtherWindowsAnswerSafely) {
  pf::Window* list = MakeList(0, 0, 5);
  // A null window or one of another class must get the neutral answer: -1 for an index, 0 for a
  // count or top row, false for a deletion.
  EXPECT_EQ(pf::ReportListInsertItem(parent, 0), -1);
  EXPECT_EQ(pf::ReportListInsertColumn(nullptr, 0, 10), -1);
  EXPECT_EQ(pf::ReportListInsertColumn(list, -1, 10), -1);
  EXPECT_FALSE(pf::ReportListDeleteItem(nullptr, 0));
  EXPECT_EQ(pf::ReportListGetItemCount(parent), 0);
  EXPECT_EQ(pf::ReportListGetSelection(nullptr), -1);
  EXPECT_EQ(pf::ReportListGetTopIndex(parent), 0);
  // The setters return nothing, so the check is only that these calls come back.
  pf::ReportListSetFont(nullptr, font);
  pf::ReportListSetColours(parent, 0, 0);
  pf::ReportListSetRedraw(nullptr, false);
  pf::ReportListSetFullRowSelect(parent, true);
  // Inserting past the end appends; before the selection moves it down.
  EXPECT_EQ(pf::ReportListInsertItem(list, 50), 0);
  EXPECT_EQ(pf::ReportListInsertItem(list, 1), 1);
  // The two items were inserted without AddRow, so their texts are supplied here, with a third for
  // the row inserted below.
  rows = {{u"a", u"A"}, {u"b", u"B"}, {u"c", u"C"}};
  Tap(kLeft + 20, RowY(1));
  EXPECT_EQ(pf::ReportListGetSelection(list), 1);
  EXPECT_EQ(pf::ReportListInsertItem(list, 0), 0);
  EXPECT_EQ(pf::ReportListGetSelection(list), 2);
}

}  // namespace
