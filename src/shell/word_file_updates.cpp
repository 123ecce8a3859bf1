/*
 * Registers with the platform a callback that carries progress from an earlier Word File to its
 * new version, and words the line telling what changed. The callback maps the outcome of
 * CarryProgressToNewVersion to the platform's own; an unrelated or failed carry returns before any
 * summary is written, and a successful one gets its line from DescribeNewVersion.
 */
#include "shell/word_file_updates.h"

#include "platform/files.h"
#include "platform/shell/word_file_replacement.h"
#include "platform/text.h"
#include "worddata/word_library.h"

namespace {

std::string Words(int count, bool first) {
  // The noun goes with the first count only: 5 added and 1 removed give "5 words " and then "1 ".
  return std::to_string(count) + (first ? (count == 1 ? " word " : " words ") : " ");
}

pf::Replacement ReplaceWithNewVersion(const char16_t* earlier, const char16_t* path,
                                      std::u16string* summary) {
  VersionChanges changes;
  const VersionCarry carry = CarryProgressToNewVersion(earlier, path, &changes);
  if (carry == VersionCarry::kUnrelated) return pf::Replacement::kUnrelated;
  if (carry == VersionCarry::kFailed) return pf::Replacement::kFailed;
  char16_t display_name[pf::kMaxPath];
  MakeDisplayName(path, display_name, pf::kMaxPath);
  *summary = DescribeNewVersion(display_name, changes);
  return pf::Replacement::kReplaced;
}

}  // namespace

void InstallWordFileReplacer() {
  pf::SetWordFileReplacer(ReplaceWithNewVersion);
}

std::u16string DescribeNewVersion(const std::u16string& display_name,
                                  const VersionChanges& changes) {
  std::string line;
  if (changes.added > 0) line = Words(changes.added, true) + "added";
  if (changes.removed > 0) {
    line += line.empty() ? Words(changes.removed, true) : ", " + Words(changes.removed, false);
    line += "removed";
  }
  if (line.empty()) line = "the same words";
  if (changes.progress_kept) line += "; progress kept";
  return display_name + u": " + pf::Utf8ToUtf16(line);
}
