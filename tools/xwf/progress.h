// Progress of a long step on stderr. On a terminal, a bar redrawn in place, once the step
// has taken a few seconds (a quick build shows none); elsewhere nothing, so that logs and
// the program's notices hold only what matters. XWF_PROGRESS=lines in the environment asks
// for a plain line at each hundredth instead (the page's worker shows them).
#pragma once

#include <chrono>
#include <string>

class Progress {
 public:
  enum class Style { kNone, kBar, kLines };

  Progress(std::string what, int total);
  void Step(int done, const std::string& item);
  void Finish();

 private:
  std::string what_;
  int total_;
  Style style_;
  std::chrono::steady_clock::time_point start_;
  bool shown_ = false;
  int last_hundredth_ = -1;
};
