// xwf build LIST -o NAME.xwf [--tts VOICE [--opus]] [--word LANG] [--meaning LANG]
//           [--meanings FILE] [--media DIR]
// The list is read and checked whole first; then the Word File is written as a stream,
// each word's recording read or synthesised as its turn comes, so that memory holds the
// list's texts and one recording at a time.
#include <cctype>
#include <cstdio>
#include <filesystem>

#include "commands.h"
#include "platform/text.h"
#include "progress.h"
#include "speech.h"
#include "word_file_layout.h"
#include "word_file_stream.h"
#include "word_list.h"

namespace {

constexpr const char* kUsage =
    "usage: xwf build LIST -o NAME.xwf [--tts VOICE [--opus]] [--word LANG] [--meaning LANG] "
    "[--meanings FILE] [--media DIR]";

constexpr const char* kHelp =
    "usage: xwf build LIST -o NAME.xwf [--tts VOICE [--opus]] [--word LANG] [--meaning LANG]\n"
    "                 [--meanings FILE] [--media DIR]\n"
    "Makes the Word File NAME.xwf (the extension is added when NAME has none) from a word\n"
    "list; the list's extension says what kind it is:\n"
    "  LIST.csv    the header row word,alt_word,meaning,fourth_text,sound (separated by\n"
    "              commas, semicolons or tabs), one word a row; sound is a recording's\n"
    "              path relative to the list, or empty;\n"
    "  LIST.txt    an Anki \"Notes in Plain Text\" export (also .tsv): word, meaning and\n"
    "              fourth text from the first three fields, [sound:NAME] recordings from\n"
    "              --media DIR (default: the export's folder);\n"
    "  LIST.kvtml  a KVTML 2 lesson: the word from the translation of locale --word\n"
    "              (default es), the meaning from --meaning (default: the first other\n"
    "              locale), or from the entry of the same id in --meanings FILE.\n"
    "Lists in text form are UTF-8 or UTF-16 with a byte-order mark. A text longer than 255\n"
    "UTF-16 units is cut at a word boundary, with a warning; a word that long is a fault.\n"
    "--tts VOICE pronounces every word that has no recording with eSpeak NG's voice (es);\n"
    "--opus stores those pronunciations as Ogg Opus at 16 kbit/s instead of WAV (a twentieth\n"
    "of the size).\n";

constexpr const char* kExtension = ".xwf";

struct BuildOptions {
  std::string list_path;
  std::string output_path;
  std::string voice;  // empty: no speech
  SpeechCodec codec = SpeechCodec::kWav;
  WordListOptions list;
};

// The program lists only files that end in .xwf (in any case).
std::string WithExtension(const std::string& path) {
  std::string extension = std::filesystem::path(path).extension().string();
  for (char& c : extension)
    c = char(std::tolower(static_cast<unsigned char>(c)));
  return extension == kExtension ? path : path + kExtension;
}

// False with *problem (empty for the plain usage line).
bool ParseBuildOptions(const std::vector<std::string>& args, BuildOptions* options,
                       std::string* problem) {
  bool word_given = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    std::string* value = arg == "-o"           ? &options->output_path
                         : arg == "--tts"      ? &options->voice
                         : arg == "--word"     ? &options->list.word_locale
                         : arg == "--meaning"  ? &options->list.meaning_locale
                         : arg == "--meanings" ? &options->list.meanings_path
                         : arg == "--media"    ? &options->list.media_folder
                                               : nullptr;
    if (value != nullptr) {
      if (i + 1 >= args.size() || args[i + 1].empty()) return false;
      *value = args[++i];
      word_given = word_given || arg == "--word";
    } else if (arg == "--opus") {
      options->codec = SpeechCodec::kOpus;
    } else if (!arg.empty() && arg[0] != '-' && options->list_path.empty()) {
      options->list_path = arg;
    } else {
      return false;
    }
  }
  if (options->list_path.empty() || options->output_path.empty()) return false;
  if (options->codec == SpeechCodec::kOpus && options->voice.empty()) {
    *problem = "--opus is for the pronunciations of --tts";
    return false;
  }
  const WordListKind kind = WordListKindOf(options->list_path);
  const WordListOptions& list = options->list;
  if (kind != WordListKind::kKvtml &&
      (word_given || !list.meaning_locale.empty() || !list.meanings_path.empty())) {
    *problem = "--word, --meaning and --meanings are for KVTML lessons (.kvtml)";
    return false;
  }
  if (kind != WordListKind::kAnki && !list.media_folder.empty()) {
    *problem = "--media is for Anki exports (.txt, .tsv)";
    return false;
  }
  options->output_path = WithExtension(options->output_path);
  options->list.input_path = options->list_path;
  options->list.speech = !options->voice.empty();
  return true;
}

// What the file takes with the recordings known now (synthesised ones not counted).
uint64_t KnownWordFileBytes(const std::vector<WordListRow>& rows) {
  uint64_t total = kWordFileHeaderBytes + 4 * uint64_t(rows.size());
  for (const WordListRow& row : rows)
    total += WordRecordBytes(row.entry, row.recording_size);
  return total;
}

struct Counts {
  int with_sound = 0;
  int synthesised = 0;
};

// Writes every row's record; false with *error, a whole message.
bool WriteWords(const BuildOptions& options, const std::vector<WordListRow>& rows,
                WordFileStream* stream, Counts* counts, std::string* error) {
  int silent = 0;
  for (const WordListRow& row : rows)
    silent += row.recording_path.empty() ? 1 : 0;
  const bool speech = !options.voice.empty() && silent > 0;
  Progress progress(options.list_path + ": synthesising", silent);
  std::vector<uint8_t> sound;
  for (const WordListRow& row : rows) {
    std::string problem;
    sound.clear();
    if (!row.recording_path.empty()) {
      if (!ReadRecording(row.recording_path, row.recording_size, &sound, &problem)) {
        *error = options.list_path + ": " + row.where + ": " + problem;
        return false;
      }
    } else if (speech) {
      const std::string word = pf::Utf16ToUtf8(row.entry.word.c_str(), row.entry.word.size());
      if (!SynthesiseWord(word, options.codec, &sound, &problem)) {
        *error = options.list_path + ": " + row.where + ": " + problem;
        return false;
      }
      ++counts->synthesised;
      progress.Step(counts->synthesised, word);
    }
    if (!stream->Fits(WordRecordBytes(row.entry, sound.size()))) {
      *error = options.output_path + ": the Word File would be more than 4 GiB (" +
               options.list_path + ": " + row.where + " does not fit any more)";
      return false;
    }
    if (!stream->Add(row.entry, sound, &problem)) {
      *error = options.output_path + ": cannot write: " + problem;
      return false;
    }
    counts->with_sound += sound.empty() ? 0 : 1;
  }
  if (speech) progress.Finish();
  return true;
}

}  // namespace

int RunBuild(const std::vector<std::string>& args) {
  if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
    std::fputs(kHelp, stdout);
    return kExitOk;
  }
  BuildOptions options;
  std::string problem;
  if (!ParseBuildOptions(args, &options, &problem)) {
    return Fail(kExitUsage, problem.empty() ? kUsage : problem + "; " + kUsage);
  }
  std::vector<WordListRow> rows;
  std::vector<std::string> warnings;
  std::string error;
  const bool read = ReadWordList(options.list, &rows, &warnings, &error);
  for (const std::string& warning : warnings)
    std::fprintf(stderr, "xwf: warning: %s\n", warning.c_str());
  if (!read) return Fail(kExitBadInput, error);
  const uint64_t known = KnownWordFileBytes(rows);
  if (known > kMaxWordFileBytes) {
    return Fail(kExitBadInput, options.output_path + ": the Word File would be " +
                                   std::to_string(known) + " bytes, more than 4 GiB");
  }
  bool speaking = false;
  for (const WordListRow& row : rows)
    speaking = speaking || (!options.voice.empty() && row.recording_path.empty());
  if (speaking && !StartSpeech(options.voice, &error)) return Fail(kExitBadInput, error);

  WordFileStream stream;
  Counts counts;
  if (!stream.Start(options.output_path, rows.size(), &error)) {
    if (speaking) StopSpeech();
    return Fail(kExitBadInput, options.output_path + ": cannot write: " + error);
  }
  const bool written = WriteWords(options, rows, &stream, &counts, &error);
  if (speaking) StopSpeech();
  if (!written) return Fail(kExitBadInput, error);
  if (!stream.Finish(&error)) {
    return Fail(kExitBadInput, options.output_path + ": cannot write: " + error);
  }
  std::printf("%s: %zu %s, %d with a sound (%d synthesised), %llu bytes\n",
              options.output_path.c_str(), rows.size(), rows.size() == 1 ? "word" : "words",
              counts.with_sound, counts.synthesised,
              static_cast<unsigned long long>(stream.size()));
  const size_t without = rows.size() - size_t(counts.with_sound);
  if (without > 0) {
    std::fflush(stdout);
    std::fprintf(stderr,
                 "xwf: warning: %zu of %zu words %s no recording: Listening MC is silent for "
                 "%s; --tts es gives %s one\n",
                 without, rows.size(), without == 1 ? "has" : "have", without == 1 ? "it" : "them",
                 without == 1 ? "it" : "them");
  }
  return kExitOk;
}
