// xwf build from the lists learners already have, run as its users run it: a KVTML lesson,
// a pair of per-language KVTML files, an Anki plain-text export with HTML, tags and
// recordings; each built and read back with xwf show, and the faults in them told.
#include <filesystem>

#include "tool_fixture.h"

namespace {

namespace fs = std::filesystem;

// The row of column names that show prints above the words. Alt_word repeats the word in rows
// where the list gives no other form, and a word without a recording ends in "0", "-" and "0".
constexpr char kShowHeader[] =
    "index\tword\talt_word\tmeaning\tfourth_text\tsound_bytes\tformat\tduration_ms\n";

// The last line of a build that leaves words without a recording.
std::string Silent(int without, int words) {
  // The verb and the pronouns follow the first number only: Silent(3, 4) gives "3 of 4 words have
  // ... silent for them". The tests compare stderr exactly, so this has to match the tool's
  // wording.
  return "xwf: warning: " + std::to_string(without) + " of " + std::to_string(words) +
         (without == 1 ? " words has" : " words have") +
         " no recording: Listening MC is silent for " + (without == 1 ? "it" : "them") +
         "; --tts es gives " + (without == 1 ? "it" : "them") + " one\n";
}

using ImportCommandTest = ToolTest;

// Takes a finished run rather than a path, so a test can check the exit code and stderr of show
// itself. Without a line end in the output the whole of it is returned, as npos + 1 is 0.
std::string Listing(const ToolRun& shown) {
  // Without the first line, which names the shown file.
  return shown.out.substr(shown.out.find('\n') + 1);
}

// One lesson covers what can be missing from an entry: without a word it is skipped, while without
// a meaning or a recording it is kept with a warning. It is then built again with the languages
// swapped.
TEST_F(ImportCommandTest, KvtmlLessonGivesEveryEntryWithAWord) {
  const std::string lesson = WordListFixture("animales.kvtml");
  const std::string xwf = Path("Animales.xwf");
  ToolRun built = Run({"build", lesson, "-o", xwf});
  ASSERT_EQ(built.exit_code, 0) << built.err;
  // The size in the report is compared with the file on disk, so it has to be read after the build
  // has run.
  EXPECT_EQ(built.out, xwf + ": 4 words, 1 with a sound (0 synthesised), " +
                           std::to_string(fs::file_size(xwf)) + " bytes\n");
  // Entry 3 gets two warnings, for its meaning and for its recording, and still becomes a word.
  // With one recording found among 4 words, 3 are left silent.
  EXPECT_EQ(built.err, "xwf: warning: " + lesson + ": entry 2: no word (es); skipped\n" +
                           "xwf: warning: " + lesson +
                           ": entry 3: no meaning (en); kept with an empty "
                           "meaning\n" +
                           "xwf: warning: " + lesson +
                           ": entry 3: recording sounds/perro.wav: not found (looked for " +
                           WordListFixture("sounds/perro.wav") + "); the word has no sound\n" +
                           Silent(3, 4));

  ToolRun shown = Run({"show", xwf});
  ASSERT_EQ(shown.exit_code, 0) << shown.err;
  // The word from the "es" identifier although it comes second, the comment as the fourth
  // text, the word's own or else the meaning's; "nin&#x303;o" composed to "niño"; the
  // recording from the sound link beside the lesson.
  EXPECT_EQ(Listing(shown), std::string(kShowHeader) +
                                "0\tgato\tgato\tcat\tmasculine\t1644\tWAV\t100\n"
                                "1\tni\xC3\xB1o\tni\xC3\xB1o\tchild\talso: boy\t0\t-\t0\n"
                                "2\tperro\tperro\t\t\t0\t-\t0\n"
                                "3\tpan & vino\tpan & vino\tbread & wine\t\t0\t-\t0\n");
  EXPECT_TRUE(shown.err.empty()) << shown.err;

  // The other way round: English words with Spanish meanings.
  ToolRun english = Run({"build", lesson, "-o", Path("Animals.xwf"), "--word", "en"});
  ASSERT_EQ(english.exit_code, 0) << english.err;
  // The entry skipped above for want of a Spanish word is now word 2 with an empty meaning. An
  // index after the file limits show to that word.
  ToolRun english_shown = Run({"show", Path("Animals.xwf"), "2"});
  EXPECT_NE(english_shown.out.find("\n2\tghost\tghost\t\t\t0\t-\t0\n"), std::string::npos)
      << english_shown.out;
}

// The words and their meanings come from two files whose entries belong together by id, not by
// position. Words without a partner are kept, and a language that cannot be found stops the build.
TEST_F(ImportCommandTest, PerLanguageKvtmlFilesAreJoinedByEntryId) {
  const std::string words = WordListFixture("colores-es.kvtml");
  const std::string meanings = WordListFixture("colores-en.kvtml");
  const std::string xwf = Path("Colores.xwf");
  ToolRun built = Run({"build", words, "--meanings", meanings, "-o", xwf});
  ASSERT_EQ(built.exit_code, 0) << built.err;
  // Entry 2 has no English counterpart; entry 4 of the English file has no word and is
  // not asked for.
  EXPECT_EQ(built.err, "xwf: warning: " + words + ": entry 2: no entry with this id in " +
                           meanings + "; kept with an empty meaning\n" + Silent(3, 3));
  ToolRun shown = Run({"show", xwf});
  ASSERT_EQ(shown.exit_code, 0) << shown.err;
  // The row of verde shows the effect of the missing partner: an empty meaning, while the words
  // before and after it keep their own.
  EXPECT_EQ(Listing(shown), std::string(kShowHeader) +
                                "0\trojo\trojo\tred\t\t0\t-\t0\n"
                                "1\tverde\tverde\t\t\t0\t-\t0\n"
                                "2\tazul\tazul\tblue\talso: celeste\t0\t-\t0\n");
  // The English file's locale is en_GB: "en" finds it, "fr" does not.
  EXPECT_EQ(Run({"build", words, "--meanings", meanings, "--meaning", "en", "-o", xwf}).exit_code,
            0);
  // The fault names the meanings' file and not the words', and lists the locales it has so that
  // the user can choose one.
  ToolRun french = Run({"build", words, "--meanings", meanings, "--meaning", "fr", "-o", xwf});
  EXPECT_EQ(french.exit_code, 1);
  EXPECT_EQ(french.err, "xwf: " + meanings +
                            ": no identifier with the locale \"fr\" for the meaning (the file "
                            "has: en_GB)\n");
  // Without --meanings the meaning must come from a second identifier of the same file. This one
  // has only the Spanish, so the message points to the option instead.
  ToolRun alone = Run({"build", words, "-o", xwf});
  EXPECT_EQ(alone.exit_code, 1);
  EXPECT_EQ(alone.err, "xwf: " + words +
                           ": no identifier besides \"es\" for the meaning (the file has: es); "
                           "give the meanings' file with --meanings\n");
}

// Builds the export with its media folder given by --media. The rows read back with show are what
// proves the cleaning of the texts, as it brings no warnings.
TEST_F(ImportCommandTest, AnkiExportLosesItsHtmlTagsAndSoundReferences) {
  const std::string deck = WordListFixture("anki_deck.txt");
  const std::string media = WordListFixture("anki_media");
  const std::string xwf = Path("Deck.xwf");
  ToolRun built = Run({"build", deck, "--media", media, "-o", xwf});
  ASSERT_EQ(built.exit_code, 0) << built.err;
  EXPECT_EQ(built.out, xwf + ": 4 words, 1 with a sound (0 synthesised), " +
                           std::to_string(fs::file_size(xwf)) + " bytes\n");
  EXPECT_EQ(built.err, "xwf: warning: " + deck +
                           ": line 6: recording pajaro.mp3: not found (looked for " + media +
                           "/pajaro.mp3); the word has no sound\n" + Silent(3, 4));
  ToolRun shown = Run({"show", xwf});
  ASSERT_EQ(shown.exit_code, 0) << shown.err;
  // <br> and <div> a space, &nbsp; a space, &amp; "&", the tags column left out, a
  // decomposed "pa\xCC\x81jaro" composed, a quoted field with doubled quotes.
  EXPECT_EQ(Listing(shown), std::string(kShowHeader) +
                                "0\tgato\tgato\tcat (the animal)\tel gato negro\t0\t-\t0\n"
                                "1\tperro\tperro\tdog & hound\tel perro\t3244\tWAV\t200\n"
                                "2\tp\xC3\xA1jaro\tp\xC3\xA1jaro\tbird\t\t0\t-\t0\n"
                                "3\tsay \"hola\"\tsay \"hola\"\tgreeting\t\t0\t-\t0\n");
}

// Without --media the recordings are looked for beside the export; --tts pronounces the
// words left without one, and the warning says so.
TEST_F(ImportCommandTest, AnkiMediaBesideTheExportAndSpeechForTheRest) {
  // Put into the same folder as the export below, since without --media that is where recordings
  // are looked for.
  Put("export/perro.wav", ReadHostFile(WordListFixture("anki_media/perro.wav")));
  const std::string deck = Put("export/deck.tsv",
                               "#separator:Semicolon\n"
                               "#html:false\n"
                               "perro [sound:perro.wav];dog\n"
                               "gato;cat [sound:gato.wav]\n");
  // One word has a recording and keeps it; only the other is synthesised, hence 2 with a sound and
  // 1 synthesised.
  ToolRun built = Run({"build", deck, "-o", Path("Deck.xwf"), "--tts", "es"});
  ASSERT_EQ(built.exit_code, 0) << built.err;
  EXPECT_NE(built.out.find("2 words, 2 with a sound (1 synthesised)"), std::string::npos);
  EXPECT_NE(built.err.find("xwf: warning: " + deck +
                           ": line 4: recording gato.wav: not found (looked for " +
                           Path("export/gato.wav") + "); the word is pronounced by --tts\n"),
            std::string::npos)
      << built.err;
  // These words occur in the closing line about silent words and not in the warning above, so this
  // checks that the closing line is left out.
  EXPECT_EQ(built.err.find("no recording:"), std::string::npos) << "--tts gave every word one";
  ToolRun shown = Run({"show", Path("Deck.xwf"), "0"});
  // The reference in the word's own field is removed from the word, and the size and length are
  // those of the recording copied above, not of synthesised speech.
  EXPECT_NE(shown.out.find("\n0\tperro\tperro\tdog\t\t3244\tWAV\t200\n"), std::string::npos)
      << shown.out;
}

// Faults that stop a build before any words are taken: the file's form, its separator, its
// languages, or the file itself.
TEST_F(ImportCommandTest, BadListsNameTheFileTheLineOrEntryAndTheFault) {
  const std::string broken = WordListFixture("bad/broken.kvtml");
  const std::string separator = WordListFixture("bad/unknown_separator.txt");
  struct Case {
    const char* what;
    // A vector, since one case needs an option as well as the list.
    std::vector<std::string> args;  // before -o
    std::string err;
  };
  // The last case creates its file, though empty, so that the refusal is about the extension and
  // not about a missing file. The case before it names a file that is never created.
  const Case cases[] = {
      {"broken XML",
       {broken},
       "xwf: " + broken +
           ": line 10: not well-formed XML: Opening and ending tag mismatch: text line 10 and "
           "translation\n"},
      {"unknown separator",
       {separator},
       "xwf: " + separator +
           ": line 1: unknown separator \"dash\" (known: tab, comma, semicolon, space, pipe, "
           "colon)\n"},
      {"no identifier for the word",
       {WordListFixture("colores-en.kvtml")},
       "xwf: " + WordListFixture("colores-en.kvtml") +
           ": no identifier with the locale \"es\" for the word (the file has: en_GB); choose "
           "one with --word\n"},
      {"meanings file that is not there",
       {WordListFixture("colores-es.kvtml"), "--meanings", Path("none.kvtml")},
       "xwf: " + Path("none.kvtml") + ": cannot read: not found\n"},
      {"unknown kind",
       {Put("words.xlsx", "")},
       "xwf: " + Path("words.xlsx") +
           ": not a kind of word list xwf reads (.csv, "
           ".txt or .tsv from Anki, .kvtml, .apkg)\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> args = {"build"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    args.insert(args.end(), {"-o", Path("Out.xwf")});
    ToolRun run = Run(args);
    // A fault in a list gives 1; 2 is kept for wrong use of the options, as the last test here
    // checks.
    EXPECT_EQ(run.exit_code, 1);
    // Compares the whole of stderr, so the fault must be the only message.
    EXPECT_EQ(run.err, c.err);
    EXPECT_FALSE(fs::exists(Path("Out.xwf")));
  }
}

// Feeds each kind of list small faulty contents and checks that the last message names the line or
// entry, and that no Word File is left behind.
TEST_F(ImportCommandTest, FaultsInsideTheWordsOfEachKind) {
  // One unit more than a word may have. Each 'o' is a single UTF-16 unit, so the length reported
  // is 256.
  const std::string over(256, 'o');
  struct Case {
    const char* what;
    const char* file;
    std::string bytes;
    std::string message;  // after "xwf: <path>: "
  };
  // Id 0 is Spanish and id 1 English. The string holds no line end, so it does not shift the line
  // numbers expected below.
  const std::string ids =
      "<identifiers><identifier id='0'><locale>es</locale></identifier>"
      "<identifier id='1'><locale>en</locale></identifier></identifiers>";
  // Line numbers follow from the line ends in the bytes: in the Latin-1 lesson the XML line is 1,
  // the root element is on 2 and the entry on 3. In the Anki list the byte 0xF1 comes after "n"
  // and "i", so it is byte 3 of its line. An overlong word stops the build, unlike the other
  // texts, which are cut with a warning.
  const Case cases[] = {
      {"KVTML word over 255 units", "long.kvtml",
       "<kvtml version='2.0'>" + ids + "<entries><entry id='7'><translation id='0'><text>" + over +
           "</text></translation><translation id='1'><text>a</text></translation></entry>"
           "</entries></kvtml>",
       "entry 7: word is 256 UTF-16 units long (at most 255; the word is not cut, since typing "
       "is judged against it)"},
      {"KVTML in Latin-1 that says nothing of it", "latin1.kvtml",
       "<?xml version='1.0'?>\n<kvtml version='2.0'>" + ids +
           "<entries>\n<entry id='1'><translation id='0'><text>ni\xF1o</text></translation>"
           "</entry></entries></kvtml>",
       "line 3: the text is not UTF-8 (Bytes: 0xF1 0x6F 0x3C 0x2F); save the lesson as UTF-8, "
       "or name its encoding in its <?xml ...?> line"},
      {"KVTML 1", "old.kvtml", "<kvtml><e><o>gato</o><t>cat</t></e></kvtml>",
       "line 1: no <identifiers> with an <identifier> (is this KVTML 2?)"},
      {"not KVTML", "page.kvtml", "<html><body/></html>",
       "line 1: the root element is <html>, not <kvtml>"},
      {"entry id twice", "twice.kvtml",
       "<kvtml version='2.0'>" + ids +
           "<entries>\n<entry id='1'/>\n<entry id='1'/></entries>"
           "</kvtml>",
       "line 3: entry 1: the id is given twice (first on line 2)"},
      {"Anki word over 255 units", "long.txt", over + "\ta\n",
       "line 1: word is 256 UTF-16 units long (at most 255; the word is not cut, since typing is "
       "judged against it)"},
      {"Anki in Latin-1", "bad.txt", "#separator:tab\nni\xF1o\tchild\n",
       "line 2: byte 3 of the line (0xF1) is not UTF-8; is the list in another encoding, such "
       "as Latin-1? Save the list as UTF-8, or as UTF-16 with a byte-order mark"},
      {"Anki html flag", "flag.txt", "#html:yes\na\tb\n",
       "line 1: #html must be true or false, not \"yes\""},
      {"Anki quoting", "quote.txt", "\"a\tb\n", "line 1: a quoted field is not closed"},
      {"Anki notes without a word", "empty.txt", "\tb\n", "no words"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string path = Put(c.file, c.bytes);
    ToolRun run = Run({"build", path, "-o", Path("Out.xwf")});
    EXPECT_EQ(run.exit_code, 1);
    // Warnings may come before the fault, so only the text from the last "xwf: " on is compared.
    // This works because neither the messages nor the path contain that prefix themselves.
    EXPECT_EQ(run.err.substr(run.err.rfind("xwf: ")), "xwf: " + path + ": " + c.message + "\n");
    // A fault found halfway through a list must not leave a file with the words read before it.
    EXPECT_FALSE(fs::exists(Path("Out.xwf")));
  }
}

// What the CSV list now shares with the other kinds: the alternative form defaults to the
// word, and texts are composed.
TEST_F(ImportCommandTest, CsvTextsAreComposedAndTheAltWordDefaultsToTheWord) {
  // The first word is written as "n" followed by a combining tilde and has to come back as the
  // single letter. It has no alt_word, while the second has one that must not be replaced by the
  // default.
  const std::string csv = Put("w.csv",
                              "word,alt_word,meaning,fourth_text,sound\n"
                              "nin\xCC\x83o,,child,,\n"
                              "gato,el gato,cat,,\n");
  ASSERT_EQ(Run({"build", csv, "-o", Path("W.xwf")}).exit_code, 0);
  ToolRun shown = Run({"show", Path("W.xwf")});
  // The default is taken from the composed word, so both columns of the first row hold the same
  // bytes.
  EXPECT_EQ(Listing(shown), std::string(kShowHeader) +
                                "0\tni\xC3\xB1o\tni\xC3\xB1o\tchild\t\t0\t-\t0\n"
                                "1\tgato\tel gato\tcat\t\t0\t-\t0\n");
}

// The lists named here are not created by the test: the options are judged by the extension of the
// list, before it is read. The last case is an option that lacks its value.
TEST_F(ImportCommandTest, OptionsOfOneKindAreRefusedForAnother) {
  const std::vector<std::vector<std::string>> cases = {
      {"build", "w.csv", "-o", "x.xwf", "--word", "es"},
      {"build", "w.txt", "-o", "x.xwf", "--meanings", "en.kvtml"},
      {"build", "w.kvtml", "-o", "x.xwf", "--media", "media"},
      {"build", "w.kvtml", "-o", "x.xwf", "--meaning"},
  };
  for (const auto& args : cases) {
    // The option is the fifth argument in every case, so a new case has to keep that order.
    SCOPED_TRACE(args[1] + " " + args[4]);
    ToolRun run = Run(args);
    // Wrong use gives 2 and repeats the usage line, unlike a fault in a list, which gives 1.
    EXPECT_EQ(run.exit_code, 2);
    EXPECT_NE(run.err.find("usage: xwf build"), std::string::npos) << run.err;
  }
  // One message is checked in full, to fix both the kinds the option is for and the complete usage
  // line; it changes whenever an option is added to build.
  EXPECT_EQ(Run({"build", "w.csv", "-o", "x.xwf", "--media", "m"}).err,
            "xwf: --media is for Anki exports (.txt, .tsv); usage: xwf build LIST -o NAME.xwf "
            "[--tts VOICE [--opus]] [--word LANG] [--meaning LANG] [--meanings FILE] "
            "[--media DIR] [--deck NAME] [--fields ROLE=FIELD,...]\n");
}

}  // namespace
