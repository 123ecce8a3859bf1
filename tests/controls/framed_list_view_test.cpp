// The framed list view: rows and their texts on demand, deleting a row, the colours and
// fonts of the two columns, taps on a row and below the last one, the frame's look.
#include "controls/framed_list_view.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/drawing.h"
#include "controls_fixture.h"
#include "platform/text.h"

namespace controls_test {
namespace {

// Builds a framed list view under the parent window and checks its rows, columns, selection and
// frame. The list does not hold the texts itself: it asks its frame window for them by
// notification, and AskText and AskDraw send the same requests by hand to read the answers. Taps
// and selection moves reach the owner through RecordTap, which stores them in g_taps. The
// selection kept in the view is separate from the list's own highlight, and several tests compare
// the two.
constexpr int kX = 10;
constexpr int kY = 94;
constexpr int kWidth = 220;
constexpr int kHeight = 111;

struct Tapped {
  int row;
  bool has_text;
  std::u16string text;
};
// RecordTap gets no pointer to the fixture, so the taps are kept outside it and SetUp clears them
// for each test.
std::vector<Tapped> g_taps;
// A tap below the last row comes with a null text, which must not be turned into a string.
// has_text keeps that case apart from a row whose text is empty, and the text is copied so that it
// can be read after the row is gone.
void RecordTap(int row, const char16_t* first_text) {
  g_taps.push_back({row, first_text != nullptr, first_text != nullptr ? first_text : u""});
}

class FramedListViewTest : public ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    RegisterFramedListViewClass(parent, image_library);
    g_taps.clear();
    CreateFramedListView(&view, parent, kX, kY, kWidth, kHeight, RecordTap);
    Settle();
  }
  void TearDown() override {
    // The view is destroyed before the base fixture takes down the window it was created under.
    DestroyFramedListView(&view);
    ControlsTest::TearDown();
  }

  // The three rows leave free space below them in the list, which the tap test needs in order to
  // hit no row.
  void AddWords() {
    AddFramedListViewRow(&view, u"rojo", u"red", 0);
    AddFramedListViewRow(&view, u"verde", u"green", 0);
    AddFramedListViewRow(&view, u"azul", u"blue", 0);
    Settle();
  }

  // What the list view is told when it asks for a subitem's text.
  std::u16string AskText(int item, int subitem) {
    // The buffer starts with a question mark, so a request that is left unanswered shows up as "?"
    // and cannot pass for an empty text.
    char16_t buffer[300] = {u'?', 0};
    pf::ReportTextRequest request;
    request.header.from = view.list_view;
    request.header.code = pf::kReportGetText;
    request.item = item;
    request.subitem = subitem;
    request.buffer = buffer;
    request.capacity = 300;
    pf::SendMessage(view.frame_window, pf::kMsgNotify, 0, reinterpret_cast<intptr_t>(&request));
    return buffer;
  }

  // Plays the list's part when it is about to draw a subitem. The frame window writes the colour
  // and font into the structure through the pointer, and the filled structure is returned.
  pf::ReportSubitemDraw AskDraw(int item, int subitem) {
    pf::ReportSubitemDraw draw;
    draw.header.from = view.list_view;
    draw.header.code = pf::kReportDrawSubitem;
    draw.item = item;
    draw.subitem = subitem;
    pf::SendMessage(view.frame_window, pf::kMsgNotify, 0, reinterpret_cast<intptr_t>(&draw));
    return draw;
  }

  FramedListView view;
};

TEST_F(FramedListViewTest, CreatesAFrameWithAReportListInsideIt) {
  EXPECT_EQ(std::string(pf::GetWindowClassName(view.frame_window)), "LVCW2");
  EXPECT_EQ(std::string(pf::GetWindowClassName(view.list_view)), "SysListView32");
  EXPECT_EQ(pf::GetParent(view.list_view), view.frame_window);
  pf::Rect frame = pf::GetWindowRect(view.frame_window);
  EXPECT_EQ(frame.left, kX);
  EXPECT_EQ(frame.top, kY);
  EXPECT_EQ(frame.Width(), kWidth);
  EXPECT_EQ(frame.Height(), kHeight);
  pf::Rect list = pf::GetWindowRect(view.list_view);
  // The list is 208 by 99 inside a frame of 220 by 111. That leaves 5 pixels on the left and 7 on
  // the right, and 6 above and below.
  EXPECT_EQ(list.left - frame.left, 5);
  EXPECT_EQ(list.top - frame.top, 6);
  EXPECT_EQ(list.Width(), kWidth - 12);
  EXPECT_EQ(list.Height(), kHeight - 12);
  EXPECT_EQ(view.selection, -1);
  EXPECT_EQ(view.palette.count, 1);
  EXPECT_EQ(pf::Color(ValueListAt(&view.palette, 0)), pf::Rgb(0, 0, 128));
  EXPECT_TRUE(pf::IsWindowVisible(view.frame_window));
}

TEST_F(FramedListViewTest, TextsAreHandedOutOnDemandAndFollowADeletedRow) {
  AddWords();
  EXPECT_EQ(pf::ReportListGetItemCount(view.list_view), 3);
  EXPECT_EQ(AskText(1, 0), u"verde");
  EXPECT_EQ(AskText(1, 1), u"green");
  DeleteFramedListViewRow(&view, 0);
  Settle();
  EXPECT_EQ(pf::ReportListGetItemCount(view.list_view), 2);
  // The texts lie in one flat list, two for each row, so deleting one of three rows takes the
  // count from 6 to 4.
  EXPECT_EQ(view.row_texts.count, 4);
  EXPECT_EQ(view.row_colours.count, 2) << "the row's colour goes with it";
  struct Case {
    int item, subitem;
    std::u16string text;
  };
  // The rows behind the deleted one move up: "verde" was row 1 and now answers as row 0. Row 2 no
  // longer exists and -1 never did; both must be answered with an empty text.
  for (const Case& c : {Case{0, 0, u"verde"}, Case{0, 1, u"green"}, Case{1, 0, u"azul"},
                        Case{1, 1, u"blue"}, Case{2, 0, u""}, Case{-1, 0, u""}}) {
    EXPECT_EQ(AskText(c.item, c.subitem), c.text) << c.item << ", " << c.subitem;
  }
  DeleteFramedListViewRow(&view, 5);  // no such row: nothing
  EXPECT_EQ(pf::ReportListGetItemCount(view.list_view), 2);
}

TEST_F(FramedListViewTest, LongTextsAreCutTo255Characters) {
  std::u16string long_text(300, u'w');
  AddFramedListViewRow(&view, long_text.c_str(), u"meaning", 0);
  // AskText offers room for 300 characters, more than the 255 and their end mark need, so the cut
  // comes from the view and not from the buffer.
  EXPECT_EQ(AskText(0, 0), std::u16string(255, u'w'));
}

TEST_F(FramedListViewTest, ColumnsHaveTheirOwnColoursAndFonts) {
  AddWords();
  pf::ReportSubitemDraw first = AskDraw(1, 0);
  pf::ReportSubitemDraw second = AskDraw(1, 1);
  EXPECT_EQ(first.text_color, pf::Rgb(0, 0, 128));
  EXPECT_EQ(second.text_color, pf::Rgb(128, 128, 128));
  ASSERT_NE(first.font, nullptr);
  ASSERT_NE(second.font, nullptr);
  EXPECT_NE(first.font, second.font);
  pf::Font* arial12 = pf::CreateFont(u"Arial", 12, pf::kWeightBold);
  pf::Font* arial11 = pf::CreateFont(u"Arial", 11, pf::kWeightBold);
  // The view has font objects of its own, so they cannot be compared by pointer with the ones made
  // here. Their heights are compared instead.
  EXPECT_EQ(pf::GetFontMetrics(first.font).height, pf::GetFontMetrics(arial12).height);
  EXPECT_EQ(pf::GetFontMetrics(second.font).height, pf::GetFontMetrics(arial11).height);
  pf::DeleteFont(arial12);
  pf::DeleteFont(arial11);
}

TEST_F(FramedListViewTest, ColumnsAre110PixelsAndTheRestLessTheScrollBarAndMargins) {
  // Both texts are meant to be wider than their columns, so that the ink shows where each column
  // cuts.
  AddFramedListViewRow(&view, u"desafortunadamente y otras palabras",
                       u"unfortunately, and so on and on", 0);
  Settle();
  const pf::Surface* image = pf::GetWindowImage(view.list_view);
  // The 110 cancels out, so this is 208, the list's width, less the width of a scroll bar. That
  // strip stays free even though one row needs no scrolling.
  const int second_right = 110 + (kWidth - pf::kScrollBarWidth - 110 - 12);
  pf::Rect first = InkBox(image, pf::Rect{0, 0, 110, 12}, pf::kWhite);
  pf::Rect second = InkBox(image, pf::Rect{110, 0, kWidth - 12, 12}, pf::kWhite);
  EXPECT_FALSE(first.IsEmpty());
  EXPECT_LE(first.right, 110) << "the first column is cut at 110";
  EXPECT_GE(second.left, 110);
  EXPECT_LE(second.right, second_right) << "the second column ends before the scroll bar room";
  EXPECT_GT(second.right, second_right - 20) << "and reaches near it with a long text";
}

TEST_F(FramedListViewTest, TapOnARowReportsItAndItsFirstTextAndBelowTheLastRowReportsNone) {
  AddWords();
  pf::Rect list = pf::GetWindowRect(view.list_view);
  // Three pixels below the list's top is inside row 0.
  Tap(list.left + 30, list.top + 3);
  ASSERT_EQ(g_taps.size(), 1u);
  EXPECT_EQ(g_taps[0].row, 0);
  EXPECT_TRUE(g_taps[0].has_text);
  EXPECT_EQ(g_taps[0].text, u"rojo");
  EXPECT_EQ(GetFramedListViewSelection(&view), 0);
  Tap(list.left + 30, list.bottom - 4);  // three rows do not reach the bottom
  ASSERT_EQ(g_taps.size(), 2u);
  EXPECT_EQ(g_taps[1].row, -1);
  EXPECT_FALSE(g_taps[1].has_text);
  EXPECT_EQ(GetFramedListViewSelection(&view), -1);
  // Keys move the highlight but not the selection the owner sees.
  pf::SetFocus(view.list_view);
  Key(pf::kKeyDown);
  EXPECT_EQ(GetFramedListViewSelection(&view), -1);
}

TEST_F(FramedListViewTest, MovingTheSelectionReportsTheRowItLandsOnAsATap) {
  EXPECT_EQ(MoveFramedListViewSelection(&view, 1), -1) << "no rows: nothing to land on";
  EXPECT_TRUE(g_taps.empty());
  AddWords();
  struct Step {
    int step;
    int row;  // where the selection stands afterwards, and what the owner is told
  };
  // From no selection, a step of 1 lands on row 0. At either end the selection stays put, on row 2
  // or row 0, yet the owner is still told, so each step yields exactly one tap record.
  const Step steps[] = {{1, 0}, {1, 1}, {1, 2}, {1, 2}, {-1, 1}, {-1, 0}, {-1, 0}};
  for (const Step& s : steps) {
    g_taps.clear();
    EXPECT_EQ(MoveFramedListViewSelection(&view, s.step), s.row);
    EXPECT_EQ(GetFramedListViewSelection(&view), s.row);
    EXPECT_EQ(pf::ReportListGetSelection(view.list_view), s.row) << "the highlight moves with it";
    ASSERT_EQ(g_taps.size(), 1u);
    EXPECT_EQ(g_taps[0].row, s.row);
    EXPECT_EQ(g_taps[0].text, std::u16string(s.row == 0   ? u"rojo"
                                             : s.row == 1 ? u"verde"
                                                          : u"azul"));
  }
  // After its row is deleted, the next move starts from the top again.
  DeleteFramedListViewRow(&view, 0);
  EXPECT_EQ(MoveFramedListViewSelection(&view, 1), 0);
  EXPECT_EQ(TextListAt(&view.row_texts, 0), std::u16string(u"verde"));
}

TEST_F(FramedListViewTest, FrameIsAWhiteRoundedRectangleWithLinedCorners) {
  AddWords();
  pf::Window* frame = view.frame_window;
  // The corner pixels follow the page's ruling, where even rows are ruled and odd rows are white,
  // so the frame blends into the lined page behind it.
  EXPECT_EQ(PixelOf(frame, 0, 0), kRulingColour);  // outside the rounded corner: ruled row 0
  EXPECT_EQ(PixelOf(frame, 0, 1), pf::kWhite);
  EXPECT_EQ(PixelOf(frame, 1, 2), kRulingColour);
  EXPECT_EQ(PixelOf(frame, kWidth - 1, 2), kRulingColour);
  EXPECT_EQ(PixelOf(frame, kWidth / 2, 0), pf::Rgb(192, 192, 192));  // the outline
  EXPECT_EQ(PixelOf(frame, kWidth / 2, kHeight - 1), pf::Rgb(192, 192, 192));
  EXPECT_EQ(PixelOf(frame, 0, kHeight / 2), pf::Rgb(192, 192, 192));
  EXPECT_EQ(PixelOf(frame, kWidth / 2, 3), pf::kWhite);
  // On the owner's lined page, with a row tapped.
  pf::Canvas* page = pf::GetWindowCanvas(parent);
  // From here on nothing is compared; the steps only prepare the saved picture. The page is
  // painted straight onto the parent's canvas, and the frame is then marked for repainting so that
  // it is drawn again with the page around it.
  PaintLinedBackground(page, 0, 0, 240, 320, 1);
  DrawLabel(page, 10, 78, u"Learning List:", 11);
  pf::ReleaseWindowCanvas(parent, page);
  pf::InvalidateRect(frame, nullptr, false);
  pf::Rect list = pf::GetWindowRect(view.list_view);
  Tap(list.left + 30, list.top + 3);
  SaveSurface(pf::ComposeScreen(), "framed_list_view.png");
}

}  // namespace
}  // namespace controls_test
