// The learning progress of the open Word File: one ScoreRecord per word, the completed
// count and the Learning List, kept in the Word File's score file
// (ProgramFolder + "data\<name>.sf") and rewritten whole after every change.
#pragma once

#include <cstdint>
#include <vector>

struct WordFileHeader;

constexpr int kLearningListSize = 10;  // words a new Learning List is given
constexpr int kMaxScore = 254;
constexpr int kScoreRecordSize = 16;

// The index of an exercise's score.
enum ExerciseSlot : int {
  kWordMcSlot = 0,
  kMeaningMcSlot = 1,
  kListeningMcSlot = 2,
  kTypingSlot = 3,
};
constexpr int kExerciseSlotCount = 4;

// One word's scores, stored as 16 little-endian bytes.
struct ScoreRecord {
  int32_t bolComplete;  // 1 once the word left the Learning List as completed
  uint8_t Score[kExerciseSlotCount];
  uint8_t reserved[8];
};

// ---- loading, saving, resetting ----
// 0, or -1 when no score file could be read or created (a fresh state is in memory then).
// A score file of another word count is the progress of another Word File of the same name:
// it is set aside as "<name>.sf.<its count>.bak" and one set aside for this word count comes
// back. kScoresInTheWay when a file cannot be set aside: then nothing is loaded and the
// Word File must not be opened.
constexpr int kScoresInTheWay = -2;
int LoadWordFileScores(const char16_t* relative_name, const WordFileHeader* header);
int SaveWordFileScores();                               // 0 / -1
int ResetWordFileScores(const char16_t* display_name);  // 0 / -1

// ---- queries ----
int GetScoreWordCount();  // nScores_NumOfWords; -1 before any Word File was opened
int GetLearningListCount();
int GetCompletedCount();
const int32_t* GetLearningList();            // valid until the list changes or scores are loaded
ScoreRecord GetScoreRecord(int word_index);  // all zero outside the file
int CountWordsToDo(int slot);
// Indexes of the words holding all four scores, in word-index order; the number stored.
int SetCompletedLearningListArray(int32_t* array, int capacity);
void PrintAllScores();

// ---- changes; each saves the score file ----
void AddExerciseScore(int word_index, int slot);
void ResetWordScores(int word_index);
void SetWordComplete(int word_index);
int AddToLearningList(int word_index);  // 0, or -1 when listed already (or no word of the file)
void DropFromLearningList(int word_index);
void RefillLearningList(int target_count);
void RetireCompletedWords();

// ---- the progress of a Word File by its score name, outside the open state (a new
// version of a Word File taking over its earlier version's progress) ----
struct WordFileProgress {
  std::vector<ScoreRecord> records;  // one per word
  int32_t completed = 0;
  std::vector<int32_t> learning_list;
};
// relative_name as for LoadWordFileScores ("data\Animals"). 0 when the score file holds
// the progress of word_count words (read as LoadWordFileScores would keep it), 1 when there
// is no score file, -1 when it cannot be read or counts other words.
int ReadWordFileProgress(const char16_t* relative_name, int32_t word_count,
                         WordFileProgress* progress);
// Writes the score file whole (atomically); 0 / -1.
int WriteWordFileProgress(const char16_t* relative_name, const WordFileProgress& progress);

// ---- checking a score file before it comes into the device (a restore) ----
// Reads the file as LoadWordFileScores reads one, for the word count it states itself: 0
// when it holds that many records and a Learning List, and nothing after them; else -1
// with why in text. *word_count receives the stated count.
int CheckScoreFileAt(const char16_t* path, int32_t* word_count, char* text, int capacity);

// Back to the state before any Word File was opened.
void ResetScoreStateForTests();
