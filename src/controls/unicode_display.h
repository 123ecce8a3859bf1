// A framed, read-only panel that shows one text as large as it fits: on one line, the
// font shrunk pixel by pixel until the text fits the width, or word-wrapped at half the
// starting size once the font would get too small. It does not react to the stylus.
#pragma once

#include "platform/gfx/canvas.h"
#include "platform/ui/window.h"

constexpr const char* kUnicodeDisplayClass = "UnicodeDisplayClass";
constexpr int kUnicodeDisplayFaceSize = 256;  // units of the face name, terminator included
constexpr pf::Color kUnicodeDisplayTextColour = pf::Rgb(0, 0, 192);

struct UnicodeDisplay {
  int x = 0, y = 0;           // in the parent
  int width = 0, height = 0;  // of the panel
  char16_t* text = nullptr;   // owned copy, or none
  int text_length = 0;        // units of text; the buffer holds one more
  int bold = 0;
  int VerticalOffset = 0;  // moves the single line; half of it moves the wrapped text
  int SizeBase = 0;        // the starting character height is height - SizeBase
  pf::Color text_colour = kUnicodeDisplayTextColour;
  int FixedHeight = 0;                          // 0: automatic size
  char16_t face[kUnicodeDisplayFaceSize] = {};  // empty: "Arial"
  pf::Window* window = nullptr;
};

// Once, while the main window is created.
void RegisterUnicodeDisplayClass();
// text may be null (an empty panel).
UnicodeDisplay* CreateUnicodeDisplay(UnicodeDisplay* record, pf::Window* parent, int x, int y,
                                     int width, int height, const char16_t* text, int bold,
                                     int vertical_offset, int size_base);
// Both repaint at once; a null text empties the panel.
void SetUnicodeDisplayText(UnicodeDisplay* record, const char16_t* text);
void SetUnicodeDisplayFace(UnicodeDisplay* record, const char16_t* face);
void RedrawUnicodeDisplay(UnicodeDisplay* record);
void DestroyUnicodeDisplay(UnicodeDisplay* record);

// The character height and form the panel's paint chooses for its text (for the owner's
// layout checks and the tests): single_line 1 with the height of its one line, or 0 for
// the wrapped form at its height.
struct UnicodeDisplayFit {
  int single_line = 1;
  int character_height = 0;
};
UnicodeDisplayFit FitUnicodeDisplayText(const UnicodeDisplay* record);
