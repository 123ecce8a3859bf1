// The typed answer and its comparison rule.
#include "exercises/typing/typed_answer.h"

namespace {

constexpr char16_t kInvertedQuestion = u'\u00BF';     // ¿
constexpr char16_t kInvertedExclamation = u'\u00A1';  // ¡

// The on-screen keyboard has no "¿", "¡" or "!": an expected "¿qué?" or "¡hola!" must still
// be answerable, so these marks around a word are not asked for.
bool IsOpeningMark(char16_t c) {
  return c == kInvertedQuestion || c == kInvertedExclamation;
}
bool IsClosingMark(char16_t c) {
  return c == u'?' || c == u'.' || c == u'!';
}
bool IsWildcard(char16_t c) {
  return c == u'?' || c == u'.';
}

// The part of a text that is compared: [*begin, *end).
void TrimMarks(const char16_t* text, int length, int* begin, int* end) {
  *begin = 0;
  *end = length;
  if (*end > 0 && IsOpeningMark(text[0])) *begin = 1;
  while (*end > *begin && IsClosingMark(FoldAsciiCase(text[*end - 1])))
    --*end;
}

}  // namespace

bool AppendTypedUnit(TypedAnswer* answer, char16_t unit) {
  if (answer->count < 0 || answer->count >= kTypedAnswerCapacity) return false;
  answer->units[answer->count++] = unit;
  return true;
}

void EraseTypedUnit(TypedAnswer* answer) {
  if (answer->count <= 0) return;
  answer->count -= 1;
  answer->units[answer->count] = 0;
}

void ClearTypedAnswer(TypedAnswer* answer) {
  answer->count = 0;
}

char16_t FoldAsciiCase(char16_t character) {
  if (character >= u'A' && character <= u'Z') return char16_t(character + 32);
  return character;
}

bool MatchTypedAnswer(const char16_t* typed, int count, const char16_t* expected,
                      int expected_length) {
  if (count < 0 || expected_length < 0) return false;
  int t_begin = 0, t_end = 0, w_begin = 0, w_end = 0;
  TrimMarks(typed, count, &t_begin, &t_end);
  TrimMarks(expected, expected_length, &w_begin, &w_end);
  if (t_end - t_begin != w_end - w_begin) return false;
  for (int i = 0; i < w_end - w_begin; ++i) {
    const char16_t e = FoldAsciiCase(expected[w_begin + i]);
    const char16_t f = FoldAsciiCase(typed[t_begin + i]);
    if (!IsWildcard(e) && e != f) return false;
  }
  return true;
}
