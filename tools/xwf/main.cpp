// xwf: makes and checks Word Files, and shows the program's other files.
#include <cstdio>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "commands.h"

namespace {

constexpr const char* kUsage =
    "usage: xwf build LIST -o NAME.xwf [--tts VOICE] [--word LANG] [--meaning LANG]\n"
    "                 [--meanings FILE] [--media DIR] [--deck NAME] [--fields ROLE=FIELD,...]\n"
    "       xwf show FILE.xwf [INDEX ...]\n"
    "       xwf show-fields DECK.apkg\n"
    "       xwf scores FILE.sf\n"
    "       xwf index wfi.vrb\n"
    "       xwf options dvrb.opt\n"
    "       xwf --version\n"
    "       xwf COMMAND --help\n"
    "LIST is one of:\n"
    "  LIST.csv    a header row naming the columns word and meaning, and any of alt_word,\n"
    "              fourth_text and sound (separated by commas, semicolons or tabs), UTF-8\n"
    "              or UTF-16 with a byte-order mark; also a list of another name that\n"
    "              starts so;\n"
    "  LIST.txt    an Anki \"Notes in Plain Text\" export (also .tsv): word, meaning and\n"
    "              fourth text from the first three fields, [sound:NAME] recordings from\n"
    "              --media DIR (default: the export's folder), then from Anki's own;\n"
    "  LIST.kvtml  a KVTML 2 lesson: the word from the translation of locale --word\n"
    "              (default es), the meaning from --meaning (default: the first other\n"
    "              locale), or from the entry of the same id in --meanings FILE;\n"
    "  DECK.apkg   a shared deck package: one word per note, one Word File per deck\n"
    "              (named after the deck, beside NAME.xwf, when there are several; --deck\n"
    "              NAME takes one), fields taken by their names (xwf show-fields lists\n"
    "              them) or as --fields word=FIELD,meaning=FIELD,alt_word=FIELD,\n"
    "              fourth_text=FIELD,sound=FIELD chooses.\n"
    "--tts es pronounces every word that has no sound with eSpeak NG's voice es.\n";

// `run` gets the arguments after the command's name; what it returns becomes the exit code of the
// process.
struct Command {
  const char* name;
  int (*run)(const std::vector<std::string>& args);
};

// Names are compared whole, so "show" and "show-fields" do not clash and the order of the rows
// does not matter. A new command needs a row here, and its own line in kUsage to appear in the
// help.
constexpr Command kCommands[] = {{"build", RunBuild},     {"show", RunShow},
                                 {"scores", RunScores},   {"index", RunIndex},
                                 {"options", RunOptions}, {"show-fields", RunShowFields}};

}  // namespace

// Help that was asked for goes to stdout with kExitOk; the same text for a missing command goes to
// stderr with kExitUsage, so that it does not mix with output a script may be reading.
int main(int argc, char** argv) {
  if (argc >= 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
    std::fputs(kUsage, stdout);
    return kExitOk;
  }
  if (argc >= 2 && std::strcmp(argv[1], "--version") == 0) {
    std::printf("xwf %s\n", XWF_VERSION);
    return kExitOk;
  }
  // Must come before argv + 2 is formed below, which without a command would lie beyond argv +
  // argc.
  if (argc < 2) {
    std::fputs(kUsage, stderr);
    return kExitUsage;
  }
  try {
    // For "xwf show --help" this holds just "--help", which is left to the command; for "xwf show"
    // it is empty.
    std::vector<std::string> args(argv + 2, argv + argc);
    for (const Command& command : kCommands) {
      if (std::strcmp(argv[1], command.name) == 0) return command.run(args);
    }
  } catch (const std::bad_alloc&) {  // a file too large for the memory there is
    // A bad_alloc that a command lets through ends here. The message is a fixed string, as
    // building one could need memory again.
    std::fputs("xwf: not enough memory\n", stderr);
    return kExitBadInput;
  }
  // Reached only when no row matched, since a match returns from inside the loop.
  std::fprintf(stderr, "xwf: unknown command \"%s\"\n%s", argv[1], kUsage);
  return kExitUsage;
}
