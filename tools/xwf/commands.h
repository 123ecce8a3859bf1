// The xwf commands. Each takes the arguments after its name and returns the exit code:
// 0 done, 1 bad input (one line on stderr naming the file and what is wrong), 2 usage.
#pragma once

#include <string>
#include <vector>

constexpr int kExitOk = 0;
constexpr int kExitBadInput = 1;
constexpr int kExitUsage = 2;

int RunBuild(const std::vector<std::string>& args);
int RunShow(const std::vector<std::string>& args);
int RunScores(const std::vector<std::string>& args);
int RunIndex(const std::vector<std::string>& args);
int RunOptions(const std::vector<std::string>& args);
int RunShowFields(const std::vector<std::string>& args);

// Prints "xwf: <message>" on stderr and returns the code.
int Fail(int code, const std::string& message);
// The whole host file; false with *error ("FILE: cannot read: ...").
bool ReadToolInput(const std::string& path, std::vector<uint8_t>* bytes, std::string* error);
