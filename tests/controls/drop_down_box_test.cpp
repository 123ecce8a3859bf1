// The drop-down box: its face, the popup's place and height by item count, a choice in the
// list, the wheel over the open list, removing and selecting items, the disabled box with
// its list open, the colours.
#include "controls/drop_down_box.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls_fixture.h"
#include "platform/gfx/font.h"
#include "platform/text.h"
#include "platform/widgets/list_box.h"
#include "support/screen_kit.h"

namespace controls_test {
namespace {

// Drives a drop-down box through taps, wheel turns and direct calls, then checks its fields, its
// windows and its pixels. SetUp builds one empty box under the parent window; the tests fill it
// with AddItems, open and close it with TapBox, and ask Popup whether the list is on screen. A
// choice made in the list comes back through RecordChoice into g_choices. Where a test changes the
// box by a direct call and then reads its pixels, it calls Settle in between so that the repaint
// is done.
constexpr int kX = 8;
constexpr int kY = 20;
constexpr int kWidth = 175;
constexpr int kHeight = 19;

struct Choice {
  int index;
  int tag;
};
// RecordChoice receives only an index and a tag, with no pointer to the fixture, so what it hears
// has to be kept outside the fixture. It therefore outlives a single test and SetUp must empty it.
std::vector<Choice> g_choices;
void RecordChoice(int index, int tag) {
  g_choices.push_back({index, tag});
}

class DropDownBoxTest : public ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    RegisterDropDownBoxClasses(parent, image_library);
    g_choices.clear();
    // The final 7 is the tag that the box hands back to RecordChoice with a choice; the tests that
    // rebuild the box pass the same value.
    CreateDropDownBox(&box, parent, kX, kY, kWidth, kHeight, RecordChoice, 0, 7);
    Settle();
  }
  void TearDown() override {
    // The box goes first, while the parent window it was created under is still there.
    DestroyDropDownBox(&box);
    ControlsTest::TearDown();
  }

  // The number in the text equals the item's index in a box that was empty before, so the item at
  // index 2 reads "Word File 2". The first item added also becomes the selected one.
  void AddItems(int count) {
    for (int i = 0; i < count; ++i) {
      std::u16string text = u"Word File " + pf::Utf8ToUtf16(std::to_string(i));
      AddDropDownItem(&box, text.c_str());
    }
  }
  // Taps at (38, 28). The open popup starts at row 38, so the point stays uncovered and a second
  // tap reaches the box itself, which closes the list.
  void TapBox() { Tap(kX + 30, kY + 8); }
  // Searches by window class instead of reading box.popup, so that the field can be checked
  // against the windows that really exist. Null means that no list is open.
  pf::Window* Popup() {
    std::vector<pf::Window*> popups = pf::FindWindowsByClass(kDropDownPopupClass);
    return popups.empty() ? nullptr : popups.front();
  }
  // Measures a row with the item font, so the expected heights follow the font in use instead of a
  // fixed number. The font is taken out of the canvas before either is deleted.
  static int LineHeight() {
    pf::Font* font = pf::CreateFont(u"Arial", 12, pf::kWeightNormal);
    pf::Canvas* dc = pf::CreateMemoryCanvas(1, 1);
    pf::SelectFont(dc, font);
    int height = pf::MeasureText(dc, u"Tej").height;
    pf::SelectFont(dc, nullptr);
    pf::DeleteCanvas(dc);
    pf::DeleteFont(font);
    return height;
  }

  DropDownBox box;
};

TEST_F(DropDownBoxTest, PopupHangsFromTheBoxWithAHeightByItemCount) {
  const int line = LineHeight();
  ASSERT_GT(line, 0);
  struct Case {
    int items;
    int height;
  };
  // An empty list is as tall as three rows. Otherwise the height is one line per item plus a
  // border pixel above and below, and it stops growing at 15 rows: 14 items give 14 lines + 2,
  // while 15 and 40 items both give 15 lines + 2.
  const Case cases[] = {
      {0, 3 * line}, {1, line + 2}, {14, 14 * line + 2}, {15, 15 * line + 2}, {40, 15 * line + 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.items << " items");
    // Each case starts from a fresh box; otherwise the items would add up from case to case and
    // the counts in the table would no longer hold.
    DestroyDropDownBox(&box);
    CreateDropDownBox(&box, parent, kX, kY, kWidth, kHeight, RecordChoice, 0, 7);
    AddItems(c.items);
    Settle();
    TapBox();
    pf::Window* popup = Popup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(box.popup, popup);
    EXPECT_EQ(box.arrow_face, 1);
    pf::Rect rect = pf::GetWindowRect(popup);
    EXPECT_EQ(rect.left, kX + 1);
    EXPECT_EQ(rect.top, kY + kHeight - 1);  // covers the box's bottom edge
    EXPECT_EQ(rect.Width(), kWidth - 1);
    EXPECT_EQ(rect.Height(), c.height);
    EXPECT_EQ(pf::GetOwner(popup), parent);  // no main window: the box's top-level window
    ASSERT_NE(box.list_box, nullptr);
    EXPECT_EQ(std::string(pf::GetWindowClassName(box.list_box)), "listbox");
    pf::Rect list = pf::GetWindowRect(box.list_box);
    // The list sits one pixel inside the popup on each side, which leaves the border visible: the
    // popup is 174 wide and the list 172.
    EXPECT_EQ(list.left, rect.left + 1);
    EXPECT_EQ(list.top, rect.top + 1);
    EXPECT_EQ(list.Width(), kWidth - 3);
    EXPECT_EQ(list.Height(), c.height - 2);
    EXPECT_EQ(pf::ListBoxGetCount(box.list_box), c.items);
    EXPECT_EQ(pf::ListBoxGetSelection(box.list_box), -1);  // nothing marked on opening
    EXPECT_EQ(PixelOf(popup, 0, 0), pf::Rgb(0, 0, 192));   // the dark blue border
    EXPECT_EQ(PixelOf(popup, rect.Width() - 1, rect.Height() - 1), pf::Rgb(0, 0, 192));
    TapBox();  // closes it again
    EXPECT_EQ(Popup(), nullptr);
    EXPECT_EQ(box.arrow_face, 0);
    EXPECT_EQ(box.list_box, nullptr);
  }
}

TEST_F(DropDownBoxTest, PopupIsOwnedByTheMainWindowWhenThereIsOne) {
  pf::Window* main_window =
      pf::CreateWindow("TestParent", u"Main", pf::kStylePopup, 0, 0, 10, 10, nullptr);
  SetMainWindow(main_window);
  AddItems(2);
  TapBox();
  ASSERT_NE(Popup(), nullptr);
  EXPECT_EQ(pf::GetOwner(Popup()), main_window);
  // The list is closed while its owner still exists, and the main window is unset before it is
  // destroyed, so that no later popup is given a dead window as its owner.
  CloseDropDownList(&box);
  SetMainWindow(nullptr);
  pf::DestroyWindow(main_window);
}

TEST_F(DropDownBoxTest, AChoiceInTheListIsReportedThenTheListClosesWithTheArrowLeftOpen) {
  AddItems(5);
  TapBox();
  ASSERT_NE(box.list_box, nullptr);
  pf::Rect list = pf::GetWindowRect(box.list_box);
  const int line = LineHeight();
  // Two whole rows down plus half a row lands in the middle of the third item, index 2, clear of
  // the row edges even if the measured line is a pixel off.
  Tap(list.left + 20, list.top + 2 * line + line / 2);  // the third item
  ASSERT_EQ(g_choices.size(), 1u);
  EXPECT_EQ(g_choices[0].index, 2);
  EXPECT_EQ(g_choices[0].tag, 7);
  EXPECT_EQ(GetDropDownSelection(&box), 2);
  EXPECT_EQ(std::u16string(GetDropDownSelectedText(&box)), u"Word File 2");
  EXPECT_EQ(Popup(), nullptr);
  EXPECT_EQ(box.popup, nullptr);
  EXPECT_EQ(box.arrow_face, 1);
  // The next tap opens the list again; CloseDropDownList puts the arrow back.
  TapBox();
  EXPECT_NE(Popup(), nullptr);
  CloseDropDownList(&box);
  EXPECT_EQ(Popup(), nullptr);
  EXPECT_EQ(box.arrow_face, 0);
  EXPECT_EQ(g_choices.size(), 1u);
}

// The wheel over the open list scrolls it, as its scroll bar's arrows do; it chooses
// nothing and the list stays open.
TEST_F(DropDownBoxTest, TheWheelScrollsTheOpenListAndChoosesNothing) {
  AddItems(40);
  TapBox();
  screen_kit::ScreenKit kit;
  pf::Window* list = kit.Find(pf::kListBoxClass);
  ASSERT_NE(list, nullptr);
  // One wheel step moves three rows: two steps down from the top give index 6, and one step up
  // from there gives 3.
  kit.Wheel(list, -2);
  EXPECT_EQ(pf::ListBoxGetTopIndex(list), 6);
  kit.Wheel(list, 1);
  EXPECT_EQ(pf::ListBoxGetTopIndex(list), 3);
  EXPECT_TRUE(g_choices.empty());
  EXPECT_NE(Popup(), nullptr);
}

TEST_F(DropDownBoxTest, ListColoursAreBlueOnWhite) {
  AddItems(3);
  TapBox();
  ASSERT_NE(Popup(), nullptr);
  // Sends the popup the message by which a list asks for its colours. The popup fills in the
  // structure through the pointer and answers 1, so the structure has to outlive the call.
  pf::ListColours colours;
  colours.list = box.list_box;
  EXPECT_EQ(pf::SendMessage(Popup(), pf::kMsgListColour, 0, reinterpret_cast<intptr_t>(&colours)),
            1);
  EXPECT_EQ(colours.text, pf::Rgb(0, 0, 192));
  EXPECT_EQ(colours.background, pf::kWhite);
}

TEST_F(DropDownBoxTest, ALongSelectedTextIsShownCutWithDots) {
  const std::u16string long_text =
      u"A very long Word File name that cannot possibly fit into the box";
  AddDropDownItem(&box, long_text.c_str());
  // The second item shows that adding does not move the selection: the long first item is still
  // the one drawn and returned below.
  AddDropDownItem(&box, u"Colours");
  pf::InvalidateRect(box.box_window, nullptr, false);  // adding items does not repaint
  Settle();
  // What the box must show: the longest start that fits width - 20 with "..", drawn in the
  // item font at (3, 2).
  pf::Font* font = pf::CreateFont(u"Arial", 12, pf::kWeightNormal);
  // The reference has the box's size and a white ground, so the same coordinates can be used in
  // both images when they are compared.
  pf::Canvas* reference = pf::CreateMemoryCanvas(kWidth, kHeight, pf::kWhite);
  pf::SelectFont(reference, font);
  int dots = pf::MeasureText(reference, u"..").width;
  // The search starts at four characters and adds one for as long as the next longer start and the
  // dots together still fit in 155 pixels. It ends with the longest start that fits.
  int keep = 4;
  while (pf::MeasureText(reference, long_text.c_str(), keep + 1).width + dots <= kWidth - 20) {
    ++keep;
  }
  std::u16string shown = long_text.substr(0, size_t(keep)) + u"..";
  pf::SetBackgroundMode(reference, pf::BackgroundMode::kTransparent);
  pf::SetTextColor(reference, pf::Rgb(0, 0, 128));
  pf::DrawText(reference, 3, 2, shown.c_str());
  // Covers columns 1 to 156 and rows 1 to 17, leaving out the frame, which the reference does not
  // have, and the arrow, which starts at column 158.
  const pf::Rect text_area{1, 1, kWidth - 18, kHeight - 1};
  EXPECT_TRUE(SameBlock(pf::GetWindowImage(box.box_window), text_area.left, text_area.top,
                        text_area.Width(), text_area.Height(), reference->target, text_area.left,
                        text_area.top))
      << "shows \"" << pf::Utf16ToUtf8(shown.c_str()) << "\"";
  pf::Rect ink = InkBox(pf::GetWindowImage(box.box_window), text_area, pf::kWhite);
  EXPECT_LE(ink.right, 3 + kWidth - 20);
  EXPECT_EQ(std::u16string(GetDropDownSelectedText(&box)), long_text);  // the item stays whole
  pf::SelectFont(reference, nullptr);
  pf::DeleteCanvas(reference);
  pf::DeleteFont(font);
}

// 300 characters go in and 255 come back. The cut happens when the item is stored, unlike the dots
// on the face, which leave the item whole.
TEST_F(DropDownBoxTest, ItemsAreCutTo255Characters) {
  std::u16string long_text(300, u'n');
  EXPECT_EQ(AddDropDownItem(&box, long_text.c_str()), 1);
  EXPECT_EQ(std::u16string(GetDropDownSelectedText(&box)), std::u16string(255, u'n'));
}

TEST_F(DropDownBoxTest, RemovingAnItemMovesTheSelectionToTheFirstOrToNone) {
  struct Case {
    const char* what;
    int items;
    int selection;
    int remove;
    int selection_after;
    int count_after;
  };
  // Removing any existing item puts the selection on index 0, even when a different item was
  // selected: with 2 selected, removing 0 gives 0, not 1. Removing the only item gives -1 and a
  // null text. With three items, the indexes 3 and -1 name nothing, so both count and selection
  // stay as they were.
  const Case cases[] = {
      {"the selected one", 3, 2, 2, 0, 2}, {"another one", 3, 2, 0, 0, 2},
      {"the first", 3, 1, 0, 0, 2},        {"the last one left", 1, 0, 0, -1, 0},
      {"beyond the end", 3, 2, 3, 2, 3},   {"negative", 3, 1, -1, 1, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DestroyDropDownBox(&box);
    CreateDropDownBox(&box, parent, kX, kY, kWidth, kHeight, RecordChoice, 0, 7);
    AddItems(c.items);
    SelectDropDownItem(&box, c.selection);
    RemoveDropDownItem(&box, c.remove);
    EXPECT_EQ(GetDropDownSelection(&box), c.selection_after);
    EXPECT_EQ(GetDropDownItemCount(&box), c.count_after);
    if (c.selection_after == -1) {
      EXPECT_EQ(GetDropDownSelectedText(&box), nullptr);
    }
  }
}

TEST_F(DropDownBoxTest, SelectingTheSameOrAnIndexBeyondTheItemsChangesNothingAndDoesNotRepaint) {
  AddItems(3);
  SelectDropDownItem(&box, 1);
  Settle();
  pf::Window* window = box.box_window;
  // Puts a red pixel straight onto the window's canvas, behind the box's back. If the box
  // repaints, the pixel is painted over; if it is still red after Settle, no repaint took place.
  // It has to be set again for each case because a repaint wipes it out.
  auto mark = [window] {
    pf::Canvas* own = pf::GetWindowCanvas(window);
    pf::PutPixel(own, 100, 9, pf::Rgb(255, 0, 0));
    pf::ReleaseWindowCanvas(window, own);
  };
  struct Case {
    int index;
    int selection_after;
    bool repaints;
  };
  // The cases share one box and their order matters, each starting from the selection the one
  // before left. -1 is a valid index that clears the selection, so it repaints the first time and
  // not the second, while -2 is refused like an index past the end.
  const Case cases[] = {{1, 1, false}, {3, 1, false},  {99, 1, false}, {-2, 1, false},
                        {2, 2, true},  {-1, -1, true}, {-1, -1, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "select " << c.index);
    mark();
    SelectDropDownItem(&box, c.index);
    Settle();
    EXPECT_EQ(GetDropDownSelection(&box), c.selection_after);
    EXPECT_EQ(PixelOf(window, 100, 9) != pf::Rgb(255, 0, 0), c.repaints);
  }
  EXPECT_TRUE(g_choices.empty()) << "selecting by program tells nobody";
}

TEST_F(DropDownBoxTest, DisablingLeavesAnOpenListOpenAndATapOnTheDisabledBoxDoesNothing) {
  AddItems(4);
  TapBox();
  ASSERT_NE(Popup(), nullptr);
  EnableDropDownBox(&box, 0);
  Settle();
  EXPECT_EQ(box.enabled, 0);
  EXPECT_EQ(box.look, 0);
  EXPECT_NE(Popup(), nullptr);
  TapBox();
  EXPECT_NE(Popup(), nullptr);
  EXPECT_EQ(box.arrow_face, 1);
  // The disabled look: frame and text in light grey.
  EXPECT_EQ(PixelOf(box.box_window, 60, 0), pf::Rgb(230, 230, 230));
  // The list stayed open all through the disabled time, so the first tap after enabling closes it
  // instead of opening it.
  EnableDropDownBox(&box, 1);
  Settle();
  EXPECT_EQ(PixelOf(box.box_window, 60, 0), pf::Rgb(192, 192, 192));
  TapBox();
  EXPECT_EQ(Popup(), nullptr);
}

TEST_F(DropDownBoxTest, FaceShowsTheSelectionInNavyAndTheArrow) {
  AddDropDownItem(&box, u"Colours");
  pf::InvalidateRect(box.box_window, nullptr, false);
  Settle();
  EXPECT_FALSE(InkBox(pf::GetWindowImage(box.box_window), pf::Rect{1, 1, kWidth - 18, kHeight - 1},
                      pf::kWhite)
                   .IsEmpty());
  pf::Window* window = box.box_window;
  EXPECT_EQ(PixelOf(window, 0, 0), pf::Rgb(192, 192, 192));
  EXPECT_EQ(PixelOf(window, kWidth - 1, kHeight - 1), pf::Rgb(192, 192, 192));
  pf::Rect ink =
      InkBox(pf::GetWindowImage(window), pf::Rect{1, 1, kWidth - 18, kHeight - 1}, pf::kWhite);
  EXPECT_GE(ink.left, 3);
  EXPECT_GE(ink.top, 2);
  // The arrow can only be compared when the picture files are at hand. The bitmap holds two faces
  // of 16 by 15 side by side: the closed one at x = 0 and the open one at x = 16.
  if (HavePictures()) {
    pf::Surface* arrows = pf::LoadBitmap(image_library, kDropDownArrowBitmap);
    EXPECT_TRUE(SameBlock(pf::GetWindowImage(window), kWidth - 17, 2, 16, 15, arrows, 0, 0));
    TapBox();
    EXPECT_TRUE(SameBlock(pf::GetWindowImage(window), kWidth - 17, 2, 16, 15, arrows, 16, 0));
    pf::DeleteSurface(arrows);
  }
}

TEST_F(DropDownBoxTest, ScreenOfAnOpenListWithManyItems) {
  AddItems(40);
  SelectDropDownItem(&box, 3);
  Settle();
  // No list is open at this point, so the call must leave the box in a state where the next tap
  // still opens it.
  CloseDropDownList(&box);
  Settle();
  TapBox();
  ASSERT_NE(Popup(), nullptr);
  SaveSurface(pf::ComposeScreen(), "drop_down_open.png");
}

}  // namespace
}  // namespace controls_test
