// The Typing Exercise's flow: choosing and shuffling the words, presenting one, judging the
// typed answer, moving on, and closing.
//   - choosing the words
//   - the window
//   - the flow: start, show a word, keys, judge, next, answer, close
//
// TypingState of the current word (one place; the operations below follow it):
//
//   from          | event                        | to                | also
//   --------------+------------------------------+-------------------+------------------------
//   (new word)    | ShowTypingWord               | -1 awaiting       | FirstAttempt set
//   -1, 0         | Enter, answer matches        | 1, or 2 (last)    | sound 7 (1 on the last);
//                 |                              |                   | score at slot 3 if first
//                 |                              |                   | attempt; typing cleared
//   -1, 0         | Enter, no match (also empty) | 0 wrong           | sound 0; all scores reset
//   -1, 0, 1, 2   | "Answer"                     | 3, or 4 (last)    | nothing more is judged
//   1, 2, 3, 4    | Enter                        | (same)            | nothing
//   1             | 1500 ms                      | next word at -1   |
//   any           | "Next" (not on the last)     | next word at -1   | scores untouched
// "Next" and "Answer" keep their states after a right answer.
#include "exercises/typing/typing_exercise.h"

#include "context/message_codes.h"
#include "context/program_context.h"
#include "controls/drawing.h"
#include "exercises/typing/typing_state.h"
#include "platform/runtime.h"
#include "sound/sound_playback.h"
#include "worddata/journal.h"
#include "worddata/scores.h"

namespace {

constexpr char16_t kNothingToType[] =
    u"All Word in the Learning List have been successfully answered in this multiple choice "
    u"exercise.";
constexpr int kButtonFontHeight = 11;

TypingExercise g_typing;
bool g_open = false;  // the window is up

bool IsLastWord() {
  return g_typing.position + 1 >= g_typing.word_count;
}

int ExpectedLength() {
  int length = 0;
  while (length < kWordTextUnits - 1 && g_typing.texts.Word[length] != 0)
    ++length;
  return length;
}

// ---- choosing the words ----

// The Learning List words without a typing score, in list order; their number.
int CollectExerciseWords() {
  const int list_count = GetLearningListCount();
  const int32_t* list = GetLearningList();
  g_typing.exercise_words = new int32_t[size_t(list_count > 0 ? list_count : 1)];
  int n = 0;
  for (int i = 0; i < list_count && list != nullptr; ++i) {
    if (GetScoreRecord(list[i]).Score[kTypingSlot] == 0) g_typing.exercise_words[n++] = list[i];
  }
  return n;
}

// 3 x n swaps of two entries drawn with the never-seeded rand, so a run repeats.
void ShuffleExerciseWords(int n) {
  for (int i = 0; i < 3 * n; ++i) {
    const int a = pf::Rand() % n;
    const int b = pf::Rand() % n;
    const int32_t swap = g_typing.exercise_words[a];
    g_typing.exercise_words[a] = g_typing.exercise_words[b];
    g_typing.exercise_words[b] = swap;
  }
}

// ---- the window ----

intptr_t TypingWindowProc(pf::Window* window, uint32_t message, uintptr_t wparam, intptr_t lparam) {
  switch (message) {
    case pf::kMsgPaint: {
      pf::Rect invalid;
      pf::Canvas* dc = pf::BeginPaint(window, &invalid);
      if (dc == nullptr) return 0;
      PaintLinedArea(dc, invalid, 1);
      pf::EndPaint(window, dc);
      return 0;
    }
    case pf::kMsgKeyDown:
      if (wparam == pf::kKeyEscape) {  // as in the other exercises; the keyboard has no Escape
        CloseTypingExercise();
        return 0;
      }
      [[fallthrough]];
    case pf::kMsgKeyUp:
    case pf::kMsgChar:
      // The desktop's keys type on the keyboard, whichever of our windows they reach.
      if (g_typing.keyboard.window != nullptr && pf::IsWindow(g_typing.keyboard.window)) {
        return pf::SendMessage(g_typing.keyboard.window, message, wparam, lparam);
      }
      return 0;
    default:
      return pf::DefaultWindowProc(window, message, wparam, lparam);
  }
}

void RegisterTypingClasses() {
  pf::WindowClass window_class;
  window_class.name = kTypingWindowClass;
  window_class.style = pf::kClassRedrawOnResize;
  window_class.procedure = TypingWindowProc;
  pf::RegisterWindowClass(window_class);
  RegisterTypingPaneClasses();
}

void CreateTypingWindow() {
  pf::Window* main_window = GetMainWindow();
  const pf::Rect m =
      main_window != nullptr ? pf::GetWindowRect(main_window) : pf::MakeRect(0, 0, 240, 320);
  g_typing.window = pf::CreateWindow(kTypingWindowClass, u"Verbarium", pf::kStylePopup, m.left,
                                     m.top, m.Width(), m.Height(), main_window);
  pf::Window* window = g_typing.window;
  CreateContentPanel(&g_typing.panel, window, 10, 6, 220, 85, nullptr);
  CreateKeyboard(&g_typing.keyboard, g_typing.panel.window, TypingKey);
  CreateTypingPanes(window);
  CreatePushButton(&g_typing.next_button, window, 101, 241, u"Next", kButtonFontHeight, TypingNext);
  CreatePushButton(&g_typing.answer_button, window, 13, 241, u"Answer", kButtonFontHeight,
                   TypingShowAnswer);
  CreateExerciseCounter(&g_typing.counter, window, 13, 192, 216, 43, g_typing.word_count, 1);
  CreatePushButton(&g_typing.close_button, window, 175, 241, u"Close", kButtonFontHeight,
                   CloseTypingExercise);
}

void FreeExerciseWords() {
  delete[] g_typing.exercise_words;
  g_typing.exercise_words = nullptr;
  g_typing.word_count = 0;
}

}  // namespace

// ---- the flow ----

TypingExercise& Typing() {
  return g_typing;
}

int StartTypingExercise() {
  if (g_open) {
    pf::BringWindowToTop(g_typing.window);
    return 1;
  }
  // 1. - 3. the words still to type
  if (GetLearningListCount() <= 0) return 0;
  g_typing = TypingExercise{};
  const int n = CollectExerciseWords();
  g_typing.word_count = n;
  if (n == 0) {
    ShowProgramMessage(GetMainWindow(), kNothingToType, kMessageBoxOk);
    CloseTypingExercise();
    return 0;
  }
  // 4. - 10. the order, the window and its controls
  ShuffleExerciseWords(n);
  RegisterTypingClasses();
  CreateTypingWindow();
  g_open = true;
  // 11. the first word
  g_typing.position = 0;
  ShowTypingWord(0);
  RenderDetailsBox();
  pf::UpdateWindow(g_typing.window);
  pf::ShowWindow(g_typing.window, true);
  return 1;
}

void ShowTypingWord(int index) {
  if (index < 0 || index >= g_typing.word_count) return;
  // 1. the word's state
  g_typing.current_word = g_typing.exercise_words[index];
  g_typing.TypingState = kTypingAwaitingAnswer;
  g_typing.FirstAttempt = 1;
  ClearTypedAnswer(&g_typing.typed);
  // 2. the typing area and the feedback line
  RenderTypingArea();
  RenderFeedbackLine();
  RepaintPane(&g_typing.typing_area);
  RepaintPane(&g_typing.feedback);
  // 3. the buttons and the counter; "Next" never comes back once the last word is shown
  if (index + 1 == g_typing.word_count) EnablePushButton(&g_typing.next_button, 0);
  SetExerciseCounterCurrent(&g_typing.counter, index + 1);
  EnablePushButton(&g_typing.answer_button, 1);
  // 4. the texts
  const WordTexts* texts = ReadWord(g_typing.current_word, 0, nullptr);
  if (texts != nullptr) {
    g_typing.texts = *texts;
  } else {
    g_typing.texts = WordTexts{};
  }
  pf::ShowCaret();
  g_typing.prompt_tick = pf::GetTickCount();
}

void TypingKey(int code) {
  if (code <= 0) return;  // the keyboard's touch notices
  switch (code) {
    case 13:
      CheckTypedAnswer();
      break;
    case 8:
      EraseTypedUnit(&g_typing.typed);
      break;
    default:
      AppendTypedUnit(&g_typing.typed, char16_t(code));  // a full answer keeps what it has
      break;
  }
  RenderTypingArea();
  RepaintPane(&g_typing.typing_area);
}

void CheckTypedAnswer() {
  if (!g_open) return;
  // 1. a finished word is not judged again
  if (g_typing.TypingState >= kTypingRight) return;
  if (MatchTypedAnswer(g_typing.typed.units, g_typing.typed.count, g_typing.texts.Word,
                       ExpectedLength())) {
    // 2. right
    if (!IsLastWord()) {
      PlayInterfaceSound(kSoundRight);
      g_typing.TypingState = kTypingRight;
    } else {
      PlayInterfaceSound(kSoundComplete);
      g_typing.TypingState = kTypingRightLast;
    }
    // (Recorded before the score's save, which the page's storage then takes with it.)
    if (g_typing.FirstAttempt != 0) {
      RecordAnswer(g_typing.current_word, kTypingSlot, 1, g_typing.prompt_tick);
      AddExerciseScore(g_typing.current_word, kTypingSlot);
    }
    g_typing.FirstAttempt = 0;
    ClearTypedAnswer(&g_typing.typed);
  } else {
    // 3. wrong: what was typed stays, to be corrected
    PlayInterfaceSound(kSoundWrong);
    g_typing.TypingState = kTypingWrong;
    if (g_typing.FirstAttempt != 0) {
      RecordAnswer(g_typing.current_word, kTypingSlot, 0, g_typing.prompt_tick);
    }
    ResetWordScores(g_typing.current_word);
    g_typing.FirstAttempt = 0;
  }
  // 4.
  RenderFeedbackLine();
  RepaintPane(&g_typing.feedback);
}

int TypingNext() {
  if (!g_open) return 0;
  if (g_typing.feedback.window != nullptr)
    pf::KillTimer(g_typing.feedback.window, kAutoprogressTimer);
  if (IsLastWord()) return 0;
  g_typing.position += 1;
  ShowTypingWord(g_typing.position);
  RenderDetailsBox();
  RepaintPane(&g_typing.details);
  return 0;
}

int TypingShowAnswer() {
  if (!g_open) return 0;
  g_typing.TypingState = IsLastWord() ? kTypingAnswerShownLast : kTypingAnswerShown;
  RenderFeedbackLine();
  RepaintPane(&g_typing.feedback);
  RenderTypingArea();
  RepaintPane(&g_typing.typing_area);
  EnablePushButton(&g_typing.answer_button, 0);
  return 0;
}

int CloseTypingExercise() {
  // Hidden first, so the main screen repaints before the slower retiring; from here on a
  // late tap or timer judges and moves nothing.
  if (g_typing.window != nullptr) pf::ShowWindow(g_typing.window, false);
  g_open = false;
  PumpMessages();
  RetireCompletedWords();
  if (g_typing.feedback.window != nullptr)
    pf::KillTimer(g_typing.feedback.window, kAutoprogressTimer);
  if (g_typing.window != nullptr) {
    DestroyPushButton(&g_typing.close_button);
    DestroyPushButton(&g_typing.next_button);
    DestroyPushButton(&g_typing.answer_button);
    DestroyExerciseCounter(&g_typing.counter);
    DestroyKeyboard(&g_typing.keyboard);
    DestroyContentPanel(&g_typing.panel);
    DestroyTypingPanes();
    if (pf::IsWindow(g_typing.window)) pf::DestroyWindow(g_typing.window);
    g_typing.window = nullptr;
  }
  FreeExerciseWords();
  RestoreMainMenuState();
  return 0;
}

TypingExerciseView LookAtTypingExercise() {
  TypingExerciseView view;
  view.open = g_open;
  if (!g_open) return view;
  view.word_count = g_typing.word_count;
  view.position = g_typing.position;
  view.current_word = g_typing.current_word;
  view.typing_state = g_typing.TypingState;
  view.first_attempt = g_typing.FirstAttempt;
  view.typed_count = g_typing.typed.count;
  view.typed = g_typing.typed.units;
  view.expected = g_typing.texts.Word;
  view.exercise_words = g_typing.exercise_words;
  return view;
}
