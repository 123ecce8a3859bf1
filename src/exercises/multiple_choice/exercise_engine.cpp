// The multiple-choice engine: loading a question, judging a row, "Answer", "Next" and the
// replay of the prompt. The state table is in exercise_engine.h.
#include "exercises/multiple_choice/exercise_engine.h"

#include "exercises/multiple_choice/word_draws.h"
#include "platform/runtime.h"
#include "platform/text.h"
#include "sound/sound_playback.h"
#include "worddata/journal.h"
#include "worddata/options.h"
#include "worddata/scores.h"
#include "worddata/word_file.h"

namespace {

// Runs a multiple-choice exercise over a list of words, one question at a time, and keeps its
// whole state in one shared record that the choice list also reads and writes. Starting a run
// loads question 0; loading reads the word, sets its prompt, draws the wrong choices and the right
// row, then asks the screen to draw them. A judged tap or a revealed answer changes the answer
// state, and moving on resets that state before the next load. Output goes through optional screen
// hooks, while scores and the answer journal are written directly.
MultipleChoiceExercise g_exercise;
ExerciseScreen g_screen;
bool g_running = false;

// ---- asking the screen ----

void ShowPrompt(const char16_t* text) {
  if (g_screen.show_prompt != nullptr) g_screen.show_prompt(text);
}
void RenderChoicesNow() {
  if (g_screen.render_choices != nullptr) g_screen.render_choices();
}
void RenderFeedbackNow() {
  if (g_screen.render_feedback != nullptr) g_screen.render_feedback();
}
void EnableNext(int enable) {
  if (g_screen.enable_next != nullptr) g_screen.enable_next(enable);
}
void EnableAnswer(int enable) {
  if (g_screen.enable_answer != nullptr) g_screen.enable_answer(enable);
}
void SetCounterCurrent(int number) {
  if (g_screen.set_counter_current != nullptr) g_screen.set_counter_current(number);
}
void ClosePopup() {
  if (g_screen.close_popup != nullptr) g_screen.close_popup();
}

// ---- the texts of a word ----

const char16_t* WordText(const WordTexts& texts) {
  return GetShowAltWord() != 0 ? texts.AltWord : texts.Word;
}
// The text a word shows as a choice: its word in Meaning MC, its meaning otherwise.
const char16_t* ChoiceTextOf(ChoiceVariant variant, const WordTexts& texts) {
  return variant == MeaningMC ? WordText(texts) : texts.Meaning;
}

// A row's area is set when its text is drawn shortened, and drawing a text that fits does not
// clear it. Without this reset an area from the previous question would still catch taps.
void ForgetIconAreas(MultipleChoiceExercise& exercise) {
  for (int r = 0; r < kChoiceRows; ++r) {
    exercise.Shortened[r] = false;
    exercise.icon_hit_areas[r] = pf::Rect{};
  }
  exercise.IconPress = kIconNone;
}

void ReadCurrentWord(MultipleChoiceExercise& exercise) {
  int duration = 0;  // a word without a recording leaves it as it is
  const WordTexts* read = ReadWord(exercise.CurrentWord, 0, &duration);
  WordTexts texts{};
  if (read != nullptr) texts = *read;  // the block is shared: copy it whole
  switch (exercise.variant) {
    case WordMC:
      ShowPrompt(WordText(texts));
      pf::TextCopy(exercise.CorrectText, kWordTextUnits, texts.Meaning);
      exercise.PromptDuration = duration;
      break;
    case MeaningMC:
      ShowPrompt(texts.Meaning);
      pf::TextCopy(exercise.CorrectText, kWordTextUnits, WordText(texts));
      exercise.PromptDuration = duration;
      break;
    case ListeningMC:
      pf::TextCopy(exercise.CorrectText, kWordTextUnits, texts.Meaning);
      exercise.PromptDuration = duration;
      ReadAndPlayWord(exercise.CurrentWord);
      break;
  }
}

void ReadDistractorTexts(MultipleChoiceExercise& exercise) {
  for (int i = 0; i < kDistractorCount; ++i) {
    // Emptied first, so a blank slot or a failed read shows no text from the previous question.
    exercise.DistractorTexts[i][0] = 0;
    if (exercise.Distractors[i] == kNoWord) continue;
    const WordTexts* read = ReadWord(exercise.Distractors[i], 0, nullptr);
    if (read == nullptr) continue;
    const WordTexts texts = *read;
    pf::TextCopy(exercise.DistractorTexts[i], kWordTextUnits,
                 ChoiceTextOf(exercise.variant, texts));
  }
}

}  // namespace

// The distractors fill the rows around the right one, so rows below it are shifted by one slot.
// With CorrectRow 2, rows 0 and 1 take slots 0 and 1, and rows 3 and 4 take slots 2 and 3. A row
// out of range gives kNoWord, the same as a blank row, so callers need one test for both.
int RowWord(const MultipleChoiceExercise& exercise, int row) {
  if (row < 0 || row >= kChoiceRows) return kNoWord;
  if (row == exercise.CorrectRow) return exercise.CurrentWord;
  return exercise.Distractors[row < exercise.CorrectRow ? row : row - 1];
}

const char16_t* RowText(const MultipleChoiceExercise& exercise, int row) {
  if (row < 0 || row >= kChoiceRows) return u"";
  if (row == exercise.CorrectRow) return exercise.CorrectText;
  const int slot = row < exercise.CorrectRow ? row : row - 1;
  return exercise.Distractors[slot] == kNoWord ? u"" : exercise.DistractorTexts[slot];
}

// Replaces the whole set: a hook left null in the new screen is skipped from then on.
void SetExerciseScreen(const ExerciseScreen& screen) {
  g_screen = screen;
}

MultipleChoiceExercise& TheExercise() {
  return g_exercise;
}

bool ExerciseRunning() {
  return g_running;
}

void BeginExerciseRun(ChoiceVariant variant, int32_t* words, int n) {
  // Frees the previous run's words, so the new array must not be the one already held.
  EndExerciseRun();
  g_exercise = MultipleChoiceExercise{};
  g_exercise.variant = variant;
  g_exercise.ExerciseWords = words;
  g_exercise.word_count = n;
  g_exercise.QuestionIndex = 0;
  // An empty list starts no run, but the array is still owned and is freed by the next
  // EndExerciseRun.
  g_running = words != nullptr && n > 0;
  if (g_running) LoadQuestion(0);
}

void EndExerciseRun() {
  // The words must come from new[]. The pointer is nulled afterwards, so a second call does no
  // harm.
  delete[] g_exercise.ExerciseWords;
  g_exercise.ExerciseWords = nullptr;
  g_exercise.word_count = 0;
  g_running = false;
}

// Leaves ChoiceState alone: NextQuestion resets it beforehand, and a new run starts from a fresh
// record.
void LoadQuestion(int index) {
  MultipleChoiceExercise& exercise = g_exercise;
  if (!g_running || index < 0 || index >= exercise.word_count) return;
  exercise.QuestionIndex = index;
  // 1. a fresh question
  exercise.FirstAttempt = true;
  EnableNext(1);
  EnableAnswer(1);
  ForgetIconAreas(exercise);
  ClosePopup();
  // 2. the word and its prompt
  exercise.CurrentWord = exercise.ExerciseWords[index];
  ReadCurrentWord(exercise);
  // 3. - 5. the wrong choices and the right row
  DrawDistractors(exercise.Distractors, exercise.CurrentWord, exercise.ExerciseWords,
                  exercise.word_count, GetLearningListCount());
  ShuffleDistractors(exercise.Distractors);
  // Texts are stored by slot, so they are read after the shuffle; otherwise a row's text and its
  // word would not match.
  ReadDistractorTexts(exercise);
  exercise.CorrectRow = DrawCorrectRow();
  // 6. - 7. on the screen
  RenderChoicesNow();
  RenderFeedbackNow();
  SetCounterCurrent(index + 1);
  if (IsLastQuestion(exercise)) EnableNext(0);
  // Taken once the question is on screen; RecordAnswer receives it with the first judged tap.
  exercise.prompt_tick = pf::GetTickCount();
}

// The first judged tap settles the journal and the score. Wrong, then right: the first tap records
// 0 and resets the word's scores, the second finishes the question but records and adds nothing.
void EvaluateChoice(int row) {
  MultipleChoiceExercise& exercise = g_exercise;
  if (!g_running || QuestionFinished(exercise)) return;
  if (RowWord(exercise, row) == kNoWord) return;  // no row, or a row the file left blank
  const int slot = ExerciseSlotOf(exercise.variant);
  if (row == exercise.CorrectRow) {
    const bool last = IsLastQuestion(exercise);
    PlayInterfaceSound(last ? kSoundComplete : kSoundRight);
    // Set before the feedback is rendered, since that drawing starts the autoprogress timer in
    // AnsweredRight.
    exercise.ChoiceState = last ? AnsweredRightLast : AnsweredRight;
    if (exercise.Autoprogress) EnableNext(0);
    // The word earns the exercise only when its first judged tap is right.
    // (Recorded before the score's save, which the page's storage then takes with it.)
    if (exercise.FirstAttempt) {
      RecordAnswer(exercise.CurrentWord, slot, 1, exercise.prompt_tick);
      AddExerciseScore(exercise.CurrentWord, slot);
    }
    EnableAnswer(0);
    exercise.FirstAttempt = false;
    RenderFeedbackNow();
    return;
  }
  PlayInterfaceSound(kSoundWrong);
  exercise.ChoiceState = AnsweredWrong;
  if (exercise.FirstAttempt) RecordAnswer(exercise.CurrentWord, slot, 0, exercise.prompt_tick);
  ResetWordScores(exercise.CurrentWord);  // on every wrong tap
  exercise.FirstAttempt = false;
  RenderFeedbackNow();
}

// Nothing is recorded and no score changes. The choices are redrawn here because, unlike a tap, no
// row press does it afterwards.
void RevealAnswer() {
  MultipleChoiceExercise& exercise = g_exercise;
  if (!g_running || QuestionFinished(exercise)) return;
  EnableAnswer(0);
  exercise.ChoiceState = IsLastQuestion(exercise) ? AnswerShownLast : AnswerShown;
  exercise.FirstAttempt = false;
  RenderChoicesNow();
  RenderFeedbackNow();
}

// Works from an unanswered question too, which is then passed over without a record.
void NextQuestion() {
  MultipleChoiceExercise& exercise = g_exercise;
  if (!g_running || IsLastQuestion(exercise)) return;
  exercise.QuestionIndex += 1;
  exercise.ChoiceState = AwaitingAnswer;
  LoadQuestion(exercise.QuestionIndex);
}

void ReplayPrompt() {
  const MultipleChoiceExercise& exercise = g_exercise;
  if (!g_running) return;
  // In ListeningMC the speaker hook is not called from here; the word is still played.
  if (exercise.variant != ListeningMC && g_screen.start_speaker_playing != nullptr) {
    g_screen.start_speaker_playing(exercise.PromptDuration);
  }
  ReadAndPlayWord(exercise.CurrentWord);
}
