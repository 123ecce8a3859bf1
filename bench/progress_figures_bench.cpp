// What the Progress window does as it opens, for a learner with 200,000 answers: the figures
// counted over records in memory (the counting alone), and the device's journal read and
// counted (what opening the window costs).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <string>
#include <vector>

#include "support/journal_records.h"
#include "support/scratch_device.h"
#include "worddata/journal.h"
#include "worddata/journal_stats.h"

namespace {

constexpr int kAnswers = 200000;
constexpr int32_t kToday = 20819;  // Friday 1 January 2027
constexpr int kDays = 730;

// Two years of practice in three Word Files of 400 words, one word in eight retired.
std::vector<JournalRecord> History() {
  static std::vector<JournalRecord> records;
  if (!records.empty()) return records;
  const char16_t* files[] = {u"Animals", u"Body", u"Colours"};
  records.reserve(size_t(kAnswers + kAnswers / 8));
  for (int i = 0; i < kAnswers; ++i) {
    const int32_t day = kToday - kDays + int32_t(int64_t(i) * kDays / kAnswers);
    const std::u16string word = u"palabra " + std::u16string(1, char16_t(u'a' + i % 26)) +
                                std::u16string(1, char16_t(u'a' + (i / 26) % 16));
    records.push_back(journal_records::Answer(files[i % 3], word, day, i % 4, i % 5 != 0,
                                              1000 + i % 9000, i % 3600));
    if (i % 8 == 0) records.push_back(journal_records::Retired(files[i % 3], word, day, 3600));
  }
  return records;
}

void BM_CountFiguresInMemory(benchmark::State& state) {
  const std::vector<JournalRecord> records = History();
  const ProgressScope scope{state.range(0) != 0 ? u"" : u"Body", kToday};
  for (auto _ : state) {
    ProgressFigures figures = ComputeProgressFigures(records.data(), int(records.size()), scope);
    benchmark::DoNotOptimize(figures.answers);
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(records.size()));
}
BENCHMARK(BM_CountFiguresInMemory)
    ->Arg(0)
    ->Arg(1)
    ->ArgNames({"all"})
    ->Unit(benchmark::kMillisecond);

int Tally(const JournalRecord& record, void* context) {
  TallyJournalRecord(static_cast<ProgressTally*>(context), record);
  return 0;
}

void BM_ReadAndCountTheJournal(benchmark::State& state) {
  static bool written = false;
  if (!written) {
    SetUpScratchDevice(ScratchPlace::kMemory);
    for (const JournalRecord& record : History()) {
      if (AppendJournalRecord(record) != 0) abort();
    }
    written = true;
  }
  for (auto _ : state) {
    ProgressTally tally;
    StartProgressTally(&tally, ProgressScope{u"", kToday});
    if (ReadJournal(Tally, &tally) != 0) state.SkipWithError("no journal");
    FinishProgressTally(&tally);
    benchmark::DoNotOptimize(tally.figures.answers);
  }
}
BENCHMARK(BM_ReadAndCountTheJournal)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
