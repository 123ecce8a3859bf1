// xwf build from shared deck packages (.apkg), run as its users run it, on packages that
// make_decks.py writes in each layout in circulation from the same notes, and on hostile
// and damaged ones.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "deck_package.h"
#include "tool_fixture.h"

namespace {

namespace fs = std::filesystem;

// Reads in binary mode through the stream's buffer, so line ends and zero bytes come through
// unchanged. A file that cannot be opened gives an empty string, just as an empty file does;
// callers check the build's exit code first.
std::string FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// Gives each test its own freshly written packages in the "decks" folder inside the test's folder.
// Tests name a package by its short name through Deck and read a built Word File back through
// Listing.
class DeckBuildTest : public ToolTest {
 protected:
  void SetUp() override {
    decks_ = Path("decks");
    fs::create_directories(decks_);
    const std::string script = std::string(VERBARIUM_TEST_DATA) + "/../xwf/make_decks.py";
    // Needs python3 on the search path. The single quotes keep spaces in the paths from splitting
    // them in the shell. A failure here is fatal in SetUp, so the test's body does not run without
    // its packages.
    ASSERT_EQ(std::system(("python3 '" + script + "' '" + decks_ + "'").c_str()), 0);
  }
  // Only builds the path, so it serves as well for a package a test puts into the folder itself.
  std::string Deck(const std::string& name) { return decks_ + "/" + name + ".apkg"; }
  // Runs show and drops its first line, leaving the column header and the rows. The exit code is
  // checked with EXPECT because ASSERT cannot be used in a function that returns a value. Output
  // without a line end would come back whole, as npos + 1 is 0.
  std::string Listing(const std::string& xwf) {
    ToolRun shown = Run({"show", xwf});
    EXPECT_EQ(shown.exit_code, 0) << shown.err;
    return shown.out.substr(shown.out.find('\n') + 1);
  }

  // Lies inside the folder that the first test counts, so its contents are part of that count.
  std::string decks_;
};

// The row of column names that show prints above the words; the expected listings begin with it.
constexpr char kShowHeader[] =
    "index\tword\talt_word\tmeaning\tfourth_text\tsound_bytes\tformat\tduration_ms\n";

TEST_F(DeckBuildTest, EveryLayoutGivesTheSameWordFile) {
  // The notes, not their cards: one word a note. HTML made plain, the cloze note and the
  // note without a word skipped, the recording out of the package (zstd-compressed in the
  // newest layout), and never the placeholder collection the newer layouts carry.
  std::string first;
  // The order matters twice: the oldest layout, built first, sets the bytes the others are
  // compared with, and the count of files below grows by one Word File a round.
  for (const char* layout : {"oldest", "older", "newest"}) {
    SCOPED_TRACE(layout);
    const std::string xwf = Path(std::string(layout) + ".xwf");
    ToolRun built = Run({"build", Deck(layout), "-o", xwf});
    ASSERT_EQ(built.exit_code, 0) << built.err;
    // The tool first tells which field of the note type it took for which part of a word, then
    // gives the usual summary.
    EXPECT_EQ(built.out, Deck(layout) +
                             ": note type \"Basic\": word Front, meaning Back, fourth text "
                             "Extra, sound Audio\n" +
                             xwf + ": 2 words, 1 with a sound (0 synthesised), " +
                             std::to_string(fs::file_size(xwf)) + " bytes\n");
    // The whole of stderr: what was skipped in the package comes first, the line about silent
    // words last. The skipped notes are not among the 2 words it counts.
    EXPECT_EQ(built.err,
              "xwf: warning: " + Deck(layout) +
                  ": 1 note of a cloze type skipped (a cloze note is no word and meaning)\n"
                  "xwf: warning: " +
                  Deck(layout) +
                  ": 1 note without a word skipped\n"
                  "xwf: warning: 1 of 2 words has no recording: Listening MC is silent for it; "
                  "--tts es gives it one\n");
    EXPECT_EQ(Listing(xwf), std::string(kShowHeader) +
                                "0\tcasa\tcasa\thouse\tla casa\t3884\tWAV\t120\n"
                                "1\tperro\tperro\tdog & puppy hound\t\t0\t-\t0\n");
    const std::string bytes = FileBytes(xwf);
    if (first.empty()) first = bytes;
    // Compared inside EXPECT_TRUE so that a difference prints the short message and not the bytes
    // of two binary files.
    EXPECT_TRUE(bytes == first) << "the Word File differs from the oldest layout's";
    // The work folder beside the output is gone.
    EXPECT_EQ(FolderListing(Path("")).size(), FolderListing(decks_).size() + 1 +
                                                  (std::string(layout) == "oldest"  ? 1
                                                   : std::string(layout) == "older" ? 2
                                                                                    : 3));
  }
}

TEST_F(DeckBuildTest, SeveralDecksGiveOneWordFileEachOrTheOneChosen) {
  for (const char* layout : {"two_decks", "two_decks_oldest"}) {
    SCOPED_TRACE(layout);
    const std::string folder = Path(layout);
    fs::create_directories(folder);
    // With several decks and no --deck, only the folder of the -o path is used. The files are
    // named after the decks, and Ignored.xwf is not among them.
    ToolRun built = Run({"build", Deck(layout), "-o", folder + "/Ignored.xwf"});
    ASSERT_EQ(built.exit_code, 0) << built.err;
    EXPECT_EQ(FolderListing(folder),
              (std::vector<std::string>{"Spanish.xwf", "Spanish::Animals.xwf"}));
    // The note of the deck below Spanish is in its own file, and the "::" of the deck's name stays
    // in the file's name.
    EXPECT_EQ(Listing(folder + "/Spanish::Animals.xwf"),
              std::string(kShowHeader) + "0\tgato\tgato\tcat\t\t2604\tWAV\t80\n");
  }
  const std::string chosen = Path("Animals.xwf");
  // Choosing one deck makes -o the name of the file again.
  ToolRun one = Run({"build", Deck("two_decks"), "-o", chosen, "--deck", "Spanish::Animals"});
  ASSERT_EQ(one.exit_code, 0) << one.err;
  EXPECT_EQ(Listing(chosen), std::string(kShowHeader) + "0\tgato\tgato\tcat\t\t2604\tWAV\t80\n");

  // The message lists Default as well, a deck for which the build above made no file.
  ToolRun unknown = Run({"build", Deck("two_decks"), "-o", chosen, "--deck", "French"});
  EXPECT_EQ(unknown.exit_code, 1);
  EXPECT_EQ(unknown.err, "xwf: " + Deck("two_decks") +
                             ": no deck \"French\" (its decks: Default, Spanish, "
                             "Spanish::Animals)\n");
}

TEST_F(DeckBuildTest, FieldsChosenByHand) {
  const std::string xwf = Path("Reversed.xwf");
  // Only the two named roles are filled from fields: the fourth text, taken from Extra when
  // nothing is chosen, is now empty. The sound falls back to the first reference in any field, so
  // the first word keeps its recording.
  ToolRun built = Run({"build", Deck("newest"), "-o", xwf, "--fields", "word=Back,meaning=Front"});
  ASSERT_EQ(built.exit_code, 0) << built.err;
  EXPECT_EQ(built.out.substr(0, built.out.find('\n')),
            Deck("newest") +
                ": note type \"Basic\": word Back, meaning Front, sound: the first "
                "[sound:] of any field");
  // The note that has no Front was skipped in the test above. With Back as the word it is taken,
  // as "nothing" with an empty meaning, and so there are three words instead of two.
  EXPECT_EQ(Listing(xwf), std::string(kShowHeader) +
                              "0\thouse\thouse\tcasa\t\t3884\tWAV\t120\n"
                              "1\tdog & puppy hound\tdog & puppy hound\tperro\t\t0\t-\t0\n"
                              "2\tnothing\tnothing\t\t\t0\t-\t0\n");

  struct Case {
    const char* what;
    std::vector<std::string> args;
    std::string err;
  };
  const std::vector<Case> cases = {
      {"a field the type lacks",
       {"--fields", "word=Spanish"},
       "xwf: " + Deck("newest") +
           ": note type \"Basic\": no field \"Spanish\" (its fields: Front, Back, Audio, "
           "Extra)\n"},
      {"an unknown role",
       {"--fields", "picture=Front"},
       "xwf: --fields takes ROLE=FIELD pairs separated by commas, ROLE one of word, alt_word, "
       "meaning, fourth_text, sound (not \"picture=Front\")\n"},
  };
  // Both faults are found before anything is written, so there must be no output file. The exact
  // text of stderr tells the two refusals apart, and the exit code only has to differ from 0.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> args = {"build", Deck("newest"), "-o", Path("x.xwf")};
    args.insert(args.end(), c.args.begin(), c.args.end());
    ToolRun run = Run(args);
    EXPECT_NE(run.exit_code, 0);
    EXPECT_EQ(run.err, c.err);
    EXPECT_FALSE(fs::exists(Path("x.xwf")));
  }
  ToolRun wrong_kind =
      Run({"build", WordListFixture("animales.kvtml"), "-o", Path("x.xwf"), "--deck", "Spanish"});
  // An option given for the wrong kind of list is a usage error, 2, where a fault in a package
  // gives 1.
  EXPECT_EQ(wrong_kind.exit_code, 2);
  // The expected text is exactly 59 characters and stops inside the word "usage"; if the wording
  // changes, the number has to change with it.
  EXPECT_EQ(wrong_kind.err.substr(0, 59),
            "xwf: --deck and --fields are for deck packages (.apkg); usa");
}

TEST_F(DeckBuildTest, HostileAndDamagedPackagesAreRefusedOrTamed) {
  struct Case {
    const char* deck;
    int exit_code;
    // Starts right after the package's path. The line is compared whole, so this must reach to its
    // end.
    std::string err_start;  // the first line of stderr
  };
  // Starts with the signature of a zip archive but holds no archive. It is put among the generated
  // packages so that Deck finds it by name.
  const std::string not_zip = Put("decks/not_zip.apkg", "PK\x03\x04 and then nothing");
  const std::vector<Case> cases = {
      {"newer_version", 1,
       ": made by a newer version of the deck program (package version 4); xwf reads versions "
       "1 to 3"},
      {"damaged", 1, ": its collection is damaged (file is not a database)"},
      {"no_collection", 1, ": not a deck package (it holds no collection)"},
      {"not_zip", 1, ": not a deck package (Not a zip archive)"},
      // Media that expands past a recording's bound is cut off there, not taken in whole.
      {"bomb", 0,
       ": note 1: recording casa.wav: expands to more than 64 MiB; the word has no sound"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.deck);
    const std::string out = Path(std::string("out-") + c.deck);
    // A folder for each case, so that the listing shows just what this one build left.
    fs::create_directories(out);
    ToolRun run = Run({"build", Deck(c.deck), "-o", out + "/x.xwf"});
    EXPECT_EQ(run.exit_code, c.exit_code) << run.err;
    // The exit code picks the prefix: a refused package gives an error, while the oversized
    // recording only costs its word the sound and gives a warning. Later lines of stderr are not
    // looked at.
    EXPECT_EQ(run.err.substr(0, run.err.find('\n')),
              (c.exit_code == 0 ? "xwf: warning: " : "xwf: ") + Deck(c.deck) + c.err_start);
    // A refusal leaves the folder empty, with neither a partial Word File nor a work folder.
    EXPECT_EQ(FolderListing(out),
              c.exit_code == 0 ? std::vector<std::string>{"x.xwf"} : std::vector<std::string>{});
  }
  // Media names are only names: "../../escaped.wav" and "/tmp/absolute.wav" are taken as
  // the notes' recordings and never become paths.
  const std::string out = Path("out-escaping");
  fs::create_directories(out);
  ToolRun escaping = Run({"build", Deck("escaping"), "-o", out + "/x.xwf"});
  ASSERT_EQ(escaping.exit_code, 0) << escaping.err;
  EXPECT_EQ(FolderListing(out), std::vector<std::string>{"x.xwf"});
  // Two levels up from a work folder inside the output's folder is the test's folder; two levels
  // up from the output's folder is the parent of that, checked next.
  EXPECT_FALSE(fs::exists(Path("escaped.wav")));
  EXPECT_FALSE(fs::exists(folder_.path() + "/../escaped.wav"));
  // Both recordings were still found in the package under these names, so the names are not simply
  // refused.
  EXPECT_NE(escaping.out.find("2 words, 2 with a sound"), std::string::npos) << escaping.out;
}

TEST_F(DeckBuildTest, ShowFieldsListsDecksTypesAndTheMapping) {
  ToolRun shown = Run({"show-fields", Deck("two_decks")});
  ASSERT_EQ(shown.exit_code, 0) << shown.err;
  // The two counts agree: 4 + 1 notes by deck and 4 + 1 by type. Field samples are shown as
  // stored, with sound references and cloze marks, since this is the text a user picks fields by.
  EXPECT_EQ(shown.out, Deck("two_decks") +
                           ": collection.anki21b\n"
                           "deck \"Spanish\": 4 notes\n"
                           "deck \"Spanish::Animals\": 1 note\n"
                           "note type \"Basic\": 4 notes\n"
                           "  1 Front: casa\n"
                           "  2 Back: house\n"
                           "  3 Audio: [sound:casa.wav]\n"
                           "  4 Extra: la casa\n"
                           "  taken as: word Front, meaning Back, fourth text Extra, sound Audio\n"
                           "note type \"Cloze\": 1 note (cloze: not taken)\n"
                           "  1 Text: {{c1::gato}} means cat\n"
                           "  2 Back Extra:\n");
  // This command has no output to put a work folder beside, so the temporary folder is the place
  // to look.
  EXPECT_EQ(FolderListing(tmp_.path()), std::vector<std::string>{}) << "work folder left";
  ToolRun usage = Run({"show-fields"});
  EXPECT_EQ(usage.exit_code, 2);
  EXPECT_EQ(usage.err, "xwf: usage: xwf show-fields DECK.apkg\n");
}

// Calls the readers of the package's small messages directly, so it needs neither the fixture nor
// generated packages.
TEST(DeckMessages, ShortAndGarbledMessagesAreRefused) {
  std::map<std::string, DeckMediaEntry> media;
  // A media list of two entries, the second naming its zip entry itself (field 255).
  const std::string list = std::string(
                               "\x0a\x07\x0a\x05"
                               "a.mp3",
                               9) +
                           std::string(
                               "\x0a\x0a\x0a\x05"
                               "b.ogg"
                               "\xf8\x0f\x07",
                               12);
  // The literals above are split before each name because 'a' and 'b' are hexadecimal digits and
  // would otherwise be read as part of the escape in front of them.
  ASSERT_TRUE(ReadMediaList(list, &media));
  ASSERT_EQ(media.size(), 2u);
  // An entry that names no zip entry goes by its place in the list, counted from 0. The second
  // would be "1" by its place, but its own number 7 wins.
  EXPECT_EQ(media["a.mp3"].entry, "0");
  EXPECT_EQ(media["b.ogg"].entry, "7");
  // The list is 9 + 12 = 21 bytes long. A cut anywhere but between the entries ends in the middle
  // of one, and the reader has to refuse it instead of returning what it has so far.
  for (size_t cut = 1; cut < list.size(); ++cut) {
    if (cut == 9) continue;  // a whole first entry
    std::map<std::string, DeckMediaEntry> partial;
    EXPECT_FALSE(ReadMediaList(list.substr(0, cut), &partial)) << "cut at " << cut;
  }
  uint64_t version = 0;
  EXPECT_TRUE(ReadPackageVersion("\x08\x03", &version));
  EXPECT_EQ(version, 3u);
  EXPECT_FALSE(ReadPackageVersion("\x08", &version));
  EXPECT_FALSE(ReadPackageVersion("\x0a\x05\x01", &version));
  // A 64-bit number takes at most ten bytes in this encoding; here eleven in a row each say that
  // another follows.
  EXPECT_FALSE(ReadPackageVersion(std::string(11, '\xff'), &version));

  for (const char* json : {"{\"0\": \"a.mp3\"", "[\"a.mp3\"]", "nonsense", "{\"0\": 5}"}) {
    SCOPED_TRACE(json);
    std::map<std::string, DeckMediaEntry> map;
    const bool read = ReadMediaJson(json, &map);
    // The reader may refuse the text or accept it, but it must not make an entry out of it.
    EXPECT_TRUE(!read || map.empty());
  }
}

}  // namespace
