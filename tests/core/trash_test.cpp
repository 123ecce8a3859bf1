// Deleting with the desktop's trash: a document of a device in the home goes to the home
// trash with its .trashinfo (a taken name gets another), or to the trash of its own file
// system; anything else is deleted as before: the program's own files, a device outside
// the home, the trash turned off or not to be made. TrashDeviceFile leaves such a document
// where it is instead.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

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

std::string Repeat(const std::string& piece, int times) {
  std::string out;
  for (int i = 0; i < times; ++i)
    out += piece;
  return out;
}

// The info file's name is the trashed name and ".trashinfo", and a name holds 255 bytes: a
// longer one is cut (never inside a character, the extension kept) for both the file and
// its info, while Path= keeps the whole name. '%' and a tab are escaped in Path= alone.
TEST_F(TrashTest, ALongOrOddNameIsCutForTheTrashAndKeptWholeInItsPath) {
  struct Case {
    std::string name;     // on the device, in My Documents/VRBS
    std::string trashed;  // in the trash
    std::string escaped;  // its end in Path=
  };
  const std::string e = "\xC3\xA9";             // 2 bytes
  const std::string ideogram = "\xE8\xAA\x9E";  // 3 bytes
  const Case cases[] = {
      {Repeat(e, 120) + "a.xwf", Repeat(e, 120) + "a.xwf", Repeat("%C3%A9", 120) + "a.xwf"},
      {Repeat(e, 121) + ".xwf", Repeat(e, 120) + ".xwf", Repeat("%C3%A9", 121) + ".xwf"},
      {Repeat(ideogram, 81) + ".xwf", Repeat(ideogram, 80) + ".xwf",
       Repeat("%E8%AA%9E", 81) + ".xwf"},
      {Repeat(ideogram, 81) + ".xwf", Repeat(ideogram, 79) + " (2).xwf",
       Repeat("%E8%AA%9E", 81) + ".xwf"},
      {"50%\tdone.xwf", "50%\tdone.xwf", "50%25%09done.xwf"},
      {"50%25 done.xwf", "50%25 done.xwf", "50%2525%20done.xwf"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.trashed);
    ASSERT_EQ(pf::TrashDeviceFile(DeviceFile("My Documents/VRBS/" + c.name).c_str()), 0);
    EXPECT_FALSE(fs::exists(device_.root() + "/My Documents/VRBS/" + c.name));
    EXPECT_EQ(ReadHostFile(Trash("files/" + c.trashed)), "bytes of My Documents/VRBS/" + c.name);
    const std::string info = ReadHostFile(Trash("info/" + c.trashed + ".trashinfo"));
    EXPECT_EQ(info.rfind("[Trash Info]\nPath=" + device_.root() + "/My%20Documents/VRBS/" +
                             c.escaped + "\nDeletionDate=",
                         0),
              0u)
        << info;
  }
}

// A name is free only where neither a file (one left without its record) nor a record
// (one left without its file) has it. Records whose file never came are cleared at the
// next move into the trash once they are a minute old; a fresh one may be another
// program's half-way and stays.
TEST_F(TrashTest, NamesTakenByAFileOrARecordAreSkippedAndOldOrphanRecordsCleared) {
  ASSERT_TRUE(WriteHostFile(data_home_.Make("Trash/files/Alpha.xwf"), "a file without its record"));
  ASSERT_TRUE(WriteHostFile(data_home_.Make("Trash/info/Beta.xwf.trashinfo"),
                            "[Trash Info]\nPath=/fresh\n"));
  ASSERT_TRUE(WriteHostFile(Trash("info/Old.xwf.trashinfo"), "[Trash Info]\nPath=/old\n"));
  const timeval hour_ago[2] = {{time(nullptr) - 3600, 0}, {time(nullptr) - 3600, 0}};
  ASSERT_EQ(utimes(Trash("info/Old.xwf.trashinfo").c_str(), hour_ago), 0);

  ASSERT_EQ(pf::TrashDeviceFile(DeviceFile("My Documents/VRBS/Alpha.xwf").c_str()), 0);
  ASSERT_EQ(pf::TrashDeviceFile(DeviceFile("My Documents/VRBS/Beta.xwf").c_str()), 0);
  EXPECT_EQ(ReadHostFile(Trash("files/Alpha.xwf")), "a file without its record");
  EXPECT_EQ(ReadHostFile(Trash("files/Alpha (2).xwf")), "bytes of My Documents/VRBS/Alpha.xwf");
  EXPECT_TRUE(fs::exists(Trash("info/Alpha (2).xwf.trashinfo")));
  EXPECT_FALSE(fs::exists(Trash("info/Alpha.xwf.trashinfo")));
  EXPECT_FALSE(fs::exists(Trash("files/Beta.xwf")));
  EXPECT_EQ(ReadHostFile(Trash("files/Beta (2).xwf")), "bytes of My Documents/VRBS/Beta.xwf");
  EXPECT_EQ(ReadHostFile(Trash("info/Beta.xwf.trashinfo")), "[Trash Info]\nPath=/fresh\n");
  EXPECT_FALSE(fs::exists(Trash("info/Old.xwf.trashinfo"))) << "an old orphan cleared";
}

// Where HOME and XDG_DATA_HOME say nothing of a trash that exists yet, the home trash is
// made with the folders above it, each for the user alone.
TEST_F(TrashTest, TheHomeTrashIsMadeWithItsParents) {
  unsetenv("XDG_DATA_HOME");
  ASSERT_EQ(pf::TrashDeviceFile(DeviceFile("My Documents/VRBS/Alpha.xwf").c_str()), 0);
  const std::string trash = device_.root() + "/.local/share/Trash";
  EXPECT_EQ(ReadHostFile(trash + "/files/Alpha.xwf"), "bytes of My Documents/VRBS/Alpha.xwf");
  EXPECT_TRUE(fs::exists(trash + "/info/Alpha.xwf.trashinfo"));
  for (const std::string& folder : {device_.root() + "/.local", device_.root() + "/.local/share",
                                    trash, trash + "/files", trash + "/info"}) {
    struct stat info {};
    ASSERT_EQ(stat(folder.c_str(), &info), 0) << folder;
    EXPECT_EQ(info.st_mode & 0777, 0700u) << folder;
  }
}

// No trash for it: a device beside the home whose name only begins like it, a trash folder
// that is a file, a trash the user cannot write. TrashDeviceFile leaves the file and says
// so (1); DeleteDeviceFile deletes it.
TEST_F(TrashTest, WhereNoTrashTakesTheFileItStaysForTheCallerToAsk) {
  const std::string beside = device_.root().substr(0, device_.root().size() - 1);
  ASSERT_FALSE(fs::exists(beside));
  ASSERT_TRUE(fs::create_directory(beside));
  setenv("HOME", beside.c_str(), 1);  // /home/user beside a device in /home/user2
  const std::u16string path = DeviceFile("My Documents/VRBS/Beside.xwf");
  EXPECT_EQ(pf::TrashDeviceFile(path.c_str()), 1);
  EXPECT_TRUE(fs::exists(device_.root() + "/My Documents/VRBS/Beside.xwf"));
  EXPECT_EQ(pf::DeleteDeviceFile(path.c_str()), 0);
  EXPECT_FALSE(fs::exists(device_.root() + "/My Documents/VRBS/Beside.xwf"));
  setenv("HOME", device_.root().c_str(), 1);
  fs::remove(beside);

  ASSERT_TRUE(WriteHostFile(data_home_.path() + "/file", "not a folder"));
  setenv("XDG_DATA_HOME", (data_home_.path() + "/file").c_str(), 1);
  EXPECT_EQ(pf::TrashDeviceFile(DeviceFile("My Documents/VRBS/NoTrash.xwf").c_str()), 1);
  EXPECT_TRUE(fs::exists(device_.root() + "/My Documents/VRBS/NoTrash.xwf"));
  setenv("XDG_DATA_HOME", data_home_.path().c_str(), 1);

  // A trash the user cannot write: root writes anywhere, so a child plays another user.
  const std::u16string kept = DeviceFile("My Documents/VRBS/ReadOnly.xwf");
  ASSERT_TRUE(fs::create_directories(Trash("files")));
  ASSERT_TRUE(fs::create_directories(Trash("info")));
  const bool as_root = geteuid() == 0;
  if (as_root) {
    for (const std::string& folder : {device_.root(), data_home_.path()}) {
      for (auto& entry : fs::recursive_directory_iterator(folder))
        ASSERT_EQ(lchown(entry.path().c_str(), 65534, 65534), 0);
      ASSERT_EQ(lchown(folder.c_str(), 65534, 65534), 0);
    }
  }
  ASSERT_EQ(chmod(Trash("files").c_str(), 0500), 0);
  ASSERT_EQ(chmod(Trash("info").c_str(), 0500), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    if (as_root && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(100);
    _exit(pf::TrashDeviceFile(kept.c_str()) + 10);
  }
  int status = 0;
  waitpid(child, &status, 0);
  chmod(Trash("files").c_str(), 0700);
  chmod(Trash("info").c_str(), 0700);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 11) << status;
  EXPECT_TRUE(fs::exists(device_.root() + "/My Documents/VRBS/ReadOnly.xwf"));
  EXPECT_TRUE(fs::is_empty(Trash("files")));
  EXPECT_TRUE(fs::is_empty(Trash("info")));
}

// A device on another file system than the home trash: its documents go to the trash in
// that file system's top folder, .Trash/UID where .Trash is a sticky folder, else
// .Trash-UID, with Path= relative to the top folder; a .Trash-UID that is a link is not
// used. Needs a second file system (a tmpfs at /dev/shm).
TEST_F(TrashTest, ADocumentOnAnotherFileSystemGoesToThatFileSystemsTrash) {
  struct stat shm {
  }, data{};
  if (stat("/dev/shm", &shm) != 0 || stat(data_home_.path().c_str(), &data) != 0 ||
      shm.st_dev == data.st_dev) {
    GTEST_SKIP() << "no second file system at /dev/shm";
  }
  std::string top = "/dev/shm";
  for (std::string parent = "/dev";; parent = parent.substr(0, parent.rfind('/'))) {
    struct stat above {};
    if (parent.empty() || stat(parent.c_str(), &above) != 0 || above.st_dev != shm.st_dev) break;
    top = parent;
  }
  std::string pattern = "/dev/shm/verbarium-test-XXXXXX";
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  const std::string device = pattern;
  ASSERT_TRUE(pf::SetDeviceRoot(device));
  setenv("HOME", device.c_str(), 1);
  const std::string uid = std::to_string(geteuid());
  const std::string own = top + "/.Trash-" + uid;
  const std::string shared = top + "/.Trash";
  const bool had_own = fs::exists(own), had_shared = fs::exists(shared);
  const std::string relative = device.substr(top.size() + 1);
  auto trash_one = [&](const std::string& name) {
    const std::string host = device + "/My Documents/VRBS/" + name;
    fs::create_directories(device + "/My Documents/VRBS");
    EXPECT_TRUE(WriteHostFile(host, "bytes of " + name));
    return pf::TrashDeviceFile(U16("\\My Documents\\VRBS\\" + name).c_str());
  };
  const std::string name = relative.substr(relative.rfind('-') + 1);  // this test's own names
  EXPECT_EQ(trash_one(name + "-own.xwf"), 0);
  EXPECT_EQ(ReadHostFile(own + "/files/" + name + "-own.xwf"), "bytes of " + name + "-own.xwf");
  EXPECT_EQ(ReadHostFile(own + "/info/" + name + "-own.xwf.trashinfo")
                .rfind("[Trash Info]\nPath=" + relative + "/My%20Documents/VRBS/" + name +
                           "-own.xwf\nDeletionDate=",
                       0),
            0u);
  EXPECT_FALSE(fs::exists(Trash(""))) << "not the home trash";
  struct stat info {};
  ASSERT_EQ(lstat(own.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0700u);

  if (!had_shared) {
    ASSERT_TRUE(fs::create_directory(shared));
    ASSERT_EQ(chmod(shared.c_str(), 0777), 0);  // no sticky bit: not to be used
    EXPECT_EQ(trash_one(name + "-plain.xwf"), 0);
    EXPECT_TRUE(fs::exists(own + "/files/" + name + "-plain.xwf"));
    ASSERT_EQ(chmod(shared.c_str(), 01777), 0);
    EXPECT_EQ(trash_one(name + "-shared.xwf"), 0);
    EXPECT_TRUE(fs::exists(shared + "/" + uid + "/files/" + name + "-shared.xwf"));
    EXPECT_TRUE(fs::exists(shared + "/" + uid + "/info/" + name + "-shared.xwf.trashinfo"));
    fs::remove_all(shared);
  }
  if (!had_own) {
    fs::remove_all(own);
    TempFolder elsewhere;
    fs::create_directory_symlink(elsewhere.path(), own);
    EXPECT_EQ(trash_one(name + "-link.xwf"), 1) << "a trash through a link is none";
    EXPECT_TRUE(fs::is_empty(elsewhere.path()));
    fs::remove(own);
  } else {
    for (const char* part : {"/files/", "/info/"}) {
      for (auto& entry : fs::directory_iterator(own + part)) {
        if (entry.path().filename().string().rfind(name + "-", 0) == 0) fs::remove(entry.path());
      }
    }
  }
  fs::remove_all(device);
  pf::SetDeviceRoot(device_.root());
}

}  // namespace
