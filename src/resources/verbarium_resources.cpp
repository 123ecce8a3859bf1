// The program's own resources: string table, menu 102 with its three popups, menu bar 102,
// accelerator table 3, the About text, and the desktop window's title and icon.
#include "resources/verbarium_resources.h"

#include "resources/about_text.h"

namespace {

constexpr int kTitleString = 1;
// The program's icon in picmain.dll: the desktop window's, and the desktop menu's.
constexpr int kProgramIconPicture = 100;

const pf::StringResource kStrings[] = {
    {1, u"Verbarium"},
    {104, u"Tasks"},
    {110, u"About"},
    {111, u"Options"},
};

const pf::MenuItemResource kTasksItems[] = {
    {u"Review Learning List", 40007},
    {u"Review Completed Words", 40006},
    {u"Review All Words", 40005},
    {nullptr, 0},
    {u"Exit", 50006},
};
const pf::MenuItemResource kOptionsItems[] = {
    {u"Learning List Manager", 40008},
    {u"Review Word Options", 40011},
    {u"Progress", 40012},
    {nullptr, 0},
    {u"Add a WordFile", 50007},
    {u"Drop this WordFile", 50008},
    {u"Reset WordFile Scores", 50009},
};
const pf::MenuItemResource kAboutItems[] = {
    {u"About..", 41001},
    {u"Help..", 41003},
};

template <typename T, int N>
constexpr int CountOf(const T (&)[N]) {
  return N;
}

const pf::PopupMenuResource kMainPopups[] = {
    {kTasksItems, CountOf(kTasksItems)},
    {kOptionsItems, CountOf(kOptionsItems)},
    {kAboutItems, CountOf(kAboutItems)},
};
const pf::MenuResource kMenus[] = {
    {102, kMainPopups, CountOf(kMainPopups)},
};

const pf::MenuBarButtonResource kMainBarButtons[] = {
    {104, 40001, 0},  // "Tasks"
    {111, 40002, 1},  // "Options"
    {110, 40004, 2},  // "About"
};
const pf::MenuBarResource kMenuBars[] = {
    {102, 102, kMainBarButtons, CountOf(kMainBarButtons)},
};

const pf::Accelerator kMainAccelerators[] = {
    {'A', pf::kModControl, 41001},  // Ctrl+A: "About.."
    {'P', pf::kModControl, 40012},  // Ctrl+P: "Progress"
};
const pf::AcceleratorResource kAccelerators[] = {
    {3, {kMainAccelerators, CountOf(kMainAccelerators)}},
};

const pf::DataResource kData[] = {
    {51000, "TEXT", kAboutText, kAboutTextBytes},
};

const pf::ProgramResources kVerbariumResources = {
    kStrings,
    CountOf(kStrings),
    kMenus,
    CountOf(kMenus),
    kMenuBars,
    CountOf(kMenuBars),
    kAccelerators,
    CountOf(kAccelerators),
    kData,
    CountOf(kData),
    kTitleString,
    u"picmain.dll",
    kProgramIconPicture,
    50007,  // "Add a WordFile"
    50010,  // lists a file that came in the background
};

}  // namespace

const pf::ProgramResources* GetVerbariumResources() {
  return &kVerbariumResources;
}
