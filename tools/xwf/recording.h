// Host files a word list points at: the list itself and the words' recordings.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The whole file. False with *reason ("not found", "is not a file", the system's reason).
bool ReadHostBytes(const std::string& path, std::string* bytes, std::string* reason);

// A word's recording: the file's bytes, stored as they are, when the program's sound
// library can play them. `name` is how the list names the file. False with *problem
// ("rec/a.wav: not found", "rec/a.wav is not a recording the program can play", "rec/a.wav
// is larger than 64 MiB").
bool LoadRecording(const std::string& path, const std::string& name, std::vector<uint8_t>* sound,
                   std::string* problem);
