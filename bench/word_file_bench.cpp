// ReadWord on a small and a large Word File: a read costs the same whatever the number of
// words, since only the one offset table entry needed is read.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "context/program_context.h"
#include "platform/files.h"
#include "platform/runtime.h"
#include "platform/text.h"
#include "support/scratch_device.h"
#include "word_file_writer.h"
#include "worddata/word_file.h"

namespace {

// A device root of its own for the run, with the program's data folder.
void SetUpDevice() {
  static bool done = false;
  if (done) return;
  done = true;
  SetUpScratchDevice(ScratchPlace::kDisk);
}

// "\My Documents\Words<count>.xwf": words with texts of a usual length and a small sound.
std::u16string MakeWordFile(int count) {
  SetUpDevice();
  std::vector<WordFileEntry> words;
  words.reserve(size_t(count));
  for (int i = 0; i < count; ++i) {
    const std::u16string n = pf::Utf8ToUtf16(std::to_string(i));
    words.push_back({u"palabra" + n, u"la palabra" + n, u"the word number " + n, u"",
                     std::vector<uint8_t>(600, uint8_t(i))});
  }
  const std::string name = "Words" + std::to_string(count) + ".xwf";
  std::string error;
  if (!WriteWordFileToHost(pf::GetDeviceRoot() + "/My Documents/" + name, words, &error)) abort();
  return pf::Utf8ToUtf16("\\My Documents\\" + name);
}

void BM_ReadWord(benchmark::State& state) {
  const int count = int(state.range(0));
  const std::u16string path = MakeWordFile(count);
  if (OpenWordFile(path.c_str()) == nullptr) abort();
  int index = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(ReadWord(index, 0, nullptr));
    index = int((int64_t(index) + 7919) % count);  // spread over the whole file
  }
}
BENCHMARK(BM_ReadWord)->Arg(10)->Arg(100000);

}  // namespace

BENCHMARK_MAIN();
