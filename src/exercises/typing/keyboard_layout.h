// The on-screen keyboard's layout: 44 key positions in four rows of eleven, the characters
// the letter keys give with and without Shift, the key rectangles, and the accents of the
// four dead keys.
#pragma once

#include "platform/gfx/geometry.h"

constexpr int kKeyCount = 44;
constexpr int kKeyColumns = 11;
constexpr int kKeyWidth = 18;   // KW
constexpr int kKeyHeight = 18;  // KH
constexpr int kKeyboardWidth = 213;
constexpr int kKeyboardHeight = 77;

// Codes that only mark the special keys; they are never delivered.
constexpr char16_t kKeyShift = 15;
constexpr char16_t DeadGrave = 0xFFFF;
constexpr char16_t DeadAcute = 0xFFFE;
constexpr char16_t DeadCircumflex = 0xFFFD;
constexpr char16_t DeadDiaeresis = 0xFFFC;

// Key positions of the special keys (k = 11 x row + column).
constexpr int kGravePosition = 29;
constexpr int kAcutePosition = 30;
constexpr int kCircumflexPosition = 31;
constexpr int kDiaeresisPosition = 32;
constexpr int kShiftPosition = 33;
constexpr int kApostrophePosition = 35;
constexpr int kSpacePosition = 36;
constexpr int kBackspacePosition = 41;
constexpr int kEnterPosition = 42;

// 0 marks a position without a key. The key shapes follow the upper table.
extern const char16_t UpperKeyTable[kKeyCount];
extern const char16_t LowerKeyTable[kKeyCount];

inline bool IsDeadKeyPosition(int position) {
  return position >= kGravePosition && position <= kDiaeresisPosition;
}

// The rectangle of a key position in the keyboard's coordinates (right and bottom
// exclusive); empty for a position without a key or outside the table.
pf::Rect KeyRectangle(int position);
void ComputeKeyRectangles(pf::Rect (&rectangles)[kKeyCount]);
// The first position whose rectangle holds the point, or -1.
int KeyAtPoint(const pf::Rect (&rectangles)[kKeyCount], int x, int y);

// The character a dead key (29..32) makes of a letter: the accented letter, the letter
// itself where the accent has no form of it, any other character unchanged.
char16_t ComposeAccent(int dead_key_position, char16_t letter);

// The letter key that gives this character, with or without Shift: its position, or -1.
// A dead key, Shift, Backspace and Enter are not found this way.
int KeyOfCharacter(char16_t character);
