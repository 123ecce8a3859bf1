// A Word File brought in under the name of one already in the Word File folder is, as a
// rule, a new version of it: its list was changed and built again, or a newer build was
// given. The program says what that means for the learner's progress: the launcher puts
// the new file in place of the earlier one, keeps the earlier one beside it, and asks the
// program's replacer, which carries the progress across (or finds the two unrelated, and
// the new file gets a free name instead).
#pragma once

#include <string>

namespace pf {

enum class Replacement {
  kReplaced,   // the new version keeps the progress; *summary says what changed in one line
  kUnrelated,  // no word in common: another list that happens to have the name
  kFailed,     // the progress could not be carried: the earlier file must stay
};

// earlier: the device path of the earlier version, kept aside until the call returns;
// path: the device path where the new version stands now (the earlier one's name).
using WordFileReplacer = Replacement (*)(const char16_t* earlier, const char16_t* path,
                                         std::u16string* summary);

void SetWordFileReplacer(WordFileReplacer replacer);  // by the program at its start
WordFileReplacer GetWordFileReplacer();               // null: nothing is replaced

}  // namespace pf
