/*
 * Opens and reads the list and its recordings from the host's file system. Both public readers and
 * both recording functions go through ReadWhole, which takes its descriptor from OpenRegularFile
 * and refuses a file over the limit before making room for it. A recording is read twice:
 * CheckRecording loads it once to learn whether it plays and hands back its size, then
 * ReadRecording fetches the bytes later and compares them with that size.
 */
#include "recording.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/audio/sound_library.h"

int OpenRegularFile(const std::string& path, std::string* reason) {
  struct stat info;
  if (stat(path.c_str(), &info) != 0) {
    *reason = errno == ENOENT || errno == ENOTDIR ? "not found" : std::strerror(errno);
    return -1;
  }
  if (!S_ISREG(info.st_mode)) {
    *reason = "is not a file";
    return -1;
  }
  // What the name stands for may change between the check and the open.
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) {
    *reason = errno == ENOENT || errno == ENOTDIR ? "not found" : std::strerror(errno);
    return -1;
  }
  // This looks at the file that was really opened, so a FIFO put in place of the name after the
  // first check is still turned away.
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    *reason = "is not a file";
    close(fd);
    return -1;
  }
  // O_NONBLOCK was needed for the open alone; the descriptor is handed over in ordinary blocking
  // mode.
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return fd;
}

namespace {

// Reads the whole regular file into *bytes (a std::string or a byte vector), sized once
// from the file's length. limit: larger files are refused with "larger than ...".
template <typename Bytes>
bool ReadWhole(const std::string& path, uint64_t limit, Bytes* bytes, std::string* reason) {
  const int fd = OpenRegularFile(path, reason);
  if (fd < 0) return false;
  struct stat info;
  bool ok = fstat(fd, &info) == 0;
  if (!ok) {
    *reason = std::strerror(errno);
  } else if (uint64_t(info.st_size) > limit) {
    *reason = limit % (1u << 30) == 0 ? "larger than " + std::to_string(limit >> 30) + " GiB"
                                      : "larger than " + std::to_string(limit >> 20) + " MiB";
    ok = false;
  }
  if (ok) bytes->resize(size_t(info.st_size));
  size_t done = 0;
  // One read may return fewer bytes than asked for, so the loop goes on from done. The length
  // taken at the start is the most that is read, even if the file grows meanwhile.
  while (ok && done < bytes->size()) {
    const ssize_t got = read(fd, bytes->data() + done, bytes->size() - done);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      *reason = std::strerror(errno);
      ok = false;
    } else if (got == 0) {
      bytes->resize(done);  // the file was cut while it was read
    } else {
      done += size_t(got);
    }
  }
  close(fd);
  if (!ok) bytes->clear();
  return ok;
}

}  // namespace

bool ReadHostFile(const std::string& path, uint64_t limit, std::vector<uint8_t>* bytes,
                  std::string* reason) {
  return ReadWhole(path, limit, bytes, reason);
}

bool ReadHostBytes(const std::string& path, std::string* bytes, std::string* reason) {
  // INT32_MAX is no multiple of 1 GiB, so a refusal here reads "larger than 2047 MiB".
  return ReadWhole(path, uint64_t(INT32_MAX), bytes, reason);
}

RecordingCheck CheckRecording(const std::string& path, const std::string& name, uint64_t* size,
                              std::string* problem) {
  std::vector<uint8_t> bytes;
  std::string reason;
  if (!ReadWhole(path, kMaxRecordingBytes, &bytes, &reason)) {
    // The wording set in OpenRegularFile is what tells a missing file from a refused one; change
    // both together.
    if (reason == "not found") return RecordingCheck::kMissing;
    *problem = reason.rfind("larger than", 0) == 0 ? name + " is " + reason : name + ": " + reason;
    return RecordingCheck::kRefused;
  }
  pf::SoundSample* sample = pf::SoundLoadFromMemory(bytes.data(), bytes.size());
  const bool playable = sample != nullptr;
  pf::SoundFreeSample(sample);
  if (!playable) {
    *problem = name + " is not a recording the program can play";
    return RecordingCheck::kRefused;
  }
  *size = bytes.size();
  return RecordingCheck::kPlayable;
}

bool ReadRecording(const std::string& path, uint64_t size, std::vector<uint8_t>* bytes,
                   std::string* problem) {
  std::string reason;
  if (!ReadWhole(path, kMaxRecordingBytes, bytes, &reason)) {
    *problem = "recording " + path + ": " + reason;
    return false;
  }
  if (bytes->size() != size) {
    *problem = "recording " + path + " changed while the Word File was made";
    return false;
  }
  return true;
}
