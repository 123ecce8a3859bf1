// Fonts and single-line text: creating fonts, cell metrics, measuring and drawing.
#include "platform/gfx/font.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "platform/gfx/font_faces.h"
#include "platform/gfx/raster.h"

namespace pf {
namespace {

// An em height in pixels, used for a requested height of zero and for the system font.
constexpr int kDefaultHeight = 11;
constexpr int kMaxCharacterHeight = 400;

// Turns UTF-16 into the UTF-8 that LookUpFace takes. Null text gives an empty string, and a
// kNoCharacter result becomes U+FFFD. U+00E9, for instance, becomes the bytes C3 A9.
std::string ToUtf8(const char16_t* text) {
  std::string out;
  if (text == nullptr) return out;
  int length = 0;
  while (text[length] != 0)
    ++length;
  for (int i = 0; i < length;) {
    uint32_t cp = NextCodePoint(text, length, &i);
    if (cp == kNoCharacter) cp = 0xFFFD;
    if (cp < 0x80) {
      out += char(cp);
    } else if (cp < 0x800) {
      out += char(0xC0 | (cp >> 6));
      out += char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
      out += char(0xE0 | (cp >> 12));
      out += char(0x80 | ((cp >> 6) & 0x3F));
      out += char(0x80 | (cp & 0x3F));
    } else {
      out += char(0xF0 | (cp >> 18));
      out += char(0x80 | ((cp >> 12) & 0x3F));
      out += char(0x80 | ((cp >> 6) & 0x3F));
      out += char(0x80 | (cp & 0x3F));
    }
  }
  return out;
}

// Call this before taking FontLock: the first use of the system font runs CreateFont, which takes
// the same non-recursive mutex.
Font* FontOf(const Canvas* c) {
  Font* font = c != nullptr ? c->font : nullptr;
  return font != nullptr ? font : GetSystemFont();
}

// A length of zero or more is believed as it stands, so the text must hold that many units. Only a
// negative one looks for the terminator.
int TextLengthOf(const char16_t* text, int length) {
  if (text == nullptr) return 0;
  if (length >= 0) return length;
  int n = 0;
  while (text[n] != 0)
    ++n;
  return n;
}

// Line breaks and other control characters take no room and draw nothing.
bool IsInvisible(uint32_t cp) {
  return cp < 0x20 || cp == 0x7F;
}

// Advances the pen over the text; calls draw(glyph, pen_x) for each visible glyph and
// returns the width.
template <typename F>
int WalkGlyphs(Font* font, const char16_t* text, int length, F draw) {
  // The caller holds FontLock, since GlyphFor reads and fills the shared glyph cache. A font
  // without a face has no width and draws nothing.
  if (font->face == nullptr) return 0;
  int pen = 0;
  for (int i = 0; i < length;) {
    uint32_t cp = NextCodePoint(text, length, &i);
    if (IsInvisible(cp)) continue;
    const GlyphImage& glyph = GlyphFor(font->face, cp);
    draw(glyph, pen);
    pen += glyph.advance;
  }
  return pen;
}

void BlendGlyph(Surface* s, const Rect& area, const GlyphImage& glyph, int x, int y, Color color) {
  int x0 = std::max(x, area.left);
  int y0 = std::max(y, area.top);
  int x1 = std::min(x + glyph.width, area.right);
  int y1 = std::min(y + glyph.height, area.bottom);
  for (int py = y0; py < y1; ++py) {
    // Skips the glyph rows cut off above the area: with y = -3 and the area starting at 0, drawing
    // begins at glyph row 3.
    const uint8_t* coverage = glyph.coverage.data() + size_t(py - y) * size_t(glyph.width);
    Color* row = RowOf(s, py);
    for (int px = x0; px < x1; ++px) {
      int a = coverage[px - x];
      if (a != 0) row[px] = Blend(row[px], color, a);
    }
  }
}

}  // namespace

Font* CreateFont(const char16_t* face, int character_height, int weight) {
  // The sign carries no meaning here: -11 and 11 give the same font.
  if (character_height < 0) character_height = -character_height;
  if (character_height == 0) character_height = kDefaultHeight;
  character_height = std::min(character_height, kMaxCharacterHeight);
  if (weight <= 0) weight = kWeightNormal;
  weight = std::clamp(weight, 1, 1000);

  Font* font = new Font;
  font->character_height = character_height;
  font->weight = weight;
  // Held for the face lookup and opening below, which both use the library's shared caches.
  std::lock_guard<std::mutex> hold(FontLock());
  FaceFile file;
  if (LookUpFace(ToUtf8(face), weight, &file)) font->face = OpenSizedFace(file, character_height);
  if (font->face != nullptr) {
    font->metrics = MetricsOf(font->face);
  } else {
    // Without a face the cell still gets the full character height, so lines of text keep their
    // spacing.
    font->metrics = FontMetrics{character_height, 0, character_height};
  }
  return font;
}

void DeleteFont(Font* font) {
  // The sized face belongs to the library's cache and stays there for other fonts.
  if (font != nullptr && !font->is_system) delete font;
}

Font* GetSystemFont() {
  // The static's initializer runs once, even with several threads calling; later calls return the
  // same font.
  static Font* system = [] {
    Font* font = CreateFont(u"Tahoma", kDefaultHeight, kWeightNormal);
    font->is_system = true;
    return font;
  }();
  return system;
}

FontMetrics GetFontMetrics(Font* font) {
  if (font == nullptr) font = GetSystemFont();
  return font->metrics;
}

void DrawText(Canvas* c, int x, int y, const char16_t* text, int length) {
  if (c == nullptr || c->target == nullptr) return;
  length = TextLengthOf(text, length);
  Font* font = FontOf(c);
  Rect area = DrawableArea(c);
  if (area.IsEmpty()) return;
  int tx = ClampCoordinate(int64_t(x) + c->origin.x);
  int ty = ClampCoordinate(int64_t(y) + c->origin.y);
  std::lock_guard<std::mutex> hold(FontLock());
  // Must come before the walks: it may empty the cache, and WalkGlyphs holds references into it.
  ForgetGlyphsIfFull();
  if (c->background_mode == BackgroundMode::kOpaque) {
    // The first walk only measures, so that the background is filled before any glyph is drawn
    // over it.
    int width = WalkGlyphs(font, text, length, [](const GlyphImage&, int) {});
    Rect cell = IntersectRects(Rect{tx, ty, ClampCoordinate(int64_t(tx) + width),
                                    ClampCoordinate(int64_t(ty) + font->metrics.height)},
                               area);
    if (!cell.IsEmpty()) FillArea(c->target, cell, c->background_color);
  }
  // A glyph's top counts upward from the baseline. With the cell at row 20, an ascent of 11 and a
  // top of 8, the bitmap starts at row 23.
  int baseline = ty + font->metrics.ascent;
  Color color = c->text_color & 0xFFFFFF;
  WalkGlyphs(font, text, length, [&](const GlyphImage& glyph, int pen) {
    int64_t gx = int64_t(tx) + pen + glyph.left;
    // Tested in 64 bits, so only a position that overlaps the area is narrowed to int.
    if (glyph.width == 0 || gx >= area.right || gx + glyph.width <= area.left) return;
    BlendGlyph(c->target, area, glyph, int(gx), baseline - glyph.top, color);
  });
}

// The canvas supplies only the font, and a null one measures in the system font. Empty text still
// has the full line height.
Size MeasureText(Canvas* c, const char16_t* text, int length) {
  length = TextLengthOf(text, length);
  Font* font = FontOf(c);
  std::lock_guard<std::mutex> hold(FontLock());
  ForgetGlyphsIfFull();
  int width = WalkGlyphs(font, text, length, [](const GlyphImage&, int) {});
  return Size{width, font->metrics.height};
}

int MeasurePrefixes(Canvas* c, const char16_t* text, int length, int* widths) {
  length = TextLengthOf(text, length);
  // Null widths ask for the length alone; otherwise the array needs one entry for each UTF-16
  // unit.
  if (widths == nullptr) return length;
  Font* font = FontOf(c);
  std::lock_guard<std::mutex> hold(FontLock());
  ForgetGlyphsIfFull();
  int pen = 0;
  for (int i = 0; i < length;) {
    int start = i;
    uint32_t cp = NextCodePoint(text, length, &i);
    // A control character adds nothing, so its entry repeats the width before it.
    if (!IsInvisible(cp) && font->face != nullptr) pen += GlyphFor(font->face, cp).advance;
    // Both units of a pair end where the pair ends.
    for (int unit = start; unit < i; ++unit)
      widths[unit] = pen;
  }
  return length;
}

bool FindFontFile(const char16_t* face, int weight, char* host_path, int capacity) {
  if (host_path == nullptr || capacity <= 0) return false;
  // Set first, so that the failures below leave an empty string.
  host_path[0] = 0;
  if (weight <= 0) weight = kWeightNormal;
  FaceFile file;
  {
    std::lock_guard<std::mutex> hold(FontLock());
    if (!LookUpFace(ToUtf8(face), std::clamp(weight, 1, 1000), &file)) return false;
  }
  // A path that does not fit with its terminator is refused whole, never cut short.
  if (file.path.size() + 1 > size_t(capacity)) return false;
  std::memcpy(host_path, file.path.c_str(), file.path.size() + 1);
  return true;
}

}  // namespace pf
