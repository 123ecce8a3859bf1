// A Word File written as a stream, one word at a time, so that only the word at hand and
// the offset table are held in memory: the header and the space of the offset table first,
// then each record as its recording is read or made, then the table. The bytes are those
// BuildWordFileImage gives for the same words. The file is put in place as a whole, or
// left as it was when it already holds these bytes (see FileReplacement).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "file_replacement.h"
#include "word_file_writer.h"

// Record offsets are u32: the whole file must stay below 4 GiB.
constexpr uint64_t kMaxWordFileBytes = 0xFFFFFFFFu;

// What a record of these texts and a sound of this size takes in the file.
uint64_t WordRecordBytes(const WordFileEntry& texts, uint64_t sound_size);

class WordFileStream {
 public:
  // False with *error (the system's reason) when the output cannot be made.
  bool Start(const std::string& host_path, size_t word_count, std::string* error);
  // Whether a record of that many bytes still fits below kMaxWordFileBytes.
  bool Fits(uint64_t record_bytes) const;
  // The next word: its texts (texts.sound is not looked at) and its sound's bytes.
  bool Add(const WordFileEntry& texts, const std::vector<uint8_t>& sound, std::string* error);
  // Writes the offset table and puts the file in place; every word must have been added.
  bool Finish(std::string* error);

  uint64_t size() const { return file_.size(); }
  bool unchanged() const { return file_.unchanged(); }

 private:
  FileReplacement file_;
  std::vector<uint8_t> table_;  // the offset table's bytes
  size_t added_ = 0;
  std::vector<uint8_t> head_;
};
