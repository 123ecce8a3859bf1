// Reading, writing and seeking open device files.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/files.h"
#include "support/temp_device.h"

namespace {

// These tests drive one open file at a time through reads, writes and seeks, and compare the
// results with bytes known in advance. Reading must give the same bytes whatever buffering lies
// underneath, and the reported position must follow what was really transferred. A file opened for
// reading refuses writes and the other way round. The last test puts a hook in the write path to
// play a full disk and an I/O error.
class FileIoTest : public ::testing::Test {
 protected:
  TempDevice device_;
};

// The i / 251 term keeps the pattern from repeating every 256 bytes: byte 0 is 0, but byte 256 is
// (1792 + 1) & 0xFF = 1. A read from the wrong block therefore shows up.
std::string Pattern(size_t size) {
  std::string bytes(size, 0);
  for (size_t i = 0; i < size; ++i)
    bytes[i] = char((i * 7 + i / 251) & 0xFF);
  return bytes;
}

TEST_F(FileIoTest, ReadsAndSeeksGiveTheFileBytesWhateverTheSteps) {
  const std::string bytes = Pattern(20000);
  WriteHostFile(device_.Make("f.bin"), bytes);
  pf::File* file = pf::OpenFileForReading(u"\\f.bin");
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(pf::GetFileSize(file), 20000);
  // (seek to, read count): small reads inside and across the read-ahead, large ones past it.
  struct Step {
    int64_t at;
    int count;
    int expected;
  };
  // Reads stop at the end of the file: 100 bytes asked for at 19990 give 10. Seeking past the end
  // to 25000 is allowed, and reading there gives 0, not an error.
  const Step steps[] = {{0, 2, 2},         {2, 5650, 5650},  {5652, 4, 4},      {4090, 12, 12},
                        {100, 1, 1},       {19990, 100, 10}, {20000, 10, 0},    {25000, 4, 0},
                        {0, 20000, 20000}, {12345, 0, 0},    {4095, 4097, 4097}};
  for (const Step& step : steps) {
    ASSERT_EQ(pf::SeekFile(file, step.at, pf::SeekFrom::kBegin), step.at);
    // The spare element keeps the buffer non-empty for the step that reads 0 bytes.
    std::vector<char> got(size_t(step.count) + 1, 0);
    ASSERT_EQ(pf::ReadFile(file, got.data(), step.count), step.expected) << step.at;
    // substr throws when it starts past the end, so 25000 is clamped to 20000, where it yields an
    // empty string.
    EXPECT_EQ(std::string(got.data(), size_t(step.expected)),
              bytes.substr(size_t(std::min<int64_t>(step.at, 20000)), size_t(step.expected)))
        << step.at;
    // The position moves by the bytes delivered, not those requested: 19990 + 10 = 20000.
    EXPECT_EQ(pf::SeekFile(file, 0, pf::SeekFrom::kCurrent), step.at + step.expected);
  }
  // Consecutive small reads walk the file.
  pf::SeekFile(file, 0, pf::SeekFrom::kBegin);
  std::string walked;
  char piece[3];
  int got = 0;
  // 20000 is not a multiple of 3, so the last piece has 2 bytes before a read of 0 ends the loop.
  while ((got = pf::ReadFile(file, piece, 3)) > 0)
    walked.append(piece, size_t(got));
  EXPECT_EQ(walked, bytes);
  EXPECT_EQ(pf::SeekFile(file, -10, pf::SeekFrom::kEnd), 19990);
  EXPECT_EQ(pf::SeekFile(file, 5, pf::SeekFrom::kCurrent), 19995);
  EXPECT_EQ(pf::SeekFile(file, -1, pf::SeekFrom::kBegin), -1);
  EXPECT_EQ(pf::SeekFile(file, -20001, pf::SeekFrom::kEnd), -1);
  EXPECT_EQ(pf::SeekFile(file, 0, pf::SeekFrom::kCurrent), 19995);  // a failed seek moves nothing
  EXPECT_EQ(pf::ReadFile(file, piece, -1), -1);
  EXPECT_EQ(pf::WriteFile(file, "x", 1), -1);  // opened for reading
  EXPECT_EQ(pf::CloseFile(file), 0);
}

TEST_F(FileIoTest, CreateTruncatesAndWritesAtThePosition) {
  WriteHostFile(device_.Make("f.bin"), "old contents");
  pf::File* file = pf::CreateFileForWriting(u"\\f.bin");
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(pf::GetFileSize(file), 0);
  EXPECT_EQ(pf::WriteFile(file, "hello", 5), 5);
  // Writing after a seek overwrites without cutting: "hello" becomes "hELlo", and the end is still
  // at 5.
  EXPECT_EQ(pf::SeekFile(file, 1, pf::SeekFrom::kBegin), 1);
  EXPECT_EQ(pf::WriteFile(file, "EL", 2), 2);
  EXPECT_EQ(pf::SeekFile(file, 0, pf::SeekFrom::kEnd), 5);
  EXPECT_EQ(pf::WriteFile(file, "!", 1), 1);
  EXPECT_EQ(pf::WriteFile(file, "", 0), 0);
  char byte;
  EXPECT_EQ(pf::ReadFile(file, &byte, 1), -1);  // opened for writing
  EXPECT_EQ(pf::CloseFile(file), 0);
  EXPECT_EQ(ReadHostFile(device_.root() + "/f.bin"), "hELlo!");
  EXPECT_EQ(pf::CloseFile(nullptr), -1);
  EXPECT_EQ(pf::ReadFile(nullptr, &byte, 1), -1);
  EXPECT_EQ(pf::GetFileSize(nullptr), -1);
}

int g_allowed_per_write = 0;
std::string g_hook_path;
// Returns the smaller of the allowance and the request, so 3 of 6 bytes pass, while -1 goes
// through as an error.
int AllowSome(const std::string& host_path, int count) {
  g_hook_path = host_path;
  return g_allowed_per_write < count ? g_allowed_per_write : count;
}

TEST_F(FileIoTest, WriteFaultHookShortensOrFailsWrites) {
  pf::File* file = pf::CreateFileForWriting(u"\\f.bin");
  ASSERT_NE(file, nullptr);
  pf::SetWriteFaultHook(AllowSome);
  g_allowed_per_write = 3;
  EXPECT_EQ(pf::WriteFile(file, "abcdef", 6), 3);  // a full disk: part of it
  EXPECT_EQ(g_hook_path, device_.root() + "/f.bin");
  g_allowed_per_write = -1;
  EXPECT_EQ(pf::WriteFile(file, "ghi", 3), -1);  // an I/O error
  // The hook is shared by all files, so it has to be removed. The failed write did not move the
  // position: "jk" follows "abc" directly.
  pf::SetWriteFaultHook(nullptr);
  EXPECT_EQ(pf::WriteFile(file, "jk", 2), 2);
  EXPECT_EQ(pf::CloseFile(file), 0);
  EXPECT_EQ(ReadHostFile(device_.root() + "/f.bin"), "abcjk");
}

}  // namespace
