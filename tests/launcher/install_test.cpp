// Installing the program's files from the device image: what is copied, when, and what
// is never touched.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <vector>

#include "platform/files.h"
#include "platform/launcher.h"
#include "support/temp_folder.h"

namespace fs = std::filesystem;

namespace {

class InstallTest : public ::testing::Test {
 protected:
  void SetUp() override {
    image_ = root_.Make("image");
    device_ = root_.Make("device");
    fs::create_directories(device_);
    Image("Program Files/Verbarium/ag.dll", "pictures v2");
    Image("Program Files/Verbarium/res/0.wav", "sound v2");
    Image("Program Files/Verbarium/help/help.htm", "help v2");
    fs::create_directories(image_ + "/Program Files/Verbarium/data");
    // User data never comes from an image, even a wrong one that holds some.
    Image("Program Files/Verbarium/wfi.vrb", "image index");
    Image("Program Files/Verbarium/dvrb.opt", "image options");
    Image("Program Files/Verbarium/data/Colours.sf", "image scores");
    Image("My Documents/VRBS/Colours.xwf", "demo colours");
    Image("My Documents/VRBS/readme.txt", "not a Word File");
    ASSERT_TRUE(pf::SetDeviceRoot(device_));
  }

  void Image(const std::string& relative, const std::string& bytes) {
    ASSERT_TRUE(WriteHostFile(root_.Make("image/" + relative), bytes));
  }
  std::string Device(const std::string& relative) { return device_ + "/" + relative; }
  void SetAge(const std::string& path, int hours_from_image) {
    auto image_time = fs::last_write_time(image_ + "/Program Files/Verbarium/ag.dll");
    fs::last_write_time(path, image_time + std::chrono::hours(hours_from_image));
  }

  TempFolder root_;
  std::string image_;
  std::string device_;
};

TEST_F(InstallTest, FirstStartInstallsTheProgramFilesAndTheDemoWordFiles) {
  ASSERT_EQ(pf::InstallFromImage(image_), 0);
  EXPECT_EQ(ReadHostFile(Device("Program Files/Verbarium/ag.dll")), "pictures v2");
  EXPECT_EQ(ReadHostFile(Device("Program Files/Verbarium/res/0.wav")), "sound v2");
  EXPECT_EQ(ReadHostFile(Device("Program Files/Verbarium/help/help.htm")), "help v2");
  EXPECT_TRUE(fs::is_directory(Device("Program Files/Verbarium/data")));
  EXPECT_EQ(ReadHostFile(Device("My Documents/VRBS/Colours.xwf")), "demo colours");
  for (const char* never :
       {"Program Files/Verbarium/wfi.vrb", "Program Files/Verbarium/dvrb.opt",
        "Program Files/Verbarium/data/Colours.sf", "My Documents/VRBS/readme.txt"}) {
    EXPECT_FALSE(fs::exists(Device(never))) << never;
  }
}

TEST_F(InstallTest, LaterStartsReplaceOlderFilesAndLeaveEverythingElse) {
  ASSERT_EQ(pf::InstallFromImage(image_), 0);
  // The user's state after some use: data of their own, the demo deleted, one program
  // file older than the image's (an update), one newer.
  WriteHostFile(Device("Program Files/Verbarium/wfi.vrb"), "my index");
  WriteHostFile(Device("Program Files/Verbarium/dvrb.opt"), "my options");
  WriteHostFile(Device("Program Files/Verbarium/data/Colours.sf"), "my scores");
  WriteHostFile(Device("My Documents/VRBS/Mine.xwf"), "my words");
  fs::remove(Device("My Documents/VRBS/Colours.xwf"));
  WriteHostFile(Device("Program Files/Verbarium/ag.dll"), "pictures v1");
  SetAge(Device("Program Files/Verbarium/ag.dll"), -2);
  WriteHostFile(Device("Program Files/Verbarium/res/0.wav"), "sound v3");
  SetAge(Device("Program Files/Verbarium/res/0.wav"), +2);
  fs::remove(Device("Program Files/Verbarium/help/help.htm"));

  ASSERT_EQ(pf::InstallFromImage(image_), 0);
  EXPECT_EQ(ReadHostFile(Device("Program Files/Verbarium/ag.dll")), "pictures v2") << "older";
  EXPECT_EQ(ReadHostFile(Device("Program Files/Verbarium/res/0.wav")), "sound v3") << "newer";
  EXPECT_EQ(ReadHostFile(Device("Program Files/Verbarium/help/help.htm")), "help v2") << "missing";
  EXPECT_EQ(ReadHostFile(Device("Program Files/Verbarium/wfi.vrb")), "my index");
  EXPECT_EQ(ReadHostFile(Device("Program Files/Verbarium/dvrb.opt")), "my options");
  EXPECT_EQ(ReadHostFile(Device("Program Files/Verbarium/data/Colours.sf")), "my scores");
  EXPECT_EQ(ReadHostFile(Device("My Documents/VRBS/Mine.xwf")), "my words");
  EXPECT_FALSE(fs::exists(Device("My Documents/VRBS/Colours.xwf")))
      << "nothing is added to the user's own folder";
}

// A program file that came back from a power loss empty or cut short, with its full name
// and time, is installed again; one of the image's size and time is left alone.
TEST_F(InstallTest, AProgramFileOfAnotherSizeThanTheImagesIsInstalledAgain) {
  ASSERT_EQ(pf::InstallFromImage(image_), 0);
  const std::string installed = Device("Program Files/Verbarium/ag.dll");
  struct Case {
    const char* what;
    std::string bytes;
    bool replaced;
  };
  const Case cases[] = {
      {"empty", "", true},
      {"cut short", "pictures", true},
      {"longer", "pictures v2 and more", true},
      {"the same size", "PICTURES V2", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(WriteHostFile(installed, c.bytes));
    SetAge(installed, 0);
    ASSERT_EQ(pf::InstallFromImage(image_), 0);
    EXPECT_EQ(ReadHostFile(installed), c.replaced ? "pictures v2" : c.bytes);
  }
}

TEST_F(InstallTest, AFirstStartDoesNotOverwriteAWordFileOfTheSameName) {
  WriteHostFile(root_.Make("device/My Documents/VRBS/Colours.xwf"), "the user's own");
  ASSERT_EQ(pf::InstallFromImage(image_), 0);
  EXPECT_EQ(ReadHostFile(Device("My Documents/VRBS/Colours.xwf")), "the user's own");
}

TEST_F(InstallTest, FoldersAreFoundWhateverTheirCase) {
  WriteHostFile(root_.Make("device/program files/VERBARIUM/Help/HELP.HTM"), "old help");
  SetAge(Device("program files/VERBARIUM/Help/HELP.HTM"), -1);
  fs::create_directories(Device("my documents/vrbs"));
  ASSERT_EQ(pf::InstallFromImage(image_), 0);
  EXPECT_FALSE(fs::exists(Device("Program Files"))) << "no second program folder";
  EXPECT_EQ(ReadHostFile(Device("program files/VERBARIUM/Help/HELP.HTM")), "help v2");
  EXPECT_EQ(ReadHostFile(Device("program files/VERBARIUM/ag.dll")), "pictures v2");
  EXPECT_FALSE(fs::exists(Device("My Documents"))) << "no second Word File folder";
  EXPECT_TRUE(fs::is_empty(Device("my documents/vrbs"))) << "the user's folder";
}

// Whether the demo Word Files come depends on the Word File folder alone: a device whose
// program folder is there, or whose earlier start was killed half-way through gathering
// them, gets them whole; the staging folder does not stay.
TEST_F(InstallTest, TheDemoWordFilesComeWheneverTheDeviceHasNoWordFileFolder) {
  Image("My Documents/VRBS/Numbers.xwf", "demo numbers");
  ASSERT_EQ(pf::InstallFromImage(image_), 0);
  fs::remove_all(Device("My Documents/VRBS"));
  WriteHostFile(root_.Make("device/My Documents/.VRBS.installing/Colours.xwf"), "demo co");
  WriteHostFile(root_.Make("device/My Documents/Mine.xwf"), "my words");
  ASSERT_EQ(pf::InstallFromImage(image_), 0);
  EXPECT_EQ(ReadHostFile(Device("My Documents/VRBS/Colours.xwf")), "demo colours");
  EXPECT_EQ(ReadHostFile(Device("My Documents/VRBS/Numbers.xwf")), "demo numbers");
  EXPECT_EQ(ReadHostFile(Device("My Documents/Mine.xwf")), "my words");
  std::vector<std::string> documents;
  for (const fs::directory_entry& entry : fs::directory_iterator(Device("My Documents"))) {
    documents.push_back(entry.path().filename().string());
  }
  std::sort(documents.begin(), documents.end());
  EXPECT_EQ(documents, (std::vector<std::string>{"Mine.xwf", "VRBS"}));
}

// A start killed at any moment of the demo install leaves either no Word File folder or
// the whole one; the next start completes it.
TEST_F(InstallTest, AStartKilledDuringTheDemoInstallLeavesNoHalfFolder) {
  const std::string big(512 * 1024, 'w');
  const std::vector<std::string> demos = {"A.xwf", "B.xwf", "C.xwf", "D.xwf", "E.xwf", "F.xwf"};
  for (const std::string& name : demos)
    Image("My Documents/VRBS/" + name, big + name);
  ASSERT_EQ(pf::InstallFromImage(image_), 0);  // the program files, once
  auto expect_whole = [&](const std::string& when) {
    for (const std::string& name : demos)
      EXPECT_EQ(ReadHostFile(Device("My Documents/VRBS/" + name)), big + name) << when;
    EXPECT_EQ(ReadHostFile(Device("My Documents/VRBS/Colours.xwf")), "demo colours") << when;
  };
  for (int delay_us : {0, 100, 300, 1000, 2000, 4000, 8000, 16000, 32000}) {
    const std::string when = "killed after " + std::to_string(delay_us) + " us";
    fs::remove_all(Device("My Documents/VRBS"));
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) _exit(pf::InstallFromImage(image_) == 0 ? 0 : 1);
    usleep(useconds_t(delay_us));
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    if (fs::exists(Device("My Documents/VRBS"))) expect_whole(when);
    ASSERT_EQ(pf::InstallFromImage(image_), 0) << when;
    expect_whole(when + ", then started again");
    EXPECT_FALSE(fs::exists(Device("My Documents/.VRBS.installing"))) << when;
  }
}

// What saves killed between writing their temporary file and its rename leave behind is
// removed at start, in the program folder and its data folder, and nothing else is.
TEST_F(InstallTest, TemporaryFilesOfKilledSavesAreRemovedAtStart) {
  ASSERT_EQ(pf::InstallFromImage(image_), 0);
  // A real leftover: a save killed while it writes.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    pf::SetWriteFaultHook([](const std::string&, int) {
      pause();  // the temporary file exists now; the kill comes here
      return 0;
    });
    pf::ReplaceFile(u"\\Program Files\\Verbarium\\data\\Colours.sf", "scores", 6);
    _exit(0);
  }
  std::string leftover;
  for (int wait = 0; wait < 500 && leftover.empty(); ++wait) {
    usleep(2000);
    for (const fs::directory_entry& entry :
         fs::directory_iterator(Device("Program Files/Verbarium/data"))) {
      if (entry.path().filename().string().starts_with(".Colours.sf.")) leftover = entry.path();
    }
  }
  kill(child, SIGKILL);
  waitpid(child, nullptr, 0);
  ASSERT_FALSE(leftover.empty()) << "the killed save left its temporary file";

  const std::vector<std::string> removed = {
      "Program Files/Verbarium/.wfi.vrb.a1B2c3",
      "Program Files/Verbarium/.dvrb.opt.ZZZZZZ",
      "Program Files/Verbarium/data/.Animals.sf.000000",
      "Program Files/Verbarium/journal/.2027.vrj.Q1w2E3",  // a fold of the journal's tail
      "Program Files/Verbarium/.ag.dll.installing",        // a program file copy killed
  };
  const std::vector<std::string> kept = {
      "Program Files/Verbarium/.wfi.vrb.abcde",         // five, not six
      "Program Files/Verbarium/.wfi.vrb.abcdefg",       // seven
      "Program Files/Verbarium/wfi.vrb.abcdef",         // no leading dot
      "Program Files/Verbarium/.wfi.vrb.ab-def",        // not a letter or digit
      "Program Files/Verbarium/.abcdef",                // no name before
      "Program Files/Verbarium/data/sub/.x.sf.abcdef",  // not in a folder the program writes
      "Program Files/Verbarium/res/.0.wav.abcdef",
      "Program Files/Verbarium/journal/restored/.2027.vrj.abcdef",
      "My Documents/VRBS/.Colours.xwf.abcdef",
  };
  for (const std::string& name : removed)
    WriteHostFile(root_.Make("device/" + name), "left");
  for (const std::string& name : kept)
    WriteHostFile(root_.Make("device/" + name), "someone's");
  fs::create_directories(Device("Program Files/Verbarium/.folder.abcdef"));

  pf::RemoveLeftoverTemporaryFiles();
  ASSERT_EQ(pf::InstallFromImage(image_), 0);
  EXPECT_FALSE(fs::exists(leftover)) << leftover;
  for (const std::string& name : removed)
    EXPECT_FALSE(fs::exists(Device(name))) << name;
  for (const std::string& name : kept)
    EXPECT_EQ(ReadHostFile(Device(name)), "someone's") << name;
  EXPECT_TRUE(fs::is_directory(Device("Program Files/Verbarium/.folder.abcdef")));
}

TEST_F(InstallTest, ALinkLeadingOutOfTheDeviceIsNotFollowed) {
  std::string outside = root_.Make("outside");
  fs::create_directories(outside);
  fs::create_directory_symlink(outside, Device("Program Files"));
  EXPECT_EQ(pf::InstallFromImage(image_), -1);
  EXPECT_TRUE(fs::is_empty(outside));
}

TEST_F(InstallTest, AMissingImageInstallsNothing) {
  EXPECT_EQ(pf::InstallFromImage(root_.path() + "/no-such-image"), -1);
  EXPECT_FALSE(fs::exists(Device("Program Files")));
}

TEST_F(InstallTest, TheBuildsImageIsFoundFromATestProgram) {
  // Tests live below the build folder; the image is found in a folder above them.
  EXPECT_EQ(fs::weakly_canonical(pf::DefaultImageFolder()),
            fs::weakly_canonical(VERBARIUM_IMAGE_DIR));
}

TEST_F(InstallTest, TheDefaultDeviceRootFollowsXdgDataHome) {
  std::string saved_xdg = getenv("XDG_DATA_HOME") ? getenv("XDG_DATA_HOME") : "";
  std::string saved_home = getenv("HOME") ? getenv("HOME") : "";
  setenv("XDG_DATA_HOME", "/data/home", 1);
  EXPECT_EQ(pf::DefaultDeviceRoot(), "/data/home/verbarium/device");
  setenv("XDG_DATA_HOME", "relative/not/used", 1);
  setenv("HOME", "/home/someone", 1);
  EXPECT_EQ(pf::DefaultDeviceRoot(), "/home/someone/.local/share/verbarium/device");
  unsetenv("XDG_DATA_HOME");
  EXPECT_EQ(pf::DefaultDeviceRoot(), "/home/someone/.local/share/verbarium/device");
  if (!saved_xdg.empty()) setenv("XDG_DATA_HOME", saved_xdg.c_str(), 1);
  setenv("HOME", saved_home.c_str(), 1);
}

}  // namespace
