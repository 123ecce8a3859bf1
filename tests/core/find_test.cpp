// Find with wildcards: case-insensitive matches, in name order, links out of the root left
// out.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/text.h"
#include "support/temp_device.h"

namespace {

// Each test starts from the same folder of mixed-case names, and searches it through the first,
// next and close calls. Most searches go through one helper that turns the whole result into a
// list of names, so both the matches and their order are compared. The remaining checks cover
// sizes, the end of a search and directory entries that must stay hidden.
class FindTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : {"Colours.xwf", "animals.XWF", "Zoo.xwf", "notes.txt", "README",
                             "a.xwf.bak", "Verbos.xwf", "x1.cab", "x22.cab"}) {
      // Five bytes each, the size that ReportsSizesAndEndsCleanly expects.
      WriteHostFile(device_.Make(std::string("My Documents/VRBS/") + name), "12345");
    }
    device_.Make("My Documents/VRBS/Sub.xwf/keep");  // a folder with a matching name
  }
  // The first call already fills in a match, hence the do-while. Names are kept in the order
  // delivered, since sorting here would hide a wrong order. No match and a refused path both give
  // an empty list.
  std::vector<std::string> Find(const char16_t* pattern) {
    std::vector<std::string> names;
    pf::FindData found;
    pf::FindHandle* search = pf::FindFirstFile(pattern, &found);
    if (search == nullptr) return names;
    do {
      names.push_back(pf::Utf16ToUtf8(found.name) + (found.is_folder ? "/" : ""));
    } while (pf::FindNextFile(search, &found));
    pf::FindClose(search);
    return names;
  }
  TempDevice device_;
};

using Names = std::vector<std::string>;

TEST_F(FindTest, WildcardsMatchIgnoringCaseInNameOrder) {
  struct Case {
    const char16_t* pattern;
    Names expected;
  };
  // The order ignores case: plain byte order would put Zoo.xwf before animals.XWF. A ? stands for
  // exactly one character, so x?.cab leaves out x22.cab and *.xwf? finds nothing, while * may
  // match nothing at all, as in *.cab*. The pattern *.* also finds README, which has no dot.
  const Case cases[] = {
      {u"\\My Documents\\VRBS\\*.xwf",
       {"animals.XWF", "Colours.xwf", "Sub.xwf/", "Verbos.xwf", "Zoo.xwf"}},
      {u"\\my documents\\vrbs\\*.XWF",
       {"animals.XWF", "Colours.xwf", "Sub.xwf/", "Verbos.xwf", "Zoo.xwf"}},
      {u"\\My Documents/VRBS/x?.cab", {"x1.cab"}},
      {u"\\My Documents\\VRBS\\x*.cab", {"x1.cab", "x22.cab"}},
      {u"\\My Documents\\VRBS\\*o*s*", {"Colours.xwf", "notes.txt", "Verbos.xwf"}},
      {u"\\My Documents\\VRBS\\readme", {"README"}},
      {u"\\My Documents\\VRBS\\*.*",
       {"a.xwf.bak", "animals.XWF", "Colours.xwf", "notes.txt", "README", "Sub.xwf/", "Verbos.xwf",
        "x1.cab", "x22.cab", "Zoo.xwf"}},
      {u"\\My Documents\\VRBS\\*.xwf?", {}},
      {u"\\My Documents\\VRBS\\*.cab*", {"x1.cab", "x22.cab"}},
      {u"\\My Documents\\*", {"VRBS/"}},
      {u"\\*", {"My Documents/"}},
      {u"\\My Documents\\Missing\\*", {}},
      {u"\\My Documents\\VRBS\\", {}},  // no pattern
      {u"\\..\\*", {}},
      {u"My Documents\\*", {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Find(c.pattern), c.expected) << pf::Utf16ToUtf8(c.pattern);
  }
}

TEST_F(FindTest, ReportsSizesAndEndsCleanly) {
  pf::FindData found;
  pf::FindHandle* search = pf::FindFirstFile(u"\\My Documents\\VRBS\\zoo.xwf", &found);
  ASSERT_NE(search, nullptr);
  EXPECT_EQ(std::u16string(found.name), u"Zoo.xwf");
  EXPECT_FALSE(found.is_folder);
  EXPECT_EQ(found.size, 5);
  EXPECT_FALSE(pf::FindNextFile(search, &found));
  // Asking again after the end must keep answering false.
  EXPECT_FALSE(pf::FindNextFile(search, &found));
  pf::FindClose(search);
  pf::FindClose(nullptr);
  EXPECT_EQ(pf::FindFirstFile(u"\\My Documents\\VRBS\\*.none", &found), nullptr);
  EXPECT_EQ(pf::FindFirstFile(nullptr, &found), nullptr);
}

TEST_F(FindTest, LeavesOutLinksThatLeadOutAndNamesNoPathCanReach) {
  TempFolder outside;
  WriteHostFile(outside.Make("secret.xwf"), "x");
  const std::string folder = device_.root() + "/My Documents/VRBS/";
  ASSERT_EQ(symlink((outside.path() + "/secret.xwf").c_str(), (folder + "out.xwf").c_str()), 0);
  ASSERT_EQ(symlink("Zoo.xwf", (folder + "same.xwf").c_str()), 0);
  ASSERT_EQ(symlink("missing.xwf", (folder + "dangling.xwf").c_str()), 0);
  // The host allows a backslash in a name, but a device path would read it as a separator, so no
  // path could open this file.
  WriteHostFile(folder + "back\\slash.xwf", "x");
  // The byte 0xFF never occurs in valid UTF-8, so this name has no UTF-16 form to report.
  WriteHostFile(folder + "bad\xFF.xwf", "x");
  EXPECT_EQ(Find(u"\\My Documents\\VRBS\\*.xwf"),
            (Names{"animals.XWF", "Colours.xwf", "same.xwf", "Sub.xwf/", "Verbos.xwf", "Zoo.xwf"}));
}

}  // namespace
