// Device paths onto the host folder: case-insensitive lookup, case-preserving creation,
// and the forms that are refused because they would leave the device root.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "platform/files.h"
#include "platform/text.h"
#include "support/temp_device.h"

namespace {

// These tests lay files out on the host side, act on them through the device path calls, and read
// the result back on the host, so a wrong mapping cannot hide behind itself. Lookup, creation,
// replacing, moving and deleting are each held to the same rules for names and for staying under
// the root. GoogleTest builds a new fixture object for each test, so every fixture test starts
// with its own device root and its own outside folder. The last test sets a root itself and
// therefore does without the fixture.
class DevicePathsTest : public ::testing::Test {
 protected:
  TempDevice device_;
  TempFolder outside_;  // a host folder beside the device root
};

TEST_F(DevicePathsTest, ProgramFilePathAndRoot) {
  EXPECT_EQ(std::u16string(pf::GetProgramFilePath()), u"\\Program Files\\Verbarium\\Verbarium.exe");
  EXPECT_EQ(pf::GetDeviceRoot(), device_.root());
  std::string host;
  // A lone separator is a valid path and maps to the root itself, with no slash added at the end.
  ASSERT_TRUE(pf::DevicePathToHost(u"\\", &host));
  EXPECT_EQ(host, device_.root());
}

TEST_F(DevicePathsTest, LookupIgnoresCaseAndAcceptsEitherSeparator) {
  WriteHostFile(device_.Make("Program Files/Verbarium/res/7.wav"), "RIFF");
  WriteHostFile(device_.Make("My Documents/VRBS/Ñandú.xwf"), "x");
  const std::string wav = device_.root() + "/Program Files/Verbarium/res/7.wav";
  struct Case {
    const char16_t* path;
    std::string host;
  };
  // Host paths are compared exactly, so each existing component must come back in its case on
  // disk, whatever the case asked for. The Ñandú entry needs case folding beyond ASCII, and the
  // one ending in a separator must lose it.
  const Case cases[] = {
      {u"\\Program Files\\Verbarium\\res/7.wav", wav},
      {u"\\program files\\VERBARIUM\\RES\\7.WAV", wav},
      {u"\\Program Files/Verbarium/res/7.wav", wav},
      {u"\\my documents\\vrbs\\ñANDÚ.XWF", device_.root() + "/My Documents/VRBS/Ñandú.xwf"},
      {u"\\Program Files\\Verbarium\\", device_.root() + "/Program Files/Verbarium"},
      // What does not exist yet is kept as given.
      {u"\\program files\\New Folder\\a.txt", device_.root() + "/Program Files/New Folder/a.txt"},
  };
  for (const Case& c : cases) {
    std::string host;
    ASSERT_TRUE(pf::DevicePathToHost(c.path, &host)) << pf::Utf16ToUtf8(c.path);
    EXPECT_EQ(host, c.host) << pf::Utf16ToUtf8(c.path);
  }
  // Opening must use the same lookup: the spelling here matches no name on disk exactly, yet all 4
  // bytes of the file are read.
  pf::File* file = pf::OpenFileForReading(u"\\PROGRAM FILES\\verbarium\\Res\\7.Wav");
  ASSERT_NE(file, nullptr);
  char bytes[4];
  EXPECT_EQ(pf::ReadFile(file, bytes, 4), 4);
  EXPECT_EQ(pf::CloseFile(file), 0);
}

TEST_F(DevicePathsTest, CreationKeepsTheGivenCaseAndReusesAnExistingName) {
  ASSERT_EQ(pf::CreateFolder(u"\\My Documents"), 0);
  ASSERT_EQ(pf::CreateFolder(u"\\MY DOCUMENTS"), 0);  // exists already, in another case
  ASSERT_EQ(pf::CreateFolder(u"\\my documents\\VRBS"), 0);
  // The two folders are found under their existing names, while the file is new and keeps the
  // spelling given here.
  pf::File* file = pf::CreateFileForWriting(u"\\MY DOCUMENTS\\vrbs\\Colours.XWF");
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(pf::WriteFile(file, "abc", 3), 3);
  EXPECT_EQ(pf::CloseFile(file), 0);
  EXPECT_EQ(ReadHostFile(device_.root() + "/My Documents/VRBS/Colours.XWF"), "abc");
  // Writing it again under another case replaces the same file.
  ASSERT_EQ(pf::ReplaceFile(u"\\my documents\\vrbs\\colours.xwf", "de", 2), 0);
  // The new contents are shorter on purpose: overwriting in place without cutting the file would
  // leave "dec".
  EXPECT_EQ(ReadHostFile(device_.root() + "/My Documents/VRBS/Colours.XWF"), "de");
  size_t entries = 0;
  for (auto& entry : std::filesystem::directory_iterator(device_.root() + "/My Documents/VRBS")) {
    (void)entry;
    ++entries;
  }
  // On a case-sensitive host a second file named colours.xwf could sit beside the first, and a
  // forgotten temporary file would be counted here too.
  EXPECT_EQ(entries, 1u);
  // The parent of a created file must exist.
  EXPECT_EQ(pf::CreateFileForWriting(u"\\Missing\\file.txt"), nullptr);
  // Only the last component is created; a missing parent is an error, not something to fill in.
  EXPECT_EQ(pf::CreateFolder(u"\\Missing\\Sub"), -1);
}

TEST_F(DevicePathsTest, RefusedFormsCannotBeOpenedOrCreated) {
  // This file exists so that forms such as \a\.\b.txt are refused for their form and not because
  // nothing is there.
  WriteHostFile(device_.Make("a/b.txt"), "inside");
  WriteHostFile(outside_.Make("secret.txt"), "outside");
  // The outside folder lies beside the root, so \..\<its name>\secret.txt would reach a real file
  // if the dots were followed.
  const std::string escape = "\\..\\" + std::filesystem::path(outside_.path()).filename().string();
  const std::u16string escape_path = U16(escape + "\\secret.txt");
  // The array holds plain pointers, so escape_path has to outlive it.
  const char16_t* refused[] = {
      u"",
      u"a\\b.txt",           // relative
      u"/etc/passwd",        // host-absolute
      u"C:\\x",              // drive form
      u"\\\\server\\share",  // empty first component
      u"\\a\\\\b.txt",       // empty component inside
      u"\\a\\b.txt\\\\",     // two trailing separators
      u"\\a\\.\\b.txt",
      u"\\a\\..\\a\\b.txt",
      u"\\..",
      u"\\.",
      escape_path.c_str(),
      u"\\a/../../x",
  };
  // Each call is tried with each form, because one entry point that skipped the check would be
  // enough to leave the root.
  for (const char16_t* path : refused) {
    const std::string shown = pf::Utf16ToUtf8(path);
    std::string host;
    EXPECT_FALSE(pf::DevicePathToHost(path, &host)) << shown;
    EXPECT_FALSE(pf::DevicePathToHostForCreate(path, &host)) << shown;
    EXPECT_EQ(pf::OpenFileForReading(path), nullptr) << shown;
    EXPECT_EQ(pf::CreateFileForWriting(path), nullptr) << shown;
    EXPECT_EQ(pf::ReplaceFile(path, "x", 1), -1) << shown;
    EXPECT_FALSE(pf::PathExists(path)) << shown;
    EXPECT_EQ(pf::DeleteDeviceFile(path), -1) << shown;
    EXPECT_EQ(pf::CreateFolder(path), -1) << shown;
  }
  EXPECT_EQ(pf::OpenFileForReading(nullptr), nullptr);
  EXPECT_EQ(ReadHostFile(outside_.path() + "/secret.txt"), "outside");
  // The loop also tried to delete \a\..\a\b.txt and \a\.\b.txt; had the dots been resolved, this
  // file would be gone.
  EXPECT_TRUE(pf::PathExists(u"\\a\\b.txt"));
}

TEST_F(DevicePathsTest, LinksLeadingOutOfTheRootAreRefusedAndLinksInsideWork) {
  WriteHostFile(outside_.Make("secret.txt"), "outside");
  WriteHostFile(device_.Make("inside/real.txt"), "inside");
  const std::string root = device_.root();
  ASSERT_EQ(symlink(outside_.path().c_str(), (root + "/out_folder").c_str()), 0);
  ASSERT_EQ(symlink((outside_.path() + "/secret.txt").c_str(), (root + "/out_file").c_str()), 0);
  // The target does not exist, so creating through this link would make new.txt outside; the host
  // check further down looks for exactly that.
  ASSERT_EQ(symlink((outside_.path() + "/new.txt").c_str(), (root + "/dangling").c_str()), 0);
  ASSERT_EQ(symlink("inside", (root + "/in_folder").c_str()), 0);
  ASSERT_EQ(symlink("../../", (root + "/inside/up").c_str()), 0);

  // \OUT_FILE differs in case from the link's name, so the refusal must also hold for a link found
  // by the case-insensitive lookup.
  const char16_t* refused[] = {u"\\out_folder\\secret.txt", u"\\OUT_FILE", u"\\out_folder",
                               u"\\inside\\up\\x", u"\\dangling"};
  for (const char16_t* path : refused) {
    const std::string shown = pf::Utf16ToUtf8(path);
    EXPECT_EQ(pf::OpenFileForReading(path), nullptr) << shown;
    EXPECT_EQ(pf::CreateFileForWriting(path), nullptr) << shown;
    EXPECT_EQ(pf::ReplaceFile(path, "x", 1), -1) << shown;
    EXPECT_FALSE(pf::PathExists(path)) << shown;
  }
  // Here the last name does not exist yet and only the parent leads out, so checking existing
  // targets alone would not be enough.
  EXPECT_EQ(pf::CreateFileForWriting(u"\\out_folder\\new.txt"), nullptr);
  EXPECT_EQ(pf::CreateFolder(u"\\out_folder\\sub"), -1);
  EXPECT_EQ(ReadHostFile(outside_.path() + "/secret.txt"), "outside");
  EXPECT_FALSE(std::filesystem::exists(outside_.path() + "/new.txt"));
  EXPECT_FALSE(std::filesystem::exists(outside_.path() + "/sub"));

  pf::File* file = pf::OpenFileForReading(u"\\IN_FOLDER\\real.txt");
  ASSERT_NE(file, nullptr);
  pf::CloseFile(file);
  // The replacement must land in the folder the link points to, which is why it is read back
  // through the real path.
  EXPECT_EQ(pf::ReplaceFile(u"\\in_folder\\real.txt", "new", 3), 0);
  EXPECT_EQ(ReadHostFile(root + "/inside/real.txt"), "new");
}

TEST_F(DevicePathsTest, OnlyRegularFilesOpen) {
  ASSERT_EQ(pf::CreateFolder(u"\\folder"), 0);
  ASSERT_EQ(mkfifo((device_.root() + "/pipe").c_str(), 0644), 0);
  // A pipe would block an open or a read; a folder reads nothing.
  EXPECT_EQ(pf::OpenFileForReading(u"\\pipe"), nullptr);
  EXPECT_EQ(pf::CreateFileForWriting(u"\\pipe"), nullptr);
  EXPECT_EQ(pf::OpenFileForReading(u"\\folder"), nullptr);
  EXPECT_EQ(pf::CreateFileForWriting(u"\\folder"), nullptr);
  // The folder is empty, so a general remove call would succeed on it; the refusal has to come
  // from a check of the file type.
  EXPECT_EQ(pf::DeleteDeviceFile(u"\\folder"), -1);
  EXPECT_TRUE(pf::PathExists(u"\\folder"));
}

TEST_F(DevicePathsTest, DeleteMoveAndExistence) {
  WriteHostFile(device_.Make("data/a.sf"), "old");
  WriteHostFile(device_.Make("data/b.sf"), "other");
  EXPECT_TRUE(pf::PathExists(u"\\DATA\\A.SF"));
  // The two files hold different text, so reading "old" from b.sf below proves that the source's
  // contents won.
  EXPECT_EQ(pf::MoveDeviceFile(u"\\data\\a.sf", u"\\data\\b.sf"), 0);  // replaces b.sf
  EXPECT_FALSE(pf::PathExists(u"\\data\\a.sf"));
  EXPECT_EQ(ReadHostFile(device_.root() + "/data/b.sf"), "old");
  EXPECT_EQ(pf::MoveDeviceFile(u"\\data\\a.sf", u"\\data\\c.sf"), -1);  // gone
  // The source is valid and only the destination is refused. The source must survive this, since
  // b.sf is deleted successfully further down.
  EXPECT_EQ(pf::MoveDeviceFile(u"\\data\\b.sf", u"\\..\\c.sf"), -1);
  EXPECT_EQ(pf::MoveDeviceFile(u"\\data", u"\\data2"), -1);  // files only
  EXPECT_EQ(pf::DeleteDeviceFile(u"\\Data\\B.sf"), 0);
  EXPECT_FALSE(pf::PathExists(u"\\data\\b.sf"));
  EXPECT_EQ(pf::DeleteDeviceFile(u"\\data\\b.sf"), -1);
}

TEST(DeviceRootTest, SetDeviceRootCreatesTheFolder) {
  TempFolder folder;
  const std::string root = folder.path() + "/new/device";
  // Both missing levels, new and device, are created, and the trailing slash is dropped from the
  // stored root.
  ASSERT_TRUE(pf::SetDeviceRoot(root + "/"));
  EXPECT_EQ(pf::GetDeviceRoot(), root);
  EXPECT_TRUE(std::filesystem::is_directory(root));
  EXPECT_FALSE(pf::SetDeviceRoot(""));
  WriteHostFile(folder.path() + "/file", "x");
  EXPECT_FALSE(pf::SetDeviceRoot(folder.path() + "/file"));  // not a folder
  // A refused root must leave the earlier one in force.
  EXPECT_EQ(pf::GetDeviceRoot(), root);
}

}  // namespace
