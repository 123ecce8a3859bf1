// ReplaceFile: the new contents appear whole or not at all, and no temporary file is left.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/files.h"
#include "support/temp_device.h"

namespace {

class ReplaceFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WriteHostFile(device_.Make("data/Colours.sf"), "the old scores");
    chmod(Host().c_str(), 0640);
  }
  std::string Host() const { return device_.root() + "/data/Colours.sf"; }
  // Every fault of a replace by data (the fault hook's, see FaultAfter) leaves the old file.
  void ExpectEveryFaultLeavesTheOldFile(const std::string& data);
  std::vector<std::string> FolderEntries() const {
    std::vector<std::string> names;
    for (auto& entry : std::filesystem::directory_iterator(device_.root() + "/data")) {
      names.push_back(entry.path().filename().string());
    }
    return names;
  }
  TempDevice device_;
};

// The fault a hook plays: after `good_bytes` have gone through, a write gets `then`
// (0 a full disk, -1 an I/O error, or a short count).
int64_t g_good_bytes = 0;
int g_then = 0;
int64_t g_seen = 0;
int FaultAfter(const std::string&, int count) {
  const int64_t left = g_good_bytes - g_seen;
  if (left <= 0) return g_then;
  const int allowed = left < count ? int(left) : count;
  g_seen += allowed;
  return allowed;
}

// The same bytes again: the file stays the one it was (no new file renamed over it, so
// nothing to flush); one byte more or other bytes of the same length replace it.
TEST_F(ReplaceFileTest, TheSameBytesAgainLeaveTheFileAsItIs) {
  auto inode = [this] {
    struct stat info;
    return stat(Host().c_str(), &info) == 0 ? info.st_ino : ino_t(0);
  };
  const ino_t before = inode();
  const std::string same = "the old scores";
  ASSERT_EQ(pf::ReplaceFile(u"\\data\\Colours.sf", same.data(), same.size()), 0);
  EXPECT_EQ(inode(), before);
  for (const std::string& other :
       {std::string("the old scores!"), std::string("the new scores"), std::string()}) {
    SCOPED_TRACE(other);
    const ino_t was = inode();
    ASSERT_EQ(pf::ReplaceFile(u"\\data\\Colours.sf", other.data(), other.size()), 0);
    EXPECT_EQ(ReadHostFile(Host()), other);
    EXPECT_NE(inode(), was);
  }
  EXPECT_EQ(FolderEntries(), std::vector<std::string>{"Colours.sf"});
}

// ReplaceChangedFile does not look at the old file: the same bytes replace it all the same.
TEST_F(ReplaceFileTest, AReplaceOfAChangedFileReplacesEvenTheSameBytes) {
  struct stat before;
  ASSERT_EQ(stat(Host().c_str(), &before), 0);
  const std::string same = "the old scores";
  ASSERT_EQ(pf::ReplaceChangedFile(u"\\data\\colours.sf", same.data(), same.size()), 0);
  struct stat after;
  ASSERT_EQ(stat(Host().c_str(), &after), 0);
  EXPECT_NE(after.st_ino, before.st_ino);
  EXPECT_EQ(after.st_mode & 0777, 0640u);
  EXPECT_EQ(ReadHostFile(Host()), same);
  EXPECT_EQ(pf::ReplaceChangedFile(u"\\nofolder\\x.sf", "new", 3), -1);
  EXPECT_EQ(FolderEntries(), std::vector<std::string>{"Colours.sf"});
}

// A file's stamp stays while nothing touches it and changes with every replace, a change
// of its length in place and its removal; a missing file has no stamp that matches.
TEST_F(ReplaceFileTest, AFileStampChangesWithEveryReplaceChangeAndRemoval) {
  const char16_t* path = u"\\data\\Colours.sf";
  const pf::FileStamp first = pf::GetFileStamp(path);
  ASSERT_TRUE(first.exists);
  EXPECT_TRUE(pf::SameFileStamp(first, pf::GetFileStamp(path)));
  EXPECT_EQ(first.size, 14);

  ASSERT_EQ(pf::ReplaceChangedFile(path, "the old scores", 14), 0);
  const pf::FileStamp replaced = pf::GetFileStamp(path);
  EXPECT_FALSE(pf::SameFileStamp(first, replaced));
  WriteHostFile(Host(), "the old scores, longer");
  const pf::FileStamp longer = pf::GetFileStamp(path);
  EXPECT_FALSE(pf::SameFileStamp(replaced, longer));
  std::filesystem::remove(Host());
  const pf::FileStamp gone = pf::GetFileStamp(path);
  EXPECT_FALSE(gone.exists);
  EXPECT_FALSE(pf::SameFileStamp(gone, gone));
  EXPECT_FALSE(pf::GetFileStamp(u"\\data").exists);  // a folder
  EXPECT_FALSE(pf::GetFileStamp(u"\\..\\outside").exists);
}

// A stamp shows every later change only where the file times are finer than a second and
// the file's last change lies a second or more before the look.
TEST(FileStampTest, AStampShowsChangesOnlyWithFineTimesAndALastChangeASecondBefore) {
  constexpr int64_t kSecond = 1000000000;
  struct Case {
    int64_t modified_ns, changed_ns, taken_ns;
    bool shows;
  };
  const Case cases[] = {
      {5 * kSecond + 123, 5 * kSecond + 456, 7 * kSecond, true},
      {5 * kSecond + 123, 5 * kSecond + 456, 6 * kSecond + 456, true},
      {5 * kSecond + 123, 5 * kSecond + 456, 6 * kSecond + 455, false},  // within the second
      {5 * kSecond, 5 * kSecond, 9 * kSecond, false},                    // whole seconds
      {5 * kSecond, 5 * kSecond + 456, 9 * kSecond, false},              // a whole-second time
      {5 * kSecond + 123, 5 * kSecond, 9 * kSecond, false},
  };
  for (const Case& c : cases) {
    pf::FileStamp stamp;
    stamp.exists = true;
    stamp.modified_ns = c.modified_ns;
    stamp.changed_ns = c.changed_ns;
    stamp.taken_ns = c.taken_ns;
    EXPECT_EQ(pf::StampShowsChanges(stamp), c.shows) << c.modified_ns << " " << c.changed_ns;
  }
  EXPECT_FALSE(pf::StampShowsChanges(pf::FileStamp{})) << "no file";
}

TEST_F(ReplaceFileTest, ReplacesWholeAndKeepsThePermissions) {
  const std::string big(300 * 1024, 'n');  // several pieces of 64 KiB
  ASSERT_EQ(pf::ReplaceFile(u"\\data\\colours.SF", big.data(), big.size()), 0);
  EXPECT_EQ(ReadHostFile(Host()), big);
  struct stat info;
  ASSERT_EQ(stat(Host().c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0640u);
  EXPECT_EQ(FolderEntries(), std::vector<std::string>{"Colours.sf"});
  ASSERT_EQ(pf::ReplaceFile(u"\\data\\new.sf", "", 0), 0);  // a new, empty file
  EXPECT_EQ(ReadHostFile(device_.root() + "/data/new.sf"), "");
  ASSERT_EQ(stat((device_.root() + "/data/new.sf").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0644u);
}

// New files and folders get what the user's umask leaves of 0666 and 0777, as those of any
// other program: a replace's first file, a created file and a folder; a replaced file keeps
// its own permissions whatever the umask.
TEST_F(ReplaceFileTest, NewFilesAndFoldersFollowTheUmask) {
  const mode_t saved = umask(0);
  for (mode_t mask : {mode_t(022), mode_t(077), mode_t(027), mode_t(0)}) {
    SCOPED_TRACE(mask);
    umask(mask);
    const std::string folder = device_.root() + "/data/";
    ASSERT_EQ(pf::ReplaceFile(u"\\data\\replaced.sf", "new", 3), 0);
    pf::File* file = pf::CreateFileForWriting(u"\\data\\created.txt");
    ASSERT_NE(file, nullptr);
    pf::CloseFile(file);
    ASSERT_EQ(pf::CreateFolder(u"\\data\\folder"), 0);
    ASSERT_EQ(pf::ReplaceFile(u"\\data\\Colours.sf", "changed", 7), 0);
    auto mode = [](const std::string& path) {
      struct stat info {};
      return stat(path.c_str(), &info) == 0 ? info.st_mode & 0777 : 01000u;
    };
    EXPECT_EQ(mode(folder + "replaced.sf"), 0666u & ~mask);
    EXPECT_EQ(mode(folder + "created.txt"), 0666u & ~mask);
    EXPECT_EQ(mode(folder + "folder"), 0777u & ~mask);
    EXPECT_EQ(mode(Host()), 0640u) << "a replaced file keeps its own";
    std::filesystem::remove(folder + "replaced.sf");
    std::filesystem::remove(folder + "created.txt");
    std::filesystem::remove(folder + "folder");
  }
  umask(saved);
}

// Contents whose blocks of zeros are left as holes: they read back byte for byte.
std::string MostlyZeros(size_t size) {
  std::string data(size, '\0');
  for (size_t at : {size_t(0), size_t(4095), size_t(4096 * 3), size_t(70000), size - 1}) {
    if (at < size) data[at] = char(at % 251 + 1);
  }
  return data;
}

TEST_F(ReplaceFileTest, BlocksOfZerosReadBackAsZeros) {
  const std::vector<std::string> contents = {
      std::string(300 * 1024, '\0'),  // nothing but zeros, over several pieces
      std::string(100, '\0'),         // less than a block
      MostlyZeros(200 * 1024 + 17),   // bytes at the edges of blocks, a tail of 17
      MostlyZeros(4096 * 5),          // whole blocks only
      std::string(5000, 'z') + std::string(9000, '\0') + "end",
  };
  for (const std::string& data : contents) {
    SCOPED_TRACE(data.size());
    ASSERT_EQ(pf::ReplaceFile(u"\\data\\Colours.sf", data.data(), data.size()), 0);
    EXPECT_EQ(ReadHostFile(Host()), data);
    EXPECT_EQ(FolderEntries(), std::vector<std::string>{"Colours.sf"});
  }
}

// A mostly-zero file (a large Word File's fresh scores) takes the disk only for its blocks
// that hold something, by either replace, where the file system keeps holes at all.
TEST_F(ReplaceFileTest, AMostlyZeroFileKeepsItsHolesOnTheDisk) {
  const std::string probe = device_.root() + "/data/probe";
  ASSERT_TRUE(WriteHostFile(probe, ""));
  ASSERT_EQ(truncate(probe.c_str(), 1 << 20), 0);
  struct stat info {};
  ASSERT_EQ(stat(probe.c_str(), &info), 0);
  std::filesystem::remove(probe);
  if (info.st_blocks * 512 >= (1 << 20)) GTEST_SKIP() << "the file system keeps no holes";

  const std::string data = MostlyZeros(1600 * 1024);  // bytes in 5 blocks of 400
  using Replace = int (*)(const char16_t*, const void*, size_t);
  for (Replace replace : {Replace(&pf::ReplaceFile), Replace(&pf::ReplaceChangedFile)}) {
    ASSERT_EQ(replace(u"\\data\\Colours.sf", data.data(), data.size()), 0);
    ASSERT_EQ(stat(Host().c_str(), &info), 0);
    EXPECT_EQ(info.st_size, off_t(data.size()));
    EXPECT_LE(info.st_blocks * 512, 64 * 1024) << "blocks of zeros written out";
    EXPECT_EQ(ReadHostFile(Host()), data);
    std::filesystem::remove(Host());
  }
}

TEST_F(ReplaceFileTest, AFaultAtAnyPointLeavesTheOldFileAndNoTemporaryFile) {
  for (const std::string& data : {std::string(200 * 1024, 'x'), MostlyZeros(200 * 1024)}) {
    SCOPED_TRACE(data[1] == 'x' ? "bytes" : "mostly zeros");
    ExpectEveryFaultLeavesTheOldFile(data);
  }
}

void ReplaceFileTest::ExpectEveryFaultLeavesTheOldFile(const std::string& data) {
  WriteHostFile(Host(), "the old scores");
  struct Case {
    int64_t good_bytes;
    int then;
    const char* what;
  };
  const Case cases[] = {
      {0, 0, "disk full at once"},
      {0, -1, "I/O error at once"},
      {1000, 0, "disk full inside the first piece"},
      {65536, -1, "I/O error at the second piece"},
      {150000, 0, "disk full in the third piece"},
      {200 * 1024 - 1, -1, "I/O error on the very last byte"},
  };
  for (const Case& c : cases) {
    g_good_bytes = c.good_bytes;
    g_then = c.then;
    g_seen = 0;
    pf::SetWriteFaultHook(FaultAfter);
    EXPECT_EQ(pf::ReplaceFile(u"\\data\\Colours.sf", data.data(), data.size()), -1) << c.what;
    pf::SetWriteFaultHook(nullptr);
    EXPECT_EQ(ReadHostFile(Host()), "the old scores") << c.what;
    EXPECT_EQ(FolderEntries(), std::vector<std::string>{"Colours.sf"}) << c.what;
  }
  // A hook that lets everything through changes nothing about success.
  g_good_bytes = int64_t(data.size());
  g_seen = 0;
  pf::SetWriteFaultHook(FaultAfter);
  EXPECT_EQ(pf::ReplaceFile(u"\\data\\Colours.sf", data.data(), data.size()), 0);
  pf::SetWriteFaultHook(nullptr);
  EXPECT_EQ(ReadHostFile(Host()), data);
}

TEST_F(ReplaceFileTest, ARenameThatFailsLeavesNoTemporaryFile) {
  ASSERT_EQ(pf::CreateFolder(u"\\data\\folder.sf"), 0);
  WriteHostFile(device_.Make("data/folder.sf/inside"), "x");
  EXPECT_EQ(pf::ReplaceFile(u"\\data\\folder.sf", "new", 3), -1);
  EXPECT_TRUE(std::filesystem::is_directory(device_.root() + "/data/folder.sf"));
  auto names = FolderEntries();
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"Colours.sf", "folder.sf"}));
  EXPECT_EQ(pf::ReplaceFile(u"\\nofolder\\x.sf", "new", 3), -1);
  EXPECT_EQ(pf::ReplaceFile(u"\\data\\Colours.sf", nullptr, 3), -1);
}

// A read-only folder. Permissions do not bind root, so the check runs in a child process
// that gives up root first.
TEST_F(ReplaceFileTest, AReadOnlyFolderRefusesTheReplaceAndKeepsTheOldFile) {
  chmod(device_.root().c_str(), 0755);
  chmod((device_.root() + "/data").c_str(), 0555);
  chmod(Host().c_str(), 0644);
  EXPECT_EXIT(
      {
        if (geteuid() == 0 && setuid(65534) != 0) _exit(3);
        if (pf::ReplaceFile(u"\\data\\Colours.sf", "new", 3) != -1) _exit(1);
        if (ReadHostFile(Host()) != "the old scores") _exit(2);
        _exit(0);
      },
      ::testing::ExitedWithCode(0), "");
  chmod((device_.root() + "/data").c_str(), 0755);
  EXPECT_EQ(FolderEntries(), std::vector<std::string>{"Colours.sf"});
}

}  // namespace
