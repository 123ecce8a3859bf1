/*
 * Reports the progress of a long step on stderr, as a redrawn bar on a terminal, as plain lines
 * when XWF_PROGRESS is "lines", and otherwise not at all. The style is fixed at construction; Step
 * may be called for each item, and Finish ends the bar's line.
 */
#include "progress.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr int kBarWidth = 30;
constexpr auto kQuiet = std::chrono::seconds(2);  // a step shorter than this shows no bar

Progress::Style StyleHere() {
  const char* asked = std::getenv("XWF_PROGRESS");
  if (asked != nullptr && std::strcmp(asked, "lines") == 0) return Progress::Style::kLines;
  return isatty(STDERR_FILENO) ? Progress::Style::kBar : Progress::Style::kNone;
}

}  // namespace

Progress::Progress(std::string what, int total)
    : what_(std::move(what)),
      total_(total > 0 ? total : 1),
      style_(StyleHere()),
      start_(std::chrono::steady_clock::now()) {}

void Progress::Step(int done, const std::string& item) {
  if (style_ == Style::kLines) {
    // Prints only when the whole percentage changes: of 1000 items, 10 to 19 all give 1. The
    // 64-bit product keeps large counts from overflowing.
    const int hundredth = int(int64_t(done) * 100 / total_);
    if (hundredth != last_hundredth_) {
      last_hundredth_ = hundredth;
      std::fprintf(stderr, "%s: %d of %d\n", what_.c_str(), done, total_);
    }
    return;
  }
  if (style_ != Style::kBar) return;
  if (!shown_ && std::chrono::steady_clock::now() - start_ < kQuiet) return;
  shown_ = true;
  // 10 of 40 gives 300 / 40 = 7 marks and 23 dots.
  const int filled = int(int64_t(done) * kBarWidth / total_);
  std::string bar(size_t(filled), '#');
  bar.append(size_t(kBarWidth - filled), '.');
  // \033[K clears what a longer item left on the line.
  std::fprintf(stderr, "\r%s [%s] %d/%d %s\033[K", what_.c_str(), bar.c_str(), done, total_,
               item.c_str());
  std::fflush(stderr);
}

void Progress::Finish() {
  if (shown_) std::fprintf(stderr, "\n");
}
