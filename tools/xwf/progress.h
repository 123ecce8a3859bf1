// Progress of a long step on stderr: a bar redrawn in place on a terminal, a plain line
// every tenth of the way otherwise (build logs).
#pragma once

#include <string>

class Progress {
 public:
  Progress(std::string what, int total);
  void Step(int done, const std::string& item);
  void Finish();

 private:
  std::string what_;
  int total_;
  bool terminal_;
  int last_tenth_ = -1;
};
