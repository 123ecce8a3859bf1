// The staging's `xwf build` child: stopped when it takes longer than its bound, and ended
// with the program that started it, its temporary file going with it.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "platform/launcher/file_staging.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// A list that keeps xwf busy for many seconds: every word pronounced by --tts, as the
// staging asks.
std::string LongList(const TempFolder& folder) {
  std::string csv = "word,meaning\n";
  for (int i = 0; i < 60000; ++i)
    csv += "palabra" + std::to_string(i) + ",word " + std::to_string(i) + "\n";
  const std::string path = folder.Make("long.csv");
  EXPECT_TRUE(WriteHostFile(path, csv));
  return path;
}

// The xwf process whose parent is `parent`, or 0.
pid_t XwfChildOf(pid_t parent) {
  for (const fs::directory_entry& entry : fs::directory_iterator("/proc")) {
    const std::string name = entry.path().filename().string();
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    std::ifstream stat(entry.path() / "stat");
    std::string line;
    std::getline(stat, line);
    const size_t close = line.rfind(')');
    if (close == std::string::npos || line.find("(xwf)") == std::string::npos) continue;
    char state = 0;
    int ppid = 0;
    if (std::sscanf(line.c_str() + close + 1, " %c %d", &state, &ppid) == 2 && ppid == parent)
      return pid_t(std::stoi(name));
  }
  return 0;
}

bool Alive(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  if (!std::getline(stat, line)) return false;
  const size_t close = line.rfind(')');
  return close != std::string::npos && line.size() > close + 2 && line[close + 2] != 'Z';
}

std::vector<std::string> Names(const std::string& folder) {
  std::vector<std::string> names;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder))
    names.push_back(entry.path().filename().string());
  return names;
}

// A FIFO that a list names as a recording holds neither xwf nor the staging.
TEST(XwfChildTest, AListNamingAFifoIsRefusedAtOnce) {
  TempFolder outside, staging;
  ASSERT_EQ(mkfifo(outside.Make("rec.wav").c_str(), 0600), 0);
  const std::string list = outside.Make("w.csv");
  ASSERT_TRUE(WriteHostFile(list, "word,meaning,sound\ngato,cat,rec.wav\n"));
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(pf::StageFile(list, staging.Make("1.xwf")),
            "line 2: sound file rec.wav: is not a file");
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
  EXPECT_TRUE(Names(staging.path()).empty());
}

TEST(XwfChildTest, ABuildThatTakesTooLongIsStopped) {
  TempFolder outside, staging;
  const std::string list = LongList(outside);
  pf::SetXwfTimeLimit(1000);
  const auto start = std::chrono::steady_clock::now();
  const std::string reason = pf::StageFile(list, staging.Make("1.xwf"));
  const auto took = std::chrono::steady_clock::now() - start;
  pf::SetXwfTimeLimit(10 * 60 * 1000);
  EXPECT_EQ(reason, "xwf took longer than 1 second and was stopped");
  EXPECT_LT(took, std::chrono::seconds(8));
  EXPECT_TRUE(Names(staging.path()).empty());  // nor its temporary file
}

TEST(XwfChildTest, TheBuildEndsWithTheProgram) {
  TempFolder outside, staging;
  const std::string list = LongList(outside);
  const std::string staged = staging.Make("1.xwf");
  const pid_t program = fork();
  ASSERT_GE(program, 0);
  if (program == 0) {
    pf::StageFile(list, staged);
    _exit(0);
  }
  pid_t xwf = 0;
  for (int tries = 0; tries < 200 && xwf == 0; ++tries) {
    usleep(25 * 1000);
    xwf = XwfChildOf(program);
  }
  ASSERT_NE(xwf, 0) << "no xwf child started";
  usleep(200 * 1000);  // under way, its temporary file made
  kill(program, SIGKILL);
  int status = 0;
  waitpid(program, &status, 0);
  bool ended = false;
  for (int tries = 0; tries < 200 && !ended; ++tries) {
    usleep(25 * 1000);
    ended = !Alive(xwf);
  }
  EXPECT_TRUE(ended) << "xwf " << xwf << " outlived the program";
  if (!ended) kill(xwf, SIGKILL);
  EXPECT_TRUE(Names(staging.path()).empty());
}

}  // namespace
