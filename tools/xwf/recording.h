// Host files a word list points at: the list itself and the words' recordings.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A sound's size is stored as a u32; keep well below it so that the file's offsets fit.
constexpr uint64_t kMaxRecordingBytes = 64u << 20;

// Opens a host file for reading, only when it is a regular file: checked before opening and
// again on the descriptor, and opened without waiting, so that a FIFO or a device named as
// a list or a recording never holds the tool. -1 with *reason ("not found", "is not a
// file", the system's reason).
int OpenRegularFile(const std::string& path, std::string* reason);

// The whole file. False with *reason ("not found", "is not a file", the system's reason).
bool ReadHostBytes(const std::string& path, std::string* bytes, std::string* reason);
// The same into bytes, refusing a file larger than limit ("larger than 1 GiB").
bool ReadHostFile(const std::string& path, uint64_t limit, std::vector<uint8_t>* bytes,
                  std::string* reason);

enum class RecordingCheck { kPlayable, kMissing, kRefused };

// Whether the file at `path` is a recording the program's sound library can play; its size
// when it is. Its bytes are not kept: a list's recordings are read again one at a time when
// the Word File is written. `name` is how the list names the file. kMissing when nothing is
// there; kRefused with *problem ("rec/a.wav is not a recording the program can play",
// "rec/a.wav is larger than 64 MiB", "rec/a.wav: is not a file").
RecordingCheck CheckRecording(const std::string& path, const std::string& name, uint64_t* size,
                              std::string* problem);

// The bytes of a recording checked before. False with *problem ("recording PATH: ...") when
// it cannot be read now or its size is no longer the one checked.
bool ReadRecording(const std::string& path, uint64_t size, std::vector<uint8_t>* bytes,
                   std::string* problem);
