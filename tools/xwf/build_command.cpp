// xwf build LIST -o NAME.xwf [--tts VOICE] [--word LANG] [--meaning LANG] [--meanings FILE]
//           [--media DIR]
#include <cstdio>

#include "commands.h"
#include "progress.h"
#include "speech.h"
#include "word_file_layout.h"
#include "word_file_writer.h"
#include "word_list.h"

namespace {

// Record offsets are u32: the whole file must stay below 4 GiB.
constexpr uint64_t kMaxWordFileBytes = 0xFFFFFFFFu;

constexpr const char* kUsage =
    "usage: xwf build LIST -o NAME.xwf [--tts VOICE] [--word LANG] [--meaning LANG] "
    "[--meanings FILE] [--media DIR]";

struct BuildOptions {
  std::string list_path;
  std::string output_path;
  std::string voice;  // empty: no speech
  WordListOptions list;
};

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
    } else if (!arg.empty() && arg[0] != '-' && options->list_path.empty()) {
      options->list_path = arg;
    } else {
      return false;
    }
  }
  if (options->list_path.empty() || options->output_path.empty()) return false;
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
  options->list.input_path = options->list_path;
  options->list.speech = !options->voice.empty();
  return true;
}

uint64_t WordFileBytes(const std::vector<WordListRow>& rows) {
  uint64_t total = kWordFileHeaderBytes + 4 * uint64_t(rows.size());
  for (const WordListRow& row : rows) {
    const WordFileEntry& e = row.entry;
    total += 2 + 8 +
             2 * (e.word.size() + e.alt_word.size() + e.meaning.size() + e.fourth_text.size()) + 4 +
             e.sound.size();
  }
  return total;
}

// Gives every word without a sound its synthesised pronunciation.
bool Synthesise(const BuildOptions& options, std::vector<WordListRow>* rows, int* made,
                std::string* error) {
  std::vector<WordListRow*> silent;
  for (WordListRow& row : *rows) {
    if (row.entry.sound.empty()) silent.push_back(&row);
  }
  *made = 0;
  if (silent.empty()) return true;
  if (!StartSpeech(options.voice, error)) return false;
  Progress progress(options.list_path + ": synthesising", int(silent.size()));
  bool ok = true;
  for (WordListRow* row : silent) {
    std::string problem;
    if (!SynthesiseWord(row->word_utf8, &row->entry.sound, &problem)) {
      *error = options.list_path + ": " + row->where + ": " + problem;
      ok = false;
      break;
    }
    ++*made;
    progress.Step(*made, row->word_utf8);
  }
  progress.Finish();
  StopSpeech();
  return ok;
}

}  // namespace

int RunBuild(const std::vector<std::string>& args) {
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
  int synthesised = 0;
  if (!options.voice.empty() && !Synthesise(options, &rows, &synthesised, &error)) {
    return Fail(kExitBadInput, error);
  }
  const uint64_t bytes = WordFileBytes(rows);
  if (bytes > kMaxWordFileBytes) {
    return Fail(kExitBadInput, options.output_path + ": the Word File would be " +
                                   std::to_string(bytes) + " bytes, more than 4 GiB");
  }
  std::vector<WordFileEntry> words;
  words.reserve(rows.size());
  int with_sound = 0;
  for (WordListRow& row : rows) {
    with_sound += row.entry.sound.empty() ? 0 : 1;
    words.push_back(std::move(row.entry));
  }
  if (!WriteWordFileToHost(options.output_path, words, &error)) {
    return Fail(kExitBadInput, options.output_path + ": cannot write: " + error);
  }
  std::printf("%s: %zu words, %d with a sound (%d synthesised), %llu bytes\n",
              options.output_path.c_str(), words.size(), with_sound, synthesised,
              static_cast<unsigned long long>(bytes));
  return kExitOk;
}
