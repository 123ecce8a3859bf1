// The open-file dialog: the search under "\My Documents" (subfolders, case-insensitive
// pattern, order), and the modal dialog itself run through a scenario: a row and OK,
// a double tap, Cancel, OK without a row, the wheel over a long list, the owner disabled
// meanwhile.
#include "platform/shell/open_file_dialog.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "platform/gfx/font.h"
#include "platform/launcher/scenario.h"
#include "platform/shell/chrome.h"
#include "platform/shell/open_file_search.h"
#include "platform/text.h"
#include "platform/widgets/report_list.h"
#include "support/screen_kit.h"
#include "support/temp_folder.h"

namespace {

// The device of these tests: three Word Files in two folders, with other files beside.
void MakeDocuments(const TempFolder& temp) {
  // Six of these files lie under "\My Documents" and three of them match "*.xwf". The others each
  // test one way to go wrong: a longer extension, a folder whose own name matches, and a match
  // outside "\My Documents". The counts in the tests below depend on this list.
  for (const char* file :
       {"device/My Documents/VRBS/Colours.xwf", "device/My Documents/VRBS/animals.XWF",
        "device/My Documents/Extra/Deep/Números.xwf", "device/My Documents/readme.txt",
        "device/My Documents/VRBS/Colours.xwf.bak",
        "device/My Documents/VRBS/fake.xwf/inside.txt",  // a folder
        "device/Program Files/Verbarium/elsewhere.xwf"})
    WriteHostFile(temp.Make(file), "x");
}

std::string Utf8(const std::u16string& text) {
  return pf::Utf16ToUtf8(text.c_str());
}

TEST(OpenFileSearchTest, FindsMatchingFilesInAllFoldersUnderMyDocumentsSortedByName) {
  TempFolder temp;
  MakeDocuments(temp);
  ASSERT_TRUE(pf::SetDeviceRoot(temp.path() + "/device"));
  std::vector<pf::OpenableFile> files = pf::FindOpenableFiles(u"*.xwf");
  ASSERT_EQ(files.size(), 3u);
  // The order is by file name without regard to case: "animals" comes before "Colours", although a
  // capital C has the lower character code. The folder does not decide, or the file in
  // "Extra\Deep" would come before those in "VRBS".
  EXPECT_EQ(Utf8(files[0].Path()), "\\My Documents\\VRBS\\animals.XWF");
  EXPECT_EQ(Utf8(files[1].Path()), "\\My Documents\\VRBS\\Colours.xwf");
  EXPECT_EQ(Utf8(files[2].Path()), "\\My Documents\\Extra\\Deep\\Números.xwf");
  EXPECT_EQ(Utf8(files[2].name), "Números.xwf");
  // The shown name leaves out the leading "\My Documents\", but that folder itself keeps its name,
  // as nothing would be left to show.
  EXPECT_EQ(Utf8(pf::ShownFolderName(files[0].folder)), "VRBS");
  EXPECT_EQ(Utf8(pf::ShownFolderName(files[2].folder)), "Extra\\Deep");
  EXPECT_EQ(Utf8(pf::ShownFolderName(u"\\My Documents")), "My Documents");

  struct Case {
    const char16_t* pattern;
    size_t count;
  };
  // "*.txt" finds readme.txt and inside.txt, and "c*" finds Colours.xwf and its .bak. A null or
  // empty pattern means all six files. A folder written before the pattern does not narrow the
  // search, so the last case still finds three.
  const Case cases[] = {{u"*.XWF", 3},
                        {u"*.txt", 2},
                        {u"c*", 2},
                        {u"*", 6},
                        {nullptr, 6},
                        {u"", 6},
                        {u"\\Somewhere\\*.xwf", 3}};
  for (const Case& c : cases) {
    EXPECT_EQ(pf::FindOpenableFiles(c.pattern).size(), c.count)
        << (c.pattern ? Utf8(c.pattern) : "null");
  }
}

TEST(OpenFileSearchTest, ALinkedFolderIsNotFollowed) {
  TempFolder temp;
  MakeDocuments(temp);
  // The link lies in "VRBS" and its target "..", so it leads back to "My Documents". A search that
  // followed it would meet the same files again and again, and the count would no longer be 3.
  ASSERT_EQ(symlink("..", (temp.path() + "/device/My Documents/VRBS/loop").c_str()), 0);
  ASSERT_TRUE(pf::SetDeviceRoot(temp.path() + "/device"));
  EXPECT_EQ(pf::FindOpenableFiles(u"*.xwf").size(), 3u);
}

TEST(OpenFileSearchTest, NoMyDocumentsFindsNothing) {
  TempFolder temp;
  // Nothing is put under this root, so there is no "My Documents" to search. The root is accepted
  // all the same, and the search gives an empty list.
  ASSERT_TRUE(pf::SetDeviceRoot(temp.path() + "/empty"));
  EXPECT_TRUE(pf::FindOpenableFiles(u"*.xwf").empty());
}

// ---- the modal dialog, run as a program of its own ----

struct DialogRun {
  bool chosen = false;
  std::u16string path, file_name;
  bool owner_alive_after = false;
  bool owner_enabled_after = false;
  // RowY needs this, and DialogProgram sets it before the dialog opens, so row places are worked
  // out inside the steps of a scenario.
  int row_height = 0;
};
DialogRun the_run;
pf::Window* the_owner = nullptr;

// The steps act on the dialog while ShowOpenFileDialog is still running. Everything after that
// call happens once the dialog is answered, so a test reads the results in the_run only after the
// program has ended.
int DialogProgram() {
  pf::WindowClass owner_class;
  owner_class.name = "DialogTestOwner";
  owner_class.procedure = pf::DefaultWindowProc;
  owner_class.has_background = true;
  pf::RegisterWindowClass(owner_class);
  the_owner = pf::CreateWindow("DialogTestOwner", u"Verbarium", pf::kStyleVisible, pf::kUseDefault,
                               0, 0, 0, nullptr);
  // The height of a row is measured here from the font instead of being a fixed number. The taps
  // land on the intended rows only as long as the list uses the same font and the same 2 extra
  // pixels.
  pf::Font* rows = pf::CreateFont(u"Tahoma", 12, pf::kWeightNormal);
  the_run.row_height = pf::GetFontMetrics(rows).height + 2;
  pf::DeleteFont(rows);

  pf::OpenFileRequest request;
  request.owner = the_owner;
  request.filter_name = u"Verbarium XFZ file (*.xwf)";
  request.pattern = u"*.xwf";
  request.default_extension = u"xwf";
  request.initial_folder = u"\\My Documents\\VRBS";
  // A known text in the path beforehand lets the tests see that a cancelled dialog has written
  // nothing there.
  pf::TextCopy(request.path, pf::kMaxPath, u"untouched");
  the_run.chosen = pf::ShowOpenFileDialog(&request);
  the_run.path = request.path;
  the_run.file_name = request.file_name;
  // One test destroys the owner while the dialog is open, so being alive is recorded on its own
  // and asked before being enabled.
  the_run.owner_alive_after = pf::IsWindow(the_owner);
  the_run.owner_enabled_after = the_run.owner_alive_after && pf::IsWindowEnabled(the_owner);
  return 7;
}

int FailuresSoFar() {
  const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
  if (test == nullptr) return 0;
  const testing::TestResult* result = test->result();
  int failures = 0;
  for (int i = 0; i < result->total_part_count(); ++i)
    failures += result->GetTestPartResult(i).failed() ? 1 : 0;
  return failures;
}

// Screen places: the dialog lies below the title bar; rows start under the captions.
constexpr int kDialogTop = pf::kTitleBarHeight;
constexpr int kRowsTop = kDialogTop + 48 + 16;
constexpr int kButtonsY = 320 - 7 - 12;
constexpr int kOkX = 122;
constexpr int kCancelX = 198;
// Gives the middle of a row, counted from the first one showing and not from the start of the
// list. With rows 16 high, row 1 would be at kRowsTop + 16 + 8.
int RowY(int row) {
  return kRowsTop + row * the_run.row_height + the_run.row_height / 2;
}

class OpenFileDialogTest : public ::testing::Test {
 protected:
  // The files are there before any test body runs. Tests that want more or fewer of them change
  // them before calling Run, which starts the program.
  void SetUp() override { MakeDocuments(temp); }

  void Run(const std::function<void(pf::headless::Driver&)>& steps) {
    pf::headless::Options options;
    options.device_root = temp.path() + "/device";
    options.install_program_files = false;
    options.failure_count = FailuresSoFar;
    pf::headless::ScenarioResult result = pf::headless::RunScenario(
        options, DialogProgram,
        [&](pf::headless::Driver& d) {
          ASSERT_EQ(d.Windows(pf::kOpenFileDialogClass).size(), 1u) << "the dialog is up";
          d.Call([] { EXPECT_FALSE(pf::IsWindowEnabled(the_owner)) << "owner disabled"; });
          steps(d);
        },
        60);
    EXPECT_TRUE(result.completed) << result.error;
    EXPECT_EQ(result.failures, 0);
  }
  // After the dialog has been answered: the program went on and ended.
  static void ExpectEnded(pf::headless::Driver& d) {
    EXPECT_TRUE(d.ProgramEnded());
    EXPECT_EQ(d.ExitCode(), 7);
    // This asks for an owner that is still alive, so the test that destroys the owner makes its
    // own checks instead.
    EXPECT_TRUE(the_run.owner_enabled_after);
  }

  TempFolder temp;
};

TEST_F(OpenFileDialogTest, ARowAndOkGiveTheFullPathAndTheName) {
  Run([](pf::headless::Driver& d) {
    // Rows follow the order of the search: 0 is animals.XWF, 1 is Colours.xwf and 2 is
    // Números.xwf.
    d.Tap(60, RowY(1));
    d.Screenshot(std::string(VERBARIUM_BINARY_DIR) + "/screens/open_file_dialog.png");
    d.Tap(kOkX, kButtonsY);
    ExpectEnded(d);
    EXPECT_TRUE(the_run.chosen);
    EXPECT_EQ(Utf8(the_run.path), "\\My Documents\\VRBS\\Colours.xwf");
    EXPECT_EQ(Utf8(the_run.file_name), "Colours.xwf");
    EXPECT_TRUE(d.Windows(pf::kOpenFileDialogClass).empty());
  });
}

TEST_F(OpenFileDialogTest, ADoubleTapOnARowChoosesIt) {
  Run([](pf::headless::Driver& d) {
    d.Tap(60, RowY(2));
    d.Tap(60, RowY(2));
    ExpectEnded(d);
    EXPECT_TRUE(the_run.chosen);
    EXPECT_EQ(Utf8(the_run.path), "\\My Documents\\Extra\\Deep\\Números.xwf");
  });
}

TEST_F(OpenFileDialogTest, TwoSlowTapsOrTapsOnTwoRowsOnlySelect) {
  Run([](pf::headless::Driver& d) {
    d.Tap(60, RowY(0));
    // The wait makes the second tap on row 0 too late to count as a double tap. The tap on row 1
    // then follows at once, but on a different row, so it only moves the selection.
    d.Wait(800);
    d.Tap(60, RowY(0));
    d.Tap(60, RowY(1));
    EXPECT_FALSE(d.ProgramEnded());
    d.Tap(kOkX, kButtonsY);
    ExpectEnded(d);
    EXPECT_EQ(Utf8(the_run.file_name), "Colours.xwf");
  });
}

TEST_F(OpenFileDialogTest, OkWantsARowAndCancelLeavesThePathAlone) {
  Run([](pf::headless::Driver& d) {
    d.Tap(kOkX, kButtonsY);  // nothing selected yet
    EXPECT_FALSE(d.ProgramEnded());
    d.Tap(60, RowY(0));
    d.Tap(60, RowY(6));  // below the last row: nothing selected again
    d.Tap(kOkX, kButtonsY);
    EXPECT_FALSE(d.ProgramEnded());
    EXPECT_EQ(d.Windows(pf::kOpenFileDialogClass).size(), 1u);
    d.Tap(kCancelX, kButtonsY);
    ExpectEnded(d);
    EXPECT_FALSE(the_run.chosen);
    EXPECT_EQ(Utf8(the_run.path), "untouched");
  });
}

// The wheel scrolls a list longer than the dialog; a row is still chosen by what shows.
TEST_F(OpenFileDialogTest, TheWheelScrollsALongList) {
  // With the three files of MakeDocuments this makes 33. The numbers all have two digits, so
  // sorting by name keeps them in numerical order.
  for (int i = 10; i < 40; ++i)
    WriteHostFile(temp.Make("device/My Documents/VRBS/More " + std::to_string(i) + ".xwf"), "x");
  Run([](pf::headless::Driver& d) {
    screen_kit::ScreenKit kit(&d);
    pf::Window* list = kit.Find(pf::kReportListClass);
    ASSERT_NE(list, nullptr);
    int top = -1;
    kit.Wheel(list, -1);
    kit.Read([&] { top = pf::ReportListGetTopIndex(list); });
    // One notch moves the list by three rows, and the two notches after it by six more, which
    // makes 9.
    EXPECT_EQ(top, 3);
    kit.Wheel(list, -2);
    kit.Read([&] { top = pf::ReportListGetTopIndex(list); });
    EXPECT_EQ(top, 9);
    EXPECT_FALSE(d.ProgramEnded());
    // RowY(0) is now the file at index 9. Indexes 0 and 1 are animals and Colours, and "More 10"
    // is at 2, so 9 is "More 17".
    d.Tap(60, RowY(0));
    d.Tap(kOkX, kButtonsY);
    ExpectEnded(d);
    EXPECT_TRUE(the_run.chosen);
    EXPECT_EQ(Utf8(the_run.file_name), "More 17.xwf") << "the tenth file, the first one shown";
  });
}

TEST_F(OpenFileDialogTest, DestroyingTheOwnerEndsTheDialogAsCancelled) {
  Run([](pf::headless::Driver& d) {
    d.Tap(60, RowY(1));
    d.Call([] { pf::DestroyWindow(the_owner); });  // its owned dialog goes with it
    // ShowOpenFileDialog has to return although nobody answered the dialog; otherwise the program
    // would hang in it.
    EXPECT_TRUE(d.ProgramEnded());
    EXPECT_FALSE(the_run.chosen);
    EXPECT_FALSE(the_run.owner_alive_after);
    EXPECT_EQ(Utf8(the_run.path), "untouched");
  });
}

TEST_F(OpenFileDialogTest, WithNothingToListOnlyCancelAnswers) {
  // With the three matches gone, the other files remain but do not fit the pattern. The list is
  // empty, so the tap on the first row selects nothing and OK has nothing to give.
  unlink((temp.path() + "/device/My Documents/VRBS/Colours.xwf").c_str());
  unlink((temp.path() + "/device/My Documents/VRBS/animals.XWF").c_str());
  unlink((temp.path() + "/device/My Documents/Extra/Deep/Números.xwf").c_str());
  Run([](pf::headless::Driver& d) {
    d.Tap(60, RowY(0));
    d.Tap(kOkX, kButtonsY);
    EXPECT_FALSE(d.ProgramEnded());
    d.Screenshot(std::string(VERBARIUM_BINARY_DIR) + "/screens/open_file_dialog_empty.png");
    d.Tap(kCancelX, kButtonsY);
    ExpectEnded(d);
    EXPECT_FALSE(the_run.chosen);
  });
}

}  // namespace
