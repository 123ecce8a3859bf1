// One running copy per device folder. The first copy holds an exclusive lock on the
// device root for its lifetime and answers other copies over a local socket named after
// the root's real path: which top-level windows it has, requests to come to the front, and
// files a later copy was given. A later copy finds the lock taken and reaches the first one
// through the window system's FindWindow and SetForegroundWindow, and hands its files over.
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

// The socket's name (abstract namespace) for a device root: one per real path.
std::string CopySocketName(const std::string& device_root);

// A later copy (after Start returned false): hands a batch it staged to the first copy,
// which offers it to its program. false when the first copy did not take it.
bool HandBatchToFirstCopy(const StagedBatch& batch);
// A later copy given files: stages them (lines on stderr for those that cannot come in) and
// hands the batch to the first copy. false, with a line on stderr and the batch removed,
// when the first copy did not take it.
bool HandFilesToFirstCopy(const std::vector<std::string>& host_paths);

}  // namespace pf
