// The on-screen keyboard: a 213 x 77 stylus keyboard (window class "NKB") with 44 key
// positions, a one-shot Shift and four dead keys for accents. Each tap gives its owner one
// code through the callback. Characters typed on the desktop's keyboard reach the same
// callback as if their key had been tapped.
#pragma once

#include "exercises/typing/keyboard_layout.h"
#include "platform/gfx/canvas.h"
#include "platform/resources/library.h"
#include "platform/ui/window.h"

constexpr const char* kKeyboardClass = "NKB";
constexpr int kKeyUpFaceBitmap = 300;
constexpr int kKeyDownFaceBitmap = 301;

// A positive code is a UTF-16 character, 8 (Backspace) or 13 (Enter); KeyboardTouched
// reports that the stylus went down or up on the keyboard (also sent once at creation).
using KeyCallback = void (*)(int code);
constexpr int KeyboardTouched = -2;

struct OnScreenKeyboard {
  pf::Window* window = nullptr;
  pf::Canvas* image = nullptr;           // 213 x 77, the label font and the outline pen selected
  pf::Surface* image_bitmap = nullptr;   // behind image
  pf::Rect key_rectangles[kKeyCount]{};  // empty for a position without key
  pf::Window* owner = nullptr;
  KeyCallback callback = nullptr;
  int shift = 0;
  int PendingAccent = 0;  // the dead key's position 29..32, or 0 for none
  const char16_t* current_table = LowerKeyTable;
  pf::Font* accent_font = nullptr;  // the dead keys' glyphs
  int desktop_key = -1;             // the key a desktop key holds pressed, or -1
};

// Once, while the main window is created: registers "NKB" and loads the two key faces.
void RegisterKeyboardClass(pf::Library* image_library);
// Places the keyboard at (4, 4) of the parent.
OnScreenKeyboard* CreateKeyboard(OnScreenKeyboard* record, pf::Window* parent,
                                 KeyCallback callback);
// Renders the keyboard with the key at that position pressed (-1: none).
void DrawKeyboard(OnScreenKeyboard* record, int pressed);
// The stylus-down handler, point in the keyboard's coordinates.
void KeyboardTap(OnScreenKeyboard* record, pf::Point point);
// A character from the desktop's keyboard: the key that gives it, if any, acts as tapped
// (Shift and a pending accent apply) and is drawn pressed until the key is let go; any
// other character is delivered unchanged (Shift and a pending accent are used up all the
// same).
void KeyboardTypeCharacter(OnScreenKeyboard* record, char16_t character);
void DestroyKeyboard(OnScreenKeyboard* record);
