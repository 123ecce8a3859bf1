// A staged Word File put in place of the earlier version of the same name in the Word File
// folder, the learner's progress carried across by the program's replacer
// (platform/shell/word_file_replacement.h).
#pragma once

#include <string>

namespace pf {

// The two files change places in one step (the staged path then holds the earlier
// version); the replacer carries the progress, and when it finds the files unrelated or
// fails, they change back. The device path offered (folder + name), or empty when nothing
// was replaced and the staged file is where it was. What changed goes to stderr and into
// a notice.
std::u16string ReplaceEarlierVersion(const std::string& staged_host_path,
                                     const std::u16string& folder, const std::u16string& name);

}  // namespace pf
