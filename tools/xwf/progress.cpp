/*
 * Shows on stderr how far a counted job has got; Finish ends the line a terminal bar leaves open,
 * so it comes after the last Step.
 */
#include "progress.h"

#include <unistd.h>

#include <cstdio>

namespace {
constexpr int kBarWidth = 30;
}

// A total below 1 becomes 1, which keeps the divisions in Step defined.
Progress::Progress(std::string what, int total)
    : what_(std::move(what)), total_(total > 0 ? total : 1), terminal_(isatty(STDERR_FILENO)) {}

void Progress::Step(int done, const std::string& item) {
  if (terminal_) {
    // Expects done within 0..total_; 7 of 20 fills 10 cells.
    int filled = done * kBarWidth / total_;
    std::string bar(size_t(filled), '#');
    bar.append(size_t(kBarWidth - filled), '.');
    // \033[K clears what a longer item left on the line.
    std::fprintf(stderr, "\r%s [%s] %d/%d %s\033[K", what_.c_str(), bar.c_str(), done, total_,
                 item.c_str());
    std::fflush(stderr);
    return;
  }
  int tenth = done * 10 / total_;
  // Starting from -1 lets the first call print.
  if (tenth != last_tenth_) {
    last_tenth_ = tenth;
    std::fprintf(stderr, "%s: %d of %d\n", what_.c_str(), done, total_);
  }
}

void Progress::Finish() {
  if (terminal_) std::fprintf(stderr, "\n");
}
