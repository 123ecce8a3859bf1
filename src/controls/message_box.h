// The program's one modal question and notice box ("MyMessageBox"): a caption bar titled
// "Verbarium", an icon, a word-wrapped text and " OK " or " Yes " / " No ". It returns when
// answered, while timers and other windows keep running.
#pragma once

#include "context/message_codes.h"
#include "platform/ui/window.h"

constexpr const char* kMessageBoxClass = "MyMessageBox";
constexpr int kMessageBoxWidth = 210;
constexpr int kMessageBoxYesNoIcon = 13465;  // in the picture library, 32 x 32
constexpr int kMessageBoxNoticeIcon = 13466;

// One of the kAnswer codes; the option index has no effect.
int ShowMessageBox(pf::Window* owner, const char16_t* text, int style, int option_index);
