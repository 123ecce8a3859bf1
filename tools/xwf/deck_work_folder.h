// The folder a deck package is taken apart in: its collection database and the recordings
// the notes name, beside the output (where there is room for a Word File's worth of
// recordings, unlike a memory-backed /tmp), removed with everything in it when done.
#pragma once

#include <string>

class DeckWorkFolder {
 public:
  DeckWorkFolder() = default;
  DeckWorkFolder(const DeckWorkFolder&) = delete;
  DeckWorkFolder& operator=(const DeckWorkFolder&) = delete;
  ~DeckWorkFolder();

  // Makes a new hidden folder beside `output`; false with *error.
  bool Make(const std::string& output, std::string* error);
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};
