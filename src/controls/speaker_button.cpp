// The speaker button.
//
// States and what moves between them (one place; the handlers below follow it):
//
// clang-format off
//   event                          | guard                        | face | playing | also
//   -------------------------------+------------------------------+------+---------+------------------
//   CreateSpeakerButton            |                              | 1    | 0       | enabled, active
//   stylus down                    | enabled, active, not playing | 2    |         | capture, press
//   stylus move outside the face   | not playing                  | 1    |         | capture released
//   stylus up                      | enabled, not playing         | 1    |         | release action
//   stylus up                      | otherwise                    |      |         | our capture freed
//   EnableSpeakerButton (either)   |                              | 0    |         | enabled = flag
//   StartSpeakerPlaying (ms > 0)   |                              | 2    | 1       | timer of ms
//   StartSpeakerPlaying (ms < 0)   |                              | 2    | 1       | no timer
//   StartSpeakerPlaying (0)        |                              | 0    | 0       | enabled
//   playing timer                  |                              | 1    | 0       | enabled
// clang-format on
//
// The release does not ask where the press began: a lift over the button runs the release
// action. A press dragged off is cancelled by giving up the capture, so its lift reaches
// another window.
#include "controls/speaker_button.h"

#include "controls/control_record.h"
#include "platform/ui/input.h"

namespace {

// The four faces, shared by every speaker button for the program's life.
pf::Surface* g_faces[kSpeakerFaceCount] = {};

// One playing timer per button: its identifier is the button's record.
uintptr_t PlayingTimerOf(const SpeakerButton* button) {
  return reinterpret_cast<uintptr_t>(button);
}

void DrawFace(SpeakerButton* button) {
  if (button->SpeakerFace < 0 || button->SpeakerFace >= kSpeakerFaceCount) {
    button->SpeakerFace = kSpeakerFaceResting;
  }
  if (button->image == nullptr) return;
  const pf::Surface* face = g_faces[button->SpeakerFace];
  if (face != nullptr) {
    pf::CopyBlock(button->image, 0, 0, kSpeakerButtonWidth, kSpeakerButtonHeight, face, 0, 0);
  } else {
    pf::FillRect(button->image, pf::MakeRect(0, 0, kSpeakerButtonWidth, kSpeakerButtonHeight),
                 pf::kWhiteBrush);
  }
}

void Repaint(SpeakerButton* button) {
  if (button->window == nullptr) return;
  pf::InvalidateRect(button->window, nullptr, false);
  pf::UpdateWindow(button->window);
}

void KillPlayingTimer(SpeakerButton* button) {
  if (button->window != nullptr) pf::KillTimer(button->window, PlayingTimerOf(button));
}

void FreeOwnCapture(SpeakerButton* button) {
  if (button->window != nullptr && pf::GetCapture() == button->window) pf::ReleaseCapture();
}

// ---- message handlers ----

void OnPaint(SpeakerButton* button) {
  DrawFace(button);
  pf::Canvas* dc = pf::BeginPaint(button->window, nullptr);
  if (dc == nullptr) return;
  if (button->image != nullptr) {
    pf::CopyBlock(dc, 0, 0, kSpeakerButtonWidth, kSpeakerButtonHeight, button->image->target, 0, 0);
  }
  pf::EndPaint(button->window, dc);
}

void OnStylusDown(SpeakerButton* button) {
  if (button->enabled == 0 || button->active == 0 || button->playing != 0) return;
  if (button->window == nullptr) return;
  pf::SetCapture(button->window);
  button->SpeakerFace = kSpeakerFacePressed;
  Repaint(button);
  if (button->press_action != nullptr) button->press_action();
}

void OnStylusMove(SpeakerButton* button, int x, int y) {
  if (pf::MakeRect(0, 0, button->width, button->height).Contains(x, y)) return;
  // While playing the face stays pressed; only a capture we hold is given up.
  if (button->playing == 0) {
    button->SpeakerFace = kSpeakerFaceUp;
    Repaint(button);
  }
  FreeOwnCapture(button);
}

void OnStylusUp(SpeakerButton* button) {
  if (button->enabled == 0 || button->playing != 0) {
    // Playing or disabled while held: let go of the stylus, or every later tap anywhere
    // would still come here.
    FreeOwnCapture(button);
    return;
  }
  pf::ReleaseCapture();
  button->SpeakerFace = kSpeakerFaceUp;
  Repaint(button);
  // Last: the action may destroy the button and its owner.
  if (button->release_action != nullptr) button->release_action();
}

void OnPlayingTimer(SpeakerButton* button) {
  button->playing = 0;
  button->enabled = 1;
  button->SpeakerFace = kSpeakerFaceUp;
  DrawFace(button);
  KillPlayingTimer(button);
  Repaint(button);
}

bool OnSpeakerButtonMessage(SpeakerButton* button, ControlMessage& m) {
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
    case pf::kMsgTimer:
      if (m.wparam != PlayingTimerOf(button)) return false;
      OnPlayingTimer(button);
      return true;
    default:
      return false;
  }
}

}  // namespace

void RegisterSpeakerButtonClass(pf::Window* /*main_window*/, pf::Library* image_library) {
  pf::WindowClass window_class;
  window_class.name = kSpeakerButtonClass;
  window_class.procedure = ControlProcedure<SpeakerButton, OnSpeakerButtonMessage>;
  pf::RegisterWindowClass(window_class);
  for (int face = 0; face < kSpeakerFaceCount; ++face) {
    pf::DeleteSurface(g_faces[face]);
    g_faces[face] = pf::LoadBitmap(image_library, kSpeakerFaceFirstBitmap + face);
  }
}

SpeakerButton* CreateSpeakerButton(SpeakerButton* record, pf::Window* parent, int x, int y,
                                   SpeakerButtonAction press_action,
                                   SpeakerButtonAction release_action) {
  if (record == nullptr) return nullptr;
  *record = SpeakerButton{};
  record->SpeakerFace = kSpeakerFaceUp;
  record->enabled = 1;
  record->playing = 0;
  record->active = 1;
  record->press_action = press_action;
  record->release_action = release_action;
  record->image = pf::CreateMemoryCanvas(kSpeakerButtonWidth, kSpeakerButtonHeight);
  if (record->image != nullptr) record->image_bitmap = record->image->target;
  DrawFace(record);
  record->window = pf::CreateWindow(kSpeakerButtonClass, nullptr,
                                    pf::kStyleChild | pf::kStyleClipSiblings | pf::kStyleTopmost, x,
                                    y, kSpeakerButtonWidth, kSpeakerButtonHeight, parent, record);
  if (record->window != nullptr) {
    pf::UpdateWindow(record->window);
    pf::ShowWindow(record->window, true);
  }
  return record;
}

void EnableSpeakerButton(SpeakerButton* record, int enable) {
  if (record == nullptr) return;
  record->enabled = enable;
  // 4 is drawn as face 0: enabled and disabled look alike until pressed.
  record->SpeakerFace = enable != 0 ? kSpeakerFaceResting : kSpeakerFaceCount;
  Repaint(record);
}

void StartSpeakerPlaying(SpeakerButton* record, int ms) {
  if (record == nullptr) return;
  // A timer left from an earlier call must not end (or re-enable) this state.
  KillPlayingTimer(record);
  if (ms != 0) {
    record->playing = 1;
    record->SpeakerFace = kSpeakerFacePressed;
    if (ms > 0 && record->window != nullptr) {
      pf::SetTimer(record->window, PlayingTimerOf(record), ms);
    }
  } else {
    record->enabled = 1;
    record->playing = 0;
    record->SpeakerFace = kSpeakerFaceResting;
  }
  Repaint(record);
}

int IsSpeakerPlaying(const SpeakerButton* record) {
  return record != nullptr ? record->playing : 0;
}

void DestroySpeakerButton(SpeakerButton* record) {
  if (record == nullptr) return;
  // The window may be gone already with its parent (its timers with it).
  if (record->window != nullptr && pf::IsWindow(record->window)) {
    KillPlayingTimer(record);
    pf::DestroyWindow(record->window);
  }
  record->window = nullptr;
  record->playing = 0;
  pf::DeleteCanvas(record->image);
  record->image = nullptr;
  record->image_bitmap = nullptr;
}
