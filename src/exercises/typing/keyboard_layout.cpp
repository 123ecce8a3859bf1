// The keyboard's tables, key rectangles and accent composition.
#include "exercises/typing/keyboard_layout.h"

// clang-format off
const char16_t UpperKeyTable[kKeyCount] = {
    u'Q', u'W', u'E', u'R', u'T', u'Y', u'U', u'I', u'O', u'P', u'\u00C7',
    u'A', u'S', u'D', u'F', u'G', u'H', u'J', u'K', u'L', u'\u00D1', u'-',
    u'Z', u'X', u'C', u'V', u'B', u'N', u'M', DeadGrave, DeadAcute, DeadCircumflex, DeadDiaeresis,
    kKeyShift, 0, u'\'', u' ', 0, 0, 0, 0, 8, 13, 0,
};
// Must match UpperKeyTable position for position. Special keys, the hyphen, apostrophe and space
// are the same in both tables, so Shift changes letters only.
const char16_t LowerKeyTable[kKeyCount] = {
    u'q', u'w', u'e', u'r', u't', u'y', u'u', u'i', u'o', u'p', u'\u00E7',
    u'a', u's', u'd', u'f', u'g', u'h', u'j', u'k', u'l', u'\u00F1', u'-',
    u'z', u'x', u'c', u'v', u'b', u'n', u'm', DeadGrave, DeadAcute, DeadCircumflex, DeadDiaeresis,
    kKeyShift, 0, u'\'', u' ', 0, 0, 0, 0, 8, 13, 0,
};
// clang-format on

namespace {

// One accented vowel: the dead key, the plain small vowel, the small and capital results.
struct Composition {
  // Compared with PendingAccent, which holds a key position and not a DeadGrave-style marker code.
  int dead_key;
  char16_t vowel;
  char16_t small, capital;
};
// The acute accent composes on all five vowels: Spanish needs á, í, ó and ú as much as é.
constexpr Composition kCompositions[] = {
    {kGravePosition, u'a', u'\u00E0', u'\u00C0'},
    {kGravePosition, u'e', u'\u00E8', u'\u00C8'},
    {kGravePosition, u'u', u'\u00F9', u'\u00D9'},
    {kAcutePosition, u'a', u'\u00E1', u'\u00C1'},
    {kAcutePosition, u'e', u'\u00E9', u'\u00C9'},
    {kAcutePosition, u'i', u'\u00ED', u'\u00CD'},
    {kAcutePosition, u'o', u'\u00F3', u'\u00D3'},
    {kAcutePosition, u'u', u'\u00FA', u'\u00DA'},
    {kCircumflexPosition, u'a', u'\u00E2', u'\u00C2'},
    {kCircumflexPosition, u'e', u'\u00EA', u'\u00CA'},
    {kCircumflexPosition, u'i', u'\u00EE', u'\u00CE'},
    {kCircumflexPosition, u'o', u'\u00F4', u'\u00D4'},
    {kCircumflexPosition, u'u', u'\u00FB', u'\u00DB'},
    {kDiaeresisPosition, u'a', u'\u00E4', u'\u00C4'},
    {kDiaeresisPosition, u'e', u'\u00EB', u'\u00CB'},
    {kDiaeresisPosition, u'i', u'\u00EF', u'\u00CF'},
    {kDiaeresisPosition, u'o', u'\u00F6', u'\u00D6'},
    {kDiaeresisPosition, u'u', u'\u00FC', u'\u00DC'},
};

}  // namespace

// Position 12 is row 1, column 1: left 23, top 20, right 41, bottom 38. Real keys have left of at
// least 1, and DrawKeyboard relies on this when it takes left 0 to mean no key.
pf::Rect KeyRectangle(int position) {
  if (position < 0 || position >= kKeyCount) return pf::Rect{};
  const int row = position / kKeyColumns;
  const int column = position % kKeyColumns;
  // One pixel separates the rows; the last row ends at 76, inside the keyboard's height of 77.
  const int top = row * (kKeyHeight + 1) + 1;
  const int bottom = top + kKeyHeight;
  const int pitch_x = column * (kKeyWidth + 1);
  int left = 0, right = 0;
  switch (UpperKeyTable[position]) {
    case 0:
      return pf::Rect{};
    // Space starts at column 3 and runs from 61 to 143, across the four positions after it that
    // hold 0.
    case u' ':
      left = pitch_x + 4;
      right = left + 4 * kKeyWidth + kKeyWidth / 2 + 1;
      break;
    case kKeyShift:
      left = pitch_x + 1;
      right = left + 2 * kKeyWidth + 2;
      break;
    // Enter and Backspace shift left by half a key: Backspace takes 147 to 165 and Enter 166 to
    // 211.
    case 13:
      left = pitch_x - kKeyWidth / 2 + 4;
      right = left + 2 * kKeyWidth + kKeyWidth / 2;
      break;
    case 8:
      left = pitch_x - kKeyWidth / 2 + 4;
      right = left + kKeyWidth;
      break;
    default:
      left = pitch_x + 4;
      right = left + kKeyWidth;
      break;
  }
  return pf::Rect{left, top, right, bottom};
}

// Has to run before the first DrawKeyboard or KeyAtPoint, which read the stored rectangles.
void ComputeKeyRectangles(pf::Rect (&rectangles)[kKeyCount]) {
  for (int k = 0; k < kKeyCount; ++k)
    rectangles[k] = KeyRectangle(k);
}

// The gaps belong to no key: in the top row x = 22 lies between Q and W and gives -1.
int KeyAtPoint(const pf::Rect (&rectangles)[kKeyCount], int x, int y) {
  for (int k = 0; k < kKeyCount; ++k) {
    if (rectangles[k].Contains(x, y)) return k;
  }
  return -1;
}

char16_t ComposeAccent(int dead_key_position, char16_t letter) {
  for (const Composition& c : kCompositions) {
    if (c.dead_key != dead_key_position) continue;
    if (letter == c.vowel) return c.small;
    // Plain capitals lie 32 below their small letters, so E (69) matches e (101).
    if (letter == c.vowel - 32) return c.capital;
  }
  // Grave with i has no entry, so i comes back bare; Backspace and Enter codes also pass through
  // here unchanged.
  return letter;
}

int KeyOfCharacter(char16_t character) {
  // Zero fills the keyless positions in both tables and would otherwise match position 34.
  if (character == 0) return -1;
  for (int k = 0; k < kKeyCount; ++k) {
    // These entries hold codes, not typed characters; without the skip, character 13 would find
    // Enter.
    if (IsDeadKeyPosition(k) || k == kShiftPosition || k == kBackspacePosition ||
        k == kEnterPosition) {
      continue;
    }
    if (LowerKeyTable[k] == character || UpperKeyTable[k] == character) return k;
  }
  return -1;
}
