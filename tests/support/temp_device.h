// A fresh device root for one test: a TempFolder made the device root, debug output kept
// off stderr (it still goes to the device's debug.log).
#pragma once

#include <string>

#include "support/temp_folder.h"

class TempDevice {
 public:
  TempDevice();
  ~TempDevice();

  const std::string& root() const { return folder_.path(); }
  // root() + "/" + relative, with the folders on the way created.
  std::string Make(const std::string& relative) const { return folder_.Make(relative); }
  // What the program has written to the debug output since the device was made.
  std::string DebugLog() const;

 private:
  TempFolder folder_;
};

// The UTF-16 text of a UTF-8 literal, for device paths in tests.
std::u16string U16(const std::string& utf8);
