// xwf build LIST -o NAME.xwf [--tts VOICE [--opus]] [--word LANG] [--meaning LANG]
//           [--meanings FILE] [--media DIR] [--deck NAME] [--fields ROLE=FIELD,...]
// The list is read twice, a row at a time: first to check it whole (nothing is written for
// a list with a fault), then to write the Word File as a stream, each word's recording
// read or synthesised as its turn comes, so that memory holds one row and one recording
// at a time besides four bytes a word.
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <new>

#include "commands.h"
#include "deck_list.h"
#include "deck_work_folder.h"
#include "platform/text.h"
#include "progress.h"
#include "speech.h"
#include "word_file_layout.h"
#include "word_file_stream.h"
#include "word_list.h"

namespace {

constexpr const char* kUsage =
    "usage: xwf build LIST -o NAME.xwf [--tts VOICE [--opus]] [--word LANG] [--meaning LANG] "
    "[--meanings FILE] [--media DIR] [--deck NAME] [--fields ROLE=FIELD,...]";

constexpr const char* kHelp =
    "usage: xwf build LIST -o NAME.xwf [--tts VOICE [--opus]] [--word LANG] [--meaning LANG]\n"
    "                 [--meanings FILE] [--media DIR] [--deck NAME] [--fields ROLE=FIELD,...]\n"
    "Makes the Word File NAME.xwf (the extension is added when NAME has none) from a word\n"
    "list; its extension, or a CSV header row as its first line, says what kind it is:\n"
    "  LIST.csv    a header row naming the columns word and meaning, and any of alt_word,\n"
    "              fourth_text and sound, in any order (separated by commas, semicolons or\n"
    "              tabs; other columns are ignored), one word a row; sound is a recording's\n"
    "              path relative to the list, or empty; a list of another name whose\n"
    "              first line is such a header row is read so too (a spreadsheet's .txt);\n"
    "  LIST.txt    an Anki \"Notes in Plain Text\" export (also .tsv): word, meaning and\n"
    "              fourth text from the first three fields, HTML made plain text,\n"
    "              [sound:NAME] recordings from --media DIR (default: the export's folder),\n"
    "              then from the media folders of Anki's profiles;\n"
    "  LIST.kvtml  a KVTML 2 lesson: the word from the translation of locale --word\n"
    "              (default es), the meaning from --meaning (default: the first other\n"
    "              locale), or from the entry of the same id in --meanings FILE;\n"
    "  DECK.apkg   a shared deck package: one word per note, one Word File per deck\n"
    "              (named after the deck, beside NAME.xwf, when there are several; --deck\n"
    "              NAME takes one); fields by their names (Spanish/Word/Front/Expression,\n"
    "              English/Meaning/Back/Definition, Audio/Sound/Pronunciation, ...), else\n"
    "              by position, or as --fields word=FIELD,meaning=FIELD,alt_word=FIELD,\n"
    "              fourth_text=FIELD,sound=FIELD chooses (xwf show-fields DECK.apkg lists\n"
    "              them); the first [sound:NAME] is the recording, HTML made plain text.\n"
    "Lists in text form are UTF-8 or UTF-16 with a byte-order mark, a line at most 1 MiB.\n"
    "White space around a text is dropped, and runs of it inside made one space. A row\n"
    "without a word is skipped, with a warning. A text longer than 255 UTF-16 units is\n"
    "cut at a word boundary, with a warning; a word that long is a fault.\n"
    "--tts VOICE pronounces every word that has no recording with eSpeak NG's voice (es);\n"
    "--opus stores those pronunciations as Ogg Opus at 16 kbit/s instead of WAV (a twentieth\n"
    "of the size).\n";

// Kept in lower case, because WithExtension compares it with a lowered extension.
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
  // Only this copy is lowered; the path keeps its spelling. "Words.XWF" stays as it is, "words"
  // becomes "words.xwf" and "words.txt" becomes "words.txt.xwf".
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
                         : arg == "--deck"     ? &options->list.deck
                         : arg == "--fields"   ? &options->list.field_choice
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
  if (kind != WordListKind::kDeck && (!list.deck.empty() || !list.field_choice.empty())) {
    *problem = "--deck and --fields are for deck packages (.apkg)";
    return false;
  }
  options->output_path = WithExtension(options->output_path);
  options->list.input_path = options->list_path;
  options->list.speech = !options->voice.empty();
  return true;
}

// What the first reading learnt: the rows' count and their recordings' sizes (0 for
// none), four bytes a row.
struct ListSummary {
  std::vector<uint32_t> recording_sizes;
  uint64_t known_bytes = kWordFileHeaderBytes;  // with the recordings known now
  int silent = 0;
};

void PrintWarnings(std::vector<std::string>* warnings) {
  for (const std::string& warning : *warnings)
    std::fprintf(stderr, "xwf: warning: %s\n", warning.c_str());
  warnings->clear();
}

// The first reading: every row checked, its warnings told as they come; nothing is kept
// of a row but its recording's size. False with *error, a whole message.
bool CheckList(const BuildOptions& options, WordListReader* reader, ListSummary* summary,
               std::string* error) {
  std::vector<std::string> warnings;
  WordListRow row;
  for (;;) {
    const WordListReader::Step step = reader->Next(&row, &warnings, error);
    PrintWarnings(&warnings);
    if (step == WordListReader::Step::kFault) return false;
    if (step == WordListReader::Step::kEnd) break;
    const uint32_t size = row.recording_path.empty() ? 0 : uint32_t(row.recording_size);
    summary->recording_sizes.push_back(size);
    summary->known_bytes += 4 + WordRecordBytes(row.entry, size);
    summary->silent += size == 0 ? 1 : 0;
  }
  if (summary->recording_sizes.empty()) {
    *error = options.list_path + ": no words";
    return false;
  }
  return true;
}

// Filled by WriteWords as records are written and used by RunBuild for its closing lines.
struct Counts {
  int with_sound = 0;
  int synthesised = 0;
};

// The second reading: every row's record written as it comes. False with *error.
bool WriteWords(const BuildOptions& options, WordListReader* reader, const ListSummary& summary,
                WordFileStream* stream, Counts* counts, std::string* error) {
  const bool speech = !options.voice.empty() && summary.silent > 0;
  // Every word, read or pronounced: a deck's recordings take as long as synthesis.
  Progress progress(options.list_path + ": words written", int(summary.recording_sizes.size()));
  if (!reader->Rewind(error)) return false;
  std::vector<std::string> warnings;  // told by the first reading
  const std::string changed = options.list_path + ": changed while the Word File was made";
  std::vector<uint8_t> sound;
  WordListRow row;
  for (size_t r = 0;; ++r) {
    warnings.clear();
    const WordListReader::Step step = reader->Next(&row, &warnings, error);
    if (step == WordListReader::Step::kFault) return false;
    if (step == WordListReader::Step::kEnd) {
      if (r == summary.recording_sizes.size()) break;
      *error = changed;
      return false;
    }
    if (r >= summary.recording_sizes.size()) {
      *error = changed;
      return false;
    }
    const uint32_t size = summary.recording_sizes[r];
    std::string problem;
    sound.clear();
    if (size > 0) {
      if (row.recording_path.empty() ||
          !ReadRecording(row.recording_path, size, &sound, &problem)) {
        *error = options.list_path + ": " + row.where + ": " +
                 (problem.empty() ? "its recording changed while the Word File was made" : problem);
        return false;
      }
    } else if (speech) {
      const std::string word = pf::Utf16ToUtf8(row.entry.word.c_str(), row.entry.word.size());
      if (!SynthesiseWord(word, options.codec, &sound, &problem)) {
        *error = options.list_path + ": " + row.where + ": " + problem;
        return false;
      }
      ++counts->synthesised;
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
    progress.Step(int(r + 1), pf::Utf16ToUtf8(row.entry.word.c_str(), row.entry.word.size()));
  }
  progress.Finish();
  return true;
}

// One Word File of the list the reader reads; the exit code.
int BuildFrom(const BuildOptions& options, WordListReader* reader) {
  ListSummary summary;
  std::string error;
  if (!CheckList(options, reader, &summary, &error)) return Fail(kExitBadInput, error);
  if (summary.known_bytes > kMaxWordFileBytes) {
    return Fail(kExitBadInput, options.output_path + ": the Word File would be " +
                                   std::to_string(summary.known_bytes) + " bytes, more than 4 GiB");
  }
  const size_t words = summary.recording_sizes.size();
  const bool speaking = !options.voice.empty() && summary.silent > 0;
  if (speaking && !StartSpeech(options.voice, &error)) return Fail(kExitBadInput, error);

  WordFileStream stream;
  Counts counts;
  if (!stream.Start(options.output_path, words, &error)) {
    if (speaking) StopSpeech();
    return Fail(kExitBadInput, options.output_path + ": cannot write: " + error);
  }
  const bool written = WriteWords(options, reader, summary, &stream, &counts, &error);
  if (speaking) StopSpeech();
  if (!written) return Fail(kExitBadInput, error);
  if (!stream.Finish(&error)) {
    return Fail(kExitBadInput, options.output_path + ": cannot write: " + error);
  }
  std::printf("%s: %zu %s, %d with a sound (%d synthesised), %llu bytes\n",
              options.output_path.c_str(), words, words == 1 ? "word" : "words", counts.with_sound,
              counts.synthesised, static_cast<unsigned long long>(stream.size()));
  const size_t without = words - size_t(counts.with_sound);
  if (without > 0) {
    std::fflush(stdout);
    std::fprintf(stderr,
                 "xwf: warning: %zu of %zu words %s no recording: Listening MC is silent for "
                 "%s; --tts es gives %s one\n",
                 without, words, without == 1 ? "has" : "have", without == 1 ? "it" : "them",
                 without == 1 ? "it" : "them");
  }
  return kExitOk;
}

int Build(const BuildOptions& options) {
  std::string error;
  std::vector<std::string> warnings;
  std::unique_ptr<WordListReader> reader = OpenWordList(options.list, &warnings, &error);
  PrintWarnings(&warnings);
  if (!reader) return Fail(kExitBadInput, error);
  return BuildFrom(options, reader.get());
}

// A deck's rows, read already (a deck's notes are texts; their recordings are taken out
// into the work folder and read again as the Word File is written).
class DeckRows : public WordListReader {
 public:
  explicit DeckRows(const std::vector<WordListRow>* rows) : rows_(rows) {}
  Step Next(WordListRow* row, std::vector<std::string>*, std::string*) override {
    if (next_ >= rows_->size()) return Step::kEnd;
    *row = (*rows_)[next_++];
    return Step::kRow;
  }
  bool Rewind(std::string*) override {
    next_ = 0;
    return true;
  }

 private:
  const std::vector<WordListRow>* rows_;
  size_t next_ = 0;
};

// A deck package: one Word File per deck with notes. With one deck (or --deck) it is the
// output named; with several, each is named after its deck, beside it.
int BuildDecks(const BuildOptions& options) {
  std::string error;
  DeckWorkFolder work;
  if (!work.Make(options.output_path, &error)) return Fail(kExitBadInput, error);
  std::vector<DeckWordList> lists;
  std::vector<std::string> notes;
  std::vector<std::string> warnings;
  const bool read = ReadDeckWordLists(options.list, work.path(), &lists, &notes, &warnings, &error);
  for (const std::string& note : notes)
    std::printf("%s\n", note.c_str());
  std::fflush(stdout);
  PrintWarnings(&warnings);
  if (!read) return Fail(kExitBadInput, error);
  const std::filesystem::path beside = std::filesystem::path(options.output_path).parent_path();
  for (const DeckWordList& list : lists) {
    BuildOptions one = options;
    if (lists.size() > 1) one.output_path = (beside / DeckWordFileName(list.deck)).string();
    DeckRows rows(&list.rows);
    const int code = BuildFrom(one, &rows);
    if (code != kExitOk) return code;
  }
  return kExitOk;
}

}  // namespace

int RunBuild(const std::vector<std::string>& args) {
  if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
    std::fputs(kHelp, stdout);
    return kExitOk;
  }
  BuildOptions options;
  try {
    std::string problem;
    if (!ParseBuildOptions(args, &options, &problem)) {
      return Fail(kExitUsage, problem.empty() ? kUsage : problem + "; " + kUsage);
    }
    if (WordListKindOf(options.list_path) == WordListKind::kDeck) return BuildDecks(options);
    return Build(options);
  } catch (const std::bad_alloc&) {
    // A list too large for the memory there is: said as any other fault. What was being
    // built is named when the names are known already.
    if (options.output_path.empty() || options.list.input_path.empty()) {
      std::fputs("xwf: not enough memory\n", stderr);
      return kExitBadInput;
    }
    return Fail(kExitBadInput, options.list_path + ": not enough memory to make " +
                                   options.output_path + " of it");
  }
}
