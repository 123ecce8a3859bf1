// The xwf executable as its users run it: build and show round trips, speech synthesis,
// the decoders of the program's other files, and every kind of bad input with its message
// and exit code.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/text.h"
#include "sound_fixtures.h"
#include "tool_fixture.h"
#include "word_file_writer.h"

namespace {

namespace fs = std::filesystem;

constexpr char kHeader[] = "word,alt_word,meaning,fourth_text,sound\n";

// Built from the iterators, not from a C string, so zero bytes inside a recording or an image stay
// in and the length is the vector's.
std::string Bytes(const std::vector<uint8_t>& v) {
  return std::string(v.begin(), v.end());
}

// UTF-8 text as UTF-16 with a byte-order mark, as spreadsheet programs save "Unicode text".
std::string Utf16(const std::string& utf8, bool big_endian) {
  // Neither mark holds a zero byte, so a plain literal is enough here. The mark is the first two
  // bytes of the result, which is why a caller can take it off again with substr(2).
  std::string out = big_endian ? "\xFE\xFF" : "\xFF\xFE";
  for (char16_t unit : pf::Utf8ToUtf16(utf8)) {
    const char high = char(unit >> 8), low = char(unit & 0xFF);
    // The braces make a two-character string, so the zero half of an ASCII character is kept: "w"
    // (0x0077) becomes 77 00 in little-endian order and 00 77 in big-endian order.
    out += big_endian ? std::string{high, low} : std::string{low, high};
  }
  return out;
}

using XwfCommandTest = ToolTest;

// Builds a list with both kinds of line end, quoted fields and a non-ASCII word, then compares
// show's whole output, so a changed column, order or count fails here too.
TEST_F(XwfCommandTest, BuildThenShowGivesBackEveryTextAndSound) {
  // One second at 44100 Hz, half a second of FLAC at 16000 Hz, and a word with no sound.
  Put("rec/gato.wav", Bytes(fixtures::MakeWav16(44100, 1, std::vector<int16_t>(44100, 900))));
  Put("rec/perro.flac", Bytes(fixtures::EncodeSound(fixtures::SoundFormat::kFlac, 16000, 1,
                                                    fixtures::Tone(300, 16000, 8000))));
  // One UTF-16 unit per character, so this is exactly 255 units, the longest text that has to come
  // back uncut.
  const std::string long_text(255, 'x');
  // The rows name their sounds by paths relative to the folder that holds the list. The second row
  // has a quoted comma, doubled quotes and a CRLF end, the third a tab inside a text, and the last
  // a line break inside quotes, which must not end the row.
  const std::string csv =
      Put("lists/../animals.csv",
          std::string(kHeader) +
              "gato,el gato,cat,,rec/gato.wav\n"
              "perro,el perro,\"dog, hound\",\"a \"\"note\"\"\",rec/perro.flac\r\n"
              "a\xC3\xB1il,el a\xC3\xB1il,indigo,tab\there,\n"
              "x," +
              long_text + ",\"two\nlines\",,\n");
  const std::string xwf = Path("Animals.xwf");
  ToolRun built = Run({"build", csv, "-o", xwf});
  ASSERT_EQ(built.exit_code, 0) << built.err;
  EXPECT_EQ(built.out, xwf + ": 4 words, 2 with a sound (0 synthesised), " +
                           std::to_string(fs::file_size(xwf)) + " bytes\n");

  ToolRun shown = Run({"show", xwf});
  ASSERT_EQ(shown.exit_code, 0) << shown.err;
  const std::string flac_size = std::to_string(fs::file_size(Path("rec/perro.flac")));
  // The WAV takes 88244 bytes: 44100 samples of 2 bytes and a 44-byte header. 44100 samples at
  // 44100 Hz last 1000 ms, and the FLAC's 8000 at 16000 Hz last 500 ms. The tab and the line break
  // inside the texts come out as spaces, so each word stays one line of eight columns. A word
  // without a sound shows 0, "-" and 0.
  EXPECT_EQ(shown.out,
            xwf +
                ": 4 words\n"
                "index\tword\talt_word\tmeaning\tfourth_text\tsound_bytes\tformat\tduration_ms\n"
                "0\tgato\tel gato\tcat\t\t88244\tWAV\t1000\n"
                "1\tperro\tel perro\tdog, hound\ta \"note\"\t" +
                flac_size +
                "\tFLAC\t500\n"
                "2\ta\xC3\xB1il\tel a\xC3\xB1il\tindigo\ttab here\t0\t-\t0\n"
                "3\tx\t" +
                long_text + "\ttwo lines\t\t0\t-\t0\n");

  // The indexes are asked for in falling order, and the lines must come in the order asked, not in
  // the file's.
  ToolRun some = Run({"show", xwf, "2", "0"});
  ASSERT_EQ(some.exit_code, 0) << some.err;
  // The line break before the index ties the match to the start of a line, so a digit in another
  // column cannot pass for an index.
  EXPECT_NE(some.out.find("\n2\ta\xC3\xB1il\t"), std::string::npos);
  EXPECT_LT(some.out.find("\n2\t"), some.out.find("\n0\t"));
  EXPECT_EQ(some.out.find("\n1\t"), std::string::npos);

  // The sound is stored as the file's bytes, as they are.
  std::string image = ReadHostFile(xwf);
  EXPECT_NE(image.find(ReadHostFile(Path("rec/perro.flac"))), std::string::npos);
}

// Reading through the program's reader makes score files; none may appear beside the
// user's Word File, and the temporary device goes again.
TEST_F(XwfCommandTest, ShowLeavesNothingBehind) {
  std::string csv = Put("w.csv", std::string(kHeader) + "uno,1,one,,\n");
  ASSERT_EQ(Run({"build", csv, "-o", Path("Numbers.xwf")}).exit_code, 0);
  // Taken after the build, so the list and the Word File are both in it and any name that show
  // adds or removes makes the two listings differ.
  std::vector<std::string> before = FolderListing(folder_.path());
  ASSERT_EQ(Run({"show", Path("Numbers.xwf")}).exit_code, 0);
  EXPECT_EQ(FolderListing(folder_.path()), before);
  // This folder is the TMPDIR of the build as well as of show, so both runs must have cleared away
  // what they put there.
  EXPECT_TRUE(FolderListing(tmp_.path()).empty());
}

// One word brings its own recording and two have none. The recording must go in unchanged, and
// speech may fill only the other two, which the "2 synthesised" of the summary counts.
TEST_F(XwfCommandTest, SpeechFillsInOnlyTheWordsWithoutASound) {
  // 2205 samples at 22050 Hz last 100 ms, the duration show must give for this word further down.
  const std::string recording =
      Bytes(fixtures::MakeWav16(22050, 1, std::vector<int16_t>(2205, 500)));
  Put("hola.wav", recording);
  // The literal is split after \xAD because the "a" that follows is a hexadecimal digit and would
  // be read as part of the escape.
  std::string csv = Put("w.csv", std::string(kHeader) +
                                     "hola,,hello,,hola.wav\n"
                                     "gracias,,thank you,,\n"
                                     "buenos d\xC3\xAD"
                                     "as,,good morning,,\n");
  ToolRun built = Run({"build", csv, "-o", Path("Greetings.xwf"), "--tts", "es"});
  ASSERT_EQ(built.exit_code, 0) << built.err;
  EXPECT_NE(built.out.find("3 words, 3 with a sound (2 synthesised)"), std::string::npos);
  // Not a terminal: no progress, unless asked for as lines (what the page's worker shows).
  EXPECT_EQ(built.err.find("words written"), std::string::npos) << built.err;
  // Run has a fixed environment, so RunXwf is called directly to add XWF_PROGRESS, and TMPDIR has
  // to be given again.
  ToolRun lines = RunXwf({"build", csv, "-o", Path("Lines.xwf"), "--tts", "es"},
                         {{"TMPDIR", tmp_.path()}, {"XWF_PROGRESS", "lines"}});
  ASSERT_EQ(lines.exit_code, 0) << lines.err;
  // The three lines are searched for as one string, so they must come in this order with nothing
  // between them. The word with its own recording is counted as well.
  EXPECT_NE(lines.err.find(csv + ": words written: 1 of 3\n" + csv + ": words written: 2 of 3\n" +
                           csv + ": words written: 3 of 3\n"),
            std::string::npos)
      << lines.err;

  std::vector<uint8_t> image;
  {
    std::string bytes = ReadHostFile(Path("Greetings.xwf"));
    image.assign(bytes.begin(), bytes.end());
  }
  EXPECT_NE(Bytes(image).find(recording), std::string::npos);
  ToolRun shown = Run({"show", Path("Greetings.xwf")});
  ASSERT_EQ(shown.exit_code, 0) << shown.err;
  // The tab in front of the size makes the whole column match, not just the end of a longer
  // number.
  EXPECT_NE(shown.out.find("\t" + std::to_string(recording.size()) + "\tWAV\t100\n"),
            std::string::npos);
  // Synthesised words: a WAV of a plausible spoken length.
  for (const char* word : {"\tgracias\t",
                           "\tbuenos d\xC3\xAD"
                           "as\t"}) {
    // The tabs around the word match a whole field. The line is then taken from there to its end,
    // which leaves the index out.
    size_t at = shown.out.find(word);
    ASSERT_NE(at, std::string::npos) << word;
    std::string line = shown.out.substr(at, shown.out.find('\n', at) - at);
    size_t format = line.find("\tWAV\t");
    ASSERT_NE(format, std::string::npos) << line;
    // "\tWAV\t" is five characters long, so format + 5 is where the duration starts, the last
    // column of the line.
    int ms = std::stoi(line.substr(format + 5));
    // The exact length is up to the voice, so the bounds are wide: they catch a sound that is
    // nearly empty or runs far too long.
    EXPECT_GT(ms, 200) << line;
    EXPECT_LT(ms, 2500) << line;
  }
}

// --opus stores the synthesised pronunciations as Ogg Opus, a fraction of the WAV's size;
// a word's own recording goes in as it is. Without --tts there is nothing to store so.
TEST_F(XwfCommandTest, OpusStoresThePronunciationsSmall) {
  const std::string recording =
      Bytes(fixtures::MakeWav16(22050, 1, std::vector<int16_t>(2205, 500)));
  Put("hola.wav", recording);
  std::string csv = Put("w.csv", std::string(kHeader) +
                                     "hola,,hello,,hola.wav\n"
                                     "gracias,,thank you,,\n");
  // The same list built without --opus gives the size and duration that the Opus sound is measured
  // against.
  ASSERT_EQ(Run({"build", csv, "-o", Path("Wav.xwf"), "--tts", "es"}).exit_code, 0);
  ToolRun built = Run({"build", csv, "-o", Path("Opus.xwf"), "--tts", "es", "--opus"});
  ASSERT_EQ(built.exit_code, 0) << built.err;
  ToolRun wav = Run({"show", Path("Wav.xwf")});
  ToolRun opus = Run({"show", Path("Opus.xwf")});
  ASSERT_EQ(opus.exit_code, 0) << opus.err;
  EXPECT_NE(opus.out.find("\thola\t"), std::string::npos);
  EXPECT_NE(opus.out.find("\t" + std::to_string(recording.size()) + "\tWAV\t100\n"),
            std::string::npos)
      << opus.out;
  // The synthesised word: Opus, as long as the WAV, in well under a fifth of its bytes.
  auto fields = [](const std::string& listing) {
    // The match starts at the tab before the word, so the first part is empty and the index column
    // is left out: the size is part 5, the format 6 and the duration 7.
    size_t at = listing.find("\tgracias\t");
    std::string line = listing.substr(at, listing.find('\n', at) - at);
    std::vector<std::string> parts;
    // The last field has no tab after it, so its end is set to the line's length and the next
    // start lies one past that, which ends the loop. With <= an empty last field still counts. For
    // "\ta" the starts are 0, 1 and 3, giving "" and "a".
    for (size_t from = 0, tab; from <= line.size(); from = tab + 1) {
      tab = line.find('\t', from);
      if (tab == std::string::npos) tab = line.size();
      parts.push_back(line.substr(from, tab - from));
    }
    return parts;  // "", word, alt_word, meaning, fourth_text, bytes, format, ms
  };
  const std::vector<std::string> w = fields(wav.out), o = fields(opus.out);
  // Both sizes are asserted before the parts are used by index.
  ASSERT_EQ(o.size(), 8u) << opus.out;
  ASSERT_EQ(w.size(), 8u) << wav.out;
  EXPECT_EQ(o[6], "Ogg Opus");
  // Multiplying keeps this in whole numbers: beside a WAV of 10000 bytes the Opus sound must stay
  // below 2000.
  EXPECT_LT(std::stoi(o[5]) * 5, std::stoi(w[5]));
  EXPECT_NEAR(std::stoi(o[7]), std::stoi(w[7]), 2);

  // A wrong combination of options is a usage error with exit code 2, unlike a fault in the list,
  // which gives 1.
  ToolRun refused = Run({"build", csv, "-o", Path("X.xwf"), "--opus"});
  EXPECT_EQ(refused.exit_code, 2);
  EXPECT_NE(refused.err.find("xwf: --opus is for the pronunciations of --tts; usage:"),
            std::string::npos)
      << refused.err;
}

// Each case is one faulty list. The tool must exit with 1, print a single line that names the list
// and, where there is one, the line at fault, and leave no Word File.
TEST_F(XwfCommandTest, BadWordListsNameTheFileTheLineAndTheFault) {
  // It starts like a WAV file, so recognising the first bytes is not enough to accept it.
  Put("not_a_sound.wav", "RIFF....WAVEfmt garbage garbage");
  struct Case {
    const char* what;
    // A std::string, not a C string, because some lists hold zero bytes: the UTF-16 ones and the
    // one with a zero character.
    std::string csv;
    std::string message;  // after "xwf: <csv path>: "
  };
  // One unit more than a word may have.
  const std::string over(256, 'o');
  const Case cases[] = {
      {"word over 255 units", std::string(kHeader) + "a,b,c,,\n" + over + ",e,f,,\n",
       "line 3: word is 256 UTF-16 units long (at most 255; the word is not cut, since typing "
       "is judged against it)"},
      {"Latin-1", std::string(kHeader) + "gato,,cat,,\nni\xF1o,,child,,\n",
       "line 3: byte 3 of the line (0xF1) is not UTF-8; is the list in another encoding, such "
       "as Latin-1? Save the list as UTF-8, or as UTF-16 with a byte-order mark"},
      {"UTF-16 without a byte-order mark", Utf16(kHeader, false).substr(2),
       "line 1: UTF-16 without a byte-order mark; save the list as UTF-8, or as UTF-16 with a "
       "byte-order mark"},
      {"UTF-16 with half a character", Utf16(std::string(kHeader) + "a,,b,,\n", false) + "\x3D\xD8",
       "line 3: not UTF-16: the unit 0xD83D is half of a character; save the list as UTF-8, or "
       "as UTF-16 with a byte-order mark"},
      {"UTF-16 cut in the middle of a unit", Utf16(std::string(kHeader) + "a,,b,,\n", true) + "x",
       "line 3: not UTF-16: the file ends in the middle of a character; save the list as UTF-8, "
       "or as UTF-16 with a byte-order mark"},
      {"sound that is no recording", std::string(kHeader) + "a,,b,,not_a_sound.wav\n",
       "line 2: sound file not_a_sound.wav is not a recording the program can play"},
      {"sound path is a folder", std::string(kHeader) + "a,,b,,.\n",
       "line 2: sound file .: is not a file"},
      {"wrong header", "palabra,significado\ngato,cat\n",
       "line 1: the first line must be the header row, naming the columns word and meaning and "
       "any of alt_word, fourth_text and sound (separated by commas, semicolons or tabs), not "
       "\"palabra,significado\""},
      {"no header row", "\r\n\ngato,el gato,cat,,\n",
       "line 3: the first line must be the header row, naming the columns word and meaning and "
       "any of alt_word, fourth_text and sound (separated by commas, semicolons or tabs), not "
       "\"gato,el gato,cat,,\""},
      {"a long first line", std::string(100, 'x') + "\n",
       "line 1: the first line must be the header row, naming the columns word and meaning and "
       "any of alt_word, fourth_text and sound (separated by commas, semicolons or tabs), not \"" +
           std::string(80, 'x') + "...\""},
      {"empty file", "", "no words (the file is empty)"},
      {"a row of another separator", "word;alt_word;meaning;fourth_text;sound\ngato,,cat,,\n",
       "line 2: 1 field, expected 5 separated by semicolons"},
      {"row too short", std::string(kHeader) + "gato,el gato,cat\n",
       "line 2: 3 fields, expected 5"},
      {"row too long", std::string(kHeader) + "a,b,c,d,,f\n", "line 2: 6 fields, expected 5"},
      {"unclosed quote", std::string(kHeader) + "a,\"b,c,,\n",
       "line 2: a quoted field is not closed"},
      {"zero character", std::string(kHeader) + std::string("a\0b,,c,,\n", 9),
       "line 2: word: holds a zero character"},
      {"header only", kHeader, "no words (a header row alone)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string csv = Put("list.csv", c.csv);
    ToolRun run = Run({"build", csv, "-o", Path("Out.xwf")});
    EXPECT_EQ(run.exit_code, 1);
    // The whole of stderr is compared, so a second message or a usage text would fail as well.
    EXPECT_EQ(run.err, "xwf: " + csv + ": " + c.message + "\n");
    // All cases share this output path, so a file left by one of them would show up here.
    EXPECT_FALSE(fs::exists(Path("Out.xwf")));
  }
  ToolRun missing = Run({"build", Path("none.csv"), "-o", Path("Out.xwf")});
  EXPECT_EQ(missing.exit_code, 1);
  EXPECT_EQ(missing.err, "xwf: " + Path("none.csv") + ": cannot read: not found\n");
}

// A failed build leaves an existing Word File as it was, and no temporary file beside it.
TEST_F(XwfCommandTest, AFailedBuildTouchesNothing) {
  std::string good = Put("good.csv", std::string(kHeader) + "a,,b,,\n");
  ASSERT_EQ(Run({"build", good, "-o", Path("Out.xwf")}).exit_code, 0);
  const std::string before = ReadHostFile(Path("Out.xwf"));
  Put("noise.wav", "not a recording");
  std::string bad = Put("bad.csv", std::string(kHeader) + "a,,b,,noise.wav\n");
  // Taken once both lists and the noise file are in place, so a difference can only come from the
  // failing build.
  std::vector<std::string> listing = FolderListing(folder_.path());
  ASSERT_EQ(Run({"build", bad, "-o", Path("Out.xwf")}).exit_code, 1);
  EXPECT_EQ(ReadHostFile(Path("Out.xwf")), before);
  EXPECT_EQ(FolderListing(folder_.path()), listing);
  // An output folder that does not exist: nothing written, one clear line.
  ToolRun nowhere = Run({"build", good, "-o", Path("no/such/folder/Out.xwf")});
  EXPECT_EQ(nowhere.exit_code, 1);
  // rfind with position 0 matches only at the start, so this tests a prefix. The reason after
  // "cannot write: " is left open.
  EXPECT_EQ(nowhere.err.rfind("xwf: " + Path("no/such/folder/Out.xwf") + ": cannot write: ", 0), 0u)
      << nowhere.err;
}

// The command line is well formed and the list is good, so only the voice is at fault. That counts
// as bad input with exit code 1, not as a usage error.
TEST_F(XwfCommandTest, UnknownVoiceIsBadInput) {
  std::string csv = Put("w.csv", std::string(kHeader) + "a,,b,,\n");
  ToolRun run = Run({"build", csv, "-o", Path("Out.xwf"), "--tts", "no-such-voice"});
  EXPECT_EQ(run.exit_code, 1);
  EXPECT_NE(run.err.find("eSpeak NG has no voice \"no-such-voice\""), std::string::npos) << run.err;
  EXPECT_FALSE(fs::exists(Path("Out.xwf")));
}

TEST_F(XwfCommandTest, UsageErrorsExitWithTwo) {
  // The test creates none of the files named here. Exit code 2 with the usage text thus shows that
  // the arguments are judged before a file is opened, since a missing file gives 1.
  const std::vector<std::vector<std::string>> cases = {
      {},
      {"frobnicate"},
      {"build"},
      {"build", "list.csv"},
      {"build", "list.csv", "-o"},
      {"build", "list.csv", "-o", "x.xwf", "--tts"},
      {"build", "list.csv", "-o", "x.xwf", "--speed", "3"},
      {"build", "a.csv", "b.csv", "-o", "x.xwf"},
      {"show"},
      {"show", "x.xwf", "two"},
      {"show", "x.xwf", "-1"},
      {"scores"},
      {"scores", "a.sf", "b.sf"},
      {"index"},
      {"options", "--all"},
  };
  for (const auto& args : cases) {
    ToolRun run = Run(args);
    std::string joined;
    for (const std::string& a : args)
      joined += a + " ";
    EXPECT_EQ(run.exit_code, 2) << joined;
    EXPECT_NE(run.err.find("usage: xwf"), std::string::npos) << joined << "\n" << run.err;
    // The usage text belongs on stderr when it reports an error. Only --help, below, prints it on
    // stdout and exits with 0.
    EXPECT_TRUE(run.out.empty()) << joined;
  }
  ToolRun help = Run({"--help"});
  EXPECT_EQ(help.exit_code, 0);
  EXPECT_EQ(help.out.rfind("usage: xwf build", 0), 0u);
}

TEST_F(XwfCommandTest, DamagedWordFilesAreRefusedByShow) {
  std::vector<uint8_t> good = BuildWordFileImage({{u"a", u"", u"b", u"", {}}});
  std::vector<uint8_t> huge_count = good;
  // Byte 5651 is the highest byte of the little-endian word count at 5648, so the count 1 becomes
  // 0x7F000001, or 2130706433. Its table would end at 5652 + 4 * 2130706433 = 8522831384, a number
  // that does not fit in 32 bits and must still be printed right.
  huge_count[5651] = 0x7F;
  struct Case {
    const char* what;
    std::string bytes;
    std::string message;
  };
  // The one word has no sound, so the image ends with the four bytes of its sound size. Cutting
  // one byte leaves three of them, and the message gives the offset where the size starts,
  // good.size() - 4.
  const Case cases[] = {
      {"empty", "", "cut short or not a Word File: 0 bytes, shorter than the 5652-byte header"},
      {"text", "hello", "cut short or not a Word File: 5 bytes, shorter than the 5652-byte header"},
      {"huge word count", Bytes(huge_count),
       "cut short or not a Word File: its 2130706433 words need a word table up to byte "
       "8522831384, but the file has " +
           std::to_string(good.size()) + " bytes"},
      {"cut", Bytes(good).substr(0, good.size() - 1),
       "offset " + std::to_string(good.size() - 4) +
           ": word 0: the sound size (4 bytes) runs "
           "past the end of the " +
           std::to_string(good.size() - 1) + "-byte file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string path = Put("Bad.xwf", c.bytes);
    ToolRun run = Run({"show", path});
    EXPECT_EQ(run.exit_code, 1);
    EXPECT_EQ(run.err, "xwf: " + path + ": " + c.message + "\n");
    EXPECT_TRUE(run.out.empty());
  }
  std::string path = Put("Good.xwf", Bytes(good));
  // Indexes start at 0, so 1 is the first one past the end of this file. The argument is a proper
  // number, so the exit code is 1, not the 2 of a usage error.
  ToolRun beyond = Run({"show", path, "1"});
  EXPECT_EQ(beyond.exit_code, 1);
  EXPECT_EQ(beyond.err, "xwf: " + path + ": no word 1 (the file has 1 word)\n");
  ToolRun missing = Run({"show", Path("None.xwf")});
  EXPECT_EQ(missing.exit_code, 1);
  EXPECT_EQ(missing.err, "xwf: " + Path("None.xwf") + ": cannot read: not found\n");
}

// The other files of the program, through the executable: output on stdout, damage on
// stderr with exit code 1.
TEST_F(XwfCommandTest, DecodesTheProgramsOtherFiles) {
  // The length 24 is given because a literal with zero bytes would otherwise end at the first of
  // them. It is six 4-byte values, of which the first and the last are 1, as the lines for
  // settings 0 and 5 must show.
  std::string options =
      Put("dvrb.opt", std::string("\1\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\1\0\0\0", 24));
  ToolRun shown = Run({"options", options});
  ASSERT_EQ(shown.exit_code, 0) << shown.err;
  EXPECT_EQ(shown.out.rfind(options + ": 6 settings\n", 0), 0u);
  EXPECT_NE(shown.out.find("0\tHasStarted\t1\n"), std::string::npos);
  EXPECT_NE(shown.out.find("5\tReviewSoundOrder\t1\n"), std::string::npos);

  // One word, complete with scores 1 1 1 1, one completed, an empty list.
  std::string scores = Put("data/Colours.sf", std::string("\1\0\0\0"
                                                          "\1\0\0\0"
                                                          "\1\1\1\1"
                                                          "\0\0\0\0\0\0\0\0"
                                                          "\1\0\0\0"
                                                          "\0\0\0\0",
                                                          28));
  ToolRun score_run = Run({"scores", scores});
  ASSERT_EQ(score_run.exit_code, 0) << score_run.err;
  EXPECT_NE(score_run.out.find(": 1 words, 1 completed, 0 on the Learning List\n"),
            std::string::npos);
  EXPECT_NE(score_run.out.find("\n0\t1\t1\t1\t1\t1\n"), std::string::npos);

  std::string index_bytes("\1\0\0\0", 4);
  // A zero byte after each ASCII character makes the path little-endian UTF-16.
  for (char c : std::string("\\My Documents\\VRBS\\Food.xwf"))
    index_bytes += std::string{c, '\0'};
  // Fills the file up to 4 bytes of count and one entry of 520 bytes. The zeros after the path end
  // it inside its entry.
  index_bytes.resize(524, '\0');
  std::string index = Put("wfi.vrb", index_bytes);
  ToolRun index_run = Run({"index", index});
  ASSERT_EQ(index_run.exit_code, 0) << index_run.err;
  // The name column is the last part of the path without its extension.
  EXPECT_NE(index_run.out.find("\n0\tFood\t\\My Documents\\VRBS\\Food.xwf\n"), std::string::npos);

  struct Bad {
    const char* command;
    std::string bytes;
    std::string message;
  };
  // The sizes follow from the counts in the files: 5 score records need 4 + 5 * 16 + 8 = 92 bytes,
  // and 2 index entries need 4 + 2 * 520 = 1044. The offset in each message is the length of the
  // file, where the data stops.
  const Bad bad[] = {
      {"options", std::string(10, '\0'), "offset 10: truncated: 10 bytes, an options file has 24"},
      {"scores", std::string("\5\0\0\0", 4),
       "offset 4: truncated: 5 score records and the two "
       "counts need 92 bytes, the file has 4"},
      {"index", std::string("\2\0\0\0", 4),
       "offset 4: truncated: the file has 4 bytes, 2 entries take 1044"},
  };
  for (const Bad& b : bad) {
    std::string path = Put(std::string("bad.") + b.command, b.bytes);
    ToolRun run = Run({b.command, path});
    EXPECT_EQ(run.exit_code, 1) << b.command;
    EXPECT_EQ(run.err, "xwf: " + path + ": " + b.message + "\n");
  }
  ToolRun missing = Run({"scores", Path("none.sf")});
  EXPECT_EQ(missing.exit_code, 1);
  EXPECT_EQ(missing.err, "xwf: " + Path("none.sf") + ": cannot read: not found\n");
}

}  // namespace
