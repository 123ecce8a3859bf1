// xwf scores, xwf index, xwf options: the program's other files, decoded.
#include <cstdio>

#include "commands.h"
#include "program_files.h"
#include "recording.h"

namespace {

// Larger than any file of these kinds can sensibly be.
constexpr uint64_t kMaxInputBytes = 1u << 30;

using Describe = bool (*)(const std::vector<uint8_t>&, std::string*, std::string*);

// Runs one command: reads the file whole, has describe turn its bytes into text, and prints that
// after the file's name. When reading or decoding fails, stdout stays empty and only the error is
// told.
int RunDescribe(const char* command, const char* what, const std::vector<std::string>& args,
                Describe describe) {
  if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
    std::printf("usage: xwf %s FILE\nShows %s.\n", command, what);
    return kExitOk;
  }
  // A leading '-' is taken for an unknown option, so a file called "-x" has to be given as "./-x".
  if (args.size() != 1 || args[0].empty() || args[0][0] == '-') {
    return Fail(kExitUsage, std::string("usage: xwf ") + command + " FILE");
  }
  std::vector<uint8_t> bytes;
  std::string error;
  if (!ReadToolInput(args[0], &bytes, &error)) return Fail(kExitBadInput, error);
  std::string text;
  // The name is added here because describe sees only bytes; ReadToolInput's error already holds
  // it.
  if (!describe(bytes, &text, &error)) return Fail(kExitBadInput, args[0] + ": " + error);
  // No line break is added, so the text has to bring its own.
  std::printf("%s: %s", args[0].c_str(), text.c_str());
  return kExitOk;
}

}  // namespace

// Hands the code back, so that a caller can report and leave in one return statement.
int Fail(int code, const std::string& message) {
  std::fprintf(stderr, "xwf: %s\n", message.c_str());
  return code;
}

bool ReadToolInput(const std::string& path, std::vector<uint8_t>* bytes, std::string* error) {
  std::string reason;
  if (ReadHostFile(path, kMaxInputBytes, bytes, &reason)) return true;
  *error = path + ": cannot read: " + (reason == "is not a file" ? "not a file" : reason);
  return false;
}

int RunScores(const std::vector<std::string>& args) {
  return RunDescribe("scores",
                     "a score file (data/NAME.sf): each word's scores and the Learning List", args,
                     DescribeScoreFile);
}
int RunIndex(const std::vector<std::string>& args) {
  return RunDescribe("index", "the Word File index (wfi.vrb): the Word Files the program lists",
                     args, DescribeWordFileIndex);
}
int RunOptions(const std::vector<std::string>& args) {
  return RunDescribe("options", "the options file (dvrb.opt)", args, DescribeOptionsFile);
}
