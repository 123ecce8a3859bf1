// A listed Word File that cannot be opened: the main screen shows what it always showed
// (nothing is reported to the user), and the debug output gets one line naming the file
// and what is wrong with it, each time the program tries to open it.
#include <gtest/gtest.h>

#include <string>

#include "app_fixture.h"
#include "worddata/word_file.h"

namespace app_test {
namespace {

const std::u16string kDamaged = u"\\My Documents\\VRBS\\Damaged.xwf";
const std::u16string kGood = u"\\My Documents\\VRBS\\Good.xwf";

// The debug output's lines that tell of OpenWordFile.
std::vector<std::string> OpenLines(const std::string& root) {
  const std::string log = ReadHostFile(root + "/debug.log");
  std::vector<std::string> lines;
  for (size_t at = log.find("OpenWordFile:"); at != std::string::npos;
       at = log.find("OpenWordFile:", at + 1)) {
    lines.push_back(log.substr(at, log.find('\n', at) - at));
  }
  return lines;
}

using DamagedWordFileTest = AppTest;

TEST_F(DamagedWordFileTest, TheDebugOutputNamesTheFileAndItsFault) {
  struct Case {
    const char* file;  // of tests/data/bad
    const char* fault;
  };
  const Case cases[] = {
      {"short_header.xwf",
       "cut short or not a Word File: 5000 bytes, shorter than the 5652-byte header"},
      {"table_past_end.xwf",
       "cut short or not a Word File: its 3 words need a word table up to byte 5664, but the "
       "file has 5660 bytes"},
      {"garbage_word_count.xwf",
       "cut short or not a Word File: its 4294967295 words need a word table up to byte "
       "17179874832, but the file has 5716 bytes"},
  };
  const std::string line_start = "OpenWordFile: \\My Documents\\VRBS\\Damaged.xwf: ";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    std::filesystem::remove(root() + "/debug.log");
    MakeWordFile(root(), kGood, 6);
    ASSERT_TRUE(WriteHostFile(HostPath(root(), index_files::HostRelative(kDamaged)),
                              ReadHostFile(std::string(VERBARIUM_TEST_DATA) + "/bad/" + c.file)));
    WriteIndex(root(), {kDamaged, kGood});
    Run([&](Driver& driver) {
      // The damaged one is listed first and selected, and not open: the panel is blank.
      MainScreen screen = LookAtMainScreen(driver);
      EXPECT_EQ(screen.items, (std::vector<std::string>{"Damaged", "Good"}));
      EXPECT_EQ(screen.selection, 0);
      EXPECT_FALSE(screen.open);
      EXPECT_EQ(screen.total, -1);
      EXPECT_TRUE(TakeShown(driver).empty()) << "nothing is reported on the screen";
      EXPECT_EQ(OpenLines(root()), std::vector<std::string>{line_start + c.fault});
      // A good one opens without a line; the damaged one again gives its line again.
      std::u16string open;
      driver.Call([&open] {
        SelectWordFile(1);
        open = GetCurrentWordFilePath();
      });
      EXPECT_EQ(open, kGood);
      EXPECT_EQ(OpenLines(root()).size(), 1u);
      driver.Call([] { SelectWordFile(0); });
      EXPECT_EQ(OpenLines(root()),
                (std::vector<std::string>{line_start + c.fault, line_start + c.fault}));
    });
  }
}

}  // namespace
}  // namespace app_test
