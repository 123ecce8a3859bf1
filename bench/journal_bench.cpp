// What the answer journal costs an answer on a disk, and why it is files of records (a
// year's file and its tail) rather than an SQLite database. An answer's save is the score
// file's save and the journal's record, as a judged tap makes them (the tail's folds into
// the year file included, one every 800 answers or so); measured with no history and with
// 200,000 answers recorded before (in the two years before, or half of them this year).
// Goal: with 200,000 answers an answer's save costs at most 1.2 times what it costs with
// none. (What the page's storage adds: bench/journal_web_flush.mjs.) For comparison the same record
// as a row of an SQLite database (WAL, synchronous=FULL so that it is as durable, indexed by day
// and by word), and the reading of the whole history that the Progress window does. The device lies
// in the build folder (not /tmp, which may live in memory).
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "context/program_context.h"
#include "platform/backend/headless/driver.h"
#include "platform/files.h"
#include "platform/runtime.h"
#include "platform/text.h"
#include "support/scratch_device.h"
#include "word_file_writer.h"
#include "worddata/journal.h"
#include "worddata/journal_file.h"
#include "worddata/scores.h"
#include "worddata/word_file.h"

namespace {

namespace fs = std::filesystem;

constexpr int kWords = 1000;
constexpr int64_t kDay = 86400000;

std::string JournalFolder() {
  return pf::GetDeviceRoot() + "/Program Files/Verbarium/journal";
}

void SetUpOnce() {
  static bool done = false;
  if (done) return;
  done = true;
  SetUpScratchDevice(ScratchPlace::kDisk);
  pf::headless::InitForUnitTests();  // the virtual wall clock: January 2027
  std::vector<WordFileEntry> words;
  for (int i = 0; i < kWords; ++i) {
    const std::u16string n = pf::Utf8ToUtf16(std::to_string(i));
    words.push_back({u"palabra " + n, u"la palabra " + n, u"the meaning of " + n, u"", {}});
  }
  std::string error;
  if (!WriteWordFileToHost(pf::GetDeviceRoot() + "/My Documents/VRBS/Colores.xwf", words, &error)) {
    abort();
  }
  if (OpenWordFile(u"\\My Documents\\VRBS\\Colores.xwf") == nullptr) abort();
}

int64_t DaysFromCivil(int64_t year, int month, int day) {
  year -= month <= 2 ? 1 : 0;
  const int64_t era = (year >= 0 ? year : year - 399) / 400;
  const int64_t year_of_era = year - era * 400;
  const int64_t day_of_year = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const int64_t day_of_era = year_of_era * 365 + year_of_era / 4 - year_of_era / 100 + day_of_year;
  return era * 146097 + day_of_era - 719468;
}

JournalRecord AnAnswer(int64_t utc, int i) {
  JournalRecord record{};
  record.utc_millis = utc;
  record.local_day = int32_t(utc / kDay);
  record.kind = kJournalAnswer;
  record.slot = i % 4;
  record.right = i % 3 != 0;
  record.millis = 1500 + i % 5000;
  pf::TextCopy(record.word_file, kJournalNameUnits, u"Colores");
  const std::u16string word = u"palabra " + pf::Utf8ToUtf16(std::to_string(i % kWords));
  pf::TextCopy(record.word, kJournalWordUnits, word.c_str());
  return record;
}

// The journal folder with `before` answers in the two years before 2027 and `current` in
// 2027's own file, written as the journal writes them: an answer a minute from the 3rd of
// January on.
void MakeHistory(int before, int current) {
  fs::remove_all(JournalFolder());
  fs::create_directories(JournalFolder());
  ResetJournalForTests();
  auto write_year = [](int year, int count, int seed) {
    std::vector<uint8_t> bytes;
    journal_internal::EncodeHeader(&bytes);
    const int64_t first = DaysFromCivil(year, 1, 3) * kDay;
    for (int i = 0; i < count; ++i)
      journal_internal::EncodeFrame(AnAnswer(first + int64_t(i) * 60000, seed + i), &bytes);
    std::u16string path;
    journal_internal::YearPath(u"/", year, &path);
    const std::string host = JournalFolder() + pf::Utf16ToUtf8(path.c_str());
    if (pf::ReplaceHostFile(host, bytes.data(), bytes.size()) != 0) abort();
  };
  if (before > 0) {
    write_year(2025, before / 2, 0);
    write_year(2026, before - before / 2, 500000);
  }
  if (current > 0) write_year(2027, current, 7);
}

// Arguments: answers recorded before, of them this year.
void BM_AnswerSave(benchmark::State& state) {
  SetUpOnce();
  const int total = int(state.range(0));
  const int current = int(state.range(1));
  MakeHistory(total - current, current);
  const int word = GetLearningList()[0];
  // The first record of a run reads its year once; that is not an answer's cost.
  RecordAnswer(word, kWordMcSlot, 0, pf::GetTickCount());
  bool earned = false;
  for (auto _ : state) {
    // A right tap earns the score, a wrong one clears it: every save writes.
    if (earned) {
      ResetWordScores(word);
    } else {
      AddExerciseScore(word, kWordMcSlot);
    }
    RecordAnswer(word, kWordMcSlot, earned ? 0 : 1, pf::GetTickCount());
    earned = !earned;
  }
}
BENCHMARK(BM_AnswerSave)
    ->ArgNames({"recorded", "this_year"})
    ->Args({0, 0})
    ->Args({200000, 0})
    ->Args({200000, 100000})
    ->Repetitions(7)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);

// The score file's save alone, for what the journal adds to it.
void BM_ScoreSaveAlone(benchmark::State& state) {
  SetUpOnce();
  const int word = GetLearningList()[0];
  bool earned = false;
  for (auto _ : state) {
    if (earned) {
      ResetWordScores(word);
    } else {
      AddExerciseScore(word, kWordMcSlot);
    }
    earned = !earned;
  }
}
BENCHMARK(BM_ScoreSaveAlone)
    ->Repetitions(7)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);

// Reading every record, as the Progress window does.
void BM_ReadWholeJournal(benchmark::State& state) {
  SetUpOnce();
  MakeHistory(int(state.range(0)) - 100000, 100000);
  int64_t seen = 0;
  for (auto _ : state) {
    seen = 0;
    ReadJournal(
        [](const JournalRecord&, void* count) {
          ++*static_cast<int64_t*>(count);
          return 0;
        },
        &seen);
  }
  if (seen != state.range(0)) state.SkipWithError("records missing");
  state.counters["records"] = double(seen);
}
BENCHMARK(BM_ReadWholeJournal)->Arg(200000)->Unit(benchmark::kMillisecond);

// ---- the same history in SQLite ----

sqlite3* OpenDatabase(int rows) {
  const std::string path = pf::GetDeviceRoot() + "/journal.sqlite";
  fs::remove(path);
  fs::remove(path + "-wal");
  fs::remove(path + "-shm");
  sqlite3* db = nullptr;
  if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) abort();
  const char* schema =
      "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;"
      "CREATE TABLE answers(utc INTEGER, day INTEGER, kind INTEGER, slot INTEGER,"
      " right INTEGER, millis INTEGER, count INTEGER, word_file TEXT, word TEXT);"
      "CREATE INDEX answers_day ON answers(day);"
      "CREATE INDEX answers_word ON answers(word_file, word);";
  if (sqlite3_exec(db, schema, nullptr, nullptr, nullptr) != SQLITE_OK) abort();
  sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
  sqlite3_stmt* insert = nullptr;
  sqlite3_prepare_v2(db, "INSERT INTO answers VALUES(?,?,?,?,?,?,?,?,?)", -1, &insert, nullptr);
  for (int i = 0; i < rows; ++i) {
    const JournalRecord r = AnAnswer(int64_t(i) * 60000, i);
    sqlite3_bind_int64(insert, 1, r.utc_millis);
    sqlite3_bind_int(insert, 2, r.local_day);
    sqlite3_bind_int(insert, 3, r.kind);
    sqlite3_bind_int(insert, 4, r.slot);
    sqlite3_bind_int(insert, 5, r.right);
    sqlite3_bind_int(insert, 6, r.millis);
    sqlite3_bind_int(insert, 7, r.count);
    sqlite3_bind_text16(insert, 8, r.word_file, -1, SQLITE_TRANSIENT);
    sqlite3_bind_text16(insert, 9, r.word, -1, SQLITE_TRANSIENT);
    sqlite3_step(insert);
    sqlite3_reset(insert);
  }
  sqlite3_finalize(insert);
  sqlite3_exec(db, "COMMIT; PRAGMA wal_checkpoint(TRUNCATE);", nullptr, nullptr, nullptr);
  return db;
}

// An answer's save with the record as an SQLite row (its own durable transaction).
void BM_AnswerSaveSqlite(benchmark::State& state) {
  SetUpOnce();
  sqlite3* db = OpenDatabase(int(state.range(0)));
  sqlite3_stmt* insert = nullptr;
  sqlite3_prepare_v2(db, "INSERT INTO answers VALUES(?,?,?,?,?,?,?,?,?)", -1, &insert, nullptr);
  const int word = GetLearningList()[0];
  bool earned = false;
  int i = 0;
  for (auto _ : state) {
    if (earned) {
      ResetWordScores(word);
    } else {
      AddExerciseScore(word, kWordMcSlot);
    }
    const JournalRecord r = AnAnswer(pf::GetUtcMillis(), i++);
    sqlite3_bind_int64(insert, 1, r.utc_millis);
    sqlite3_bind_int(insert, 2, r.local_day);
    sqlite3_bind_int(insert, 3, r.kind);
    sqlite3_bind_int(insert, 4, r.slot);
    sqlite3_bind_int(insert, 5, r.right);
    sqlite3_bind_int(insert, 6, r.millis);
    sqlite3_bind_int(insert, 7, r.count);
    sqlite3_bind_text16(insert, 8, r.word_file, -1, SQLITE_TRANSIENT);
    sqlite3_bind_text16(insert, 9, r.word, -1, SQLITE_TRANSIENT);
    if (sqlite3_step(insert) != SQLITE_DONE) state.SkipWithError("insert failed");
    sqlite3_reset(insert);
    earned = !earned;
  }
  sqlite3_finalize(insert);
  sqlite3_close(db);
  const std::string path = pf::GetDeviceRoot() + "/journal.sqlite";
  state.counters["db_bytes"] = double(fs::file_size(path));
}
BENCHMARK(BM_AnswerSaveSqlite)
    ->Arg(0)
    ->Arg(200000)
    ->Repetitions(7)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);

void BM_ReadWholeSqlite(benchmark::State& state) {
  SetUpOnce();
  sqlite3* db = OpenDatabase(int(state.range(0)));
  sqlite3_stmt* select = nullptr;
  sqlite3_prepare_v2(db, "SELECT * FROM answers ORDER BY utc", -1, &select, nullptr);
  int64_t seen = 0;
  JournalRecord record{};
  for (auto _ : state) {
    seen = 0;
    while (sqlite3_step(select) == SQLITE_ROW) {
      record.utc_millis = sqlite3_column_int64(select, 0);
      record.local_day = sqlite3_column_int(select, 1);
      pf::TextCopy(record.word, kJournalWordUnits,
                   static_cast<const char16_t*>(sqlite3_column_text16(select, 8)));
      ++seen;
    }
    sqlite3_reset(select);
  }
  sqlite3_finalize(select);
  sqlite3_close(db);
  state.counters["records"] = double(seen);
}
BENCHMARK(BM_ReadWholeSqlite)->Arg(200000)->Unit(benchmark::kMillisecond);

// The journal's own size on disk for 200,000 answers.
void BM_JournalBytes(benchmark::State& state) {
  SetUpOnce();
  MakeHistory(100000, 100000);
  uintmax_t bytes = 0, current = 0;
  for (auto _ : state) {
    bytes = 0;
    for (const auto& entry : fs::directory_iterator(JournalFolder()))
      bytes += entry.file_size();
    current = fs::file_size(JournalFolder() + "/2027.vrj");
  }
  state.counters["all_bytes"] = double(bytes);
  state.counters["this_year_bytes"] = double(current);
}
BENCHMARK(BM_JournalBytes)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  SetUpOnce();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
