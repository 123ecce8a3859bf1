// A host file replaced by a new one that is written as a stream: the bytes go to a
// temporary file beside the target, which is flushed and renamed over the target only when
// it is complete, so a failed or interrupted write leaves the target as it was and nothing
// beside it. A target that already holds exactly the new bytes is not written at all: the
// new bytes are compared with it as they come, and only from the first difference on is
// the temporary file filled (with the target's equal part first). A new file gets the
// learner's umask; temporary files of the same target that a killed build left are
// removed at the next start.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class FileReplacement {
 public:
  FileReplacement() = default;
  ~FileReplacement();  // an unfinished replacement is abandoned
  FileReplacement(const FileReplacement&) = delete;
  FileReplacement& operator=(const FileReplacement&) = delete;

  // Makes the temporary file. False with *error (the system's reason).
  bool Start(const std::string& target, std::string* error);
  bool Append(const void* data, size_t size, std::string* error);
  // Appends `size` bytes whose value is given later by Overwrite. Every reserved byte must
  // be overwritten before Commit.
  bool Reserve(size_t size, std::string* error);
  // Writes over bytes appended or reserved before.
  bool Overwrite(uint64_t offset, const void* data, size_t size, std::string* error);
  // Puts the new file in place (flushed, the target's permissions kept), or leaves an
  // unchanged target as it is.
  bool Commit(std::string* error);
  // Removes the temporary file; the target stays as it was.
  void Abandon();

  uint64_t size() const { return size_; }
  bool unchanged() const { return unchanged_; }

 private:
  bool Fail(std::string* error, const char* what = nullptr);
  bool Diverge(std::string* error);
  bool Flush(std::string* error);
  bool SameAsTarget(uint64_t offset, const uint8_t* data, size_t size);

  std::string target_;
  std::string temp_;
  int temp_fd_ = -1;
  int target_fd_ = -1;  // open while the new bytes may still equal the target's
  uint64_t target_size_ = 0;
  unsigned target_mode_ = 0644;  // a replaced file's own; a new one's from the umask
  uint64_t size_ = 0;
  std::vector<uint8_t> buffer_;  // appended bytes not yet written to the temporary file
  std::vector<uint8_t> compare_;
  bool unchanged_ = false;
};
