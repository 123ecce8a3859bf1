// The platform's own notice, for what happens around the program rather than in it (files
// brought in from outside that could not come in): a box across the screen in the look of
// the open-file dialog, a heading over a two-tone rule, a word-wrapped text and one "OK".
// Modal: the owner is disabled until the box is answered (its "OK", Enter, Escape, or the
// program asked to end). A text taller than the screen allows scrolls: a scroll bar, the
// wheel, the arrow keys, Page Up and Down, Home and End, or a drag of the text itself.
#pragma once

#include <string>

#include "platform/ui/window.h"

namespace pf {

constexpr const char* kNoticeBoxClass = "ShellNoticeBox";
constexpr const char* kNoticeButtonClass = "ShellNoticeButton";  // its "OK"

void ShowNoticeBox(Window* owner, const std::u16string& heading, const std::u16string& text);
// For tests and tools: the heading and text an open box shows (empty for another window).
std::u16string NoticeBoxHeading(const Window* box);
std::u16string NoticeBoxText(const Window* box);
// For tests: the first line shown, the lines of the wrapped text and the lines that fit.
struct NoticeBoxScroll {
  int top = 0;
  int lines = 0;
  int page = 0;
};
NoticeBoxScroll GetNoticeBoxScroll(const Window* box);

}  // namespace pf
