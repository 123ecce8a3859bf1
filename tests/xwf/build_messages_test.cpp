// xwf build as its users meet it: lists saved as UTF-16 or with another separator, texts
// too long for the program, recordings that are not there, help and the output's name.
#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <set>

#include "platform/text.h"
#include "tool_fixture.h"

namespace {

namespace fs = std::filesystem;

// Five columns, so a row needs four commas even when fields are empty: "a,,b,," is the word a with
// the meaning b and no alt_word, fourth_text or sound.
constexpr char kHeader[] = "word,alt_word,meaning,fourth_text,sound\n";

// Writes the byte-order mark first, then two bytes for each UTF-16 unit in the order the mark
// announces: "w" (0x0077) becomes 77 00 little-endian and 00 77 big-endian. A character beyond
// 0xFFFF arrives from the conversion as two units and so takes four bytes.
std::string Utf16(const std::string& utf8, bool big_endian) {
  std::string out = big_endian ? "\xFE\xFF" : "\xFF\xFE";
  for (char16_t unit : pf::Utf8ToUtf16(utf8)) {
    // Shifting and masking the unit's value, rather than copying its memory, gives the same bytes
    // whatever the byte order of the machine running the test.
    const char high = char(unit >> 8), low = char(unit & 0xFF);
    // The braces make a string of these two characters; with parentheses the first would be taken
    // as a repeat count. A zero byte is kept too, since no C string is involved.
    out += big_endian ? std::string{high, low} : std::string{low, high};
  }
  return out;
}

// Only the first number decides between singular and plural: Silent(1, 3) gives "1 of 3 words has
// ... silent for it", Silent(2, 2) gives "2 of 2 words have ... silent for them". It must match
// the tool's text to the letter, as the tests compare stderr with it exactly.
std::string Silent(int without, int words) {
  return "xwf: warning: " + std::to_string(without) + " of " + std::to_string(words) +
         (without == 1 ? " words has" : " words have") +
         " no recording: Listening MC is silent for " + (without == 1 ? "it" : "them") +
         "; --tts es gives " + (without == 1 ? "it" : "them") + " one\n";
}

using BuildMessagesTest = ToolTest;

// The two words of a list, its fields separated by `separator`, its lines ended by `end`.
std::string TwoWords(const std::string& separator, const std::string& end = "\n") {
  // The second word is quoted because it holds a comma, which would split it when the separator is
  // a comma too. The fourth text of that row is a character of four UTF-8 bytes, which needs a
  // surrogate pair in the UTF-16 forms. Both sound fields are empty, hence the Silent(2, 2) the
  // test expects.
  const std::vector<std::vector<std::string>> rows = {
      {"word", "alt_word", "meaning", "fourth_text", "sound"},
      {"ni\xC3\xB1o", "el ni\xC3\xB1o", "child", "", ""},
      {"\"caf\xC3\xA9, solo\"", "", "coffee", "\xF0\x9F\x98\x80", ""}};
  std::string out;
  for (const auto& row : rows) {
    // The separator goes before every field but the first, so an empty last field still leaves its
    // separator at the line's end and the number of columns stays at five.
    for (size_t f = 0; f < row.size(); ++f)
      out += (f ? separator : "") + row[f];
    out += end;
  }
  return out;
}

// The same words in every form a list is saved in give the same Word File.
TEST_F(BuildMessagesTest, Utf16ListsAndOtherSeparatorsReadLikeUtf8Csv) {
  // The plain UTF-8 list with commas sets the bytes that the other forms are compared with, so the
  // test stops here if it cannot be built.
  ASSERT_EQ(Run({"build", Put("utf8.csv", TwoWords(",")), "-o", Path("A.xwf")}).exit_code, 0);
  const std::string expected = ReadHostFile(Path("A.xwf"));
  struct Form {
    const char* what;
    const char* file;
    std::string bytes;
  };
  // The last form changes only the header: the text after the first line end of TwoWords is its
  // two data rows, put under a header in which two names are quoted.
  const Form forms[] = {
      {"UTF-16 little-endian", "le.csv", Utf16(TwoWords(","), false)},
      {"UTF-16 big-endian", "be.csv", Utf16(TwoWords(","), true)},
      {"UTF-8 with a byte-order mark", "bom.csv", "\xEF\xBB\xBF" + TwoWords(",")},
      {"semicolons", "semicolons.csv", TwoWords(";")},
      {"tabs, as UTF-16 with CRLF", "tabs.csv", Utf16(TwoWords("\t", "\r\n"), false)},
      {"a quoted header", "quoted.csv",
       "\"word\",alt_word,\"meaning\",fourth_text,sound\n" +
           TwoWords(",").substr(TwoWords(",").find('\n') + 1)},
  };
  for (const Form& f : forms) {
    SCOPED_TRACE(f.what);
    ToolRun run = Run({"build", Put(f.file, f.bytes), "-o", Path("B.xwf")});
    ASSERT_EQ(run.exit_code, 0) << run.err;
    EXPECT_EQ(ReadHostFile(Path("B.xwf")), expected);
    // This is the whole of stderr, so reading another encoding or separator brings no warning of
    // its own.
    EXPECT_EQ(run.err, Silent(2, 2));
  }
  // An Anki export saved as UTF-16 too.
  const std::string deck = Put("deck.txt", Utf16("#separator:tab\nni\xC3\xB1o\tchild\n", false));
  ToolRun anki = Run({"build", deck, "-o", Path("C.xwf")});
  ASSERT_EQ(anki.exit_code, 0) << anki.err;
  // The export has only a word and a meaning, so the second column repeats the word. The leading
  // line end ties the match to the start of a row.
  EXPECT_NE(Run({"show", Path("C.xwf")}).out.find("\n0\tni\xC3\xB1o\tni\xC3\xB1o\tchild\t"),
            std::string::npos);
}

// Gives texts of 299 units to each kind of list, compares the whole of stderr with the warnings
// expected, then reads the Word File back with show to see where the cut fell.
TEST_F(BuildMessagesTest, LongTextsAreCutWithAWarningNamingTheEntryAndField) {
  std::string words = "gato";
  for (int i = 0; i < 59; ++i)
    words += " gato";  // 299 units; cut after the 51st "gato", at 254
  // 51 words of four letters and the 50 spaces between them make 204 + 50 = 254 units. A 255th
  // would still fit but is the space before the next word, so the kept text ends on a letter.
  const std::string cut = words.substr(0, 254);
  struct Case {
    const char* what;
    const char* file;
    std::string bytes;
    // Where a list gives several warnings, '@' stands for the start of each one after the first.
    // The marker must not occur in the texts or the path, as the loop below replaces every one it
    // finds.
    std::string warnings;  // each after "xwf: warning: <path>: "
    std::string shown;     // the listing's row of word 0
  };
  // The translations in the KVTML case point to these ids: 0 is the Spanish word, 1 the English
  // meaning.
  const std::string ids =
      "<identifiers><identifier id='0'><locale>es</locale></identifier>"
      "<identifier id='1'><locale>en</locale></identifier></identifiers>";
  // Begins with a space to follow a field's name and ends with a line end, so that the next '@'
  // lands at the start of a line.
  const std::string cut_warning =
      " is 299 UTF-16 units long; cut to 254 at a word boundary "
      "(a Word File text holds at most 255)\n";
  // The word itself stays short, as only the other fields are cut. CSV can overrun in three
  // fields, the two-column Anki list only in its meaning. The KVTML comment ends up as the fourth
  // text, but its warning uses the lesson's own name for it, "comment".
  const Case cases[] = {
      {"CSV", "long.csv", std::string(kHeader) + "a," + words + "," + words + "," + words + ",\n",
       "line 2: alt_word" + cut_warning + "@line 2: meaning" + cut_warning +
           "@line 2: fourth_text" + cut_warning,
       "0\ta\t" + cut + "\t" + cut + "\t" + cut + "\t0\t-\t0\n"},
      {"Anki", "long.txt", "a\t" + words + "\n", "line 1: meaning" + cut_warning,
       "0\ta\ta\t" + cut + "\t\t0\t-\t0\n"},
      {"KVTML", "long.kvtml",
       "<kvtml version='2.0'>" + ids + "<entries><entry id='9'><translation id='0'><text>a" +
           "</text><comment>" + words + "</comment></translation><translation id='1'><text>" +
           words + "</text></translation></entry></entries></kvtml>",
       "entry 9: meaning" + cut_warning + "@entry 9: comment" + cut_warning,
       "0\ta\ta\t" + cut + "\t" + cut + "\t0\t-\t0\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string path = Put(c.file, c.bytes);
    ToolRun run = Run({"build", path, "-o", Path("Long.xwf")});
    ASSERT_EQ(run.exit_code, 0) << run.err;
    std::string expected = "xwf: warning: " + path + ": " + c.warnings;
    // Three warnings hold two markers, and each is replaced by the prefix the first warning
    // already has. The search starts from the front again because the replacement changes the
    // positions behind it.
    for (size_t at = expected.find('@'); at != std::string::npos; at = expected.find('@'))
      expected.replace(at, 1, "xwf: warning: " + path + ": ");
    // The order counts: the cuts are told in the order of the fields, and the line about silent
    // words comes last.
    EXPECT_EQ(run.err, expected + Silent(1, 1));
    ToolRun shown = Run({"show", Path("Long.xwf")});
    ASSERT_EQ(shown.exit_code, 0) << shown.err;
    // Takes everything from the row of index 0 to the end of the output, so a second word or any
    // text after the row would fail the comparison too. The + 1 leaves out the line end used to
    // find the row.
    EXPECT_EQ(shown.out.substr(shown.out.rfind("\n0\t") + 1), c.shown);
    EXPECT_TRUE(shown.err.empty()) << shown.err;
  }
}

// One wording in every kind of list, and at the end one line for all the silent words.
TEST_F(BuildMessagesTest, AMissingRecordingIsTheSameWarningInEveryKindOfList) {
  const std::string ids =
      "<identifiers><identifier id='0'><locale>es</locale></identifier>"
      "<identifier id='1'><locale>en</locale></identifier></identifiers>";
  struct Case {
    const char* what;
    const char* file;
    std::string bytes;
    std::string where;  // the line or entry
    // Also tells the check below which name to expect: the Anki case, the only one with options
    // here, refers to "none.wav" inside the media folder, the others to "rec/none.wav" beside the
    // list.
    std::vector<std::string> extra;
  };
  const Case cases[] = {
      {"CSV",
       "w.csv",
       std::string(kHeader) + "gato,,cat,,rec/none.wav\nperro,,dog,,\n",
       "line 2",
       {}},
      {"Anki",
       "w.txt",
       "gato\tcat [sound:none.wav]\nperro\tdog\n",
       "line 1",
       {"--media", Path("rec")}},
      {"KVTML",
       "w.kvtml",
       "<kvtml version='2.0'>" + ids +
           "<entries><entry id='4'><translation id='0'><text>gato</text><sound>rec/none.wav"
           "</sound></translation><translation id='1'><text>cat</text></translation></entry>"
           "<entry id='5'><translation id='0'><text>perro</text></translation>"
           "<translation id='1'><text>dog</text></translation></entry></entries></kvtml>",
       "entry 4",
       {}},
  };
  // The folder exists but is empty, so it is the recording that is missing and not its folder.
  fs::create_directories(Path("rec"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string path = Put(c.file, c.bytes);
    std::vector<std::string> args = {"build", path, "-o", Path("Out.xwf")};
    args.insert(args.end(), c.extra.begin(), c.extra.end());
    ToolRun run = Run(args);
    ASSERT_EQ(run.exit_code, 0) << run.err;
    // All three kinds end up looking for the same path, by way of the list's own folder or of
    // --media. Two words are silent although one recording is missing, because the second word
    // names none; that word gets no warning of its own.
    EXPECT_EQ(run.err, "xwf: warning: " + path + ": " + c.where + ": recording " +
                           (c.extra.empty() ? "rec/none.wav" : "none.wav") +
                           ": not found (looked for " + Path("rec/none.wav") +
                           "); the word has no sound\n" + Silent(2, 2));
    EXPECT_EQ(run.out, Path("Out.xwf") + ": 2 words, 0 with a sound (0 synthesised), " +
                           std::to_string(fs::file_size(Path("Out.xwf"))) + " bytes\n");
  }
  // One silent word of three, with a recording for the others.
  Put("rec/a.wav", ReadHostFile(WordListFixture("anki_media/perro.wav")));
  // The first and third words share one recording and only the middle one has none, which gives
  // the singular form: 1 of 3 words has.
  const std::string csv =
      Put("one.csv", std::string(kHeader) + "a,,x,,rec/a.wav\nb,,y,,\nc,,z,,rec/a.wav\n");
  EXPECT_EQ(Run({"build", csv, "-o", Path("One.xwf")}).err, Silent(1, 3));
}

TEST_F(BuildMessagesTest, HelpAndVersionPrintAndExitZero) {
  struct Case {
    std::vector<std::string> args;
    // Only the beginning of stdout is fixed. Where it ends with a line end, as for show and
    // scores, the whole first line is.
    std::string starts;
  };
  const Case cases[] = {
      {{"--version"}, "xwf 1."},
      {{"--help"}, "usage: xwf build LIST -o NAME.xwf"},
      {{"-h"}, "usage: xwf build LIST -o NAME.xwf"},
      {{"build", "--help"}, "usage: xwf build LIST -o NAME.xwf"},
      {{"show", "--help"}, "usage: xwf show FILE.xwf [INDEX ...]\n"},
      {{"scores", "--help"}, "usage: xwf scores FILE\n"},
      {{"index", "--help"}, "usage: xwf index FILE\n"},
      {{"options", "--help"}, "usage: xwf options FILE\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args[0] + (c.args.size() > 1 ? " " + c.args[1] : ""));
    ToolRun run = Run(c.args);
    EXPECT_EQ(run.exit_code, 0);
    // Searching backwards from position 0 can match only at position 0, so this is a test for a
    // prefix; any other text gives npos.
    EXPECT_EQ(run.out.rfind(c.starts, 0), 0u) << run.out;
    EXPECT_TRUE(run.err.empty()) << run.err;
  }
  // The version is joined to its neighbours when compiled, so the macro has to be a string
  // literal.
  EXPECT_EQ(Run({"--version"}).out, "xwf " VERBARIUM_VERSION "\n");
  // The build's own help tells the list kinds and what becomes of long texts.
  const std::string help = Run({"build", "--help"}).out;
  EXPECT_NE(help.find("LIST.kvtml"), std::string::npos) << help;
  EXPECT_NE(help.find("cut at a word boundary"), std::string::npos) << help;
}

// Every option the tool's help names, the manual page names too.
TEST_F(BuildMessagesTest, TheManualPageListsEveryOption) {
  // Found from the test data folder, two levels up and then in docs/man.
  const std::string page = ReadHostFile(std::string(VERBARIUM_TEST_DATA) + "/../../docs/man/xwf.1");
  ASSERT_FALSE(page.empty());
  // A set, because the same option turns up several times within one help text and across the
  // three.
  std::set<std::string> options;
  for (const std::vector<std::string>& args :
       std::vector<std::vector<std::string>>{{"--help"}, {"build", "--help"}, {"show", "--help"}}) {
    const std::string help = Run(args).out;
    for (size_t at = help.find('-'); at != std::string::npos; at = help.find('-', at + 1)) {
      // An option starts a word: it follows a space, a '[' or a line end. This passes over the
      // dash inside a word such as "byte-order", and over the second dash of "--tts", which would
      // otherwise be taken as an option "-tts".
      if (at > 0 && help[at - 1] != ' ' && help[at - 1] != '[' && help[at - 1] != '\n') continue;
      size_t end = at + 1;
      // Takes letters, and a dash only directly after the first one. From "--tts VOICE" it takes
      // "--tts" and stops at the space.
      while (end < help.size() && (std::isalpha(static_cast<unsigned char>(help[end])) ||
                                   (help[end] == '-' && end == at + 1)))
        ++end;
      // A lone "-" or "--" has no letter at its end and is not an option.
      if (end > at + 1 && std::isalpha(static_cast<unsigned char>(help[end - 1])))
        options.insert(help.substr(at, end - at));
    }
  }
  // Without these the test would pass with nothing checked if the scan above found no options at
  // all.
  for (const char* known :
       {"-o", "--tts", "--word", "--meaning", "--meanings", "--media", "--help", "--version"})
    EXPECT_EQ(options.count(known), 1u) << known;
  // Each in the OPTIONS section, as troff writes it.
  const size_t section = page.find("\n.SH OPTIONS\n");
  ASSERT_NE(section, std::string::npos);
  // Up to the next section heading. If OPTIONS is the last section the second search gives npos,
  // and the length, then far too large, is clipped by substr to the end of the page.
  const std::string listed = page.substr(section, page.find("\n.SH ", section + 1) - section);
  for (const std::string& option : options) {
    std::string troff;
    for (char c : option)
      troff += c == '-' ? std::string("\\-") : std::string(1, c);
    // Looks at one occurrence after another until one stands as a whole name, since a short option
    // is also part of longer ones: "\-o" occurs within "\-\-opus", where the 'p' after it rules it
    // out, and "--meaning" within "--meanings".
    bool found = false;
    for (size_t at = listed.find(troff); at != std::string::npos && !found;
         at = listed.find(troff, at + 1)) {
      // At the very end of the section a space stands in for the next character, so a name there
      // counts as whole.
      const char after = at + troff.size() < listed.size() ? listed[at + troff.size()] : ' ';
      found = !std::isalpha(static_cast<unsigned char>(after)) && after != '\\';
    }
    EXPECT_TRUE(found) << option;
  }
}

// The program lists only .xwf files: the extension is added to a name without it.
TEST_F(BuildMessagesTest, AnOutputWithoutTheExtensionGetsIt) {
  const std::string csv = Put("w.csv", std::string(kHeader) + "a,,b,,\n");
  struct Case {
    std::string name;
    std::string written;
  };
  // The extension is recognised in capitals too and then left as typed. Any other ending, ".csv"
  // or the ".2" of a version, is kept and ".xwf" added after it.
  const Case cases[] = {
      {"Animals", "Animals.xwf"},   {"Animals.xwf", "Animals.xwf"}, {"Shout.XWF", "Shout.XWF"},
      {"list.csv", "list.csv.xwf"}, {"v1.2", "v1.2.xwf"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ToolRun run = Run({"build", csv, "-o", Path(c.name)});
    ASSERT_EQ(run.exit_code, 0) << run.err;
    EXPECT_EQ(run.out.rfind(Path(c.written) + ": 1 word, ", 0), 0u) << run.out;
    EXPECT_TRUE(fs::exists(Path(c.written)));
    // Two cases write Animals.xwf; removing it shows that the second build wrote the file itself
    // and did not merely find it.
    fs::remove(Path(c.written));
  }
  EXPECT_FALSE(fs::exists(Path("Animals")));
  // A folder is no place for the file; the message says so once.
  fs::create_directories(Path("Folder.xwf"));
  ToolRun folder = Run({"build", csv, "-o", Path("Folder.xwf")});
  EXPECT_EQ(folder.exit_code, 1);
  EXPECT_EQ(folder.err, "xwf: " + Path("Folder.xwf") + ": cannot write: is a folder\n");
  // The name was given without the extension, and the message tells the path that was really
  // tried.
  ToolRun nowhere = Run({"build", csv, "-o", Path("none/Out")});
  EXPECT_EQ(nowhere.exit_code, 1);
  EXPECT_EQ(nowhere.err,
            "xwf: " + Path("none/Out.xwf") + ": cannot write: No such file or directory\n");
}

// A build of the same list again leaves the Word File as it is, not even rewritten; a
// changed list replaces it whole.
TEST_F(BuildMessagesTest, AnUnchangedWordFileIsNotWrittenAgain) {
  Put("rec/a.wav", ReadHostFile(WordListFixture("anki_media/perro.wav")));
  const std::string csv = Put("w.csv", std::string(kHeader) + "uno,,one,,rec/a.wav\ndos,,two,,\n");
  const std::string xwf = Path("W.xwf");
  ASSERT_EQ(Run({"build", csv, "-o", xwf}).exit_code, 0);
  // A mode set by hand, looked for again after the changed list has replaced the file.
  ASSERT_EQ(chmod(xwf.c_str(), 0640), 0);
  struct stat before;
  ASSERT_EQ(stat(xwf.c_str(), &before), 0);
  // An old time stamp shows whether the file was written at all.
  struct timespec old_times[2] = {{1000000000, 0}, {1000000000, 0}};
  // Sets both the access and the modification time. The stat above was taken earlier, so only its
  // inode is of use later; the time is compared with this constant.
  ASSERT_EQ(utimensat(AT_FDCWD, xwf.c_str(), old_times, 0), 0);
  const std::string bytes = ReadHostFile(xwf);
  ToolRun again = Run({"build", csv, "-o", xwf});
  ASSERT_EQ(again.exit_code, 0) << again.err;
  // The report is the same as for a build that writes, though the file is left alone.
  EXPECT_EQ(again.out, xwf + ": 2 words, 1 with a sound (0 synthesised), " +
                           std::to_string(bytes.size()) + " bytes\n");
  struct stat after;
  ASSERT_EQ(stat(xwf.c_str(), &after), 0);
  // The inode shows that no new file was moved into place, and the time below that the old one was
  // not written over; either check alone would miss one of the two.
  EXPECT_EQ(after.st_ino, before.st_ino);
  EXPECT_EQ(after.st_mtim.tv_sec, 1000000000);
  EXPECT_EQ(ReadHostFile(xwf), bytes);

  // Changed in the last word's meaning: a new file, with the old one's permissions.
  Put("w.csv", std::string(kHeader) + "uno,,one,,rec/a.wav\ndos,,deux,,\n");
  ASSERT_EQ(Run({"build", csv, "-o", xwf}).exit_code, 0);
  ASSERT_EQ(stat(xwf.c_str(), &after), 0);
  EXPECT_NE(after.st_mtim.tv_sec, 1000000000);
  EXPECT_EQ(after.st_mode & 0777, 0640u);
  Put("w2.csv", std::string(kHeader) + "uno,,one,,rec/a.wav\ndos,,deux,,\n");
  ASSERT_EQ(Run({"build", Path("w2.csv"), "-o", Path("Fresh.xwf")}).exit_code, 0);
  // A first build from a list with the same text gives the same bytes, so nothing of the replaced
  // file lingers, and neither the list's name nor the output's gets into the Word File.
  EXPECT_EQ(ReadHostFile(xwf), ReadHostFile(Path("Fresh.xwf")));
  // The exact listing also shows that replacing the file left no temporary one beside it.
  EXPECT_EQ(
      FolderListing(folder_.path()),
      (std::vector<std::string>{"Fresh.xwf", "W.xwf", "rec", "rec/a.wav", "w.csv", "w2.csv"}));
}

}  // namespace
