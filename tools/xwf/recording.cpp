#include "recording.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/audio/sound_library.h"

namespace fs = std::filesystem;

namespace {
// A sound's size is stored as a u32; keep well below it so that the file's offsets fit.
constexpr uintmax_t kMaxSoundBytes = 64u << 20;
}  // namespace

bool ReadHostBytes(const std::string& path, std::string* bytes, std::string* reason) {
  std::error_code code;
  if (!fs::is_regular_file(path, code)) {
    *reason = fs::exists(path, code) ? "is not a file" : "not found";
    return false;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    *reason = std::strerror(errno);
    return false;
  }
  std::ostringstream out;
  out << in.rdbuf();
  if (in.bad()) {
    *reason = "read error";
    return false;
  }
  *bytes = out.str();
  return true;
}

bool LoadRecording(const std::string& path, const std::string& name, std::vector<uint8_t>* sound,
                   std::string* problem) {
  std::string bytes;
  std::string reason;
  std::error_code code;
  if (fs::is_regular_file(path, code) && fs::file_size(path, code) > kMaxSoundBytes) {
    *problem = name + " is larger than 64 MiB";
    return false;
  }
  if (!ReadHostBytes(path, &bytes, &reason)) {
    *problem = name + ": " + reason;
    return false;
  }
  pf::SoundSample* sample = pf::SoundLoadFromMemory(bytes.data(), bytes.size());
  const bool playable = sample != nullptr;
  pf::SoundFreeSample(sample);
  if (!playable) {
    *problem = name + " is not a recording the program can play";
    return false;
  }
  sound->assign(bytes.begin(), bytes.end());
  return true;
}
