// What an answer costs on a disk: the score save it makes and the tap until its feedback is
// on the screen, on Word Files of 10 and of 100,000 words. The device lies in the build
// folder (not /tmp, which may live in memory), so every save really reaches the disk; the
// context line "scratch_file_system" says what it is. Goals: a save of the 100,000-word
// file at most 2 ms, and an answer's tap-to-feedback time on it within 1.5 times the
// 10-word file's.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <sys/vfs.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "context/program_context.h"
#include "controls/drawing.h"
#include "controls/exercise_counter.h"
#include "controls/group_frame.h"
#include "controls/push_button.h"
#include "controls/speaker_button.h"
#include "controls/unicode_display.h"
#include "exercises/multiple_choice/exercise_engine.h"
#include "exercises/multiple_choice/exercise_windows.h"
#include "exercises/multiple_choice/multiple_choice.h"
#include "platform/audio/audio_output.h"
#include "platform/backend/headless/driver.h"
#include "platform/files.h"
#include "platform/launcher.h"
#include "platform/resources/library.h"
#include "platform/text.h"
#include "platform/ui/window.h"
#include "support/scratch_device.h"
#include "word_file_writer.h"
#include "worddata/scores.h"
#include "worddata/word_file.h"

namespace {

std::string FileSystemName(const std::string& folder) {
  struct statfs info;
  if (statfs(folder.c_str(), &info) != 0) return "unknown";
  switch (info.f_type) {
    case 0xEF53:
      return "ext2/3/4";
    case 0x01021994:
      return "tmpfs";
    case 0x58465342:
      return "xfs";
    case 0x9123683E:
      return "btrfs";
    default: {
      char hex[24];
      std::snprintf(hex, sizeof hex, "0x%lx", long(info.f_type));
      return hex;
    }
  }
}

// The program's files and pictures on a disk device, the control classes registered.
void SetUpOnce() {
  static bool done = false;
  if (done) return;
  done = true;
  const std::string root = SetUpScratchDevice(ScratchPlace::kDisk);
  benchmark::AddCustomContext("scratch_file_system", FileSystemName(root));
  pf::InstallFromImage(VERBARIUM_IMAGE_DIR);
  pf::headless::InitForUnitTests();
  pf::SetAudioOutput(pf::AudioOutputKind::kRecorder);
  pf::Library* images = pf::LoadLibrary(u"\\Program Files\\Verbarium\\ag.dll");
  pf::Library* pictures = pf::LoadLibrary(u"\\Program Files\\Verbarium\\picmain.dll");
  SetImageLibrary(images);
  SetPictureLibrary(pictures);
  RegisterPushButtonClass(nullptr, images);
  RegisterGroupFrameClass(GetAppInstance(), nullptr, images);
  LoadFrameCorners(nullptr, images);
  RegisterUnicodeDisplayClass();
  RegisterExerciseCounterClass();
  RegisterSpeakerButtonClass(nullptr, images);
}

void PutInt32(std::string* out, int32_t value) {
  for (int shift = 0; shift < 32; shift += 8)
    out->push_back(char(uint32_t(value) >> shift));
}

// A score file of `count` words whose first `completed` words are completed, and a
// Learning List of the ten words after them.
void WriteScoreFile(const std::string& host_path, int count, int completed) {
  std::string bytes;
  bytes.reserve(12 + 16 * size_t(count) + 40);
  PutInt32(&bytes, count);
  for (int i = 0; i < count; ++i) {
    const bool done = i < completed;
    PutInt32(&bytes, done ? 1 : 0);
    bytes.append(4, char(done ? 1 : 0));
    bytes.append(8, '\0');
  }
  PutInt32(&bytes, completed);
  const int listed = std::min(count - completed, kLearningListSize);
  PutInt32(&bytes, listed);
  for (int i = 0; i < listed; ++i)
    PutInt32(&bytes, completed + i);
  if (pf::ReplaceHostFile(host_path, bytes.data(), bytes.size()) != 0) abort();
}

// "\My Documents\VRBS\Words<count>.xwf" (made once), opened with a score file whose first
// `completed` words are completed: the Learning List holds the ten words after them.
void OpenWords(int count, int completed) {
  SetUpOnce();
  const std::string name = "Words" + std::to_string(count);
  const std::string host = pf::GetDeviceRoot() + "/My Documents/VRBS/" + name + ".xwf";
  static std::vector<std::string> made;
  if (std::find(made.begin(), made.end(), name) == made.end()) {
    std::vector<WordFileEntry> words;
    words.reserve(size_t(count));
    for (int i = 0; i < count; ++i) {
      const std::u16string n = pf::Utf8ToUtf16(std::to_string(i));
      words.push_back(
          {u"palabra " + n, u"la palabra " + n, u"the meaning of word number " + n, u"", {}});
    }
    std::string error;
    if (!WriteWordFileToHost(host, words, &error)) abort();
    made.push_back(name);
  }
  WriteScoreFile(pf::GetDeviceRoot() + "/Program Files/Verbarium/data/" + name + ".sf", count,
                 completed);
  const std::u16string path = pf::Utf8ToUtf16("\\My Documents\\VRBS\\" + name + ".xwf");
  if (OpenWordFile(path.c_str()) == nullptr) abort();
  if (GetCompletedCount() != completed) abort();
}

// One save that writes: a listed word's Word MC score alternately earned and cleared, so
// every save has a changed file to write. Arguments: the words, and how many of them are
// completed (their records are not zero, so they are written out; the rest of a large
// file is zeros, which are not).
void BM_ScoreSave(benchmark::State& state) {
  OpenWords(int(state.range(0)), int(state.range(1)));
  const int word = GetLearningList()[0];
  bool earned = false;
  for (auto _ : state) {
    if (earned)
      ResetWordScores(word);
    else
      AddExerciseScore(word, kWordMcSlot);
    earned = !earned;
  }
  if (GetScoreRecord(word).Score[kWordMcSlot] != (earned ? 1 : 0)) state.SkipWithError("no save");
}
BENCHMARK(BM_ScoreSave)
    ->ArgNames({"words", "completed"})
    ->Args({10, 0})
    ->Args({100000, 0})
    ->Args({100000, 10000})
    ->Args({100000, 100000 - 10})
    ->Unit(benchmark::kMicrosecond);

// A save of a state that has not changed since the last save.
void BM_ScoreSaveUnchanged(benchmark::State& state) {
  OpenWords(int(state.range(0)), 0);
  for (auto _ : state) {
    if (SaveWordFileScores() != 0) state.SkipWithError("save failed");
  }
}
BENCHMARK(BM_ScoreSaveUnchanged)->Arg(10)->Arg(100000)->Unit(benchmark::kMicrosecond);

void StartWordMc() {
  for (int i = 0; i < GetLearningListCount(); ++i)
    ResetWordScores(GetLearningList()[i]);
  if (StartMultipleChoice(WordMC) == 0) abort();
  pf::headless::RunUntilIdle();
}

void Close() {
  pf::Window* close = TheWindows().close_button.window;
  const pf::Rect r = pf::GetWindowRect(close);
  pf::headless::InjectTap(r.left + 5, r.top + 5);
  pf::headless::RunUntilIdle();
  if (IsMultipleChoiceOpen()) abort();
}

// The first question asked afresh (out of the timing), with the word's Word MC score set
// as the answer about to be timed needs it.
void AskAgain(bool with_score) {
  MultipleChoiceExercise& exercise = TheExercise();
  exercise.ChoiceState = AwaitingAnswer;
  LoadQuestion(0);
  const bool has_score = GetScoreRecord(exercise.CurrentWord).Score[kWordMcSlot] != 0;
  if (with_score && !has_score) AddExerciseScore(exercise.CurrentWord, kWordMcSlot);
  if (!with_score && has_score) ResetWordScores(exercise.CurrentWord);
  pf::headless::RunUntilIdle();
}

// A stylus tap on a row through the real window until its feedback is drawn and the screen
// composed.
void TapRow(int row) {
  const pf::Rect list = pf::GetWindowRect(TheWindows().choice_list);
  const int x = list.left + 60;
  const int y = list.top + kChoiceRowHeight * row + 9;
  pf::headless::InjectStylus(pf::InputEvent::kStylusDown, x, y);
  pf::headless::InjectStylus(pf::InputEvent::kStylusUp, x, y);
  pf::headless::RunUntilIdle();
  benchmark::DoNotOptimize(pf::ComposeScreen());
}

// A right first tap: the word earns its Word MC score, which is saved.
void BM_RightAnswerToFeedback(benchmark::State& state) {
  OpenWords(int(state.range(0)), 0);
  StartWordMc();
  for (auto _ : state) {
    state.PauseTiming();
    AskAgain(false);
    state.ResumeTiming();
    TapRow(TheExercise().CorrectRow);
  }
  if (TheExercise().ChoiceState != AnsweredRight) state.SkipWithError("not answered right");
  Close();
}
BENCHMARK(BM_RightAnswerToFeedback)->Arg(10)->Arg(100000)->Unit(benchmark::kMicrosecond);

// A wrong tap on a word that held a score: the score is cleared and saved.
void BM_WrongAnswerToFeedback(benchmark::State& state) {
  OpenWords(int(state.range(0)), 0);
  StartWordMc();
  for (auto _ : state) {
    state.PauseTiming();
    AskAgain(true);
    state.ResumeTiming();
    TapRow((TheExercise().CorrectRow + 1) % kChoiceRows);
  }
  if (TheExercise().ChoiceState != AnsweredWrong) state.SkipWithError("not answered wrong");
  Close();
}
BENCHMARK(BM_WrongAnswerToFeedback)->Arg(10)->Arg(100000)->Unit(benchmark::kMicrosecond);

}  // namespace

// The device is made before the run, so that the context names its file system.
int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  SetUpOnce();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
