// A build that runs out of memory anywhere ends with the one line every fault gets, never
// with an uncaught exception: each of its allocations in turn is made to fail.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <new>

#include "commands.h"
#include "support/temp_folder.h"

namespace {

// The allocation that fails (counted from 1), or 0 for none. Set only in a child process.
long g_fail_at = 0;
long g_allocations = 0;

}  // namespace

// The replacements themselves pair malloc with free; the compiler sees them inlined at
// the test's own new and delete and would call that a mismatch.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(size_t size) {
  if (g_fail_at != 0 && ++g_allocations == g_fail_at) throw std::bad_alloc();
  void* memory = std::malloc(size == 0 ? 1 : size);
  if (memory == nullptr) throw std::bad_alloc();
  return memory;
}
void* operator new[](size_t size) {
  return operator new(size);
}
void* operator new(size_t size, const std::nothrow_t&) noexcept {
  try {
    return operator new(size);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}
void* operator new[](size_t size, const std::nothrow_t&) noexcept {
  return operator new(size, std::nothrow);
}
void operator delete(void* memory) noexcept {
  std::free(memory);
}
void operator delete(void* memory, size_t) noexcept {
  std::free(memory);
}
void operator delete[](void* memory) noexcept {
  std::free(memory);
}
void operator delete[](void* memory, size_t) noexcept {
  std::free(memory);
}
void operator delete(void* memory, const std::nothrow_t&) noexcept {
  std::free(memory);
}
void operator delete[](void* memory, const std::nothrow_t&) noexcept {
  std::free(memory);
}

namespace {

struct Outcome {
  int exit_code = -1;  // -1: ended by a signal
  std::string err;
};

// RunBuild in a child process whose allocation number `fail_at` fails.
Outcome BuildFailingAt(long fail_at, const std::vector<std::string>& args,
                       const std::string& err_path) {
  const pid_t child = fork();
  if (child == 0) {
    const int err = open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    dup2(err, 2);
    const int out = open("/dev/null", O_WRONLY);
    dup2(out, 1);
    g_fail_at = fail_at;
    const int code = RunBuild(args);
    fflush(stdout);
    fflush(stderr);
    _exit(code);
  }
  Outcome outcome;
  int status = 0;
  waitpid(child, &status, 0);
  if (WIFEXITED(status)) outcome.exit_code = WEXITSTATUS(status);
  outcome.err = ReadHostFile(err_path);
  return outcome;
}

TEST(AllocationFailureTest, EveryAllocationOfABuildCanFail) {
  struct Case {
    const char* file;
    std::string bytes;
  };
  const Case cases[] = {
      {"w.csv", "word,alt_word,meaning,fourth_text\ngato,el gato,cat,feline\nperro,,dog,\n"},
      {"w.txt", "#html:true\n<b>gato</b> [sound:none.wav]\tcat&nbsp;x\n;;\nperro\tdog\n"},
      {"w.kvtml",
       "<kvtml version='2.0'><identifiers><identifier id='0'><locale>es</locale></identifier>"
       "<identifier id='1'><locale>en</locale></identifier></identifiers><entries><entry "
       "id='1'><translation id='0'><text>gato</text></translation><translation id='1'><text>"
       "cat</text></translation></entry><entry id='2'/></entries></kvtml>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    TempFolder folder;
    const std::string list = folder.Make(c.file);
    ASSERT_TRUE(WriteHostFile(list, c.bytes));
    const std::string out = folder.path() + "/W.xwf";
    const std::vector<std::string> args = {list, "-o", out};
    // Before the names are taken from the command line, they cannot be named.
    const std::string early = "xwf: not enough memory\n";
    const std::string expected = "xwf: " + list + ": not enough memory to make " + out + " of it\n";
    bool named = false;
    long fail_at = 1;
    for (; fail_at < 5000; ++fail_at) {
      const Outcome outcome = BuildFailingAt(fail_at, args, folder.path() + "/err");
      if (outcome.exit_code == 0) break;  // past the build's last allocation
      ASSERT_EQ(outcome.exit_code, 1) << "allocation " << fail_at << ": " << outcome.err;
      // Warnings told before the failure stay; the last line is the fault.
      const size_t last = outcome.err.rfind("xwf: ", outcome.err.size() - 1);
      const std::string fault = last == std::string::npos ? "" : outcome.err.substr(last);
      named = named || fault == expected;
      ASSERT_TRUE(fault == expected || (!named && fault == early))
          << "allocation " << fail_at << ": " << outcome.err;
      ASSERT_FALSE(std::filesystem::exists(out)) << "allocation " << fail_at;
    }
    EXPECT_GT(fail_at, 20);  // the build allocated, and each of those failed in turn
    EXPECT_LT(fail_at, 5000);
  }
}

}  // namespace
