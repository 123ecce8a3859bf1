// "Open with the shell": help pages to the browser command, packages to the installer
// command (waited for), the host path arriving as one argument whatever it holds.
#include "platform/shell/shell_open.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

#include "platform/files.h"
#include "platform/text.h"
#include "support/temp_folder.h"

namespace {

// The recorder script stands in for both the browser and the installer. A test puts it into one of
// the two commands with the output file as its first argument, calls ShellOpen, and reads back
// through Recorded what arrived.
class ShellOpenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(pf::SetDeviceRoot(temp.Make("device")));
    // Writes each argument on a line of its own into the file named first.
    recorder = temp.Make("bin/record");
    // The arguments go to a temporary file that is renamed at the end, so the output file is
    // complete as soon as it exists, which Recorded relies on. With one argument to a line, a path
    // split at its spaces would show as several lines.
    ASSERT_TRUE(WriteHostFile(recorder,
                              "#!/bin/sh\n"
                              "out=\"$1\"; shift\n"
                              "echo noise; echo more noise >&2\n"
                              "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$out.tmp\"\n"
                              "mv \"$out.tmp\" \"$out\"\n"));
    // The script is started as a program, so it needs the right to be executed.
    ASSERT_EQ(chmod(recorder.c_str(), 0755), 0);
    output = temp.path() + "/args.txt";
  }
  // The two commands outlive a test, so they are set back here; otherwise the next test could
  // start a recorder whose folder is gone.
  void TearDown() override {
    pf::SetInstallerCommand("");
    pf::SetBrowserCommand("xdg-open");
  }

  // A device file with some bytes; returns its device path.
  std::u16string MakeDeviceFile(const std::string& relative) {
    WriteHostFile(temp.Make("device/" + relative), "x");
    std::string device = "\\" + relative;
    // Device paths start at the root with a backslash and use backslashes throughout: "My
    // Documents/a.htm" becomes "\My Documents\a.htm".
    for (char& ch : device)
      if (ch == '/') ch = '\\';
    return pf::Utf8ToUtf16(device);
  }
  std::string HostPath(const std::u16string& device) {
    std::string host;
    EXPECT_TRUE(pf::DevicePathToHost(device.c_str(), &host));
    return host;
  }
  // The recorded arguments, waiting up to a few seconds for a command not waited for.
  std::string Recorded(bool wait_for_it) {
    for (int i = 0; i < 500 && wait_for_it && access(output.c_str(), F_OK) != 0; ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return access(output.c_str(), F_OK) == 0 ? ReadHostFile(output) : std::string("<none>");
  }

  TempFolder temp;
  std::string recorder;
  std::string output;
};

TEST_F(ShellOpenTest, APackageGoesToTheInstallerAsOneLastArgumentAndIsWaitedFor) {
  const char* names[] = {
      "Program Files/Verbarium/simple.cab",
      "Program Files/Verbarium/with spaces and 'quotes' and \"double\".cab",
      "Program Files/Verbarium/semi;colon $(touch pwned) `x` & more.CAB",
  };
  for (const char* name : names) {
    // The record of the previous name must go first, or it could be taken for this one.
    unlink(output.c_str());
    std::u16string device = MakeDeviceFile(name);
    // The command is split at its spaces, and the two in a row must not produce an empty argument.
    // Its own arguments come first and the package last.
    pf::SetInstallerCommand(recorder + " " + output + "  --quiet");
    EXPECT_EQ(pf::ShellOpen(device.c_str(), pf::ShellWait::kWaitForExit), 0) << name;
    // Waited for: the record is complete when ShellOpen returns.
    EXPECT_EQ(Recorded(false), "--quiet\n" + HostPath(device) + "\n") << name;
  }
  // A shell running the name would create "pwned" in its working folder, so both the temporary
  // folder and the current one are looked at.
  EXPECT_NE(access((temp.path() + "/pwned").c_str(), F_OK), 0) << "no shell ran the name";
  EXPECT_NE(access("pwned", F_OK), 0);
}

TEST_F(ShellOpenTest, AHelpPageGoesToTheBrowserWithoutWaiting) {
  for (const char* name :
       {"Program Files/Verbarium/help/help.htm", "My Documents/a page; rm -rf x.HTML"}) {
    unlink(output.c_str());
    std::u16string device = MakeDeviceFile(name);
    pf::SetBrowserCommand(recorder + " " + output);
    EXPECT_EQ(pf::ShellOpen(device.c_str(), pf::ShellWait::kNoWait), 0) << name;
    // ShellOpen may return before the browser command has written anything, so here the record has
    // to be waited for.
    EXPECT_EQ(Recorded(true), HostPath(device) + "\n") << name;
  }
}

TEST_F(ShellOpenTest, WhatCannotBeOpenedGivesMinusOne) {
  std::u16string package = MakeDeviceFile("Program Files/Verbarium/p.cab");
  std::u16string page = MakeDeviceFile("help.htm");
  std::u16string other = MakeDeviceFile("notes.txt");
  std::u16string almost = MakeDeviceFile("page.htmx");
  ASSERT_EQ(mkdir(temp.Make("device/folder.cab").c_str(), 0755), 0);
  const std::string record = recorder + " " + output;
  struct Case {
    const char* what;
    std::u16string path;
    std::string installer;
    std::string browser;
  };
  // In each case the command that is not being tested is a working recorder. A file sent to the
  // wrong command would therefore leave a record, which the check after the loop would find.
  const Case cases[] = {
      {"no installer command", package, "", record},
      {"an installer of spaces only", package, "   ", record},
      {"an installer that does not exist", package, "/nonexistent/installer " + output, record},
      {"a missing package", u"\\Program Files\\Verbarium\\gone.cab", record, record},
      {"a folder named like a package", u"\\folder.cab", record, record},
      {"a missing page", u"\\nothing.htm", record, record},
      {"a page leaving the device", u"\\..\\..\\etc\\hosts.htm", record, record},
      {"another extension", other, record, record},
      {"an extension that only begins like a page's", almost, record, record},
      {"no browser command", page, record, ""},
  };
  for (const Case& c : cases) {
    pf::SetInstallerCommand(c.installer);
    pf::SetBrowserCommand(c.browser);
    EXPECT_EQ(pf::ShellOpen(c.path.c_str(), pf::ShellWait::kWaitForExit), -1) << c.what;
  }
  EXPECT_EQ(pf::ShellOpen(nullptr, pf::ShellWait::kNoWait), -1);
  EXPECT_EQ(Recorded(false), "<none>") << "nothing was started";
}

// Help with no browser to show it: one line on the terminal, whether the browser command
// cannot start or ends with a failure (xdg-open without a browser to hand the page to).
TEST_F(ShellOpenTest, HelpWithNoBrowserToShowItGetsOneTerminalLine) {
  const std::u16string page = MakeDeviceFile("Program Files/Verbarium/help/help.htm");
  const std::string missing = temp.path() + "/bin/no-browser";
  pf::SetBrowserCommand(missing);
  // A command that cannot start is reported before ShellOpen returns, so capturing stderr around
  // the call is enough.
  testing::internal::CaptureStderr();
  EXPECT_EQ(pf::ShellOpen(page.c_str(), pf::ShellWait::kNoWait), -1);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "verbarium: no browser to show the help (" +
                                                        HostPath(page) + "): " + missing +
                                                        " is not installed\n");

  // Ends with xdg-open's "no tool found": told once it has ended.
  const std::string failing = temp.Make("bin/failing-open");
  ASSERT_TRUE(WriteHostFile(failing, "#!/bin/sh\nexit 3\n"));
  ASSERT_EQ(chmod(failing.c_str(), 0755), 0);
  pf::SetBrowserCommand(failing);
  const std::string log = temp.path() + "/stderr.txt";
  // What is still buffered goes out first, so that it does not end up in the log.
  fflush(stderr);
  // The failure is known only after ShellOpen has returned 0, so stderr itself, descriptor 2, is
  // pointed at a file that can be read repeatedly. This copy keeps the way back.
  const int saved = dup(2);
  FILE* to_log = fopen(log.c_str(), "w");
  ASSERT_NE(to_log, nullptr);
  dup2(fileno(to_log), 2);
  EXPECT_EQ(pf::ShellOpen(page.c_str(), pf::ShellWait::kNoWait), 0) << "it did start";
  const std::string line = "verbarium: no browser to show the help (" + HostPath(page) +
                           "): " + failing + " ended with code 3\n";
  // Waits at most about ten seconds for the exact line. If it never comes, the check at the end
  // fails and shows what the log held instead.
  for (int i = 0; i < 1000 && ReadHostFile(log) != line; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  fflush(stderr);
  // Descriptor 2 is given back before the log is closed, and the copy is not needed after that.
  dup2(saved, 2);
  close(saved);
  fclose(to_log);
  EXPECT_EQ(ReadHostFile(log), line);
}

}  // namespace
