// Whether a Word File can be read whole: every word's record, texts and sound inside the
// file. The reader itself reads what is there (a word cut short shows what it holds);
// this tells the learner that a file is damaged when it is opened.
#pragma once

struct WordFileDamage {
  int words = 0;       // the word count the file states
  int unreadable = 0;  // words whose record runs past the end of the file
};

// true when the file opens and some of its words cannot be read whole (*damage says how
// many); false for a whole file, and for one that cannot be opened at all.
bool FindWordFileDamage(const char16_t* path, WordFileDamage* damage);
