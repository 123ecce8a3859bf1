// The on-screen keyboard.
//   - drawing: the key faces, the labels, the dead keys' ellipses and accents
//   - input: the stylus, and the desktop's keys and characters
//   - the keyboard's operations: register, create, draw, tap, type, destroy
//
// Shift and the dead keys (one place; KeyboardTap and KeyboardTypeCharacter follow it):
//
//   key tapped          | shift            | PendingAccent             | delivered
//   --------------------+------------------+---------------------------+--------------------
//   dead key k          | (same)           | k, or none if it was k    | nothing
//   Shift               | toggled          | none                      | nothing
//   any other key       | off              | none                      | the character of the
//                       |                  |                           | current table, with
//                       |                  |                           | the accent composed
//   between keys        | (same)           | (same)                    | nothing (click only)
#include "exercises/typing/on_screen_keyboard.h"

#include "controls/control_record.h"
#include "platform/gfx/font.h"
#include "platform/ui/input.h"
#include "sound/sound_playback.h"

namespace {

constexpr int kKeyboardX = 4;
constexpr int kKeyboardY = 4;
constexpr pf::Color kLabelColour = pf::Rgb(0, 0, 128);
constexpr pf::Color kShiftOnColour = pf::Rgb(192, 0, 0);
constexpr pf::Color kDeadKeyPenColour = pf::Rgb(220, 0, 0);
constexpr pf::Color kDeadKeyBrushColour = pf::Rgb(220, 220, 220);
constexpr pf::Color kPendingAccentColour = pf::Rgb(192, 0, 0);
constexpr pf::Pen kOutlinePen{pf::PenStyle::kSolid, 2, kLabelColour};
// A desktop key comes up on its key-up; some keys (ñ on a Spanish desktop keyboard, keys
// of an input method) send none, so a key that has given no character for this long comes
// up by itself. Auto-repeat keeps a held key down.
constexpr uintptr_t kDesktopKeyTimer = 1;
constexpr int kDesktopKeyMs = 600;

// The face pictures: a left end in columns 0-8, a middle column 12, a right end in columns
// 13-21, all 31 rows high, stretched to the key's height.
constexpr int kFaceHeight = 31;
constexpr int kFaceEndWidth = 9;
constexpr int kFaceMiddleColumn = 12;
constexpr int kFaceRightEndColumn = 13;

pf::Surface* g_key_up_face = nullptr;
pf::Surface* g_key_down_face = nullptr;

pf::Font* CreateLabelFont() {
  return pf::CreateFont(u"Arial", 12, pf::kWeightBold);
}

// ---- drawing ----

void DrawFace(pf::Canvas* image, const pf::Rect& key, const pf::Surface* face) {
  const int height = key.Height();
  if (face == nullptr) {
    pf::FillRect(image, key, pf::SolidBrush(pf::Rgb(236, 236, 236)));
    return;
  }
  pf::StretchBlock(image, key.left, key.top, kFaceEndWidth, height, face, 0, 0, kFaceEndWidth,
                   kFaceHeight);
  const int middle_left = key.left + kFaceEndWidth;
  const int middle_right = key.right - (kFaceEndWidth - 1);
  if (middle_right > middle_left) {
    pf::StretchBlock(image, middle_left, key.top, middle_right - middle_left, height, face,
                     kFaceMiddleColumn, 0, 1, kFaceHeight);
  }
  pf::StretchBlock(image, key.right - kFaceEndWidth, key.top, kFaceEndWidth, height, face,
                   kFaceRightEndColumn, 0, kFaceEndWidth, kFaceHeight);
}

void DrawCharacter(pf::Canvas* image, int x, int y, char16_t character) {
  const char16_t text[2] = {character, 0};
  pf::DrawText(image, x, y, text, 1);
}

void DrawBackspaceArrow(pf::Canvas* image, int x0, int y0) {
  pf::MoveTo(image, x0, y0);
  pf::LineTo(image, x0 - 12, y0);
  pf::LineTo(image, x0 - 6, y0 - 5);
  pf::MoveTo(image, x0 - 12, y0);
  pf::LineTo(image, x0 - 6, y0 + 5);
}

// The spacing forms of the accents: the combining marks U+0300 and U+0301 would be drawn
// over the character before them, outside the key.
char16_t AccentGlyph(int position) {
  switch (position) {
    case kGravePosition:
      return u'\u0060';
    case kAcutePosition:
      return u'\u00B4';
    case kCircumflexPosition:
      return u'\u02C6';
    default:
      return u'\u00A8';
  }
}

// A dead key: a dashed ellipse under its accent, both in red while it is pending.
void DrawDeadKeyLabel(OnScreenKeyboard* keyboard, int k, const pf::Rect& key) {
  pf::Canvas* image = keyboard->image;
  const bool pending = keyboard->PendingAccent == k;
  const int d = pending ? 1 : 0;
  pf::SelectPen(image, pf::Pen{pf::PenStyle::kDash, pending ? 2 : 1, kDeadKeyPenColour});
  pf::SelectBrush(image, pf::SolidBrush(kDeadKeyBrushColour));
  pf::SetTextColor(image, pending ? kPendingAccentColour : kLabelColour);
  pf::DrawEllipse(image, key.left + d + 4, key.top + d + 6, key.left + d + 14, key.top + d + 16);
  pf::Font* label_font = pf::SelectFont(image, keyboard->accent_font);
  DrawCharacter(image, key.left + d + 4, key.top + d - 1, AccentGlyph(k));
  pf::SelectFont(image, label_font);
  pf::SelectPen(image, kOutlinePen);
  pf::SetTextColor(image, kLabelColour);
}

void DrawKeyLabel(OnScreenKeyboard* keyboard, int k, const pf::Rect& key, int p) {
  pf::Canvas* image = keyboard->image;
  const int x = key.left + p;
  const int y = key.top + p;
  switch (UpperKeyTable[k]) {
    case 8:
      DrawBackspaceArrow(image, x + 14, y + 9);
      return;
    case 13:
      pf::DrawText(image, x + 6, y + 2, u"Enter");
      return;
    case u' ':
      pf::DrawText(image, x + 23, y + 2, u"Space");
      return;
    case u'\'':
      DrawCharacter(image, x + 7, y + 2, LowerKeyTable[k]);
      return;
    case kKeyShift:
      pf::SetTextColor(image, keyboard->shift != 0 ? kShiftOnColour : kLabelColour);
      pf::DrawText(image, x + 4, y + 2, u"Shift");
      pf::SetTextColor(image, kLabelColour);
      return;
    default:
      if (IsDeadKeyPosition(k)) {
        DrawDeadKeyLabel(keyboard, k, key);
      } else {
        DrawCharacter(image, x + 4, y + 1, keyboard->current_table[k]);
      }
      return;
  }
}

// ---- input ----

// Delivers a character key's code: Shift and a pending accent are used up first, so that
// the callback sees the keyboard in its new state.
void DeliverCharacter(OnScreenKeyboard* keyboard, char16_t character) {
  if (keyboard->PendingAccent != 0) {
    character = ComposeAccent(keyboard->PendingAccent, character);
    keyboard->PendingAccent = 0;
  }
  if (keyboard->shift != 0) {
    keyboard->shift = 0;  // Shift applies to one key only
    keyboard->current_table = LowerKeyTable;
  }
  if (keyboard->callback != nullptr) keyboard->callback(character);
}

void Notify(OnScreenKeyboard* keyboard, int code) {
  if (keyboard->callback != nullptr) keyboard->callback(code);
}

void OnPaint(OnScreenKeyboard* keyboard) {
  pf::Canvas* dc = pf::BeginPaint(keyboard->window, nullptr);
  if (dc == nullptr) return;
  if (keyboard->image != nullptr) {
    pf::CopyBlock(dc, 0, 0, kKeyboardWidth, kKeyboardHeight, keyboard->image->target, 0, 0);
  }
  pf::EndPaint(keyboard->window, dc);
}

void OnStylusDown(OnScreenKeyboard* keyboard, pf::Point point) {
  // Held until the stylus is lifted, wherever that is, so the pressed key always comes up.
  pf::SetCapture(keyboard->window);
  KeyboardTap(keyboard, point);
  Notify(keyboard, KeyboardTouched);
}

void OnStylusUp(OnScreenKeyboard* keyboard) {
  if (pf::GetCapture() == keyboard->window) pf::ReleaseCapture();
  DrawKeyboard(keyboard, -1);
  Notify(keyboard, KeyboardTouched);
}

// Draws the key a desktop key holds pressed, until its key-up or the timer.
void HoldDesktopKey(OnScreenKeyboard* keyboard, int position) {
  keyboard->desktop_key = position;
  DrawKeyboard(keyboard, position);
  if (keyboard->window != nullptr) pf::SetTimer(keyboard->window, kDesktopKeyTimer, kDesktopKeyMs);
}

// Backspace and Enter come from the desktop as keys, every other character as a character.
bool OnKeyDown(OnScreenKeyboard* keyboard, int virtual_key) {
  int position = -1;
  if (virtual_key == pf::kKeyBack) position = kBackspacePosition;
  if (virtual_key == pf::kKeyReturn) position = kEnterPosition;
  if (position < 0) return false;
  PlayInterfaceSound(kSoundKeyPress);
  HoldDesktopKey(keyboard, position);
  DeliverCharacter(keyboard, UpperKeyTable[position]);  // as a tap: Shift and accent used up
  return true;
}

void OnKeyUp(OnScreenKeyboard* keyboard) {
  if (keyboard->window != nullptr) pf::KillTimer(keyboard->window, kDesktopKeyTimer);
  keyboard->desktop_key = -1;
  DrawKeyboard(keyboard, -1);
}

bool OnKeyboardMessage(OnScreenKeyboard* keyboard, ControlMessage& m) {
  switch (m.message) {
    case pf::kMsgPaint:
      OnPaint(keyboard);
      return true;
    case pf::kMsgStylusDown:
      OnStylusDown(keyboard, pf::Point{pf::PointParamX(m.lparam), pf::PointParamY(m.lparam)});
      return true;
    case pf::kMsgStylusUp:
      OnStylusUp(keyboard);
      return true;
    case pf::kMsgKeyDown:
      return OnKeyDown(keyboard, int(m.wparam));
    case pf::kMsgKeyUp:
      OnKeyUp(keyboard);
      return true;
    case pf::kMsgTimer:
      if (m.wparam == kDesktopKeyTimer && keyboard->desktop_key >= 0) OnKeyUp(keyboard);
      return true;
    case pf::kMsgChar:
      KeyboardTypeCharacter(keyboard, char16_t(m.wparam));
      return true;
    default:
      return false;
  }
}

}  // namespace

// ---- the keyboard's operations ----

void RegisterKeyboardClass(pf::Library* image_library) {
  pf::WindowClass window_class;
  window_class.name = kKeyboardClass;
  window_class.style = pf::kClassRedrawOnResize;
  window_class.procedure = ControlProcedure<OnScreenKeyboard, OnKeyboardMessage>;
  window_class.has_background = true;
  window_class.background_color = pf::kWhite;
  pf::RegisterWindowClass(window_class);
  pf::DeleteSurface(g_key_up_face);
  pf::DeleteSurface(g_key_down_face);
  g_key_up_face = pf::LoadBitmap(image_library, kKeyUpFaceBitmap);
  g_key_down_face = pf::LoadBitmap(image_library, kKeyDownFaceBitmap);
}

OnScreenKeyboard* CreateKeyboard(OnScreenKeyboard* record, pf::Window* parent,
                                 KeyCallback callback) {
  if (record == nullptr) return nullptr;
  // 1. the record
  *record = OnScreenKeyboard{};
  record->owner = parent;
  record->callback = callback;
  record->shift = 0;
  record->PendingAccent = 0;
  record->current_table = LowerKeyTable;
  // 2. the window, above its siblings
  record->window = pf::CreateWindow(
      kKeyboardClass, nullptr,
      pf::kStyleChild | pf::kStyleVisible | pf::kStyleClipSiblings | pf::kStyleTopmost, kKeyboardX,
      kKeyboardY, kKeyboardWidth, kKeyboardHeight, parent, record);
  if (record->window != nullptr) pf::BringWindowToTop(record->window);
  // 3. the image with its label font and outline pen
  record->image = pf::CreateMemoryCanvas(kKeyboardWidth, kKeyboardHeight, pf::kWhite);
  if (record->image != nullptr) {
    record->image_bitmap = record->image->target;
    pf::SelectFont(record->image, CreateLabelFont());
    pf::SetTextColor(record->image, kLabelColour);
    pf::SetBackgroundMode(record->image, pf::BackgroundMode::kTransparent);
    pf::SelectPen(record->image, kOutlinePen);
  }
  record->accent_font = pf::CreateFont(u"Arial", 17, pf::kWeightBold);
  // 4. - 5.
  ComputeKeyRectangles(record->key_rectangles);
  DrawKeyboard(record, -1);
  Notify(record, KeyboardTouched);
  if (record->window != nullptr) pf::ShowWindow(record->window, true);
  return record;
}

void DrawKeyboard(OnScreenKeyboard* record, int pressed) {
  if (record == nullptr || record->image == nullptr) return;
  pf::Canvas* image = record->image;
  pf::FillRect(image, pf::MakeRect(0, 0, kKeyboardWidth, kKeyboardHeight), pf::kWhiteBrush);
  for (int k = 0; k < kKeyCount; ++k) {
    const pf::Rect& key = record->key_rectangles[k];
    if (key.left == 0) continue;  // no key at this position
    const int p = k == pressed ? 1 : 0;
    DrawFace(image, key, p != 0 ? g_key_down_face : g_key_up_face);
    DrawKeyLabel(record, k, key, p);
  }
  if (record->window != nullptr) pf::InvalidateRect(record->window, nullptr, false);
}

void KeyboardTap(OnScreenKeyboard* record, pf::Point point) {
  if (record == nullptr) return;
  // 1. - 3. the click, the key, drawn pressed
  PlayInterfaceSound(kSoundKeyPress);
  const int k = KeyAtPoint(record->key_rectangles, point.x, point.y);
  if (k < 0) return;
  DrawKeyboard(record, k);
  // 4. a dead key
  if (IsDeadKeyPosition(k)) {
    record->PendingAccent = record->PendingAccent == k ? 0 : k;
    return;
  }
  // 5. Shift
  if (k == kShiftPosition) {
    record->shift = record->shift != 0 ? 0 : 1;
    record->PendingAccent = 0;
    record->current_table = record->shift != 0 ? UpperKeyTable : LowerKeyTable;
    return;
  }
  // 6. any other key
  DeliverCharacter(record, record->current_table[k]);
}

void KeyboardTypeCharacter(OnScreenKeyboard* record, char16_t character) {
  if (record == nullptr) return;
  // Control characters and the dead keys' marker codes are nothing one can type.
  if (character < 32 || character == 127 || character >= DeadDiaeresis) return;
  PlayInterfaceSound(kSoundKeyPress);
  const int k = KeyOfCharacter(character);
  if (k < 0) {
    // No key gives it: it comes as it is, and like any key it uses up Shift and an accent.
    DeliverCharacter(record, character);
    return;
  }
  HoldDesktopKey(record, k);
  // As if tapped, except that a capital typed on the desktop stays a capital.
  if (record->shift != 0 && character == LowerKeyTable[k]) character = UpperKeyTable[k];
  DeliverCharacter(record, character);
}

void DestroyKeyboard(OnScreenKeyboard* record) {
  if (record == nullptr) return;
  if (record->image != nullptr) {
    pf::DeleteFont(pf::SelectFont(record->image, nullptr));
    pf::SelectPen(record->image, pf::kBlackPen);
    pf::DeleteCanvas(record->image);
  }
  record->image = nullptr;
  record->image_bitmap = nullptr;
  pf::DeleteFont(record->accent_font);
  record->accent_font = nullptr;
  if (record->window != nullptr && pf::IsWindow(record->window)) {
    if (pf::GetCapture() == record->window) pf::ReleaseCapture();
    pf::DestroyWindow(record->window);
  }
  record->window = nullptr;
}
