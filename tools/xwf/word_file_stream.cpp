/*
 * Writes a Word File front to back while collecting record offsets in memory, then fills in the
 * table last. Start must come first, then Add once for each word promised, then Finish, which
 * alone commits the file.
 */
#include "word_file_stream.h"

#include "word_file_layout.h"

namespace {

void SetU32(std::vector<uint8_t>* out, size_t at, uint32_t value) {
  for (int i = 0; i < 4; ++i)
    (*out)[at + size_t(i)] = uint8_t(value >> (8 * i));
}

}  // namespace

uint64_t WordRecordBytes(const WordFileEntry& texts, uint64_t sound_size) {
  return RecordHeadBytes(texts) + sound_size;
}

bool WordFileStream::Start(const std::string& host_path, size_t word_count, std::string* error) {
  added_ = 0;
  // The table's length also keeps the promised word count, which Add and Finish check against.
  table_.assign(4 * word_count, 0);
  std::vector<uint8_t> header(kWordFileHeaderBytes, 0);
  SetU32(&header, kWordCountOffset, uint32_t(word_count));
  return file_.Start(host_path, error) && file_.Append(header.data(), header.size(), error) &&
         file_.Reserve(table_.size(), error);
}

bool WordFileStream::Fits(uint64_t record_bytes) const {
  return file_.size() + record_bytes <= kMaxWordFileBytes;
}

bool WordFileStream::Add(const WordFileEntry& texts, const std::vector<uint8_t>& sound,
                         std::string* error) {
  if (4 * added_ >= table_.size()) {
    *error = "more words than the file was started with";
    return false;
  }
  if (!Fits(WordRecordBytes(texts, sound.size()))) {
    *error = "the Word File would be more than 4 GiB";
    return false;
  }
  // The offset must be taken before the record is appended. With two words the first is 5652 + 8 =
  // 5660.
  SetU32(&table_, 4 * added_, uint32_t(file_.size()));
  ++added_;
  head_.clear();
  PutRecordHead(texts, uint32_t(sound.size()), &head_);
  return file_.Append(head_.data(), head_.size(), error) &&
         file_.Append(sound.data(), sound.size(), error);
}

bool WordFileStream::Finish(std::string* error) {
  if (4 * added_ != table_.size()) {
    *error = "fewer words than the file was started with";
    file_.Abandon();
    return false;
  }
  // The table replaces its reserved space before the commit, so the file put in place has its
  // offsets.
  return file_.Overwrite(kWordFileHeaderBytes, table_.data(), table_.size(), error) &&
         file_.Commit(error);
}
