// Backing up the learner's data into one zip file (restore.h reads it back): the index,
// the options, the score files (and those the program set aside), the answer journal's
// folder, and, when asked, the Word Files below "\My Documents". Entries are named by
// their path below the device root with slashes, deflated.
#pragma once

#include <string>

// 0, or -1 with no zip file left at the path. *told: "Backed up 12 files." or why not.
int BackUpDevice(const std::string& zip_host_path, bool with_word_files, std::string* told);
