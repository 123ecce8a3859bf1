// Installing the program's files from the device image: what is copied, when, and what
// is never touched.
#include <gtest/gtest.h>

#include <filesystem>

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
      << "the demo comes only on the very first start";
}

TEST_F(InstallTest, AFirstStartDoesNotOverwriteAWordFileOfTheSameName) {
  WriteHostFile(root_.Make("device/My Documents/VRBS/Colours.xwf"), "the user's own");
  ASSERT_EQ(pf::InstallFromImage(image_), 0);
  EXPECT_EQ(ReadHostFile(Device("My Documents/VRBS/Colours.xwf")), "the user's own");
}

TEST_F(InstallTest, FoldersAreFoundWhateverTheirCase) {
  WriteHostFile(root_.Make("device/program files/VERBARIUM/Help/HELP.HTM"), "old help");
  SetAge(Device("program files/VERBARIUM/Help/HELP.HTM"), -1);
  ASSERT_EQ(pf::InstallFromImage(image_), 0);
  EXPECT_FALSE(fs::exists(Device("Program Files"))) << "no second program folder";
  EXPECT_EQ(ReadHostFile(Device("program files/VERBARIUM/Help/HELP.HTM")), "help v2");
  EXPECT_EQ(ReadHostFile(Device("program files/VERBARIUM/ag.dll")), "pictures v2");
  EXPECT_FALSE(fs::exists(Device("My Documents/VRBS/Colours.xwf")))
      << "the program folder was there: not a first start";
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
