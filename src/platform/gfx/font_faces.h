// Inside the drawing library: font files found at their known place or through fontconfig,
// opened with FreeType at the pixel sizes in use, and the rendered glyphs of each size. All
// calls need the lock.
#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "platform/gfx/font.h"

namespace pf {

struct GlyphImage {
  int advance = 0;  // pixels to the next glyph
  int left = 0;     // bitmap's left edge from the pen position
  int top = 0;      // bitmap's top row above the baseline
  int width = 0;
  int height = 0;
  std::vector<uint8_t> coverage;  // width * height, 0..255
};

struct SizedFace;  // one font file at one pixel size, with its glyphs

struct Font {
  SizedFace* face = nullptr;  // null when no face could be opened: text is 0 wide
  int character_height = 0;
  int weight = kWeightNormal;
  FontMetrics metrics;
  bool is_system = false;  // never deleted
};

std::mutex& FontLock();

// What a face name and weight stand for on the host.
struct FaceFile {
  std::string path;
  int index = 0;          // face within the file
  bool embolden = false;  // no bold file: make the regular one bolder, and wider
  bool thicken = false;   // a bold file whose outlines are the regular ones: thicker only
};
bool LookUpFace(const std::string& face_utf8, int weight, FaceFile* found);
// Whether a look-up needed fontconfig (the program's own faces do not where their files
// are installed as on Debian).
bool FontconfigStarted();
// Tests: the folder the known faces' files are looked for in, instead of where Debian puts
// them ("": there again). Only before the faces are first looked up.
void SetKnownFontFolderForTests(const std::string& folder);

// The face at a pixel size; null when the file cannot be opened as a scalable font.
SizedFace* OpenSizedFace(const FaceFile& file, int pixel_size);
FontMetrics MetricsOf(const SizedFace* face);

// The glyph for a code point (a box for one the face lacks). Valid until the next
// ForgetGlyphsIfFull.
const GlyphImage& GlyphFor(SizedFace* face, uint32_t code_point);
// Keeps the caches small; called at the start of a drawing or measuring call.
void ForgetGlyphsIfFull();

// UTF-16 code points, one at a time: pairs joined, a lone surrogate as kNoCharacter (which
// no face holds, so it shows as a box).
constexpr uint32_t kNoCharacter = 0x110000;
inline uint32_t NextCodePoint(const char16_t* text, int length, int* i) {
  uint32_t unit = text[*i];
  ++*i;
  if (unit >= 0xD800 && unit <= 0xDBFF && *i < length && text[*i] >= 0xDC00 && text[*i] <= 0xDFFF) {
    uint32_t low = text[*i];
    ++*i;
    return 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
  }
  if (unit >= 0xD800 && unit <= 0xDFFF) return kNoCharacter;
  return unit;
}

}  // namespace pf
