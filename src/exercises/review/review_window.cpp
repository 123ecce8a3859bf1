// Review Words.
//   [SECTION] The Review and its controls
//   [SECTION] Words: loading, stepping, moving
//   [SECTION] Drop Word and Add to List
//   [SECTION] Keys and the window
//   [SECTION] Opening and closing
#include "exercises/review/review_window.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "context/message_codes.h"
#include "context/message_texts.h"
#include "context/program_context.h"
#include "controls/drawing.h"
#include "controls/exercise_counter.h"
#include "controls/push_button.h"
#include "controls/speaker_button.h"
#include "exercises/review/review_display.h"
#include "exercises/review/review_options.h"
#include "platform/runtime.h"
#include "platform/ui/input.h"
#include "worddata/journal.h"
#include "worddata/scores.h"

// ============================================================================
// [SECTION] The Review and its controls
// ============================================================================

namespace {

constexpr int kButtonFontHeight = 11;
constexpr char16_t kAlreadyListedQuestion[] =
    u"This Word is already in the Learning List.\n\nWould you like to reset all exercise scores?";

struct Review {
  pf::Window* window = nullptr;
  int mode = kReviewLearningList;
  ReviewWords set;
  int position = 0;
  WordTexts texts{};
  int has_recording = 0;
  int duration = 0;       // kept from the last word with a recording
  int current_word = -1;  // the word whose texts are shown; replayed even once the set is empty
  RevealState reveal;
  // While a drop or an add waits on its message, no other button or key of the Review acts.
  int busy = 0;
  ReviewDisplay display;
  SpeakerButton speaker;
  ExerciseCounter counter;
  PushButton drop_or_add;
  PushButton close;
  PushButton previous;
  PushButton next;
  // for the journal: when the Review opened, the words whose texts it showed
  uint32_t opened_tick = 0;
  std::vector<int32_t> words_shown;
};
Review g_review;
ReviewView g_view;

int WordCount() {
  return g_review.set.count;
}

void SetCounter() {
  SetExerciseCounterCurrent(&g_review.counter, g_review.position + 1);
}

// Enables or disables a button only when that changes it, so a button keeps its face.
void SetButtonEnabled(PushButton* button, int enable) {
  if ((button->enabled != 0) != (enable != 0)) EnablePushButton(button, enable);
}

// ============================================================================
// [SECTION] Words: loading, stepping, moving
// ============================================================================

void Render() {
  const RevealState& reveal = g_review.reveal;
  ReviewDisplayTexts shown;
  if (RevealShowsWord(reveal)) shown.word = g_review.texts.Word;
  if (RevealShowsMeaning(reveal)) shown.meaning = g_review.texts.Meaning;
  RenderReviewDisplay(&g_review.display, shown);
}

// Reads the word at the position; with play 1 its recording starts at once.
void ReadCurrentWord(int play) {
  g_review.current_word = g_review.set.words[g_review.position];
  std::vector<int32_t>& shown = g_review.words_shown;
  if (std::find(shown.begin(), shown.end(), g_review.current_word) == shown.end())
    shown.push_back(g_review.current_word);
  const WordTexts* texts = ReadWord(g_review.current_word, play, &g_review.duration);
  if (texts != nullptr) {
    g_review.texts = *texts;
    g_review.has_recording = WordHasSound();
  } else {
    g_review.texts = WordTexts{};
    g_review.has_recording = 0;
  }
}

// The word at the position, from the start of its reveal.
void LoadWord(bool render) {
  const int play = StartWordReveal(&g_review.reveal);
  ReadCurrentWord(play);
  if (render) Render();
}

void PlayCurrentWord() {
  StartSpeakerPlaying(&g_review.speaker, g_review.duration);
  ReadAndPlayWord(g_review.current_word);
}

void ReviewNextWord() {
  if (g_review.position + 1 >= WordCount()) {
    pf::MessageBeep();
    return;
  }
  SetButtonEnabled(&g_review.previous, 1);
  g_review.position += 1;
  LoadWord(true);
  if (g_review.position + 1 >= WordCount()) SetButtonEnabled(&g_review.next, 0);
  SetCounter();
}

void ReviewPreviousWord() {
  if (g_review.position <= 0) return;
  SetButtonEnabled(&g_review.next, 1);
  g_review.position -= 1;
  LoadWord(true);
  if (g_review.position == 0) SetButtonEnabled(&g_review.previous, 0);
  SetCounter();
}

void ReviewStep() {
  if (g_review.reveal.progressive == 0) {
    ReviewNextWord();
    return;
  }
  const RevealStep step = AdvanceReveal(&g_review.reveal, g_review.has_recording);
  if (step.play != 0) PlayCurrentWord();
  if (step.next_word != 0) {
    // As the Right key: on to the next word if there is one, never a beep.
    if (g_review.position + 1 < WordCount()) ReviewNextWord();
    return;
  }
  Render();
}

// The Up key: only a word with a recording, and not while it plays.
void ReplayFromKey() {
  if (g_review.has_recording != 0 && IsSpeakerPlaying(&g_review.speaker) == 0) PlayCurrentWord();
}

// ============================================================================
// [SECTION] Drop Word and Add to List
// ============================================================================

void ShowEmptySet() {
  SetButtonEnabled(&g_review.next, 0);
  SetButtonEnabled(&g_review.previous, 0);
  SetButtonEnabled(&g_review.drop_or_add, 0);
  SetExerciseCounterCurrent(&g_review.counter, 0);
  SetExerciseCounterTotal(&g_review.counter, 0);
  std::memset(&g_review.texts, 0, sizeof g_review.texts);
  Render();
}

void DropCurrentWord() {
  if (WordCount() == 0) return;
  // 1. the message comes before the drop
  ShowProgramMessage(GetMainWindow(), kWordDroppedNotice, kMessageBoxOk);
  // 2. off the list, counted completed, saved
  RecordWordEvent(kJournalDropped, g_review.set.words[g_review.position]);
  DropFromLearningList(g_review.set.words[g_review.position]);
  // 3. the word before the dropped one, or the one after when the first was dropped
  RemoveReviewWord(&g_review.set, g_review.position);
  if (g_review.position > 0) g_review.position -= 1;
  if (WordCount() == 0) {
    // 4. nothing left: only "Close" stays
    ShowEmptySet();
  } else {
    // 5. the new current word, its recording at once; the reveal keeps its place
    ReadCurrentWord(1);
    SetCounter();
    SetExerciseCounterTotal(&g_review.counter, WordCount());
    if (g_review.position + 1 >= WordCount()) SetButtonEnabled(&g_review.next, 0);
    SetButtonEnabled(&g_review.previous, g_review.position > 0 ? 1 : 0);
    Render();
  }
  // 6. the main screen's panels
  UpdateWordFileDetails();
  UpdateExercisesToDo();
}

void AddCurrentWord() {
  const int word = g_review.set.words[g_review.position];
  if (AddToLearningList(word) == 0) {
    RecordWordEvent(kJournalAdded, word);
    ResetWordScores(word);  // no longer completed, every score back to 0
  } else if (ShowProgramMessage(g_review.window, kAlreadyListedQuestion, kMessageBoxYesNo) ==
             kAnswerYes) {
    ResetWordScores(word);
  }
  UpdateWordFileDetails();
  UpdateExercisesToDo();
}

// ============================================================================
// [SECTION] Keys and the window
// ============================================================================

// The buttons' and the speaker's actions; each does nothing while a drop or an add waits.
int OnDropOrAddButton() {
  if (g_review.busy != 0 || g_review.window == nullptr) return 0;
  // The drop's message belongs to the main window: without this the Review would stay live
  // under it, and a tap would raise the Review over the box that waits for an answer.
  g_review.busy = 1;
  pf::EnableWindow(g_review.window, false);
  if (g_review.mode == kReviewLearningList) {
    DropCurrentWord();
  } else {
    AddCurrentWord();
  }
  pf::EnableWindow(g_review.window, true);
  g_review.busy = 0;
  // The message box leaves the focus elsewhere; the keys belong to the Review.
  pf::SetFocus(g_review.window);
  return 0;
}
int OnCloseButton() {
  if (g_review.busy == 0) CloseReviewWindow();
  return 0;
}
int OnPreviousButton() {
  if (g_review.busy == 0) ReviewPreviousWord();
  return 0;
}
int OnNextButton() {
  if (g_review.busy == 0) ReviewStep();
  return 0;
}
int OnSpeakerReleased() {
  if (g_review.busy == 0) PlayCurrentWord();
  return 0;
}

// true when the key closed the Review (its window is gone).
bool OnKeyUp(int key) {
  if (g_review.busy != 0) return false;
  switch (key) {
    case pf::kKeyLeft:
      if (g_review.position > 0) ReviewPreviousWord();
      return false;
    case pf::kKeyUp:
      ReplayFromKey();
      return false;
    case pf::kKeyRight:
      if (g_review.position + 1 < WordCount()) ReviewNextWord();
      return false;
    case pf::kKeyDown:
    case pf::kKeyReturn:  // the desktop keyboard's "Next" too
    case pf::kKeySpace:
      ReviewStep();
      return false;
    case pf::kKeyEscape:
      CloseReviewWindow();
      return true;
    default:
      return false;
  }
}

intptr_t ReviewWindowProc(pf::Window* window, uint32_t message, uintptr_t wparam, intptr_t lparam) {
  switch (message) {
    case pf::kMsgPaint: {
      pf::Rect invalid;
      pf::Canvas* dc = pf::BeginPaint(window, &invalid);
      if (dc != nullptr) {
        PaintLinedArea(dc, invalid, 1);
        pf::EndPaint(window, dc);
      }
      return 0;
    }
    case pf::kMsgKeyUp:
      if (window == g_review.window && OnKeyUp(int(wparam))) return 0;
      break;
    default:
      break;
  }
  return pf::DefaultWindowProc(window, message, wparam, lparam);
}

void UpdateView() {
  g_view.mode = g_review.mode;
  g_view.words = &g_review.set;
  g_view.position = g_review.position;
  g_view.current_word = g_review.current_word;
  g_view.texts = &g_review.texts;
  g_view.has_recording = g_review.has_recording;
  g_view.duration = g_review.duration;
  g_view.reveal = g_review.reveal;
  g_view.window = g_review.window;
  g_view.display = g_review.display.window;
}

}  // namespace

// ============================================================================
// [SECTION] Opening and closing
// ============================================================================

int OpenReviewWindow(pf::Window* owner, int mode) {
  // 1. one Review at a time (the caller checks the menu state)
  if (g_review.window != nullptr) return 0;
  // 2. - 3. the set; an empty one opens nothing
  ReviewWords set = BuildReviewWords(mode);
  if (set.count == 0) {
    FreeReviewWords(&set);
    return 0;
  }
  // 4. the window at the main window's rectangle M
  pf::Window* main_window = GetMainWindow() != nullptr ? GetMainWindow() : owner;
  const pf::Rect m = main_window != nullptr ? pf::GetWindowRect(main_window) : pf::Rect{};
  const int w = m.Width();
  const int y = m.bottom - 53 + ((m.right - 50) % 2);
  pf::WindowClass window_class;
  window_class.name = kReviewWindowClass;
  window_class.style = pf::kClassRedrawOnResize;
  window_class.procedure = ReviewWindowProc;
  pf::RegisterWindowClass(window_class);
  pf::Window* window = pf::CreateWindow(kReviewWindowClass, nullptr, pf::kStylePopup, m.left, m.top,
                                        w, m.Height(), owner);
  if (window == nullptr) {
    FreeReviewWords(&set);
    return 0;
  }
  g_review = Review{};
  g_review.window = window;
  g_review.mode = mode;
  g_review.set = set;
  g_review.position = 0;
  g_review.opened_tick = pf::GetTickCount();
  // 5. the presentation, as the options stand now
  g_review.reveal.progressive = GetReviewProgressive();
  g_review.reveal.SoundPosition = g_review.reveal.progressive != 0 ? GetReviewSoundOrder() : 1;
  // 6. the first word
  LoadWord(false);
  // 7. the display with its speaker
  CreateReviewDisplay(&g_review.display, window, 10, 4, w - 20);
  CreateSpeakerButton(&g_review.speaker, g_review.display.window, w - 41, 1, nullptr,
                      OnSpeakerReleased);
  Render();
  pf::ShowWindow(g_review.display.window, true);
  // 8. the counter
  CreateExerciseCounter(&g_review.counter, window, 10, 182, w - 120, 45, WordCount(), 0);
  // 9. the buttons
  CreatePushButton(&g_review.drop_or_add, window, w - 102, 205,
                   mode == kReviewLearningList ? u"Drop Word" : u"Add to List", kButtonFontHeight,
                   OnDropOrAddButton);
  CreatePushButton(&g_review.close, window, m.right - 70, y, u"Close", kButtonFontHeight,
                   OnCloseButton);
  CreatePushButton(&g_review.previous, window, 8, y, u"Previous", kButtonFontHeight,
                   OnPreviousButton);
  EnablePushButton(&g_review.previous, 0);
  CreatePushButton(&g_review.next, window, 93, y, u"Next", kButtonFontHeight, OnNextButton);
  if (WordCount() <= 1) EnablePushButton(&g_review.next, 0);
  // 10. the speaker's only enabling: from the first word
  EnableSpeakerButton(&g_review.speaker, g_review.has_recording);
  // 11. shown, with the keys coming here (the buttons never take the focus)
  pf::ShowWindow(window, true);
  pf::UpdateWindow(window);
  pf::SetFocus(window);
  return 1;
}

void CloseReviewWindow() {
  if (g_review.window == nullptr) return;
  RecordReviewClosed(int(g_review.words_shown.size()), g_review.opened_tick);
  g_review.words_shown.clear();
  pf::ShowWindow(g_review.window, false);
  DestroyExerciseCounter(&g_review.counter);
  DestroyPushButton(&g_review.drop_or_add);
  DestroyPushButton(&g_review.close);
  DestroyPushButton(&g_review.previous);
  DestroyPushButton(&g_review.next);
  DestroySpeakerButton(&g_review.speaker);
  DestroyReviewDisplay(&g_review.display);
  FreeReviewWords(&g_review.set);
  pf::Window* window = g_review.window;
  g_review.window = nullptr;
  if (pf::IsWindow(window)) pf::DestroyWindow(window);
  RestoreMainMenuState();
}

const ReviewView* GetReviewView() {
  if (g_review.window == nullptr) return nullptr;
  UpdateView();
  return &g_view;
}
