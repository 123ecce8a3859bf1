// Runs the built xwf executable as a child process (arguments passed as they are, no
// shell) and collects its exit code and output.
#pragma once

#include <map>
#include <string>
#include <vector>

struct ToolRun {
  int exit_code = -1;  // -1: did not start or did not exit normally
  std::string out;
  std::string err;
};

ToolRun RunXwf(const std::vector<std::string>& args,
               const std::map<std::string, std::string>& extra_env = {});
