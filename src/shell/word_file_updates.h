// A Word File brought in again in a new version: the platform's launcher asks the program
// to carry the learner's progress across (platform/shell/word_file_replacement.h), and the
// learner is told what changed in one line.
#pragma once

#include <string>

#include "worddata/word_file_versions.h"

void InstallWordFileReplacer();  // when the main screen's interface is installed

// "Animals: 5 words added, 1 removed; progress kept" for the Word File of that display name.
std::u16string DescribeNewVersion(const std::u16string& display_name,
                                  const VersionChanges& changes);
