// The shared look of every window: the ruled paper background, the blue panel frame, the
// grey rounded frames and boxes, navy headings with a grey shadow, texts cut with "..",
// and the message pump used while the program waits inside a call.
#pragma once

#include "platform/gfx/canvas.h"
#include "platform/resources/library.h"
#include "platform/ui/window.h"

// Colours of the shared look.
constexpr pf::Color kBackgroundColour = pf::Rgb(255, 255, 255);
constexpr pf::Color kRulingColour = pf::Rgb(220, 220, 220);
constexpr pf::Color kDisabledRulingColour = pf::Rgb(240, 240, 240);
constexpr pf::Color kHeadingColour = pf::Rgb(0, 0, 128);
constexpr pf::Color kHeadingShadowColour = pf::Rgb(192, 192, 192);
constexpr pf::Color kPanelFrameColour = pf::Rgb(0, 0, 192);

// The corner bitmap of the rounded frames in the image library.
constexpr int kFrameCornersBitmap = 620;

// White, with a 1-pixel line every second row from y while the row is at most y + h (one
// more row than the height covers). enabled 0 rules in a lighter grey.
void PaintLinedBackground(pf::Canvas* dc, int x, int y, int w, int h, int enabled);
// The same over an invalid area whose top is moved up to an even row, so that a partial
// repaint rules the same rows as a whole one.
void PaintLinedArea(pf::Canvas* dc, const pf::Rect& area, int enabled);

// A blue outer and a white inner line along the edge of the window's client area.
void DrawPanelFrame(pf::Window* window, pf::Canvas* dc);

// Loads the corner bitmap; once, while the main window is created. Another call replaces it.
void LoadFrameCorners(pf::Window* window, pf::Library* image_library);
// Two rectangles of grey lines with the four corners from the corner bitmap over them.
void DrawRoundedFrame(pf::Canvas* dc, int x, int y, int w, int h);
// A white rectangle inside a rounded frame.
void DrawRoundedBox(pf::Canvas* dc, int x, int y, int w, int h);

// A heading: bold "Tahoma" of the pixel height, navy over a grey shadow.
void DrawLabel(pf::Canvas* dc, int x, int y, const char16_t* text, int pixel_height);

// Cuts the text in place to fit the width in the dc's font, ending it in "..": 1 when it was
// cut, 0 when not. At least 4 characters stay; a text of 5 characters or fewer stays whole.
int FitTextWithEllipsis(pf::Canvas* dc, int width, char16_t* text);

// Dispatches every message waiting for the thread (through the platform's one modal wait).
void PumpMessages();
