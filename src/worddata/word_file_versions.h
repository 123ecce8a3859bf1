// A new version of a Word File (its list changed and built again, or a newer build given)
// takes over the earlier version's progress word by word: each word of the new file takes
// the scores and the Learning List place of the earlier word with the same text (the n-th
// of a text repeated, the n-th of the earlier ones). Earlier words without a match leave
// the list, which is topped up to its length as when words retire; new words wait in the
// Word File as unseen words do. The score file's format stays as it is.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "worddata/scores.h"

enum class VersionCarry {
  kCarried,    // the new version's progress is written (or there was none to carry)
  kUnrelated,  // no word in common
  kFailed,     // a file could not be read, or the progress not written
};

struct VersionChanges {
  int added = 0;               // words of the new version that the earlier one lacks
  int removed = 0;             // words of the earlier version gone from the new one
  bool progress_kept = false;  // the earlier version had progress, now the new one's
};

// earlier_path: the earlier version (kept aside); new_path: the new version in its place,
// under the name whose score file holds the progress. When the new path is the open Word
// File it is opened again, so that the state in memory is the new version's.
VersionCarry CarryProgressToNewVersion(const char16_t* earlier_path, const char16_t* new_path,
                                       VersionChanges* changes);

// The progress of a new version: `matches[j]` is the earlier word that new word j takes
// over, or -1. The pure part of the carry, for tests.
WordFileProgress CarryProgress(const WordFileProgress& earlier,
                               const std::vector<int32_t>& matches);
// Pairs words by text: for each new word, the earlier word of the same text (in order
// among repeats), or -1; an empty text (a word that could not be read) pairs with none.
std::vector<int32_t> MatchWordsByText(const std::vector<std::u16string>& earlier,
                                      const std::vector<std::u16string>& replacing);

// True once for a path that a new version has just replaced (the program's "add" of it
// then opens it rather than calling it a duplicate).
bool TakeReplacedWordFile(const char16_t* path);
