// xwf show FILE.xwf [INDEX ...]: the word count and, per word, its texts and its sound.
// The texts and the duration come from the program's reader and sound library, so a file
// shows as the program reads it (a text over 255 units cut, with a warning); the fourth
// text, which the reader drops, and the sound's size and format come from the tool's own
// walk over the file.
#include <cstdio>
#include <cstdlib>

#include "commands.h"
#include "platform/audio/sound_library.h"
#include "platform/text.h"
#include "program_reader.h"
#include "word_file_layout.h"

namespace {

// Tabs and line breaks inside a text would break the columns.
std::string Column(const std::u16string& text) {
  std::u16string shown = text.substr(0, text.find(u'\0'));
  std::string utf8 = pf::Utf16ToUtf8(shown.c_str(), shown.size());
  std::string out;
  for (char c : utf8) {
    if (c == '\t') {
      out += "\\t";
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\r') {
      out += "\\r";
    } else if (c == '\\') {
      out += "\\\\";
    } else {
      out += c;
    }
  }
  return out;
}

bool ParseIndex(const std::string& arg, long* index) {
  if (arg.empty() || arg.size() > 9) return false;
  for (char c : arg) {
    if (c < '0' || c > '9') return false;
  }
  *index = std::strtol(arg.c_str(), nullptr, 10);
  return true;
}

}  // namespace

int RunShow(const std::vector<std::string>& args) {
  constexpr const char* kUsage = "usage: xwf show FILE.xwf [INDEX ...]";
  if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
    std::printf(
        "%s\nShows the words of a Word File (or those of the indexes given) as the "
        "program reads them.\n",
        kUsage);
    return kExitOk;
  }
  if (args.empty() || args[0].empty() || args[0][0] == '-') return Fail(kExitUsage, kUsage);
  const std::string& path = args[0];
  std::vector<long> indexes;
  for (size_t i = 1; i < args.size(); ++i) {
    long index = 0;
    if (!ParseIndex(args[i], &index)) {
      return Fail(kExitUsage, "\"" + args[i] + "\" is not a word index; " + kUsage);
    }
    indexes.push_back(index);
  }

  std::vector<uint8_t> image;
  std::string error;
  if (!ReadToolInput(path, &image, &error)) return Fail(kExitBadInput, error);
  // What the program refuses is named as the program names it; the tool's own walk then
  // finds what the program reads in spite of damage (a record past the end, say).
  ProgramReader reader;
  if (!reader.Open(path, &error)) return Fail(kExitBadInput, path + ": " + error);
  std::vector<WordRecordLayout> layout;
  if (!ParseWordFileLayout(image, &layout, &error)) return Fail(kExitBadInput, path + ": " + error);
  for (long index : indexes) {
    if (index >= long(layout.size())) {
      return Fail(kExitBadInput, path + ": no word " + std::to_string(index) + " (the file has " +
                                     std::to_string(layout.size()) +
                                     (layout.size() == 1 ? " word)" : " words)"));
    }
  }
  if (indexes.empty()) {
    for (size_t i = 0; i < layout.size(); ++i)
      indexes.push_back(long(i));
  }

  if (reader.WordCount() != int(layout.size())) {
    return Fail(kExitBadInput, path + ": the program's reader sees " +
                                   std::to_string(reader.WordCount()) + " words, the file has " +
                                   std::to_string(layout.size()));
  }
  std::printf("%s: %zu words\n", path.c_str(), layout.size());
  std::printf("index\tword\talt_word\tmeaning\tfourth_text\tsound_bytes\tformat\tduration_ms\n");
  for (long index : indexes) {
    ProgramWord word;
    if (!reader.Read(int(index), &word)) {
      return Fail(kExitBadInput,
                  path + ": the program's reader cannot read word " + std::to_string(index));
    }
    const WordRecordLayout& record = layout[size_t(index)];
    for (int t = 0; t < 3; ++t) {
      if (record.texts[t].size() <= kReaderTextUnits) continue;
      std::fprintf(stderr,
                   "xwf: warning: %s: word %ld: %s is %zu UTF-16 units long; shown cut to %zu, "
                   "as the program reads it\n",
                   path.c_str(), index, kWordFieldNames[t], record.texts[t].size(),
                   kReaderTextUnits);
    }
    const char* format = "-";
    if (record.sound_size > 0) {
      format = pf::SoundFormatName(image.data() + record.sound_offset, record.sound_size);
    }
    std::printf("%ld\t%s\t%s\t%s\t%s\t%u\t%s\t%d\n", index, Column(word.word).c_str(),
                Column(word.alt_word).c_str(), Column(word.meaning).c_str(),
                Column(record.texts[3]).c_str(), record.sound_size, format,
                word.has_sound ? word.duration_ms : 0);
  }
  return kExitOk;
}
