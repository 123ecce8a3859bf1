// What the user has typed for the current word, and the rule that judges it against the
// expected word.
#pragma once

constexpr int kTypedAnswerCapacity = 270;

// Only the first `count` units are meaningful; units typed beyond the capacity are not kept.
struct TypedAnswer {
  char16_t units[kTypedAnswerCapacity] = {};
  int count = 0;
};

// Stores one unit at the end; false when the answer is full (nothing is stored).
bool AppendTypedUnit(TypedAnswer* answer, char16_t unit);
// Takes the last unit away; nothing happens when there is none.
void EraseTypedUnit(TypedAnswer* answer);
void ClearTypedAnswer(TypedAnswer* answer);

// Adds 32 to A-Z; any other character comes back unchanged (so Ñ, Ç and accented capitals
// keep their case).
char16_t FoldAsciiCase(char16_t character);

// True when the typed units match the expected word: A-Z in either case; a leading "¿" or
// "¡" and trailing "?", "." and "!" on either side are ignored; a "?" or "." inside the
// expected word accepts any typed character at its place; everything else exactly.
bool MatchTypedAnswer(const char16_t* typed, int count, const char16_t* expected,
                      int expected_length);
