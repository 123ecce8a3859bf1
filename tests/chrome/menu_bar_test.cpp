// The soft-key menu bar from a resource table shaped like the program's menu bar 102:
// popups open upward, choosing posts the command, greyed items cannot be chosen, items
// are enabled by command across popups, a tap outside closes the popup.
#include <gtest/gtest.h>

#include <string>

#include "chrome_fixture.h"
#include "platform/resources/program_resources.h"
#include "platform/shell/chrome.h"

namespace {

const pf::MenuItemResource kTasks[] = {{u"Review Learning List", 40007},
                                       {u"Review Completed Words", 40006},
                                       {u"Review All Words", 40005},
                                       {nullptr, 0},
                                       {u"Exit", 50006}};
const pf::MenuItemResource kOptions[] = {{u"Learning List Manager", 40008},
                                         {u"Review Word Options", 40011},
                                         {nullptr, 0},
                                         {u"Add a WordFile", 50007},
                                         {u"Drop this WordFile", 50008},
                                         {u"Reset WordFile Scores", 50009}};
const pf::MenuItemResource kAbout[] = {{u"About..", 41001}, {u"Help..", 41003}};
const pf::PopupMenuResource kPopups[] = {{kTasks, 5}, {kOptions, 6}, {kAbout, 2}};
const pf::MenuResource kMenus[] = {{102, kPopups, 3}};
const pf::MenuBarButtonResource kButtons[] = {{104, 40001, 0}, {111, 40002, 1}, {110, 40004, 2}};
// A second bar: a plain soft key (no popup) and one whose popup index is out of range.
const pf::MenuBarButtonResource kPlainButtons[] = {{104, 30001, -1}, {111, 30002, 7}};
const pf::MenuBarResource kBars[] = {{102, 102, kButtons, 3}, {200, 102, kPlainButtons, 2}};
const pf::StringResource kStrings[] = {{104, u"Tasks"}, {111, u"Options"}, {110, u"About"}};
const pf::ProgramResources kResources = {kStrings, 3,       kMenus, 1, kBars,   2, nullptr,
                                         0,        nullptr, 0,      0, nullptr, 0};

constexpr int kBarTop = 320 - pf::kMenuBarHeight;
constexpr int kBarY = kBarTop + pf::kMenuBarHeight / 2;
constexpr int kButtonX[] = {40, 120, 200};  // Tasks, Options, About
enum { kTasksButton, kOptionsButton, kAboutButton };

// Item geometry of the popups: 2 pixels of frame and margin, items 19 high, separators 7.
constexpr int kPad = 2, kItem = 19, kSeparator = 7;

class MenuBarTest : public ChromeTest {
 protected:
  void SetUp() override {
    ChromeTest::SetUp();
    // One instance for the whole run, as the launcher makes one for the program.
    static pf::Instance* const shared = pf::CreateInstance(&kResources);
    instance = shared;
    bar = pf::CreateMenuBar(owner, instance, 102);
    ASSERT_NE(bar, nullptr);
    created.push_back(bar);
    pf::headless::RunUntilIdle();
  }

  static pf::Window* OpenPopup() {
    auto popups = pf::FindWindowsByClass(pf::kMenuPopupClass);
    for (pf::Window* w : popups)
      if (pf::IsWindowVisible(w)) return w;
    return nullptr;
  }
  // Screen y of the middle of item i of the open popup.
  static int ItemY(const pf::MenuItemResource* items, int i) {
    pf::Rect r = pf::GetWindowRect(OpenPopup());
    int y = r.top + kPad;
    for (int k = 0; k < i; ++k)
      y += items[k].text ? kItem : kSeparator;
    return y + (items[i].text ? kItem : kSeparator) / 2;
  }
  void Open(int button) { Tap(kButtonX[button], kBarY); }

  pf::Instance* instance = nullptr;
  pf::Window* bar = nullptr;
};

TEST_F(MenuBarTest, TheBarLiesAlongTheBottomAboveOtherWindows) {
  pf::Rect r = pf::GetWindowRect(bar);
  EXPECT_EQ(r.left, 0);
  EXPECT_EQ(r.top, kBarTop);
  EXPECT_EQ(r.right, 240);
  EXPECT_EQ(r.bottom, 320);
  EXPECT_TRUE(pf::GetWindowStyle(bar) & pf::kStyleTopmost);
  // A window shown later over the whole screen stays below it.
  pf::Window* cover = pf::CreateWindow("TestMainWindow", u"", pf::kStylePopup | pf::kStyleVisible,
                                       0, 0, 240, 320, nullptr);
  created.push_back(cover);
  pf::headless::RunUntilIdle();
  EXPECT_EQ(pf::WindowFromPoint(10, kBarY), bar);
  EXPECT_EQ(pf::GetActiveWindow() == bar, false) << "the bar never takes activation";
}

TEST_F(MenuBarTest, EachButtonOpensItsPopupUpwardFromTheBar) {
  struct Case {
    int button;
    int items;
    bool right_aligned;  // it would leave the screen if it hung from the button's left
  };
  const Case cases[] = {
      {kTasksButton, 5, false}, {kOptionsButton, 6, false}, {kAboutButton, 2, true}};
  for (const Case& c : cases) {
    Open(c.button);
    pf::Window* popup = OpenPopup();
    ASSERT_NE(popup, nullptr) << "button " << c.button;
    pf::Rect r = pf::GetWindowRect(popup);
    EXPECT_EQ(r.bottom, kBarTop) << "the popup stands on the bar";
    EXPECT_LE(r.right, 240);
    if (c.right_aligned) {
      EXPECT_EQ(r.right, 240);
    } else {
      EXPECT_EQ(r.left, c.button * 80);
    }
    EXPECT_EQ(pf::WindowFromPoint(r.left + 10, r.top + 10), popup) << "above the owner";
    Open(c.button);  // the same button again closes it
    EXPECT_EQ(OpenPopup(), nullptr);
  }
  EXPECT_TRUE(log.commands.empty());
}

TEST_F(MenuBarTest, ChoosingAnItemClosesThePopupAndPostsItsCommand) {
  struct Case {
    int button;
    const pf::MenuItemResource* items;
    int item;
    int command;
  };
  const Case cases[] = {{kOptionsButton, kOptions, 1, 40011},
                        {kTasksButton, kTasks, 4, 50006},
                        {kAboutButton, kAbout, 0, 41001},
                        {kOptionsButton, kOptions, 5, 50009}};
  for (const Case& c : cases) {
    log.commands.clear();
    Open(c.button);
    ASSERT_NE(OpenPopup(), nullptr);
    pf::Rect r = pf::GetWindowRect(OpenPopup());
    Tap(r.left + 20, ItemY(c.items, c.item));
    EXPECT_EQ(OpenPopup(), nullptr);
    ASSERT_EQ(log.commands.size(), 1u);
    EXPECT_EQ(log.commands[0].id, c.command);
    EXPECT_EQ(log.commands[0].notification, 0);
  }
}

TEST_F(MenuBarTest, PressingOnTheButtonAndLiftingOverAnItemChoosesIt) {
  Input(pf::InputEvent::kStylusDown, kButtonX[kOptionsButton], kBarY);
  ASSERT_NE(OpenPopup(), nullptr) << "opens while the stylus is still down";
  int x = pf::GetWindowRect(OpenPopup()).left + 30;
  Input(pf::InputEvent::kStylusMove, x, ItemY(kOptions, 0));
  Input(pf::InputEvent::kStylusMove, x, ItemY(kOptions, 3));
  EXPECT_TRUE(log.commands.empty()) << "nothing is chosen before the lift";
  Input(pf::InputEvent::kStylusUp, x, ItemY(kOptions, 3));
  EXPECT_EQ(log.CommandNumbers(), std::vector<int>{50007});
  EXPECT_EQ(OpenPopup(), nullptr);
}

TEST_F(MenuBarTest, LiftingOffTheItemsLeavesThePopupOpen) {
  Open(kOptionsButton);
  int x = pf::GetWindowRect(OpenPopup()).left + 30;
  // Down on an item, slide onto the separator and lift there: nothing chosen.
  Input(pf::InputEvent::kStylusDown, x, ItemY(kOptions, 1));
  Input(pf::InputEvent::kStylusMove, x, ItemY(kOptions, 2));
  Input(pf::InputEvent::kStylusUp, x, ItemY(kOptions, 2));
  EXPECT_TRUE(log.commands.empty());
  EXPECT_NE(OpenPopup(), nullptr);
}

TEST_F(MenuBarTest, GreyedItemsCannotBeChosen) {
  ASSERT_TRUE(pf::EnableMenuCommand(bar, 40008, false));
  Open(kOptionsButton);
  pf::Window* popup = OpenPopup();
  ASSERT_NE(popup, nullptr);
  pf::Rect r = pf::GetWindowRect(popup);
  Tap(r.left + 20, ItemY(kOptions, 0));
  EXPECT_TRUE(log.commands.empty());
  EXPECT_EQ(OpenPopup(), popup) << "a greyed item keeps the popup open";

  // Greyed text is grey, enabled text is dark.
  const pf::Surface* image = pf::GetWindowImage(popup);
  auto darkest = [&](int item) {
    int best = 255 * 3;
    int top = ItemY(kOptions, item) - r.top - kItem / 2;
    for (int y = top; y < top + kItem; ++y)
      for (int x = 4; x < r.Width() - 4; ++x) {
        pf::Color p = pf::GetPixel(image, x, y);
        best = std::min(best, pf::RedOf(p) + pf::GreenOf(p) + pf::BlueOf(p));
      }
    return best;
  };
  EXPECT_GT(darkest(0), 3 * 120) << "greyed";
  EXPECT_LT(darkest(1), 3 * 60) << "enabled";

  // Enabled again while open, it can be chosen.
  ASSERT_TRUE(pf::EnableMenuCommand(bar, 40008, true));
  Tap(r.left + 20, ItemY(kOptions, 0));
  EXPECT_EQ(log.CommandNumbers(), std::vector<int>{40008});
}

TEST_F(MenuBarTest, CommandsAreEnabledByNumberInWhicheverPopupHoldsThem) {
  const int commands[] = {40007, 40005, 50006, 40008, 50009, 41001, 41003};
  for (int command : commands) {
    EXPECT_TRUE(pf::IsMenuCommandEnabled(bar, command)) << command;
    EXPECT_TRUE(pf::EnableMenuCommand(bar, command, false)) << command;
    EXPECT_FALSE(pf::IsMenuCommandEnabled(bar, command)) << command;
  }
  // Only those: the others keep their state.
  EXPECT_TRUE(pf::IsMenuCommandEnabled(bar, 40011));
  EXPECT_TRUE(pf::IsMenuCommandEnabled(bar, 40006));
  for (int command : commands)
    EXPECT_TRUE(pf::EnableMenuCommand(bar, command, true));
  for (int command : commands)
    EXPECT_TRUE(pf::IsMenuCommandEnabled(bar, command));

  // Unknown commands, separators, the buttons' own commands and other windows.
  for (int command : {0, 12345, 40001, 40002}) {
    EXPECT_FALSE(pf::EnableMenuCommand(bar, command, true)) << command;
    EXPECT_FALSE(pf::IsMenuCommandEnabled(bar, command)) << command;
  }
  EXPECT_FALSE(pf::EnableMenuCommand(owner, 40007, false));
  EXPECT_FALSE(pf::EnableMenuCommand(nullptr, 40007, false));
  EXPECT_FALSE(pf::IsMenuCommandEnabled(nullptr, 40007));
  EXPECT_TRUE(pf::IsMenuCommandEnabled(bar, 40007));
}

TEST_F(MenuBarTest, ATapOutsideThePopupClosesItAndGoesNoFurther) {
  struct Case {
    const char* where;
    int x, y;
  };
  const Case cases[] = {{"the owner beside the popup", 20, 250}, {"the owner above it", 100, 40}};
  for (const Case& c : cases) {
    Open(kOptionsButton);
    ASSERT_NE(OpenPopup(), nullptr);
    int downs = log.stylus_downs;
    Tap(c.x, c.y);
    EXPECT_EQ(OpenPopup(), nullptr) << c.where;
    EXPECT_EQ(log.stylus_downs, downs) << c.where << ": the closing tap is the menu's";
  }
  EXPECT_TRUE(log.commands.empty());
  // The next tap reaches the owner again.
  Tap(200, 100);
  EXPECT_EQ(log.stylus_downs, 1);
}

TEST_F(MenuBarTest, AnotherButtonSwitchesToItsPopup) {
  Open(kTasksButton);
  pf::Window* tasks = OpenPopup();
  ASSERT_NE(tasks, nullptr);
  Open(kAboutButton);
  pf::Window* about = OpenPopup();
  ASSERT_NE(about, nullptr);
  EXPECT_EQ(pf::FindWindowsByClass(pf::kMenuPopupClass).size(), 1u);
  EXPECT_EQ(pf::GetWindowRect(about).right, 240);
  pf::Rect r = pf::GetWindowRect(about);
  Tap(r.left + 20, ItemY(kAbout, 1));
  EXPECT_EQ(log.CommandNumbers(), std::vector<int>{41003});
}

TEST_F(MenuBarTest, KeysMoveAndChooseWhileAPopupIsOpen) {
  pf::EnableMenuCommand(bar, 40008, false);
  Open(kOptionsButton);
  Key(pf::kKeyDown);  // skips the greyed first item
  Key(pf::kKeyDown);  // and the separator
  Key(pf::kKeyReturn);
  EXPECT_EQ(log.CommandNumbers(), std::vector<int>{50007});
  EXPECT_EQ(OpenPopup(), nullptr);

  Open(kTasksButton);
  Key(0x1B);  // Escape
  EXPECT_EQ(OpenPopup(), nullptr);
  EXPECT_EQ(log.commands.size(), 1u);
}

TEST_F(MenuBarTest, CloseMenuPopupAndDestroyingTheBarCloseTheOpenPopup) {
  Open(kOptionsButton);
  ASSERT_NE(OpenPopup(), nullptr);
  pf::CloseMenuPopup(bar);
  EXPECT_EQ(OpenPopup(), nullptr);
  pf::CloseMenuPopup(bar);      // nothing open: nothing happens
  pf::CloseMenuPopup(nullptr);  // nor with no bar
  Open(kOptionsButton);
  pf::DestroyWindow(bar);
  pf::headless::RunUntilIdle();
  EXPECT_TRUE(pf::FindWindowsByClass(pf::kMenuPopupClass).empty());
  Tap(120, 100);
  EXPECT_EQ(log.stylus_downs, 1) << "no capture left behind";
}

TEST_F(MenuBarTest, AButtonWithoutAPopupActsOnRelease) {
  pf::DestroyWindow(bar);
  bar = pf::CreateMenuBar(owner, instance, 200);
  ASSERT_NE(bar, nullptr);
  created.push_back(bar);
  pf::headless::RunUntilIdle();
  // Two buttons, halves of the bar; neither has a popup to open.
  Tap(60, kBarY);
  Tap(180, kBarY);
  EXPECT_EQ(log.CommandNumbers(), (std::vector<int>{30001, 30002}));
  EXPECT_EQ(OpenPopup(), nullptr);
  // Pressed but lifted off the button: nothing.
  Input(pf::InputEvent::kStylusDown, 60, kBarY);
  Input(pf::InputEvent::kStylusMove, 60, 100);
  Input(pf::InputEvent::kStylusUp, 60, 100);
  EXPECT_EQ(log.commands.size(), 2u);
}

TEST_F(MenuBarTest, NothingOpensWhileTheOwnerIsDisabled) {
  // As while a message box is up over the owner: its commands must wait.
  pf::EnableWindow(owner, false);
  Open(kOptionsButton);
  EXPECT_EQ(OpenPopup(), nullptr);
  pf::EnableWindow(owner, true);
  Open(kOptionsButton);
  EXPECT_NE(OpenPopup(), nullptr);
}

TEST_F(MenuBarTest, AMissingResourceGivesNoBar) {
  EXPECT_EQ(pf::CreateMenuBar(owner, instance, 999), nullptr);
  EXPECT_EQ(pf::CreateMenuBar(owner, nullptr, 102), nullptr);
}

TEST_F(MenuBarTest, ScreenshotWithTheOptionsPopupOpen) {
  // Menu state 0 of the program: no Word File yet.
  for (int command : {40005, 40006, 40007, 40008, 50008, 50009, 41003})
    pf::EnableMenuCommand(bar, command, false);
  Open(kOptionsButton);
  int x = pf::GetWindowRect(OpenPopup()).left + 30;
  Input(pf::InputEvent::kStylusDown, x, ItemY(kOptions, 3));  // held on "Add a WordFile"
  SaveScreen("menu_bar_options.png");
  Input(pf::InputEvent::kStylusMove, x, 100);
  Input(pf::InputEvent::kStylusUp, x, 100);
  EXPECT_TRUE(log.commands.empty());
}

}  // namespace
