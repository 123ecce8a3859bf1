// The runtime services: the never-seeded generator, the clock source, the debug log and
// process exit.
#include "platform/runtime.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "support/temp_device.h"

namespace {

// These tests cover process-wide services: the random generator, the clock, the debug log and
// process exit. Because that state outlives a single test, the generator is reset before its
// sequence is checked, the clock source is put back afterwards, and the log tests each use a
// device root of their own. Exit is tested in child processes, as it would otherwise end the test
// run.
TEST(RuntimeTest, RandRepeatsTheHandheldSequenceFromStateOne) {
  pf::ResetRandForTests();
  const int first[] = {41, 18467, 6334, 26500, 19169, 15724, 11478, 29358, 26962, 24464};
  for (int expected : first)
    EXPECT_EQ(pf::Rand(), expected);
  for (int i = 0; i < 100000; ++i) {
    const int value = pf::Rand();
    ASSERT_GE(value, 0);
    ASSERT_LE(value, 0x7FFF);
  }
  // A reset after many draws must start the same sequence again, not merely work on a fresh
  // process.
  pf::ResetRandForTests();
  EXPECT_EQ(pf::Rand(), 41);
}

uint32_t g_virtual_now = 0;
uint32_t VirtualNow() {
  return g_virtual_now;
}
// Sleeping only moves the virtual time on, so the 1500 ms sleep below takes 1000 to 2500 without
// waiting.
void VirtualSleep(int ms) {
  g_virtual_now += uint32_t(ms);
}

TEST(RuntimeTest, ClockAndSleepGoThroughTheClockSource) {
  const uint32_t before = pf::GetTickCount();
  pf::Sleep(20);
  // Unsigned subtraction stays right when the tick count wraps: from 0xFFFFFFF0 to 0x0000000A it
  // gives 26.
  EXPECT_GE(pf::GetTickCount() - before, 20u);  // the host clock, real sleep

  g_virtual_now = 1000;
  pf::SetClockSource({VirtualNow, VirtualSleep});
  EXPECT_EQ(pf::GetTickCount(), 1000u);
  pf::Sleep(1500);
  EXPECT_EQ(pf::GetTickCount(), 2500u);
  // Without this, later tests would run on a clock that moves only when someone sleeps.
  pf::SetClockSource({nullptr, nullptr});  // back to the host
  EXPECT_NE(pf::GetTickCount(), 2500u);
}

TEST(RuntimeTest, DebugOutputIsAppendedToTheDeviceLogAsGiven) {
  TempDevice device;
  pf::DebugOutput("ERROR: LoadWordFileScores #1\n");
  pf::DebugOutput("i = %d\n", 7);
  pf::DebugOutput("%s", "no newline, ");
  pf::DebugOutput("%s|", std::string(2000, 'y').c_str());  // longer than a line buffer
  pf::DebugOutput("%s", "");
  EXPECT_EQ(device.DebugLog(),
            "ERROR: LoadWordFileScores #1\ni = 7\nno newline, " + std::string(2000, 'y') + "|");
}

TEST(RuntimeTest, DebugOutputEchoesToStderrUnlessTurnedOff) {
  TempDevice device;
  pf::SetDebugEcho(true);
  ::testing::internal::CaptureStderr();
  pf::DebugOutput("seen %d\n", 1);
  pf::SetDebugEcho(false);
  // Turning the echo off affects stderr only; the log still receives this text.
  pf::DebugOutput("unseen\n");
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "seen 1\n");
  EXPECT_EQ(device.DebugLog(), "seen 1\nunseen\n");
}

TEST(RuntimeTest, TheDebugLogRotatesAtOneMebibyteKeepingOneOldFile) {
  TempDevice device;
  const std::string line(1023, 'a');  // 1 KiB with its newline
  // 1024 lines of 1024 bytes fill the log to exactly 1 MiB, which must not rotate it yet; the next
  // text does.
  for (int i = 0; i < 1024; ++i)
    pf::DebugOutput("%s\n", line.c_str());
  const std::string log = device.root() + "/debug.log";
  EXPECT_EQ(std::filesystem::file_size(log), 1024u * 1024u);
  EXPECT_FALSE(std::filesystem::exists(log + ".1"));
  pf::DebugOutput("first of the new log\n");
  EXPECT_EQ(std::filesystem::file_size(log + ".1"), 1024u * 1024u);
  EXPECT_EQ(device.DebugLog(), "first of the new log\n");
  // A text that would take the log past the limit starts the next one, so the log never
  // grows beyond it; the older file is the log before, not the first one.
  for (int i = 0; i < 1024; ++i)
    pf::DebugOutput("%s\n", line.c_str());
  pf::DebugOutput("third\n");
  EXPECT_EQ(device.DebugLog(), line + "\nthird\n");
  // The new log began with a text of 21 bytes, so only 1023 more lines fit: 21 + 1024 * 1024 would
  // pass the limit. The last line of the loop therefore opened the third log.
  EXPECT_EQ(std::filesystem::file_size(log + ".1"), 21u + 1023u * 1024u);
  EXPECT_EQ(ReadHostFile(log + ".1").substr(0, 21), "first of the new log\n");
  EXPECT_FALSE(std::filesystem::exists(log + ".2"));
}

TEST(RuntimeTest, TheDebugLogFollowsNoLink) {
  TempDevice device;
  TempFolder outside;
  const std::string target = outside.path() + "/elsewhere.log";
  ASSERT_EQ(std::filesystem::exists(target), false);
  // The target does not exist, so opening the log through the link would create it.
  std::filesystem::create_symlink(target, device.root() + "/debug.log");
  pf::DebugOutput("stays inside\n");
  EXPECT_FALSE(std::filesystem::exists(target));
}

void ExitHook(int code) {
  std::fprintf(stderr, "exit hook %d\n", code);
}

// A process's exit status keeps only the low 8 bits, so -1 arrives as 255, while the hook still
// sees -1. The hook prints to stderr because that is the output a death test matches.
TEST(RuntimeDeathTest, ExitProcessRunsTheHookFlushesAndEndsWithTheCode) {
  TempFolder folder;
  const std::string path = folder.path() + "/out.txt";
  EXPECT_EXIT(
      {
        std::FILE* out = std::fopen(path.c_str(), "w");
        std::fprintf(out, "buffered");  // still in the stream's buffer
        pf::SetExitHook(ExitHook);
        pf::ExitProcess(-1);
      },
      ::testing::ExitedWithCode(255), "exit hook -1");
  // The child never closed the stream, so the text is here only if the exit flushed it.
  EXPECT_EQ(ReadHostFile(path), "buffered");
  EXPECT_EXIT(pf::ExitProcess(3), ::testing::ExitedWithCode(3), "");
}

}  // namespace
