// What the launcher asks of the program above the platform, which it cannot include: the
// program's own Word File check (staging a file brought in) and the backup of the learner's
// data and its restore. The program's entry sets them before RunLauncher (src/main.cpp);
// a hook left null is a job the launcher then refuses with a line saying so.
#pragma once

#include <string>

namespace pf {

struct ProgramHooks {
  // Why the file at the device path is no Word File the program can read whole (every
  // record checked), or empty when it is one.
  std::string (*word_file_fault)(const char16_t* device_path) = nullptr;
  // Writes the learner's data into a zip file at a host path (the Word Files below
  // "\My Documents" too, when asked). 0, or -1; *told says what was done, or why not.
  int (*back_up)(const std::string& zip_path, bool with_word_files, std::string* told) = nullptr;
  // Checks every file of the backup at the host path; with `write`, then puts all of them
  // into the device or none. 0, or -1; *told says what was (or would be) done, or why not.
  int (*restore)(const std::string& zip_path, bool write, std::string* told) = nullptr;
  // Finishes a restore that a killed run left half done, before the program reads its data.
  int (*finish_interrupted_restore)() = nullptr;
};

void SetProgramHooks(const ProgramHooks& hooks);
const ProgramHooks& GetProgramHooks();

}  // namespace pf
