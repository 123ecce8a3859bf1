// Saving and loading the scores of a Word File of 100,000 words. The save is of a state the
// file holds already (a look at the file's stamp); answer_save_bench measures saves that write.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "context/program_context.h"
#include "platform/files.h"
#include "platform/runtime.h"
#include "support/scratch_device.h"
#include "word_file_writer.h"
#include "worddata/scores.h"
#include "worddata/word_file.h"

namespace {

constexpr int kWords = 100000;

// A device with a Word File of kWords words, opened (which makes its score file).
void OpenLargeWordFile() {
  static bool done = false;
  if (done) return;
  done = true;
  const std::string folder = SetUpScratchDevice(ScratchPlace::kDisk);
  std::vector<WordFileEntry> words(size_t(kWords), WordFileEntry{u"w", u"", u"m", u"", {}});
  std::string error;
  if (!WriteWordFileToHost(folder + "/My Documents/Large.xwf", words, &error)) abort();
  if (OpenWordFile(u"\\My Documents\\Large.xwf") == nullptr) abort();
  for (int i = 0; i < 20; ++i)
    AddExerciseScore(i * 5000, i % 4);  // some progress to keep
}

void BM_SaveWordFileScores(benchmark::State& state) {
  OpenLargeWordFile();
  for (auto _ : state) {
    if (SaveWordFileScores() != 0) state.SkipWithError("save failed");
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * (12 + 16 * int64_t(kWords)));
}
BENCHMARK(BM_SaveWordFileScores)->Unit(benchmark::kMillisecond);

void BM_LoadWordFileScores(benchmark::State& state) {
  OpenLargeWordFile();
  for (auto _ : state) {
    if (LoadWordFileScores(u"data\\Large", GetWordFileHeader()) != 0) {
      state.SkipWithError("load failed");
    }
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * (12 + 16 * int64_t(kWords)));
}
BENCHMARK(BM_LoadWordFileScores)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
