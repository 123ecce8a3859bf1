// What the learner is told in the window, through the real program as the launcher starts
// it: a Word File that cannot be read whole is named in a notice when it is opened (once
// for each state of the file), its readable words still usable; Help with no browser says
// so and where the page is.
#include <gtest/gtest.h>

#include <filesystem>
#include <thread>

#include "app_fixture.h"
#include "platform/launcher/file_import.h"
#include "platform/shell/notice_box.h"
#include "platform/shell/shell_open.h"
#include "resources/verbarium_resources.h"
#include "worddata/word_file.h"

namespace app_test {
namespace {

const std::u16string kDamaged = u"\\My Documents\\VRBS\\Damaged.xwf";
const std::u16string kGood = u"\\My Documents\\VRBS\\Good.xwf";

// The entry point handed to the scenario in place of the program's own: file arrivals are set up
// before the program runs, and its exit code is passed on.
int TakingFiles() {
  pf::SetUpFileArrivals(GetVerbariumResources());
  return ObservedVerbarium();
}

class LearnerNoticesTest : public AppTest {
 protected:
  // Runs the steps against a program started through TakingFiles. A scenario that did not finish
  // and a check that failed within it are reported separately.
  void RunTaking(const std::function<void(Driver&)>& steps) {
    pf::headless::Options options;
    options.device_root = root();
    options.failure_count = FailuresSoFar;
    pf::headless::ScenarioResult result = pf::headless::RunScenario(options, TakingFiles, steps);
    EXPECT_TRUE(result.completed) << result.error;
    EXPECT_EQ(result.failures, 0) << "see the failures reported above by the scenario";
  }
};

struct Notice {
  std::string heading, text;
};

// Both strings stay empty unless exactly one notice box is open, so a caller's check on the
// heading or text also fails when there is no notice or more than one.
Notice TheNotice(Driver& driver) {
  Notice notice;
  driver.Call([&notice] {
    std::vector<pf::Window*> boxes = pf::FindWindowsByClass(pf::kNoticeBoxClass);
    if (boxes.size() != 1) return;
    notice.heading = Utf8(pf::NoticeBoxHeading(boxes[0]));
    notice.text = Utf8(pf::NoticeBoxText(boxes[0]));
  });
  return notice;
}

TEST_F(LearnerNoticesTest, AWordFileCutShortIsNamedOnceAndItsWholeWordsStayUsable) {
  MakeWordFile(root(), kDamaged, 6);
  const std::string host = HostPath(root(), index_files::HostRelative(kDamaged));
  // Ten bytes off the end reach only the last word's data; the header still counts six words.
  std::filesystem::resize_file(host, std::filesystem::file_size(host) - 10);  // the last word
  MakeWordFile(root(), kGood, 4);
  // The order here gives the numbers used below: 0 is Damaged, 1 is Good.
  WriteIndex(root(), {kDamaged, kGood});
  RunTaking([](Driver& driver) {
    MainScreen screen = LookAtMainScreen(driver);
    EXPECT_TRUE(screen.open) << "it opens";
    // The unreadable word still counts. Good has 4 words, so 6 also shows which file was opened.
    EXPECT_EQ(screen.total, 6);
    const Notice notice = TheNotice(driver);
    EXPECT_EQ(notice.heading, "A Word File is damaged");
    // rfind from position 0 matches only at the start, so the rest of the notice may be worded
    // freely.
    EXPECT_EQ(notice.text.rfind("Damaged.xwf: 1 of its 6 words cannot be read whole", 0), 0u)
        << notice.text;
    driver.Screenshot(ScreenFolder() + "/damaged_notice.png");
    driver.Key(pf::kKeyReturn);
    std::u16string first;
    driver.Call([&first] { first = ReadWord(0, 0, nullptr)->Word; });
    EXPECT_EQ(Utf8(first), "palabra 0") << "a whole word reads as ever";
    // Opened again (another Word File and back, a reload): not told again.
    driver.Call([] {
      SelectWordFile(1);
      SelectWordFile(0);
      ReloadCurrentWordFile();
    });
    // Gives a second notice time to appear, so that finding none means something.
    driver.Wait(100);
    EXPECT_TRUE(driver.Windows(pf::kNoticeBoxClass).empty());
  });
}

TEST_F(LearnerNoticesTest, AWordFileThatCannotBeOpenedIsNamedWithItsFault) {
  MakeWordFile(root(), kGood, 4);
  ASSERT_TRUE(
      WriteHostFile(HostPath(root(), index_files::HostRelative(kDamaged)),
                    ReadHostFile(std::string(VERBARIUM_TEST_DATA) + "/bad/short_header.xwf")));
  WriteIndex(root(), {kDamaged, kGood});
  RunTaking([](Driver& driver) {
    // The first file listed is the one opened: Good, second in the index, does not take its place.
    EXPECT_FALSE(LookAtMainScreen(driver).open);
    const Notice notice = TheNotice(driver);
    EXPECT_EQ(notice.text.rfind("Damaged.xwf: cut short or not a Word File: 5000 bytes, shorter "
                                "than the 5652-byte header.",
                                0),
              0u)
        << notice.text;
    driver.Key(pf::kKeyReturn);
    EXPECT_TRUE(TakeShown(driver).empty()) << "no message of the program's own";
  });
}

TEST_F(LearnerNoticesTest, HelpWithNoBrowserSaysSoInTheWindowAndWhereThePageIs) {
  MakeWordFile(root(), kGood, 4);
  // Nothing creates this path under the test's own root, so the outcome does not depend on the
  // browsers of the host.
  const std::string missing = root() + "/bin/no-browser";
  const std::string page = ProgramHostPath("help/help.htm");
  RunTaking([&](Driver& driver) {
    driver.Call([&missing] { pf::SetBrowserCommand(missing); });
    PostCommand(driver, kCommandHelp);
    // At most 200 rounds, 2 s of the program's time and 1 s of real time. The real sleep matters
    // because starting a browser does not follow the virtual clock. If no notice comes, the
    // heading check below fails.
    for (int i = 0; i < 200 && driver.Windows(pf::kNoticeBoxClass).empty(); ++i) {
      driver.Wait(10);
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    const Notice notice = TheNotice(driver);
    EXPECT_EQ(notice.heading, "Help was not shown");
    EXPECT_NE(notice.text.find(missing + " is not installed"), std::string::npos) << notice.text;
    EXPECT_NE(notice.text.find(page), std::string::npos) << notice.text;
    driver.Screenshot(ScreenFolder() + "/help_no_browser.png");
    driver.Key(pf::kKeyReturn);
    // The command outlives this scenario unless put back. The checks above are EXPECTs, so a
    // failed one still reaches this line.
    driver.Call([] { pf::SetBrowserCommand("xdg-open"); });
  });
}

}  // namespace
}  // namespace app_test
