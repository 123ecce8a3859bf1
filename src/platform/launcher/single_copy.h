// One running copy per device folder. The first copy holds an exclusive lock on the
// device root for its lifetime and answers other copies over a local socket named after
// the root's real path, in a folder only the user can reach: which top-level windows it
// has, requests to come to the front, and files a later copy was given. A later copy finds
// the lock taken, hands its files over and brings the first one to the front; it never
// runs the program itself (two copies would overwrite each other's saves).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/launcher/file_import.h"

namespace pf {

class SingleCopy {
 public:
  SingleCopy();
  ~SingleCopy();  // stops answering and lets the lock go
  SingleCopy(const SingleCopy&) = delete;
  SingleCopy& operator=(const SingleCopy&) = delete;

  // Takes the lock on the device root. true: this is the first copy, and it answers
  // others from now on. false: another copy runs (or the root cannot be locked); the
  // window system now looks for windows in that copy too.
  bool Start(const std::string& device_root);
  bool IsFirstCopy() const { return lock_fd_ >= 0; }

 private:
  struct Listener;
  int lock_fd_ = -1;
  std::unique_ptr<Listener> listener_;
};

// Where the sockets are: $XDG_RUNTIME_DIR/verbarium, else (no such folder, or a path too
// long for a socket's address) /tmp/verbarium-UID; a folder of mode 0700 that a copy
// makes, and uses only while it is the user's and closed to others.
std::string CopySocketFolder();
// The socket's path for a device root: one per real path, in CopySocketFolder.
std::string CopySocketPath(const std::string& device_root);

// A program's start: Start, and for a later copy what it does instead of running the
// program. true: this is the first copy (perhaps only after the first one ended while this
// one waited) and runs the program. false: it ends with *exit_code: 0 once the first copy
// took the files and came to the front, 1 (with a line on stderr) when it did not within
// wait_ms, stopped or still starting.
bool StartAsOnlyCopy(SingleCopy* copy, const std::string& device_root,
                     const std::vector<std::string>& files, int wait_ms, int* exit_code);

// A later copy (after Start returned false): hands a batch it staged to the first copy,
// which offers it to its program. false when the first copy did not take it.
bool HandBatchToFirstCopy(const StagedBatch& batch);
// A later copy given files: stages them (lines on stderr for those that cannot come in) and
// hands the batch to the first copy. false, with a line on stderr and the batch removed,
// when the first copy did not take it.
bool HandFilesToFirstCopy(const std::vector<std::string>& host_paths);

}  // namespace pf
