// Word sounds (the recordings stored in Word Files) through the sound library, and the
// numbered interface sounds of the program folder through the platform.
#pragma once

// Loads a word sound without playing it; its duration in milliseconds (0 when it cannot
// be decoded).
int LoadWordSound(const void* image, int size);
// Loads a word sound and starts it; returns its duration in milliseconds at once.
int PlayWordSound(const void* image, int size);
// Starts ProgramFolder + "res/<number>.wav" and returns at once; a missing file plays
// nothing. 0 message box or wrong answer, 1 last right answer, 2 press, 6 release,
// 7 right answer.
void PlayInterfaceSound(int number);
