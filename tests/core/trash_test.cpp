// Deleting with the desktop's trash: a document of a device in the home goes to the home
// trash with its .trashinfo (a taken name gets another); anything else is deleted as
// before: the program's own files, a device outside the home, the trash turned off or not
// to be made.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <regex>

#include "platform/files.h"
#include "support/temp_device.h"

namespace {

namespace fs = std::filesystem;

class TrashTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : {"HOME", "XDG_DATA_HOME"}) {
      const char* value = std::getenv(name);
      saved_.push_back(value != nullptr ? std::optional<std::string>(value) : std::nullopt);
    }
    setenv("HOME", device_.root().c_str(), 1);  // the device lives in the home
    setenv("XDG_DATA_HOME", data_home_.path().c_str(), 1);
    pf::SetTrashForDocuments(true);
  }
  void TearDown() override {
    pf::SetTrashForDocuments(false);
    const char* names[] = {"HOME", "XDG_DATA_HOME"};
    for (size_t i = 0; i < 2; ++i) {
      if (saved_[i])
        setenv(names[i], saved_[i]->c_str(), 1);
      else
        unsetenv(names[i]);
    }
  }

  std::string Trash(const std::string& relative) const {
    return data_home_.path() + "/Trash/" + relative;
  }
  // A device file with its own bytes; its device path.
  std::u16string DeviceFile(const std::string& relative) {
    EXPECT_TRUE(WriteHostFile(device_.Make(relative), "bytes of " + relative));
    std::string device = "\\" + relative;
    for (char& c : device)
      if (c == '/') c = '\\';
    return U16(device);
  }
  void ExpectDeleted(const std::string& relative, const char* why) {
    EXPECT_EQ(pf::DeleteDeviceFile(DeviceFile(relative).c_str()), 0) << why;
    EXPECT_FALSE(fs::exists(device_.root() + "/" + relative)) << why;
    EXPECT_FALSE(fs::exists(Trash("files/" + fs::path(relative).filename().string()))) << why;
  }

  TempDevice device_;
  TempFolder data_home_;
  std::vector<std::optional<std::string>> saved_;
};

TEST_F(TrashTest, ADocumentGoesToTheHomeTrashWithItsInfoAndATakenNameGetsAnother) {
  const std::regex date("DeletionDate=\\d{4}-\\d{2}-\\d{2}T\\d{2}:\\d{2}:\\d{2}\n");
  struct Case {
    std::string relative;  // on the device
    std::string trashed;   // its name in the trash
    std::string escaped;   // the Path= after the device root
  };
  const Case cases[] = {
      {"My Documents/VRBS/Animals.xwf", "Animals.xwf", "/My%20Documents/VRBS/Animals.xwf"},
      {"My Documents/VRBS/Animals.xwf", "Animals (2).xwf", "/My%20Documents/VRBS/Animals.xwf"},
      {"My Documents/Lessons/Animals.xwf", "Animals (3).xwf",
       "/My%20Documents/Lessons/Animals.xwf"},
      {"my documents/VRBS/Números & más.xwf", "Números & más.xwf",
       "/my%20documents/VRBS/N%C3%BAmeros%20%26%20m%C3%A1s.xwf"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.relative);
    const std::string bytes = "bytes of " + c.relative;
    ASSERT_EQ(pf::DeleteDeviceFile(DeviceFile(c.relative).c_str()), 0);
    EXPECT_FALSE(fs::exists(device_.root() + "/" + c.relative));
    EXPECT_EQ(ReadHostFile(Trash("files/" + c.trashed)), bytes);
    const std::string info = ReadHostFile(Trash("info/" + c.trashed + ".trashinfo"));
    const std::string head = "[Trash Info]\nPath=" + device_.root() + c.escaped + "\n";
    ASSERT_EQ(info.substr(0, head.size()), head);
    EXPECT_TRUE(std::regex_match(info.substr(head.size()), date)) << info;
  }
  struct stat info {};
  ASSERT_EQ(stat(Trash("").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0700u) << "a trash made for the user alone";
}

TEST_F(TrashTest, EverythingElseIsDeletedAsBefore) {
  ExpectDeleted("Program Files/Verbarium/data/Animals.sf", "the program's own file");
  ExpectDeleted("My Documents", "no document folder: a file of that name");

  pf::SetTrashForDocuments(false);
  ExpectDeleted("My Documents/VRBS/Off.xwf", "the trash turned off");
  pf::SetTrashForDocuments(true);

  TempFolder elsewhere;
  setenv("HOME", elsewhere.path().c_str(), 1);
  ExpectDeleted("My Documents/VRBS/Outside.xwf", "a device outside the home");
  setenv("HOME", device_.root().c_str(), 1);

  ASSERT_TRUE(WriteHostFile(data_home_.path() + "/file", "not a folder"));
  setenv("XDG_DATA_HOME", (data_home_.path() + "/file").c_str(), 1);
  ExpectDeleted("My Documents/VRBS/NoTrash.xwf", "a trash that cannot be made");
  EXPECT_FALSE(fs::exists(Trash(""))) << "no trash made anywhere";
}

}  // namespace
