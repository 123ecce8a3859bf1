// Fonts and text. A font is a face ("Tahoma", "Arial"), a character height in pixels (the
// em height) and a weight (400 normal, 700 bold), always antialiased. Text is drawn with
// its cell's top-left at the given point; the cell is ascent + descent high, measured from
// the face's OS/2 winAscent and winDescent. A face that cannot be found falls back to a
// sans face; no kerning is applied.
#pragma once

#include <string>

#include "platform/gfx/canvas.h"

namespace pf {

constexpr int kWeightNormal = 400;
constexpr int kWeightBold = 700;

Font* CreateFont(const char16_t* face, int character_height, int weight);
void DeleteFont(Font* font);
Font* GetSystemFont();  // the default font of every canvas ("Tahoma" 11, normal)

struct FontMetrics {
  int ascent = 0;
  int descent = 0;
  int height = 0;  // ascent + descent: the line height
};
FontMetrics GetFontMetrics(Font* font);

// Single line. length -1: up to the terminator.
void DrawText(Canvas* c, int x, int y, const char16_t* text, int length = -1);
Size MeasureText(Canvas* c, const char16_t* text, int length = -1);
// widths[i] = width of the first i + 1 units; returns the text's length.
int MeasurePrefixes(Canvas* c, const char16_t* text, int length, int* widths);

// Word-wrapped text in a rectangle: breaks at spaces and line breaks ("\n", "\r\n"); two
// line breaks give an empty line; a word wider than the rectangle is broken where it must.
enum TextFlags : unsigned {
  kTextWordWrap = 1,  // else one line per line break
  kTextClip = 2,      // clip drawing to the rectangle
  kTextCalcOnly = 4,  // measure only: nothing is drawn
};
// Draws (unless kTextCalcOnly) and returns the height of the laid-out text.
int DrawTextInRect(Canvas* c, const Rect& rect, const char16_t* text, int length, unsigned flags);

// Measuring without a canvas of one's own: the text as `font` would draw it on one line,
// and the height of the text word-wrapped at `width`.
Size MeasureTextInFont(Font* font, const char16_t* text, int length = -1);
int MeasureWrappedHeight(Font* font, int width, const char16_t* text, int length = -1);

// For tests and tools: the host file behind a face, found through fontconfig.
bool FindFontFile(const char16_t* face, int weight, char* host_path, int capacity);
// The host folder the program's own faces are read from, for a build that carries them
// (the web's); by default they are where Debian installs them. Before the first text.
void SetFontFolder(const std::string& host_folder);

}  // namespace pf
