// The bytes of a word list in text form (CSV, an Anki export) as UTF-8 text: UTF-8 as it
// is, and UTF-16 with a byte-order mark (what spreadsheet programs save as "Unicode text")
// converted; a UTF-8 byte-order mark is dropped. The text is decoded a stretch at a time,
// so that a list of any length is read in the same memory.
#pragma once

#include <cstdint>
#include <string>

// Decodes a list's bytes in order, as they come.
class ListTextDecoder {
 public:
  // Appends the UTF-8 text of the next bytes to *text; `last` when no bytes follow. False
  // with *problem ("line 2: ...") on bytes in another encoding, naming the line of the
  // first byte that does not fit.
  bool Decode(const char* bytes, size_t size, bool last, std::string* text, std::string* problem);

 private:
  enum class Encoding { kUnknown, kUtf8, kUtf16Le, kUtf16Be };
  bool Start(std::string* work, bool last, std::string* problem);
  bool DecodeUtf8(const std::string& work, bool last, std::string* text, std::string* problem);
  bool DecodeUtf16(const std::string& work, bool last, std::string* text, std::string* problem);
  void Count(uint32_t c);

  Encoding encoding_ = Encoding::kUnknown;
  std::string pending_;  // the start of a character that the next bytes complete
  int line_ = 1;
  bool after_cr_ = false;
  uint64_t line_bytes_ = 0;  // of the current line so far, as the file holds them
};

// A list's host file read as text, a stretch at a time.
class ListTextSource {
 public:
  ListTextSource() = default;
  ~ListTextSource();
  ListTextSource(const ListTextSource&) = delete;
  ListTextSource& operator=(const ListTextSource&) = delete;

  // Opens the file; only a regular file is read. False with *reason ("not found", "is not
  // a file", the system's reason).
  bool Open(const std::string& path, std::string* reason);
  enum class Result { kText, kEnd, kFault };
  // Appends the next stretch of text to *text. kFault with *problem: "line 2: ..." for the
  // encoding, "cannot read: ..." for the file.
  Result Read(std::string* text, std::string* problem);

 private:
  int fd_ = -1;
  bool ended_ = false;
  ListTextDecoder decoder_;
  std::string chunk_;
};

// A whole list's bytes at once.
bool DecodeListText(const std::string& bytes, std::string* text, std::string* problem);
