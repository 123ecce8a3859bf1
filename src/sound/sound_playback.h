// Word sounds (the recordings stored in Word Files) through the sound library, and the
// numbered interface sounds of the program folder through the platform.
#pragma once

// Names the next word sound loaded, for the platform's sound logs: "word INDEX TEXT", the
// word's index in its Word File and its text. A sound loaded unnamed is "word".
void NameNextWordSound(int index, const char16_t* text);
// Loads a word sound without playing it; its duration in milliseconds (0 when it cannot
// be decoded).
int LoadWordSound(const void* image, int size);
// Loads a word sound and starts it; returns its duration in milliseconds at once.
int PlayWordSound(const void* image, int size);
// The interface sounds, by their file numbers.
enum InterfaceSound : int {
  kSoundWrong = 0,     // a wrong answer, or a message box opening
  kSoundComplete = 1,  // a right answer on the last question
  kSoundKeyPress = 2,  // a button or key pressed
  kSoundKeyRelease = 6,
  kSoundRight = 7,  // a right answer with more to come
};
// Starts ProgramFolder + "res/<number>.wav" and returns at once; a missing file plays
// nothing. The sound logs call it "interface NUMBER".
void PlayInterfaceSound(int number);
