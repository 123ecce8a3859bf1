// A fresh host folder for one test, removed again at the end of the test.
#pragma once

#include <string>

class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::string& path() const { return path_; }
  // path() + "/" + relative, with the folders on the way created.
  std::string Make(const std::string& relative) const;

 private:
  std::string path_;
};

// Reads or writes a whole host file.
std::string ReadHostFile(const std::string& path);
bool WriteHostFile(const std::string& path, const std::string& bytes);
