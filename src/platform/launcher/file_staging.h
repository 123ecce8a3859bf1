// One file brought in, made ready in a batch folder (platform/launcher/file_import.h): a
// Word File copied and checked, a word list (.csv, .kvtml, an Anki export .txt or .tsv, a
// deck package .apkg) built by `xwf build --tts es`, with --media beside an Anki export.
#pragma once

#include <string>
#include <vector>

namespace pf {

// Empty when staged_path now holds the file's Word File; else why it cannot come in ("not
// a Word File: ...", or the list's own error as xwf gave it, less the list's path). xwf's
// warnings about a list that was built go to stderr.
// A KVTML lesson's meanings may come from another file (platform/launcher/lesson_pairing.h).
std::string StageFile(const std::string& given, const std::string& staged_path,
                      const std::string& meanings = "");
bool IsWordList(const std::string& path);

// A deck package (.apkg) gives a Word File per deck: made by xwf into the new folder
// (beside the batch's other files), their names in *made. Empty, or why not.
bool IsDeckPackage(const std::string& path);
std::string StageDeck(const std::string& given, const std::string& folder,
                      std::vector<std::string>* made);

// How long `xwf build` may take before it is stopped (10 minutes; tests shorten it). The
// child also ends when the program does.
void SetXwfTimeLimit(int milliseconds);

// The xwf tool beside the program: <folder>/xwf (an installed prefix's bin), else the build
// tree's tools/xwf/xwf (also from a test deeper in the tree). Empty when missing; *expected
// then names where it was looked for.
std::string FindXwfTool(std::string* expected);

}  // namespace pf
