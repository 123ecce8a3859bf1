// The styles and answers of the program's one message box, for every layer that asks a
// question through ShowProgramMessage.
#pragma once

constexpr int kMessageBoxOk = 1;     // style: " OK "
constexpr int kMessageBoxYesNo = 2;  // style: " Yes " and " No "

constexpr int kAnswerYes = 2;  // " OK " or " Yes "
constexpr int kAnswerOk = 2;
constexpr int kAnswerNo = 1;
constexpr int kAnswerClosed = 0;    // the close box
constexpr int kAnswerNoOwner = -1;  // no owner window, or another box waiting: nothing shown
