// The sound log file (audio_output.h tells its lines). A sound's end is known at its start
// (its start plus its length) unless it is cut first, so every sound stays pending until a
// later moment shows which of the two came.
#include <algorithm>
#include <cstdio>
#include <mutex>
#include <string>
#include <vector>

#include "platform/audio/output_control.h"
#include "platform/runtime.h"
#include "platform/text.h"

namespace pf {
namespace {

struct Pending {
  uint64_t sound = 0;   // the output's number
  uint64_t number = 0;  // the log's: 1 for the first sound it saw
  uint32_t end = 0;     // start plus length
  int length_ms = 0;
  std::string what;  // UTF-8, one line
};

struct SoundLog {
  std::mutex mutex;
  std::FILE* file = nullptr;
  std::vector<Pending> playing;  // in start order
  uint64_t last_number = 0;
};

SoundLog& TheLog() {
  static SoundLog log;
  return log;
}

bool Reached(uint32_t now, uint32_t time) {
  return int32_t(now - time) >= 0;
}

std::string OneLine(const std::u16string& text) {
  std::u16string line = text;
  for (char16_t& unit : line) {
    if (unit < u' ' || unit == 0x7F || unit == 0x2028 || unit == 0x2029) unit = u' ';
  }
  return Utf16ToUtf8(line.c_str(), line.size());
}

void WriteLine(SoundLog& log, uint32_t time, const char* event, const Pending& sound) {
  std::fprintf(log.file, "%u %s %llu %d %s\n", unsigned(time), event,
               static_cast<unsigned long long>(sound.number), sound.length_ms, sound.what.c_str());
}

// Writes the ends of every sound whose end has come by now, earliest first.
void WriteEndsUpTo(SoundLog& log, uint32_t now) {
  std::vector<Pending> ended;
  auto it = std::stable_partition(log.playing.begin(), log.playing.end(),
                                  [now](const Pending& p) { return !Reached(now, p.end); });
  ended.assign(it, log.playing.end());
  log.playing.erase(it, log.playing.end());
  std::stable_sort(ended.begin(), ended.end(),
                   [](const Pending& a, const Pending& b) { return int32_t(a.end - b.end) < 0; });
  for (const Pending& sound : ended)
    WriteLine(log, sound.end, "end", sound);
}

}  // namespace

bool OpenSoundLog(const std::string& host_path) {
  CloseSoundLog();
  SoundLog& log = TheLog();
  std::lock_guard<std::mutex> lock(log.mutex);
  log.file = std::fopen(host_path.c_str(), "wb");
  if (log.file == nullptr) return false;
  log.last_number = 0;
  std::fputs("# verbarium sound log 1: TIME EVENT SOUND LENGTH WHAT\n", log.file);
  std::fflush(log.file);
  return true;
}

void CloseSoundLog() {
  SoundLog& log = TheLog();
  std::lock_guard<std::mutex> lock(log.mutex);
  if (log.file == nullptr) return;
  const uint32_t now = GetTickCount();
  WriteEndsUpTo(log, now);
  for (const Pending& sound : log.playing)
    WriteLine(log, now, "cut", sound);
  log.playing.clear();
  std::fclose(log.file);
  log.file = nullptr;
}

namespace audio {

void LogSoundStart(uint64_t sound, uint32_t now, int length_ms, const std::u16string& what) {
  SoundLog& log = TheLog();
  std::lock_guard<std::mutex> lock(log.mutex);
  if (log.file == nullptr || sound == 0) return;
  WriteEndsUpTo(log, now);
  Pending started{sound, ++log.last_number, now + uint32_t(std::max(length_ms, 0)), length_ms,
                  OneLine(what)};
  WriteLine(log, now, "start", started);
  log.playing.push_back(std::move(started));
  std::fflush(log.file);
}

void NoteSoundCut(uint64_t sound) {
  SoundLog& log = TheLog();
  std::lock_guard<std::mutex> lock(log.mutex);
  if (log.file == nullptr || sound == 0) return;
  const uint32_t now = GetTickCount();
  WriteEndsUpTo(log, now);
  auto it = std::find_if(log.playing.begin(), log.playing.end(),
                         [sound](const Pending& p) { return p.sound == sound; });
  if (it != log.playing.end()) {
    WriteLine(log, now, "cut", *it);
    log.playing.erase(it);
  }
  std::fflush(log.file);
}

}  // namespace audio
}  // namespace pf
