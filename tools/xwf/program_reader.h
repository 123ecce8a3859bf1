// Reads a Word File through the program's own reader and sound library, as the trainer
// would. The reader works on device paths and loads the Word File's scores when it opens
// one, so the file is placed in a temporary device of its own (linked, or copied when it
// cannot be linked), which is removed again at the end; nothing is written beside the
// user's file.
#pragma once

#include <string>

struct ProgramWord {
  std::u16string word;
  std::u16string alt_word;
  std::u16string meaning;
  bool has_sound = false;
  int duration_ms = 0;
};

class ProgramReader {
 public:
  ProgramReader() = default;
  ~ProgramReader();
  ProgramReader(const ProgramReader&) = delete;
  ProgramReader& operator=(const ProgramReader&) = delete;

  // False with *error when the temporary device cannot be made or the reader refuses the
  // file (then *error is the reader's fault text, as the program's debug output has it).
  bool Open(const std::string& host_path, std::string* error);
  int WordCount() const;
  // False when the reader returns nothing.
  bool Read(int index, ProgramWord* word);

 private:
  std::string device_root_;  // the temporary device, removed on destruction
};
