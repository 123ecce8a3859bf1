// The small picture button that replays a word's recording. Besides press and release it
// has a playing state: told how long the recording lasts, it shows its pressed face for
// that time and ignores the stylus, so the recording cannot be restarted while it plays.
// Its four faces are pictures 501 to 504 of the image library; it has no text.
#pragma once

#include "platform/gfx/canvas.h"
#include "platform/resources/library.h"
#include "platform/ui/window.h"

constexpr const char* kSpeakerButtonClass = "SpeakerButtonClassWndClass";
constexpr int kSpeakerFaceFirstBitmap = 501;  // face n is picture 501 + n
constexpr int kSpeakerFaceCount = 4;
constexpr int kSpeakerButtonWidth = 19;
constexpr int kSpeakerButtonHeight = 14;

// The faces by number. Face 3 is loaded but no state shows it.
enum SpeakerFaceNumber : int {
  kSpeakerFaceResting = 0,  // after EnableSpeakerButton or StartSpeakerPlaying (0)
  kSpeakerFaceUp = 1,       // created, released, after playing, dragged off
  kSpeakerFacePressed = 2,  // held, and while playing
  kSpeakerFaceGreyed = 3,
};

using SpeakerButtonAction = int (*)();  // its result is ignored

struct SpeakerButton {
  pf::Window* window = nullptr;         // none after destruction
  pf::Canvas* image = nullptr;          // the current face, 19 x 14
  pf::Surface* image_bitmap = nullptr;  // the surface behind image
  int SpeakerFace = kSpeakerFaceUp;     // any value outside 0 ... 3 is drawn as 0
  int width = kSpeakerButtonWidth;
  int height = kSpeakerButtonHeight;
  int enabled = 0;                               // the stylus is ignored while 0
  int playing = 0;                               // the stylus is ignored while 1
  int active = 0;                                // 1 from creation on; a press needs it
  SpeakerButtonAction press_action = nullptr;    // on stylus down; may be null
  SpeakerButtonAction release_action = nullptr;  // on stylus up; may be null
};

// Once, before any speaker button exists: registers the class and loads the four faces.
void RegisterSpeakerButtonClass(pf::Window* main_window, pf::Library* image_library);
SpeakerButton* CreateSpeakerButton(SpeakerButton* record, pf::Window* parent, int x, int y,
                                   SpeakerButtonAction press_action,
                                   SpeakerButtonAction release_action);
// Sets the enabled flag and shows face 0 either way (a disabled button looks like an
// enabled one until it is pressed).
void EnableSpeakerButton(SpeakerButton* record, int enable);
// ms > 0: playing for ms milliseconds; ms < 0: playing until StartSpeakerPlaying (0);
// ms = 0: not playing, enabled, face 0.
void StartSpeakerPlaying(SpeakerButton* record, int ms);
int IsSpeakerPlaying(const SpeakerButton* record);
// Kills a running playing timer, so that it never fires for a destroyed button.
void DestroySpeakerButton(SpeakerButton* record);
