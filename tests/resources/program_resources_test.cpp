// The program's own resources as the platform hands them out: strings, menu 102, menu bar
// 102, accelerator table 3 and the About text.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/gfx/canvas.h"
#include "platform/gfx/font.h"
#include "platform/resources/program_resources.h"
#include "platform/text.h"
#include "resources/verbarium_resources.h"

namespace {

// One instance for the whole run, as the program has.
const pf::Instance* Program() {
  // Created on the first call and kept in a function static, so each test gets the same pointer
  // and none of them may delete it.
  static const pf::Instance* instance = pf::CreateInstance(GetVerbariumResources());
  return instance;
}

// Loads a string and checks that the returned length counts the characters before the terminator.
// The buffer starts with 'x', so a missing string passes only if LoadString writes an empty string
// over it. The capacity must lie between 1 and 256, the real size of the buffer: with 0 the 'x'
// would stay and the length check would fail.
std::u16string String(int id, int capacity = 256) {
  char16_t buffer[256] = {u'x'};
  const int length = pf::LoadString(Program(), id, buffer, capacity);
  EXPECT_EQ(std::u16string(buffer).size(), size_t(length));
  return std::u16string(buffer, size_t(length));
}

TEST(ProgramResources, StringsByNumber) {
  EXPECT_EQ(String(1), u"Verbarium");
  EXPECT_EQ(String(104), u"Tasks");
  EXPECT_EQ(String(110), u"About");
  EXPECT_EQ(String(111), u"Options");
  // Gaps between the used numbers, 0 and a negative number all give an empty string, and so does
  // 51000, which names the About text, a data resource and not a string.
  for (int missing : {0, 2, 102, 105, 51000, -1})
    EXPECT_EQ(String(missing), u"") << missing;
  // A short buffer gets as much as fits and its terminator.
  EXPECT_EQ(String(1, 4), u"Ver");
  // Capacity 1 has room for the terminator alone, so the length is 0.
  EXPECT_EQ(String(1, 1), u"");
  // With capacity 0 not even a terminator may be written. The test needs its own buffer here
  // because String() expects a terminated one.
  char16_t untouched[2] = {u'x', u'y'};
  EXPECT_EQ(pf::LoadString(Program(), 1, untouched, 0), 0);
  EXPECT_EQ(untouched[0], u'x');
  EXPECT_EQ(pf::LoadString(Program(), 1, nullptr, 10), 0);
}

struct Item {
  const char16_t* text;  // null: a separator
  int command;
};

TEST(ProgramResources, MainMenuHoldsTheThreePopupsInOrder) {
  const pf::MenuResource* menu = pf::FindMenu(Program(), 102);
  ASSERT_NE(menu, nullptr);
  // The order of the popups matters beyond this test: the buttons of the menu bar refer to them by
  // index, 0 to 2.
  const std::vector<std::vector<Item>> expected = {
      {{u"Review Learning List", 40007},
       {u"Review Completed Words", 40006},
       {u"Review All Words", 40005},
       {nullptr, 0},
       {u"Exit", 50006}},
      {{u"Learning List Manager", 40008},
       {u"Review Word Options", 40011},
       {u"Progress", 40012},
       {nullptr, 0},
       {u"Add a WordFile", 50007},
       {u"Drop this WordFile", 50008},
       {u"Reset WordFile Scores", 50009}},
      {{u"About..", 41001}, {u"Help..", 41003}},
  };
  // The counts are asserted before the loops index by the expected sizes; a shorter menu or popup
  // would otherwise be read past its end.
  ASSERT_EQ(menu->count, int(expected.size()));
  for (size_t p = 0; p < expected.size(); ++p) {
    const pf::PopupMenuResource& popup = menu->popups[p];
    ASSERT_EQ(popup.count, int(expected[p].size())) << "popup " << p;
    for (size_t i = 0; i < expected[p].size(); ++i) {
      SCOPED_TRACE(testing::Message() << "popup " << p << " item " << i);
      const pf::MenuItemResource& item = popup.items[i];
      // A separator's null text is compared as a pointer, since a std::u16string cannot be built
      // from null. Its command is still checked below and must be 0.
      if (expected[p][i].text == nullptr) {
        EXPECT_EQ(item.text, nullptr);
      } else {
        ASSERT_NE(item.text, nullptr);
        EXPECT_EQ(std::u16string(item.text), expected[p][i].text);
      }
      EXPECT_EQ(item.command, expected[p][i].command);
    }
  }
  EXPECT_EQ(pf::FindMenu(Program(), 103), nullptr);
}

TEST(ProgramResources, MenuBarButtonsOpenTheirPopups) {
  const pf::MenuBarResource* bar = pf::FindMenuBar(Program(), 102);
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->menu_id, 102);
  struct Button {
    int string_id;
    const char16_t* label;
    int command;
    int popup;
  };
  // The buttons are listed in bar order, which is not the order of their string numbers: 104, 111,
  // 110.
  const Button expected[] = {
      {104, u"Tasks", 40001, 0}, {111, u"Options", 40002, 1}, {110, u"About", 40004, 2}};
  ASSERT_EQ(bar->count, 3);
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(bar->buttons[i].string_id, expected[i].string_id);
    EXPECT_EQ(String(bar->buttons[i].string_id), expected[i].label);
    EXPECT_EQ(bar->buttons[i].command, expected[i].command);
    EXPECT_EQ(bar->buttons[i].popup_index, expected[i].popup);
    // The index must name an existing popup of the menu the bar points to; with three popups, 0 to
    // 2 are valid.
    EXPECT_LT(bar->buttons[i].popup_index, pf::FindMenu(Program(), bar->menu_id)->count);
  }
  EXPECT_EQ(pf::FindMenuBar(Program(), 101), nullptr);
}

// Both keys send commands that menu 102 also holds: 41001 is its "About.." item and 40012 its
// "Progress" item.
TEST(ProgramResources, ControlAOpensAboutAndControlPProgress) {
  const pf::AcceleratorTable* table = pf::LoadAccelerators(Program(), 3);
  ASSERT_NE(table, nullptr);
  ASSERT_EQ(table->count, 2);
  EXPECT_EQ(table->entries[0].virtual_key, 'A');
  EXPECT_EQ(table->entries[0].modifiers, pf::kModControl);
  EXPECT_EQ(table->entries[0].command, 41001);
  EXPECT_EQ(table->entries[1].virtual_key, 'P');
  EXPECT_EQ(table->entries[1].modifiers, pf::kModControl);
  EXPECT_EQ(table->entries[1].command, 40012);
  EXPECT_EQ(pf::LoadAccelerators(Program(), 1), nullptr);
}

TEST(ProgramResources, AboutTextIsUtf16WithItsByteOrderMark) {
  const void* data = nullptr;
  size_t size = 0;
  ASSERT_TRUE(pf::FindDataResource(Program(), 51000, "TEXT", &data, &size));
  ASSERT_NE(data, nullptr);
  ASSERT_EQ(size % 2, 0u);
  ASSERT_GT(size, 200u);
  const uint8_t* bytes = static_cast<const uint8_t*>(data);
  EXPECT_EQ(bytes[0], 0xFF) << "little-endian byte-order mark";
  EXPECT_EQ(bytes[1], 0xFE);
  // What the About window shows: everything after the mark.
  std::u16string text;
  // Starts behind the two bytes of the mark and joins each pair low byte first, so 0x41 0x00
  // becomes 'A' whatever the byte order of the host.
  for (size_t i = 2; i + 1 < size; i += 2)
    text.push_back(char16_t(bytes[i] | bytes[i + 1] << 8));
  EXPECT_EQ(text.find(u'\0'), std::u16string::npos) << "no terminator inside the resource";
  for (const char16_t* part : {u"Verbarium", u"Spanish", u"audio-based vocabulary trainer",
                               u"Pocket PC 2003", u"Word Files", u"downloaded", u"Learning List",
                               u"each of the exercises", u"wrong answer", u"attempted again"}) {
    EXPECT_NE(text.find(part), std::u16string::npos) << pf::Utf16ToUtf8(part);
  }
  // Two paragraphs, separated by an empty line.
  const size_t gap = text.find(u"\n\n");
  ASSERT_NE(gap, std::u16string::npos);
  EXPECT_EQ(text.find(u"\n\n", gap + 2), std::u16string::npos);
  // find() gives the first occurrence, so "Learning List" must not appear in the first paragraph
  // at all. Both parts were found by the loop above, so npos cannot slip through these
  // comparisons.
  EXPECT_LT(text.find(u"downloaded"), gap);
  EXPECT_GT(text.find(u"Learning List"), gap);
  // The type's case does not matter; another type or number finds nothing.
  EXPECT_TRUE(pf::FindDataResource(Program(), 51000, "text", nullptr, nullptr));
  EXPECT_FALSE(pf::FindDataResource(Program(), 51000, "ICON", &data, &size));
  EXPECT_FALSE(pf::FindDataResource(Program(), 51001, "TEXT", &data, &size));
  EXPECT_FALSE(pf::FindDataResource(Program(), 51000, nullptr, &data, &size));
}

// The About window wraps the text in Arial 11 from (22, 28) to 24 pixels short of its right
// edge; on the 240 x 268 main window the build line follows at row 241, so the text must
// end above it.
TEST(ProgramResources, AboutTextFitsTheAboutWindow) {
  const void* data = nullptr;
  size_t size = 0;
  ASSERT_TRUE(pf::FindDataResource(Program(), 51000, "TEXT", &data, &size));
  const char16_t* text = static_cast<const char16_t*>(data) + 1;  // after the mark
  // The resource has no terminator, so the length comes from its size: 202 bytes would be 101
  // units, less one for the mark, 100 characters.
  const int length = int(size / 2) - 1;
  pf::Canvas* canvas = pf::CreateMemoryCanvas(240, 268);
  pf::Font* font = pf::CreateFont(u"Arial", 11, pf::kWeightNormal);
  pf::SelectFont(canvas, font);
  // Only measures: the text wraps at 216 - 22 = 194 pixels and the result is the height it takes.
  const int height = pf::DrawTextInRect(canvas, pf::Rect{22, 28, 240 - 24, 500}, text, length,
                                        pf::kTextWordWrap | pf::kTextCalcOnly);
  // The lower bound keeps a failed or single-line measurement from passing as a fit; the upper one
  // allows a height of at most 241 - 28 = 213.
  EXPECT_GT(height, 40);
  EXPECT_LE(28 + height, 241);
  // The font is taken out of the canvas before it is deleted, so the canvas is not left holding a
  // deleted font.
  pf::SelectFont(canvas, nullptr);
  pf::DeleteFont(font);
  pf::DeleteCanvas(canvas);
}

TEST(ProgramResources, AnInstanceWithoutResourcesFindsNothing) {
  static const pf::Instance* empty = pf::CreateInstance(nullptr);
  // Runs the same checks on an instance made from null resources and on a null instance. The cast
  // gives both list elements one type, which the braced list needs.
  for (const pf::Instance* instance : {empty, static_cast<const pf::Instance*>(nullptr)}) {
    char16_t buffer[8] = {u'x'};
    EXPECT_EQ(pf::LoadString(instance, 1, buffer, 8), 0);
    // The 'x' is gone: a failed load still leaves a terminated, empty string.
    EXPECT_EQ(buffer[0], u'\0');
    EXPECT_EQ(pf::LoadAccelerators(instance, 3), nullptr);
    EXPECT_EQ(pf::FindMenu(instance, 102), nullptr);
    EXPECT_EQ(pf::FindMenuBar(instance, 102), nullptr);
    EXPECT_FALSE(pf::FindDataResource(instance, 51000, "TEXT", nullptr, nullptr));
    EXPECT_EQ(pf::GetInstanceResources(instance), nullptr);
  }
  // The instance hands back the very pointer it was created with, not a copy.
  EXPECT_EQ(pf::GetInstanceResources(Program()), GetVerbariumResources());
}

// The desktop window is named by the title string and shows picture 100 of picmain.dll,
// which the picture generator draws as the program's icon.
TEST(ProgramResources, TheDesktopWindowHasTheTitleAndTheIcon) {
  const pf::ProgramResources* resources = GetVerbariumResources();
  char16_t title[32] = u"";
  // The resources hold the title as a string number, so it is looked up like the other strings; a
  // result of 0 would mean that the number names no string.
  ASSERT_GT(pf::LoadString(Program(), resources->window_title_string, title, 32), 0);
  EXPECT_EQ(std::u16string(title), u"Verbarium");
  ASSERT_NE(resources->icon_library, nullptr);
  EXPECT_EQ(std::u16string(resources->icon_library), u"picmain.dll");
  EXPECT_EQ(resources->icon_picture, 100);
}

}  // namespace
