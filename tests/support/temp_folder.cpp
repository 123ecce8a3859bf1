/*
 * Makes and removes a unique folder under the host's temporary directory, and reads and writes
 * whole files as raw bytes.
 */
#include "support/temp_folder.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

TempFolder::TempFolder() {
  std::string pattern = (fs::temp_directory_path() / "verbarium-test-XXXXXX").string();
  char* made = mkdtemp(pattern.data());
  // An empty path marks a failed mkdtemp; the destructor then removes nothing.
  path_ = made ? made : "";
}

TempFolder::~TempFolder() {
  std::error_code ignored;
  if (!path_.empty()) fs::remove_all(path_, ignored);
}

std::string TempFolder::Make(const std::string& relative) const {
  fs::path full = fs::path(path_) / relative;
  std::error_code ignored;
  // Only the parent is created: for "a/b.txt" that is "a", and b.txt is left to the caller.
  fs::create_directories(full.parent_path(), ignored);
  return full.string();
}

std::string ReadHostFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

bool WriteHostFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), std::streamsize(bytes.size()));
  return bool(out);
}
