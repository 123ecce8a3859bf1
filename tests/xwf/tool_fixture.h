// A test of the xwf executable as its users run it: files written under a folder of the
// test's own, the tool run as a child process with a temporary folder of its own.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "run_tool.h"
#include "support/temp_folder.h"

class ToolTest : public ::testing::Test {
 protected:
  // Writes a file under the test's folder and gives its path.
  std::string Put(const std::string& relative, const std::string& bytes) {
    std::string path = folder_.Make(relative);
    EXPECT_TRUE(WriteHostFile(path, bytes));
    return path;
  }
  std::string Path(const std::string& relative) { return folder_.path() + "/" + relative; }

  // Child processes get a temporary folder of their own, to see what they leave there, and
  // a home of their own, so that no folder of the machine's user is looked in.
  ToolRun Run(const std::vector<std::string>& args) {
    return RunXwf(args, {{"TMPDIR", tmp_.path()},
                         {"HOME", home_.path()},
                         {"XDG_DATA_HOME", home_.path() + "/.local/share"}});
  }

  static std::vector<std::string> FolderListing(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
      names.push_back(std::filesystem::relative(entry.path(), folder).string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }

  TempFolder folder_;
  TempFolder tmp_;
  TempFolder home_;
};

// The word-list fixtures of tests/data/word_lists.
inline std::string WordListFixture(const std::string& name) {
  return std::string(VERBARIUM_TEST_DATA) + "/word_lists/" + name;
}
