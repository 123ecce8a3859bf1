/*
 * Makes a uniquely named folder beside the output and deletes it, contents included, when its
 * owner object goes away.
 */
#include "deck_work_folder.h"

#include <stdlib.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <vector>

DeckWorkFolder::~DeckWorkFolder() {
  if (path_.empty()) return;
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

bool DeckWorkFolder::Make(const std::string& output, std::string* error) {
  std::filesystem::path beside = std::filesystem::path(output).parent_path();
  if (beside.empty()) beside = ".";
  std::string pattern = (beside / ".xwf-deck-XXXXXX").string();
  // mkdtemp writes the name it chose over the X's, so it needs a writable copy ending in a NUL.
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  if (mkdtemp(name.data()) == nullptr) {
    *error = output + ": cannot write: " + std::strerror(errno);
    return false;
  }
  path_ = name.data();
  return true;
}
