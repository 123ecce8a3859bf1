// The packer, run as the build runs it: what it packs from folders and files, and that a
// failure leaves the previous library as it was.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>

#include "library_fixture.h"

// POSIX leaves it to the program to declare this variable. It is handed to posix_spawn so that the
// packer runs with the environment of the test.
extern char** environ;

namespace resources_test {
namespace {

namespace fs = std::filesystem;

// Runs respack with the arguments (each its own argv entry); its exit code, -1 when it could
// not be run.
int RunRespack(const std::vector<std::string>& arguments) {
  // The strings own the characters that argv points to, so this vector has to be complete before
  // the pointers are taken and must outlive the spawn. The first entry is the program's own path,
  // as usual for argv.
  std::vector<std::string> argv_strings = {RESPACK_PATH};
  argv_strings.insert(argv_strings.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (std::string& a : argv_strings)
    argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // Sends the packer's standard error to /dev/null, so the messages of expected failures stay out
  // of the test output.
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, RESPACK_PATH, &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return -1;
  int status = 0;
  // A packer ended by a signal also gives -1, so a crash cannot pass for the exit code 1 of an
  // orderly failure.
  if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

// The numbers in directory order. A file that does not parse gives an empty list, which then fails
// the caller's comparison.
std::vector<uint32_t> PackedNumbers(const std::string& path) {
  const std::string bytes = ReadHostFile(path);
  std::vector<pf::ResourceEntry> entries;
  std::vector<uint32_t> numbers;
  if (!pf::ParseResourceDirectory(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(),
                                  &entries)) {
    return numbers;
  }
  for (const pf::ResourceEntry& entry : entries) {
    EXPECT_TRUE(entry.usable) << entry.number;
    numbers.push_back(entry.number);
  }
  return numbers;
}

class RespackTest : public ::testing::Test {
 protected:
  // Writes a 3 by 3 PNG below the temporary folder and returns its full path for use as an
  // argument. Different seeds give files with different contents.
  std::string Picture(const std::string& relative, int seed = 0) {
    const std::string path = folder_.Make(relative);
    const std::vector<uint8_t> png = MakePng(3, 3, seed);
    EXPECT_TRUE(WriteHostFile(path, std::string(png.begin(), png.end())));
    return path;
  }
  std::string Text(const std::string& relative, const std::string& content) {
    const std::string path = folder_.Make(relative);
    EXPECT_TRUE(WriteHostFile(path, content));
    return path;
  }
  TempFolder folder_;
};

TEST_F(RespackTest, PacksTheNumberedPicturesOfFoldersAndFiles) {
  Picture("in/620.png");
  Picture("in/4.png");
  Picture("in/16000.PNG");
  Text("in/readme.txt", "not packed");
  Picture("in/12a.png");    // not a number: not packed
  Picture("in/sub/7.png");  // in a subfolder: not packed
  // Given to the packer by its own path, next to a folder, to show that both kinds of input end up
  // in one library.
  const std::string loose = Picture("other/900.png");
  const std::string out = folder_.Make("out/ag.dll");
  ASSERT_EQ(RunRespack({out, folder_.path() + "/in", loose}), 0);
  // Ascending by number, whatever order the folder and the single file were read in.
  EXPECT_EQ(PackedNumbers(out), (std::vector<uint32_t>{4, 620, 900, 16000}));
  EXPECT_FALSE(fs::exists(out + ".tmp"));
}

TEST_F(RespackTest, AFailureKeepsThePreviousLibrary) {
  const std::string out = folder_.Make("out/ag.dll");
  ASSERT_EQ(RunRespack({out, Picture("good/4.png")}), 0);
  // The bytes of a good library, which every failing run below has to leave unchanged.
  const std::string before = ReadHostFile(out);
  struct Failure {
    const char* what;
    std::vector<std::string> inputs;
  };
  // The names 4.png and 0004.png clash because they are read as numbers, both 4. A name that is no
  // number is skipped inside a folder, as 12a.png was above, but is an error when the file is
  // given directly.
  const Failure failures[] = {
      {"a file named like a picture that is not one", {Text("bad1/7.png", "text, not PNG")}},
      {"one number twice", {Picture("bad2/4.png", 1), Picture("bad2/0004.png", 2)}},
      {"an input that does not exist", {folder_.path() + "/no such folder"}},
      {"a file that is not named by a number", {Picture("bad3/seven.png")}},
  };
  for (const Failure& failure : failures) {
    SCOPED_TRACE(failure.what);
    std::vector<std::string> arguments = {out};
    arguments.insert(arguments.end(), failure.inputs.begin(), failure.inputs.end());
    // Code 1 stands for inputs that could not be packed, as distinct from the 2 for wrong usage
    // below.
    EXPECT_EQ(RunRespack(arguments), 1);
    EXPECT_EQ(ReadHostFile(out), before);
    EXPECT_FALSE(fs::exists(out + ".tmp"));
  }
  EXPECT_EQ(RunRespack({out}), 2) << "no input: the usage";
  EXPECT_EQ(ReadHostFile(out), before);
}

}  // namespace
}  // namespace resources_test
