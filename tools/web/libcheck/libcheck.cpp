// libcheck: uses each C library of the web build once, the way the program does, and says
// whether each did its job. Built against BUILD_DIR/prefix and run under node by
// tools/web/build-libs --check; it reads the files embedded at /sounds and /font.ttf.
//
// - libsndfile (with libogg, libvorbis, FLAC, Opus, mpg123): decodes a 440 Hz tone at half
//   scale from a WAV (16-bit PCM and IMA ADPCM), FLAC, Ogg Vorbis, Ogg Opus and MP3 file
//   image in memory, through virtual I/O, and measures the tone it got; refuses a font;
// - libsoxr: resamples the tone with soxr_oneshot at high quality and measures it again;
// - FreeType: renders a glyph of a TrueType font, hinted lightly and antialiased;
// - libpng and zlib: writes that glyph as a PNG into memory, reads it back, and reads half
//   of it, which must fail cleanly;
// - libzip: writes a deflated zip file, reads it back, and finds a flipped byte by its
//   checksum.
//
// Prints a line per check and, when every check holds, OK.

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_FONT_FORMATS_H
#include <png.h>
#include <sndfile.h>
#include <soxr.h>
#include <zip.h>
#include <zlib.h>

#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr double kToneHz = 440.0;
constexpr double kToneRms = 0.5 / 1.4142135623730951;  // a sine at half scale

int failures = 0;

void Report(bool ok, const char* what, const std::string& detail) {
  std::printf("%-5s %-18s %s\n", ok ? "ok" : "FAIL", what, detail.c_str());
  if (!ok) ++failures;
}

std::vector<unsigned char> ReadFile(const char* path) {
  std::vector<unsigned char> bytes;
  FILE* file = std::fopen(path, "rb");
  if (file == nullptr) return bytes;
  unsigned char buffer[4096];
  size_t got = 0;
  while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) {
    bytes.insert(bytes.end(), buffer, buffer + got);
  }
  std::fclose(file);
  return bytes;
}

// ---- sound: a file image in memory, read through libsndfile's virtual I/O ----

struct Image {
  const std::vector<unsigned char>* bytes;
  sf_count_t at = 0;
};

sf_count_t ImageLength(void* user) {
  return sf_count_t(static_cast<Image*>(user)->bytes->size());
}

sf_count_t ImageSeek(sf_count_t offset, int whence, void* user) {
  Image* image = static_cast<Image*>(user);
  const sf_count_t size = ImageLength(user);
  sf_count_t to = offset;
  if (whence == SEEK_CUR) to += image->at;
  if (whence == SEEK_END) to += size;
  if (to < 0 || to > size) return -1;
  image->at = to;
  return to;
}

sf_count_t ImageRead(void* out, sf_count_t count, void* user) {
  Image* image = static_cast<Image*>(user);
  const sf_count_t left = ImageLength(user) - image->at;
  if (count > left) count = left;
  if (count <= 0) return 0;
  std::memcpy(out, image->bytes->data() + image->at, size_t(count));
  image->at += count;
  return count;
}

sf_count_t ImageWrite(const void*, sf_count_t, void*) {
  return 0;
}

sf_count_t ImageTell(void* user) {
  return static_cast<Image*>(user)->at;
}

struct Tone {
  double hz = 0;
  double rms = 0;
};

// Measures the middle half of a mono signal, away from codec delay and fades: its
// frequency from the zero crossings and its level.
Tone Measure(const std::vector<float>& samples, int rate) {
  Tone tone;
  const size_t begin = samples.size() / 4, end = samples.size() * 3 / 4;
  if (end <= begin + 1 || rate <= 0) return tone;
  int crossings = 0;
  double energy = 0;
  for (size_t i = begin; i < end; ++i) {
    if ((samples[i - 1] < 0) != (samples[i] < 0)) ++crossings;
    energy += double(samples[i]) * samples[i];
  }
  tone.hz = crossings / 2.0 * rate / double(end - begin);
  tone.rms = std::sqrt(energy / double(end - begin));
  return tone;
}

bool ToneHolds(const Tone& tone) {
  return std::fabs(tone.hz - kToneHz) < kToneHz * 0.03 && std::fabs(tone.rms - kToneRms) < 0.1;
}

std::string Describe(int rate, size_t frames, const Tone& tone) {
  char text[128];
  std::snprintf(text, sizeof text, "%5d Hz %6zu frames  tone %6.1f Hz  rms %.3f", rate, frames,
                tone.hz, tone.rms);
  return text;
}

struct SoundCase {
  const char* name;
  const char* path;
  int format;  // SF_FORMAT_* container | codec
};

constexpr SoundCase kSounds[] = {
    {"wav pcm16", "/sounds/tone-pcm16.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16},
    {"wav ima adpcm", "/sounds/tone-ima-adpcm.wav", SF_FORMAT_WAV | SF_FORMAT_IMA_ADPCM},
    {"flac", "/sounds/tone.flac", SF_FORMAT_FLAC | SF_FORMAT_PCM_16},
    {"ogg vorbis", "/sounds/tone-vorbis.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS},
    {"ogg opus", "/sounds/tone.opus", SF_FORMAT_OGG | SF_FORMAT_OPUS},
    {"mp3", "/sounds/tone.mp3", SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III},
};

// Decodes one file image; the samples and rate of the first (PCM) one feed the resampler.
void CheckSound(const SoundCase& sound, std::vector<float>* samples, int* rate) {
  const std::vector<unsigned char> bytes = ReadFile(sound.path);
  Image image{&bytes};
  SF_VIRTUAL_IO io{ImageLength, ImageSeek, ImageRead, ImageWrite, ImageTell};
  SF_INFO info{};
  SNDFILE* file = sf_open_virtual(&io, SFM_READ, &info, &image);
  if (file == nullptr) {
    Report(false, sound.name, std::string("not opened: ") + sf_strerror(nullptr));
    return;
  }
  const int format = info.format & (SF_FORMAT_TYPEMASK | SF_FORMAT_SUBMASK);
  std::vector<float> decoded;
  float block[1024];
  sf_count_t got = 0;
  while (info.channels == 1 && (got = sf_readf_float(file, block, 1024)) > 0) {
    decoded.insert(decoded.end(), block, block + got);
  }
  sf_close(file);
  const Tone tone = Measure(decoded, info.samplerate);
  const bool ok = format == sound.format && info.channels == 1 &&
                  decoded.size() >= size_t(info.samplerate) / 4 && ToneHolds(tone);
  char text[32];
  std::snprintf(text, sizeof text, "  format %06x", format);
  Report(ok, sound.name, Describe(info.samplerate, decoded.size(), tone) + text);
  if (samples->empty()) {
    *samples = decoded;
    *rate = info.samplerate;
  }
}

// Bytes that are no sound file must be refused, not guessed at.
void CheckNotASound(const char* path) {
  const std::vector<unsigned char> bytes = ReadFile(path);
  Image image{&bytes};
  SF_VIRTUAL_IO io{ImageLength, ImageSeek, ImageRead, ImageWrite, ImageTell};
  SF_INFO info{};
  SNDFILE* file = sf_open_virtual(&io, SFM_READ, &info, &image);
  if (file != nullptr) sf_close(file);
  Report(file == nullptr && !bytes.empty(), "not a sound",
         file == nullptr ? std::string("refused: ") + sf_strerror(nullptr) : "opened");
}

// ---- resampling ----

void CheckResampler(const std::vector<float>& input, int from_rate) {
  constexpr int kToRate = 48000;
  const size_t expected = size_t(double(input.size()) * kToRate / from_rate);
  std::vector<float> output(expected, 0.0f);
  const soxr_io_spec_t io = soxr_io_spec(SOXR_FLOAT32_I, SOXR_FLOAT32_I);
  const soxr_quality_spec_t quality = soxr_quality_spec(SOXR_HQ, 0);
  size_t used = 0, made = 0;
  soxr_error_t error =
      soxr_oneshot(double(from_rate), double(kToRate), 1, input.data(), input.size(), &used,
                   output.data(), output.size(), &made, &io, &quality, nullptr);
  output.resize(made);
  const Tone tone = Measure(output, kToRate);
  const bool ok =
      error == nullptr && used == input.size() && made + 2 >= expected && ToneHolds(tone);
  Report(ok, "soxr_oneshot hq",
         std::to_string(from_rate) + " Hz to " + Describe(kToRate, made, tone) +
             (error != nullptr ? std::string("  ") + error : ""));
}

// ---- a glyph ----

struct Glyph {
  int width = 0, height = 0;
  std::vector<unsigned char> pixels;  // 8-bit coverage, rows top down
};

// The program's own way to a glyph: light hinting, no embedded bitmaps, light rendering.
Glyph CheckFont(const char* path) {
  Glyph glyph;
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  if (FT_Init_FreeType(&library) != 0 || FT_New_Face(library, path, 0, &face) != 0) {
    Report(false, "freetype", std::string("cannot open ") + path);
    if (library != nullptr) FT_Done_FreeType(library);
    return glyph;
  }
  int grey_levels = 0, full = 0;
  const char* font_format = FT_Get_Font_Format(face);
  if (FT_Set_Pixel_Sizes(face, 0, 32) == 0 &&
      FT_Load_Char(face, 'g', FT_LOAD_TARGET_LIGHT | FT_LOAD_NO_BITMAP) == 0 &&
      FT_Render_Glyph(face->glyph, FT_RENDER_MODE_LIGHT) == 0 &&
      face->glyph->bitmap.pixel_mode == FT_PIXEL_MODE_GRAY) {
    const FT_Bitmap& bitmap = face->glyph->bitmap;
    glyph.width = int(bitmap.width);
    glyph.height = int(bitmap.rows);
    bool seen[256] = {};
    for (int y = 0; y < glyph.height; ++y) {
      const unsigned char* row = bitmap.buffer + y * bitmap.pitch;
      glyph.pixels.insert(glyph.pixels.end(), row, row + glyph.width);
      for (int x = 0; x < glyph.width; ++x) {
        seen[row[x]] = true;
        if (row[x] == 255) ++full;
      }
    }
    for (int level = 1; level < 255; ++level)
      grey_levels += seen[level] ? 1 : 0;
  }
  const bool ok = std::strcmp(font_format, "TrueType") == 0 && glyph.width > 8 &&
                  glyph.height > 12 && full > 0 && grey_levels > 16;
  char text[128];
  std::snprintf(text, sizeof text, "%s 'g' at 32 px: %dx%d, %d grey levels", font_format,
                glyph.width, glyph.height, grey_levels);
  Report(ok, "freetype", text);
  FT_Done_Face(face);
  FT_Done_FreeType(library);
  return glyph;
}

// ---- a PNG in memory ----

struct PngBuffer {
  std::vector<unsigned char> bytes;
  size_t at = 0;
};

void PngWrite(png_structp png, png_bytep data, size_t length) {
  auto* buffer = static_cast<PngBuffer*>(png_get_io_ptr(png));
  buffer->bytes.insert(buffer->bytes.end(), data, data + length);
}

void PngFlush(png_structp) {}

// As in the program: an error goes back to the setjmp of the call, quietly.
[[noreturn]] void PngError(png_structp png, png_const_charp) {
  png_longjmp(png, 1);
}

void PngWarning(png_structp, png_const_charp) {}

void PngRead(png_structp png, png_bytep out, size_t length) {
  auto* buffer = static_cast<PngBuffer*>(png_get_io_ptr(png));
  if (length > buffer->bytes.size() - buffer->at) png_error(png, "cut short");
  std::memcpy(out, buffer->bytes.data() + buffer->at, length);
  buffer->at += length;
}

bool WritePng(const Glyph& glyph, PngBuffer* buffer) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, PngError, PngWarning);
  png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
  if (info == nullptr || setjmp(png_jmpbuf(png)) != 0) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_set_write_fn(png, buffer, PngWrite, PngFlush);
  png_set_IHDR(png, info, png_uint_32(glyph.width), png_uint_32(glyph.height), 8,
               PNG_COLOR_TYPE_GRAY, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < glyph.height; ++y)
    png_write_row(png, &glyph.pixels[size_t(y) * glyph.width]);
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

bool ReadPng(PngBuffer* buffer, Glyph* glyph) {
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, PngError, PngWarning);
  png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
  if (info == nullptr || setjmp(png_jmpbuf(png)) != 0) {
    png_destroy_read_struct(&png, &info, nullptr);
    return false;
  }
  png_set_read_fn(png, buffer, PngRead);
  png_read_info(png, info);
  glyph->width = int(png_get_image_width(png, info));
  glyph->height = int(png_get_image_height(png, info));
  const bool grey8 =
      png_get_color_type(png, info) == PNG_COLOR_TYPE_GRAY && png_get_bit_depth(png, info) == 8;
  if (grey8 && glyph->width > 0 && glyph->height > 0) {
    glyph->pixels.assign(size_t(glyph->width) * glyph->height, 0);
    for (int y = 0; y < glyph->height; ++y) {
      png_read_row(png, &glyph->pixels[size_t(y) * glyph->width], nullptr);
    }
    png_read_end(png, nullptr);
  }
  png_destroy_read_struct(&png, &info, nullptr);
  return grey8;
}

void CheckPng(const Glyph& glyph) {
  PngBuffer buffer;
  Glyph back;
  const bool written = glyph.width > 0 && WritePng(glyph, &buffer);
  const bool signed_png = buffer.bytes.size() > 8 && png_sig_cmp(buffer.bytes.data(), 0, 8) == 0;
  const bool read = signed_png && ReadPng(&buffer, &back);
  const bool same = read && back.width == glyph.width && back.height == glyph.height &&
                    back.pixels == glyph.pixels;
  Report(written && same, "libpng + zlib",
         std::to_string(buffer.bytes.size()) + " bytes of PNG, read back " +
             (same ? "the same" : "different") + " (libpng " + PNG_LIBPNG_VER_STRING + ", zlib " +
             zlibVersion() + ")");
  // The first half of it: libpng gives up through longjmp, which must work across the
  // library in WebAssembly too.
  PngBuffer cut;
  cut.bytes.assign(buffer.bytes.begin(), buffer.bytes.begin() + buffer.bytes.size() / 2);
  Glyph lost;
  const bool refused = written && !ReadPng(&cut, &lost);
  Report(refused, "libpng, cut short", refused ? "refused, through longjmp" : "not refused");
}

// One entry written deflated and read back; then the file with a byte of the entry's data
// flipped, which the entry's checksum must catch.
void CheckZip() {
  const std::string path = "/tmp/check.zip";
  const std::string text(20000, 'v');
  int error = 0;
  zip_t* zip = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  zip_source_t* source =
      zip != nullptr ? zip_source_buffer(zip, text.data(), text.size(), 0) : nullptr;
  bool written = source != nullptr && zip_file_add(zip, "a/b.txt", source, ZIP_FL_ENC_UTF_8) == 0;
  written = written && zip_close(zip) == 0;
  auto read_back = [&path](std::string* out) {
    int open_error = 0;
    zip_t* in = zip_open(path.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &open_error);
    zip_file_t* entry = in != nullptr ? zip_fopen(in, "a/b.txt", 0) : nullptr;
    char piece[4096];
    zip_int64_t got = 0;
    bool ok = entry != nullptr;
    while (ok && (got = zip_fread(entry, piece, sizeof piece)) > 0)
      out->append(piece, size_t(got));
    ok = ok && got == 0;
    if (entry != nullptr) zip_fclose(entry);
    if (in != nullptr) zip_discard(in);
    return ok;
  };
  std::string back;
  const bool same = written && read_back(&back) && back == text;
  std::vector<unsigned char> bytes = ReadFile(path.c_str());
  Report(same, "libzip + zlib",
         std::to_string(bytes.size()) + " bytes of zip, read back " +
             (same ? "the same" : "different") + " (libzip " + zip_libzip_version() + ")");
  if (bytes.size() > 60) bytes[30 + 7 + 10] ^= 0xFF;  // inside the entry's deflated data
  FILE* file = std::fopen(path.c_str(), "wb");
  if (file != nullptr) {
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
  }
  std::string damaged;
  const bool refused = same && !read_back(&damaged);
  Report(refused, "libzip, damaged", refused ? "refused" : "not refused");
}

}  // namespace

int main() {
  std::printf("libsndfile: %s\n", sf_version_string());
  std::vector<float> tone;
  int rate = 0;
  for (const SoundCase& sound : kSounds)
    CheckSound(sound, &tone, &rate);
  CheckNotASound("/font.ttf");
  CheckResampler(tone, rate);
  CheckPng(CheckFont("/font.ttf"));
  CheckZip();
  std::printf("%s\n", failures == 0 ? "OK" : "FAILED");
  return failures == 0 ? 0 : 1;
}
