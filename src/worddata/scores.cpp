// Scores and the Learning List.
//   [SECTION] State, score file encoding
//   [SECTION] Loading, saving, resetting
//   [SECTION] Queries
//   [SECTION] Changes
#include "worddata/scores.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "context/program_context.h"
#include "platform/files.h"
#include "platform/runtime.h"
#include "platform/text.h"
#include "worddata/journal.h"
#include "worddata/word_file.h"

static_assert(sizeof(ScoreRecord) == kScoreRecordSize);

// ============================================================================
// [SECTION] State, score file encoding
// ============================================================================

namespace {

// The score file: count, count records, CompletedCount, LearningListCount, the list.
struct ScoreFile {
  int32_t word_count = -1;  // nScores_NumOfWords
  std::vector<ScoreRecord> records;
  int32_t completed = 0;
  std::vector<int32_t> learning_list;
};

bool g_loaded = false;  // false before any Word File was opened: both counts read -1
ScoreFile g_state;
char16_t g_score_path[pf::kMaxPath] = u"";

ScoreFile FreshState(int32_t word_count) {
  ScoreFile state;
  state.word_count = word_count;
  state.records.assign(size_t(word_count), ScoreRecord{});
  for (int32_t i = 0; i < std::min(word_count, int32_t(kLearningListSize)); ++i) {
    state.learning_list.push_back(i);
  }
  return state;
}

// What this program knows of the score file it last wrote or read whole, so that a save
// can tell a change without reading the file back, and without a copy of its bytes (a
// large Word File's scores are megabytes). The stamp shows whether the file was replaced,
// changed or removed since; every change of the state in memory goes through Changing().
enum class Known {
  kNothing,     // no file known
  kUnverified,  // read whole: it may hold other bytes than the state encodes (old reserved
                // bytes, entries the load repaired)
  kHolds,       // holds exactly what the state in memory encodes
  kOlder,       // holds the state before a change made since
};
struct KnownFile {
  std::u16string path;
  Known known = Known::kNothing;
  pf::FileStamp stamp;
};
KnownFile g_known;
std::vector<uint8_t> g_encoded;  // the encoding buffer, kept between saves

void PutInt32(uint8_t* out, int32_t value) {
  const uint32_t bits = uint32_t(value);
  out[0] = uint8_t(bits);
  out[1] = uint8_t(bits >> 8);
  out[2] = uint8_t(bits >> 16);
  out[3] = uint8_t(bits >> 24);
}

int32_t GetInt32(const uint8_t* bytes) {
  return int32_t(uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8 | uint32_t(bytes[2]) << 16 |
                 uint32_t(bytes[3]) << 24);
}

// Every byte is written, so a buffer of the right size from the last save is reused as it is.
void EncodeState(const ScoreFile& state, std::vector<uint8_t>* bytes) {
  bytes->resize(12 + state.records.size() * kScoreRecordSize + 4 * state.learning_list.size());
  uint8_t* at = bytes->data();
  PutInt32(at, state.word_count);
  at += 4;
  for (const ScoreRecord& record : state.records) {
    PutInt32(at, record.bolComplete);
    std::memcpy(at + 4, record.Score, kExerciseSlotCount);
    std::memset(at + 8, 0, 8);  // reserved
    at += kScoreRecordSize;
  }
  PutInt32(at, state.completed);
  PutInt32(at + 4, int32_t(state.learning_list.size()));
  at += 8;
  for (int32_t word : state.learning_list) {
    PutInt32(at, word);
    at += 4;
  }
}

void Remember(const char16_t* path, Known known) {
  g_known.stamp = pf::GetFileStamp(path);
  g_known.path = g_known.stamp.exists ? path : u"";
  g_known.known = g_known.stamp.exists ? known : Known::kNothing;
}

void Forget() {
  g_known.path.clear();
  g_known.known = Known::kNothing;
}

// The state in memory, for a change: the file then no longer holds it.
ScoreFile& Changing() {
  if (g_known.known == Known::kHolds || g_known.known == Known::kUnverified) {
    g_known.known = Known::kOlder;
  }
  return g_state;
}

// Saves the state to path unless the file holds its bytes already. An unchanged state
// costs a look at the file's stamp, and a changed one is written without reading the old
// file. Where the stamp cannot show every change (coarse file times, or a stamp taken
// within a second of the file's last change) or the file was only read, the state is
// checked against the file's bytes instead. The caller makes state the one in memory once
// it is saved.
int WriteState(const char16_t* path, const ScoreFile& state) {
  if (path[0] == 0) return -1;
  const bool same_file = !g_known.path.empty() && g_known.path == path &&
                         pf::SameFileStamp(pf::GetFileStamp(path), g_known.stamp);
  const bool ours = &state == &g_state && same_file;
  if (ours && g_known.known == Known::kHolds && pf::StampShowsChanges(g_known.stamp)) return 0;
  const bool read_back =
      ours && (g_known.known == Known::kHolds || g_known.known == Known::kUnverified);
  Forget();  // whatever happens next, the file's bytes are no longer known
  EncodeState(state, &g_encoded);
  const int written = read_back ? pf::ReplaceFile(path, g_encoded.data(), g_encoded.size())
                                : pf::ReplaceChangedFile(path, g_encoded.data(), g_encoded.size());
  if (written != 0) return -1;
  Remember(path, Known::kHolds);
  return 0;
}

enum class ScoreFileRead { kRead, kCountDiffers, kShort };

// Reads count more bytes onto the end of bytes.
bool ReadMore(pf::File* file, std::vector<uint8_t>* bytes, int64_t count) {
  const size_t had = bytes->size();
  bytes->resize(had + size_t(count));
  return pf::ReadFile(file, bytes->data() + had, int(count)) == int(count);
}

// Reads a score file for a Word File of word_count words. Nothing is allocated before the
// file's size has shown that the counts it states are really there.
// *stated_count receives the file's own word count; *raw the bytes the state was read from.
ScoreFileRead ReadScoreFile(pf::File* file, int32_t word_count, ScoreFile* state,
                            int32_t* stated_count, std::vector<uint8_t>* raw) {
  const int64_t size = pf::GetFileSize(file);
  std::vector<uint8_t>& bytes = *raw;
  bytes.clear();
  if (!ReadMore(file, &bytes, 4)) return ScoreFileRead::kShort;
  *stated_count = GetInt32(bytes.data());
  if (*stated_count != word_count) return ScoreFileRead::kCountDiffers;
  const int64_t records_size = int64_t(word_count) * kScoreRecordSize;
  if (size < 4 + records_size + 8 || !ReadMore(file, &bytes, records_size + 8)) {
    return ScoreFileRead::kShort;
  }
  state->word_count = word_count;
  state->records.resize(size_t(word_count));
  for (int32_t i = 0; i < word_count; ++i) {
    const uint8_t* at = bytes.data() + 4 + int64_t(i) * kScoreRecordSize;
    ScoreRecord& record = state->records[size_t(i)];
    record.bolComplete = GetInt32(at);
    std::memcpy(record.Score, at + 4, kExerciseSlotCount);
    std::memcpy(record.reserved, at + 8, sizeof record.reserved);
  }
  const uint8_t* counts = bytes.data() + 4 + records_size;
  state->completed = GetInt32(counts);
  const int32_t list_count = GetInt32(counts + 4);
  const int64_t left = size - (12 + records_size);
  if (list_count < 0 || 4 * int64_t(list_count) > left ||
      !ReadMore(file, &bytes, 4 * int64_t(list_count))) {
    return ScoreFileRead::kShort;
  }
  const uint8_t* list = bytes.data() + 12 + records_size;
  state->learning_list.resize(size_t(list_count));
  for (int32_t i = 0; i < list_count; ++i) {
    state->learning_list[size_t(i)] = GetInt32(list + 4 * int64_t(i));
  }
  return ScoreFileRead::kRead;
}

// Keeps a loaded state within its own file: list entries that are no word index or repeat
// one are dropped, CompletedCount stays within 0..word count.
void RepairState(ScoreFile* state) {
  std::vector<bool> listed(size_t(state->word_count), false);
  std::vector<int32_t> kept;
  for (int32_t word : state->learning_list) {
    if (word < 0 || word >= state->word_count || listed[size_t(word)]) continue;
    listed[size_t(word)] = true;
    kept.push_back(word);
  }
  const int dropped = int(state->learning_list.size() - kept.size());
  if (dropped > 0) {
    pf::DebugOutput("LoadWordFileScores: %d bad Learning List entries dropped\n", dropped);
  }
  state->learning_list = std::move(kept);
  state->completed = std::clamp(state->completed, int32_t(0), state->word_count);
}

// ProgramFolder + relative + ".sf"; false (and an empty path) when it does not fit.
bool MakeScorePath(char16_t* out, const char16_t* relative) {
  char16_t path[2 * pf::kMaxPath];
  MakeProgramPath(path, 2 * pf::kMaxPath, relative != nullptr ? relative : u"");
  pf::TextAppend(path, 2 * pf::kMaxPath, u".sf");
  out[0] = 0;
  if (pf::TextLength(path) >= size_t(pf::kMaxPath)) return false;
  pf::TextCopy(out, pf::kMaxPath, path);
  return true;
}

// Where a score file of word_count words is kept while a Word File of the same name but
// another word count is open: "Animals.sf" of 77 words as "Animals.sf.77.bak".
bool MakeKeptAsidePath(char16_t* out, const char16_t* score_path, int32_t word_count) {
  char16_t suffix[24];
  pf::TextFormat(suffix, 24, ".%d.bak", int(word_count));
  out[0] = 0;
  if (pf::TextLength(score_path) + pf::TextLength(suffix) >= size_t(pf::kMaxPath)) return false;
  pf::TextCopy(out, pf::kMaxPath, score_path);
  pf::TextAppend(out, pf::kMaxPath, suffix);
  return true;
}

// Moves the score file to a name nothing else holds: a file set aside earlier is never
// overwritten.
bool MoveAside(const char16_t* score_path, const char16_t* aside) {
  if (aside[0] == 0 || pf::PathExists(aside)) return false;
  return pf::MoveDeviceFile(score_path, aside) == 0;
}

// A damaged score file goes to "<name>.sf.bak", or, when that is taken, the first free
// "<name>.sf.bak2" .. "<name>.sf.bak99" (names that no word count can claim back).
bool MoveDamagedAside(const char16_t* score_path, char16_t* aside) {
  for (int n = 1; n < 100; ++n) {
    char16_t suffix[16];
    pf::TextFormat(suffix, 16, n == 1 ? ".bak" : ".bak%d", n);
    if (pf::TextLength(score_path) + pf::TextLength(suffix) >= size_t(pf::kMaxPath)) break;
    pf::TextCopy(aside, pf::kMaxPath, score_path);
    pf::TextAppend(aside, pf::kMaxPath, suffix);
    if (!pf::PathExists(aside)) return pf::MoveDeviceFile(score_path, aside) == 0;
  }
  aside[0] = 0;
  return false;
}

enum class ScoreLoad { kLoaded, kAbsent, kInTheWay };

// Reads the score file at path for a Word File of word_count words. A file of another
// word count holds the progress of another Word File of the same name and is set aside
// under its count; a damaged file is set aside too. kAbsent when the path is free for
// this Word File afterwards, kInTheWay when a file could not be moved out of it.
ScoreLoad ReadOrSetAside(const char16_t* path, int32_t word_count, ScoreFile* state) {
  pf::File* file = pf::OpenFileForReading(path);
  if (file == nullptr) {
    if (!pf::PathExists(path)) return ScoreLoad::kAbsent;
    pf::DebugOutput("LoadWordFileScores: the score file cannot be read\n");
    return ScoreLoad::kInTheWay;
  }
  int32_t stated_count = 0;
  std::vector<uint8_t> raw;
  const ScoreFileRead read = ReadScoreFile(file, word_count, state, &stated_count, &raw);
  const bool read_whole = int64_t(raw.size()) == pf::GetFileSize(file);
  pf::CloseFile(file);
  if (read == ScoreFileRead::kRead) {
    // A file read to its end is known: a save of the same state need not write it again.
    if (read_whole)
      Remember(path, Known::kUnverified);
    else
      Forget();
    return ScoreLoad::kLoaded;
  }
  char16_t aside[pf::kMaxPath];
  bool moved = false;
  if (read == ScoreFileRead::kCountDiffers) {
    pf::DebugOutput("ERROR: LoadWordFileScores #1\n");
    moved = MakeKeptAsidePath(aside, path, stated_count) && MoveAside(path, aside);
  } else {
    pf::DebugOutput("ERROR: LoadWordFileScores #2\n");
    moved = MoveDamagedAside(path, aside);
  }
  if (!moved) {
    const std::string name = pf::Utf16ToUtf8(aside, pf::TextLength(aside));
    pf::DebugOutput("LoadWordFileScores: the score file cannot be set aside%s%s\n",
                    name.empty() ? "" : " as ", name.c_str());
    return ScoreLoad::kInTheWay;
  }
  return ScoreLoad::kAbsent;
}

bool IsWord(int word_index) {
  return g_loaded && word_index >= 0 && word_index < g_state.word_count;
}

bool IsListed(int word_index) {
  return std::find(g_state.learning_list.begin(), g_state.learning_list.end(), word_index) !=
         g_state.learning_list.end();
}

bool HasAllScores(const ScoreRecord& record) {
  return record.Score[0] != 0 && record.Score[1] != 0 && record.Score[2] != 0 &&
         record.Score[3] != 0;
}

}  // namespace

int CheckScoreFileAt(const char16_t* path, int32_t* word_count, char* text, int capacity) {
  auto fail = [text, capacity](const char* why) {
    if (text != nullptr && capacity > 0) std::snprintf(text, size_t(capacity), "%s", why);
    return -1;
  };
  pf::File* file = pf::OpenFileForReading(path);
  if (file == nullptr) return fail("cannot be opened for reading");
  uint8_t count_bytes[4];
  const bool has_count = pf::ReadFile(file, count_bytes, 4) == 4;
  *word_count = has_count ? GetInt32(count_bytes) : 0;
  constexpr int32_t kMostWords = (INT32_MAX - 12) / kScoreRecordSize;
  ScoreFile state;
  int32_t stated = 0;
  std::vector<uint8_t> raw;
  const bool read = has_count && *word_count >= 0 && *word_count <= kMostWords &&
                    pf::SeekFile(file, 0, pf::SeekFrom::kBegin) == 0 &&
                    ReadScoreFile(file, *word_count, &state, &stated, &raw) == ScoreFileRead::kRead;
  const bool whole = read && int64_t(raw.size()) == pf::GetFileSize(file);
  pf::CloseFile(file);
  if (!read) return fail("not a score file: its counts and its size do not agree");
  if (!whole) return fail("not a score file: bytes follow its Learning List");
  return 0;
}

// ============================================================================
// [SECTION] Loading, saving, resetting
// ============================================================================

int LoadWordFileScores(const char16_t* relative_name, const WordFileHeader* header) {
  char16_t path[pf::kMaxPath];
  const bool have_path = MakeScorePath(path, relative_name);
  const int32_t word_count = header != nullptr ? int32_t(header->WordCount) : 0;

  ScoreFile state;
  ScoreLoad load = have_path ? ReadOrSetAside(path, word_count, &state) : ScoreLoad::kAbsent;
  if (load == ScoreLoad::kAbsent && have_path) {
    // The progress of this word count, set aside while another Word File of the name was
    // open, comes back.
    char16_t kept[pf::kMaxPath];
    if (MakeKeptAsidePath(kept, path, word_count) && pf::PathExists(kept)) {
      if (pf::MoveDeviceFile(kept, path) == 0) {
        load = ReadOrSetAside(path, word_count, &state);
      } else {
        pf::DebugOutput("LoadWordFileScores: the kept score file cannot be brought back\n");
      }
    }
  }
  if (load == ScoreLoad::kInTheWay) return kScoresInTheWay;
  pf::TextCopy(g_score_path, pf::kMaxPath, path);
  g_loaded = true;
  if (load == ScoreLoad::kLoaded) {
    RepairState(&state);
    g_state = std::move(state);
    return 0;
  }
  // Whether or not it can be written, the fresh state describes the newly opened file.
  g_state = FreshState(word_count);
  return WriteState(g_score_path, g_state);
}

int SaveWordFileScores() {
  if (WriteState(g_score_path, g_state) != 0) {
    pf::DebugOutput("ERROR - unable to save score file\n");
    return -1;
  }
  return 0;
}

int ResetWordFileScores(const char16_t* display_name) {
  if (GetCurrentWordFilePath()[0] == 0) return -1;  // no Word File is open
  char16_t relative[pf::kMaxPath + 8] = u"data\\";
  pf::TextAppend(relative, pf::kMaxPath + 8, display_name != nullptr ? display_name : u"");
  char16_t path[pf::kMaxPath];
  if (!MakeScorePath(path, relative)) return -1;
  ScoreFile fresh = FreshState(GetWordCount());
  if (WriteState(path, fresh) != 0) return -1;
  pf::TextCopy(g_score_path, pf::kMaxPath, path);
  g_state = std::move(fresh);
  g_loaded = true;
  RecordScoresReset(display_name);
  return 0;
}

// ============================================================================
// [SECTION] Queries
// ============================================================================

int GetScoreWordCount() {
  return g_loaded ? g_state.word_count : -1;
}

int GetLearningListCount() {
  return g_loaded ? int(g_state.learning_list.size()) : -1;
}

int GetCompletedCount() {
  return g_state.completed;
}

const int32_t* GetLearningList() {
  return g_state.learning_list.data();
}

ScoreRecord GetScoreRecord(int word_index) {
  return IsWord(word_index) ? g_state.records[size_t(word_index)] : ScoreRecord{};
}

int CountWordsToDo(int slot) {
  if (slot < 0 || slot >= kExerciseSlotCount) return 0;
  int count = 0;
  for (int32_t word : g_state.learning_list) {
    if (g_state.records[size_t(word)].Score[slot] == 0) ++count;
  }
  return count;
}

int SetCompletedLearningListArray(int32_t* array, int capacity) {
  int stored = 0;
  for (int32_t i = 0; i < int32_t(g_state.records.size()); ++i) {
    if (!HasAllScores(g_state.records[size_t(i)])) continue;
    if (array == nullptr || stored >= capacity) {
      pf::DebugOutput("################ ERROR - SetCompletedLearningListArray bounds error\n");
      break;
    }
    array[stored++] = i;
  }
  return stored;
}

void PrintAllScores() {
  pf::DebugOutput("\n------------------- PrintAllScores ----------------------\n");
  pf::DebugOutput("nScores_NumOfWords = %d\n\n", GetScoreWordCount());
  for (size_t i = 0; i < g_state.records.size(); ++i) {
    const ScoreRecord& record = g_state.records[i];
    pf::DebugOutput("i = %d\n", int(i));
    for (int slot = 0; slot < kExerciseSlotCount; ++slot) {
      pf::DebugOutput("Score %d = %d\n", slot, int(record.Score[slot]));
    }
    pf::DebugOutput("bolComplete = %d\n", int(record.bolComplete));
    pf::DebugOutput("............................\n");
  }
  pf::DebugOutput("------------------------------------------------------\n\n");
}

// ============================================================================
// [SECTION] Changes
// ============================================================================

void AddExerciseScore(int word_index, int slot) {
  if (!IsWord(word_index) || slot < 0 || slot >= kExerciseSlotCount) return;
  if (g_state.records[size_t(word_index)].Score[slot] < kMaxScore) {
    ++Changing().records[size_t(word_index)].Score[slot];
  }
  SaveWordFileScores();
}

void ResetWordScores(int word_index) {
  if (!IsWord(word_index)) return;
  const ScoreRecord& now = g_state.records[size_t(word_index)];
  static constexpr uint8_t kNoScores[kExerciseSlotCount] = {};
  if (now.bolComplete != 0 || std::memcmp(now.Score, kNoScores, sizeof now.Score) != 0) {
    ScoreFile& state = Changing();
    ScoreRecord& record = state.records[size_t(word_index)];
    if (record.bolComplete != 0) {
      record.bolComplete = 0;
      if (state.completed > 0) --state.completed;
    }
    std::memset(record.Score, 0, sizeof record.Score);
  }
  SaveWordFileScores();
}

void SetWordComplete(int word_index) {
  if (!IsWord(word_index)) return;
  ScoreRecord& record = Changing().records[size_t(word_index)];
  record.bolComplete = 1;
  std::memset(record.Score, 1, sizeof record.Score);
  SaveWordFileScores();
}

int AddToLearningList(int word_index) {
  if (!IsWord(word_index) || IsListed(word_index)) return -1;
  Changing().learning_list.push_back(word_index);
  SaveWordFileScores();
  return 0;
}

void DropFromLearningList(int word_index) {
  auto at = std::find(g_state.learning_list.begin(), g_state.learning_list.end(), word_index);
  if (at == g_state.learning_list.end()) return;
  ScoreFile& state = Changing();
  state.learning_list.erase(at);
  if (state.completed < state.word_count) ++state.completed;
  SetWordComplete(word_index);
  ReloadCurrentWordFile();
}

void RefillLearningList(int target_count) {
  if (!g_loaded) return;
  for (int32_t i = 0; i < g_state.word_count; ++i) {
    if (GetLearningListCount() >= target_count) break;
    if (g_state.records[size_t(i)].bolComplete == 0 && !IsListed(i)) AddToLearningList(i);
  }
  SaveWordFileScores();
  ReloadCurrentWordFile();
  UpdateExercisesToDo();
}

void RetireCompletedWords() {
  if (!g_loaded) return;
  const int target = GetLearningListCount();
  std::vector<int32_t> completed;
  for (int32_t word : g_state.learning_list) {
    if (HasAllScores(g_state.records[size_t(word)])) completed.push_back(word);
  }
  for (int32_t word : completed) {
    // A reload in between may have replaced the state; the word is looked up again.
    if (IsWord(word)) Changing().records[size_t(word)].bolComplete = 1;
    if (IsListed(word)) RecordWordEvent(kJournalRetired, word);
    DropFromLearningList(word);
  }
  RefillLearningList(target);
  UpdateWordFileDetails();
  UpdateExercisesToDo();
}

// ============================================================================
// [SECTION] Another Word File's progress
// ============================================================================

int ReadWordFileProgress(const char16_t* relative_name, int32_t word_count,
                         WordFileProgress* progress) {
  char16_t path[pf::kMaxPath];
  if (!MakeScorePath(path, relative_name) || word_count < 0) return -1;
  pf::File* file = pf::OpenFileForReading(path);
  if (file == nullptr) return pf::PathExists(path) ? -1 : 1;
  ScoreFile state;
  int32_t stated_count = 0;
  std::vector<uint8_t> raw;
  const ScoreFileRead read = ReadScoreFile(file, word_count, &state, &stated_count, &raw);
  pf::CloseFile(file);
  if (read != ScoreFileRead::kRead) return -1;
  RepairState(&state);
  progress->records = std::move(state.records);
  progress->completed = state.completed;
  progress->learning_list = std::move(state.learning_list);
  return 0;
}

int WriteWordFileProgress(const char16_t* relative_name, const WordFileProgress& progress) {
  char16_t path[pf::kMaxPath];
  if (!MakeScorePath(path, relative_name)) return -1;
  ScoreFile state;
  state.word_count = int32_t(progress.records.size());
  state.records = progress.records;
  state.completed = progress.completed;
  state.learning_list = progress.learning_list;
  std::vector<uint8_t> bytes;
  EncodeState(state, &bytes);
  if (g_known.path == path) Forget();
  return pf::ReplaceFile(path, bytes.data(), bytes.size());
}

void ResetScoreStateForTests() {
  g_loaded = false;
  Forget();
  g_state = ScoreFile{};
  g_score_path[0] = 0;
}
