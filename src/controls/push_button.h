// The one command button of every screen: an owner-drawn child window of the class
// "ButtonClassWndClass", its face cut from skin bitmap 4, sized to its label, with a sound
// on press and release. Its action runs when the stylus is lifted over it or when Enter is
// pressed while it has the focus.
#pragma once

#include "platform/gfx/canvas.h"
#include "platform/gfx/geometry.h"
#include "platform/resources/library.h"
#include "platform/ui/window.h"

constexpr const char* kPushButtonClass = "ButtonClassWndClass";
constexpr int kPushButtonSkinBitmap = 4;
constexpr int kPushButtonHeight = 22;

enum PushButtonState : int {
  kButtonDisabled = -1,
  kButtonIdle = 0,
  kButtonUp = 1,
  kButtonDown = 2,
};

using PushButtonAction = int (*)();  // its result is ignored

struct PushButton {
  pf::Window* window = nullptr;
  pf::Canvas* image = nullptr;          // the face, width x 22, label font selected
  pf::Surface* image_bitmap = nullptr;  // the surface behind image
  int state = kButtonUp;
  pf::Rect frame;  // in the parent: (x, y, x + width, y + 22)
  int width = 0;   // label width + 28
  int height = kPushButtonHeight;
  int font_height = 0;
  int enabled = 0;
  int focused = 0;  // changes nothing on screen
  int sounds = 0;   // 1: press and release play interface sounds
  char16_t* label = nullptr;
  PushButtonAction action = nullptr;  // may be null
};

// Once, before any button exists: registers the class and loads the shared skin.
void RegisterPushButtonClass(pf::Window* window, pf::Library* image_library);
PushButton* CreatePushButton(PushButton* record, pf::Window* parent, int x, int y,
                             const char16_t* label, int font_height, PushButtonAction action);
void DestroyPushButton(PushButton* record);
// Non-zero: enabled, showing the Idle face; 0: disabled.
void EnablePushButton(PushButton* record, int enable);
void FocusPushButton(PushButton* record);
