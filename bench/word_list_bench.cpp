// xwf build's reading of a KVTML lesson and an Anki export of 1,000 and 10,000 entries
// (XML or HTML parsing, NFC, checks) and the writing of the Word File image from it; and
// the whole `xwf build` of a CSV list without recordings, 1,000 to 100,000 words (both
// readings of the list and the streamed write). At 100,000 words the executable took
// 0.16 s here with the list held whole and each record written a byte at a time, 0.07 s
// now (85 ms of it this benchmark's).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "commands.h"
#include "word_file_writer.h"
#include "word_list.h"

namespace {

// Words of a usual length, every seventh with a decomposed "ñ" for the normaliser.
std::string Word(int i) {
  // The escapes are the UTF-8 bytes of U+0303, the combining tilde, which follows a plain n.
  // Word(14) is "palabra14" plus that pair and an "o", while Word(15) is just "palabra15". The
  // parentheses are needed because + binds tighter than == and ?:.
  return "palabra" + std::to_string(i) + (i % 7 == 0 ? "n\xCC\x83o" : "");
}

// Translation ids refer to the identifiers in the head: 0 is Spanish, 1 is English. The note sits
// inside the Spanish translation.
std::string MakeKvtml(int count) {
  std::string xml =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<kvtml version=\"2.0\">\n<identifiers>"
      "<identifier id=\"0\"><locale>es</locale></identifier>"
      "<identifier id=\"1\"><locale>en</locale></identifier></identifiers>\n<entries>\n";
  for (int i = 0; i < count; ++i) {
    const std::string n = std::to_string(i);
    xml += "<entry id=\"" + n + "\"><translation id=\"0\"><text>" + Word(i) +
           "</text><comment>note " + n +
           "</comment></translation><translation id=\"1\"><text>"
           "the word number " +
           n + "</text></translation></entry>\n";
  }
  return xml + "</entries>\n</kvtml>\n";
}

std::string MakeAnki(int count) {
  // These lines declare the tab separator, HTML fields and tags in column 3, so each row below
  // must keep three columns. The <br> and &nbsp; give the HTML reading something to convert.
  std::string text = "#separator:tab\n#html:true\n#tags column:3\n";
  for (int i = 0; i < count; ++i) {
    text += Word(i) + "\tthe word<br>number&nbsp;" + std::to_string(i) + "\tbench\n";
  }
  return text;
}

void ReadAndBuild(benchmark::State& state, const char* name, std::string (*make)(int)) {
  std::string folder = (std::filesystem::temp_directory_path() / "xwf-bench-XXXXXX").string();
  // mkdtemp replaces the X's in place, so the input path may be built from the folder only after
  // this call.
  if (mkdtemp(folder.data()) == nullptr) abort();
  WordListOptions options;
  options.input_path = folder + "/" + name;
  {
    // The inner block closes the stream, which flushes the list to disk before the first timed
    // read.
    std::ofstream out(options.input_path, std::ios::binary);
    out << make(int(state.range(0)));
    if (!out) abort();
  }
  for (auto _ : state) {
    // Fresh containers in each pass put their allocation and release in the timed part, along with
    // reading the file.
    std::vector<WordListRow> rows;
    std::vector<std::string> warnings;
    std::string error;
    if (!ReadWordList(options, &rows, &warnings, &error)) abort();
    std::vector<WordFileEntry> words;
    words.reserve(rows.size());
    for (WordListRow& row : rows)
      words.push_back(std::move(row.entry));
    benchmark::DoNotOptimize(BuildWordFileImage(words));
  }
  // Counts entries, not passes: 10 passes over 1,000 entries are 10,000 items.
  state.SetItemsProcessed(state.iterations() * state.range(0));
  std::filesystem::remove_all(folder);
}

void BM_KvtmlLesson(benchmark::State& state) {
  ReadAndBuild(state, "lesson.kvtml", MakeKvtml);
}
void BM_AnkiExport(benchmark::State& state) {
  ReadAndBuild(state, "deck.txt", MakeAnki);
}

// Words of two to four syllables, as the memory benchmark's lists have them.
std::string MakeCsv(int count) {
  static const char* kSyllables[] = {"ba", "ce", "di", "fo", "gu", "la", "me",
                                     "ni", "po", "ru", "sa", "te", "vi", "zo"};
  std::string csv = "word,alt_word,meaning,fourth_text,sound\n";
  for (int i = 0; i < count; ++i) {
    std::string word;
    int n = i;
    for (int k = 0; k < 2 + i % 3; ++k) {
      word += kSyllables[n % 14];
      n = n / 14 + k + 1;
    }
    csv += word + ",,the word number " + std::to_string(i) + ",note " + std::to_string(i) + ",\n";
  }
  return csv;
}

void BM_CsvBuild(benchmark::State& state) {
  std::string folder = (std::filesystem::temp_directory_path() / "xwf-bench-XXXXXX").string();
  if (mkdtemp(folder.data()) == nullptr) abort();
  const std::string list = folder + "/list.csv";
  const std::string output = folder + "/List.xwf";
  {
    std::ofstream out(list, std::ios::binary);
    out << MakeCsv(int(state.range(0)));
    if (!out) abort();
  }
  // The build's own lines go nowhere while it is measured.
  const int quiet = open("/dev/null", O_WRONLY | O_CLOEXEC);
  const int saved_out = dup(1), saved_err = dup(2);
  dup2(quiet, 1);
  dup2(quiet, 2);
  for (auto _ : state) {
    state.PauseTiming();
    std::filesystem::remove(output);  // a new file each time, not one found unchanged
    state.ResumeTiming();
    if (RunBuild({list, "-o", output}) != kExitOk) abort();
  }
  fflush(stdout);
  dup2(saved_out, 1);
  dup2(saved_err, 2);
  close(saved_out);
  close(saved_err);
  close(quiet);
  state.SetItemsProcessed(state.iterations() * state.range(0));
  std::filesystem::remove_all(folder);
}

BENCHMARK(BM_CsvBuild)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KvtmlLesson)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AnkiExport)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
