/*
 * Turns the raw bytes of a word list into UTF-8 text, in stretches of whatever size they arrive.
 * Decode puts the bytes held back by the last call in front of the new ones, settles the encoding
 * once through Start, then hands everything to the UTF-8 or UTF-16 decoder, which leaves an
 * unfinished character in pending_. Count keeps the line number that both decoders name in their
 * messages. ListTextSource feeds a file's chunks through one decoder; DecodeListText does a whole
 * list in a single call.
 */
#include "list_text.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "recording.h"
#include "utf8_text.h"

namespace {

constexpr const char* kSaveAs = "save the list as UTF-8, or as UTF-16 with a byte-order mark";
constexpr size_t kChunkBytes = 64 * 1024;

std::string Hex(unsigned value, int digits) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%0*X", digits, value);
  return text;
}

// How many bytes the UTF-8 sequence led by this byte takes; 0 for no lead byte.
size_t SequenceBytes(uint8_t lead) {
  return lead < 0x80                    ? 1
         : lead >= 0xC2 && lead <= 0xDF ? 2
         : lead >= 0xE0 && lead <= 0xEF ? 3
         : lead >= 0xF0 && lead <= 0xF4 ? 4
                                        : 0;
}

// Whether the `length` bytes at p are one well-formed UTF-8 character (not overlong, not a
// surrogate, not beyond U+10FFFF).
bool WellFormed(const uint8_t* p, size_t length) {
  // Keeps the payload bits of the lead byte: for two, three and four bytes the mask is 0x1F, 0x0F
  // and 0x07. One-byte characters must not come here. C3 B1 gives 3 << 6 | 0x31 = 0xF1.
  uint32_t code = p[0] & (0xFF >> (length + 1));
  for (size_t k = 1; k < length; ++k) {
    if ((p[k] & 0xC0) != 0x80) return false;
    code = code << 6 | (p[k] & 0x3F);
  }
  // Indexed by length, the least code that needs that many bytes: E0 80 80 decodes to 0, below
  // 0x800, and is refused as overlong.
  static constexpr uint32_t kMinimum[] = {0, 0, 0x80, 0x800, 0x10000};
  return code >= kMinimum[length] && code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF);
}

}  // namespace

// Counts line breaks as the CSV reader does: CRLF, LF and a lone CR are one each.
void ListTextDecoder::Count(uint32_t c) {
  // The LF of a CRLF was counted with its CR. The flag is a member, so this holds even when the
  // two fall in different chunks.
  if (c == '\n' && after_cr_) {
    after_cr_ = false;
    line_bytes_ = 0;
    return;
  }
  after_cr_ = c == '\r';
  if (c == '\n' || c == '\r') {
    ++line_;
    line_bytes_ = 0;
  }
}

// Chooses the encoding from the first bytes, and drops a byte-order mark.
bool ListTextDecoder::Start(std::string* work, bool last, std::string* problem) {
  auto starts = [work](const char* mark, size_t size) {
    return work->size() >= size && work->compare(0, size, mark, size) == 0;
  };
  if (starts("\xFF\xFE", 2) || starts("\xFE\xFF", 2)) {
    encoding_ = (*work)[0] == '\xFF' ? Encoding::kUtf16Le : Encoding::kUtf16Be;
    work->erase(0, 2);
    return true;
  }
  // A UTF-8 mark takes three bytes and the zero-byte test below two more, hence five. Until then
  // Decode holds the bytes; with `last`, a shorter list is judged as it is.
  if (work->size() < 5 && !last) return true;  // too few bytes to tell yet
  encoding_ = Encoding::kUtf8;
  if (starts("\xEF\xBB\xBF", 3)) work->erase(0, 3);
  // ASCII with a zero byte beside each character: UTF-16 that did not say so.
  if (work->size() >= 2 && ((*work)[0] == 0) != ((*work)[1] == 0)) {
    *problem = "line 1: UTF-16 without a byte-order mark; " + std::string(kSaveAs);
    return false;
  }
  return true;
}

bool ListTextDecoder::DecodeUtf8(const std::string& work, bool last, std::string* text,
                                 std::string* problem) {
  const size_t start = text->size();
  size_t i = 0;
  while (i < work.size()) {
    const uint8_t byte = uint8_t(work[i]);
    if (byte < 0x80) {
      Count(byte);
      if (byte != '\n' && byte != '\r') ++line_bytes_;
      ++i;
      continue;
    }
    const size_t length = SequenceBytes(byte);
    if (length != 0 && i + length > work.size() && !last) {
      // Perhaps a character that the next bytes complete.
      bool prefix = true;
      for (size_t k = i + 1; k < work.size(); ++k)
        prefix = prefix && (uint8_t(work[k]) & 0xC0) == 0x80;
      if (prefix) {
        pending_ = work.substr(i);
        break;
      }
    }
    // The bounds test must come before WellFormed, which reads `length` bytes. With `last`, a
    // sequence cut off by the end of the list is refused here too.
    if (length == 0 || i + length > work.size() ||
        !WellFormed(reinterpret_cast<const uint8_t*>(work.data()) + i, length)) {
      *problem = "line " + std::to_string(line_) + ": byte " + std::to_string(line_bytes_ + 1) +
                 " of the line (" + Hex(byte, 2) +
                 ") is not UTF-8; is the list in another encoding, such as Latin-1? " +
                 std::string(kSaveAs).replace(0, 1, "S");
      text->resize(start);
      return false;
    }
    after_cr_ = false;
    line_bytes_ += length;
    i += length;
  }
  text->append(work, 0, i);
  return true;
}

bool ListTextDecoder::DecodeUtf16(const std::string& work, bool last, std::string* text,
                                  std::string* problem) {
  const bool big_endian = encoding_ == Encoding::kUtf16Be;
  auto unit_at = [&](size_t at) {
    const unsigned first = uint8_t(work[at]);
    const unsigned second = uint8_t(work[at + 1]);
    return char16_t(big_endian ? first << 8 | second : second << 8 | first);
  };
  const size_t end = work.size() - work.size() % 2;
  size_t at = 0;
  for (; at < end; at += 2) {
    char32_t code = unit_at(at);
    // A high surrogate at the end of the stretch waits in pending_, along with an odd byte after
    // it; with `last` it falls through to the error below.
    if (code >= 0xD800 && code <= 0xDBFF && at + 2 >= end && !last) break;  // its pair follows
    if (code >= 0xD800 && code <= 0xDBFF && at + 2 < end && unit_at(at + 2) >= 0xDC00 &&
        unit_at(at + 2) <= 0xDFFF) {
      at += 2;
      // D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
      code = 0x10000 + ((code - 0xD800) << 10) + (unit_at(at) - 0xDC00);
    } else if (code >= 0xD800 && code <= 0xDFFF) {
      *problem = "line " + std::to_string(line_) + ": not UTF-16: the unit " +
                 Hex(unsigned(code), 4) + " is half of a character; " + kSaveAs;
      return false;
    }
    Count(code);
    AppendUtf8(code, text);
  }
  if (last && at != work.size()) {
    *problem = "line " + std::to_string(line_) +
               ": not UTF-16: the file ends in the middle of a character; " + kSaveAs;
    return false;
  }
  pending_ = work.substr(at);
  return true;
}

bool ListTextDecoder::Decode(const char* bytes, size_t size, bool last, std::string* text,
                             std::string* problem) {
  std::string work = std::move(pending_);
  pending_.clear();
  work.append(bytes, size);
  if (encoding_ == Encoding::kUnknown) {
    if (!Start(&work, last, problem)) return false;
    if (encoding_ == Encoding::kUnknown) {
      pending_ = std::move(work);
      return true;
    }
  }
  return encoding_ == Encoding::kUtf8 ? DecodeUtf8(work, last, text, problem)
                                      : DecodeUtf16(work, last, text, problem);
}

ListTextSource::~ListTextSource() {
  if (fd_ >= 0) close(fd_);
}

bool ListTextSource::Open(const std::string& path, std::string* reason) {
  if (fd_ >= 0) close(fd_);
  ended_ = false;
  // A fresh decoder, so that the encoding, held bytes and line number of an earlier file do not
  // carry over.
  decoder_ = ListTextDecoder();
  fd_ = OpenRegularFile(path, reason);
  return fd_ >= 0;
}

ListTextSource::Result ListTextSource::Read(std::string* text, std::string* problem) {
  if (ended_ || fd_ < 0) return Result::kEnd;
  chunk_.resize(kChunkBytes);
  ssize_t got = 0;
  do {
    got = read(fd_, chunk_.data(), chunk_.size());
  } while (got < 0 && errno == EINTR);
  if (got < 0) {
    *problem = std::string("cannot read: ") + std::strerror(errno);
    return Result::kFault;
  }
  // The end shows only as a read of zero bytes, so Decode runs once more with nothing new, to
  // settle the held ones. A two-byte file "ab" gives kText with no text, then kEnd with "ab": the
  // caller must take the text on kEnd as well.
  ended_ = got == 0;
  if (!decoder_.Decode(chunk_.data(), size_t(got), ended_, text, problem)) return Result::kFault;
  return ended_ ? Result::kEnd : Result::kText;
}

bool DecodeListText(const std::string& bytes, std::string* text, std::string* problem) {
  text->clear();
  text->reserve(bytes.size());
  ListTextDecoder decoder;
  return decoder.Decode(bytes.data(), bytes.size(), true, text, problem);
}
