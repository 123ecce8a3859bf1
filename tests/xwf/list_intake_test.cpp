// xwf build with the lists learners really have, as the programs that make them make them
// (spreadsheets, older trainer exports, hand-edited CSV), and with what is no list at all:
// FIFOs, lines longer than any list holds, the leftovers of a killed build.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "platform/text.h"
#include "tool_fixture.h"

// Each test writes small inputs into its own folder, runs the xwf tool on them and compares exit
// code, error text and the files left behind with exact expectations. A successful build is mostly
// checked by a second run, show, whose rows prove what the build stored. Silent supplies the
// closing warning for words without sound, Listing cuts show's output down to its table, and
// Utf16Le re-encodes a list. The last test starts the tool itself, because it has to kill the
// build midway.
extern char** environ;

namespace {

namespace fs = std::filesystem;

// The row of column names in show's table. A word without a recording ends its row with 0, - and 0
// for the three sound columns.
constexpr char kShowHeader[] =
    "index\tword\talt_word\tmeaning\tfourth_text\tsound_bytes\tformat\tduration_ms\n";
// U+00A0 in UTF-8. Written directly before a word such as cat, the escape \xA0 would take in the c
// and the a as further hex digits, so it has to stay a separate string.
constexpr char kNbsp[] = "\xC2\xA0";

// The grammar follows the number of silent words, not the total: Silent(1, 3) says "1 of 3 words
// has" and "for it", Silent(2, 2) says "words have" and "for them". Expectations append it last,
// since the tool prints it after the warnings about single lines.
std::string Silent(int without, int words) {
  return "xwf: warning: " + std::to_string(without) + " of " + std::to_string(words) +
         (without == 1 ? " words has" : " words have") +
         " no recording: Listening MC is silent for " + (without == 1 ? "it" : "them") +
         "; --tts es gives " + (without == 1 ? "it" : "them") + " one\n";
}

// Puts the byte order mark FF FE first, then each 16-bit unit with its low byte first, so that g
// (0x67) becomes 67 00. The zero bytes are part of the content, so the result must be passed on as
// a std::string and never as a C string.
std::string Utf16Le(const std::string& utf8) {
  std::string out = "\xFF\xFE";
  for (char16_t unit : pf::Utf8ToUtf16(utf8)) {
    out += char(unit & 0xFF);
    out += char(unit >> 8);
  }
  return out;
}

// Drops show's first line, which comes before the column names. When there is no newline at all,
// find gives npos, adding 1 wraps to 0, and the whole output comes back, so a failed show appears
// as a mismatch instead of throwing.
std::string Listing(const ToolRun& shown) {
  return shown.out.substr(shown.out.find('\n') + 1);
}

using ListIntakeTest = ToolTest;

// Each kind by its extension, in either case.
TEST_F(ListIntakeTest, TheFourListExtensionsEachMakeAWordFile) {
  // The translation ids refer to the identifiers: 0 is the Spanish side and must come out as the
  // word, 1 the English side and the meaning.
  const std::string kvtml =
      "<kvtml version='2.0'><identifiers><identifier id='0'><locale>es</locale></identifier>"
      "<identifier id='1'><locale>en</locale></identifier></identifiers><entries><entry "
      "id='1'><translation id='0'><text>gato</text></translation><translation id='1'><text>cat"
      "</text></translation></entry></entries></kvtml>";
  struct Case {
    const char* file;
    std::string bytes;
  };
  // One and the same word in each format, so a single expected row serves all of them. The CSV
  // lists need their header row; the tab-separated ones have none.
  const Case cases[] = {
      {"a.csv", "word,meaning\ngato,cat\n"},
      {"b.CSV", "word,meaning\ngato,cat\n"},
      {"c.kvtml", kvtml},
      {"d.txt", "gato\tcat\n"},
      {"e.tsv", "gato\tcat\n"},
      {"f.TXT", "#separator:tab\ngato\tcat\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    // The cases share one output path. The ASSERT below leaves the test on a failed build, so show
    // cannot be fooled by the Word File of the case before.
    ToolRun run = Run({"build", Put(c.file, c.bytes), "-o", Path("Out.xwf")});
    ASSERT_EQ(run.exit_code, 0) << run.err;
    // None of the lists gives an alt_word, and show then repeats the word in that column, hence
    // gato twice.
    EXPECT_EQ(Listing(Run({"show", Path("Out.xwf")})),
              std::string(kShowHeader) + "0\tgato\tgato\tcat\t\t0\t-\t0\n");
  }
}

// A FIFO never holds the build: as the list, as a recording, in the output's place.
TEST_F(ListIntakeTest, AFifoIsRefusedWithoutWaiting) {
  // Nothing holds the other end of these FIFOs, so a plain blocking open would wait forever: a
  // regression here shows as a hanging test, not as a failed comparison.
  for (const char* name : {"fifo.csv", "fifo.txt", "fifo.kvtml", "rec.wav", "Out.xwf"})
    ASSERT_EQ(mkfifo(Path(name).c_str(), 0600), 0) << name;
  for (const char* list : {"fifo.csv", "fifo.txt", "fifo.kvtml"}) {
    ToolRun run = Run({"build", Path(list), "-o", Path("A.xwf")});
    EXPECT_EQ(run.exit_code, 1);
    EXPECT_EQ(run.err, "xwf: " + Path(list) + ": cannot read: is not a file\n");
  }
  // The two formats differ in how strict they are. An unusable recording named in a CSV sound
  // column fails the build, while one named in an export is a warning and the word is built
  // without sound.
  const std::string csv = Put("w.csv", "word,meaning,sound\ngato,cat,rec.wav\n");
  ToolRun recording = Run({"build", csv, "-o", Path("A.xwf")});
  EXPECT_EQ(recording.exit_code, 1);
  EXPECT_EQ(recording.err, "xwf: " + csv + ": line 2: sound file rec.wav: is not a file\n");
  const std::string deck = Put("deck.txt", "gato [sound:rec.wav]\tcat\n");
  ToolRun media = Run({"build", deck, "-o", Path("A.xwf")});
  EXPECT_EQ(media.exit_code, 0) << media.err;
  EXPECT_EQ(media.err, "xwf: warning: " + deck +
                           ": line 1: media file rec.wav: is not a file (in " + folder_.path() +
                           "); the word has no sound\n" + Silent(1, 1));
  // A FIFO where the Word File goes is replaced by it.
  ToolRun output = Run({"build", Put("ok.csv", "word,meaning\ngato,cat\n"), "-o", Path("Out.xwf")});
  EXPECT_EQ(output.exit_code, 0) << output.err;
  // The exit code alone would not show this: the path existed before the build, so its type has to
  // be checked to know that the FIFO is gone.
  EXPECT_TRUE(fs::is_regular_file(Path("Out.xwf")));
  ToolRun show = Run({"show", Path("fifo.csv")});
  EXPECT_EQ(show.err, "xwf: " + Path("fifo.csv") + ": cannot read: not a file\n");
}

// Errors name the line as an editor counts it, also where a CRLF falls across two of the
// reader's stretches of text.
TEST_F(ListIntakeTest, LineNumbersOfACrlfListCountEachLineOnce) {
  // A row is 17 + pad bytes long, so each pad moves the line ends to other offsets. Some of the 24
  // lists should then put the CR and the LF on different sides of a boundary, wherever the
  // reader's boundaries lie.
  for (int pad = 0; pad < 24; ++pad) {
    SCOPED_TRACE(pad);
    std::string csv = "word;meaning\r\n";
    // Starts at 1 for the header row and ends as the number of the last good row, so the faulty
    // row is line + 1.
    int line = 1;
    while (csv.size() < 70000) {
      csv += "palabra" + std::string(size_t(pad), 'a') + ";meaning\r\n";
      ++line;
    }
    // The quote stays open to the end of the file, yet the error must name the line where the
    // field began.
    csv += "\"unclosed;x\r\n";
    ToolRun run = Run({"build", Put("crlf.csv", csv), "-o", Path("Out.xwf")});
    EXPECT_EQ(run.err, "xwf: " + Path("crlf.csv") + ": line " + std::to_string(line + 1) +
                           ": a quoted field is not closed\n");
    // The two other forms run for pads 0, 8 and 16 only, which makes 30 builds in all instead of
    // 72.
    if (pad % 8 != 0) continue;
    // The same in an export, and in UTF-16 as a spreadsheet saves it.
    std::string deck = csv.substr(csv.find('\n') + 1);
    // The export has lost the header row, so the faulty line moves up by one and is expected at
    // line, not line + 1. The search can resume at the same position because the character there
    // is now a tab.
    for (size_t at = deck.find(';'); at != std::string::npos; at = deck.find(';', at))
      deck[at] = '\t';
    ToolRun anki = Run({"build", Put("crlf.txt", deck), "-o", Path("Out.xwf")});
    EXPECT_EQ(anki.err, "xwf: " + Path("crlf.txt") + ": line " + std::to_string(line) +
                            ": a quoted field is not closed\n");
    // Each character now takes two bytes, so CR and LF are two bytes apart in the file, but the
    // line number must stay that of the UTF-8 list.
    ToolRun wide = Run({"build", Put("wide.csv", Utf16Le(csv)), "-o", Path("Out.xwf")});
    EXPECT_EQ(wide.err, "xwf: " + Path("wide.csv") + ": line " + std::to_string(line + 1) +
                            ": a quoted field is not closed\n");
  }
  // One check at the end is enough, since the refused builds all named this same output.
  EXPECT_FALSE(fs::exists(Path("Out.xwf")));
}

// Each list has 3 MiB in its second line, well over the limit of 1 MiB, and must be refused by
// line number without leaving an output.
TEST_F(ListIntakeTest, ALineLongerThanAnyListHoldsIsRefused) {
  const std::string message =
      ": line 2: longer than 1 MiB, more than a line of a word list may hold\n";
  const std::string csv = Put("long.csv", "word,meaning\ngato," + std::string(3 << 20, 'x'));
  EXPECT_EQ(Run({"build", csv, "-o", Path("Out.xwf")}).err, "xwf: " + csv + message);
  const std::string quoted =
      Put("quoted.csv", "word,meaning\ngato,\"" + std::string(3 << 20, '\n') + "\"\n");
  EXPECT_EQ(Run({"build", quoted, "-o", Path("Out.xwf")}).err, "xwf: " + quoted + message);
  const std::string deck = Put("long.txt", "#html:false\n" + std::string(3 << 20, 'x') + "\n");
  EXPECT_EQ(Run({"build", deck, "-o", Path("Out.xwf")}).err, "xwf: " + deck + message);
  EXPECT_FALSE(fs::exists(Path("Out.xwf")));
}

// Spaces around a cell's text, as spreadsheets keep them, are never part of the word.
TEST_F(ListIntakeTest, EveryFieldOfEveryReaderIsTrimmed) {
  const std::string nbsp = kNbsp;
  struct Case {
    const char* what;
    const char* file;
    std::string bytes;
  };
  // Plain spaces, U+00A0, a tab inside a quoted cell, &nbsp; and tags all pad the same word. Inner
  // runs shrink to one space as well: el, two U+00A0 and gato become "el gato". One expected row
  // therefore fits all four readers.
  const Case cases[] = {
      {"CSV", "w.csv",
       "word,alt_word,meaning,fourth_text,sound\n\"  el" + nbsp + nbsp + "gato \",,\"" + nbsp +
           "cat  (the\tanimal) \",\" note\",\n"},
      {"export", "w.txt", "#separator:tab\n  el  gato" + nbsp + "\t cat (the animal)\tnote \n"},
      {"export with HTML", "h.txt",
       "#html:true\nel&nbsp; gato \t<div> cat</div> (the&nbsp;animal) \tnote&nbsp;\n"},
      {"KVTML", "w.kvtml",
       "<kvtml version='2.0'><identifiers><identifier id='0'><locale>es</locale></identifier>"
       "<identifier id='1'><locale>en</locale></identifier></identifiers><entries><entry "
       "id='1'><translation id='0'><text> el " +
           nbsp + "gato" + nbsp +
           "</text><comment>note</comment></translation><translation id='1'><text>cat   (the "
           "animal)</text></translation></entry></entries></kvtml>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ToolRun run = Run({"build", Put(c.file, c.bytes), "-o", Path("Out.xwf")});
    ASSERT_EQ(run.exit_code, 0) << run.err;
    // Nothing but the missing recording is reported, so trimming must happen without a warning.
    EXPECT_EQ(run.err, Silent(1, 1));
    EXPECT_EQ(Listing(Run({"show", Path("Out.xwf")})),
              std::string(kShowHeader) + "0\tel gato\tel gato\tcat (the animal)\tnote\t0\t-\t0\n");
  }
}

// A spreadsheet's "Unicode Text": UTF-16, tab-separated, CRLF, saved as .txt.
TEST_F(ListIntakeTest, ASpreadsheetsUnicodeTextIsReadByItsHeaderRow) {
  // A .txt list is otherwise read by position, without column names. If the first row were not
  // recognised as a header, "word" would become a word of its own and the counts below would be 3.
  const std::string sheet = Utf16Le(
      "word\talt_word\tmeaning\tfourth_text\tsound\r\n"
      "gato\tel gato\tcat\t\t\r\nperro\t\tdog\tm.\t\r\n");
  const std::string path = Put("Animals.txt", sheet);
  ToolRun run = Run({"build", path, "-o", Path("Out.xwf")});
  ASSERT_EQ(run.exit_code, 0) << run.err;
  EXPECT_EQ(run.err, Silent(2, 2));
  EXPECT_EQ(Listing(Run({"show", Path("Out.xwf")})), std::string(kShowHeader) +
                                                         "0\tgato\tel gato\tcat\t\t0\t-\t0\n"
                                                         "1\tperro\tperro\tdog\tm.\t0\t-\t0\n");
}

// The header's names in any case and order, with spaces, some left out, unknown ones told
// once; an empty row of a spreadsheet skipped.
TEST_F(ListIntakeTest, TheCsvHeaderNamesItsColumnsFreely) {
  // The columns are separated by semicolons and stand in another order, so gato must be found by
  // the name WORD in the second cell. The line ";;;;" is empty throughout, while "fish;;;;" has a
  // meaning but no word, and each gets its own warning.
  const std::string csv = Put("w.csv",
                              " Meaning ;WORD;Notes;Fourth_Text ;Level\r\n"
                              "cat;gato;x;feline;1\r\n"
                              ";;;;\r\n"
                              "dog;perro;;;2\r\n"
                              "fish;;;;\r\n");
  ToolRun run = Run({"build", csv, "-o", Path("Out.xwf")});
  ASSERT_EQ(run.exit_code, 0) << run.err;
  // The order matters: the header first, then the rows by line, then the total. Skipped rows do
  // not count in the total, so it says 2 of 2 although four rows follow the header.
  EXPECT_EQ(run.err, "xwf: warning: " + csv +
                         ": line 1: the columns \"Notes\", \"Level\" are not one of word, "
                         "alt_word, meaning, fourth_text, sound; ignored\n"
                         "xwf: warning: " +
                         csv + ": line 3: an empty row; skipped\n" + "xwf: warning: " + csv +
                         ": line 5: no word; skipped\n" + Silent(2, 2));
  EXPECT_EQ(Listing(Run({"show", Path("Out.xwf")})), std::string(kShowHeader) +
                                                         "0\tgato\tgato\tcat\tfeline\t0\t-\t0\n"
                                                         "1\tperro\tperro\tdog\t\t0\t-\t0\n");
  // A single unknown column changes the wording to the singular, and tabs separate the cells even
  // though the file is called .csv.
  const std::string one = Put("one.csv", "word\tmeaning\tTags\ngato\tcat\tanimals\n");
  EXPECT_EQ(Run({"build", one, "-o", Path("One.xwf")}).err,
            "xwf: warning: " + one +
                ": line 1: the column \"Tags\" is not one of word, alt_word, meaning, "
                "fourth_text, sound; ignored\n" +
                Silent(1, 1));
  struct Bad {
    std::string header;
    std::string message;
  };
  // The first header lacks meaning, which is required. The second names word twice, because Word
  // and word are the same name once case is ignored.
  const Bad bad[] = {
      {"word,alt_word,sound",
       "line 1: the first line must be the header row, naming the columns "
       "word and meaning and any of alt_word, fourth_text and sound "
       "(separated by commas, semicolons or tabs), not \"word,alt_word,sound\""},
      {"word,meaning,Word", "line 1: the header row names the column word twice"},
  };
  for (const Bad& b : bad) {
    const std::string path = Put("bad.csv", b.header + "\ngato,cat,x\n");
    ToolRun refused = Run({"build", path, "-o", Path("Bad.xwf")});
    EXPECT_EQ(refused.exit_code, 1);
    EXPECT_EQ(refused.err, "xwf: " + path + ": " + b.message + "\n");
  }
}

// Exports of older trainer versions and of other trainers have no header lines, but hold
// HTML; a two-field note type's export ends with the tags.
TEST_F(ListIntakeTest, HeaderlessExportsLoseTheirHtmlAndTagsColumn) {
  const std::string html = Put("old.txt",
                               "<div>gato</div>\tcat&nbsp;(the animal)<br>feline\n"
                               "perro\tdog &amp; hound\n");
  ToolRun run = Run({"build", html, "-o", Path("Out.xwf")});
  ASSERT_EQ(run.exit_code, 0) << run.err;
  EXPECT_EQ(run.err, "xwf: warning: " + html +
                         ": line 1: the fields hold HTML, and the export has no #html line to "
                         "say so; they are read as HTML\n" +
                         Silent(2, 2));
  EXPECT_EQ(Listing(Run({"show", Path("Out.xwf")})),
            std::string(kShowHeader) +
                "0\tgato\tgato\tcat (the animal) feline\t\t0\t-\t0\n"
                "1\tperro\tperro\tdog & hound\t\t0\t-\t0\n");

  // The value "animals" stands in two of the three rows, and that repetition is what marks the
  // column as tags. The list named three.txt below is the counterpart: its third fields differ, so
  // they are kept as the fourth text.
  const std::string tagged = Put("tagged.txt",
                                 "gato\tcat\tanimals\n"
                                 "perro\tdog\tanimals pets\n"
                                 "pez\tfish\tanimals\n");
  ToolRun tags = Run({"build", tagged, "-o", Path("Tags.xwf")});
  ASSERT_EQ(tags.exit_code, 0) << tags.err;
  EXPECT_EQ(tags.err, "xwf: warning: " + tagged +
                          ": the third column looks like the notes' tags (its values repeat, and "
                          "the export has no header lines to say); it is not taken as the fourth "
                          "text\n" +
                          Silent(3, 3));
  // The extra argument makes show print just the word with that index. Indexes start at 0, so 1 is
  // the second row, perro.
  EXPECT_EQ(Listing(Run({"show", Path("Tags.xwf"), "1"})),
            std::string(kShowHeader) + "1\tperro\tperro\tdog\t\t0\t-\t0\n");
  // Third fields that differ note by note are the notes' own.
  const std::string three = Put("three.txt", "gato\tcat\tel gato\nperro\tdog\tel perro\n");
  ASSERT_EQ(Run({"build", three, "-o", Path("Three.xwf")}).err, Silent(2, 2));
  EXPECT_EQ(Listing(Run({"show", Path("Three.xwf"), "1"})),
            std::string(kShowHeader) + "1\tperro\tperro\tdog\tel perro\t0\t-\t0\n");
}

// Recordings an export names are kept in the trainer's own media folder: found there when
// they are not beside the export, and counted.
TEST_F(ListIntakeTest, RecordingsAreFoundInTheTrainersMediaFolder) {
  const std::string wav = ReadHostFile(WordListFixture("anki_media/perro.wav"));
  const std::string media = home_.path() + "/.local/share/Anki2/User 1/collection.media";
  fs::create_directories(media);
  // A neighbour of the profile folder that has no collection.media in it; the search must get past
  // it to "User 1".
  fs::create_directories(home_.path() + "/.local/share/Anki2/addons21");
  WriteHostFile(media + "/perro.wav", wav);
  // The three recordings cover the three outcomes: gato.wav lies beside the export, perro.wav only
  // in the media folder, and pez.wav nowhere.
  Put("export/gato.wav", wav);
  const std::string deck = Put("export/deck.txt",
                               "#separator:tab\n#html:true\n"
                               "gato [sound:gato.wav]\tcat\n"
                               "perro [sound:perro.wav]\tdog\n"
                               "pez [sound:pez.wav]\tfish\n");
  ToolRun run = Run({"build", deck, "-o", Path("Out.xwf")});
  ASSERT_EQ(run.exit_code, 0) << run.err;
  EXPECT_EQ(run.out.substr(run.out.find(": ") + 2),
            "3 words, 2 with a sound (0 synthesised), " +
                std::to_string(fs::file_size(Path("Out.xwf"))) + " bytes\n");
  EXPECT_EQ(run.err, "xwf: warning: " + deck +
                         ": line 5: recording pez.wav: not found (looked for " +
                         Path("export/pez.wav") + "; also " + media +
                         "/pez.wav); the word has no sound\n"
                         "xwf: warning: " +
                         deck + ": of 3 recordings named, 1 found in " + Path("export") +
                         ", 1 in the trainer's media folder " + media +
                         ", 1 not found and left without a sound\n" + Silent(1, 3));
  // With --tts only the word whose recording is missing is synthesised. The two recordings that
  // were found are kept, hence 3 with a sound and 1 synthesised.
  ToolRun spoken = Run({"build", deck, "-o", Path("Spoken.xwf"), "--tts", "es"});
  ASSERT_EQ(spoken.exit_code, 0) << spoken.err;
  EXPECT_NE(spoken.err.find(", 1 not found and pronounced by --tts instead\n"), std::string::npos)
      << spoken.err;
  EXPECT_NE(spoken.out.find("3 words, 3 with a sound (1 synthesised)"), std::string::npos);
}

TEST_F(ListIntakeTest, NewFilesTakeTheUmask) {
  const std::string csv = Put("w.csv", "word,meaning\ngato,cat\n");
  // The tool inherits the mask of the test process: 077 should give mode 0600 and 022 mode 0644.
  // Both are needed, because a temporary file made by mkstemp is 0600 whatever the mask, and the
  // first case alone would not notice that.
  const mode_t before = umask(077);
  ToolRun run = Run({"build", csv, "-o", Path("Private.xwf")});
  umask(022);
  ToolRun open = Run({"build", csv, "-o", Path("Shared.xwf")});
  // Restored before the first ASSERT, since a failing one leaves the test at once and the changed
  // mask would stay in force for whatever runs later in this process.
  umask(before);
  ASSERT_EQ(run.exit_code, 0) << run.err;
  ASSERT_EQ(open.exit_code, 0) << open.err;
  EXPECT_EQ(fs::status(Path("Private.xwf")).permissions(),
            fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(fs::status(Path("Shared.xwf")).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                fs::perms::others_read);
}

// What a killed build left beside its output goes at the next build of that output; the
// temporary file of a build still running (it holds its lock) stays.
TEST_F(ListIntakeTest, AKilledBuildsTemporaryFileGoesAtTheNextBuild) {
  const std::string csv = Put("w.csv", "word,meaning\ngato,cat\n");
  // A leftover is known by its name: a dot, the output's name, a dot and six characters. The full
  // and the empty file both match and must go. .Other.xwf belongs to another output and toolong1
  // has eight characters, so those two must stay.
  Put(".Out.xwf.a1B2c3", std::string(100000, 'x'));
  Put(".Out.xwf.zzzzzz", "");
  Put(".Other.xwf.a1B2c3", "");
  Put(".Out.xwf.toolong1", "");
  // This descriptor plays the running build. O_CLOEXEC keeps the tool from inheriting it, as an
  // inherited copy would share this very lock.
  const int running = open(Put(".Out.xwf.Held00", "").c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(running, 0);
  ASSERT_EQ(flock(running, LOCK_EX), 0);
  ToolRun run = Run({"build", csv, "-o", Path("Out.xwf")});
  // Closing releases the lock, so it must wait until the build has returned.
  close(running);
  ASSERT_EQ(run.exit_code, 0) << run.err;
  EXPECT_EQ(FolderListing(folder_.path()),
            (std::vector<std::string>{".Other.xwf.a1B2c3", ".Out.xwf.Held00", ".Out.xwf.toolong1",
                                      "Out.xwf", "w.csv"}));
}

// The same with a build killed for real in the middle of its writing.
TEST_F(ListIntakeTest, ABuildKilledWhileWritingLeavesNothingAfterTheNext) {
  // 40000 different words to be spoken keep the build busy long enough to be caught while it
  // writes.
  std::string csv = "word,meaning\n";
  for (int i = 0; i < 40000; ++i)
    csv += "palabra" + std::to_string(i) + ",word\n";
  const std::string list = Put("long.csv", csv);
  std::vector<std::string> words = {XWF_PATH, "build", list, "-o", Path("Out.xwf"), "--tts", "es"};
  // The pointers lead into the strings of words, so that vector must stay alive and unchanged
  // until the spawn. The list has to end with a null pointer.
  std::vector<char*> argv;
  for (std::string& word : words)
    argv.push_back(word.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // Sends the child's error output to /dev/null, as it is of no use here. Run is no help in this
  // test: it returns only with the exit code of a finished build.
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  ASSERT_EQ(posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ), 0);
  posix_spawn_file_actions_destroy(&actions);
  // Killed once its temporary file has grown.
  bool writing = false;
  // Polls every 10 ms for at most 400 rounds, about 4 seconds. A temporary file of more than
  // 100000 bytes proves that the writing is under way and not merely begun.
  for (int tries = 0; tries < 400 && !writing; ++tries) {
    usleep(10 * 1000);
    for (const std::string& name : FolderListing(folder_.path())) {
      writing = writing || (name.rfind(".Out.xwf.", 0) == 0 && fs::file_size(Path(name)) > 100000);
    }
  }
  // SIGKILL cannot be caught, so the build gets no chance to tidy up. The wait then makes sure the
  // process is gone, and with it any lock it held, before the folder is looked at.
  kill(pid, SIGKILL);
  int status = 0;
  waitpid(pid, &status, 0);
  // Needed beside the count below: a build that had finished would also leave two files, the list
  // and Out.xwf, and the test would then prove nothing.
  ASSERT_TRUE(writing);
  ASSERT_EQ(FolderListing(folder_.path()).size(), 2u);  // the list and what the kill left
  ASSERT_EQ(
      Run({"build", Put("w.csv", "word,meaning\ngato,cat\n"), "-o", Path("Out.xwf")}).exit_code, 0);
  // The next build used a different list but the same output name, and that name alone decides
  // which leftover is cleared.
  EXPECT_EQ(FolderListing(folder_.path()),
            (std::vector<std::string>{"Out.xwf", "long.csv", "w.csv"}));
}

}  // namespace
