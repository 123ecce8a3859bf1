// The memory the KVTML reader takes for a lesson of 1,000 to 100,000 entries (100,000: a
// 17 MB file): the peak resident memory while it reads, above what the process held
// before, beside the lesson's size. "reader_x_file" counts the lesson's bytes, which the
// reader needs while it parses, and what ParseKvtml adds at its peak; "list_x_file" the
// whole of ReadKvtmlWordList from the file (the file read, parsed, and made word-list rows).
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <stdlib.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "kvtml_reader.h"
#include "word_list.h"

namespace {

std::string Word(int n) {
  static const char* kSyllables[] = {"ba", "ce", "di", "fo", "gu", "la", "me",
                                     "ni", "po", "ru", "sa", "te", "vi", "zo"};
  std::string out;
  for (int k = 0; k < 2 + n % 3; ++k) {
    out += kSyllables[n % 14];
    n = n / 14 + k + 1;
  }
  return out;
}

std::string MakeLesson(int count) {
  std::string xml =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<kvtml version=\"2.0\">\n<identifiers>"
      "<identifier id=\"0\"><locale>es</locale></identifier>"
      "<identifier id=\"1\"><locale>en</locale></identifier></identifiers>\n<entries>\n";
  for (int i = 0; i < count; ++i) {
    const std::string n = std::to_string(i);
    xml += "<entry id=\"" + n + "\"><translation id=\"0\"><text>" + Word(i) +
           "</text><comment>note " + n +
           "</comment></translation><translation id=\"1\"><text>the word number " + n +
           "</text></translation></entry>\n";
  }
  return xml + "</entries>\n</kvtml>\n";
}

// From /proc/self/status, in bytes: "VmRSS" now, "VmHWM" the peak since ResetPeak.
double StatusBytes(const char* field) {
  std::FILE* status = std::fopen("/proc/self/status", "r");
  if (status == nullptr) abort();
  char line[256];
  double kilobytes = -1;
  const size_t length = std::strlen(field);
  while (std::fgets(line, sizeof line, status) != nullptr) {
    if (std::strncmp(line, field, length) == 0 && line[length] == ':') {
      kilobytes = std::atof(line + length + 1);
    }
  }
  std::fclose(status);
  if (kilobytes < 0) abort();
  return kilobytes * 1024;
}

void ResetPeak() {
  std::FILE* refs = std::fopen("/proc/self/clear_refs", "w");
  if (refs == nullptr) abort();
  std::fputs("5", refs);
  std::fclose(refs);
}

// The peak above the memory held when it starts, while `work` runs.
template <typename Work>
double PeakAbove(Work work) {
  malloc_trim(0);
  const double before = StatusBytes("VmRSS");
  ResetPeak();
  work();
  return StatusBytes("VmHWM") - before;
}

void BM_KvtmlReaderMemory(benchmark::State& state) {
  const std::string lesson = MakeLesson(int(state.range(0)));
  double peak = 0;
  for (auto _ : state) {
    peak = PeakAbove([&] {
      KvtmlLesson parsed;
      std::string error;
      if (!ParseKvtml(lesson, &parsed, &error)) abort();
      benchmark::DoNotOptimize(parsed.entries.data());
    });
  }
  state.counters["file_MB"] = double(lesson.size()) / 1e6;
  state.counters["reader_x_file"] = (double(lesson.size()) + peak) / double(lesson.size());
}

void BM_KvtmlWordListMemory(benchmark::State& state) {
  std::string folder = (std::filesystem::temp_directory_path() / "xwf-bench-XXXXXX").string();
  if (mkdtemp(folder.data()) == nullptr) abort();
  WordListOptions options;
  options.input_path = folder + "/lesson.kvtml";
  double size = 0;
  {
    const std::string lesson = MakeLesson(int(state.range(0)));
    std::ofstream out(options.input_path, std::ios::binary);
    out << lesson;
    if (!out) abort();
    size = double(lesson.size());
  }
  double peak = 0;
  for (auto _ : state) {
    peak = PeakAbove([&] {
      std::vector<WordListRow> rows;
      std::vector<std::string> warnings;
      std::string error;
      if (!ReadWordList(options, &rows, &warnings, &error)) abort();
      benchmark::DoNotOptimize(rows.data());
    });
  }
  state.counters["file_MB"] = size / 1e6;
  state.counters["list_x_file"] = peak / size;
  std::filesystem::remove_all(folder);
}

BENCHMARK(BM_KvtmlReaderMemory)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KvtmlWordListMemory)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
