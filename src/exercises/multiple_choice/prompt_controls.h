// The exercise's prompt controls and counter: the speaker button and the QuestionDisplay of
// Word MC and Meaning MC, and the exercise counter of every variant.
#pragma once

#include "exercises/multiple_choice/multiple_choice.h"
#include "platform/ui/window.h"

// The speaker button at (W - 31, 7), W the main window's width, then the QuestionDisplay.
void CreatePromptControls(pf::Window* window, ChoiceVariant variant, int main_width);
void SetPromptText(const char16_t* text);
void StartPromptSpeaker(int ms);
bool PromptSpeakerPlaying();
void CreateCounter(pf::Window* window, int total);
void SetCounterCurrent(int number);
void DestroyPromptDisplay();
void DestroyPromptSpeaker();
void DestroyCounter();
