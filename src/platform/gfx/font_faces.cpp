// Font files at their known place or through fontconfig, glyphs through FreeType, and the
// caches of both.
//
// Sections:
//   the library's state     faces named by the program, the caches, one lock
//   finding files           the known files, fontconfig patterns, the extra font folder,
//                           fallbacks
//   opening faces           FreeType faces shared by their sizes, cell metrics
//   glyphs                  rendering with light hinting, bold files without bold outlines
//   entry points            what font_faces.h offers
#include "platform/gfx/font_faces.h"
#include "platform/text.h"

#ifndef VERBARIUM_NO_FONTCONFIG
#include <dlfcn.h>
#include <fontconfig/fontconfig.h>
#endif
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_SIZES_H
#include FT_SYNTHESIS_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cstdlib>
#include <map>
#include <memory>
#include <tuple>
#include <type_traits>
#include <unordered_map>

namespace pf {
namespace {

// ---- the library's state ----

// Wine's Tahoma lives outside the system's font folders.
constexpr const char* kExtraFontFolder = "/usr/share/wine/fonts";
constexpr const char* kLiberationFolder = "/usr/share/fonts/truetype/liberation2";
constexpr size_t kMaxCachedGlyphs = 8192;
constexpr int kBoldWeights = 600;  // from semibold up

// The faces the program names, as the host knows them (metric-compatible stand-ins).
struct FaceAlias {
  const char* name;
  const char* family;
};
constexpr FaceAlias kFaceAliases[] = {
    {"arial", "Liberation Sans"},
};

// The files of the program's own faces where Debian installs them: opened directly, they
// spare a start fontconfig's set-up (its configuration and caches), which costs more than
// everything else about fonts. Any other face or weight, or a file that is missing or
// does not open, goes through fontconfig.
struct KnownFace {
  const char* name;  // lower case
  int weight;        // exactly this weight
  const char* folder;
  const char* file;
};
constexpr KnownFace kKnownFaces[] = {
    {"tahoma", kWeightNormal, kExtraFontFolder, "tahoma.ttf"},
    {"tahoma", kWeightBold, kExtraFontFolder, "tahomabd.ttf"},
    {"arial", kWeightNormal, kLiberationFolder, "LiberationSans-Regular.ttf"},
    {"arial", kWeightBold, kLiberationFolder, "LiberationSans-Bold.ttf"},
};

}  // namespace

struct SizedFace {
  FT_Face face = nullptr;  // shared by every size of the file
  FT_Size size = nullptr;
  bool embolden = false;
  bool thicken = false;
  int pixel_size = 0;
  FontMetrics metrics;
  std::unordered_map<uint32_t, GlyphImage> glyphs;
};

namespace {

struct FontLibrary {
  std::mutex lock;
  FT_Library freetype = nullptr;
  bool freetype_failed = false;
  bool fontconfig_ready = false;
  std::string known_folder;  // tests: where every known face's file is looked for
  std::map<std::pair<std::string, int>, FaceFile> lookups;
  std::map<std::pair<std::string, int>, FT_Face> files;  // by (path, face index)
  std::map<std::tuple<std::string, int, int, bool, bool>, std::unique_ptr<SizedFace>> sizes;
  size_t glyph_count = 0;
};

FontLibrary& Library() {
  static FontLibrary* library = new FontLibrary;  // lives for the whole process
  return *library;
}

// ---- finding files ----

#ifdef VERBARIUM_NO_FONTCONFIG
// The web build has no fontconfig: the faces it knows are all it has.
bool ReadyFontconfig(FontLibrary&) {
  return false;
}
#else
// fontconfig's functions. The library is loaded when a face outside the known files is
// first asked for, not at start: the first screen's faces are all known ones.
struct Fontconfig {
  decltype(&FcInit) init = nullptr;
  decltype(&FcFini) fini = nullptr;
  decltype(&FcConfigAppFontAddDir) add_dir = nullptr;
  decltype(&FcPatternCreate) pattern_create = nullptr;
  decltype(&FcPatternDestroy) pattern_destroy = nullptr;
  decltype(&FcPatternAddString) add_string = nullptr;
  decltype(&FcPatternAddInteger) add_integer = nullptr;
  decltype(&FcPatternAddBool) add_bool = nullptr;
  decltype(&FcWeightFromOpenType) weight_from_open_type = nullptr;
  decltype(&FcConfigSubstitute) config_substitute = nullptr;
  decltype(&FcDefaultSubstitute) default_substitute = nullptr;
  decltype(&FcFontMatch) font_match = nullptr;
  decltype(&FcPatternGetString) get_string = nullptr;
  decltype(&FcPatternGetInteger) get_integer = nullptr;
  decltype(&FcPatternGetBool) get_bool = nullptr;
};

// nullptr when the library or one of its functions is missing: the known faces are then
// all there is, as without fontconfig's configuration.
const Fontconfig* LoadFontconfig() {
  static const Fontconfig fc = [] {
    Fontconfig loaded;
    void* library = dlopen("libfontconfig.so.1", RTLD_NOW | RTLD_LOCAL);  // kept to the end
    if (library == nullptr) return loaded;
    bool complete = true;
    auto take = [&](auto* function, const char* name) {
      *function = reinterpret_cast<std::remove_pointer_t<decltype(function)>>(dlsym(library, name));
      complete = complete && *function != nullptr;
    };
    take(&loaded.init, "FcInit");
    take(&loaded.fini, "FcFini");
    take(&loaded.add_dir, "FcConfigAppFontAddDir");
    take(&loaded.pattern_create, "FcPatternCreate");
    take(&loaded.pattern_destroy, "FcPatternDestroy");
    take(&loaded.add_string, "FcPatternAddString");
    take(&loaded.add_integer, "FcPatternAddInteger");
    take(&loaded.add_bool, "FcPatternAddBool");
    take(&loaded.weight_from_open_type, "FcWeightFromOpenType");
    take(&loaded.config_substitute, "FcConfigSubstitute");
    take(&loaded.default_substitute, "FcDefaultSubstitute");
    take(&loaded.font_match, "FcFontMatch");
    take(&loaded.get_string, "FcPatternGetString");
    take(&loaded.get_integer, "FcPatternGetInteger");
    take(&loaded.get_bool, "FcPatternGetBool");
    return complete ? loaded : Fontconfig{};
  }();
  return fc.init != nullptr ? &fc : nullptr;
}

bool ReadyFontconfig(FontLibrary& lib) {
  if (lib.fontconfig_ready) return true;
  const Fontconfig* fc = LoadFontconfig();
  if (fc == nullptr || !fc->init()) return false;
  // fontconfig's configuration is released at exit, so that leak checkers see a clean run.
  std::atexit([] { LoadFontconfig()->fini(); });
  // Harmless when the folder is missing: the face then falls back like any other.
  fc->add_dir(nullptr, reinterpret_cast<const FcChar8*>(kExtraFontFolder));
  lib.fontconfig_ready = true;
  return true;
}
#endif

std::string FamilyFor(const std::string& face) {
  std::string key = AsciiLower(face);
  for (const FaceAlias& alias : kFaceAliases) {
    if (key == alias.name) return alias.family;
  }
  return face.empty() ? "sans-serif" : face;
}

#ifdef VERBARIUM_NO_FONTCONFIG
bool MatchFamily(const std::string&, int, FaceFile*) {
  return false;
}
#else
// fontconfig's best match for the family, which is some sans face when the family is
// unknown. false only when fontconfig has nothing at all.
bool MatchFamily(const std::string& family, int weight, FaceFile* found) {
  const Fontconfig* fc = LoadFontconfig();  // ready: ReadyFontconfig came first
  if (fc == nullptr) return false;
  FcPattern* pattern = fc->pattern_create();
  if (pattern == nullptr) return false;
  fc->add_string(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  fc->add_integer(pattern, FC_WEIGHT, fc->weight_from_open_type(weight));
  fc->add_integer(pattern, FC_SLANT, FC_SLANT_ROMAN);
  fc->add_bool(pattern, FC_SCALABLE, FcTrue);
  fc->config_substitute(nullptr, pattern, FcMatchPattern);
  fc->default_substitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = fc->font_match(nullptr, pattern, &result);
  fc->pattern_destroy(pattern);
  if (match == nullptr) return false;
  FcChar8* file = nullptr;
  int index = 0;
  FcBool embolden = FcFalse;
  bool ok = fc->get_string(match, FC_FILE, 0, &file) == FcResultMatch && file != nullptr;
  if (ok) {
    fc->get_integer(match, FC_INDEX, 0, &index);
    fc->get_bool(match, FC_EMBOLDEN, 0, &embolden);
    found->path = reinterpret_cast<const char*>(file);
    found->index = index;
    found->embolden = embolden == FcTrue;
  }
  fc->pattern_destroy(match);
  return ok;
}
#endif

FT_Face OpenFace(FontLibrary& lib, const FaceFile& file);

// The known file of a face the program names, when it opens as a font.
bool KnownFaceFile(FontLibrary& lib, const std::string& face, int weight, FaceFile* found) {
  for (const KnownFace& known : kKnownFaces) {
    if (face != known.name || weight != known.weight) continue;
    FaceFile file;
    file.path = (lib.known_folder.empty() ? std::string(known.folder) : lib.known_folder) + "/" +
                known.file;
    if (OpenFace(lib, file) == nullptr) return false;
    *found = file;
    return true;
  }
  return false;
}

// ---- opening faces ----

FT_Face OpenFace(FontLibrary& lib, const FaceFile& file) {
  if (lib.freetype == nullptr && !lib.freetype_failed) {
    lib.freetype_failed = FT_Init_FreeType(&lib.freetype) != 0;
  }
  if (lib.freetype == nullptr) return nullptr;
  auto key = std::make_pair(file.path, file.index);
  auto it = lib.files.find(key);
  if (it != lib.files.end()) return it->second;
  FT_Face face = nullptr;
  if (FT_New_Face(lib.freetype, file.path.c_str(), file.index, &face) != 0) face = nullptr;
  if (face != nullptr && (!FT_IS_SCALABLE(face) || FT_Select_Charmap(face, FT_ENCODING_UNICODE))) {
    FT_Done_Face(face);
    face = nullptr;
  }
  lib.files[key] = face;  // a failure is remembered too
  return face;
}

// The cell as the handheld's font engine measured it: the OS/2 table's Windows ascent
// and descent scaled to the pixel size.
FontMetrics ScaledMetrics(FT_Face face, int pixel_size) {
  FontMetrics m;
  int units = std::max<int>(1, face->units_per_EM);
  auto scale = [&](long value) { return int((value * pixel_size + units / 2) / units); };
  const TT_OS2* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
  if (os2 != nullptr && os2->version != 0xFFFF && (os2->usWinAscent | os2->usWinDescent) != 0) {
    m.ascent = scale(os2->usWinAscent);
    m.descent = scale(os2->usWinDescent);
  } else {
    m.ascent = scale(face->ascender);
    m.descent = scale(-long(face->descender));
  }
  m.height = m.ascent + m.descent;
  return m;
}

// ---- glyphs ----

// Light hinting keeps the shapes and snaps them to the pixel rows, which reads best at
// the device's small sizes. Outlines only: some faces carry 1-bit strikes for small sizes,
// and text is always antialiased.
constexpr FT_Int32 kLoadFlags = FT_LOAD_TARGET_LIGHT | FT_LOAD_NO_BITMAP;

void Render(SizedFace* face, uint32_t code_point, GlyphImage* glyph) {
  FT_UInt index = code_point == kNoCharacter ? 0 : FT_Get_Char_Index(face->face, code_point);
  if (FT_Activate_Size(face->size) != 0) return;
  if (FT_Load_Glyph(face->face, index, kLoadFlags) != 0) return;
  FT_GlyphSlot slot = face->face->glyph;
  if (face->embolden) FT_GlyphSlot_Embolden(slot);
  if (face->thicken && slot->format == FT_GLYPH_FORMAT_OUTLINE) {
    // Stems about one pixel heavier at the device's sizes, the advances left as they are.
    FT_Pos strength = FT_Pos(face->pixel_size) * 64 / 12;
    FT_Outline_EmboldenXY(&slot->outline, strength, strength / 3);
  }
  glyph->advance = int((slot->advance.x + 32) >> 6);
  if (FT_Render_Glyph(slot, FT_RENDER_MODE_LIGHT) != 0) return;
  const FT_Bitmap& bitmap = slot->bitmap;
  bool mono = bitmap.pixel_mode == FT_PIXEL_MODE_MONO;
  if ((!mono && bitmap.pixel_mode != FT_PIXEL_MODE_GRAY) || bitmap.buffer == nullptr) return;
  glyph->left = slot->bitmap_left;
  glyph->top = slot->bitmap_top;
  glyph->width = int(bitmap.width);
  glyph->height = int(bitmap.rows);
  glyph->coverage.resize(size_t(glyph->width) * size_t(glyph->height));
  int levels = std::max(2, int(bitmap.num_grays));
  for (int y = 0; y < glyph->height; ++y) {
    const unsigned char* row =
        bitmap.pitch >= 0 ? bitmap.buffer + size_t(y) * size_t(bitmap.pitch)
                          : bitmap.buffer + size_t(glyph->height - 1 - y) * size_t(-bitmap.pitch);
    for (int x = 0; x < glyph->width; ++x) {
      int value = mono ? ((row[x / 8] >> (7 - x % 8)) & 1) * 255 : row[x] * 255 / (levels - 1);
      glyph->coverage[size_t(y) * size_t(glyph->width) + size_t(x)] = uint8_t(value);
    }
  }
}

// The ink of a reference glyph drawn large and unhinted: how heavy the face's outlines are.
long InkOf(FT_Face face) {
  if (FT_Set_Pixel_Sizes(face, 0, 64) != 0) return 0;
  if (FT_Load_Char(face, 'o', FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP | FT_LOAD_RENDER) != 0) {
    return 0;
  }
  const FT_Bitmap& bitmap = face->glyph->bitmap;
  if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY) return 0;
  long ink = 0;
  for (unsigned y = 0; y < bitmap.rows; ++y) {
    const unsigned char* row = bitmap.buffer + long(y) * bitmap.pitch;
    for (unsigned x = 0; x < bitmap.width; ++x)
      ink += row[x];
  }
  return ink;
}

// Some bold files carry the regular outlines (their bold look lives only in small bitmap
// strikes); such a file is thickened when drawn.
bool HasRegularOutlines(FontLibrary& lib, const FaceFile& bold, const FaceFile& regular) {
  if (bold.path == regular.path && bold.index == regular.index) return false;
  FT_Face bold_face = OpenFace(lib, bold);
  FT_Face regular_face = OpenFace(lib, regular);
  if (bold_face == nullptr || regular_face == nullptr) return false;
  // Measured on sizes of their own, so that no size in use is disturbed.
  FT_Size bold_size = nullptr, regular_size = nullptr;
  long bold_ink = 0, regular_ink = 0;
  if (FT_New_Size(bold_face, &bold_size) == 0 && FT_Activate_Size(bold_size) == 0) {
    bold_ink = InkOf(bold_face);
  }
  if (FT_New_Size(regular_face, &regular_size) == 0 && FT_Activate_Size(regular_size) == 0) {
    regular_ink = InkOf(regular_face);
  }
  if (bold_size != nullptr) FT_Done_Size(bold_size);
  if (regular_size != nullptr) FT_Done_Size(regular_size);
  return regular_ink > 0 && bold_ink * 10 < regular_ink * 11;
}

}  // namespace

// ---- entry points ----

std::mutex& FontLock() {
  return Library().lock;
}

bool LookUpFace(const std::string& face_utf8, int weight, FaceFile* found) {
  FontLibrary& lib = Library();
  auto key = std::make_pair(AsciiLower(face_utf8), weight);
  auto it = lib.lookups.find(key);
  if (it != lib.lookups.end()) {
    *found = it->second;
    return !found->path.empty();
  }
  FaceFile file;
  if (!KnownFaceFile(lib, key.first, weight, &file) && ReadyFontconfig(lib) &&
      !MatchFamily(FamilyFor(face_utf8), weight, &file)) {
    MatchFamily("sans-serif", weight, &file);
  }
  FaceFile regular;
  if (!file.path.empty() && !file.embolden && weight >= kBoldWeights &&
      LookUpFace(face_utf8, kWeightNormal, &regular)) {
    file.thicken = HasRegularOutlines(lib, file, regular);
  }
  lib.lookups[key] = file;
  *found = file;
  return !file.path.empty();
}

SizedFace* OpenSizedFace(const FaceFile& file, int pixel_size) {
  FontLibrary& lib = Library();
  auto key = std::make_tuple(file.path, file.index, pixel_size, file.embolden, file.thicken);
  auto it = lib.sizes.find(key);
  if (it != lib.sizes.end()) return it->second.get();
  std::unique_ptr<SizedFace> sized;
  if (FT_Face face = OpenFace(lib, file)) {
    FT_Size size = nullptr;
    if (FT_New_Size(face, &size) == 0) {
      if (FT_Activate_Size(size) == 0 && FT_Set_Pixel_Sizes(face, 0, FT_UInt(pixel_size)) == 0) {
        sized = std::make_unique<SizedFace>();
        sized->face = face;
        sized->size = size;
        sized->embolden = file.embolden;
        sized->thicken = file.thicken;
        sized->pixel_size = pixel_size;
        sized->metrics = ScaledMetrics(face, pixel_size);
      } else {
        FT_Done_Size(size);
      }
    }
  }
  SizedFace* result = sized.get();
  lib.sizes[key] = std::move(sized);  // a failure is remembered too
  return result;
}

bool FontconfigStarted() {
  return Library().fontconfig_ready;
}

void SetKnownFontFolderForTests(const std::string& folder) {
  Library().known_folder = folder;
}

void SetFontFolder(const std::string& host_folder) {
  std::lock_guard<std::mutex> lock(FontLock());
  Library().known_folder = host_folder;
}

FontMetrics MetricsOf(const SizedFace* face) {
  return face->metrics;
}

const GlyphImage& GlyphFor(SizedFace* face, uint32_t code_point) {
  auto it = face->glyphs.find(code_point);
  if (it != face->glyphs.end()) return it->second;
  GlyphImage& glyph = face->glyphs[code_point];
  ++Library().glyph_count;
  Render(face, code_point, &glyph);
  return glyph;
}

void ForgetGlyphsIfFull() {
  FontLibrary& lib = Library();
  if (lib.glyph_count <= kMaxCachedGlyphs) return;
  for (auto& [key, sized] : lib.sizes) {
    if (sized) sized->glyphs.clear();
  }
  lib.glyph_count = 0;
}

}  // namespace pf
