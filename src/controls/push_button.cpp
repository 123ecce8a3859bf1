// The push button.
//
// States and what moves between them (one place; the handlers below follow it):
//
//   event                         | guard                | new state | also
//   ------------------------------+----------------------+-----------+---------------------------
//   CreatePushButton              |                      | Up        |
//   stylus down                   | enabled              | Down      | sound 2, capture
//   stylus move outside the face  |                      | Up        | capture released
//   stylus up                     | enabled              | Up        | sound 6, release, action
//   stylus up                     | disabled             | (same)    | our own capture released
//   Enter                         | enabled, not Down    | Down      | 150 ms wait, then Idle,
//                                 |                      |           | action; no sound
//   EnablePushButton (non-zero)   |                      | Idle      |
//   EnablePushButton (0)          |                      | Disabled  |
#include "controls/push_button.h"

#include "controls/control_record.h"
#include "platform/gfx/font.h"
#include "platform/runtime.h"
#include "platform/text.h"
#include "platform/ui/input.h"
#include "platform/ui/modal.h"
#include "sound/sound_playback.h"

namespace {

constexpr int kSliceWidth = 10;
constexpr int kLabelPadding = 28;
constexpr int kEnterWaitMs = 150;

// The shared skin: faces 30 x 22 side by side; each is a left end, a middle and a right end.
pf::Surface* g_skin = nullptr;

struct Face {
  int skin_offset;
  pf::Color label_colour;
  int label_x, label_y;
};
constexpr Face kIdleFace{0, pf::Rgb(0, 0, 128), 14, 3};
constexpr Face kUpFace{30, pf::Rgb(0, 0, 128), 14, 3};
constexpr Face kDownFace{60, pf::Rgb(0, 0, 192), 15, 5};  // the label sinks while pressed
constexpr Face kDisabledFace{90, pf::Rgb(225, 225, 225), 14, 3};

const Face& FaceOf(const PushButton& button) {
  if (button.enabled == 0) return kDisabledFace;  // whatever the state
  switch (button.state) {
    case kButtonIdle:
      return kIdleFace;
    case kButtonDown:
      return kDownFace;
    case kButtonDisabled:
      return kDisabledFace;
    default:
      return kUpFace;
  }
}

void DrawFace(PushButton* button) {
  pf::Canvas* image = button->image;
  if (image == nullptr) return;
  const Face& face = FaceOf(*button);
  int w = button->width;
  if (g_skin != nullptr) {
    pf::CopyBlock(image, 0, 0, kSliceWidth, kPushButtonHeight, g_skin, face.skin_offset, 0);
    pf::StretchBlock(image, kSliceWidth, 0, w - 2 * kSliceWidth, kPushButtonHeight, g_skin,
                     face.skin_offset + kSliceWidth, 0, kSliceWidth, kPushButtonHeight);
    pf::CopyBlock(image, w - kSliceWidth, 0, kSliceWidth, kPushButtonHeight, g_skin,
                  face.skin_offset + 2 * kSliceWidth, 0);
  } else {
    pf::FillRect(image, pf::MakeRect(0, 0, w, kPushButtonHeight), pf::kWhiteBrush);
  }
  pf::SetTextColor(image, face.label_colour);
  pf::DrawText(image, face.label_x, face.label_y, button->label);
}

void Repaint(PushButton* button) {
  if (button->window == nullptr) return;
  pf::InvalidateRect(button->window, nullptr, false);
  pf::UpdateWindow(button->window);
}

void PlaySound(const PushButton& button, int number) {
  if (button.sounds != 0) PlayInterfaceSound(number);
}

// ---- message handlers ----

void OnPaint(PushButton* button) {
  DrawFace(button);
  pf::Canvas* dc = pf::BeginPaint(button->window, nullptr);
  if (dc == nullptr) return;
  pf::CopyBlock(dc, 0, 0, button->width, kPushButtonHeight, button->image->target, 0, 0);
  pf::EndPaint(button->window, dc);
}

void OnStylusDown(PushButton* button) {
  if (button->enabled == 0) return;
  PlaySound(*button, kSoundKeyPress);
  pf::SetCapture(button->window);
  button->state = kButtonDown;
  Repaint(button);
}

void OnStylusMove(PushButton* button, int x, int y) {
  if (pf::MakeRect(0, 0, button->width, kPushButtonHeight).Contains(x, y)) return;
  // Sliding off cancels the press: the lift then reaches another window.
  button->state = kButtonUp;
  Repaint(button);
  if (pf::GetCapture() == button->window) pf::ReleaseCapture();
}

void OnStylusUp(PushButton* button) {
  if (button->enabled == 0) {
    // Disabled while held: let go of the stylus so the next tap reaches its window.
    if (pf::GetCapture() == button->window) pf::ReleaseCapture();
    return;
  }
  PlaySound(*button, kSoundKeyRelease);
  pf::ReleaseCapture();
  button->state = kButtonUp;
  Repaint(button);
  // Last: the action may destroy the button and its owner.
  if (button->action != nullptr) button->action();
}

void OnEnter(PushButton* button) {
  // A disabled button may still hold the focus it had; it must not act on Enter either.
  if (button->enabled == 0 || button->state == kButtonDown) return;
  button->state = kButtonDown;
  pf::InvalidateRect(button->window, nullptr, false);
  pf::HoldOnScreen(kEnterWaitMs);  // the pressed look, drawn and shown
  button->state = kButtonIdle;
  pf::InvalidateRect(button->window, nullptr, false);
  if (button->action != nullptr) button->action();
}

void OnFocusGained(PushButton* button) {
  if (button->enabled == 0) {
    pf::SetFocus(nullptr);  // a disabled button does not keep the focus
    return;
  }
  button->focused = 1;
  pf::InvalidateRect(button->window, nullptr, false);
}

void OnFocusLost(PushButton* button) {
  button->focused = 0;
  pf::InvalidateRect(button->window, nullptr, false);
}

bool OnPushButtonMessage(PushButton* button, ControlMessage& m) {
  switch (m.message) {
    case pf::kMsgPaint:
      OnPaint(button);
      return true;
    case pf::kMsgStylusDown:
      OnStylusDown(button);
      return true;
    case pf::kMsgStylusMove:
      OnStylusMove(button, pf::PointParamX(m.lparam), pf::PointParamY(m.lparam));
      return true;
    case pf::kMsgStylusUp:
      OnStylusUp(button);
      return true;
    case pf::kMsgKeyDown:
      if (int(m.wparam) != pf::kKeyReturn) return false;
      OnEnter(button);
      return true;
    case pf::kMsgRightUp:
      pf::SetFocus(m.window);
      return false;
    case pf::kMsgFocusGained:
      OnFocusGained(button);
      return true;
    case pf::kMsgFocusLost:
      OnFocusLost(button);
      return true;
    default:
      return false;
  }
}

int MeasureLabel(pf::Font* font, const char16_t* label) {
  return pf::MeasureTextInFont(font, label).width;
}

char16_t* CopyText(const char16_t* text) {
  if (text == nullptr) text = u"";
  size_t length = pf::TextLength(text);
  auto* copy = new char16_t[length + 1];
  pf::TextCopy(copy, length + 1, text);
  return copy;
}

}  // namespace

void RegisterPushButtonClass(pf::Window* /*window*/, pf::Library* image_library) {
  pf::WindowClass window_class;
  window_class.name = kPushButtonClass;
  window_class.procedure = ControlProcedure<PushButton, OnPushButtonMessage>;
  pf::RegisterWindowClass(window_class);
  pf::DeleteSurface(g_skin);
  g_skin = pf::LoadBitmap(image_library, kPushButtonSkinBitmap);
}

PushButton* CreatePushButton(PushButton* record, pf::Window* parent, int x, int y,
                             const char16_t* label, int font_height, PushButtonAction action) {
  if (record == nullptr) return nullptr;
  *record = PushButton{};
  // The record: the label is the button's own copy.
  record->label = CopyText(label);
  record->state = kButtonUp;
  record->enabled = 1;
  record->sounds = 1;
  record->font_height = font_height;
  record->action = action;
  // The label font decides the width.
  pf::Font* font = pf::CreateFont(u"Tahoma", font_height, pf::kWeightBold);
  record->width = MeasureLabel(font, record->label) + kLabelPadding;
  record->height = kPushButtonHeight;
  record->frame = pf::MakeRect(x, y, record->width, kPushButtonHeight);
  // The face is drawn once into an image of the button's size.
  record->image = pf::CreateMemoryCanvas(record->width, kPushButtonHeight);
  if (record->image != nullptr) {
    record->image_bitmap = record->image->target;
    pf::SelectFont(record->image, font);
    pf::SetBackgroundMode(record->image, pf::BackgroundMode::kTransparent);
  } else {
    pf::DeleteFont(font);
  }
  DrawFace(record);
  // The window, shown only once it is at its place with its face. The label doubles as
  // its title, by which tests find the button.
  record->window = pf::CreateWindow(kPushButtonClass, record->label,
                                    pf::kStyleChild | pf::kStyleClipSiblings | pf::kStyleTopmost, x,
                                    y, record->width, kPushButtonHeight, parent, record);
  if (record->window != nullptr) {
    pf::MoveWindow(record->window, x, y, record->width, kPushButtonHeight, true);
    pf::UpdateWindow(record->window);
    pf::ShowWindow(record->window, true);
  }
  return record;
}

void DestroyPushButton(PushButton* record) {
  if (record == nullptr) return;
  // The window may be gone already with its parent.
  if (record->window != nullptr && pf::IsWindow(record->window)) {
    pf::DestroyWindow(record->window);
  }
  record->window = nullptr;
  if (record->image != nullptr) {
    pf::DeleteFont(pf::SelectFont(record->image, nullptr));
    pf::DeleteCanvas(record->image);
  }
  record->image = nullptr;
  record->image_bitmap = nullptr;
  delete[] record->label;
  record->label = nullptr;
}

void EnablePushButton(PushButton* record, int enable) {
  if (record == nullptr) return;
  record->enabled = enable;
  record->state = enable != 0 ? kButtonIdle : kButtonDisabled;
  Repaint(record);
}

void FocusPushButton(PushButton* record) {
  if (record == nullptr) return;
  pf::SetFocus(record->window);
}
